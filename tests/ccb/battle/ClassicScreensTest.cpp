/*
 * Drives the classic battle screens from the map of battles to the running fight, without a
 * server. The first fixture builds a list reply and hands it to BattleMgr, after which the views
 * read map states from there; tests then call the views' button handlers directly and look at
 * labels, enabled buttons and the actions left in ActionManager. The second fixture enters a
 * battle on the old road first and then creates the host view, which needs that battle for its
 * leader. BattleMgr, ActionManager, UserData and BattleCamera are singletons, so tests drain
 * queues and set the values they depend on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/CharacterScreens.h"
#include "ccb/battle/BattleMapScene.h"
#include "ccb/battle/BattleScene.h"
#include "ccb/battle/CCBBattleGuest.h"
#include "ccb/battle/CCBBattleInfoView.h"
#include "ccb/battle/CCBBattleMapPoint.h"
#include "ccb/battle/CCBBattleMapView.h"
#include "ccb/battle/CCBBattleSelectButton.h"
#include "ccb/battle/CCBBattleView.h"
#include "ccb/battle/CCBPopupBattleRoomView.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "data/classic/BattleDataMgr.h"
#include "entry/ScreensStage.h"
#include "modes/classic/BattleCamera.h"
#include "modes/classic/BattleMgr.h"
#include "modes/classic/BattleStatus.h"
#include "modes/classic/ClassicFixture.h"
#include "player/UserData.h"
#include "protocol/FightProto.pb.h"
#include "support/paths/SamplePaths.h"
#include "text/Label.h"
#include "ui/draw/ClickSprite.h"
#include "widget/Button.h"

namespace {

namespace pb = com::zelno::veltrane::kr5::protocol;

// One map's entry in the list reply. An openType of 0 is closed, 1 is open and 2 is cleared; times
// counts the plays already used on this map. A non-empty lastLogId marks an unfinished battle that
// can be resumed, and a currencyType other than 0 puts a price on the start.
struct MapState {
    int mapId, openType, times;
    std::string lastLogId;
    int currencyType = 0;
};

// The classic screens on an empty stage with the sample's tables, strings and pictures.
class ModesClassicScreens : public ::testing::Test {
protected:
    ModesClassicScreens() : driver(stage, {std::string(VELTRANE_SAMPLE_ASSETS) + "/"}) {}
    void SetUp() override {
        battletest::useSampleBattleData();
        ASSERT_TRUE(BattleDataMgr::instance().loadFromFile());
        // The first frame runs before the queue is emptied, so actions queued while the stage
        // starts do not show up in a test's expectations.
        driver.step(1);
        dropActions();
    }
    // The managers outlive the fixture, so queued actions, the current battle and user data such
    // as the sweep flag have to be dropped here or they would reach the next test.
    void TearDown() override {
        dropActions();
        BattleMgr::instance()->leaveBattle();
        UserData::instance()->clean();
    }

    // getFirstAction() takes the action out of the queue as it returns it; that is what ends this
    // loop.
    static void dropActions() {
        while (ActionManager::instance()->hasAction()) ActionManager::instance()->getFirstAction();
    }
    // Reading empties the queue, so a second call reports just the actions queued since the first.
    static std::vector<int> queuedActions() {
        std::vector<int> types;
        while (ActionManager::instance()->hasAction())
            types.push_back(ActionManager::instance()->getFirstAction()->type);
        return types;
    }

    // The list reply: single times 3 of 5 with single max use 2, the maps as given.
    static void list(const std::vector<MapState>& maps) {
        pb::PbClassicBattleList reply;
        for (const MapState& m : maps) {
            pb::PbClassicBattleStatus* status = reply.add_classicbattlestatus();
            status->set_mapid(m.mapId);
            status->set_opentype(m.openType);
            status->set_times(m.times);
            // The field stays unset for an empty log id, so a map without an unfinished battle
            // carries none at all.
            if (!m.lastLogId.empty()) status->set_lastlogid(m.lastLogId);
            status->set_currencytype(m.currencyType);
            status->set_currencyvalue(m.currencyType ? 20 : 0);
        }
        reply.set_singletimes(3);
        reply.set_singlemaxtimes(5);
        reply.set_singlemaxuse(2);
        // The group counters. The 3 of multimaxuse is the limit per map and appears as the second
        // number in "Plays on this map: 2/3" on the group page.
        reply.set_multitimes(1);
        reply.set_multimaxtimes(3);
        reply.set_multimaxuse(3);
        // The reply goes through the same handler as one from the server, so the maps' states are
        // worked out by the manager and not set by the test.
        BattleMgr::instance()->handleResponseBattleShow(&reply);
    }

    // Creates the view on first use and returns the same one afterwards. It draws no points by
    // itself: a test calls refresh() after each list() whose points it wants to see.
    CCBBattleMapView& mapView() {
        if (!view) {
            view = CCBBattleMapView::createView();
            stage.scene->addChild(view);
        }
        return *view;
    }

    // Members are built in this order and destroyed in reverse. The driver takes the stage in its
    // constructor, so the stage has to come first, and the view is released before the stage goes.
    characterscreens::EmptyStage stage;
    journey::Driver driver;
    datatest::SampleStrings strings;
    engine::Ref<CCBBattleMapView> view;
};

TEST_F(ModesClassicScreens, RefreshDrawsOnePointPerOpenSingleMapWithItsLookAndItsLineOnce) {
    // Maps 1 and 2 are single maps joined by a line, map 3 is a group map: two points and one
    // line.
    list({{1, 1, 0, ""}, {2, 2, 1, ""}, {3, 1, 0, ""}});
    CCBBattleMapView& map = mapView();
    map.refresh();
    map.refresh();
    ASSERT_EQ(map.getPoints().size(), 2u) << "the group map has no point";
    EXPECT_EQ(map.getLines().size(), 1u) << "a second refresh leaves no old lines behind";
    size_t points = 0;
    // getPoints() is the view's own list. Counting the container's children as well catches old
    // points that left the list but were never removed from the screen.
    for (const auto& child : map.getContainer()->getChildren())
        if (dynamic_cast<CCBBattleMapPoint*>(child.get())) ++points;
    EXPECT_EQ(points, 2u) << "nor old points";
    CCBBattleMapPoint* road = map.getMapPoint(1);
    CCBBattleMapPoint* peak = map.getMapPoint(2);
    ASSERT_TRUE(road && peak);
    EXPECT_FALSE(road->getIsSingleDone());
    EXPECT_TRUE(peak->getIsSingleDone());
    // The table's (260, 380) counted from the top of 640 points, raised to the point's position.
    EXPECT_EQ(road->getCenter(), engine::Point(260, 260));
    // The view places the point (5, 30) away from its centre: 260 + 5 = 265 and 260 + 30 = 290.
    // Lines and positions must not be compared with each other without this offset.
    EXPECT_EQ(road->getPosition(), engine::Point(265, 290));
    EXPECT_EQ(road->getNameLabel()->getString(), "Old road");

    // A map that is not open (type 0) has no point, and the line from it goes too.
    list({{1, 0, 0, ""}, {2, 2, 1, ""}});
    map.refresh();
    EXPECT_EQ(map.getPoints().size(), 1u);
    EXPECT_TRUE(map.getLines().empty());
}

TEST_F(ModesClassicScreens, DottedLinesTurnByTheirSlope) {
    CCBBattleMapView& map = mapView();
    map.drawLineFrom({100, 100}, {300, 100});
    map.drawLineFrom({100, 100}, {100, 300});
    map.drawLineFrom({100, 100}, {200, 200});
    ASSERT_EQ(map.getLines().size(), 3u);
    EXPECT_EQ(map.getLines()[0]->getRotation(), 0);
    // The sign of a vertical line is left open, since a dotted line looks the same turned by 90 or
    // by -90.
    EXPECT_FLOAT_EQ(std::abs(map.getLines()[1]->getRotation()), 90);
    // Rotation counts clockwise as positive, so a line rising to the right by 45 degrees is turned
    // by -45.
    EXPECT_FLOAT_EQ(map.getLines()[2]->getRotation(), -45) << "y grows upwards on screen";
    // The sprite is as long as the distance between the ends, 300 - 100 = 200, and 20 thick; it is
    // placed by its middle, (100 + 300) / 2 = 200.
    EXPECT_EQ(map.getLines()[0]->getContentSize(), engine::Size(200, 20));
    EXPECT_EQ(map.getLines()[0]->getPosition(), engine::Point(200, 100));
}

TEST_F(ModesClassicScreens, AChoiceThatIsNotEnabledHandsNothingToTheMap) {
    list({{1, 1, 0, ""}, {3, 1, 0, ""}});
    CCBBattleMapView& map = mapView();
    map.refresh();
    map.buttonBeClicked(map.getMapPoint(1));
    CCBBattleSelectButton* choice = map.getSelectButton();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->getValue(), 1);
    EXPECT_EQ(map.getNameLabel()->getString(), "Old road");
    EXPECT_FALSE(choice->isMultiEnabled()) << "the single part is not cleared";
    EXPECT_FALSE(choice->getMultiButton()->isEnabled());
    // The handler is called directly, past the disabled button, so it has to check for itself that
    // the group part is closed.
    choice->battleMulti(nullptr, 0);
    EXPECT_EQ(map.getInfoView(), nullptr);
    choice->battleSingle(nullptr, 0);
    ASSERT_NE(map.getInfoView(), nullptr);
    EXPECT_EQ(map.getInfoView()->getMapId(), 1);
}

TEST_F(ModesClassicScreens, TheSinglePageOffersStartQuickOrResumeByTheMapsState) {
    struct Case {
        MapState map;
        bool resume, startEnabled, quickEnabled;
    };
    // Single max use 2 and three single plays left.
    const Case cases[] = {
        {{1, 1, 0, ""}, false, true, false},       // open: start, never quick battle
        {{1, 2, 1, ""}, false, true, true},        // cleared with plays left: both
        {{1, 2, 2, ""}, false, false, false},      // used as often as a map may be
        {{1, 1, 2, "log-9"}, true, false, false},  // unfinished: resume and reset, whatever the plays
    };
    CCBBattleMapView& map = mapView();
    for (const Case& c : cases) {
        // The new list replaces the state of map 1, so the status must be asked for after it and a
        // fresh information view is filled from it in each round.
        list({c.map});
        engine::Ref<CCBBattleInfoView> info = CCBBattleInfoView::createView();
        ASSERT_NE(info, nullptr);
        info->initWith(BattleMgr::instance()->getBattleStatus(1), &map);
        const std::string label = std::to_string(c.map.openType) + "/" + std::to_string(c.map.times);
        EXPECT_TRUE(info->page(true)->isVisible());
        EXPECT_FALSE(info->page(false)->isVisible());
        EXPECT_EQ(info->button("resumeBattleBtn")->isVisible(), c.resume) << label;
        EXPECT_EQ(info->button("resetBattleBtn")->isVisible(), c.resume) << label;
        EXPECT_EQ(info->button("startBattleBtn")->isVisible(), !c.resume) << label;
        // A resumable map hides its start button, so the two enabled columns of that row are not
        // compared.
        if (c.resume) continue;
        EXPECT_EQ(info->button("startBattleBtn")->isEnabled(), c.startEnabled) << label;
        EXPECT_EQ(info->button("quickBattleBtn")->isEnabled(), c.quickEnabled) << label;
    }
    // One play used against a limit of 2 per map gives the "1/2" below; the 3 of 5 single plays
    // overall do not enter this text.
    list({{1, 1, 1, ""}});
    engine::Ref<CCBBattleInfoView> info = CCBBattleInfoView::createView();
    info->initWith(BattleMgr::instance()->getBattleStatus(1), &map);
    EXPECT_EQ(info->label("singleTitle")->getString(), "Old road");
    EXPECT_EQ(info->label("singleLevel")->getString(), "Level 5 and above");
    EXPECT_EQ(info->label("singleTimes")->getString(), "Plays on this map: 1/2");
}

TEST_F(ModesClassicScreens, TheGroupPageShowsItsLevelRangeAndPlays) {
    // Map 1 is cleared, which opens its group part. That part is map 3, whose two used plays
    // against the group limit of 3 give "2/3".
    list({{1, 2, 0, ""}, {3, 1, 2, ""}});
    CCBBattleMapView& map = mapView();
    map.refresh();
    map.buttonBeClicked(map.getMapPoint(1));
    map.battleMultiSelect(map.getSelectButton());
    CCBBattleInfoView* info = map.getInfoView();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getMapId(), 3);
    EXPECT_FALSE(info->page(true)->isVisible());
    EXPECT_TRUE(info->page(false)->isVisible());
    EXPECT_EQ(info->label("multiLevel")->getString(), "Levels 15 to 25");
    EXPECT_EQ(info->label("multiTimes")->getString(), "Plays on this map: 2/3");
}

TEST_F(ModesClassicScreens, APricedMapAsksFirstAndCancelOnlyCloses) {
    // The currency type 1 on map 2 makes list() set a price of 20; map 1 has none.
    list({{1, 1, 0, ""}, {2, 2, 0, "", 1}});
    CCBBattleMapView& map = mapView();
    map.refresh();
    map.openBattleInfoWith(BattleMgr::instance()->getBattleStatus(2));
    map.battleStart(map.getInfoView());
    auto* question = dynamic_cast<CCBPopupConfirmView*>(map.getChildByTag(CCBBattleMapView::kStartConfirmTag));
    ASSERT_NE(question, nullptr);
    // Nothing may be queued while the question is open; the jump belongs to the answer.
    EXPECT_TRUE(queuedActions().empty());
    map.confirmTouched(ConfirmViewDelegate::kBack, question);
    EXPECT_EQ(map.getChildByTag(CCBBattleMapView::kStartConfirmTag), nullptr);
    EXPECT_TRUE(queuedActions().empty());

    // Cancelling removed the question but left the information view open, so the same start can be
    // asked again.
    map.battleStart(map.getInfoView());
    question = dynamic_cast<CCBPopupConfirmView*>(map.getChildByTag(CCBBattleMapView::kStartConfirmTag));
    ASSERT_NE(question, nullptr);
    map.confirmTouched(ConfirmViewDelegate::kConfirm, question);
    EXPECT_EQ(queuedActions(), (std::vector<int>{ACTION_BATTLE_MAP_JUMP}));
    EXPECT_EQ(BattleMgr::instance()->getCurMapId(), 2);
    // A fresh start must leave the restore flag off, or the battle would be taken for a resumed
    // one.
    EXPECT_FALSE(BattleMgr::instance()->shouldRestoreBattle());
}

TEST_F(ModesClassicScreens, StartAndResumeSetTheEntryAndASweepStopsBoth) {
    list({{1, 1, 0, "log-1"}, {2, 2, 0, ""}});
    CCBBattleMapView& map = mapView();
    BattleMgr& battle = *BattleMgr::instance();
    // Cleared by hand first, so that the true below can only come from starting the open map.
    battle.setNeedUploadAnalytics(false);
    map.battleStartExtent(1);
    EXPECT_TRUE(battle.getNeedUploadAnalytics()) << "an open map reports its mission's begin";
    map.battleStartExtent(2);
    EXPECT_TRUE(battle.getNeedUploadAnalytics()) << "a cleared map keeps the flag";
    EXPECT_EQ(queuedActions(), (std::vector<int>{ACTION_BATTLE_MAP_JUMP, ACTION_BATTLE_MAP_JUMP}));

    // Map 1 carries "log-1" from the list. Resuming sets the restore flag and the current map
    // before the jump is queued, and the log id is then read back through the current map.
    map.openBattleInfoWith(battle.getBattleStatus(1));
    map.battleResume(map.getInfoView());
    EXPECT_TRUE(battle.shouldRestoreBattle());
    EXPECT_EQ(battle.getCurMapId(), 1);
    EXPECT_STREQ(battle.isCurBattleCanRestore(), "log-1");
    EXPECT_EQ(queuedActions(), (std::vector<int>{ACTION_BATTLE_MAP_JUMP}));

    UserData::instance()->mutableStatus().hasFastBattle = true;
    // Neither call below would set 7: the start concerns map 2, and the information view still
    // shows map 1. A 7 that survives proves that both stopped before touching the current map.
    battle.setCurMapId(7);
    map.battleStartExtent(2);
    map.battleResume(map.getInfoView());
    EXPECT_TRUE(queuedActions().empty());
    EXPECT_EQ(battle.getCurMapId(), 7);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "A sweep is running"));
}

TEST_F(ModesClassicScreens, TheRoomShowsThreeEmptyGuestPlaces) {
    engine::Ref<CCBPopupBattleRoomView> room = CCBPopupBattleRoomView::createView();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->getGuests().size(), 3u);
    for (const auto& guest : room->getGuests()) {
        EXPECT_TRUE(guest->member("empty")->isVisible());
        EXPECT_TRUE(guest->member("inviteBtn")->isVisible());
        // Kicking makes sense for a seated guest, so an empty place offers the invitation instead.
        EXPECT_FALSE(guest->member("kickBtn")->isVisible());
        EXPECT_FALSE(guest->member("flag")->isVisible());
    }
}

// Adds a stage and a driver to the old road's battle. The stage is declared before the driver,
// which takes it in its constructor.
class ModesClassicHost : public classictest::OldRoad {
protected:
    ModesClassicHost() : driver(stage, {std::string(VELTRANE_SAMPLE_ASSETS) + "/"}) {}
    characterscreens::EmptyStage stage;
    journey::Driver driver;
};

TEST_F(ModesClassicHost, TheCameraFollowsTheLeaderAndBackForgetsItBeforeLeaving) {
    // The battle must be entered before createView(), because the view already has its leader when
    // it is returned.
    enter(classictest::battleData({1, 2, 3}, {{classictest::kOwnPlayer, classictest::kEntrance}}),
          {classictest::playerInfo(classictest::kOwnPlayer, 1)});
    BattleCamera& camera = BattleCamera::instance();
    // The camera is shared by the whole program, so screen size and zoom are set here and not
    // assumed.
    camera.setScreenSize({1066, 640});
    camera.setZ(1);
    engine::Ref<CCBBattleView> host = CCBBattleView::createView();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->getLeader(), nullptr);
    host->getLeader()->setPosition(1000, 700);
    host->updateView(1.0f / 30);
    // The camera holds the lower left corner of the screen with the leader in the middle: 1000 -
    // 1066 / 2 = 467 and 700 - 640 / 2 = 380.
    EXPECT_EQ(camera.getX(), 467);
    EXPECT_EQ(camera.getY(), 380);

    while (ActionManager::instance()->hasAction()) ActionManager::instance()->getFirstAction();
    // The queue was drained above, so the first action found afterwards is the one queued by going
    // back.
    host->actionBack(nullptr, 0);
    EXPECT_EQ(host->getLeader(), nullptr);
    // Leaving empties the battle's models, so a frame that still arrives must find no leader to
    // follow; a kept pointer would refer to a removed model.
    host->updateView(1.0f / 30);
    EXPECT_EQ(battle().getModels().size(), 0u);
    ASSERT_TRUE(ActionManager::instance()->hasAction());
    EXPECT_EQ(ActionManager::instance()->getFirstAction()->type, ACTION_BATTLE_BACK);
}

TEST_F(ModesClassicHost, ATapOnTheWallMovesNobodyAndADragHoldsTheCameraOnlyUntilTheNextFrame) {
    enter(classictest::battleData({1, 2, 3}, {{classictest::kOwnPlayer, classictest::kEntrance}}),
          {classictest::playerInfo(classictest::kOwnPlayer, 1)});
    BattleCamera& camera = BattleCamera::instance();
    camera.setScreenSize({1066, 640});
    camera.setZ(1);
    camera.setX(0);
    camera.setY(0);
    engine::Ref<CCBBattleView> host = CCBBattleView::createView();
    ASSERT_NE(host, nullptr);
    stage.scene->addChild(host);
    driver.step(1);
    BattlePlayer* leader = host->getLeader();
    ASSERT_NE(leader, nullptr);

    // With the camera at the origin, screen points are map points: (288, 224) is the wall's tile (4, 2).
    driver.tapAt({288, 224});
    // The wall cannot be crossed, so the leader keeps standing on his tile, yet the touch marker
    // still plays to answer the tap.
    EXPECT_FALSE(host->getLastTouchCrossable());
    EXPECT_EQ(leader->getState(), BattleModel::kStateStand);
    EXPECT_EQ(leader->getTilePosition(), engine::Point(1, 2));
    ASSERT_NE(host->getTouchMarker(), nullptr);
    EXPECT_TRUE(host->getTouchMarker()->isPlaying());

    host->updateView(1.0f / 30);
    const engine::Point centred(camera.getX(), camera.getY());
    // The leader on tile (1, 2) stands at (96, 224) and half the screen is (533, 320), so the
    // camera rests at (-437, -96). Negative values are kept: the camera is not held at the map's
    // edge here.
    EXPECT_EQ(centred, engine::Point(96 - 533, 224 - 320));
    // The drag shifts the camera away from the leader, and the following updateView() centres it
    // again.
    driver.drag({600, 300}, {500, 300}, 4);
    EXPECT_NE(camera.getX(), centred.x) << "the drag moves the camera";
    host->updateView(1.0f / 30);
    EXPECT_EQ(engine::Point(camera.getX(), camera.getY()), centred) << "and the leader takes it back";
}

TEST_F(ModesClassicHost, ALostConnectionArmsTheToastOnTheMapOfBattlesOnly) {
    engine::Ref<BattleMapScene> map = BattleMapScene::create();
    engine::Ref<BattleScene> fight = BattleScene::create();
    ASSERT_TRUE(map && fight);
    // Both scenes get the same action, so the difference below comes from the scenes alone.
    Action lost(ACTION_RECONNECT);
    map->actionDidExecute(&lost);
    fight->actionDidExecute(&lost);
    EXPECT_TRUE(map->isReconnectToastPending());
    EXPECT_FALSE(fight->isReconnectToastPending());
}

}  // namespace
