/*
 * Tests what scenes share: the action queue during scene switches, heartbeats, reconnecting and
 * the replies every scene handles. RecordingScene overrides the visible effects of BaseScene with
 * counters and lists, so the tests read outcomes instead of looking at a screen. CoreSceneSwitch
 * steps the Director by hand on a manual clock. CoreSceneConnection uses a loopback server and
 * feeds time and player id in from its own fields. Queue, connection, session and player data are
 * shared by the process, so the fixtures clean up or restore what they touch.
 */
#include <gtest/gtest.h>

#include <Poco/Net/ServerSocket.h>

#include <algorithm>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/scene/BaseScene.h"
#include "app/scene/SceneMgr.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "host/Analytics.h"
#include "net/NetConnectionFixture.h"
#include "net/Network.h"
#include "net/SocketManager.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "scene/Director.h"
#include "scene/Transition.h"

namespace {

using engine::Director;

// A scene that records what the base class shows and which actions it receives.
class RecordingScene : public BaseScene {
public:
    // Creation takes two steps: the object is made first and init() is run on it before a test
    // sees the scene.
    static engine::Ref<RecordingScene> make() {
        auto scene = engine::make<RecordingScene>();
        scene->init();
        return scene;
    }
    // Records the type rather than the pointer, because the action may already be destroyed when a
    // test looks at the list.
    void actionDidExecute(Action* action) override { received.push_back(action->type); }

    std::vector<std::string> toasts;
    std::vector<int> received;
    int loadingShown = 0;
    int loadingHidden = 0;
    int titleScenes = 0;

protected:
    // Folds colour and duration into the text, so one string comparison covers all three, for
    // example "重連成功 (yellow, 2 s)". Any colour but pure yellow leaves the word out, and the
    // seconds are cut to a whole number.
    void showToast(const std::string& text, const engine::Color3B& color, float seconds) override {
        toasts.push_back(text + (color == engine::Color3B{255, 255, 0} ? " (yellow, " : " (") +
                         std::to_string(static_cast<int>(seconds)) + " s)");
    }
    // Stores the bare text, which lets a test tell a default toast from one with its own colour
    // and duration.
    void showDefaultToast(const std::string& text) override { toasts.push_back(text); }
    void startLoading() override { ++loadingShown; }
    void stopLoading() override { ++loadingHidden; }
    // Counts without leaving the scene, so one scene can be sent to the title several times in a
    // test.
    void gotoTitleScene() override { ++titleScenes; }
};

// An action that counts how often it ran.
class CountingAction : public Action {
public:
    // The counter belongs to the caller and has to outlive every run of the action.
    CountingAction(int type, int* runs) : Action(type), runs_(runs) {}
    void execute() override { ++*runs_; }

private:
    int* runs_;
};

class CoreSceneSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        engine::Clock::instance().useManual(0);
        // getFirstAction() hands over ownership, so each action taken out is destroyed at once and
        // the loop ends when the shared queue is empty.
        while (ActionManager::instance()->getFirstAction()) {
        }
    }
    void TearDown() override {
        Director::instance().reset();
        engine::Clock::instance().useReal();
        while (ActionManager::instance()->getFirstAction()) {
        }
    }
    // The clock moves before the loop runs, so the frame already sees the elapsed time.
    static void frame(double dt = 0.1) {
        engine::Clock::instance().advance(dt);
        Director::instance().mainLoop();
    }
};

TEST_F(CoreSceneSwitch, ActionsWaitThroughATransitionAndNoneIsLost) {
    auto first = RecordingScene::make();
    SceneMgr::instance()->gotoScene(first.get());
    frame();
    ASSERT_EQ(BaseScene::getCurrentBaseScene(), first.get());

    auto second = RecordingScene::make();
    SceneMgr::instance()->gotoScene(second.get(), SceneMgr::TRANSITION_FADE);
    frame();
    // While the fade runs, the director's scene is the transition and not a BaseScene, so nobody
    // can receive actions yet.
    ASSERT_EQ(BaseScene::getCurrentBaseScene(), nullptr) << "the transition runs";
    int runs[3] = {};
    for (int i = 0; i < 3; ++i)
        ActionManager::instance()->addAction(std::make_unique<CountingAction>(100 + i, &runs[i]));
    frame(0.1);
    EXPECT_TRUE(second->received.empty());
    EXPECT_EQ(runs[0], 1) << "the first action was executed and put back";
    // Each drain of the frame (outgoing and incoming scene) put its front action back: the order is rotated, and
    // the first action now waits behind the next.
    std::vector<std::unique_ptr<Action>> queued;
    while (auto action = ActionManager::instance()->getFirstAction()) queued.push_back(std::move(action));
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_NE(queued[0]->type, 100);
    // Compares each action with the one after it and the last with the first. For the order 102,
    // 100, 101 the successor of 102 is 100 + (2 + 1) % 3 = 100, so any rotation passes while a
    // swap or a loss fails.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(queued[(i + 1) % 3]->type, 100 + (queued[i]->type - 100 + 1) % 3) << "still in cyclic order";
    // Goes back in the order it was taken out, so the inspection does not disturb the queue.
    for (auto& action : queued) ActionManager::instance()->addAction(std::move(action));

    // Ten frames of 0.1 s let the fade finish and the waiting actions reach the second scene.
    for (int i = 0; i < 10; ++i) frame(0.1);
    ASSERT_EQ(BaseScene::getCurrentBaseScene(), second.get());
    EXPECT_FALSE(ActionManager::instance()->hasAction());
    std::vector<int> received = second->received;
    // Sorted because the rotation leaves open which action arrives first; what counts is that each
    // arrives exactly once.
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, (std::vector<int>{100, 101, 102})) << "nothing is lost";
    // An action runs each time it is offered, even if no scene takes it, so execute() has to bear
    // being repeated.
    EXPECT_GE(runs[0], 2) << "executed again when it was offered again";
    EXPECT_TRUE(first->received.empty());
}

TEST_F(CoreSceneSwitch, TransitionsByValue) {
    auto scene = RecordingScene::make();
    SceneMgr& scenes = *SceneMgr::instance();
    EXPECT_EQ(scenes.createTransition(scene.get(), SceneMgr::TRANSITION_NONE).get(), scene.get());
    // A value that names no transition acts like TRANSITION_NONE: the scene itself comes back,
    // unwrapped.
    EXPECT_EQ(scenes.createTransition(scene.get(), 7).get(), scene.get());
    EXPECT_NE(
        dynamic_cast<engine::FadeTransition*>(scenes.createTransition(scene.get(), SceneMgr::TRANSITION_FADE).get()),
        nullptr);
    EXPECT_NE(dynamic_cast<engine::TileFadeTransition*>(
                  scenes.createTransition(scene.get(), SceneMgr::TRANSITION_FADE_TR).get()),
              nullptr);
    // A null scene has to be accepted even with a transition requested; the director was reset in
    // SetUp and still runs nothing.
    scenes.gotoScene(nullptr, SceneMgr::TRANSITION_FADE);
    EXPECT_EQ(Director::instance().getRunningScene(), nullptr);
}

// Scenes against the real connection to a loopback server.
class CoreSceneConnection : public nettest::NetConnectionFixture {
protected:
    void SetUp() override {
        NetConnectionFixture::SetUp();
        // The time of the last heartbeat is shared by all scenes, so a value from an earlier test
        // would suppress the first one here.
        BaseScene::resetHeartbeatClock();
        // Both callbacks read fields of the fixture, so a test changes the time or the player just
        // by assigning to them.
        BaseScene::setClockSource([this] { return now; });
        BaseScene::setPlayerIdSource([this] { return playerId; });
    }
    void TearDown() override {
        // The callbacks capture this fixture and have to be replaced before it is destroyed.
        BaseScene::setClockSource([] { return 0.0; });
        BaseScene::setPlayerIdSource([] { return UserData::instance()->getPlayerId(); });
        NetConnectionFixture::TearDown();
    }
    static pb::Result result(int cmd, int code, const std::string& payload) {
        pb::Result reply;
        reply.set_cmd(cmd);
        reply.set_code(code);
        // An empty payload leaves the field unset, which is how the refusals below are built.
        if (!payload.empty()) reply.set_obj(payload);
        return reply;
    }

    double now = 1000.0;
    int playerId = 7;
};

TEST_F(CoreSceneConnection, HeartbeatIntervalRunsOnAcrossScenes) {
    server->setAutoReply(false);
    connect();
    auto& sockets = *SocketManager::instance();
    auto first = RecordingScene::make();
    auto second = RecordingScene::make();
    // Clock readings, the scene that sends, and the heartbeats queued in all after that step.
    const struct {
        double at;
        RecordingScene* scene;
        int player;
        std::size_t queued;
    } steps[] = {
        {1000.0, first.get(), 7, 1},  {1005.0, first.get(), 7, 1},   {1009.9, second.get(), 7, 1},
        {1010.0, second.get(), 7, 2}, {1030.0, second.get(), -1, 2}, {1030.0, second.get(), 0, 3},
    };
    // The interval is 10 s whichever scene asks: 1009.9 is still too early and 1010.0 sends. At
    // 1030 a player id of -1 blocks the heartbeat without using up the interval, so id 0 sends at
    // the very same time.
    for (const auto& step : steps) {
        now = step.at;
        playerId = step.player;
        step.scene->sendHeartbeat();
        EXPECT_EQ(sockets.queuedCount(), step.queued) << step.at;
    }
    // The command travels over a real socket, so the test waits for its arrival before reading the
    // first entry.
    ASSERT_TRUE(server->awaitCommands(1));
    EXPECT_EQ(server->commands()[0].cmd(), pb::CmdTypeHeartbeat);
}

TEST_F(CoreSceneConnection, ReconnectSucceedsOnTheSecondTry) {
    // The port has to be read before the server is destroyed, since the later listener opens on
    // the same one.
    const int port = server->port();
    server.reset();
    SocketManager::instance()->setAddress("127.0.0.1", port);
    SocketManager::instance()->reConnect();
    auto scene = RecordingScene::make();
    scene->armReconnectToast();

    scene->handleReconnectLogic(0.0f);  // the first try finds nobody listening
    scene->handleReconnectLogic(1.5f);
    EXPECT_TRUE(scene->toasts.empty());
    // Listening is enough for the retry to succeed: the system completes the TCP handshake without
    // any accept() call.
    Poco::Net::ServerSocket listener(Poco::Net::SocketAddress("127.0.0.1", static_cast<Poco::UInt16>(port)));
    scene->handleReconnectLogic(1.5f);  // 3 s: the second try connects

    EXPECT_EQ(scene->toasts, (std::vector<std::string>{"重連成功 (yellow, 2 s)"}));
    EXPECT_EQ(scene->loadingHidden, 1);
    EXPECT_FALSE(scene->isReconnectToastPending());
    EXPECT_FALSE(SocketManager::instance()->hasSocketError());
    // Another 8 s would go past the five-second limit, but the successful reconnect has already
    // cleared the pending toast.
    for (int i = 0; i < 4; ++i) scene->handleReconnectLogic(2.0f);
    EXPECT_EQ(scene->toasts.size(), 1u) << "the reconnecting toast never shows";
    EXPECT_EQ(scene->loadingShown, 0);
    EXPECT_EQ(scene->titleScenes, 0);
}

TEST_F(CoreSceneConnection, FailedTriesShowTheToastAfterFiveSecondsThenReturnToTheTitle) {
    const int port = server->port();
    server.reset();
    SocketManager::instance()->setAddress("127.0.0.1", port);
    Network::instance()->setSid("kept-until-given-up");

    auto quiet = RecordingScene::make();
    quiet->setReconnectEnabled(false);
    quiet->armReconnectToast();
    SocketManager::instance()->reConnect();
    // Thirty seconds pass without toast, title or loss of the session id, because this scene has
    // reconnecting switched off.
    for (int i = 0; i < 10; ++i) quiet->handleReconnectLogic(3.0f);
    EXPECT_TRUE(quiet->toasts.empty());
    EXPECT_EQ(quiet->titleScenes, 0);
    EXPECT_EQ(Network::instance()->getSid(), "kept-until-given-up");

    auto scene = RecordingScene::make();
    scene->armReconnectToast();
    SocketManager::instance()->reConnect();
    // The steps add up to 5 s, the moment the toast appears and the loading display starts.
    const float steps[] = {0.0f, 3.0f, 2.0f};
    for (float dt : steps) scene->handleReconnectLogic(dt);
    EXPECT_EQ(scene->toasts, (std::vector<std::string>{"網絡連接斷開，重連中"}));
    EXPECT_EQ(scene->loadingShown, 1);
    // Twelve more seconds bring the scene to the point of giving up. It goes to the title once,
    // although further calls may follow, and clears the session id.
    for (int i = 0; i < 4; ++i) scene->handleReconnectLogic(3.0f);
    EXPECT_EQ(scene->titleScenes, 1);
    EXPECT_EQ(Network::instance()->getSid(), "");
    EXPECT_EQ(scene->toasts.size(), 1u);
    // The title that follows says why the player stands there, once.
    for (const bool first : {true, false}) {
        // Each pass makes a new scene, so the notice has to be kept outside the scene that gave
        // up, and showing it uses it up.
        auto title = RecordingScene::make();
        title->onEnter();
        EXPECT_EQ(title->toasts,
                  first ? std::vector<std::string>{BaseScene::kConnectionLostText} : std::vector<std::string>{});
        title->onExit();
    }
}

TEST_F(CoreSceneConnection, CommonRepliesOfEveryScene) {
    auto scene = RecordingScene::make();
    host::AnalyticsRecorder::clear();
    UserData* player = UserData::instance();

    pb::User user;
    user.set_sid("sid-4f2a9c");
    user.set_name("Ann");
    user.set_gender(0);
    user.mutable_playstatus()->set_playerid(42);
    // Carries the same full payload as the accepted login below, so only the result code can
    // explain why no session id is stored.
    auto refused = result(pb::CmdTypeLogin, 1003, protocol::serializePartial(user));
    scene->handleCommonNetworkResponse(&refused);
    EXPECT_EQ(Network::instance()->getSid(), "");
    auto login = result(pb::CmdTypeLogin, 1000, protocol::serializePartial(user));
    scene->handleCommonNetworkResponse(&login);
    EXPECT_EQ(Network::instance()->getSid(), "sid-4f2a9c");
    EXPECT_EQ(player->getName(), "Ann");
    EXPECT_EQ(player->getPlayerId(), 42);
    EXPECT_EQ(logLinesWith("登录成功"), 1);
    EXPECT_EQ(logLinesWith("sid-4f2a9c"), 0) << "the session id never reaches the log";
    const auto reports = host::AnalyticsRecorder::reports();
    // Gender 0 is reported as "1". The reply holds neither an age nor an account type, so "18" and
    // "10" do not come from the server.
    const host::AnalyticsReport expected[] = {{"setAccount", {"42"}},
                                              {"setAccountType", {"42", "10"}},
                                              {"setAccountName", {"42", "Ann"}},
                                              {"setGender", {"42", "1"}},
                                              {"setAge", {"42", "18"}}};
    // Searches the whole list, so neither the order of the reports nor additional ones matter.
    for (const auto& report : expected)
        EXPECT_NE(std::find(reports.begin(), reports.end(), report), reports.end()) << report.operation;

    // Troop slots true, false, true: mask 5, so points 1 and 3 are open and 2 and 4 closed.
    pb::PlayerCharacterStatus troops;
    for (bool slot : {true, false, true}) troops.add_troopstatus(slot);
    auto status = result(pb::CmdTypePlayerCharacterStatus, 1000, protocol::serializePartial(troops));
    scene->handleCommonNetworkResponse(&status);
    const std::vector<std::pair<int, bool>> points = {{1, true}, {2, false}, {3, true}, {4, false}, {8, false}};
    for (const auto& [point, open] : points) EXPECT_EQ(player->isUnlockPoint(point), open) << point;
    // Refusals without payload leave the player's state alone.
    auto refusal = result(pb::CmdTypePlayerCharacterStatus, 1003, "");
    scene->handleCommonNetworkResponse(&refusal);
    auto statusRefusal = result(pb::CmdTypePlayerStatusUpdate, 1003, "");
    scene->handleCommonNetworkResponse(&statusRefusal);
    EXPECT_TRUE(player->isUnlockPoint(3));
    EXPECT_EQ(player->getPlayerId(), 42);
    // One line for the accepted reply and none for the refusal, which shows that the refusal was
    // not processed as data.
    EXPECT_EQ(logLinesWith("PLAYER_CHARACTER_STATUS player count"), 1);
    EXPECT_EQ(logLinesWith("用户有数据更新"), 0);
    // Nine open slots against eight points: point 8 opens, while the ninth slot has no effect.
    pb::PlayerCharacterStatus nine;
    for (int i = 0; i < 9; ++i) nine.add_troopstatus(true);
    auto all = result(pb::CmdTypePlayerCharacterStatus, 1000, protocol::serializePartial(nine));
    scene->handleCommonNetworkResponse(&all);
    EXPECT_TRUE(player->isUnlockPoint(8));
    EXPECT_FALSE(player->isUnlockPoint(9));

    // An authentication failure on a heartbeat returns to the title; the session id stays.
    auto denied = result(pb::CmdTypeHeartbeat, 9998, "");
    scene->handleCommonNetworkResponse(&denied);
    EXPECT_EQ(scene->titleScenes, 1);
    EXPECT_EQ(Network::instance()->getSid(), "sid-4f2a9c");

    auto logout = result(pb::CmdTypeLogout, 1003, "");
    // Logging out goes through even with a refusal code: the loading display is stopped, the
    // session id is cleared and the title is shown again.
    scene->handleCommonNetworkResponse(&logout);
    EXPECT_EQ(scene->titleScenes, 2);
    EXPECT_EQ(scene->loadingHidden, 1);
    EXPECT_EQ(Network::instance()->getSid(), "");
    // A null reply has to be ignored; the test passes here by returning from the call.
    scene->handleCommonNetworkResponse(nullptr);
}

}  // namespace
