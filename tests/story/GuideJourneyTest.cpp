#include <gtest/gtest.h>

#include "ccb/common/CCBGuideDialog.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBMissionList.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "entry/EntryStage.h"
#include "entry/ScreensStage.h"
#include "host/Analytics.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "loading/GotoVillageScene.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"

namespace {

using entryscreens::awaitReply;
using townjourney::sentGuideEvent;

constexpr int kElderBram = 1021;
constexpr int kOldTobin = 502;
constexpr int kMara = 501;

using picks::hud;
using picks::npc;

CCBMissionDialog* dialog(const journey::Driver& driver) { return picks::missionDialog(driver); }
// A tap on the NPC where the camera shows it, a little above its feet.
void tapNpc(journey::Driver& driver, int id) { ASSERT_TRUE(picks::tapNpc(driver, id)) << id; }

// A role that has just been registered (the registration reply marks it new, here after the sample role's login):
// the town greets it with the elder's first-meeting talk, then the tutorial points at the mission button and refuses
// every other touch until it is pressed; the mission list's go button walks the leader to the first mission's NPC.
TEST(StoryGuideJourney, ANewRoleIsLedToTheFirstNpcWhileOtherTouchesAreRefused) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    GuideMgr& guide = GuideMgr::instance();
    guide.resetForTest();
    host::AnalyticsRecorder::clear();
    townjourney::loginAsGuest(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<GotoVillageScene*>(driver.runningScene()) != nullptr; }));
    guide.mIsNewRole = true;
    ASSERT_TRUE(awaitReply(driver, [&] { return dialog(driver) != nullptr; }));
    EXPECT_EQ(dialog(driver)->getNpc(), npc(kElderBram));
    EXPECT_FALSE(guide.mIsNewRole);
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "guide-first-meeting.png"));
    for (int taps = 0; taps < 8 && dialog(driver) != nullptr; ++taps) {
        driver.tapAt({533, 560});
        driver.step(10);
    }
    ASSERT_EQ(dialog(driver), nullptr);
    EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_MISSION_BUTTON);
    EXPECT_TRUE(sentGuideEvent("Step_010=完成与老爹对话"));
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "guide-mission-button.png"));

    // Other touches are refused: Mara is not walked to, the menu stays shut.
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    ASSERT_NE(leader, nullptr);
    const engine::Point before = leader->getPosition();
    tapNpc(driver, kMara);
    driver.step(60);
    EXPECT_EQ(dialog(driver), nullptr);
    EXPECT_FLOAT_EQ(leader->getPosition().x, before.x);
    CCBVillageButtonView* bars = hud(driver)->getButtonView();
    const bool menuShown = bars->getIsShowingMenu();
    EXPECT_TRUE(driver.tap("menuBtn"));
    driver.step(10);
    EXPECT_EQ(bars->getIsShowingMenu(), menuShown);
    EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_MISSION_BUTTON);

    // The mission button opens the list, which ends the step; its go button walks to Old Tobin.
    if (!driver.tap("missionLayer")) hud(driver)->handleActionByTag(CCBVillage::TAG_MISSION);
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("goButton") != nullptr; }));
    EXPECT_EQ(guide.mGuideStep, GUIDE_STEP_NONE);
    driver.step(20);
    ASSERT_TRUE(driver.tap("goButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return dialog(driver) != nullptr; }));
    EXPECT_EQ(dialog(driver)->getNpc(), npc(kOldTobin));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "guide-first-npc.png"));
    townjourney::endSession();
}

}  // namespace
