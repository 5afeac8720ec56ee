/*
 * Takes a new account through role registration, follows the opening story part of the way and
 * skips it, expecting the town to start loading. A single driver over the stage taps, steps frames
 * and waits for scenes, while the story view's step counter shows how far the panels have come.
 * The World singleton carries the return-to-town flag across the scenes.
 */
#include <gtest/gtest.h>

#include "battle/world/World.h"
#include "ccb/game/CCBOpeningStoryView.h"
#include "entry/ScreensStage.h"
#include "loading/GotoVillageScene.h"
#include "net/SocketManager.h"
#include "story/OpeningStoryScene.h"
#include "widget/Button.h"

namespace {

using entryscreens::ScreensStage;

// Waits are counted in frames: kFps * 20 allows up to 600, kFps / 2 steps 15.
constexpr int kFps = 30;

TEST(StoryOpeningJourney, ANewRoleSeesTheOpeningAndSkipsIntoTheTown) {
    ScreensStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(2);
    ASSERT_TRUE(entryscreens::openRoleRegistration(driver, stage));
    driver.step(30);
    ASSERT_TRUE(driver.tap("bt_full_screen"));
    ASSERT_TRUE(driver.tap("bt_man"));
    ASSERT_TRUE(driver.tap("bt_reg_begin"));

    // The registered role sees the opening: its text, then the panels.
    ASSERT_TRUE(driver.awaitScene<OpeningStoryScene>(kFps * 20));
    EXPECT_TRUE(World::instance()->getReturnToTown());
    // The unchecked cast relies on the wait above having found this scene running.
    CCBOpeningStoryView* view = static_cast<OpeningStoryScene*>(driver.runningScene())->getStoryView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(driver.awaitText(
        "Long ago, the five kingdoms lived in peace,\nguarded by the flame of the Golem Forge.", kFps));
    driver.step(kFps / 2);
    ASSERT_TRUE(entryscreens::shoot(driver, "story-opening-text.png"));
    // At least, not exactly, 5, so a step that has already moved on still passes.
    ASSERT_TRUE(driver.await([view] { return view->getStep() >= 5; }, kFps * 20));
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, "story-opening-column.png"));
    ASSERT_TRUE(driver.await([view] { return view->getStep() >= 12; }, kFps * 20));
    ASSERT_TRUE(entryscreens::shoot(driver, "story-opening-heroes.png"));

    // A finger held on the screen plays it at double speed; lifted, at normal speed again.
    driver.drag({300, 300}, {302, 300}, 1);
    EXPECT_FLOAT_EQ(view->getSpeed(), CCBOpeningStoryView::kNormalSpeed);

    // The skip button ends it at once and the town loads.
    ASSERT_TRUE(driver.tap("skipBtn"));
    ASSERT_TRUE(driver.awaitScene<GotoVillageScene>(kFps * 2));
    EXPECT_FALSE(World::instance()->getReturnToTown());
    // Singletons outlive the test, so the connection and the opening flag are cleared for whatever
    // runs next in this process.
    SocketManager::instance()->disConnect();
    World::instance()->setIsOpeningStory(false);
}

}  // namespace
