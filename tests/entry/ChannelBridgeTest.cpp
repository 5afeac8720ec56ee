/*
 * Checks the bridge between a channel SDK and the game in both directions. Login and logout
 * callbacks put their work on the MainThread queue, drain runs it, and the effects are then read
 * from ServerMgr and, through takeActions, from the action queue. The other way round, the game
 * asks the current host to log in or to report a zone, with RecordingHost or DesktopHost as the
 * device. The queues, ServerMgr and the current host are shared by the whole process, so the
 * fixture clears up around each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "core/MainThread.h"
#include "desktop/DesktopHost.h"
#include "entry/ChannelLoginMgr.h"
#include "entry/ChannelMgr.h"
#include "host/Host.h"
#include "net/update/ServerMgr.h"
#include "player/UserData.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"
#include "support/core/QuietHost.h"
#include "support/core/TempDir.h"
#include "ui/UiTestSupport.h"

namespace {

// A device whose channel SDK records what the game asks of it.
class RecordingHost : public QuietHost {
public:
    std::optional<std::string> version() const override { return "1.0"; }
    std::optional<std::string> macAddress() const override { return "m1"; }
    std::optional<int> deviceLevel() const override { return 3; }
    // Keeps each report word for word and in order, so a test can check both the exact text and
    // how often it was sent.
    bool reportChannelZone(const std::string& json) override {
        zones.push_back(json);
        return true;
    }
    std::vector<std::string> zones;
};

// A copy of the two values the tests compare, because the action itself is freed as soon as it is
// taken from the queue.
struct QueuedAction {
    int type;
    int subCode;
};

// Empties the general queue and answers what was in it.
std::vector<QueuedAction> takeActions() {
    std::vector<QueuedAction> out;
    // Each action taken out belongs to this loop and is freed at the end of its round; a null
    // result means the queue is empty.
    while (std::unique_ptr<Action> action = ActionManager::instance()->getFirstAction()) {
        out.push_back({action->type, action->iParam1});
    }
    return out;
}

class EntryChannelBridge : public ::testing::Test {
protected:
    EntryChannelBridge() {
        // Drained first, because leftover tasks may still post actions or store a session.
        // Emptying the queue and resetting ServerMgr then removes those effects too.
        engine::MainThread::drain();
        takeActions();
        ServerMgr::instance().reset();
    }
    ~EntryChannelBridge() override {
        engine::MainThread::drain();
        takeActions();
        ServerMgr::instance().reset();
        // A test's host is a local variable of its body, so the registered pointer must not carry
        // over into the next test.
        host::setCurrent(nullptr);
        host::setLoginEvents(nullptr);
    }
};

TEST_F(EntryChannelBridge, ALoginCallbackStoresTheSessionOnlyOnTheMainThreadAndAsksForTheServerList) {
    std::thread sdk([] { ChannelLoginMgr::loginCallBack(R"({"channel":"UC","sid":"ch+sess/1","extra":1})"); });
    // After the join the callback has surely returned, so the empty token below means the work was
    // deferred and not merely late.
    sdk.join();
    // Nothing is stored or posted on the SDK's thread.
    EXPECT_EQ(ServerMgr::instance().getToken(), "");
    EXPECT_TRUE(takeActions().empty());
    // drain answers how many tasks it ran: the one callback queued exactly one.
    EXPECT_EQ(engine::MainThread::drain(), 1u);
    EXPECT_EQ(ServerMgr::instance().getToken(), "ch+sess/1");
    EXPECT_EQ(ServerMgr::instance().getThirdParty(), 3);
    const std::vector<QueuedAction> actions = takeActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].type, ACTION_TITLE_FLOW);
    // The action's first parameter says which step of the title flow is wanted; here it is to go
    // on with the session just stored.
    EXPECT_EQ(actions[0].subCode, TITLE_FLOW_REQUEST_LOGIN);
}

TEST_F(EntryChannelBridge, PayloadsThatAreNotAUcLoginChangeNothing) {
    // The rows cover a missing sid, a sid that is a number, a missing channel, another channel, an
    // array in place of an object, JSON that breaks off, and an empty payload.
    const struct {
        const char* payload;
        const char* logged;  // empty: nothing needs to be logged
    } cases[] = {
        {R"({"channel":"UC"})", "could not get sid"},
        {R"({"channel":"UC","sid":7})", "could not get sid"},
        {R"({"sid":"s1"})", "could not get channel"},
        {R"({"channel":"OTHER","sid":"s1"})", ""},
        {R"(["UC","s1"])", "not a JSON object"},
        {R"({"channel":"UC","sid":)", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so that a message logged for an earlier payload cannot
        // satisfy a later one.
        ui_testing::LogCapture log;
        ChannelLoginMgr::loginCallBack(c.payload);
        // Needed even though nothing should happen: without it a wrongly queued task would go
        // unnoticed in this row and show up in the next.
        engine::MainThread::drain();
        EXPECT_EQ(ServerMgr::instance().getToken(), "") << c.payload;
        EXPECT_EQ(ServerMgr::instance().getThirdParty(), 0) << c.payload;
        EXPECT_TRUE(takeActions().empty()) << c.payload;
        // Tests the first character, so a row with an empty string skips the log check.
        if (*c.logged) {
            EXPECT_TRUE(log.has(c.logged)) << c.payload;
        }
    }
}

TEST_F(EntryChannelBridge, AUcLogoutAsksTheTownToLogOutWhateverElseItHolds) {
    // Only the channel decides: extra fields do no harm, the name is compared with its case, so
    // "uc" does not count, and text that is not JSON is ignored.
    const struct {
        const char* payload;
        bool logsOut;
    } cases[] = {
        {R"({"channel":"UC"})", true},
        {R"({"channel":"UC","sid":"x","reason":"expired"})", true},
        {R"({"channel":"uc"})", false},
        {R"({"reason":"expired"})", false},
        {"not json", false},
    };
    for (const auto& c : cases) {
        ChannelLoginMgr::logoutCallBack(c.payload);
        engine::MainThread::drain();
        const std::vector<QueuedAction> actions = takeActions();
        if (c.logsOut) {
            // An ASSERT, because the next line reads the first element.
            ASSERT_EQ(actions.size(), 1u) << c.payload;
            EXPECT_EQ(actions[0].type, ACTION_LOGOUT);
        } else {
            EXPECT_TRUE(actions.empty()) << c.payload;
        }
    }
}

TEST_F(EntryChannelBridge, AHostWithoutTheSdkIsLoggedAndTheInitCallbackMarksTheSdkReady) {
    ui_testing::LogCapture log;
    // No host is set in this test, so both calls end in a log line.
    ChannelLoginMgr::login();
    ChannelLoginMgr::showFloatButton();
    EXPECT_TRUE(log.has("ChannelLoginMgrUC::login method not found....."));
    EXPECT_TRUE(log.has("ChannelLoginMgrUC::showFloatButton method not found....."));
    // Takes effect within the call; no drain is needed before the flag is read.
    ChannelLoginMgr::initCallBack("ready");
    EXPECT_TRUE(ChannelMgr::instance()->getIsInitSuccess());
}

TEST_F(EntryChannelBridge, TheZoneReportIsCompactAsciiJsonOfTheServerAndRole) {
    RecordingHost device;
    host::setCurrent(&device);
    pb::PbServerList list;
    // Refers to the entry inside the list, so the setters below fill the list itself.
    pb::PbServerInfo& server = *list.add_list();
    server.set_serverid(7);
    server.set_ip("127.0.0.1");
    server.set_port(1);
    server.set_name("Zone é");
    server.set_status(0);
    server.set_tag(0);
    server.set_serveruri("");
    server.set_artres("");
    server.set_tableres("");
    server.set_serverlisturl("");
    server.set_accounthistoryurl("");
    list.set_enforceupdate(false);
    list.set_moregameflag(false);
    // setPbServerList takes the list as serialized bytes, so the test serializes the one it has
    // built.
    const std::string bytes = protocol::serializePartial(list);
    ServerMgr::instance().setPbServerList(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned>(bytes.size()));
    // Must match the serverid given above; the report takes the zone's name from that entry.
    ServerMgr::instance().setCurServerID(7);
    UserData::instance()->setPlayerId(10001);
    UserData::instance()->setName("Ann");
    ServerMgr::instance().notifyZone();
    ASSERT_EQ(device.zones.size(), 1u);
    EXPECT_EQ(device.zones[0],
              R"({"login_info_zone_id":"7","login_info_zone_name":"Zone \u00E9","login_info_role_id":"10001",)"
              R"("login_info_role_name":"Ann","login_info_role_level":"0"})");
    // The fixture does not reset UserData, so the test clears the player it made up.
    UserData::instance()->clean();
}

TEST_F(EntryChannelBridge, TheDesktopSdkIsReadyAtOnceAndLogsInWithItsSessionOrAsksForTheAccountLogin) {
    TempDir data;
    host::DesktopHostOptions options;
    options.dataDir = data.path();
    host::DesktopHost device(options);
    host::setCurrent(&device);
    ChannelMgr::instance()->init();
    EXPECT_TRUE(ChannelMgr::instance()->getIsInitSuccess());

    // The host has no session yet, so the SDK's answer leads to the account login instead.
    ChannelLoginMgr::login();
    engine::MainThread::drain();
    std::vector<QueuedAction> actions = takeActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].type, ACTION_TITLE_FLOW);
    EXPECT_EQ(actions[0].subCode, TITLE_FLOW_ACCOUNT_LOGIN);

    // The quote would end a JSON string early if it were not escaped; the token read below must
    // still contain it.
    device.setChannelSession("desk\"top");
    ChannelLoginMgr::login();
    engine::MainThread::drain();
    actions = takeActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].subCode, TITLE_FLOW_REQUEST_LOGIN);
    EXPECT_EQ(ServerMgr::instance().getToken(), "desk\"top");
    EXPECT_EQ(ServerMgr::instance().getThirdParty(), 3);
}

}  // namespace
