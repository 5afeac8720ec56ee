#include <gtest/gtest.h>

#include <string>

#include "SampleCities.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "story/GuideOverlay.h"
#include "world/GameState.h"

// The title's developer switch "Skip tutorial" as a developer uses it before making a new hero: once it is pressed,
// the new role's town opens with no lesson and no greeting of the elder's, and everything in it answers at once.
namespace {

using entryscreens::awaitReply;
using tutorialroad::step;

constexpr int kFps = 30;

// Whether any part of the town tutorial is drawn over the running scene: its cover with the hand and caption.
bool lessonDrawn(const journey::Driver& driver) {
    const GuideOverlay* overlay = GuideMgr::instance().mGuideDialog.get();
    return overlay != nullptr && overlay->getParent() == driver.runningScene() && overlay->isVisible();
}

TEST(NewPlayerSkippedTutorialJourney, TheTitlesSwitchLeavesANewRolesTownWithoutLessonsAndAnswering) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, journey::newPlayerAssets());
    GuideMgr::instance().resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();

    ASSERT_TRUE(entryscreens::closeAccountLogin(driver)) << driver.error();
    driver.step(10);
    ASSERT_TRUE(driver.tap("stopGuide"));
    ASSERT_TRUE(GuideMgr::instance().mIsClosed) << "the tap on the switch did not reach it";
    ASSERT_TRUE(entryscreens::shoot(driver, "skipped-tutorial-title.png"));
    ASSERT_TRUE(entryscreens::loginAsGuestFromTitle(driver)) << driver.error();
    townjourney::registerTheGuestAndEnterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The town's first seconds, when a new role's greeting and its first lesson would come.
    for (int frame = 0; frame < kFps * 4; ++frame) {
        driver.step(1);
        ASSERT_EQ(picks::missionDialog(driver), nullptr) << "the elder's talk opened by itself at frame " << frame;
        ASSERT_EQ(step(), GUIDE_STEP_NONE) << "at frame " << frame;
        ASSERT_FALSE(lessonDrawn(driver)) << "at frame " << frame;
    }
    ASSERT_TRUE(entryscreens::shoot(driver, "skipped-tutorial-town.png"));
    ASSERT_TRUE(awaitReply(driver, [&] { return tutorialroad::townAtRest(driver); }))
        << townjourney::describeScreen(driver);

    // The mission button opens its list, and Old Tobin, walked to, gives the first mission with no lesson after it.
    ASSERT_TRUE(driver.tap("missionLayer"));
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("goButton") != nullptr; }))
        << townjourney::describeScreen(driver);
    townjourney::closePopups(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::actOnMissionAt(driver, samplecities::kOldTobin, samplecities::kWolfAtTheMill,
                                 "skipped-tutorial-tobin.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(awaitReply(driver, [&] {
        return picks::hud(driver)->getButtonView()->getMissionButtonType() == CCBVillageButtonView::BUTTON_CUR_MISSION;
    }));
    driver.step(kFps * 2);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    EXPECT_FALSE(lessonDrawn(driver));
    townjourney::endSession();
}

}  // namespace
