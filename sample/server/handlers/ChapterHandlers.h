#pragma once

#include <vector>

#include "standin/CommandRouter.h"

namespace standin {

// The chapters and sweeps of the sample: the sections of a city's chapter with the role's grades (1035), the sweep
// cards (1574), starting a sweep (1106), which plays all its rounds at once and pays them with a status push, and
// the check that reports those rounds (1107, and 1109 after a restart of the game).
void addChapterHandlers(CommandRouter& router);

// One section of the sample chapter table, as the server knows it.
struct SampleSection {
    int cityId;
    int kind;  // 1 the city's normal chapter, 2 its instance
    int sectionId;
    const char* name;
    int coins;  // what one swept round pays
};
// The sections in chapter select order. The training field, the first fight of a new role, stays the first section
// once won, so that the chapter tutorial then points at the next one.
const std::vector<SampleSection>& sampleSections();

// The energy one chapter fight costs, as the chapter lists name it; a swept round costs as much.
constexpr int kFightEnergy = 2;
// The sweep's rules: the gems that stand in for one missing card, the most rounds a start.
constexpr int kCardPrice = 2;
constexpr int kMaxSweepRounds = 10;
constexpr int kSweepGrade = 3;
constexpr int kSweepTeamExp = 10;
constexpr int kSweepDropItem = 7001;

}  // namespace standin
