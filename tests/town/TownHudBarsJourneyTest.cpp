/*
 * Runs the town HUD as a small application of its own, driven frame by frame through taps on named
 * buttons, with screenshots saved along the way. The stage's launch callback fills the player and
 * town singletons first, then builds the HUD and the bars from them and runs the scene. The tests
 * drive that scene and read the results from the stage's references. As player and town data are
 * shared by the whole process, the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ApplicationDelegate.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "data/DataTestSupport.h"
#include "data/unlock/UnlockReqMgr.h"
#include "player/UserData.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "support/journey/JourneyDriver.h"
#include "town/TownFixture.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

// The HUD's bars over a plain town-coloured stage, for a player of the given level with some currencies.
class BarsStage : public engine::ApplicationDelegate {
public:
    explicit BarsStage(bool unionOrBoss) : unionOrBoss_(unionOrBoss) {}

    // Both stay null until the launch callback has run, so a test asserts started() before it uses
    // them. They also keep the views alive once their scene has been replaced.
    engine::Ref<CCBVillage> hud;
    engine::Ref<CCBVillageButtonView> bars;

    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        battletest::useSampleArt();
        // The sample tables have to be in place before the two loads that follow, which fill the
        // unlock rules and character data.
        datatest::useSampleTables();
        UnlockReqMgr::instance().loadFromFile();
        CharacterInfoDataMgr::instance().loadDataFromFile();
        UserData::Status& status = UserData::instance()->mutableStatus();
        status.level = 4;
        status.basicEnergy = 48;
        status.maxEnergy = 60;
        status.coin = 123456;
        status.chargeGem = 320;
        status.giftGem = 80;
        status.vipLevel = 3;
        status.teamExp = 450;
        status.nextLevelReqExp = 1000;
        UserData::instance()->setName("Brightblade");
        Village* village = Village::instance();
        village->setVillageType(unionOrBoss_ ? Village::kUnionVillage : Village::kNormalVillage);
        village->resetData();
        // The open sites depend on the player's level, so this follows the status set-up and comes
        // before the bars are created, which give buttons to open sites only.
        village->initUnlockedUIArray();
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B{106, 153, 78, 255}).get());
        hud = engine::make<CCBVillage>();
        if (!hud->init()) return false;
        scene->addChild(hud.get());
        bars = CCBVillageButtonView::create(hud.get(), unionOrBoss_);
        if (!bars) return false;
        hud->addChild(bars.get());
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    // Chooses the town's type and is passed to the bars as well, so that the two agree.
    bool unionOrBoss_;
};

class TownHudBarsJourney : public ::testing::Test {
protected:
    // Runs after the test body's own stage and driver are gone, but while the small town and the
    // strings still exist.
    ~TownHudBarsJourney() override {
        Village::instance()->resetData();
        UserData::instance()->mutableStatus() = UserData::Status{};
    }
    towntest::SmallTown town_;
    datatest::SampleStrings strings_;
};

// The menu button slides the bars out of the corner and back; the chat strip moves out of their way meanwhile.
TEST_F(TownHudBarsJourney, MenuButtonSlidesTheBarsOutAndBack) {
    // Declared before the driver that is given it, so it is destroyed after the driver.
    BarsStage game(false);
    journey::Driver driver(game, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(5);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "town-hud-bars.png"));
    ASSERT_TRUE(driver.tap("menuBtn"));
    // The tap only starts the slide; the frames let it finish before its end state is read.
    driver.step(40);
    EXPECT_TRUE(game.bars->getIsShowingMenu());
    EXPECT_TRUE(game.bars->getBarButton(CCBVillage::TAG_PLAYER)->isVisible());
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "town-hud-bars-menu.png"));
    ASSERT_TRUE(driver.tap("menuBtn"));
    driver.step(40);
    EXPECT_FALSE(game.bars->getIsShowingMenu());
    EXPECT_FALSE(game.bars->getBarButton(CCBVillage::TAG_PLAYER)->isVisible());
}

// The bars slide in the frame in which another scene takes the town's place (a session that ends): the cover that
// locks touches while they slide leaves with the HUD instead of staying over the next scene.
TEST_F(TownHudBarsJourney, TheSlidingBarsLockLeavesWithTheTown) {
    BarsStage game(false);
    journey::Driver driver(game, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(5);
    engine::Ref<engine::Scene> next = engine::Scene::create();
    engine::Director::instance().replaceScene(next.get());
    // No frame is stepped since the scene change was requested, so the slide and its touch lock
    // start in that same frame.
    game.bars->showMenu(true);
    driver.step(60);
    // Makes sure the change really happened, or finding no cover in the next scene would prove
    // little.
    ASSERT_EQ(driver.runningScene(), next.get());
    EXPECT_EQ(next->getChildByTag(ViewHelper::kCoverTag), nullptr);
    EXPECT_FALSE(game.bars->getIsLock());
    // A later lock covers the scene it runs on again.
    ASSERT_NE(ViewHelper::addCover(), nullptr);
    EXPECT_NE(next->getChildByTag(ViewHelper::kCoverTag), nullptr);
    ViewHelper::removeCover();
}

TEST_F(TownHudBarsJourney, UnionTownShowsOnlyTheBarsAndTheChat) {
    BarsStage game(true);
    journey::Driver driver(game, journey::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(5);
    ASSERT_TRUE(driver.tap("menuBtn"));
    driver.step(40);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "town-hud-bars-union.png"));
    // A union town's panel still exists but is hidden, so the driver's search is expected to pass
    // over it.
    EXPECT_EQ(driver.find("topLeftLayer"), nullptr);
}

}  // namespace
