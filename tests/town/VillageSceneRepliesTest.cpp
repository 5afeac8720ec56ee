/*
 * Hands server replies and local actions straight to the town scene and checks what they leave
 * behind: the busy indicator, user data, mission lists, child views, log lines and analytics
 * reports. The fixture starts the scene on bare resources with minimal layouts. reply() wraps a
 * protocol result in a NetworkAction, and the tests pass it to actionDidExecute, either directly
 * or through busyAfter, so no server answers. Much of the checked state lives in singletons or
 * static recorders that outlast a test, which is why tests clear or restore what they depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "app/ApplicationDelegate.h"
#include "app/action/ActionType.h"
#include "ccb/village/VillageScene.h"
#include "data/DataTestSupport.h"
#include "data/unlock/UnlockReqMgr.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "net/update/ServerMgr.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/Scene.h"
#include "story/GuideMgr.h"
#include "support/journey/BareResources.h"
#include "support/journey/JourneyDriver.h"
#include "town/TownFixture.h"
#include "town/TownSceneStage.h"
#include "town/VillagePlayer.h"
#include "ui/UiTestSupport.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"

namespace {

using TownStage = towntest::TownSceneStage;

// A null payload leaves the result's object unset, which is a different case from an object that
// is set but empty or undecodable. The message text is the same for success codes, so only the
// code tells an accepted reply from a refused one.
std::unique_ptr<NetworkAction> reply(int cmd, int code, const std::string* payload) {
    auto result = std::make_unique<pb::Result>();
    result->set_cmd(cmd);
    result->set_code(code);
    result->set_msg("refused");
    if (payload) result->set_obj(*payload);
    auto action = std::make_unique<NetworkAction>(nullptr);
    action->setResult(std::move(result));
    return action;
}

// Members are built in declaration order: the files, the HUD layout written by hudFile's
// initialiser, the stage, and last the driver, which is given the stage. Reordering them would
// start the scene before its layout exists. Destruction runs the other way, so the files outlive
// the stage and the driver.
class TownSceneReplies : public ::testing::Test {
protected:
    TownSceneReplies() : driver(stage, journey::bareResources()) {
        // Written before the first frame, and so before any test raises the indicator.
        files.write("ccb/loading/UILoadingView.ccbi", "<layout><Layer/></layout>");
        driver.step(1);
    }
    // Runs while the members are still alive, so the driver can step one more frame after the
    // indicator is taken down. The indicator is reached through static functions and would
    // otherwise carry over into the next test.
    ~TownSceneReplies() override {
        ViewHelper::stopLoading();
        driver.step(1);
    }
    // Shows the busy indicator as a request does, then delivers the reply.
    bool busyAfter(int cmd, int code, const std::string* payload) {
        ViewHelper::startLoading();
        // Without this check a startLoading that did nothing would make every "indicator is down"
        // result pass. It is an EXPECT because an ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(ViewHelper::isLoading());
        auto action = reply(cmd, code, payload);
        // The scene gets a bare pointer; the local action owns the reply until this function
        // returns.
        stage.scene->actionDidExecute(action.get());
        return ViewHelper::isLoading();
    }

    ui_testing::ScreenFiles files;
    // The HUD's screen, without which the town scene is not made.
    bool hudFile = (files.write("ccb/village/villageView.ccbi", "<layout><Layer/></layout>"), true);
    TownStage stage;
    journey::Driver driver;
};

TEST_F(TownSceneReplies, NoReplyOfAFightOrFastBattleLeavesTheBusyIndicatorUp) {
    ASSERT_TRUE(stage.scene);
    // Each byte has its continuation bit set, so the first protobuf tag never ends and parsing
    // fails.
    const std::string notAnEncoding = "\xff\xff\xff";
    // A well-formed answer that lists no section, as opposed to a missing or a damaged one.
    pb::PbFastFightItemList noSections;
    noSections.set_totalsecond(0);
    const std::string empty = protocol::serializePartial(noSections);
    struct Case {
        int cmd, code;
        const std::string* payload;
    };
    // The rows mix refused codes, success without an object and success with a damaged object. The
    // payload pointers refer to the strings above, which live until the test ends.
    const Case cases[] = {
        {pb::CmdTypeFastBattleRestartCheck, 1001, nullptr},
        {pb::CmdTypeFastBattleRestartCheck, pb::CODE_SUCCESS, nullptr},
        {pb::CmdTypeFastBattleRestartCheck, pb::CODE_SUCCESS, &empty},
        {pb::CmdTypeFastBattleRestartCheck, pb::CODE_SUCCESS, &notAnEncoding},
        {pb::CmdTypeStartBattle, pb::CODE_SUCCESS, nullptr},
        {pb::CmdTypeTeachingSection, pb::CODE_SUCCESS, nullptr},
        {pb::CmdTypeStartBattle, pb::CODE_SUCCESS, &notAnEncoding},
        {pb::CmdTypeStartBattle, 1001, nullptr},
        {pb::CmdTypeReceiveMission, 1001, nullptr},
        {pb::CmdTypeChangeTeamLeader, pb::CODE_SUCCESS, &notAnEncoding},
        {pb::CmdTypeArenaShow, pb::CODE_SUCCESS, nullptr},
        {pb::CmdTypeRefreshUse, pb::CODE_SUCCESS, &notAnEncoding},
    };
    // One scene takes all the rows in turn. busyAfter raises the indicator anew for each, so a row
    // does not inherit the result of the one before, and a failing row does not stop the rest.
    for (const Case& c : cases) {
        EXPECT_FALSE(busyAfter(c.cmd, c.code, c.payload)) << c.cmd << " code " << c.code;
        // A fight without its information stays in town.
        EXPECT_FALSE(stage.scene->getHasBeenReplaced()) << c.cmd;
    }
}

TEST_F(TownSceneReplies, ToastOnlyRowsAndUnroutedCommandsLeaveTheIndicator) {
    ASSERT_TRUE(stage.scene);
    // The int{} casts give the braced list a single element type; enumerators mixed with plain
    // ints would not deduce.
    for (int cmd : {int{pb::CmdTypeMissionUpdate}, int{pb::CmdTypeBossInfo}, 1146, 1153})
        EXPECT_TRUE(busyAfter(cmd, 1001, nullptr)) << cmd;
    // The loop leaves the indicator up, as it expects to.
    ViewHelper::stopLoading();
    // A frame that did not decipher has no reply to route.
    NetworkAction dropped(nullptr);
    stage.scene->actionDidExecute(&dropped);
    // Neither of these two calls has an expectation: the test only needs them to return.
    stage.scene->actionDidExecute(nullptr);
}

TEST_F(TownSceneReplies, TheLeaderAndDonationCountsTakeTheirValueOnlyFromAnAcceptedReply) {
    ASSERT_TRUE(stage.scene);
    // The starting values 1 and 5 both differ from the 3 in the payload, so a write from a refused
    // reply would show.
    UserData::instance()->setTeamLeaderId(1);
    UserData::instance()->setDonateTimesLeft(5);
    pb::NumCmdObj three;
    three.set_numvalue(3);
    const std::string bytes = protocol::serializePartial(three);
    EXPECT_FALSE(busyAfter(pb::CmdTypeChangeTeamLeader, 1001, &bytes));
    EXPECT_FALSE(busyAfter(pb::CmdTypeDonateLifeCount, 1001, &bytes));
    EXPECT_EQ(UserData::instance()->status().teamLeaderId, 1);
    EXPECT_EQ(UserData::instance()->status().donateTimesLeft, 5);
    // The same bytes as before, now with the success code: the code alone decides whether the 3 is
    // taken.
    EXPECT_FALSE(busyAfter(pb::CmdTypeChangeTeamLeader, pb::CODE_SUCCESS, &bytes));
    EXPECT_FALSE(busyAfter(pb::CmdTypeDonateLifeCount, pb::CODE_SUCCESS, &bytes));
    EXPECT_EQ(UserData::instance()->status().teamLeaderId, 3);
    EXPECT_EQ(UserData::instance()->status().donateTimesLeft, 3);
}

}  // namespace

namespace {

// The bulletin opens over the town with the current server's page; without an entry for that server it does not.
TEST_F(TownSceneReplies, TheBulletinOpensOnlyForAServerTheListNames) {
    ASSERT_TRUE(stage.scene);
    files.write("ccb/title/gameBulletinView.ccbi",
                R"(<layout><Layer><LayerColor name="scrollLayer" size="800,400"/>)"
                R"(<Button name="startGameBtn" onClick="onClickStartGame"/></Layer></layout>)");
    // Resetting first leaves the list without an entry for server 7, the case in which nothing may
    // open.
    ServerMgr::instance().reset();
    ServerMgr::instance().setCurServerID(7);
    Action open(ACTION_OPEN_BULLETIN);
    stage.scene->actionDidExecute(&open);
    EXPECT_EQ(stage.scene->getChildByTag(VillageScene::kTagBulletin), nullptr);

    pb::PbServerList list;
    list.set_enforceupdate(false);
    list.set_moregameflag(false);
    pb::PbServerInfo* server = list.add_list();
    server->set_serverid(7);
    server->set_requrl("http://127.0.0.1:1/notice.html");
    const std::string bytes = protocol::serializePartial(list);
    ServerMgr::instance().setPbServerList(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned int>(bytes.size()));
    // The same action as before; only the server list has changed in between.
    stage.scene->actionDidExecute(&open);
    EXPECT_NE(stage.scene->getChildByTag(VillageScene::kTagBulletin), nullptr);
    // The manager is a singleton, so the list and the chosen server must not reach later tests.
    ServerMgr::instance().reset();
}

}  // namespace

namespace {

// A refused list of received or receivable missions leaves the leader's lists as they were; an accepted one
// replaces them.
TEST_F(TownSceneReplies, RefusedMissionListsLeaveTheLeadersMissions) {
    ASSERT_TRUE(stage.scene);
    engine::Ref<VillagePlayer> leader = towntest::leaderAt({100, 100});
    pb::PbMissionList held;
    pb::PbMissionData* mission = held.add_mission();
    mission->set_id(7);
    mission->set_name("Seven");
    // Mission 7 is put in both lists, so a loss from either one can be seen.
    leader->refreshReceiveMissionList(&held);
    leader->refreshCanReceiveMission(&held);
    // Applied by mistake, an empty list would remove mission 7, which is what makes the refused
    // replies below a real check.
    const std::string empty = protocol::serializePartial(pb::PbMissionList());
    for (int cmd : {int{pb::CmdTypePlayerMissionList}, int{pb::CmdTypePlayerCanRecMission}}) {
        auto refused = reply(cmd, 1001, &empty);
        stage.scene->actionDidExecute(refused.get());
    }
    EXPECT_NE(leader->getReceiveMission(7), nullptr);
    EXPECT_NE(leader->getCanReceiveMission(7), nullptr);
    auto accepted = reply(pb::CmdTypePlayerMissionList, pb::CODE_SUCCESS, &empty);
    stage.scene->actionDidExecute(accepted.get());
    EXPECT_EQ(leader->getReceiveMission(7), nullptr);
    // An accepted reply replaces its own list only: mission 7 is gone from the received ones but
    // still receivable.
    EXPECT_NE(leader->getCanReceiveMission(7), nullptr);
    Village::instance()->releaseVillage();
    Village::instance()->setTeamLeader(nullptr);
}

}  // namespace

namespace {

// Looks at the scene's direct children only; a text view nested deeper is not counted.
int toasts(engine::Node* scene) {
    int count = 0;
    for (const auto& child : scene->getChildren()) count += dynamic_cast<ZNTextView*>(child.get()) != nullptr ? 1 : 0;
    return count;
}

// A paid refresh acts on what it refreshed: an arena challenge more is toasted; kinds without a row do nothing.
TEST_F(TownSceneReplies, APaidRefreshActsOnItsKind) {
    ASSERT_TRUE(stage.scene);
    // Counts are compared with this one, so text views already in the scene do no harm.
    const int before = toasts(stage.scene.get());
    for (int kind : {15, 16, 99}) {
        pb::PbRefreshRet refresh;
        refresh.set_system(kind);
        const std::string bytes = protocol::serializePartial(refresh);
        EXPECT_FALSE(busyAfter(pb::CmdTypeRefreshUse, pb::CODE_SUCCESS, &bytes)) << kind;
    }
    EXPECT_EQ(toasts(stage.scene.get()), before);
    pb::PbRefreshRet arena;
    arena.set_system(REFRESH_ARENA_CHALLENGES);
    const std::string bytes = protocol::serializePartial(arena);
    EXPECT_FALSE(busyAfter(pb::CmdTypeRefreshUse, pb::CODE_SUCCESS, &bytes));
    EXPECT_EQ(toasts(stage.scene.get()), before + 1);
    // Without the arena open, only the log tells of the added challenge.
    const std::vector<std::string> lines = driver.logLines();
    // std::find compares whole strings, so the log line must match exactly, with nothing before or
    // after it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "success add pvp count"), lines.end());
}

}  // namespace

namespace {

// A received and a handed-in mission are reported to the analytics service under the mission's name.
TEST_F(TownSceneReplies, MissionsBeginAndCompleteInTheAnalytics) {
    ASSERT_TRUE(stage.scene);
    // The recorder is shared, and the comparison below covers the whole list: one report left from
    // before would fail it.
    host::AnalyticsRecorder::clear();
    pb::PbMissionInfo info;
    info.set_opmissionid(5);
    const std::string bytes = protocol::serializePartial(info);
    for (int cmd : {int{pb::CmdTypeReceiveMission}, int{pb::CmdTypeCompleteMission}}) {
        auto accepted = reply(cmd, pb::CODE_SUCCESS, &bytes);
        stage.scene->actionDidExecute(accepted.get());
    }
    // The order counts too: the begin report comes first because the loop delivers the received
    // mission first.
    const std::vector<host::AnalyticsReport> expected = {{"onBegin", {"mission_5"}}, {"onCompleted", {"mission_5"}}};
    EXPECT_EQ(host::AnalyticsRecorder::reports(), expected);
}

}  // namespace

namespace {

// Receiving the mission that unlocks the world map button is a step of the tutorial's analytics; other missions
// are not.
TEST_F(TownSceneReplies, TheMissionThatUnlocksTheWorldMapIsAGuideStep) {
    ASSERT_TRUE(stage.scene);
    datatest::useSampleTables();
    ASSERT_TRUE(UnlockReqMgr::instance().loadFromFile());
    // The mission id comes from the table rather than from this test, so a changed sample value
    // needs no edit here.
    const UnlockReqData* worldMap = UnlockReqMgr::instance().getUnlockData(SYSTEM_TYPE_TOWN_BUTTON, 11);
    ASSERT_NE(worldMap, nullptr);
    // Put back at the end. The ASSERTs all stand before the change, so an early exit cannot leave
    // the altered status behind.
    const int status = GuideMgr::instance().getUserStatus();
    GuideMgr::instance().setUserStatus(1);  // registered on this device: the "after" events are sent
    const auto step039Sent = [] {
        const auto& reports = host::AnalyticsRecorder::reports();
        return std::any_of(reports.begin(), reports.end(), [](const host::AnalyticsReport& report) {
            const std::vector<std::string> event = {"Guide", "Step_039=弹出世界地图"};
            return report.operation == "onEvent" && report.arguments == event;
        });
    };
    // The other mission goes first and must send nothing. With an unlock value of 3, missions 103
    // and 3 are received, and only 3 may send the step. Clearing in each round keeps one round's
    // reports out of the next.
    for (const int mission : {worldMap->unlockValue + 100, worldMap->unlockValue}) {
        host::AnalyticsRecorder::clear();
        pb::PbMissionInfo info;
        info.set_opmissionid(mission);
        const std::string bytes = protocol::serializePartial(info);
        auto accepted = reply(pb::CmdTypeReceiveMission, pb::CODE_SUCCESS, &bytes);
        stage.scene->actionDidExecute(accepted.get());
        EXPECT_EQ(step039Sent(), mission == worldMap->unlockValue) << mission;
    }
    GuideMgr::instance().setUserStatus(status);
}

}  // namespace

namespace {

// A done check-in is a funnel event of the tutorial's analytics; a refused one is only toasted.
TEST_F(TownSceneReplies, ADoneCheckInIsReportedToTheAnalytics) {
    ASSERT_TRUE(stage.scene);
    const std::vector<std::string> event = {"Guide", "touchEvent=每日签到成功"};
    // Counts matches instead of asking whether one exists, so an event sent twice would fail the
    // last check.
    const auto reported = [&] {
        const auto& reports = host::AnalyticsRecorder::reports();
        return std::count_if(reports.begin(), reports.end(), [&](const host::AnalyticsReport& report) {
            return report.operation == "onEvent" && report.arguments == event;
        });
    };
    host::AnalyticsRecorder::clear();
    pb::PbCheckinStatus status;
    const std::string bytes = protocol::serializePartial(status);
    // Carries the same bytes as the accepted reply below, so only the code can hold the event
    // back.
    auto refused = reply(pb::CmdTypeDailyCheckInDo, pb::CODE_ERROR_9997, &bytes);
    stage.scene->actionDidExecute(refused.get());
    EXPECT_EQ(reported(), 0);
    auto done = reply(pb::CmdTypeDailyCheckInDo, pb::CODE_SUCCESS, &bytes);
    stage.scene->actionDidExecute(done.get());
    EXPECT_EQ(reported(), 1);
}

}  // namespace

namespace {

// A bought energy plays its sound, even before its status is read; a refused purchase is silent.
TEST_F(TownSceneReplies, ABoughtEnergyPlaysItsSound) {
    ASSERT_TRUE(stage.scene);
    const auto played = [&] {
        const std::vector<std::string> lines = driver.logLines();
        // The space after 1009 keeps a longer number such as 10091 from matching.
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("play sound: 1009 ") != line.npos; });
    };
    // Cannot be decoded as a status, so the sound has to come from the success code alone.
    const std::string garbled = "\xff\xff";
    auto refused = reply(pb::CmdTypeEnergyBuyDo, pb::CODE_ERROR_9997, &garbled);
    stage.scene->actionDidExecute(refused.get());
    EXPECT_EQ(played(), 0);
    auto bought = reply(pb::CmdTypeEnergyBuyDo, pb::CODE_SUCCESS, &garbled);
    stage.scene->actionDidExecute(bought.get());
    // The log is read from the start each time, so this 1 also covers the refused purchase.
    EXPECT_EQ(played(), 1);
}

}  // namespace
