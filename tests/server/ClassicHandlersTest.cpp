#include <gtest/gtest.h>

#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"

namespace {

using servertest::Session;

pb::Result call(Session& session, int cmd, const google::protobuf::MessageLite& request) {
    return session.call(cmd, protocol::serializePartial(request));
}

// A reply without a payload gives an empty list, which the size check on the first listing would
// catch.
pb::PbClassicBattleList list(Session& session) {
    pb::PbClassicBattleList battles;
    protocol::parsePartial(battles, session.call(pb::CmdTypeBattleClassicShow, "").obj());
    return battles;
}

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
    pb::PbClassicBattleList before = list(session);
    ASSERT_EQ(before.classicbattlestatus_size(), 3);
    EXPECT_FALSE(before.classicbattlestatus(0).has_lastlogid());
    EXPECT_EQ(before.singletimes(), 5);

    const pb::Result started = call(session, pb::CmdTypeBattleClassicStart, mapNumber(1));
    ASSERT_EQ(started.code(), pb::CODE_SUCCESS);
    pb::PbClassicBattleKey key;
    ASSERT_EQ(protocol::parseChecked(key, started.obj()), protocol::ParseStatus::Ok) << "every required field";
    EXPECT_EQ(key.mapdata(), "classic_1.m2");
    EXPECT_EQ(key.battleclassiccase().battleclassicdata().eventid_size(), 3);
    const std::string log = key.battleclassiccase().battleclassicdata().logid();
    const pb::PbClassicBattleList after = list(session);
    EXPECT_EQ(after.classicbattlestatus(0).lastlogid(), log);
    EXPECT_EQ(after.singletimes(), 4);

    EXPECT_EQ(call(session, pb::CmdTypeBattleClassicRestore, logId(log)).code(), pb::CODE_SUCCESS);
    // Neither an empty id nor one that no start here returned may resume a battle.
    EXPECT_NE(call(session, pb::CmdTypeBattleClassicRestore, logId("")).code(), pb::CODE_SUCCESS);
    EXPECT_NE(call(session, pb::CmdTypeBattleClassicRestore, logId("classic-99")).code(), pb::CODE_SUCCESS);
    EXPECT_NE(call(session, pb::CmdTypeBattleClassicStart, mapNumber(9)).code(), pb::CODE_SUCCESS);
    // Of the five plays the first start took one, and the resumes and the refused map 9 took none:
    // four more starts succeed and the next one is refused.
    for (int play = 0; play < 4; ++play)
        EXPECT_EQ(call(session, pb::CmdTypeBattleClassicStart, mapNumber(2)).code(), pb::CODE_SUCCESS);
    const pb::Result refused = call(session, pb::CmdTypeBattleClassicStart, mapNumber(1));
    EXPECT_NE(refused.code(), pb::CODE_SUCCESS);
    EXPECT_EQ(refused.msg(), "No plays left today");
}

}  // namespace
