#include <gtest/gtest.h>

#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"

namespace {

using servertest::Session;

constexpr int kHero = 0;  // the role's own hero

template <class Message>
Message parsed(const pb::Result& result) {
    EXPECT_EQ(result.code(), pb::CODE_SUCCESS) << result.msg();
    Message message;
    EXPECT_TRUE(protocol::parsePartial(message, result.obj()));
    return message;
}

std::string obj(int id, int group, int index, bool batch) {
    pb::ObjData data;
    data.set_id(id);
    data.set_num(group);
    data.set_index(index);
    data.set_flag(batch);
    return protocol::serializePartial(data);
}

// The hero's grade rises once for the fragments he holds, and the character record is pushed before the reply;
// the next grade needs more.
TEST(CharacterServer, AGradeRisesForItsFragmentsAndTheRecordComesFirst) {
    Session session;
    const auto state = parsed<pb::PbCharacterFragmentStatus>(
        session.call(pb::CmdTypeCharacterFragmentStatus, servertest::number(kHero)));
    EXPECT_EQ(state.nowgrade(), 0);
    EXPECT_GE(state.nownum(), state.reqnum());
    session.pushes.clear();
    const auto raised =
        parsed<pb::PbCharacterFragmentStatus>(session.call(pb::CmdTypeCharacterGradeAdd, servertest::number(kHero)));
    EXPECT_EQ(raised.nowgrade(), 1);
    EXPECT_LT(raised.nownum(), raised.reqnum());
    ASSERT_EQ(session.pushes.size(), 1u);
    EXPECT_EQ(session.pushes[0].cmd(), pb::CmdTypePlayerCharacterStatus);
    EXPECT_EQ(session.call(pb::CmdTypeCharacterGradeAdd, servertest::number(kHero)).msg(), "Not enough fragments");
}

// A single re-roll offers one result and a batch five; only an offered result can be kept, and keeping it moves the
// values of its group only and the character's power.
TEST(CharacterServer, OnlyAnOfferedResultIsKeptAndItMovesItsGroup) {
    Session session;
    const auto now =
        parsed<pb::PbUpgradeValue>(session.call(pb::CmdTypeCharacterUpgradeShow, servertest::number(kHero)));
    EXPECT_EQ(session.call(pb::CmdTypeCharacterUpgradeSave, obj(kHero, 1, 1, false)).msg(), "No such result to keep");
    const auto single =
        parsed<pb::PbUpgradeValueList>(session.call(pb::CmdTypeCharacterUpgradeRandom, obj(kHero, 1, 0, false)));
    ASSERT_EQ(single.upgradevalue_size(), 1);
    const auto batch =
        parsed<pb::PbUpgradeValueList>(session.call(pb::CmdTypeCharacterUpgradeRandom, obj(kHero, 3, 0, true)));
    ASSERT_EQ(batch.upgradevalue_size(), 5);
    EXPECT_EQ(session.call(pb::CmdTypeCharacterUpgradeSave, obj(kHero, 1, 1, false)).msg(), "No such result to keep")
        << "the batch replaced the single offer";
    const pb::PbUpgradeValue& chosen = batch.upgradevalue(2);
    const auto saved =
        parsed<pb::PbUpgradeValue>(session.call(pb::CmdTypeCharacterUpgradeSave, obj(kHero, 3, chosen.idx(), false)));
    EXPECT_EQ(saved.hit(), chosen.hit());
    EXPECT_EQ(saved.block(), chosen.block());
    EXPECT_EQ(saved.attackbasic(), now.attackbasic()) << "another group stays";
    EXPECT_EQ(session.call(pb::CmdTypeCharacterUpgradeSave, obj(kHero, 3, chosen.idx(), false)).msg(),
              "No such result to keep")
        << "an offer is kept once";
}

}  // namespace
