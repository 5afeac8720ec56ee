#include <gtest/gtest.h>

#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"

namespace {

using servertest::RunningServer;
using servertest::ServerTestClient;

// A logged-in client of the sample role.
struct Session {
    RunningServer running;
    ServerTestClient client{running.server.tcpPort()};
    std::string sid;
    int serial = 1;

    Session() {
        pb::User user;
        user.set_clienttype(pb::CLIENT_TYPE_ANDROID);
        user.set_deviceid("unknown udid");
        user.set_thirdparty(1);
        user.set_macaddress("02:00:00:00:12:19");
        user.set_network(1);
        const std::optional<pb::Result> login =
            client.call(pb::CmdTypeLogin, serial++, protocol::serializePartial(user));
        pb::User answer;
        if (login && protocol::parsePartial(answer, login->obj())) sid = answer.sid();
    }
    pb::Result call(int cmd, const google::protobuf::MessageLite& request) {
        client.sendCommand(client.command(cmd, serial++, protocol::serializePartial(request), sid));
        while (std::optional<pb::Result> reply = client.readResult())
            if (reply->cmd() == cmd) return *reply;
        return pb::Result{};
    }
    pb::PbClassicBattleList list() {
        pb::PbClassicBattleList battles;
        protocol::parsePartial(battles, call(pb::CmdTypeBattleClassicShow, pb::NumCmdObj()).obj());
        return battles;
    }
};

pb::NumCmdObj mapNumber(int id) {
    pb::NumCmdObj number;
    number.set_numvalue(id);
    return number;
}

pb::StringCmdObj logId(const std::string& id) {
    pb::StringCmdObj text;
    text.set_strvalue(id);
    return text;
}

TEST(ServerClassic, AStartLeavesTheBattleToResumeByItsLogIdUntilThePlaysRunOut) {
    Session session;
    ASSERT_FALSE(session.sid.empty());
    pb::PbClassicBattleList before = session.list();
    ASSERT_EQ(before.classicbattlestatus_size(), 3);
    EXPECT_FALSE(before.classicbattlestatus(0).has_lastlogid());
    EXPECT_EQ(before.singletimes(), 5);

    const pb::Result started = session.call(pb::CmdTypeBattleClassicStart, mapNumber(1));
    ASSERT_EQ(started.code(), pb::CODE_SUCCESS);
    pb::PbClassicBattleKey key;
    ASSERT_EQ(protocol::parseChecked(key, started.obj()), protocol::ParseStatus::Ok) << "every required field";
    EXPECT_EQ(key.mapdata(), "classic_1.m2");
    EXPECT_EQ(key.battleclassiccase().battleclassicdata().eventid_size(), 3);
    const std::string log = key.battleclassiccase().battleclassicdata().logid();
    const pb::PbClassicBattleList after = session.list();
    EXPECT_EQ(after.classicbattlestatus(0).lastlogid(), log);
    EXPECT_EQ(after.singletimes(), 4);

    EXPECT_EQ(session.call(pb::CmdTypeBattleClassicRestore, logId(log)).code(), pb::CODE_SUCCESS);
    EXPECT_NE(session.call(pb::CmdTypeBattleClassicRestore, logId("")).code(), pb::CODE_SUCCESS);
    EXPECT_NE(session.call(pb::CmdTypeBattleClassicRestore, logId("classic-99")).code(), pb::CODE_SUCCESS);
    EXPECT_NE(session.call(pb::CmdTypeBattleClassicStart, mapNumber(9)).code(), pb::CODE_SUCCESS);
    for (int play = 0; play < 4; ++play)
        EXPECT_EQ(session.call(pb::CmdTypeBattleClassicStart, mapNumber(2)).code(), pb::CODE_SUCCESS);
    const pb::Result refused = session.call(pb::CmdTypeBattleClassicStart, mapNumber(1));
    EXPECT_NE(refused.code(), pb::CODE_SUCCESS);
    EXPECT_EQ(refused.msg(), "No plays left today");
}

}  // namespace
