/*
 * Checks which fight rules are in force: the ones the world hands out as the PVP mode goes on and
 * off, and the unit class the classic rules build for one monster sub-kind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "modes/classic/BattleMgr.h"
#include "modes/classic/BattleMonster.h"
#include "modes/classic/ClassicFightRules.h"
#include "modes/pvp/PVPMgr.h"

TEST(ModesFightRules, AReplayTakesTheAttackObjectsWhileItsModeLastsAndHandsTheFormerRulesBack) {
    World* world = World::instance();
    auto outer = std::make_shared<FightRules>();
    std::shared_ptr<FightRules> before = world->setRules(outer);
    PVPMgr::instance()->setIsPVPMode(true);
    EXPECT_NE(&world->rules(), outer.get());
    EXPECT_TRUE(world->rules().isReplay());

    PVPMgr::instance()->setIsPVPMode(false);
    EXPECT_EQ(&world->rules(), outer.get());
    EXPECT_FALSE(world->rules().isReplay());
    // The world outlives the test, so the rules that setRules returned at the start go back in for
    // the tests that follow.
    world->setRules(before);
}

TEST(ModesFightRules, TheClassicBattleMakesItsEventModelsOfItsOwnClass) {
    const ClassicFightRules rules;
    EXPECT_NE(dynamic_cast<BattleMonster*>(rules.unitOfSubType(BattleMgr::kEventModelSubKind).get()), nullptr);
    EXPECT_EQ(rules.unitOfSubType(BattleMgr::kEventModelSubKind - 1), nullptr);
}
