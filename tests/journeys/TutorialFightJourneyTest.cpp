#include <gtest/gtest.h>

#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "host/Analytics.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TrainingField.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"

namespace {

using entryscreens::awaitReply;
using S = BattleGuideMgr;

constexpr int kFps = 30;
constexpr int kCaptainIlse = 503;

using picks::missionDialog;
using picks::popupOf;
using picks::sectionInfo;
using picks::town;

// The registered role reads the elder's talk, walks to the captain and starts the training field, the first
// section of the chapter select, with the team as it stands. The town tutorial is switched off: its road is the
// new-role journey's.
void startTheTrainingField(journey::Driver& driver) {
    GuideMgr::instance().closeGuide();
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }));
    for (int taps = 0; taps < 8 && missionDialog(driver) != nullptr; ++taps) {
        driver.tapAt({533, 560});
        driver.step(10);
    }
    ASSERT_EQ(missionDialog(driver), nullptr);
    ASSERT_TRUE(picks::openChapterSelect(driver, kCaptainIlse));
    EXPECT_TRUE(driver.hasText("Training Field"));
    ASSERT_TRUE(driver.tap("chapterButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return sectionInfo(driver) != nullptr; }));
    EXPECT_EQ(sectionInfo(driver)->getSection().sectionid(), 1);
    driver.step(20);
    ASSERT_TRUE(driver.tap("button"));
    ASSERT_TRUE(awaitReply(
        driver, [&] { return popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer) != nullptr; }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("fightBtn"));
    ASSERT_TRUE(driver.awaitScene<GameScene>(kFps * 60));
}

// A new role's first fight, the training field, played by doing what the tutorial shows: a tap on its first tip,
// the hero's skill where the pointer stands, a tap on the coin's tip, the hero carried to the mark (first dropped
// too far and put back), the skill again, the map dragged to its mark, the second carry; then the fight is won and
// the result reached. The funnel steps of the tutorial are reported on the way.
TEST(StoryTutorialFightJourney, ANewRolePlaysTheTrainingFieldByItsPointersOneWrongDragIncluded) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, entryscreens::sampleAssets());
    GuideMgr::instance().resetForTest();
    BattleGuideMgr& tutorial = BattleGuideMgr::instance();
    tutorial.cleanBattleGuide();
    host::AnalyticsRecorder::clear();
    townjourney::registerAndEnterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    startTheTrainingField(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(tutorial.isGuide());
    EXPECT_EQ(tutorial.mCurChaperGuide, S::TUTORIAL_FIRST_STAGE);

    trainingfield::playByItsPointers(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_FALSE(tutorial.isGuide());
    townjourney::endSession();
}

}  // namespace
