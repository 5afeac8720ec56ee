/*
 * Answers the unlock rules by reading the player, character and mission singletons at the time of
 * the call, and stores nothing itself. An empty optional means the job or mission was not found.
 */
#include "player/PlayerUnlockFacts.h"

#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/mission/MissionMgr.h"

std::optional<int> PlayerUnlockFacts::characterLevel(int job) {
    const PlayerInfo* character = PlayerInfoMgr::instance()->getPlayerInfo(job);
    // No value differs from level 0: a locked character is in the roster and reports its default
    // level.
    if (character == nullptr) return std::nullopt;
    return character->level;
}

int PlayerUnlockFacts::playerLevel() { return UserData::instance()->getLevel(); }

int PlayerUnlockFacts::vipLevel() { return UserData::instance()->status().vipLevel; }

bool PlayerUnlockFacts::missionCompleted(int missionId) {
    return MissionMgr::instance()->isCompletedMission(missionId);
}

std::optional<std::string> PlayerUnlockFacts::missionName(int missionId) {
    const MissionName* name = MissionMgr::instance()->getMissionName(missionId);
    if (name == nullptr) return std::nullopt;
    return name->desc;
}

long long PlayerUnlockFacts::currencyHeld(int currency) { return UserData::instance()->getCurrencyValue(currency); }
