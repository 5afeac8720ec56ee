#include <gtest/gtest.h>

#include <memory>

#include "battle/boss/DragonAttObj.h"
#include "battle/boss/VampireObj.h"
#include "battle/boss/WolfAttObj.h"
#include "combat/CombatArena.h"

namespace {

using arena::Arena;
using arena::attack;
using arena::Row;

constexpr int kOwnerAttack = 300;

// The kinds the bosses bring: each is played by the arena's owner, which stands in for the boss.
std::vector<Row> bossKindRows() {
    auto rushFrames = std::make_shared<int>(0);
    return {
        // The first blast at x 800, then one more every 150 points to the left: 650, 500, 350, 200, 50.
        {"a dragon blast walks to the map's left edge, one blast adding the next", attack(9015, 15), nullptr, nullptr,
         [](Arena& a) { return a.seenCount<DragonAttObj>() == 6; }},
        {"a vampire bite drains the foe into its owner", attack(9035, 35),
         [](Arena& a) {
             a.owner().property().attack = kOwnerAttack;
             a.owner().setHP(400);
         },
         nullptr, [](Arena& a) { return a.foeHurt() && a.owner().getHP() == 400 + kOwnerAttack; }},
        // Its sprite plays a quarter of a second; stuck to the owner, the rush lasts its 0.8 s.
        {"a wolf's rush keeps striking beside its owner for its whole duration", attack(9007, 7, 400, 0.8f),
         [](Arena& a) {
             a.owner().property().attack = kOwnerAttack;
             a.foe().setPosition(Arena::kOwnerX + 50, Arena::kGround);
         },
         nullptr,
         [rushFrames](Arena& a) {
             for (const auto& obj : a.live())
                 if (dynamic_cast<const WolfAttObj*>(obj.get())) ++*rushFrames;
             return a.foeHurt() && *rushFrames > 15;
         }},
    };
}

TEST(CombatArena, TheBossesAttackKindsDoTheirOwnThingAndLeaveNothingBehind) {
    for (const Row& row : bossKindRows()) arena::play(row);
}

}  // namespace
