/*
 * Answers the tutorial's questions from Village and NpcMgr, asked afresh on each call, so no state
 * is kept here.
 */
#include "town/VillageGuideTown.h"

#include "player/mission/MissionStatus.h"
#include "town/NpcInfo.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"

engine::Node* VillageGuideTown::npcNode(int npcId) {
    // The cast gives null both for an unknown id and for a role that is no VillageNpc.
    return dynamic_cast<VillageNpc*>(Village::instance()->getNpc(npcId));
}

const MissionStatus* VillageGuideTown::leaderMissionStatus(int missionId) {
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    return leader ? leader->getMissionStatus(missionId) : nullptr;
}

std::optional<int> VillageGuideTown::leaderMissionId() {
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    // An empty optional means there is no leader, whatever value the mission id may take.
    if (!leader) return std::nullopt;
    return leader->getCurMissionId();
}

int VillageGuideTown::generalMapNpc() { return NpcMgr::instance()->getGeneralMapNpc(); }

std::optional<int> VillageGuideTown::npcOfType(int type) {
    NpcInfo* info = NpcMgr::instance()->getAnyNpcByType(type);
    if (!info) return std::nullopt;
    return info->getNpcId();
}
