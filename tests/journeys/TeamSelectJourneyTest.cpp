#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/TownStage.h"
#include "protocol/CmdProto.pb.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"

namespace {

using entryscreens::awaitReply;

constexpr int kHero = 0;  // the role's own hero, its leader
constexpr engine::Point kBackButton{990, 590};

// Gives null when another scene is running; teamPopup passes that on as no popup, and openTeam
// turns it into a failure.
VillageScene* town(const journey::Driver& driver) { return dynamic_cast<VillageScene*>(driver.runningScene()); }

CCBPopupSelectPlayer* teamPopup(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    return scene ? scene->getChildByTag<CCBPopupSelectPlayer>(VillageScene::kTagSelectPlayer) : nullptr;
}

void openTeam(journey::Driver& driver) {
    ASSERT_NE(town(driver), nullptr);
    town(driver)->getVillageView()->handleActionByTag(CCBVillage::TAG_TEAM);
    ASSERT_TRUE(driver.await([&] { return teamPopup(driver) != nullptr; }, 30));
    driver.step(20);
}

// The hero leaves the team by a tap on its place and comes back by a tap on its card; back saves the team (1019).
// A refused save keeps the popup with the server's words; the next back saves it and the town HUD returns.
TEST(TownTeamSelectJourney, ATeamChangedByTapsIsSavedOnTheWayBack) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    openTeam(driver);
    CCBPopupSelectPlayer* popup = teamPopup(driver);
    // A fatal failure inside openTeam returns only from openTeam, so the test makes its own check
    // before it uses the popup.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTeam().get(1), kHero);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "team-select.png"));

    driver.tapAt(popup->getTeamPlayerViewCenter(1));
    // An empty place reads -1; a 0 there is the hero himself, since kHero is 0.
    driver.await([&] { return popup->getTeam().get(1) == -1; }, 120);
    EXPECT_EQ(popup->getTeam().get(1), -1);
    // An empty team cannot leave.
    driver.tapAt(kBackButton);
    driver.await([&] { return entryscreens::hasToastStartingWith(driver, "The team needs at least one fighter"); }, 60);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "The team needs at least one fighter"));
    // The empty team is turned back before any request goes out, so the saves below count from
    // zero.
    EXPECT_EQ(stage.received(pb::CmdTypeTeamChange), 0u);

    ScrollItem* card = popup->getListItem(kHero);
    ASSERT_NE(card, nullptr);
    driver.tapAt(card->convertToWorldSpace({50, 50}));
    driver.await([&] { return popup->getTeam().get(1) == kHero && popup->isTeamChanged(); }, 120);
    EXPECT_EQ(popup->getTeam().get(1), kHero);
    EXPECT_TRUE(popup->isTeamChanged());

    // The fault has to be in place before the tap that sends the save. It is expected to answer
    // one request only, as the second save must go through.
    stage.server.control().addFault(pb::CmdTypeTeamChange,
                                    {standin::ReplyFault::Kind::Refuse, 9997, "The barracks are closed"});
    driver.tapAt(kBackButton);
    // The count rises when the request arrives, so the wait also asks for the end of loading
    // before the toast and the popup are checked.
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeTeamChange) == 1 && !ViewHelper::isLoading(); }));
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "The barracks are closed"));
    ASSERT_EQ(teamPopup(driver), popup);

    driver.tapAt(kBackButton);
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeTeamChange) == 2 && !ViewHelper::isLoading(); }));
    ASSERT_TRUE(driver.await([&] { return teamPopup(driver) == nullptr; }, 60));
    EXPECT_FALSE(town(driver)->getVillageView()->getIsHidingAll());
    townjourney::endSession();
}

}  // namespace
