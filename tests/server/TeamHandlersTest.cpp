#include <gtest/gtest.h>

#include "handlers/TeamHandlers.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"

namespace {

using servertest::RunningServer;
using servertest::ServerTestClient;

std::string team(std::initializer_list<int> fights, std::initializer_list<int> reserves) {
    pb::CharacterStatus status;
    for (int job : fights) status.add_fights(job);
    for (int job : reserves) status.add_reserve(job);
    return protocol::serializePartial(status);
}

// A logged-in client of the sample role: one character (1), and only the first team place open.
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
    pb::Result call(int cmd, const std::string& obj) {
        client.sendCommand(client.command(cmd, serial++, obj, sid));
        while (std::optional<pb::Result> reply = client.readResult())
            if (reply->cmd() == cmd) return *reply;
        return pb::Result{};
    }
};

TEST(ServerTeam, ATeamOfTheRolesCharactersInOpenPlacesIsTakenAndOthersAreRefused) {
    Session session;
    ASSERT_FALSE(session.sid.empty());
    struct Case {
        std::string team;
        const char* refusal;
    };
    const Case cases[] = {
        {team({5, -1, -1}, {-1, -1, -1}), "No such character"},
        {team({1, -1, -1}, {1, -1, -1}), "A character stands in the team twice"},
        {team({-1, 1, -1}, {-1, -1, -1}), "This place of the team is still locked"},
        {team({-1, -1, -1}, {-1, -1, -1}), "The team needs at least one fighter"},
        {"\xff\xff", "bad team"},
    };
    for (const Case& c : cases) {
        const pb::Result reply = session.call(pb::CmdTypeTeamChange, c.team);
        EXPECT_EQ(reply.code(), standin::kCodeBadRequest) << c.refusal;
        EXPECT_EQ(reply.msg(), c.refusal);
    }
    const pb::Result taken = session.call(pb::CmdTypeTeamChange, team({1, -1, -1}, {-1, -1, -1}));
    EXPECT_EQ(taken.code(), pb::CODE_SUCCESS);
}

}  // namespace
