#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/ApplicationDelegate.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/platform/GamePlatform.h"
#include "ccb/title/CCBTitle.h"
#include "core/MainThread.h"
#include "entry/AccountEndpoints.h"
#include "entry/ChannelMgr.h"
#include "io/FileUtils.h"
#include "io/HttpClient.h"
#include "net/Network.h"
#include "net/update/ServerMgr.h"
#include "player/UserData.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"
#include "protocol/ThirdpartyAccProto.pb.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "standin/StandinServer.h"
#include "support/journey/JourneyDriver.h"
#include "support/paths/SamplePaths.h"
#include "ui/UiTestSupport.h"
#include "ui/view/ViewHelper.h"

namespace {

// Searches depth first, testing the node before its children, so with duplicate names the first in
// tree order is returned. The result is null when nothing matches.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren()) {
        if (engine::Node* found = findNamed(child.get(), name)) return found;
    }
    return nullptr;
}

// Waits at most 500 x 10 ms, about 5 seconds, and does not fail on a timeout; the checks after it
// do. The last drain runs callbacks posted after the loop's final pass. A request started by that
// drain is not waited for, so a test whose reply triggers another request calls this twice.
void awaitReplies() {
    for (int i = 0; i < 500 && engine::HttpClient::instance().inFlight() > 0; ++i) {
        engine::MainThread::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    engine::MainThread::drain();
}

// The account service's requests of the title screen against the stand-in, one at a time, read back from what the
// server received.
class EntryTitleRequests : public ::testing::Test {
protected:
    EntryTitleRequests() {
        engine::FileUtils::instance().addSearchPath(std::string(VELTRANE_SAMPLE_ASSETS) + "/", true);
        standin::ServerOptions options;
        options.protocolKey = "0123456789abcdef";
        // The server has to be started before base() is used, since the address holds its port.
        // The endpoints are set before the title exists, so it cannot send anything to the default
        // ones.
        server.start(options);
        AccountEndpoints::current().urlSetBase = base();
        AccountEndpoints::current().loginBase = base();
        ServerMgr::instance().reset();
        title = CCBTitle::createView();
    }
    ~EntryTitleRequests() override {
        title = nullptr;
        AccountEndpoints::current() = AccountEndpoints{};
        ServerMgr::instance().reset();
        ViewHelper::stopLoading();
        // Each call hands over one queued action and takes it off the queue, so the empty loop
        // body discards whatever a test left there.
        while (ActionManager::instance()->getFirstAction()) {
        }
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(server.httpPort()); }
    std::vector<std::string> requests() { return server.control().httpRequests(); }
    void useServerList() {
        pb::PbServerList list;
        pb::PbServerInfo& info = *list.add_list();
        info.set_serverid(1);
        info.set_ip("127.0.0.1");
        info.set_port(server.tcpPort());
        info.set_name("Sample");
        info.set_status(2);
        info.set_tag(0);
        info.set_serveruri(base());
        info.set_artres("");
        info.set_tableres("");
        info.set_serverlisturl("");
        info.set_accounthistoryurl(base() + "/46pelacc/history.do");
        list.set_enforceupdate(false);
        list.set_moregameflag(false);
        // The list is serialized and handed over as bytes, so ServerMgr goes through its own
        // parsing instead of being filled in directly.
        const std::string bytes = protocol::serializePartial(list);
        ServerMgr::instance().setPbServerList(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<unsigned>(bytes.size()));
        // The id has to match the one entry above, or there is no current server and the title's
        // follow-up requests are not sent.
        ServerMgr::instance().setCurServerID(1);
    }

    // Members are destroyed in reverse order, so the title goes before the server and the server
    // before the screen files.
    ui_testing::ScreenFiles files;
    standin::StandinServer server;
    engine::Ref<CCBTitle> title;
};

TEST_F(EntryTitleRequests, TheUrlSetThenTheGuestCheckAndAGuestLoginWithTheStoredKeyEncoded) {
    ASSERT_NE(title, nullptr);
    title->requestAccountUrls();
    awaitReplies();
    // The first wait brings in the URL set, whose reply starts the guest check; the second waits
    // for that one.
    awaitReplies();
    ASSERT_TRUE(title->hasAccountUrls());
    EXPECT_EQ(title->getAccountUrls().anonymousurl(), base() + "/kr5acc/tovara/anonymous.do");
    EXPECT_TRUE(ServerMgr::instance().getCanAnonymous());
    EXPECT_FALSE(ViewHelper::isLoading());
    const std::string mac = GamePlatform::instance()->getMacAddress();
    const std::string guest = server.accounts().guestForDevice(mac);
    // A device keeps one guest, so asking the account book for the same address gives the token
    // the title should have stored.
    EXPECT_EQ(ServerMgr::instance().getAnonymousToken(), guest);
    EXPECT_EQ(ServerMgr::instance().getThirdParty(), 4);

    // A key whose Base64 form holds "+", "/" and "=" reaches the service percent-encoded.
    useServerList();
    // This replaces the key stored by the guest check. The bytes FB FF FE split into the 6-bit
    // values 62, 63, 63, 62, which Base64 writes as "+//+" and percent-encoding as %2B%2F%2F%2B.
    ServerMgr::instance().setAnonymousToken("\xfb\xff\xfe");
    title->tourlistLogin();
    awaitReplies();
    const std::vector<std::string> sent = requests();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], "GET /46pelacc/tovaraurl");
    EXPECT_EQ(sent[2], "GET /kr5acc/tovara/anonymous.do?accountkey=%2B%2F%2F%2B");
    // That key is no guest of the service: refused, logged only, nothing further sent.
    EXPECT_EQ(requests().size(), 3u);
    EXPECT_FALSE(ViewHelper::isLoading());
}

TEST_F(EntryTitleRequests, ASocialLoginSendsTheAccountAndTokenEncodedAndAsksForTheServerList) {
    ASSERT_NE(title, nullptr);
    ServerMgr::instance().setCurServerID(1);
    title->facebookLogin("a+b@x.y:t&k=1");
    awaitReplies();
    const std::vector<std::string> sent = requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "GET /kr5acc/tovara/login.do?account=a%2Bb%40x.y&token=t%26k%3D1&logintype=3");
    EXPECT_EQ(UserData::instance()->getFacebookAccount(), "a+b@x.y");
    EXPECT_EQ(ServerMgr::instance().getToken(), server.accounts().outsideLogin("a+b@x.y"));
    EXPECT_EQ(ServerMgr::instance().getThirdParty(), 4);
    // The next step is only queued, not carried out, which is why a single request was sent.
    // Taking the action here also removes it from the queue.
    std::unique_ptr<Action> next = ActionManager::instance()->getFirstAction();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->type, ACTION_TITLE_FLOW);
    EXPECT_EQ(next->iParam1, TITLE_FLOW_REQUEST_LOGIN);
    // The fixture does not reset UserData, so the account is cleared here to keep it from later
    // tests.
    UserData::instance()->setFacebookAccount("");
}

TEST_F(EntryTitleRequests, MalformedCallbacksAndAMissingServerSendNothingAndLeaveNoBusyIndicator) {
    ASSERT_NE(title, nullptr);
    for (const std::string& param : {std::string(), std::string("no-colon")}) {
        title->facebookLogin(param);
    }
    CCBTitle::CallFunctionName(0, "");
    // No current server entry: neither the played-server list nor the token exchange goes out.
    ServerMgr::instance().setCurServerID(9);
    title->startGame();
    title->didLoginSuccessWithToken("tok", 4);
    awaitReplies();
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_TRUE(requests().empty());
    // The token and its kind are kept in Network even though no request went out.
    EXPECT_EQ(Network::instance()->getThirdTokenKey(), "tok");
    EXPECT_EQ(Network::instance()->getThirdParty(), 4);
}

TEST_F(EntryTitleRequests, AFailedExchangeToastsAndTheNextPressWorks) {
    ASSERT_NE(title, nullptr);
    // Nothing of this test listens on port 1, so the request fails without a usable reply. One
    // wait is enough, as a failure starts no guest check.
    AccountEndpoints::current().urlSetBase = "http://127.0.0.1:1";
    title->requestAccountUrls();
    awaitReplies();
    EXPECT_FALSE(title->hasAccountUrls());
    EXPECT_FALSE(ViewHelper::isLoading());
    AccountEndpoints::current().urlSetBase = base();
    title->requestAccountUrls();
    awaitReplies();
    awaitReplies();
    EXPECT_TRUE(title->hasAccountUrls());
}

// Replies reach whichever listener is set when they arrive: an account form's answer that comes while the title
// awaits its URL set is no URL set. The title keeps no empty addresses from it and goes on with the real one.
TEST_F(EntryTitleRequests, AStrayAccountAnswerIsNotTakenForTheUrlSet) {
    ASSERT_NE(title, nullptr);
    title->requestAccountUrls();
    pb::PbThirdPartyData stray;
    stray.set_code(pb::THIRD_PARTY_CODE_SUCCESS);
    stray.set_token("token");
    stray.set_msg("welcome");
    const std::string bytes = protocol::serializePartial(stray);
    // The listener is called directly, before any drain since the request, so the stray answer
    // comes ahead of the real one. Status 200 and a well-formed message mean that only its content
    // can give it away.
    title->onHttpData(200, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
    EXPECT_FALSE(title->hasAccountUrls());
    awaitReplies();
    awaitReplies();
    ASSERT_TRUE(title->hasAccountUrls());
    EXPECT_EQ(title->getAccountUrls().anonymousurl(), base() + "/kr5acc/tovara/anonymous.do");
    EXPECT_TRUE(ServerMgr::instance().getCanAnonymous());
    const std::vector<std::string> sent = requests();
    // Exactly two requests show that the stray answer neither started a guest check nor made the
    // title ask for the URL set again.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "GET /46pelacc/tovaraurl");
    // The device address differs between hosts, so only the start of the request is compared;
    // rfind with position 0 matches at the beginning or not at all.
    EXPECT_EQ(sent[1].rfind("GET /kr5acc/tovara/anonymousEnable.do?macaddress=", 0), 0u) << sent[1];
    EXPECT_FALSE(ViewHelper::isLoading());
}

// A running scene holding the screen, as the title scene holds it.
class TitleStage : public engine::ApplicationDelegate {
public:
    explicit TitleStage(CCBTitle* title) : title_(title) {}
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(title_);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    // A plain pointer that owns nothing: the fixture's reference has to keep the title alive until
    // the scene has taken it.
    CCBTitle* title_;
};

TEST_F(EntryTitleRequests, AfterTheTitleAnimationTheChannelLoginWaitsForTheSdkBehindTheBusyIndicator) {
    ASSERT_NE(title, nullptr);
    // Set before the title's animation end is triggered, so the login finds the SDK not ready and
    // has to wait.
    ChannelMgr::instance()->setIsInitSuccess(false);
    TitleStage stage(title.get());
    journey::Driver driver(stage);
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(1);
    // The end of the animation is called by hand, so the test need not step through its frames.
    title->doAnimationEnd();
    engine::Node* guest = findNamed(title.get(), "tloginBtn");
    engine::Node* channel = findNamed(title.get(), "tovaraBtn");
    ASSERT_TRUE(guest && channel);
    EXPECT_FALSE(guest->isVisible());
    // The channel login takes the x of the guest button's group.
    EXPECT_FLOAT_EQ(channel->getPositionX(), guest->getParent()->getPositionX());
    EXPECT_TRUE(ViewHelper::isLoading());
    driver.step(5);
    // Counts the log lines a login attempt leaves, the only trace it has here. The log is read
    // afresh on each call, so the count covers the whole run so far.
    const auto loginsTried = [&driver] {
        std::size_t count = 0;
        for (const std::string& line : driver.logLines()) {
            count += line.find("ChannelLoginMgrUC::login method not found") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(loginsTried(), 0u);
    // Nothing calls the title here; it has to notice the change by itself within the next two
    // frames.
    ChannelMgr::instance()->setIsInitSuccess(true);
    driver.step(2);
    EXPECT_FALSE(ViewHelper::isLoading());
    // No channel SDK on this host: the login is only logged, once.
    driver.step(5);
    // Five more frames with the count still at 1 show that the waiting stops after the first
    // attempt and does not log in on every frame.
    EXPECT_EQ(loginsTried(), 1u);
}

}  // namespace
