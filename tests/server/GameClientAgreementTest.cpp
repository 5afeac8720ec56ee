#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "net/NetTestHost.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "net/SocketManager.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "standin/StandinServer.h"

namespace {

// Only a missing reply costs this long; awaitReply returns as soon as the reply is taken.
constexpr auto kAwaitBound = std::chrono::seconds(10);
constexpr auto kPollStep = std::chrono::milliseconds(2);

// The game's own connection and request functions against the stand-in server: both sides must agree on frames,
// cipher, envelope and session. The test thread takes the reply actions as the main thread would.
class ServerGameClient : public ::testing::Test {
protected:
    // The old connection goes before the queue is emptied, so a late reply from an earlier test
    // cannot be taken for one of this test's.
    void SetUp() override {
        SocketManager::instance()->disConnect();
        dropQueuedActions();
        Network::instance()->setSid("");
        standin::ServerOptions options;
        // Both ends need the same key, or the server could not decipher the client's commands.
        options.protocolKey = nettest::NetTestHost::kKey;
        ASSERT_TRUE(server.start(options)) << server.error();
        Network::instance()->connect("127.0.0.1", server.tcpPort());
        ASSERT_TRUE(Network::instance()->isConnected());
    }

    // The client hangs up first and the queue is emptied last, which also drops whatever was
    // queued while the two sides were closing.
    void TearDown() override {
        SocketManager::instance()->disConnect();
        server.stop();
        dropQueuedActions();
    }

    // getFirstAction hands over ownership, so each pass destroys one action without executing it;
    // null means the queue is empty.
    static void dropQueuedActions() {
        while (ActionManager::instance()->getFirstAction()) {
        }
    }

    // The executed reply to `cmd`; other actions are executed and passed over.
    std::optional<pb::Result> awaitReply(int cmd) {
        const auto until = std::chrono::steady_clock::now() + kAwaitBound;
        while (std::chrono::steady_clock::now() < until) {
            std::unique_ptr<Action> action = ActionManager::instance()->getFirstAction();
            if (!action) {
                std::this_thread::sleep_for(kPollStep);
                continue;
            }
            action->execute();
            if (action->type != ACTION_NETWORK) continue;
            // The type check above is what makes this downcast valid. The result is returned as a
            // copy because its action is destroyed at the end of this pass.
            const pb::Result* result = static_cast<NetworkAction*>(action.get())->getResult();
            if (result && result->cmd() == cmd) return *result;
        }
        ADD_FAILURE() << "no reply to " << cmd;
        return std::nullopt;
    }

    // Declared before the server, so it is built first and destroyed last.
    nettest::NetTestHost device;
    standin::StandinServer server;
};

TEST_F(ServerGameClient, LoginThenCharacterListUnderTheSessionThenLogout) {
    Network::instance()->login();
    const std::optional<pb::Result> login = awaitReply(pb::CmdTypeLogin);
    ASSERT_TRUE(login);
    ASSERT_EQ(login->code(), 1000) << login->msg();
    pb::User user;
    ASSERT_TRUE(protocol::parsePartial(user, login->obj()));
    EXPECT_EQ(user.name(), "Aster");
    Network::instance()->setSid(user.sid());  // what the scenes' shared reply handling does

    Network::instance()->updateAllPlayer();
    const std::optional<pb::Result> characters = awaitReply(pb::CmdTypePlayerCharacterStatus);
    ASSERT_TRUE(characters);
    EXPECT_EQ(characters->code(), 1000) << characters->msg();

    Network::instance()->sendHeartCmd();
    EXPECT_EQ(awaitReply(pb::CmdTypeHeartbeat)->code(), 1000);
    Network::instance()->logout();
    EXPECT_EQ(awaitReply(pb::CmdTypeLogout)->code(), 1000);

    // Each reply was awaited before the next request, so the record holds login, character list,
    // heartbeat and logout in that order. The login has no session id because SetUp cleared it.
    const std::vector<standin::ReceivedCommand> received = server.control().received();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].cmd, 1001);
    EXPECT_FALSE(received[0].sid);
    EXPECT_EQ(received[1].sid, user.sid());
    EXPECT_EQ(received[3].cmd, 1002);
    EXPECT_EQ(received[3].sid, user.sid());
}

// The first ever login of an account on a server that asks for registration: refused with 9994, then the game's
// registration request creates the role.
TEST_F(ServerGameClient, RegistrationAfterTheRoleNotCreatedReply) {
    // Set before the login, since it is the login that must meet this rule.
    server.state().setNewAccounts(standin::world::GameState::NewAccounts::MustRegister);
    Network::instance()->login();
    EXPECT_EQ(awaitReply(pb::CmdTypeLogin)->code(), pb::CODE_ROLE_NOT_CREATED);
    Network::instance()->registerUser("Mira", 1);
    const std::optional<pb::Result> made = awaitReply(pb::CmdTypeRegisterUser);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->code(), 1000) << made->msg();
    pb::User user;
    ASSERT_TRUE(protocol::parsePartial(user, made->obj()));
    EXPECT_EQ(user.name(), "Mira");
    EXPECT_EQ(user.gender(), 1);
}

}  // namespace
