#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"

namespace {

// The union's check-in pays what its screen names, the coins and the experience, and the status pushed with the
// reply holds both; a second check-in the same day is refused.
TEST(ServerUnion, ACheckInPaysTheCoinsAndTheExperienceItsScreenNames) {
    servertest::Session session("mac-union-checkin");
    ASSERT_FALSE(session.sid.empty());
    standin::world::GameState& state = session.running.server.state();
    ASSERT_TRUE(state.updateRole("device/mac-union-checkin", [](standin::world::Role& role) {
        role.status.set_unionid(1);
        role.unionRecord.seats = {-1, -1};
    }));
    const pb::PlayerStatus before = state.role("device/mac-union-checkin")->status;

    pb::PbUnionCheckData shown;
    ASSERT_TRUE(protocol::parsePartial(shown, session.call(pb::CmdTypeUnionCheckinShow).obj()));
    pb::ObjData seat;
    seat.set_index(0);
    seat.set_flag(false);
    const pb::Result reply = session.call(pb::CmdTypeUnionCheckinDo, protocol::serializePartial(seat));
    ASSERT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
    std::optional<pb::PlayerStatus> pushed;
    for (const pb::Result& push : session.pushes)
        if (push.cmd() == pb::CmdTypePlayerStatusUpdate && protocol::parsePartial(pushed.emplace(), push.obj())) break;
    ASSERT_TRUE(pushed.has_value());
    EXPECT_EQ(pushed->coin(), before.coin() + shown.rewardcoin());
    EXPECT_EQ(pushed->teamexp(), before.teamexp() + shown.rewardexp());

    seat.set_index(1);
    EXPECT_EQ(session.call(pb::CmdTypeUnionCheckinDo, protocol::serializePartial(seat)).msg(),
              "You have checked in today");
}

// A union founded a moment ago has no history: the members who come with it and the role have given it nothing, this
// week or before, its week shows no experience and its contribution log is empty.
TEST(ServerUnion, AUnionFoundedAMomentAgoHasGivenAndBeenGivenNothing) {
    servertest::Session session("mac-union-founded");
    ASSERT_FALSE(session.sid.empty());
    ASSERT_TRUE(session.running.server.state().updateRole(
        "device/mac-union-founded", [](standin::world::Role& role) { role.status.set_coin(5000); }));
    const pb::Result founded = session.call(pb::CmdTypeCreateUnion, servertest::text("Oakhands"));
    ASSERT_EQ(founded.code(), pb::CODE_SUCCESS) << founded.msg();
    pb::PbPlayerUnionDesInfo info;
    ASSERT_TRUE(protocol::parsePartial(info, founded.obj()));
    const pb::PbPlayerUnion& own = info.playerunion();
    EXPECT_EQ(own.weekexp(), 0);
    int members = 0;
    for (const auto* group : {&own.fubangzhu(), &own.bangzhong()})
        for (const pb::PbPlayerInfos& member : *group) {
            ++members;
            EXPECT_EQ(member.contributionthisweek(), 0) << member.playername();
            EXPECT_EQ(member.contribution(), 0) << member.playername();
        }
    EXPECT_EQ(members, 3);
    pb::PbUnionContribution log;
    ASSERT_TRUE(protocol::parsePartial(log, session.call(pb::CmdTypePlayerUnionLog).obj()));
    EXPECT_EQ(log.logs_size(), 0);
}

// The walkers' union lines reach only a union's members: a role in none hears none of them over the polls that bring
// them, and once it has founded a union, it hears them on the same polls.
TEST(ServerUnion, OnlyAUnionsMembersHearTheUnionsChat) {
    servertest::Session session("mac-union-chat");
    ASSERT_FALSE(session.sid.empty());
    ASSERT_TRUE(session.running.server.state().updateRole(
        "device/mac-union-chat", [](standin::world::Role& role) { role.status.set_coin(5000); }));
    pb::PbLocReq wanted;
    wanted.set_worldchatflag(true);
    wanted.set_citychatflag(true);
    wanted.set_unionchatflag(true);
    const std::string poll = protocol::serializePartial(wanted);
    const auto unionLines = [&] {
        int lines = 0;
        // Every fifth poll brings a union line, unless its speaker is away.
        for (int polls = 0; polls < 20; ++polls) {
            pb::PbPlayerLocList list;
            EXPECT_TRUE(protocol::parsePartial(list, session.call(pb::CmdTypeOtherPlayerLocation, poll).obj()));
            lines += list.unionchat_size();
        }
        return lines;
    };
    EXPECT_EQ(unionLines(), 0);
    const pb::Result founded = session.call(pb::CmdTypeCreateUnion, servertest::text("Oakhands"));
    ASSERT_EQ(founded.code(), pb::CODE_SUCCESS) << founded.msg();
    EXPECT_GT(unionLines(), 0);
}

}  // namespace
