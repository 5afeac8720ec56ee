#include <gtest/gtest.h>

#include "core/Log.h"
#include "handlers/MissionHandlers.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"

namespace {

using servertest::number;

std::string promotion(const std::string& code) {
    pb::PbPromoteCode p;
    p.set_code(code);
    p.set_channelid(1);
    return protocol::serializePartial(p);
}

using servertest::Session;

// EXPECT is used because a gtest ASSERT can't stand in a function that returns a value; after a
// failed parse the helper still returns what was read. The map sorts by mission id, so the order
// in the reply doesn't matter.
std::map<int, int> statusesOf(const pb::Result& reply) {
    pb::PbMissionInfo info;
    EXPECT_TRUE(protocol::parsePartial(info, reply.obj()));
    std::map<int, int> statuses;
    for (const pb::PbMissionStatus& s : info.mission()) statuses[s.missionid()] = s.status();
    return statuses;
}

// Keeps the reply's order and any duplicates, so a comparison with {1} holds for exactly one
// offered mission.
std::vector<int> idsOf(const pb::Result& reply) {
    pb::PbMissionList list;
    EXPECT_TRUE(protocol::parsePartial(list, reply.obj()));
    std::vector<int> ids;
    for (const pb::PbMissionData& m : list.mission()) ids.push_back(m.id());
    return ids;
}

// The sample role (level 1) is offered the first mission only; the second follows it. Taking the talk mission makes
// it ready at once; handing it in pushes the new coins and exp before the reply and offers the second mission.
TEST(ServerMissions, TakeAndHandInPaysTheCoinsAndOffersTheNextMission) {
    Session s("mac-missions");
    ASSERT_FALSE(s.sid.empty());
    EXPECT_EQ(idsOf(s.call(pb::CmdTypePlayerCanRecMission)), std::vector<int>{1});

    const pb::Result taken = s.call(pb::CmdTypeReceiveMission, number(1));
    ASSERT_EQ(taken.code(), pb::CODE_SUCCESS);
    EXPECT_EQ(statusesOf(taken), (std::map<int, int>{{1, 2}}));
    // A taken mission leaves the offers, and mission 2 doesn't appear until mission 1 is handed
    // in.
    EXPECT_TRUE(idsOf(s.call(pb::CmdTypePlayerCanRecMission)).empty());

    // Sent by hand instead of through call, so that the two pushes and the reply can be read in
    // the order they arrive. The request still takes its number from the session's own counter.
    s.client.sendCommand(s.client.command(pb::CmdTypeCompleteMission, s.serial++, number(1), s.sid));
    const std::optional<pb::Result> push = s.client.readResult();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->cmd(), pb::CmdTypePlayerStatusUpdate);
    // A push answers no request, so it carries no sequence id.
    EXPECT_FALSE(push->has_seqid());
    pb::PlayerStatus status;
    ASSERT_TRUE(protocol::parsePartial(status, push->obj()));
    EXPECT_EQ(status.coin(), 1000 + 200);
    EXPECT_EQ(status.teamexp(), 50);
    // The team's exp is its fighting hero's too.
    const std::optional<pb::Result> heroes = s.client.readResult();
    ASSERT_TRUE(heroes);
    EXPECT_EQ(heroes->cmd(), pb::CmdTypePlayerCharacterStatus);
    pb::PlayerCharacterStatus characters;
    ASSERT_TRUE(protocol::parsePartial(characters, heroes->obj()));
    ASSERT_EQ(characters.infos_size(), 1);
    EXPECT_EQ(characters.infos(0).exp(), 50);
    const std::optional<pb::Result> done = s.client.readResult();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->cmd(), pb::CmdTypeCompleteMission);
    EXPECT_EQ(done->code(), pb::CODE_SUCCESS);
    // The reply names the newly offered mission 2 at status 0; mission 1, now handed in, is not
    // listed.
    EXPECT_EQ(statusesOf(*done), (std::map<int, int>{{2, 0}}));
    EXPECT_NE(s.call(pb::CmdTypeReceiveMission, number(1)).code(), pb::CODE_SUCCESS);
}

TEST(ServerMissions, RefusesWhatTheRoleMayNotDo) {
    Session s("mac-refusals");
    const struct {
        int cmd;
        std::string obj;
    } cases[] = {
        {pb::CmdTypeReceiveMission, number(99)},              // unknown mission
        {pb::CmdTypeReceiveMission, number(3)},               // not offered yet
        {pb::CmdTypeReceiveMission, number(2)},               // its first mission is not handed in
        {pb::CmdTypeCompleteMission, number(1)},              // not taken
        {pb::CmdTypeReceiveMission, std::string("\xFF", 1)},  // unreadable
    };
    // These refusals must leave the role as it was: mission 1 still has to be free to take below.
    for (const auto& c : cases) {
        const pb::Result reply = s.call(c.cmd, c.obj);
        EXPECT_NE(reply.code(), pb::CODE_SUCCESS) << c.cmd;
        EXPECT_FALSE(reply.msg().empty());
    }
    ASSERT_EQ(s.call(pb::CmdTypeReceiveMission, number(1)).code(), pb::CODE_SUCCESS);
    EXPECT_NE(s.call(pb::CmdTypeReceiveMission, number(1)).code(), pb::CODE_SUCCESS);
    ASSERT_EQ(s.call(pb::CmdTypeCompleteMission, number(1)).code(), pb::CODE_SUCCESS);
    EXPECT_NE(s.call(pb::CmdTypeCompleteMission, number(1)).code(), pb::CODE_SUCCESS);
}

TEST(ServerMissions, MailsAreTakenOnce) {
    Session s("mac-mail");
    pb::PbSystemMailBoxList box;
    ASSERT_TRUE(protocol::parsePartial(box, s.call(pb::CmdTypePlayerMailBoxShow).obj()));
    ASSERT_EQ(box.mailbox_size(), 2);
    EXPECT_EQ(box.mailbox(0).itemid(), 7001);
    EXPECT_EQ(box.mailbox(0).itemnum(), 3);

    // A mail is taken by its log id, not by its place in the box; the reply holds the mails that
    // are left, here 2 - 1 = 1.
    const pb::Result taken = s.call(pb::CmdTypePlayerMailBoxGet, number(box.mailbox(0).logid()));
    ASSERT_EQ(taken.code(), pb::CODE_SUCCESS);
    pb::PbSystemMailBoxList left;
    ASSERT_TRUE(protocol::parsePartial(left, taken.obj()));
    ASSERT_EQ(left.mailbox_size(), 1);
    EXPECT_EQ(left.mailbox(0).itemid(), 7101);
    EXPECT_NE(s.call(pb::CmdTypePlayerMailBoxGet, number(box.mailbox(0).logid())).code(), pb::CODE_SUCCESS);
}

// A good code gives its item once; a wrong one is refused; the code itself never reaches the log.
TEST(ServerMissions, PromotionCodeRedeemsOnceAndIsNeverLogged) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    {
        // The inner block ends the session while the sink is still in place, so lines logged as it
        // closes are searched as well.
        Session s("mac-code");
        const std::string code = standin::samplePromotionCodes().front().code;
        EXPECT_NE(s.call(pb::CmdTypePromoteCodeCheck, promotion("NOT-A-CODE-42")).code(), pb::CODE_SUCCESS);
        const pb::Result good = s.call(pb::CmdTypePromoteCodeCheck, promotion(code));
        ASSERT_EQ(good.code(), pb::CODE_SUCCESS);
        pb::NumCmdObj item;
        ASSERT_TRUE(protocol::parsePartial(item, good.obj()));
        EXPECT_EQ(item.numvalue(), 7001);
        const pb::Result again = s.call(pb::CmdTypePromoteCodeCheck, promotion(code));
        EXPECT_NE(again.code(), pb::CODE_SUCCESS);
        EXPECT_FALSE(again.msg().empty());
        EXPECT_NE(s.call(pb::CmdTypePromoteCodeCheck, promotion("")).code(), pb::CODE_SUCCESS);
    }
    // The sink captures the vector by reference, so it is removed before the vector goes out of
    // scope.
    engine::setLogSink(nullptr);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(standin::samplePromotionCodes().front().code), std::string::npos) << line;
        EXPECT_EQ(line.find("NOT-A-CODE-42"), std::string::npos) << line;
    }
}

}  // namespace
