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
// Every hero of the sample grows by one rule, so that a hero reads alike wherever he is shown (the team, the pub,
// another player's information and the comparison with him): at level one, bare, he is worth this combat power; each
// level above adds what `strengthenForLevel` adds, each grade what the grade adds, and each piece he wears what it
// counts for (`EquipmentValues.h`).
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
// A hero of the job joining the role from the pub or a draw, at level one with his job's own values and his first
// pieces: his combat power is the starting power and what the pieces count for.
pb::PlayerCharacterInfo hiredCharacter(int job);

// What reaching the next level adds to a hero, whatever brings him there: the level, 3 attack, 2 defence, 2 skill
// attack, 1 skill defence and 20 hit points, ten points of combat power.
void strengthenForLevel(pb::PlayerCharacterInfo& character);

// The hero of the job as he stands at the level, by the one rule: the own hero (job 0) as a role's is made at
// registration, any other as he joins from the pub, each raised to the level by `strengthenForLevel`.
pb::PlayerCharacterInfo heroAt(int job, int level);

}  // namespace standin::world
