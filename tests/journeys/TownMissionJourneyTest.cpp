#include <gtest/gtest.h>

#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBMissionList.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/MissionDialogCell.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "scene/Scene.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

constexpr int kOldTobin = 502;
constexpr int kMara = 501;
constexpr int kHerald = 505;
constexpr int kPostman = 506;
constexpr int kWolfAtTheMill = 1;

using picks::hud;
using picks::npc;

CCBMissionDialog* dialog(const journey::Driver& driver) { return picks::missionDialog(driver); }

// A tap on the NPC where the camera shows it, and the walk there; the arrival opens its dialog.
// A toast of the text is up and shown, drawn over everything the scene holds.
bool toastShows(const journey::Driver& driver, const std::string& text) {
    engine::Scene* scene = driver.runningScene();
    if (!scene) return false;
    const auto& children = scene->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto* toast = dynamic_cast<ZNTextView*>(children[i].get());
        if (!toast || toast->getText().rfind(text, 0) != 0 || !toast->isVisible()) continue;
        return true;
    }
    return false;
}

void walkTo(journey::Driver& driver, int npcId) {
    VillageNpc* target = npc(npcId);
    ASSERT_NE(target, nullptr) << npcId;
    // A closing popup keeps a touch cover over the town until its animation ends.
    ASSERT_TRUE(awaitReply(driver, [&] {
        return dialog(driver) == nullptr && !ViewHelper::isLoading() &&
               driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
    }));
    picks::tapRoleAt(driver, target->getPosition());
    const bool opened = awaitReply(driver, [&] { return dialog(driver) != nullptr; });
    ASSERT_TRUE(opened) << npcId;
    driver.step(20);
}

}  // namespace

namespace {

// The first mission from taking to handing in: Old Tobin offers it with his sign, the dialog takes it, the mission
// button walks the leader to Mara, whose sign now shows it ready, and handing it in there pays the coins and clears
// both signs.
TEST(TownMissionJourney, AMissionIsTakenWalkedToAndHandedIn) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitReply(driver, [] { return npc(kOldTobin) != nullptr && npc(kOldTobin)->isExistReceiveMission(); });
    ASSERT_NE(npc(kOldTobin), nullptr);
    EXPECT_TRUE(npc(kOldTobin)->isExistReceiveMission());
    EXPECT_FALSE(npc(kMara)->isExistDoneMission());
    const int coins = UserData::instance()->status().coin;

    walkTo(driver, kOldTobin);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(entryscreens::shoot(driver, "town-mission-offered.png"));
    ASSERT_TRUE(picks::chooseMission(driver, kWolfAtTheMill));
    ASSERT_TRUE(entryscreens::shoot(driver, "town-mission-accept.png"));
    ASSERT_TRUE(driver.tap("bt_accept"));
    ASSERT_TRUE(awaitReply(driver, [&] { return dialog(driver) == nullptr && !ViewHelper::isLoading(); }));
    EXPECT_FALSE(npc(kOldTobin)->isExistReceiveMission());
    EXPECT_TRUE(npc(kMara)->isExistDoneMission());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeReceiveMission}).size(), 1u);

    // The mission button walks to the current mission once the received list that the accept asked for has come
    // back; before that it is the button of the list of missions still to take.
    CCBVillageButtonView* bars = hud(driver)->getButtonView();
    ASSERT_NE(bars, nullptr);
    // The accept's bar refresh keeps a touch cover over the town for a moment.
    ASSERT_TRUE(awaitReply(driver, [&] {
        return bars->getMissionButtonType() == CCBVillageButtonView::BUTTON_CUR_MISSION &&
               driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
    }));
    ASSERT_TRUE(entryscreens::shoot(driver, "town-mission-button.png"));
    ASSERT_TRUE(driver.tap("missionLayer"));
    driver.await(
        [] { return Village::instance()->getTeamLeader() && Village::instance()->getTeamLeader()->isAutoFindRoad(); },
        60);
    ASSERT_NE(Village::instance()->getTeamLeader(), nullptr);
    EXPECT_TRUE(Village::instance()->getTeamLeader()->isAutoFindRoad());
    EXPECT_EQ(Village::instance()->getTeamLeader()->getTargetNpc(), kMara);
    ASSERT_TRUE(awaitReply(driver, [&] { return dialog(driver) != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(picks::chooseMission(driver, kWolfAtTheMill));
    ASSERT_TRUE(entryscreens::shoot(driver, "town-mission-hand-in.png"));
    ASSERT_TRUE(driver.tap("bt_accept"));
    ASSERT_TRUE(awaitReply(driver, [&] { return dialog(driver) == nullptr && !ViewHelper::isLoading(); }));
    EXPECT_EQ(UserData::instance()->status().coin, coins + 200);
    EXPECT_FALSE(npc(kMara)->isExistDoneMission());
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "town-mission-done.png"));
    townjourney::endSession();
}

// The postman hands out the mails one by one, each saying what it gave, until none is left; the herald refuses a
// wrong promotion code with its reason and takes the right one.
TEST(TownMissionJourney, MailAndAPromotionCode) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(30);

    walkTo(driver, kPostman);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading() && !dialog(driver)->getRowViews().empty(); }));
    ASSERT_TRUE(entryscreens::shoot(driver, "town-mailbox.png"));
    // Each mail taken says what it gave.
    const char* const kGifts[] = {"You received Red potion x3", "You received Ruby x1"};
    for (const char* gift : kGifts) {
        MissionDialogCell* row = dialog(driver)->getRowViews().front().get();
        driver.tapAt(row->convertToWorldSpace({row->getContentSize().width / 2, row->getContentSize().height / 2}));
        ASSERT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading(); }));
        ASSERT_TRUE(driver.await([&] { return toastShows(driver, gift); }, 30)) << townjourney::describeScreen(driver);
        ASSERT_TRUE(
            entryscreens::shoot(driver, std::string("town-mail-taken-") + (gift == kGifts[0] ? "1" : "2") + ".png"));
        driver.step(5);
    }
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.hasText("No mail for you"); }));
    ASSERT_TRUE(entryscreens::shoot(driver, "town-mailbox-empty.png"));
    ASSERT_TRUE(driver.tap("bt_close"));
    ASSERT_TRUE(awaitReply(driver, [&] { return dialog(driver) == nullptr; }));
    driver.step(20);

    walkTo(driver, kHerald);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("bt_ok") != nullptr; }));
    // A code the server refuses shows its reason; the right one is taken after it.
    driver.tapAt({500, 180});
    driver.type("NOSUCHCODE");
    ASSERT_TRUE(driver.tap("bt_ok"));
    ASSERT_TRUE(awaitReply(driver, [&] { return toastShows(driver, "This code is not valid"); }))
        << townjourney::describeScreen(driver);
    ASSERT_TRUE(entryscreens::shoot(driver, "town-promotion-code-refused.png"));
    driver.step(90);
    driver.tapAt({500, 180});
    for (std::size_t typed = 0; typed < std::string("NOSUCHCODE").size(); ++typed) driver.pressBackspace();
    driver.type("WELCOME2026");
    ASSERT_TRUE(driver.tap("bt_ok"));
    const auto redeemed = [&] {
        for (const std::string& line : driver.logLines())
            if (line.find("PROMOTE_CODE_CHECK itemId=7001") != std::string::npos) return true;
        return false;
    };
    ASSERT_TRUE(awaitReply(driver, redeemed));
    ASSERT_TRUE(entryscreens::shoot(driver, "town-promotion-code.png"));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypePromoteCodeCheck}).size(), 2u);
    for (const std::string& line : driver.logLines()) EXPECT_EQ(line.find("WELCOME2026"), std::string::npos) << line;
    townjourney::endSession();
}

}  // namespace
