#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/BagProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

// The one place that says who the sample player is: the role every account gets unless the server asks for
// registration, and the starting values of a registered role. Ids must agree with the sample tables.
namespace standin::world {

// The first chapter's only section, the training field of the battle tutorial: the sample player won it long ago, a
// registered role still has to fight it.
constexpr int kTrainingFieldSection = 1;
// The combat power of the role's own hero at registration, a level-one hero.
constexpr int kStartingPower = 100;

struct SampleRole {
    std::string name;
    int gender = 0;
    std::vector<std::int64_t> completedMissions;
    std::vector<int> defaultCityIds;
    std::vector<bool> troopStatus;
    std::map<int, int> missionStates;
    // Two system mails: three red potions and a ruby (item ids of the sample item table).
    std::vector<pb::PbSystemMailBox> mails;
    // Section id to the grade it was cleared with, and the sweep cards owned.
    std::map<int, int> sectionGrades;
    int fastCards = 0;
};

SampleRole sampleRole();
pb::PlayerStatus startingStatus(int playerId);
std::vector<pb::PlayerCharacterInfo> startingCharacters();
// A hero of the job joining the role from the pub or a draw, at level one with his job's own values and pieces and
// the combat power given.
pb::PlayerCharacterInfo hiredCharacter(int job, int power);

}  // namespace standin::world
