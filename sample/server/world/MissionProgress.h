#pragma once

#include <vector>

#include "protocol/MissionProto.pb.h"
#include "world/GameState.h"

namespace standin::world {

// The missions of one role as the server keeps them, in the role's mission states: a mission offered is taken with
// accept (when the role is of its level) and handed in once it is ready. A talk mission is ready as soon as it is
// taken, as talking to its NPC is the whole task; a defeat mission once a won fight has killed its monsters.
// Handing a mission in offers the sample's next mission.
enum class MissionStep { Done, Unknown, NotOffered, NotReady };

bool isMissionHandedIn(const Role& role, int id);
// Every mission the role knows, as the town's status list.
std::vector<pb::PbMissionStatus> missionStatuses(const Role& role);
// The missions the role may take now.
pb::PbMissionList receivableMissions(const Role& role);
// The status list and the mission acted on, as the accept and hand-in replies carry them.
pb::PbMissionInfo missionInfo(const Role& role, int id);

MissionStep acceptMission(Role& role, int id);
// A won fight readies each taken defeat mission whose monster it killed as often as the mission asks; the sample
// counts within one fight, keeping no tally between fights.
void countFightKills(Role& role, const std::vector<int>& killed);
// Readies a taken mission as if its task were done.
MissionStep readyMission(Role& role, int id);
// Offers a mission again as if it had never been taken or handed in.
MissionStep offerMissionAgain(Role& role, int id);
// Marks the mission handed in, pays its coins and team experience and offers the next mission.
MissionStep handInMission(Role& role, int id);
// Takes, readies and hands in a mission the role has not handed in, whatever its state: NotOffered once handed in.
MissionStep finishMission(Role& role, int id);

}  // namespace standin::world
