#include <gtest/gtest.h>

#include <memory>

#include "battle/world/BattleTown.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"

namespace {

// A boss town's fight as a mode would describe it.
class SingleBossTownRules : public FightRules {
public:
    TOWN_KIND townKind() const override { return TOWN_KIND_SINGLE_BOSS; }
};

}  // namespace

TEST(BattleFightRules, TheWorldAnswersFromTheRulesItWasHandedAndWithoutThemFightsAsNoMode) {
    World* world = World::instance();
    auto boss = std::make_shared<SingleBossTownRules>();
    std::shared_ptr<FightRules> before = world->setRules(boss);
    EXPECT_EQ(&world->rules(), boss.get());
    EXPECT_TRUE(isBossTown());

    // Handing nothing leaves a fight of no mode: a plain town, no section, no boss, no replay.
    EXPECT_EQ(world->setRules(nullptr), boss);
    EXPECT_FALSE(isBossTown());
    EXPECT_EQ(world->rules().currentSection(), nullptr);
    EXPECT_FALSE(world->rules().townBossId().has_value());
    EXPECT_FALSE(world->rules().isReplay());
    world->setRules(before);
}
