/*
 * Checks how Network fills in the envelope and how SocketManager queues requests and releases
 * them. Requests are built through the singletons, read back from the front of the queue and
 * deciphered with the test host's key. Replies are made by hand and run through NetworkAction,
 * which releases the request with the same serial. The singletons outlive each test, so SetUp and
 * TearDown disconnect, which drops the queue, and clear the session id.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "app/util/DESUtil.h"
#include "core/Log.h"
#include "net/NetTestHost.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "net/SocketManager.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

namespace {

// Envelopes and the request queue, without a connection: a connector exists but never connects, so requests stay
// queued where the test can read them.
class NetEnvelope : public ::testing::Test {
protected:
    void SetUp() override {
        sockets.disConnect();
        sockets.setAddress("127.0.0.1", 1);
        sockets.initSocket();
        network.setSid("");
    }
    void TearDown() override {
        sockets.disConnect();
        network.setSid("");
    }

    // Reads the first request without taking it out; a test that wants the next one has to call
    // removeCmd() first. An empty queue or a block that does not decipher gives an empty command.
    pb::Command front() {
        pb::Command command;
        std::unique_ptr<DataBlock> request = sockets.readFrist();
        if (!request) return command;
        std::unique_ptr<DataBlock> plain = DESUtil::decrypt(request.get());
        if (plain)
            protocol::parsePartial(command, std::string(reinterpret_cast<const char*>(plain->bytes()), plain->size()));
        return command;
    }

    // An enciphered reply frame body as the server sends it.
    static std::unique_ptr<DataBlock> replyBody(int cmd, int serial) {
        pb::Result result;
        result.set_cmd(cmd);
        result.set_code(1000);
        result.set_seqid(serial);
        return DESUtil::encrypt(protocol::serializePartial(result));
    }

    static std::unique_ptr<DataBlock> request(int serial) {
        // One plain byte is enough, because the tests that use this look only at the serial.
        auto block = std::make_unique<DataBlock>("r", 1u);
        block->setSeqId(serial);
        return block;
    }

    nettest::NetTestHost device;
    SocketManager& sockets = *SocketManager::instance();
    Network& network = *Network::instance();
};

TEST_F(NetEnvelope, SerialsRunToNinetyNineThenWrapToZero) {
    int previous = network.buildCmd(pb::CmdTypeHeartbeat)->seqid();
    int wraps = 0;
    // The counter may start anywhere, as Network outlives the tests. From a serial p the first
    // wrap comes at step 100 - p, at most 100, so 150 steps must include one.
    for (int i = 0; i < 150; ++i) {
        int serial = network.buildCmd(pb::CmdTypeHeartbeat)->seqid();
        ASSERT_GE(serial, 0);
        ASSERT_LE(serial, 99);
        if (previous == 99) {
            EXPECT_EQ(serial, 0);
            ++wraps;
        } else {
            EXPECT_EQ(serial, previous + 1);
        }
        previous = serial;
    }
    EXPECT_GE(wraps, 1);
}

TEST_F(NetEnvelope, SessionIdIsAbsentWhileEmptyAndLogoutSendsTheOldOneBeforeClearing) {
    EXPECT_FALSE(network.buildCmd(pb::CmdTypeHeartbeat)->has_sid()) << "absent, not empty";
    network.setSid("S1");
    auto command = network.buildCmd(pb::CmdTypeShopShow);
    EXPECT_EQ(command->sid(), "S1");
    EXPECT_TRUE(command->has_playerid());
    EXPECT_FALSE(command->has_obj()) << "no payload, no obj";

    network.logout();
    pb::Command logout = front();
    EXPECT_EQ(logout.cmd(), pb::CmdTypeLogout);
    EXPECT_EQ(logout.sid(), "S1");
    EXPECT_EQ(network.getSid(), "");
    EXPECT_FALSE(network.buildCmd(pb::CmdTypeHeartbeat)->has_sid());

    network.setSid("S2");
    network.registerUser("Al", 1);
    // The logout request is still in front, so it has to go before front() can show the
    // registration.
    sockets.removeCmd(logout.seqid());
    EXPECT_EQ(front().sid(), "S2") << "registration keeps the session";
    sockets.disConnect();
    sockets.initSocket();
    network.login();
    EXPECT_FALSE(front().has_sid()) << "login clears it first";
    EXPECT_EQ(network.getSid(), "");
}

TEST_F(NetEnvelope, TheAccountTokenGoesOutButNeverIntoTheLog) {
    // The mutex allows the sink to be called from a thread other than the test's.
    std::mutex mutex;
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    });
    network.setThirdTokenKey("tok-31337");
    network.login();
    network.registerUser("Al", 1);
    network.setThirdTokenKey("");
    // The sink holds references to the locals, so it is removed before they end and before the
    // lines are read without the lock.
    engine::setLogSink({});
    for (const std::string& line : lines) EXPECT_EQ(line.find("31337"), std::string::npos) << line;
    pb::User user;
    // login() was queued first, so the front request is the one that must carry the token.
    ASSERT_TRUE(protocol::parsePartial(user, front().obj()));
    EXPECT_EQ(user.thirdpartydata(), "tok-31337");
}

TEST_F(NetEnvelope, RequestsWithoutAConnectorAreRefusedAndADisconnectDropsTheQueue) {
    network.openCity(1);
    network.openCity(2);
    EXPECT_EQ(sockets.queuedCount(), 2u);
    EXPECT_FALSE(sockets.isIdle());
    sockets.disConnect();
    EXPECT_TRUE(sockets.isIdle()) << "nothing is kept for a later connection";
    network.openCity(3);
    EXPECT_FALSE(sockets.addRequest(request(4)));
    EXPECT_FALSE(sockets.addRequest(std::unique_ptr<DataBlock>()));
    sockets.initSocket();
    EXPECT_TRUE(sockets.isIdle()) << "what came without a connector was dropped";
    EXPECT_FALSE(sockets.addRequest(std::unique_ptr<DataBlock>()));
}

// Serials run from 0 to 99, so a long queue can hold one twice. From 5, 7, 5 the first execution
// leaves 7, 5; releasing again would leave only 7.
TEST_F(NetEnvelope, AReplyReleasesTheFirstRequestOfItsSerialOnceHoweverOftenItRuns) {
    // Two queued requests with one serial, as after a wrap: a second execution must not release the other.
    ASSERT_TRUE(sockets.addRequest(request(5)));
    ASSERT_TRUE(sockets.addRequest(request(7)));
    ASSERT_TRUE(sockets.addRequest(request(5)));
    NetworkAction action(replyBody(pb::CmdTypeShopShow, 5));
    action.execute();
    ASSERT_NE(action.getResult(), nullptr);
    EXPECT_EQ(action.getResult()->cmd(), pb::CmdTypeShopShow);
    EXPECT_EQ(sockets.queuedCount(), 2u);
    // A 7 in front shows that the first 5 was released and not the last.
    EXPECT_EQ(sockets.readFrist()->seqId(), 7);
    action.execute();
    EXPECT_EQ(sockets.queuedCount(), 2u) << "released once";
    ASSERT_NE(action.getResult(), nullptr) << "and the result is kept";
    EXPECT_FALSE(action.isDropped());

    sockets.removeCmd(42);
    EXPECT_EQ(sockets.queuedCount(), 2u) << "a serial that matches nothing changes nothing";
}

TEST_F(NetEnvelope, AFrameThatDoesNotDecipherKeepsNoResult) {
    ASSERT_TRUE(sockets.addRequest(request(5)));
    // Five bytes are not a whole number of 8-byte DES blocks. Without a result there is no serial
    // to release, so the request stays queued.
    const unsigned char junk[] = {1, 2, 3, 4, 5};
    NetworkAction action(std::make_unique<DataBlock>(junk, 5u));
    action.execute();
    EXPECT_EQ(action.getResult(), nullptr);
    EXPECT_TRUE(action.isDropped());
    EXPECT_EQ(sockets.queuedCount(), 1u);
}

}  // namespace
