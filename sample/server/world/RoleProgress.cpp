/*
 * Moves energy, experience and levels within a role, writing straight into its status and
 * character messages. Experience runs through one loop for the team and, in `climb`, one for each
 * fighting character; both carry the remainder over and double the need. A character's level
 * itself is raised by `strengthenForLevel`. `gainExp` and `raiseLevels` end by updating the
 * highest character level, which they never lower.
 */
#include "world/RoleProgress.h"

#include <algorithm>
#include <limits>

#include "world/SamplePlayer.h"

namespace standin::world {

namespace {

constexpr int kFighting = 1;

// Adds the experience to a character and takes each level it reaches; a need of 0 or less never levels.
void climb(pb::PlayerCharacterInfo& character, std::int64_t amount) {
    character.set_exp(character.exp() + amount);
    // A gain of 350 on 0 of 100 pays 100, then 200, and ends two levels up with 50 of 400.
    while (character.nextlevelreqexp() > 0 && character.exp() >= character.nextlevelreqexp()) {
        character.set_exp(character.exp() - character.nextlevelreqexp());
        character.set_nextlevelreqexp(character.nextlevelreqexp() * 2);
        strengthenForLevel(character);
    }
}

}  // namespace

bool spendEnergy(pb::PlayerStatus& status, int amount) {
    if (amount <= 0) return true;
    if (status.basicenergy() + status.extraenergy() < amount) return false;
    // With 10 basic and 5 extra, a cost of 12 takes 10 and 2. Basic energy below 0 pays nothing.
    const int fromBasic = std::min(amount, std::max(status.basicenergy(), 0));
    status.set_basicenergy(status.basicenergy() - fromBasic);
    status.set_extraenergy(status.extraenergy() - (amount - fromBasic));
    return true;
}

void gainEnergy(pb::PlayerStatus& status, int amount) {
    if (amount > 0) status.set_basicenergy(status.basicenergy() + amount);
}

void gainExp(Role& role, std::int64_t amount) {
    if (amount <= 0) return;
    pb::PlayerStatus& status = role.status;
    status.set_teamexp(status.teamexp() + amount);
    while (status.nextlevelreqexp() > 0 && status.teamexp() >= status.nextlevelreqexp()) {
        status.set_teamexp(status.teamexp() - status.nextlevelreqexp());
        status.set_level(status.level() + 1);
        status.set_nextlevelreqexp(status.nextlevelreqexp() * 2);
    }
    int highest = status.maxcharacterlevel();
    for (pb::PlayerCharacterInfo& character : role.characters) {
        if (character.status() != kFighting) continue;
        climb(character, amount);
        highest = std::max(highest, character.level());
    }
    status.set_maxcharacterlevel(highest);
}

void raiseLevels(Role& role, pb::PlayerCharacterInfo& character, int levels) {
    // The largest need that can still be doubled without signed overflow; the loop tests it before
    // doubling.
    constexpr std::int64_t kHighestNeed = std::numeric_limits<std::int64_t>::max() / 2;
    for (int i = 0; i < levels && character.nextlevelreqexp() > 0 && character.nextlevelreqexp() <= kHighestNeed; ++i) {
        character.set_nextlevelreqexp(character.nextlevelreqexp() * 2);
        strengthenForLevel(character);
    }
    character.set_exp(std::min(character.exp(), character.nextlevelreqexp() - 1));
    role.status.set_maxcharacterlevel(std::max(role.status.maxcharacterlevel(), character.level()));
}

pb::PlayerCharacterStatus characterStatusOf(const Role& role) {
    pb::PlayerCharacterStatus status;
    for (const pb::PlayerCharacterInfo& info : role.characters) *status.add_infos() = info;
    // Closed places are added as false, so a place keeps its position in the list.
    for (bool open : role.troopStatus) status.add_troopstatus(open);
    return status;
}

}  // namespace standin::world
