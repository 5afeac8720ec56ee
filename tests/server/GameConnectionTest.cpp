#include <gtest/gtest.h>

#include "core/Log.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"

namespace {

using namespace std::chrono_literals;
using servertest::bytes;
using servertest::Bytes;
using servertest::hex;
using servertest::RunningServer;
using servertest::ServerTestClient;
using Kind = standin::ReplyFault::Kind;

// Holds the key the test clients use, for bodies that a test builds or reads by hand instead of
// through the client's own message functions.
host::DesCipher testCipher() {
    host::DesCipher cipher;
    cipher.setKey(servertest::kKey);
    return cipher;
}

// The heartbeat both ways in literal bytes: cmd 1005, serial 3, player 0 in; cmd 1005, code 1000, "alive", serial 3
// out. Fifteen plain bytes take one byte of padding, so the reply frame announces 16.
TEST(ServerWire, HeartbeatInLiteralBytes) {
    RunningServer running;
    ServerTestClient client(running.server.tcpPort());
    const host::DesCipher cipher = testCipher();
    // 0x08 tags field 1, and the varint ED 07 is 0x6D + 7 x 128 = 109 + 896 = 1005. 0x20 and 0x28
    // tag fields 4 and 5, the serial and the player.
    client.sendBody(*cipher.encrypt(bytes({0x08, 0xED, 0x07, 0x20, 0x03, 0x28, 0x00})));
    const std::optional<Bytes> body = client.readBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->size(), 16u);
    // 0x10 tags the code, E8 07 = 104 + 896 = 1000, and 0x1A the text with its length of 5. The
    // serial is field 5 here, though it is field 4 in the request.
    EXPECT_EQ(hex(*cipher.decrypt(*body)),
              hex(bytes({0x08, 0xED, 0x07, 0x10, 0xE8, 0x07, 0x1A, 0x05, 'a', 'l', 'i', 'v', 'e', 0x28, 0x03})));
    // The reply has been read, so the command is already in the record and no waiting is needed.
    const std::vector<standin::ReceivedCommand> received = running.server.control().received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].cmd, 1005);
    EXPECT_EQ(received[0].seqId, 3);
    EXPECT_EQ(received[0].playerId, 0);
    // Fields missing from the request are recorded as absent, not as empty values.
    EXPECT_FALSE(received[0].sid);
    EXPECT_FALSE(received[0].obj);
}

TEST(ServerWire, UnknownCommandIsRefusedAndLogged) {
    std::vector<std::string> lines;
    // The sink keeps a reference to lines, so it is replaced before the test ends. The server
    // lives in the inner block and is gone by the time the lines are searched.
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    {
        RunningServer running;
        ServerTestClient client(running.server.tcpPort());
        const std::optional<pb::Result> reply = client.call(1234, 9);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->cmd(), 1234);
        EXPECT_EQ(reply->code(), standin::kCodeUnknownCommand);
        EXPECT_EQ(reply->seqid(), 9);
    }
    engine::setLogSink({});
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("unknown command 1234") != std::string::npos; }),
              lines.end());
}

// A frame split anywhere, two frames in one write and an empty frame between them are all read as the frames.
TEST(ServerWire, FramesArriveInAnyPieces) {
    RunningServer running;
    ServerTestClient client(running.server.tcpPort());
    const host::DesCipher cipher = testCipher();
    auto frameOf = [&](int seq) {
        // The serial goes in as a single varint byte, so it must stay below 128. Seven plain bytes
        // pad to one block of 8, which makes a frame of 12 bytes with its four-byte prefix.
        return FrameCodec::encode(*cipher.encrypt(bytes({0x08, 0xED, 0x07, 0x20, seq, 0x28, 0x00})));
    };
    Bytes stream = frameOf(1);
    const Bytes empty = FrameCodec::encode({});
    stream.insert(stream.end(), empty.begin(), empty.end());
    const Bytes second = frameOf(2);
    stream.insert(stream.end(), second.begin(), second.end());
    client.sendRaw(Bytes(stream.begin(), stream.begin() + 2));  // inside the first length prefix
    // Half a length prefix must not count as a command; the 30ms give a premature read time to
    // show itself.
    ASSERT_FALSE(running.server.control().awaitReceived(1, 30ms));
    client.sendRaw(Bytes(stream.begin() + 2, stream.end()));
    // The empty frame gets no reply, so the two results read are those of serials 1 and 2, in the
    // order sent.
    EXPECT_EQ(client.readResult()->seqid(), 1);
    EXPECT_EQ(client.readResult()->seqid(), 2);
}

// Nothing after a length outside the bound can be framed, so the server hangs up; a body that does not decipher
// or parse is recorded and skipped, and the connection goes on.
TEST(ServerWire, OutOfBoundLengthsCloseUnreadableBodiesAreSkipped) {
    RunningServer running;
    // As big-endian signed numbers these are -2, the largest positive value, and 0x00400001 =
    // 4194305, one more than 4 x 1024 x 1024.
    for (const Bytes& prefix :
         {bytes({0xFF, 0xFF, 0xFF, 0xFE}), bytes({0x7F, 0xFF, 0xFF, 0xFF}), bytes({0x00, 0x40, 0x00, 0x01})}) {
        // Each prefix needs its own connection because the server closes it; the server itself
        // must keep accepting new ones.
        ServerTestClient client(running.server.tcpPort());
        client.sendRaw(prefix);
        bool closed = false;
        EXPECT_TRUE(client.readUntilClosed(closed).empty());
        EXPECT_TRUE(closed) << hex(prefix);
    }
    ServerTestClient client(running.server.tcpPort());
    const host::DesCipher cipher = testCipher();
    client.sendBody(bytes({1, 2, 3, 4, 5, 6, 7}));                            // not whole blocks
    client.sendBody(*cipher.encrypt(bytes({0x20, 0x05})));                    // a Command without its id
    client.sendBody(*cipher.encrypt(bytes({0x08, 0xED, 0x07, 0x20, 0x04})));  // a heartbeat after them
    const std::optional<pb::Result> reply = client.readResult();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->seqid(), 4);
    // Commands on one connection are handled in order, so the heartbeat's reply shows that the two
    // bodies before it have been recorded as well.
    const std::vector<standin::ReceivedCommand> received = running.server.control().received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_FALSE(received[0].readable);
    // An unreadable body is kept as it arrived, still enciphered, so a test can see what was sent.
    EXPECT_EQ(received[0].rawBody, bytes({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(received[1].readable);
    EXPECT_TRUE(received[2].readable);
}

TEST(ServerFaults, RefuseAndDropTheNextReplyOnly) {
    RunningServer running;
    standin::ServerControl& control = running.server.control();
    // Faults for the same command queue up in the order added: the first heartbeat is refused, the
    // second dropped, and the third meets none. A refusal still carries the serial of its request.
    control.addFault(pb::CmdTypeHeartbeat, {Kind::Refuse, pb::CODE_ERROR_9991, "busy"});
    control.addFault(pb::CmdTypeHeartbeat, {Kind::Drop});
    ServerTestClient client(running.server.tcpPort());
    const std::optional<pb::Result> refused = client.call(pb::CmdTypeHeartbeat, 1);
    EXPECT_EQ(refused->code(), pb::CODE_ERROR_9991);
    EXPECT_EQ(refused->msg(), "busy");
    EXPECT_EQ(refused->seqid(), 1);
    client.sendCommand(client.command(pb::CmdTypeHeartbeat, 2));  // dropped
    // The reply that comes is the third one's: the second was never written.
    EXPECT_EQ(client.call(pb::CmdTypeHeartbeat, 3)->seqid(), 3);
}

TEST(ServerFaults, AnyCommandFaultAppliesToWhicheverComesFirst) {
    RunningServer running;
    // The command sent is one the server does not know, yet the fault's code comes back first. The
    // second call gets the ordinary refusal, which shows that the fault was used up.
    running.server.control().addFault(standin::ServerControl::kAnyCommand, {Kind::Refuse, pb::CODE_AUTH_FAILED});
    ServerTestClient client(running.server.tcpPort());
    EXPECT_EQ(client.call(1234, 1)->code(), pb::CODE_AUTH_FAILED);
    EXPECT_EQ(client.call(1234, 2)->code(), standin::kCodeUnknownCommand);
}

TEST(ServerFaults, StalledReplyWaitsForRelease) {
    RunningServer running;
    standin::ServerControl& control = running.server.control();
    control.addFault(pb::CmdTypeHeartbeat, {Kind::Stall});
    ServerTestClient client(running.server.tcpPort());
    client.sendCommand(client.command(pb::CmdTypeHeartbeat, 5));
    // Knowing that the command has arrived makes the silence that follows the stall's doing, not
    // that of a slow server.
    ASSERT_TRUE(control.awaitReceived(1, 5s));
    EXPECT_FALSE(client.readBody(50ms));
    control.release();
    EXPECT_EQ(client.readResult()->seqid(), 5);
}

TEST(ServerFaults, SplitReplyStillReadsAsOneFrame) {
    RunningServer running;
    // The code and text a refusal would carry are left empty. The cut at 2 falls inside the
    // four-byte length prefix, so the client has to join even the length from two reads.
    running.server.control().addFault(pb::CmdTypeHeartbeat, {Kind::Split, 0, {}, 2, 20ms});
    ServerTestClient client(running.server.tcpPort());
    const std::optional<pb::Result> reply = client.call(pb::CmdTypeHeartbeat, 6);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->seqid(), 6);
}

TEST(ServerFaults, CloseMidwayWritesThePieceThenHangsUp) {
    RunningServer running;
    running.server.control().addFault(pb::CmdTypeHeartbeat, {Kind::CloseMidway, 0, {}, 6});
    ServerTestClient client(running.server.tcpPort());
    client.sendCommand(client.command(pb::CmdTypeHeartbeat, 1));
    bool closed = false;
    const Bytes piece = client.readUntilClosed(closed);
    EXPECT_TRUE(closed);
    // Six bytes are the four of the prefix, which still announces the full 16, and the first two
    // of the enciphered body.
    ASSERT_EQ(piece.size(), 6u);
    EXPECT_EQ(hex(Bytes(piece.begin(), piece.begin() + 4)), hex(bytes({0, 0, 0, 16})));
    // The next connection is served whole.
    ServerTestClient again(running.server.tcpPort());
    EXPECT_EQ(again.call(pb::CmdTypeHeartbeat, 2)->seqid(), 2);
}

// A garbled reply flips every third byte of the enciphered body from the given offset on; a truncated one is half
// the plain result, enciphered whole: the heartbeat's 15 plain bytes become 7, which pad to one block of 8.
TEST(ServerFaults, GarbledAndTruncatedRepliesComeInWellFramedBodies) {
    RunningServer running;
    standin::ServerControl& control = running.server.control();
    ServerTestClient client(running.server.tcpPort());
    // An undisturbed reply is taken first for comparison. The later requests repeat serial 3, so
    // the plain reply, and with it the enciphered one, would be the same without a fault.
    client.sendCommand(client.command(pb::CmdTypeHeartbeat, 3));
    const std::optional<Bytes> clean = client.readBody();
    ASSERT_TRUE(clean);
    control.addFault(pb::CmdTypeHeartbeat, {Kind::Garble, 0, {}, 1});
    client.sendCommand(client.command(pb::CmdTypeHeartbeat, 3));
    const std::optional<Bytes> garbled = client.readBody();
    ASSERT_TRUE(garbled);
    ASSERT_EQ(garbled->size(), clean->size());
    for (std::size_t i = 0; i < clean->size(); ++i) {
        // From offset 1 the flipped bytes of the 16 are 1, 4, 7, 10 and 13, each turned into its
        // complement. The length stays the same, so the connection can go on to the next command.
        const auto expected = i % 3 == 1 ? static_cast<std::uint8_t>(~(*clean)[i]) : (*clean)[i];
        EXPECT_EQ((*garbled)[i], expected) << i;
    }
    control.addFault(pb::CmdTypeHeartbeat, {Kind::Truncate});
    client.sendCommand(client.command(pb::CmdTypeHeartbeat, 3));
    const std::optional<Bytes> truncated = client.readBody();
    ASSERT_TRUE(truncated);
    EXPECT_EQ(truncated->size(), 8u);
    // Half of 15 is cut down to 7, which ends right after 0x1A, the tag of the text. The body
    // deciphers, but the message breaks off before the text's length.
    EXPECT_EQ(hex(*testCipher().decrypt(*truncated)), hex(bytes({0x08, 0xED, 0x07, 0x10, 0xE8, 0x07, 0x1A})));
}

// Drawn faults: the first reply after switching on is a length prefix out of bounds whatever the rate, then the rate
// decides (none at 0 %), and nothing is drawn once off.
TEST(ServerFaults, RandomFaultsStartWithABadFrameAndStopWhenSwitchedOff) {
    RunningServer running;
    standin::ServerControl& control = running.server.control();
    standin::RandomFaults faults;
    faults.percent = 0;
    control.setRandomFaults(faults);
    // The faults are switched on before anything is sent, so this client's heartbeat is the first
    // reply and takes the bad frame.
    ServerTestClient client(running.server.tcpPort());
    client.sendCommand(client.command(pb::CmdTypeHeartbeat, 1));
    bool closed = false;
    EXPECT_EQ(hex(client.readUntilClosed(closed, 300ms)), hex(bytes({0x7f, 0xff, 0xff, 0xff})));
    EXPECT_EQ(control.randomFaultsDrawn(), 1u);
    // After an out-of-bound length nothing more can be read from the first connection, so the calm
    // replies need a new one.
    ServerTestClient calm(running.server.tcpPort());
    for (int seq = 2; seq < 6; ++seq) EXPECT_EQ(calm.call(pb::CmdTypeHeartbeat, seq)->code(), pb::CODE_SUCCESS);
    // The opening bad frame counts as drawn; at 0 % the four heartbeats add nothing to it.
    EXPECT_EQ(control.randomFaultsDrawn(), 1u);
    control.setRandomFaults(std::nullopt);
    ServerTestClient again(running.server.tcpPort());
    for (int seq = 6; seq < 10; ++seq) EXPECT_EQ(again.call(pb::CmdTypeHeartbeat, seq)->code(), pb::CODE_SUCCESS);
    // Switching the faults off also sets the count back to zero.
    EXPECT_EQ(control.randomFaultsDrawn(), 0u);
}

// At full rate every reply meets a fault, and a run of them meets every kind: the refusals carry the code and text.
TEST(ServerFaults, RandomFaultsRefuseWithTheirCode) {
    RunningServer running;
    standin::ServerControl& control = running.server.control();
    standin::RandomFaults faults;
    faults.percent = 100;
    // A fixed seed draws the same run of faults each time.
    faults.seed = 7;
    control.setRandomFaults(faults);
    int refused = 0;
    for (int seq = 1; seq <= 40; ++seq) {
        // A fault may close the connection or leave it unreadable, so each heartbeat gets a fresh
        // one.
        ServerTestClient client(running.server.tcpPort());
        client.sendCommand(client.command(pb::CmdTypeHeartbeat, seq));
        // The time limit keeps a reply that never comes from holding up the run.
        const std::optional<pb::Result> reply = client.readResult(200ms);
        if (reply && reply->code() == 9990) {
            EXPECT_EQ(reply->msg(), "The server is unwell");
            ++refused;
        } else {
            // Whatever else happens is accepted, no reply at all or one that reads as something
            // different, as long as it is not the ordinary heartbeat reply.
            EXPECT_FALSE(reply && reply->code() == pb::CODE_SUCCESS && reply->msg() == "alive") << seq;
        }
    }
    EXPECT_GT(refused, 0);
    // One fault for each heartbeat, the opening bad frame included.
    EXPECT_EQ(control.randomFaultsDrawn(), 40u);
}

TEST(ServerPush, PushesReachEveryOpenConnection) {
    RunningServer running;
    standin::ServerControl& control = running.server.control();
    ServerTestClient first(running.server.tcpPort());
    ServerTestClient second(running.server.tcpPort());
    // A client may be connected before the server has taken the connection on; without this wait
    // the push could reach fewer than two.
    ASSERT_TRUE(control.awaitConnections(2, 5s));
    pb::Result status;
    status.set_cmd(pb::CmdTypePlayerStatusUpdate);
    status.set_code(pb::CODE_SUCCESS);
    EXPECT_EQ(running.server.push(status), 2u);
    for (ServerTestClient* client : {&first, &second}) {
        const std::optional<pb::Result> pushed = client->readResult();
        ASSERT_TRUE(pushed);
        EXPECT_EQ(pushed->cmd(), 1010);
        // A push answers no request, so it has no serial to give back.
        EXPECT_FALSE(pushed->has_seqid());
    }
    // These bytes go out as they are, with neither cipher nor frame around them, so a test can
    // send a prefix that push() would not produce. The return value again counts the connections
    // reached.
    EXPECT_EQ(control.pushRaw(bytes({0x80, 0, 0, 0})), 2u);
    bool closed = false;
    EXPECT_EQ(hex(first.readUntilClosed(closed, 100ms)), hex(bytes({0x80, 0, 0, 0})));
}

TEST(ServerPush, ServerSideCloseEndsEveryConnection) {
    RunningServer running;
    ServerTestClient client(running.server.tcpPort());
    // Closing before the server has registered the client would leave this connection open.
    ASSERT_TRUE(running.server.control().awaitConnections(1, 5s));
    running.server.control().closeConnections();
    bool closed = false;
    client.readUntilClosed(closed);
    EXPECT_TRUE(closed);
}

// Stopping with a client connected and a reply stalled returns, and the stalled reply never goes out.
TEST(ServerLifecycle, StopEndsConnectionsAndStalls) {
    RunningServer running;
    running.server.control().addFault(pb::CmdTypeHeartbeat, {Kind::Stall});
    ServerTestClient client(running.server.tcpPort());
    client.sendCommand(client.command(pb::CmdTypeHeartbeat, 1));
    // Until the command has arrived there may be no stalled reply for stop() to end.
    ASSERT_TRUE(running.server.control().awaitReceived(1, 5s));
    running.server.stop();
    bool closed = false;
    EXPECT_TRUE(client.readUntilClosed(closed).empty());
    EXPECT_TRUE(closed);
}

TEST(ServerLifecycle, RefusesAnUnusableKeyWithoutShowingIt) {
    // An empty key, one that is too short, and one of sixteen characters whose last, g, is no
    // hexadecimal digit. The error has to name the setting but not repeat its value.
    for (const char* key : {"", "short", "0123456789abcdeg"}) {
        standin::StandinServer server;
        standin::ServerOptions options;
        options.protocolKey = key;
        EXPECT_FALSE(server.start(options));
        EXPECT_NE(server.error().find("protocol.key"), std::string::npos);
        // An empty string is found in any text, so the search would say nothing about the empty
        // key.
        if (*key != '\0') {
            EXPECT_EQ(server.error().find(key), std::string::npos);
        }
    }
}

}  // namespace
