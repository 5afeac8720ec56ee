/*
 * Runs the client's network stack against a loopback server and checks how requests, replies and
 * lost connections move through it. A request enters the queue of SocketManager, goes out when no
 * other is in flight, and stays queued until its reply has been executed as an action. Replies,
 * pushes and losses come back through ActionManager, so the tests take actions from there and
 * execute them in place of the main thread. With automatic replies off, a test writes the server's
 * bytes itself and so decides when, and how broken, an answer arrives. Waits on the server or the
 * sender come before checks that depend on the other threads.
 */
#include <gtest/gtest.h>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "core/NotificationCenter.h"
#include "net/NetConnectionFixture.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "net/ReConnectAction.h"
#include "net/SocketConnector.h"
#include "net/SocketManager.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using nettest::NetConnectionFixture;

class NetConnection : public NetConnectionFixture {
protected:
    // The next action, which must be a reply; executed as the main thread would.
    std::unique_ptr<NetworkAction> awaitReply() {
        // The type is checked first because the cast below is unchecked. A missing or different
        // action records a failure and gives null, which is why callers test the pointer before
        // they read the result.
        std::unique_ptr<Action> action = awaitAction();
        if (!action || action->type != ACTION_NETWORK) {
            ADD_FAILURE() << "no reply action";
            return nullptr;
        }
        // Executing is what releases the request in flight; a test that needs the moment before
        // that takes the action with awaitAction() instead.
        action->execute();
        return std::unique_ptr<NetworkAction>(static_cast<NetworkAction*>(action.release()));
    }

    // Builds a successful server message. With a serial it answers the request of that number;
    // with nullopt the field stays unset, which makes it a push.
    pb::Result result(int cmd, std::optional<int> serial) {
        pb::Result out;
        out.set_cmd(cmd);
        out.set_code(nettest::LoopbackServer::kSuccess);
        if (serial) out.set_seqid(*serial);
        return out;
    }

    SocketManager& sockets = *SocketManager::instance();
    Network& network = *Network::instance();
};

TEST_F(NetConnection, LoginGoesOutAndItsReplyReleasesTheRequest) {
    connect();
    network.login();
    ASSERT_TRUE(server->awaitCommands(1));
    pb::Command login = server->commands()[0];
    EXPECT_EQ(login.cmd(), pb::CmdTypeLogin);
    EXPECT_FALSE(login.has_sid()) << "login clears the session first";
    pb::User user;
    ASSERT_TRUE(protocol::parsePartial(user, login.obj()));
    EXPECT_EQ(user.deviceid(), "unknown udid");
    EXPECT_EQ(user.ver(), "1.2");

    auto reply = awaitReply();
    // The reply has been executed by now, so the checks on waiting and idle below see the state
    // after the release.
    ASSERT_TRUE(reply && reply->getResult());
    EXPECT_EQ(reply->getResult()->cmd(), pb::CmdTypeLogin);
    EXPECT_EQ(reply->getResult()->code(), 1000);
    EXPECT_EQ(reply->getResult()->seqid(), login.seqid());
    EXPECT_FALSE(sockets.isWaiting());
    EXPECT_TRUE(sockets.isIdle());
    EXPECT_EQ(logLinesWith("====== send seqid = " + std::to_string(login.seqid()) + ", cmd = 1001"), 1);
    EXPECT_EQ(threadsNamed("kr5Thread"), 1) << "the reactor runs on its named thread";
    EXPECT_EQ(threadsNamed("kr5Sender"), 1);
    network.disConnect();
    EXPECT_EQ(threadsNamed("kr5Thread") + threadsNamed("kr5Sender"), 0) << "a disconnect joins both";
}

// The second connect comes without a disconnect in between. The server counts connections over its
// lifetime, so 2 means the new one was accepted, and the reply that follows shows that it carries
// traffic.
TEST_F(NetConnection, ConnectingAgainReplacesTheConnection) {
    connect();
    network.connect("127.0.0.1", server->port());
    ASSERT_TRUE(server->awaitConnections(2));
    EXPECT_TRUE(network.isConnected());
    network.openCity(2);
    auto reply = awaitReply();
    ASSERT_TRUE(reply && reply->getResult());
    EXPECT_EQ(reply->getResult()->cmd(), pb::CmdTypeOpenCity);
}

// A new connection over a live one, as the title's server pick makes after a session ended with a request in flight:
// the old connection's requests go with it, and the first request of the new one goes out at once.
TEST_F(NetConnection, ConnectingAgainDropsTheRequestsOfTheOldConnection) {
    server->setAutoReply(false);
    connect();
    // The first request goes out and gets no answer, so the second stays in the queue behind it.
    network.openCity(1);
    network.receiveMission(1);
    ASSERT_TRUE(server->awaitCommands(1));
    const std::uint64_t drops = sockets.queueDrops();
    network.connect("127.0.0.1", server->port());
    ASSERT_TRUE(server->awaitConnections(2));
    EXPECT_FALSE(sockets.isWaiting());
    EXPECT_TRUE(sockets.isIdle());
    // The counter rises once for each emptying of the queue, not once for each request: two
    // requests were discarded here and it grows by 1.
    EXPECT_EQ(sockets.queueDrops(), drops + 1);
    server->setAutoReply(true);
    network.openCity(2);
    auto reply = awaitReply();
    ASSERT_TRUE(reply && reply->getResult());
    EXPECT_EQ(reply->getResult()->cmd(), pb::CmdTypeOpenCity);
    ASSERT_EQ(server->commands().size(), 2u) << "the unsent mission request stayed with the old connection";
    EXPECT_EQ(reply->getResult()->seqid(), server->commands()[1].seqid());
    EXPECT_FALSE(sockets.hasSocketError());
}

TEST_F(NetConnection, ReplySplitInsideItsLengthPrefixStillMakesOneFrame) {
    server->setAutoReply(false);
    connect();
    network.openCity(3);
    ASSERT_TRUE(server->awaitCommands(1));
    // The serial comes from the command the server received, so this frame counts as the answer to
    // the request in flight.
    Bytes frame = server->frameOf(result(pb::CmdTypeOpenCity, server->commands()[0].seqid()));
    // Only two of the four length bytes go out, so the reader must keep them until the rest
    // arrives.
    server->sendRaw(Bytes(frame.begin(), frame.begin() + 2));
    ASSERT_TRUE(awaitSenderSteps(3));
    EXPECT_FALSE(ActionManager::instance()->hasAction()) << "half a length is no frame";
    server->sendRaw(Bytes(frame.begin() + 2, frame.end()));
    auto reply = awaitReply();
    ASSERT_TRUE(reply && reply->getResult());
    EXPECT_EQ(reply->getResult()->cmd(), pb::CmdTypeOpenCity);
    EXPECT_FALSE(sockets.isWaiting());
}

// Follows two requests through the queue. Sending, receiving the reply and executing it are
// separate stages, and only the last lets the second request out.
TEST_F(NetConnection, OneRequestIsInFlightUntilItsReplyHasBeenExecuted) {
    server->setAutoReply(false);
    connect();
    network.receiveMission(1);
    network.completeMission(1);
    ASSERT_TRUE(server->awaitCommands(1));
    ASSERT_TRUE(awaitSenderSteps(3));
    EXPECT_EQ(server->commands().size(), 1u) << "the second request waits";
    EXPECT_TRUE(sockets.isWaiting());
    EXPECT_EQ(sockets.queuedCount(), 2u) << "the request in flight stays queued";

    pb::Command first = server->commands()[0];
    server->sendResult(result(first.cmd(), first.seqid()));
    // Taken without executing it, unlike awaitReply(), so that the state between arrival and
    // execution can be checked.
    std::unique_ptr<Action> reply = awaitAction();
    ASSERT_TRUE(reply);
    ASSERT_TRUE(awaitSenderSteps(3));
    EXPECT_EQ(server->commands().size(), 1u) << "a reply releases only once the main thread has executed it";

    reply->execute();
    ASSERT_TRUE(server->awaitCommands(2));
    pb::Command second = server->commands()[1];
    EXPECT_EQ(second.cmd(), pb::CmdTypeCompleteMission);
    // Serials run from 0 to 99 and wrap: after 41 comes 42, after 99 comes 0.
    EXPECT_EQ(second.seqid(), (first.seqid() + 1) % 100);
}

// A message without a serial is delivered as an action like a reply, but executing it leaves the
// request in flight and the queue as they were. The real answer, sent afterwards, then releases
// the request.
TEST_F(NetConnection, APushReachesTheSceneButReleasesNothing) {
    server->setAutoReply(false);
    connect();
    network.loadShopData(2);
    ASSERT_TRUE(server->awaitCommands(1));
    server->sendResult(result(pb::CmdTypePlayerStatusUpdate, std::nullopt));
    auto push = awaitReply();
    ASSERT_TRUE(push && push->getResult());
    EXPECT_EQ(push->getResult()->cmd(), pb::CmdTypePlayerStatusUpdate);
    EXPECT_FALSE(push->getResult()->has_seqid());
    EXPECT_TRUE(sockets.isWaiting()) << "the request in flight still waits";
    EXPECT_EQ(sockets.queuedCount(), 1u);

    server->sendResult(result(pb::CmdTypeShopShow, server->commands()[0].seqid()));
    auto reply = awaitReply();
    ASSERT_TRUE(reply && reply->getResult());
    EXPECT_FALSE(sockets.isWaiting());
    EXPECT_TRUE(sockets.isIdle());
}

TEST_F(NetConnection, DeveloperCommandsAwaitNoReplyAndTownPollsAreNotLogged) {
    server->setAutoReply(false);
    connect();
    // The server answers nothing in this test, so if this command held the line, the poll after it
    // would never be sent and the wait for two commands would fail.
    network.debug("gold", 100);
    network.loadOtherPlayerLocation(-1, 0, 1, true, true, true);
    ASSERT_TRUE(server->awaitCommands(2)) << "the poll goes out without a reply to the developer command";
    EXPECT_EQ(server->commands()[0].cmd(), pb::CmdTypeDebug);
    EXPECT_EQ(server->commands()[1].cmd(), pb::CmdTypeOtherPlayerLocation);
    EXPECT_EQ(logLinesWith(", cmd = 999"), 1);
    EXPECT_EQ(logLinesWith(", cmd = 1049"), 0);
    // Only the poll is left: the developer command has been sent and does not stay queued for an
    // answer.
    EXPECT_EQ(sockets.queuedCount(), 1u) << "the poll is in flight";
}

// One write carries three frames: an empty one, a push and the reply. Two actions must come of
// them, in stream order. Had the empty frame made an action, the first command checked below would
// not be the push.
TEST_F(NetConnection, FramesOfOneReadComeOneByOneInOrderAndAnEmptyOneIsSkipped) {
    server->setAutoReply(false);
    connect();
    network.loadShopData(2);
    ASSERT_TRUE(server->awaitCommands(1));
    Bytes burst{0, 0, 0, 0};  // an empty frame
    for (const pb::Result& r : {result(pb::CmdTypePlayerStatusUpdate, std::nullopt),
                                result(pb::CmdTypeShopShow, server->commands()[0].seqid())}) {
        Bytes frame = server->frameOf(r);
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    server->sendRaw(burst);
    auto first = awaitReply();
    auto second = awaitReply();
    ASSERT_TRUE(first && first->getResult() && second && second->getResult());
    EXPECT_EQ(first->getResult()->cmd(), pb::CmdTypePlayerStatusUpdate);
    EXPECT_EQ(second->getResult()->cmd(), pb::CmdTypeShopShow);
    EXPECT_FALSE(sockets.isWaiting());
}

// A heartbeat has no payload but does carry a serial, so it is answered and released like other
// requests. Only its log line is left out.
TEST_F(NetConnection, HeartbeatGoesOutWithoutPayloadOrSendLine) {
    connect();
    network.sendHeartCmd();
    ASSERT_TRUE(server->awaitCommands(1));
    pb::Command beat = server->commands()[0];
    EXPECT_EQ(beat.cmd(), pb::CmdTypeHeartbeat);
    EXPECT_FALSE(beat.has_obj());
    EXPECT_TRUE(beat.has_seqid());
    auto reply = awaitReply();
    ASSERT_TRUE(reply && reply->getResult());
    EXPECT_EQ(reply->getResult()->cmd(), pb::CmdTypeHeartbeat);
    EXPECT_FALSE(sockets.isWaiting());
    EXPECT_EQ(logLinesWith("====== send seqid"), 0) << "heartbeats are not logged";
}

// Walks through a whole loss and recovery: a frame cut short, one reconnect action, the old queue
// dropped, a request made while disconnected, and its reply over the new connection. The order
// matters, since each stage starts from the state the one before it left.
TEST_F(NetConnection, CloseInMidFrameThenReconnectAndTheNextReplyParses) {
    server->setAutoReply(false);
    connect();
    network.openCity(3);
    ASSERT_TRUE(server->awaitCommands(1));
    network.openCity(4);  // queued behind the one in flight; dropped with the connection
    Bytes frame = server->frameOf(result(pb::CmdTypeOpenCity, server->commands()[0].seqid()));
    server->sendRaw(Bytes(frame.begin(), frame.begin() + 7));  // length and 3 body bytes
    ASSERT_TRUE(awaitSenderSteps(3));
    server->closeClient();

    std::unique_ptr<Action> lost = awaitAction();
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->type, ACTION_RECONNECT);
    EXPECT_TRUE(sockets.hasSocketError());
    ASSERT_TRUE(awaitSenderSteps(3));
    EXPECT_FALSE(ActionManager::instance()->hasAction()) << "one reconnect action, however often it reads";
    EXPECT_TRUE(awaitNoThreadNamed("kr5Thread")) << "the reactor stops rather than spin on the closed socket";

    // Taken after the loss but before the action runs, so the rise of 1 belongs to that action.
    // The queue still holds cities 3 and 4 at this point.
    const std::uint64_t drops = sockets.queueDrops();
    lost->execute();
    EXPECT_TRUE(sockets.isIdle()) << "nothing of the old connection is resent";
    EXPECT_EQ(sockets.queueDrops(), drops + 1) << "a waiting caller can tell that its request went";
    // It must come after the action above, which empties the queue; queued earlier, it would be
    // dropped with the old requests.
    network.openCity(5);  // made during the tries: waits for the connection
    EXPECT_EQ(sockets.queuedCount(), 1u);
    // Switched on before the reconnect, because the waiting request goes out as soon as the
    // connection stands and needs an answer.
    server->setAutoReply(true);
    // The first try needs no waiting time, so a step of 0 seconds is enough to connect.
    EXPECT_EQ(sockets.doReConnectLogic(0.0f), SocketManager::RECONNECT_SUCCEEDED);
    EXPECT_EQ(sockets.queueDrops(), drops + 1) << "the request made during the tries is still to go out";
    ASSERT_TRUE(server->awaitConnections(2));
    EXPECT_FALSE(sockets.hasSocketError()) << "a fresh connector";

    auto reply = awaitReply();
    ASSERT_TRUE(reply && reply->getResult()) << "the half frame was dropped with the old connection";
    EXPECT_EQ(reply->getResult()->cmd(), pb::CmdTypeOpenCity);
    EXPECT_EQ(reply->getResult()->code(), 1000);
    ASSERT_TRUE(awaitSenderSteps(3));
    // The two are city 3 from the old connection and city 5 from the new one; city 4 never went
    // out.
    ASSERT_EQ(server->commands().size(), 2u) << "the request made during the tries goes out once";
    pb::NumCmdObj city;
    ASSERT_TRUE(protocol::parsePartial(city, server->commands()[1].obj()));
    EXPECT_EQ(city.numvalue(), 5);
    // After a success the tries are over: even a full 3 seconds starts no new one.
    EXPECT_EQ(sockets.doReConnectLogic(3.0f), SocketManager::RECONNECT_IDLE);
}

TEST_F(NetConnection, FiveFailedTriesThenGiveUpAndDropWhatWaited) {
    // Read before the reset, which leaves the server pointer null.
    const int deadPort = server->port();
    server.reset();  // nothing listens there any more
    int connectErrors = 0;
    // Each failed try posts this notification, so the counter gives the number of tries made.
    engine::NotificationCenter::instance().addObserver(this, "SOCKET_CONNECT_ERROR",
                                                       [&](engine::Object*) { ++connectErrors; });
    sockets.setAddress("127.0.0.1", deadPort);
    sockets.reConnect();
    network.openCity(9);  // queued during the tries
    EXPECT_EQ(sockets.queuedCount(), 1u);
    const std::uint64_t drops = sockets.queueDrops();

    // Frame times in seconds against the state each step should report: a try at 0, 3, 6, 9 and 12 s.
    const struct {
        float delta;
        SocketManager::ReconnectState state;
        int tries;
    } steps[] = {
        {0.0f, SocketManager::RECONNECT_WAITING, 1}, {1.0f, SocketManager::RECONNECT_WAITING, 1},
        {2.0f, SocketManager::RECONNECT_WAITING, 2}, {2.9f, SocketManager::RECONNECT_WAITING, 2},
        {0.1f, SocketManager::RECONNECT_WAITING, 3}, {3.0f, SocketManager::RECONNECT_WAITING, 4},
        {3.0f, SocketManager::RECONNECT_GAVE_UP, 5}, {3.0f, SocketManager::RECONNECT_IDLE, 5},
    };
    // Time adds up between tries: 1.0 and then 2.0 reach 3 seconds and cause the second try, 2.9
    // falls short, and 0.1 more causes the third. The fifth failure gives up in the same step, and
    // the step after it reports idle with the count still at 5.
    for (const auto& step : steps) {
        EXPECT_EQ(sockets.doReConnectLogic(step.delta), step.state);
        EXPECT_EQ(connectErrors, step.tries);
    }
    EXPECT_EQ(sockets.queuedCount(), 0u) << "requests of the lost session do not wait for the next login";
    EXPECT_EQ(sockets.queueDrops(), drops + 1);

    // A reconnect action executed again, as when no scene took it, starts over with five tries.
    sockets.reConnect();
    EXPECT_EQ(sockets.doReConnectLogic(0.0f), SocketManager::RECONNECT_WAITING);
    ReConnectAction().execute();
    // One try was already spent before the action ran. Counting from zero here shows that five
    // fresh ones follow, where a continued series would have only four left.
    connectErrors = 0;
    int state = SocketManager::RECONNECT_WAITING;
    // Steps of 3 seconds make each frame due for a try, so five are enough; the limit of 10 ends
    // the loop even if the state never changes.
    for (int frame = 0; frame < 10 && state == SocketManager::RECONNECT_WAITING; ++frame) {
        state = sockets.doReConnectLogic(3.0f);
    }
    EXPECT_EQ(state, SocketManager::RECONNECT_GAVE_UP);
    EXPECT_EQ(connectErrors, 5);
    // The callback refers to a local counter, so it is removed before that counter goes out of
    // scope.
    engine::NotificationCenter::instance().removeAllObservers(this);
}

// A disconnect while the tries run ends them: no later frame tries again.
TEST_F(NetConnection, ADisconnectEndsTheTriesUnderWay) {
    const int deadPort = server->port();
    server.reset();
    sockets.setAddress("127.0.0.1", deadPort);
    sockets.reConnect();
    EXPECT_EQ(sockets.doReConnectLogic(0.0f), SocketManager::RECONNECT_WAITING);
    sockets.disConnect();
    // Three seconds would make the second try due, so idle here shows that the series was
    // cancelled and not merely waiting.
    EXPECT_EQ(sockets.doReConnectLogic(3.0f), SocketManager::RECONNECT_IDLE);
    EXPECT_FALSE(sockets.isConnected());
}

// Read as signed big-endian numbers, the prefixes are -16 and 2147483647. Both are refused before
// a body is read, and the connection is given up with the same reconnect action that a close by
// the server causes.
TEST_F(NetConnection, NegativeAndHugeLengthsCountAsAPeerClose) {
    for (Bytes prefix : {Bytes{0xFF, 0xFF, 0xFF, 0xF0}, Bytes{0x7F, 0xFF, 0xFF, 0xFF}}) {
        server->setAutoReply(false);
        connect();
        network.openCity(1);
        ASSERT_TRUE(server->awaitCommands(server->commands().size() + 1));
        // The loop variable is a copy, so the body bytes can be appended to it; its first byte
        // stays as it was and tells the rounds apart further down.
        prefix.insert(prefix.end(), {1, 2, 3, 4});
        server->sendRaw(prefix);
        std::unique_ptr<Action> lost = awaitAction();
        ASSERT_TRUE(lost);
        EXPECT_EQ(lost->type, ACTION_RECONNECT);
        EXPECT_TRUE(sockets.hasSocketError());
        // Log lines add up over the rounds: the first prefix, starting with 0xFF, leaves one, and
        // the second brings the count to two.
        EXPECT_EQ(logLinesWith("is out of bounds"), prefix[0] == 0xFF ? 1 : 2);
        sockets.disConnect();
        server->closeClient();
        ASSERT_TRUE(server->awaitConnections(server->connections()));
        server = std::make_unique<nettest::LoopbackServer>(device.cipher());
    }
}

// A well-framed body that cannot be deciphered still produces a network action, but one that is
// dropped when executed. The request stays in flight, and a proper reply on the same connection
// releases it later.
TEST_F(NetConnection, AnUndecipherableFrameReachesNoSceneAndReleasesNothing) {
    server->setAutoReply(false);
    connect();
    network.openCity(1);
    ASSERT_TRUE(server->awaitCommands(1));
    server->sendRaw(Bytes{0, 0, 0, 5, 1, 2, 3, 4, 5});  // not a whole number of cipher blocks
    ASSERT_TRUE(awaitSenderSteps(0));
    std::unique_ptr<Action> action = awaitAction();
    ASSERT_TRUE(action);
    ASSERT_EQ(action->type, ACTION_NETWORK);
    // Put back so that the manager itself runs it. The empty queue afterwards tells dropping from
    // offering, because an offered action with no scene to take it would return to the queue.
    ActionManager::instance()->addAction(std::move(action));
    ActionManager::instance()->executeAllActions();  // no scene runs: an offered action would go back
    EXPECT_FALSE(ActionManager::instance()->hasAction()) << "dropped, not offered";
    EXPECT_TRUE(sockets.isWaiting());
    EXPECT_EQ(sockets.queuedCount(), 1u);

    server->sendResult(result(pb::CmdTypeOpenCity, server->commands()[0].seqid()));
    auto reply = awaitReply();
    ASSERT_TRUE(reply && reply->getResult()) << "the connection goes on";
    EXPECT_FALSE(sockets.isWaiting());
}

}  // namespace

namespace {

// A reply that never comes, or comes undecipherable and is never followed by one, would hold the request in flight
// for good: once the time-out passes with nothing coming in, the connection counts as lost.
TEST_F(NetConnection, ARequestUnansweredPastTheTimeOutCountsAsAPeerLoss) {
    // Set before connecting, and short so that the test need not sit through the normal time-out.
    sockets.setReplyTimeout(std::chrono::milliseconds(300));
    server->setAutoReply(false);
    connect();
    network.openCity(1);
    ASSERT_TRUE(server->awaitCommands(1));
    server->sendRaw(Bytes{0, 0, 0, 5, 1, 2, 3, 4, 5});  // a frame that does not decipher restarts the wait
    std::unique_ptr<Action> dropped = awaitAction();
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->type, ACTION_NETWORK);
    std::unique_ptr<Action> lost = awaitAction();
    // The manager is shared by the whole process, so the normal time-out is restored before the
    // assertions below, which leave the test at once when they fail.
    sockets.setReplyTimeout(SocketManager::kReplyTimeout);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->type, ACTION_RECONNECT);
    EXPECT_TRUE(sockets.hasSocketError());
    EXPECT_EQ(logLinesWith("connection lost: no reply in time"), 1);
}

// Checks a reset twice: through the manager, where it ends in a reconnect action, and on a
// connector of its own, where the write itself is tried after the loss is known.
TEST_F(NetConnection, AResetCountsAsAPeerCloseAndWritingToItRaisesNoSignal) {
    connect();
    server->resetClient();
    std::unique_ptr<Action> lost = awaitAction();
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->type, ACTION_RECONNECT);
    EXPECT_TRUE(sockets.hasSocketError());

    // Past the flag, straight at the socket: a write to a reset connection fails instead of ending the process.
    SocketConnector direct;
    server = std::make_unique<nettest::LoopbackServer>(device.cipher());
    direct.setAddress("127.0.0.1", server->port());
    ASSERT_TRUE(direct.connectBlocking());
    ASSERT_TRUE(server->awaitConnections(1));
    server->resetClient();
    // Waiting for this action ensures that the reset has been noticed before the writes below are
    // tried.
    std::unique_ptr<Action> gone = awaitAction();
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->type, ACTION_RECONNECT);
    EXPECT_TRUE(direct.getSocketError());
    const std::uint8_t bytes[64] = {};
    EXPECT_FALSE(direct.send(bytes, sizeof bytes)) << "the reset shows as a failed write";
    // On POSIX systems a write to a broken connection raises SIGPIPE by default, which ends the
    // process, so reaching and passing this second write is part of the check.
    EXPECT_FALSE(direct.send(bytes, sizeof bytes));
    direct.disConnect();
}

}  // namespace
