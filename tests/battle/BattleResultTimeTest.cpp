#include <gtest/gtest.h>

#include <string>

#include "battle/world/World.h"
#include "ccb/stat/CCBStatNum.h"
#include "ccb/stat/CCBStatView.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "net/Network.h"

namespace {

constexpr int kEmberGate = 201;
constexpr int kFramesPerSecond = 30;

// Minutes and seconds as the result's digits draw them: ';' is the "m" and '<' the "s".
std::string shownTime(int frames) {
    const int seconds = frames / kFramesPerSecond;
    return std::to_string(seconds / 60) + ";" + std::to_string(seconds % 60) + "<";
}

// Ember Gate, with the team held still for a while and then let loose on the gate's goblins. The result reads the
// time from the fight's first frame to its last blow, in whole seconds; the victory pose and the walk off the field
// that follow the blow, and the loading before the fight, are not the fight's.
TEST(BattleResultJourney, TheResultReadsTheTimeOfTheFightUpToItsLastBlow) {
    struct Case {
        int heldSeconds;
        const char* minutes;
    };
    for (const Case& fight : {Case{15, "0;"}, Case{75, "1;"}}) {
        SCOPED_TRACE(fight.heldSeconds);
        entrytest::EntryStage stage;
        journey::Driver driver(stage, entryscreens::sampleAssets());
        townjourney::enterTown(driver);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        driver.step(30);
        Network::instance()->startFight(kEmberGate);
        ASSERT_TRUE(driver.awaitScene<GameScene>(30 * 60));
        World* world = World::instance();
        const int held = fight.heldSeconds * kFramesPerSecond;
        int frames = 0, lastBlow = 0;
        for (; dynamic_cast<GameScene*>(driver.runningScene()) && frames < kFramesPerSecond * 240; ++frames) {
            if (frames < held) world->setAllModelNotAttack();
            if (frames == held) world->resetAllModelNotAttack();
            driver.step(1);
            if (lastBlow == 0 && world->flags().won) lastBlow = frames + 1;
        }
        ASSERT_GT(lastBlow, held) << "the fight was not won";
        EXPECT_GT(frames - lastBlow, 4 * kFramesPerSecond) << "the battle left before its victory pose";
        ASSERT_TRUE(
            driver.await([&] { return picks::result(driver) && picks::result(driver)->isCloseShown(); }, 30 * 60));
        const std::string shown = picks::result(driver)->getTimeNum()->getNumString();
        EXPECT_EQ(shown, shownTime(lastBlow)) << "the battle scene ran " << frames << " frames";
        EXPECT_EQ(shown.rfind(fight.minutes, 0), 0u) << shown;
        townjourney::endSession();
    }
}

}  // namespace
