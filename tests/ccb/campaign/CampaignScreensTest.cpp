/*
 * Runs the campaign map scene on small fixture tables and checks points, paging, dragging, the
 * information popup, the team choice and the reset. A test puts a player status into CampaignMgr
 * and refreshes the map, or taps a button, reads the commands that were queued and hands the scene
 * a made-up server reply. Status, tables and user data live in singletons that the views read, so
 * the tables and a status must be in place before the scene is created, and the fixture's
 * destructor puts the sample tables back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ApplicationDelegate.h"
#include "app/action/Action.h"
#include "app/action/ActionType.h"
#include "battle/BattleFixture.h"
#include "ccb/campaign/CCBCampaignMapPoint.h"
#include "ccb/campaign/CCBCampaignMapView.h"
#include "ccb/campaign/CCBPopupCampaignInfoView.h"
#include "ccb/campaign/CampaignMapScene.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/selectPlayer/TeamEntries.h"
#include "data/DataTestSupport.h"
#include "data/world/CampaignDataMgr.h"
#include "entry/ScreensStage.h"
#include "modes/arena/ArenaFixture.h"
#include "modes/campaign/CampaignMapScrollView.h"
#include "modes/campaign/CampaignMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "scene/Director.h"
#include "scene/Scale9Sprite.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace {

using arenatest::takeQueued;

// Four points of five sections on page 1, each with icon 10 + its id; the sections of point 2 meet two monsters.
void installTables() {
    std::vector<std::vector<std::string>> sections;
    for (int n = 1; n <= 20; ++n) {
        // Integer division groups the sections by five: section 7 gives (7 - 1) / 5 + 1 = 2, so
        // sections 6 to 10 belong to point 2.
        const int point = (n - 1) / 5 + 1;
        // Point 2 lists 1003 twice, so three entries make two kinds; the information must show two
        // cards, not three.
        sections.push_back(
            {std::to_string(n), std::to_string(point), "101", "0", point == 2 ? "1003|1001|1003" : "1001"});
    }
    ASSERT_TRUE(CampaignDataMgr::instance().arrayToSectionData(sections));
    std::vector<std::vector<std::string>> points;
    // The second column puts all four points on page 1, which leaves page 2 empty for the paging
    // test.
    for (int id = 1; id <= 4; ++id)
        points.push_back({std::to_string(id), "1", "Camp " + std::to_string(id), std::to_string(10 + id),
                          std::to_string(150 + 220 * (id - 1)), "300", "5", "5", "9", "5", "640", "640", "1152",
                          "640"});
    ASSERT_TRUE(CampaignDataMgr::instance().arrayToPointData(points));
}

// Despite their names, both numbers are sections: nowPoint 7 is the second section of point 2.
// maxPoint is the furthest section reached and stays ahead of nowPoint after a reset. freeFast is
// what remains of the 3 free quick fights; at 0 a quick fight costs the 20 gems set here.
pb::PbPlayerCampaignStatus statusAt(int nowPoint, int maxPoint, int freeFast = 1) {
    pb::PbPlayerCampaignStatus status;
    status.set_nowpoint(nowPoint);
    status.set_maxpoint(maxPoint);
    status.set_canreset(true);
    status.set_maxmp(300);
    status.set_resetgem(50);
    status.set_resetvip(0);
    status.set_freefasttimes(freeFast);
    status.set_fastbattlegem(20);
    status.set_totalfreefasttimes(3);
    status.add_fightarray(1);
    return status;
}

// reload() works out progress and monsters from the stored status, so the status has to be set
// first. The views are not redrawn by this.
void select(const pb::PbPlayerCampaignStatus& status) {
    CampaignMgr::instance()->setCampaignStatus(status);
    CampaignMgr::instance()->reload();
}

// Carries the refusal text just for codes other than success; obj holds the serialized message
// that belongs to the command.
pb::Result reply(int cmd, int code, const std::string& obj = {}) {
    pb::Result result;
    result.set_cmd(cmd);
    result.set_code(code);
    result.set_msg(code == pb::CODE_SUCCESS ? "" : "The camp is closed");
    result.set_obj(obj);
    return result;
}

// Taking the commands empties the queue, so each check sees what was sent since the one before.
std::vector<int> queuedCommands() {
    std::vector<int> ids;
    for (const pb::Command& command : takeQueued()) ids.push_back(command.cmd());
    return ids;
}

// The campaign map scene running at point 2, section 7, with the sample's screens and the fixture tables.
class CampaignStage : public engine::ApplicationDelegate {
public:
    engine::Ref<CampaignMapScene> scene;
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        battletest::useSampleBattleData();
        installTables();
        // Old state is cleaned away before the status is set; the other way round the new status
        // would be lost. Tables and status both come before create(), as the map draws its points
        // from them.
        CampaignMgr::instance()->clean();
        select(statusAt(7, 7));
        scene = CampaignMapScene::create();
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class ModesCampaignScreens : public ::testing::Test {
protected:
    // The application starts during these frames, and stage.scene is null until then. Commands
    // queued by the start are thrown away so that tests see just their own.
    ModesCampaignScreens() : driver(stage, journey::sampleAssets()) {
        driver.step(2);
        takeQueued();
    }
    ~ModesCampaignScreens() override {
        // A test may end with a request still waiting for its reply, so the loading display is
        // closed before the next one begins.
        ViewHelper::stopLoading();
        driver.step(1);
        // No record or selection of the fixture's tables outlives the test.
        pb::PbPlayerCampaignStatus empty = statusAt(1, 1);
        // The selection moves off the fixture's later sections while its tables are still loaded;
        // the sample's tables replace them last.
        select(empty);
        CampaignMgr::instance()->clean();
        CampaignDataMgr::instance().loadFromFile();
    }
    CCBCampaignMapView& map() { return *stage.scene->getMapView(); }
    // Dereferences without a check, so the id must have a view on the drawn page; ids 1 to 4 do
    // here.
    CCBCampaignMapPoint& point(int id) { return *map().getPointView(id); }
    void deliver(int cmd, int code, const std::string& obj = {}) {
        pb::Result result = reply(cmd, code, obj);
        stage.scene->handleResponse(&result);
    }
    void redraw(const pb::PbPlayerCampaignStatus& status) {
        select(status);
        map().refresh();
    }

    // The order matters: strings and network state exist before the application starts and outlive
    // it, and the driver takes the stage declared above it.
    datatest::SampleStrings strings;
    arenatest::ArenaState network;
    CampaignStage stage;
    journey::Driver driver;
};

TEST_F(ModesCampaignScreens, PointsShowWhereTheRunStands) {
    // now and reached are section numbers, the lists hold points 1 to 4. At section 7 point 1 has
    // all 5 behind it and point 2 has 7 - 5 - 1 = 1. After the reset section 12 lies in point 3,
    // so points 2 and 3 count as reached before, while progress follows the current run and is 0.
    struct Case {
        int now, reached;
        std::vector<CampaignPointState> states;
        std::vector<int> progress;
    } cases[] = {
        {7,
         7,
         {kCampaignPointCompleted, kCampaignPointInProgress, kCampaignPointAhead, kCampaignPointAhead},
         {5, 1, 0, 0}},
        {11,
         11,
         {kCampaignPointCompleted, kCampaignPointCompleted, kCampaignPointInProgress, kCampaignPointAhead},
         {5, 5, 0, 0}},
        // After a reset: the points reached before show their own icon, the rest stay locked.
        {1,
         12,
         {kCampaignPointInProgress, kCampaignPointReachedBefore, kCampaignPointReachedBefore, kCampaignPointAhead},
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        redraw(statusAt(c.now, c.reached));
        for (int id = 1; id <= 4; ++id) {
            ASSERT_NE(map().getPointView(id), nullptr) << c.now << " point " << id;
            EXPECT_EQ(point(id).getState(), c.states[static_cast<std::size_t>(id - 1)]) << c.now << " point " << id;
            EXPECT_EQ(CampaignDataMgr::instance().getCampaignPointByPointId(id)->progress,
                      c.progress[static_cast<std::size_t>(id - 1)])
                << c.now << " point " << id;
            // getId() answers the icon's number and not the point's id: point 2 gives 12.
            EXPECT_EQ(point(id).getId(), 10 + id) << "every point carries its icon";
        }
    }
    // From here the last table row is still drawn: the run at section 1, with section 12 reached
    // earlier. Point 2 is therefore visible but cannot be pressed, and point 4 is locked without a
    // name.
    EXPECT_TRUE(point(1).getButton()->isEnabled());
    EXPECT_FALSE(point(2).getButton()->isEnabled());
    EXPECT_TRUE(point(2).getButton()->isVisible());
    EXPECT_FALSE(point(2).getBar()->isVisible());
    EXPECT_TRUE(point(4).getLock()->isVisible());
    EXPECT_FALSE(point(4).getNameBackground()->isVisible());
    EXPECT_FALSE(map().getResetButton()->isEnabled()) << "a reset is allowed, but the run is at its first section";
    redraw(statusAt(7, 7));
    EXPECT_TRUE(map().getResetButton()->isEnabled());
    ASSERT_TRUE(entryscreens::shoot(driver, "campaign-map-points.png"));
}

TEST_F(ModesCampaignScreens, TheBarFillsByFifthsAndPagesWithoutPointsKeepTheDrawing) {
    const float full = point(1).getFill()->getPreferredSize().width;
    EXPECT_FLOAT_EQ(full, 106);
    // A fifth of the bar plus 3: 106 / 5 + 3 = 24.2. At five fifths the sum would be 109, so it is
    // cut to 106.
    EXPECT_FLOAT_EQ(CCBCampaignMapPoint::fillWidth(1, 106), 106.0f / 5 + 3);
    EXPECT_FLOAT_EQ(CCBCampaignMapPoint::fillWidth(5, 106), 106) << "capped at the bar's width";
    EXPECT_FLOAT_EQ(point(2).getFill()->getPreferredSize().width, 106.0f / 5 + 3);
    EXPECT_TRUE(point(2).getFill()->isVisible());
    EXPECT_FALSE(point(3).getFill()->isVisible()) << "no progress hides the fill";

    EXPECT_FALSE(map().getPrePageButton()->isVisible());
    EXPECT_TRUE(map().getNextPageButton()->isVisible());
    datatest::LogCapture log;
    // Page 2 has no points. The page number still changes, but the map logs the missing point and
    // keeps the old views.
    ASSERT_TRUE(driver.tap("nextPageBtn"));
    EXPECT_TRUE(log.contains("point is nil 2"));
    EXPECT_EQ(CampaignMgr::instance()->getCurPage(), 2);
    EXPECT_NE(map().getPointView(1), nullptr) << "the page without points leaves the drawing";
}

TEST_F(ModesCampaignScreens, DragsStayInsideTheMapAndTheSkyFollowsAtHalfSpeed) {
    struct Case {
        float start, translation, view, content, x;
    } cases[] = {
        {0, 300, 1066, 1152, 0},     // past the left edge
        {0, -500, 1066, 1152, -86},  // past the right edge
        {-40, -20, 1066, 1152, -60},
        {0, -300, 1066, 800, 0},  // a map narrower than the view stays put
    };
    // The result is start plus translation, held between view - content and 0. With 1066 - 1152 =
    // -86, a drag to -500 stops at -86, while -40 - 20 = -60 passes unchanged.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CampaignMapScrollView::dragX(c.start, c.translation, c.view, c.content), c.x) << c.translation;
    EXPECT_FLOAT_EQ(CCBCampaignMapView::parallaxX(-60, 1066, 1152), -30);
    EXPECT_FLOAT_EQ(CCBCampaignMapView::parallaxX(40, 1066, 1152), 0);
    // The map's own limit applies before halving: -200 is cut to -86, and half of that is -43.
    EXPECT_FLOAT_EQ(CCBCampaignMapView::parallaxX(-200, 1066, 1152), -43);

    // A real drag moves the map and leaves y alone; the sky goes half as far.
    CampaignMapScrollView* scroll = map().getMapScroll();
    ASSERT_NE(scroll, nullptr);
    const float y = scroll->getContentOffset().y;
    driver.drag({600, 150}, {560, 150});
    driver.step(2);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, y);
    EXPECT_LT(scroll->getContentOffset().x, 0);
    // The bounds and not an exact value are checked, so the way the drag is split into steps does
    // not matter.
    EXPECT_GE(scroll->getContentOffset().x, -86);
    EXPECT_FLOAT_EQ(map().getBackgroundScroll()->getContentOffset().x, scroll->getContentOffset().x / 2);
}

TEST_F(ModesCampaignScreens, TheInformationShowsThePointAndItsQuickFight) {
    const engine::Size size = point(2).getButton()->getContentSize();
    // The tap goes to the middle of the button in world coordinates, as the four points' buttons
    // are told apart by place here.
    driver.tapAt(point(2).getButton()->convertToWorldSpace({size.width / 2, size.height / 2}));
    ASSERT_NE(map().getInfoView(), nullptr);
    driver.step(20);
    CCBPopupCampaignInfoView& info = *map().getInfoView();
    EXPECT_EQ(info.getTitle()->getString(), "Camp 2");
    EXPECT_EQ(info.getProgress()->getString(), "Progress: 1/5");
    EXPECT_EQ(info.getTimes()->getString(), "Free quick fights: 1/3");
    // Quick fights need the point's last section, 10 for point 2, to have been reached; the run
    // has come to 7. The status with 12 further down passes.
    EXPECT_FALSE(info.getQuickButton()->isEnabled()) << "the point's last section was never reached";
    // Two kinds of monster: room for five cards, 5 * 100 + 4 * 5 wide.
    EXPECT_FLOAT_EQ(info.getMonsterList()->getContainer()->getContentSize().width, 520);
    EXPECT_EQ(info.getMonsterList()->getContainer()->getChildrenCount(), 2u);
    EXPECT_EQ(info.getMonsterList()->getContainer()->getOpacity(), 0) << "the panel shows behind the cards";
    ASSERT_TRUE(entryscreens::shoot(driver, "campaign-info-point.png"));

    // A free quick fight goes at once; the reply redraws the map and the open information.
    select(statusAt(7, 12));
    // select() changes just the manager, so the open information has to be filled again to see the
    // new status.
    info.iniWith(&map());
    EXPECT_TRUE(info.getQuickButton()->isEnabled());
    ASSERT_TRUE(driver.tap("quick"));
    EXPECT_EQ(queuedCommands(), (std::vector<int>{pb::CmdTypeCampaignFast}));
    // The reply moves the run to section 8 and uses up the last free fight, hence 2/5 and 0/3
    // below.
    deliver(pb::CmdTypeCampaignFast, pb::CODE_SUCCESS, protocol::serializePartial(statusAt(8, 12, 0)));
    EXPECT_EQ(point(2).getProgress(), 2);
    // The same object must stay open, since `info` is a reference into it and is read again below.
    ASSERT_EQ(map().getInfoView(), &info) << "the information stays open";
    EXPECT_EQ(info.getProgress()->getString(), "Progress: 2/5");
    EXPECT_EQ(info.getTimes()->getString(), "Free quick fights: 0/3");

    // None left: the price is asked first, and only a yes sends it.
    ASSERT_TRUE(driver.tap("quick"));
    EXPECT_TRUE(queuedCommands().empty());
    ASSERT_TRUE(driver.awaitNode("confirmBack", 5));
    ASSERT_TRUE(driver.tap("confirmBack"));
    EXPECT_TRUE(queuedCommands().empty());
    driver.step(2);
    ASSERT_TRUE(driver.tap("quick"));
    ASSERT_TRUE(driver.awaitNode("confirmYes", 5));
    ASSERT_TRUE(driver.tap("confirmYes"));
    EXPECT_EQ(queuedCommands(), (std::vector<int>{pb::CmdTypeCampaignFast}));

    // The start closes the information and opens the campaign team choice on the map.
    driver.step(2);
    // This closes the information, so `info` must not be read after it.
    ASSERT_TRUE(driver.tap("startButton"));
    driver.step(2);
    EXPECT_EQ(map().getInfoView(), nullptr);
    ASSERT_NE(map().getSelectPlayerView(), nullptr);
    EXPECT_EQ(map().getSelectPlayerView()->getViewMode(), CCBPopupSelectPlayer::kModeCampaign);
}

TEST_F(ModesCampaignScreens, TheTeamReplyTakesTheTeamAndStartsOnlyWhenAsked) {
    CampaignMgr* campaign = CampaignMgr::instance();
    // The reply takes over the chosen team only while this view is open; the last success in this
    // test arrives without it and leaves the team as it was.
    map().openSelectPlayerView();
    TeamEntries team;
    team.clear();
    // Places 1 to 3 fight and the places from 4 on are the reserve, so 6 on place 4 becomes the
    // first reserve. Places left empty are sent as -1.
    team.set(1, 4), team.set(2, 9), team.set(4, 6);
    campaign->setStartCampaignAfterConfigure(true);
    deliver(pb::CmdTypeCampaignTeam, pb::CODE_SUCCESS);
    const pb::PbPlayerCampaignStatus* status = campaign->getCampaignStatus();
    EXPECT_EQ(std::vector<int>(status->fightarray().begin(), status->fightarray().end()), (std::vector<int>{4, 9, -1}));
    EXPECT_EQ(std::vector<int>(status->reservearray().begin(), status->reservearray().end()),
              (std::vector<int>{6, -1, -1}));
    EXPECT_EQ(map().getSelectPlayerView(), nullptr);
    // The flag is used up by one reply, so a later change of the team does not start the campaign
    // again.
    EXPECT_FALSE(campaign->getStartCampaignAfterConfigure());
    EXPECT_EQ(queuedCommands(), (std::vector<int>{pb::CmdTypeCampaignStart}));

    // A refusal after the start button cancels the start: the next success sends nothing.
    campaign->setStartCampaignAfterConfigure(true);
    deliver(pb::CmdTypeCampaignTeam, 9997);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "The camp is closed"));
    EXPECT_FALSE(campaign->getStartCampaignAfterConfigure());
    deliver(pb::CmdTypeCampaignTeam, pb::CODE_SUCCESS);
    EXPECT_TRUE(queuedCommands().empty());
    EXPECT_EQ(std::vector<int>(status->fightarray().begin(), status->fightarray().end()), (std::vector<int>{4, 9, -1}))
        << "no team choice was open";
    // The fixture's destructor does not clean the user data, so this test does it itself.
    UserData::instance()->clean();
}

TEST_F(ModesCampaignScreens, ResetsRedrawUnreadableStartsAreDroppedAndALostLinkWarnsLater) {
    ASSERT_TRUE(driver.tap("reset"));
    ASSERT_TRUE(driver.awaitNode("confirmYes", 5));
    ASSERT_TRUE(driver.tap("confirmYes"));
    EXPECT_EQ(queuedCommands(), (std::vector<int>{pb::CmdTypeCampaignReset}));
    // The loading display stays from the confirmed reset until its reply is handled.
    EXPECT_TRUE(ViewHelper::isLoading());
    deliver(pb::CmdTypeCampaignReset, pb::CODE_SUCCESS, protocol::serializePartial(statusAt(1, 7)));
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_EQ(point(1).getState(), kCampaignPointInProgress);
    EXPECT_EQ(point(2).getState(), kCampaignPointReachedBefore);
    // The run is back at section 1, which holds a single 1001; the monsters of section 7 must not
    // remain in the list.
    EXPECT_EQ(CampaignMgr::instance()->getMonsterList(), (std::map<int, int>{{1001, 1}}))
        << "the new section's monsters only";

    // The code says success, but the content cannot be parsed as a message, so no battle is opened
    // and the map scene keeps running.
    deliver(pb::CmdTypeCampaignStart, pb::CODE_SUCCESS, "\xff\xff");
    driver.step(2);
    EXPECT_EQ(driver.runningScene(), stage.scene.get());

    Action lost(ACTION_RECONNECT);
    stage.scene->actionDidExecute(&lost);
    EXPECT_TRUE(stage.scene->isReconnectToastPending());
}

}  // namespace
