#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ccb/miniGame/CCBPopupCheckInView.h"
#include "ccb/miniGame/CCBRewardCatView.h"
#include "ccb/village/CCBMissionList.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "net/SocketManager.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;
using picks::tapNode;

constexpr int kCatFrames = 60 * 5;

CCBVillage* hud(const journey::Driver& driver) {
    auto* scene = dynamic_cast<VillageScene*>(driver.runningScene());
    return scene ? scene->getVillageView() : nullptr;
}
CCBPopupCheckInView* calendar(const journey::Driver& driver) {
    CCBVillage* view = hud(driver);
    return view ? view->openPopupOf<CCBPopupCheckInView>() : nullptr;
}

// From the town's check-in entry to the calendar of the stand-in's month, a sign, the three cats and their boxes,
// back to the calendar with today signed, and back to the town, which goes on to the chapters.
TEST(MinigameCheckInJourney, SignTodayWatchTheCatsAndBoxesAndComeBackToTown) {
    entrytest::EntryStage stage;
    stage.server.state().setToday(std::chrono::year{2026} / 12 / 14);
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_NE(hud(driver), nullptr);

    hud(driver)->handleActionByTag(CCBVillage::TAG_CHECK_IN);
    ASSERT_TRUE(awaitReply(driver, [&] { return calendar(driver) != nullptr; }));
    driver.step(30);
    EXPECT_TRUE(hud(driver)->getIsHidingAll());
    ASSERT_NE(calendar(driver)->getSignButton(), nullptr);
    EXPECT_EQ(calendar(driver)->getStatus()->checkininarow(), 4);
    ASSERT_TRUE(entryscreens::shoot(driver, "checkin-calendar.png"));

    tapNode(driver, calendar(driver)->getSignButton());
    ASSERT_TRUE(driver.await([&] { return calendar(driver)->getRewardView() != nullptr; }, 30));
    CCBRewardCatView* page = calendar(driver)->getRewardView();
    driver.step(15);
    // The strip the cats will run along says what comes there before they do.
    EXPECT_TRUE(driver.hasText("Check in, and the cats pull today's gifts along this road"));
    ASSERT_TRUE(entryscreens::shoot(driver, "checkin-page.png"));
    const int coins = UserData::instance()->status().coin;
    ASSERT_TRUE(driver.tap("rewardBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return page->getActionNode()->getChildren().size() == 3; }));
    EXPECT_EQ(stage.received(pb::CmdTypeDailyCheckInDo), 1u);
    ASSERT_TRUE(driver.await([&] { return page->getBoxAniNode()->getChildren().size() == 3; }, kCatFrames));
    driver.step(60);
    EXPECT_EQ(UserData::instance()->status().coin, coins + 1500) << "a Monday's coins and the sign's";
    ASSERT_TRUE(entryscreens::shoot(driver, "checkin-reward.png"));

    ASSERT_TRUE(driver.tap("backButton"));
    driver.step(5);
    ASSERT_NE(calendar(driver), nullptr);
    EXPECT_TRUE(calendar(driver)->isVisible());
    EXPECT_EQ(calendar(driver)->getRewardView(), nullptr);
    EXPECT_EQ(calendar(driver)->getSignButton(), nullptr);
    EXPECT_TRUE(calendar(driver)->getInARowButton()->isEnabled()) << "five days in a row";

    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(driver.await([&] { return calendar(driver) == nullptr && !hud(driver)->getIsHidingAll(); }, 60));
    driver.step(20);
    // The sample player's team is past the skills' level, so the HUD's return lands the new skills button and its
    // tutorial step takes every tap; that road is another journey's, so the step is let go here.
    EXPECT_EQ(GuideMgr::instance().mGuideStep, GUIDE_STEP_SKILL_BUTTON);
    GuideMgr::instance().stopGuide();
    townjourney::openChapters(driver);
    townjourney::endSession();
}

// The calendar's status comes without a busy indicator, so the player may open the mission list before it does.
// Shown then, the calendar would lie under the list and take every touch, the list's close among them; the late
// status opens nothing, the list closes by its close, and the check-in asked for again opens the calendar.
TEST(MinigameCheckInJourney, AStatusThatComesAfterTheMissionListOpenedLeavesTheListItsClose) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_NE(hud(driver), nullptr);
    GuideMgr::instance().closeGuide();
    driver.step(30);
    ASSERT_EQ(hud(driver)->getButtonView()->getMissionButtonType(), CCBVillageButtonView::BUTTON_MISSION_LIST);
    const auto missionList = [&] {
        auto* scene = dynamic_cast<VillageScene*>(driver.runningScene());
        return scene ? scene->getChildByTag<CCBMissionList>(CCBMissionList::kTownTag) : nullptr;
    };
    const auto answered = [&] { return !ViewHelper::isLoading() && SocketManager::instance()->isIdle(); };

    standin::ReplyFault stall;
    stall.kind = standin::ReplyFault::Kind::Stall;
    stage.server.control().addFault(pb::CmdTypeDailyCheckInShow, stall);
    hud(driver)->handleActionByTag(CCBVillage::TAG_CHECK_IN);
    ASSERT_TRUE(awaitReply(driver, [&] { return stage.received(pb::CmdTypeDailyCheckInShow) == 1; }));
    ASSERT_TRUE(driver.tap("missionLayer"));
    ASSERT_TRUE(driver.await([&] { return missionList() != nullptr; }, 30));
    stage.server.control().release();
    ASSERT_TRUE(awaitReply(driver, answered));
    driver.step(30);
    EXPECT_EQ(calendar(driver), nullptr);
    ASSERT_TRUE(entryscreens::shoot(driver, "checkin-late-under-missions.png"));

    ASSERT_TRUE(driver.tap("bt_close"));
    ASSERT_TRUE(driver.await([&] { return missionList() == nullptr && !hud(driver)->getIsHidingAll(); }, 60))
        << "the mission list's close";
    hud(driver)->handleActionByTag(CCBVillage::TAG_CHECK_IN);
    ASSERT_TRUE(awaitReply(driver, [&] { return calendar(driver) != nullptr; }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("backButton"));
    EXPECT_TRUE(driver.await([&] { return calendar(driver) == nullptr && !hud(driver)->getIsHidingAll(); }, 60));
    townjourney::endSession();
}

}  // namespace
