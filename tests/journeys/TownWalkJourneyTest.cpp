#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "SampleCities.h"
#include "app/scene/BaseScene.h"
#include "app/util/TimeUtil.h"
#include "battle/world/Camera.h"
#include "ccb/village/CCBCityNameBG.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "ccb/village/WorldMapPoint.h"
#include "ccb/village/WorldMapScene.h"
#include "ccb/village/WorldMapScrollView.h"
#include "ccb/village/WorldMapView.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/UserData.h"
#include "player/mission/MissionMgr.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "town/VillageRole.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "world/GameState.h"

namespace {

using entryscreens::awaitReply;

constexpr int kBrightwater = 10001;
constexpr int kEmberhold = 10002;
constexpr int kForgemasterHale = 601;
constexpr int kScoutPell = 602;
constexpr int kSecondTownLevel = 3;
constexpr float kTile = 48;
// The leader walks 300 points a second: ten points in a frame of the driver's clock, a thirtieth of a second.
constexpr float kStep = 10;

VillagePlayer* leader() { return Village::instance()->getTeamLeader(); }

CCBVillage* hud(journey::Driver& driver) {
    auto* scene = dynamic_cast<VillageScene*>(driver.runningScene());
    return scene ? scene->getVillageView() : nullptr;
}

// A tap where the camera shows the town's map point.
void tapMapPoint(journey::Driver& driver, const engine::Point& mapPoint) {
    const engine::Point view = Camera::instance().mapToScreen(mapPoint);
    driver.tapAt({view.x, Camera::kDesignHeight - view.y});
}

engine::Point tileCentre(int column, int row) { return {(column + 0.5f) * kTile, (row + 0.5f) * kTile}; }

// The town with nothing over it: no busy indicator, no touch cover, no popup of the HUD.
bool townIsQuiet(journey::Driver& driver) {
    return dynamic_cast<VillageScene*>(driver.runningScene()) != nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

bool standing() { return leader() != nullptr && leader()->getState() != VillagePlayer::kStateWalk; }

// From the town, the world map's button in the HUD's right column, slid out by the menu button where it is not
// out already, with the tutorial switched off.
void openTheWorldMap(journey::Driver& driver) {
    CCBVillageButtonView* bars = hud(driver)->getButtonView();
    ASSERT_NE(bars, nullptr);
    // The level brings its effect and the buttons it opens, which hold the bars' touches until they have shown.
    ASSERT_TRUE(awaitReply(driver, [&] {
        return townIsQuiet(driver) && !bars->getIsLock() && bars->getNewSiteQueue().empty() &&
               !bars->getEffIsPlaying() && bars->addNewIconAniCanDo() &&
               bars->getBarButton(CCBVillage::TAG_WORLD_MAP) != nullptr;
    }));
    // The new buttons start their tutorial steps, which would hold every other button: this journey switches the
    // tutorial off, as the developer switch of the title screen does.
    GuideMgr::instance().closeGuide();
    engine::Button* worldMap = bars->getBarButton(CCBVillage::TAG_WORLD_MAP);
    ASSERT_NE(worldMap, nullptr);
    // The world map button stands in the right column, which the menu button slides out; a new button's
    // introduction has slid it out already.
    if (!bars->getIsShowingMenu()) {
        ASSERT_TRUE(driver.tap("menuBtn"));
    }
    // The slide holds a touch cover until it ends.
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !bars->getIsLock(); }));
    ASSERT_TRUE(bars->getIsShowingMenu());
    ASSERT_TRUE(worldMap->isVisible());
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "town-menu-out.png"));
    const engine::Size size = worldMap->getContentSize();
    driver.tapAt(worldMap->convertToWorldSpace({size.width / 2, size.height / 2}));
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<WorldMapScene*>(driver.runningScene()) != nullptr; }));
    driver.step(30);
}

// From the gate, a tap on open ground walks the leader there; a tap on the houses' wall above the lane, a blocked
// tile, sends him toward it and the walk ends at its edge, the click effect telling the wall from the floor.
TEST(TownWalkJourney, ATapWalksTheLeaderAndABlockedTileStopsTheWalk) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    driver.step(30);
    ASSERT_NE(leader(), nullptr);
    ASSERT_TRUE(standing());
    EXPECT_EQ(leader()->getPosition(), tileCentre(4, 10));  // the gate

    // Open ground a tile below and four to the right of the gate, clear of every NPC.
    const engine::Point floor = tileCentre(8, 11);
    tapMapPoint(driver, floor);
    EXPECT_TRUE(hud(driver)->getLastClickCrossable());
    EXPECT_EQ(leader()->getState(), VillagePlayer::kStateWalk);
    EXPECT_EQ(Village::instance()->getFindRoadNpc(), nullptr);
    driver.step(10);
    EXPECT_GT(leader()->getPosition().x, tileCentre(4, 10).x + 5 * kStep);
    // About 200 points: some 20 frames.
    ASSERT_TRUE(driver.await([] { return standing(); }, 120));
    EXPECT_NEAR(leader()->getPosition().x, floor.x, kStep);
    EXPECT_NEAR(leader()->getPosition().y, floor.y, kStep);
    ASSERT_TRUE(entryscreens::shoot(driver, "town-walk-floor.png"));

    // The wall covers the rows above the lane, which begins at row 7; a point of it lies straight above.
    const engine::Point wall = tileCentre(8, 6);
    tapMapPoint(driver, wall);
    EXPECT_FALSE(hud(driver)->getLastClickCrossable());
    EXPECT_EQ(leader()->getState(), VillagePlayer::kStateWalk);
    ASSERT_TRUE(driver.await([] { return standing(); }, 120));
    const engine::Point stop = leader()->getPosition();
    EXPECT_GT(stop.y, 7 * kTile);
    EXPECT_LT(stop.y, 7 * kTile + kStep);
    EXPECT_NEAR(stop.x, floor.x, kStep);
    EXPECT_TRUE(Village::instance()->checkPointCanCross(stop));
    // The walk is over: the leader stays where the wall stopped him.
    driver.step(30);
    EXPECT_EQ(leader()->getPosition(), stop);
    EXPECT_TRUE(standing());
    ASSERT_TRUE(entryscreens::shoot(driver, "town-walk-wall.png"));
    townjourney::endSession();
}

// The stand-in's count of received heartbeats.
std::size_t heartbeats(entrytest::EntryStage& stage) {
    return townjourney::receivedAmong(stage, {pb::CmdTypeHeartbeat}).size();
}

// Heartbeats go by the clock; the journey's clock moves only when the journey moves it.
class HeartbeatClock {
public:
    HeartbeatClock() {
        BaseScene::resetHeartbeatClock();
        BaseScene::setClockSource([this] { return now_; });
    }
    ~HeartbeatClock() {
        BaseScene::setClockSource([] { return TimeUtil::currentTimeSecond(); });
        BaseScene::resetHeartbeatClock();
    }
    HeartbeatClock(const HeartbeatClock&) = delete;
    HeartbeatClock& operator=(const HeartbeatClock&) = delete;
    // Moves past the interval, so that the running scene's next frame sends one.
    void passInterval() { now_ += BaseScene::kHeartbeatIntervalSeconds + 1; }

private:
    double now_ = 1000;
};

// A heartbeat sent from the running scene and seen by the stand-in.
bool beats(journey::Driver& driver, entrytest::EntryStage& stage, HeartbeatClock& clock) {
    const std::size_t before = heartbeats(stage);
    clock.passInterval();
    return awaitReply(driver, [&] { return heartbeats(stage) > before; });
}

// The world map button leaves the first town for the map, whose scene keeps the heartbeat going; a tap on the
// second town's icon walks the leader there, and the town loading opens the second town with its NPCs and banner.
TEST(TownWalkJourney, TheWorldMapLeadsToTheSecondTownWhileHeartbeatsGoOn) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    HeartbeatClock clock;
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    // The second town opens at level 3, which the sample role has not reached, and the world map with the third
    // mission, which it has not taken: the player has both, here.
    MissionMgr::instance()->completedMission(samplecities::kEmbersOfAshford);
    UserData::instance()->mutableStatus().level = kSecondTownLevel;
    EXPECT_EQ(Village::instance()->getVillageId(), kBrightwater);
    EXPECT_TRUE(beats(driver, stage, clock)) << "in the first town";

    openTheWorldMap(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    auto* map = dynamic_cast<WorldMapScene*>(driver.runningScene());
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getMapView(), nullptr);
    EXPECT_TRUE(beats(driver, stage, clock)) << "on the world map";
    ASSERT_TRUE(entryscreens::shoot(driver, "town-world-map-travel.png"));

    WorldMapPoint* second = map->getMapView()->getMapPoint(kEmberhold);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->isUnlocked());
    const engine::Size icon = second->getContentSize();
    driver.tapAt(second->convertToWorldSpace({icon.width / 2, icon.height / 2}));
    driver.await([] { return leader() && leader()->getTargetVillage() == kEmberhold; }, 60);
    ASSERT_NE(leader(), nullptr);
    EXPECT_EQ(leader()->getTargetVillage(), kEmberhold);
    // The walk over the map, then the loading of the second town.
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<WorldMapScene*>(driver.runningScene()) == nullptr; }));
    const std::size_t cityRequests = townjourney::receivedAmong(stage, {pb::CmdTypeOpenCity}).size();
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeOpenCity}).size(), cityRequests + 1);
    EXPECT_EQ(Village::instance()->getVillageId(), kEmberhold);
    EXPECT_TRUE(beats(driver, stage, clock)) << "in the second town";

    for (int id : {kForgemasterHale, kScoutPell}) EXPECT_NE(Village::instance()->getNpc(id), nullptr) << id;
    EXPECT_EQ(Village::instance()->getNpc(502), nullptr);  // Brightwater's Old Tobin stayed behind
    CCBCityNameBG* banner = nullptr;
    for (const engine::Ref<engine::Node>& child : hud(driver)->getChildren())
        if (auto* found = dynamic_cast<CCBCityNameBG*>(child.get())) banner = found;
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    ASSERT_NE(banner->getNameLabel(), nullptr);
    EXPECT_EQ(banner->getNameLabel()->getString(), "Emberhold");
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "town-second-town.png"));
    townjourney::endSession();
    GuideMgr::instance().resetForTest();
}

// The colour the frame shows at a design point (y from the bottom), with its red, green and blue summed, and how far
// it lies from the meadow's colour (106, 153, 78) that the map is painted in.
struct Shown {
    int sum;
    int fromMeadow;
};
Shown shownAt(const engine::Image& frame, float x, float y) {
    const float scale = float(frame.width()) / engine::Director::instance().getWinSize().width;
    const engine::Color4B c = frame.pixel(int(x * scale), frame.height() - 1 - int(y * scale));
    return {c.r + c.g + c.b, std::abs(c.r - 106) + std::abs(c.g - 153) + std::abs(c.b - 78)};
}

// The pages left and right of the towns', reached by a swipe as a player pages through the map, each show the land
// that lies there, and the map reaches the window's right edge on the right-hand page too, where the window is
// wider than a page.
TEST(TownWalkJourney, TheWorldMapsSidePagesShowTheirLandToTheWindowsEdge) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    MissionMgr::instance()->completedMission(samplecities::kEmbersOfAshford);
    UserData::instance()->mutableStatus().level = kSecondTownLevel;
    openTheWorldMap(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    auto* map = dynamic_cast<WorldMapScene*>(driver.runningScene());
    ASSERT_NE(map, nullptr);
    WorldMapScrollView* window = map->getMapView()->getScrollView();
    ASSERT_EQ(window->getCurPage(), 1);

    // A finger drawn to the left leads to the page on the right (6), then twice to the right back and on to the
    // page on the left (2).
    const struct {
        float fromX, toX;
        int page;
        const char* shot;
    } swipes[] = {
        {800, 300, 6, "town-world-map-right.png"}, {300, 800, 1, nullptr}, {300, 800, 2, "town-world-map-left.png"}};
    for (const auto& swipe : swipes) {
        driver.drag({swipe.fromX, 320}, {swipe.toX, 320});
        driver.step(30);
        ASSERT_EQ(window->getCurPage(), swipe.page);
        if (!swipe.shot) continue;
        ASSERT_TRUE(entryscreens::shoot(driver, swipe.shot));
        const engine::Ref<engine::Image> frame = driver.capture();
        ASSERT_TRUE(frame);
        for (float y = 20; y < 640; y += 50)
            EXPECT_GT(shownAt(*frame, 1060, y).sum, 90) << "page " << swipe.page << ": black at the right, y " << y;
        int land = 0;
        for (float x = 383; x <= 683; x += 10)
            for (float y = 170; y <= 470; y += 10)
                if (shownAt(*frame, x, y).fromMeadow > 120) ++land;
        EXPECT_GT(land, 100) << "page " << swipe.page << " shows nothing but meadow";
    }
    townjourney::endSession();
    GuideMgr::instance().resetForTest();
}

constexpr int kPostmanIvo = 506;
constexpr int kRuby = 7101;

// A developer's guest at level 25, his lessons put aside: from the gate, the postman at the town's east end stands
// beyond the screen. A tap on the open ground at the screen's right edge walks the leader east and the camera goes
// with him, up to the map's edge; the postman then stands in full view, a tap on him walks the leader to him, and
// his mailbox lists the cheat panel's mail.
TEST(TownWalkJourney, ThePostmanAtTheEastEndIsReachedByTapsAndShowsThePanelsMail) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(townjourney::changeRole(stage, [](standin::world::Role& role) {
        pb::PbSystemMailBox& mail = role.mails.emplace_back();
        mail.set_logid(9);
        mail.set_itemid(kRuby);
        mail.set_itemnum(2);
        mail.set_name("Cheat panel");
        mail.set_desctext("A gift from the cheat panel");
    }));
    UserData::instance()->mutableStatus().level = 25;
    Village::instance()->refreshPlayerStatus();
    CCBVillageButtonView* bars = hud(driver)->getButtonView();
    ASSERT_TRUE(awaitReply(driver, [&] {
        return townIsQuiet(driver) && !bars->getIsLock() && bars->getNewSiteQueue().empty() &&
               !bars->getEffIsPlaying() && bars->addNewIconAniCanDo();
    }));
    GuideMgr::instance().closeGuide();
    driver.step(30);
    VillageRole* postman = Village::instance()->getNpc(kPostmanIvo);
    ASSERT_NE(postman, nullptr);
    const auto postmanOnScreen = [&] { return Camera::instance().mapToScreen(postman->getPosition()).x; };
    EXPECT_GT(postmanOnScreen(), CCBVillage::kScreenWidth) << "the postman is out of view from the gate";

    // Open ground at the right edge, below the NPCs' row, until the camera stops at the map's east edge.
    const float lastCameraX = Village::instance()->getMapWidth() - CCBVillage::kScreenWidth;
    for (int tap = 0; tap < 4 && Camera::instance().getX() < lastCameraX; ++tap) {
        driver.tapAt({CCBVillage::kScreenWidth - kTile, Camera::kDesignHeight - tileCentre(0, 11).y});
        ASSERT_TRUE(driver.await([] { return standing(); }, 400));
        driver.step(5);
    }
    EXPECT_FLOAT_EQ(Camera::instance().getX(), lastCameraX);
    EXPECT_GT(postmanOnScreen(), kTile);
    EXPECT_LT(postmanOnScreen(), CCBVillage::kScreenWidth - kTile) << "the postman stands in full view";

    picks::tapRoleAt(driver, postman->getPosition());
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::missionDialog(driver) != nullptr && !ViewHelper::isLoading() &&
               !picks::missionDialog(driver)->getRowViews().empty();
    })) << townjourney::describeScreen(driver);
    EXPECT_LT(std::abs(leader()->getPosition().x - postman->getPosition().x), 2 * kTile);
    const auto& mails = picks::missionDialog(driver)->getMails();
    ASSERT_FALSE(mails.empty());
    EXPECT_EQ(mails.back().name(), "Cheat panel");
    // The HUD's bars slide away under the dialog before it is looked at.
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "town-east-end-mailbox.png"));
    townjourney::endSession();
}

}  // namespace
