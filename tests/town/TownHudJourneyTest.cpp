#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ApplicationDelegate.h"
#include "ccb/chat/CCBPopupChatMain.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "data/DataTestSupport.h"
#include "data/unlock/UnlockReqMgr.h"
#include "data/world/WorldMapPointMgr.h"
#include "entry/ScreensStage.h"
#include "player/UserData.h"
#include "scene/Director.h"
#include "support/journey/JourneyDriver.h"
#include "town/TownFixture.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

// The town scene over a small town with the own leader, for a level 4 player with some currencies.
class HudTown : public engine::ApplicationDelegate {
public:
    engine::Ref<VillageScene> scene;

    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        datatest::useSampleTables();
        UnlockReqMgr::instance().loadFromFile();
        WorldMapPointMgr::instance().loadFromFile();
        UserData::Status& status = UserData::instance()->mutableStatus();
        status.level = 4;
        status.basicEnergy = 52;
        status.maxEnergy = 60;
        status.coin = 8800;
        status.chargeGem = 25;
        status.vipLevel = 1;
        status.teamExp = 300;
        status.nextLevelReqExp = 1000;
        UserData::instance()->setName("Ann of the Meadow");
        Village* village = Village::instance();
        village->setVillageId(Village::kFirstVillageId);
        village->resetData();
        village->initUnlockedUIArray();
        towntest::leaderAt({240, 240});
        scene = VillageScene::create();
        if (!scene) return false;
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class TownHudJourney : public ::testing::Test {
protected:
    ~TownHudJourney() override {
        Village::instance()->resetData();
        UserData::instance()->mutableStatus() = UserData::Status{};
    }
    towntest::SmallTown town_;
    datatest::SampleStrings strings_;
};

// The town scene's HUD lays its bars and panels over the town, a long player name included; the menu opens the bars.
TEST_F(TownHudJourney, TheTownShowsItsBarsAndPanelsOverTheMap) {
    HudTown game;
    journey::Driver driver(game, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(driver.awaitNode("menuBtn", 30));
    driver.step(20);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "town-hud.png"));
    // The long name fits left of the VIP badge.
    const engine::Node* name = driver.find("userNameLabel");
    const engine::Node* vip = driver.find("vipSpr");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(vip, nullptr);
    EXPECT_LT(name->boundingBox().maxX(), vip->boundingBox().minX());
    ASSERT_TRUE(driver.tap("menuBtn"));
    driver.step(40);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "town-hud-menu.png"));
    EXPECT_TRUE(game.scene != nullptr);
}

// The gem button and the VIP badge of the top-left panel lead to the VIP offers, which the game shows as not open
// yet; neither tap walks the leader.
TEST_F(TownHudJourney, TheGemButtonAndTheVipBadgeOfThePanelSayTheVipOffersAreNotOpenYet) {
    for (const char* control : {"addGemBtn", "vipSpr"}) {
        SCOPED_TRACE(control);
        HudTown game;
        journey::Driver driver(game, journey::sampleAssets());
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_TRUE(driver.awaitNode(control, 30));
        driver.step(20);
        VillagePlayer* leader = Village::instance()->getTeamLeader();
        ASSERT_NE(leader, nullptr);
        const engine::Point before = leader->getMovingTarget();
        ASSERT_TRUE(driver.tap(control));
        driver.step(5);
        EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "Not open yet"));
        EXPECT_EQ(leader->getMovingTarget(), before) << "the tap walked the leader";
    }
}

// Friends open at level 5: at level 4 the friends button of the menu's column says so, on a bar that holds the
// whole line.
TEST_F(TownHudJourney, TheLockedFriendsButtonSaysWhenFriendsOpenOnABarThatHoldsTheLine) {
    HudTown game;
    journey::Driver driver(game, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(driver.awaitNode("menuBtn", 30));
    driver.step(20);
    ASSERT_TRUE(driver.tap("menuBtn"));
    driver.step(40);
    engine::Button* friends =
        game.scene->getVillageView()->getButtonView()->getBarButton(CCBVillageButtonView::SITE_FRIENDS);
    ASSERT_NE(friends, nullptr);
    const engine::Size size = friends->getContentSize();
    driver.tapAt(friends->convertToWorldSpace({size.width / 2, size.height / 2}));
    driver.step(20);
    ASSERT_TRUE(entryscreens::hasToastStartingWith(driver, "Friends is still locked. Needs player level 5"));
    EXPECT_EQ(entryscreens::toastRowsOffTheirBars(driver), std::vector<std::string>{});
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "town-friends-locked.png"));
}

}  // namespace

namespace {

// The chat strip's button opens the chat window over the hidden HUD menus; the window's back button closes it and
// brings the menus back, and a tap on the map walks the leader there again.
TEST_F(TownHudJourney, TheChatButtonOpensTheChatAndItsBackButtonReturnsToTheTown) {
    HudTown game;
    journey::Driver driver(game, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(driver.awaitNode("menuBtn", 30));
    driver.step(20);
    CCBVillage* hud = game.scene->getVillageView();
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    ASSERT_NE(leader, nullptr);
    // Right of the reminder list, whose taps stay on the list; the first tap in town folds the list away.
    driver.tapAt({500, 200});
    driver.step(60);
    ASSERT_TRUE(driver.tap("chatButton"));
    driver.step(40);
    auto* chat = game.scene->getChildByTag<CCBPopupChatMain>(CCBPopupChatMain::kTownTag);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getSelectedIndex(), 0);
    EXPECT_TRUE(hud->getIsHidingAll());
    EXPECT_FALSE(ViewHelper::isLoading());
    engine::Node* back = nullptr;
    for (engine::Node* child : chat->getChildren())
        if (child->getName() == "closeButton") back = child;
    ASSERT_NE(back, nullptr);
    driver.tapAt(back->getPosition());
    driver.step(40);
    EXPECT_EQ(game.scene->getChildByTag(CCBPopupChatMain::kTownTag), nullptr);
    EXPECT_FALSE(hud->getIsHidingAll());
    const engine::Point before = leader->getMovingTarget();
    driver.tapAt({550, 200});
    driver.step(2);
    EXPECT_NE(leader->getMovingTarget(), before) << "the town took no tap";
}

}  // namespace
