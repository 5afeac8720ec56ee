#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"

namespace {

using servertest::Session;

struct Line {
    int playerId;
    int power;
    int rank;
    bool operator==(const Line&) const = default;
};

std::vector<Line> ranking(Session& session, int cmd) {
    const pb::Result reply = session.call(cmd);
    EXPECT_EQ(reply.code(), pb::CODE_SUCCESS);
    pb::PbPlayerCharacterValueList list;
    EXPECT_TRUE(protocol::parsePartial(list, reply.obj()));
    std::vector<Line> lines;
    for (int i = 0; i < list.playerinfos_size(); ++i)
        lines.push_back({list.playerinfos(i).playerid(), list.charactervalue(i), list.ranknum(i)});
    return lines;
}

std::vector<Line> teamRanking(Session& session) { return ranking(session, pb::CmdTypeTeamRanking); }

// The team ranking gives the role the power its player information adds up: its heroes fighting (1) or in reserve
// (2), not those out of the team; and the role takes its place among the sample's teams by it.
TEST(ServerRanking, TheRolesTeamPowerIsTheSumOfItsTeamAndRanksItAmongTheOthers) {
    Session session;
    standin::world::GameState& state = session.running.server.state();
    const std::string account = *state.accountOfSession(session.sid);
    const auto team = [&](int leader, int reserve, int away) {
        state.updateRole(account, [&](standin::world::Role& role) {
            role.characters.resize(1);
            role.characters.front().set_status(1);
            role.characters.front().set_charactervalue(leader);
            for (const auto& [job, status, power] : {std::tuple{2, 2, reserve}, std::tuple{3, 0, away}}) {
                pb::PlayerCharacterInfo hero = role.characters.front();
                hero.set_characherid(job);
                hero.set_status(status);
                hero.set_charactervalue(power);
                role.characters.push_back(hero);
            }
        });
    };
    const int me = state.role(account)->playerId;

    team(345, 55, 5000);
    EXPECT_EQ(
        teamRanking(session),
        (std::vector<Line>{
            {80001, 4210, 1}, {80002, 3980, 2}, {80003, 3505, 3}, {80004, 2990, 4}, {80005, 2475, 5}, {me, 400, 6}}));
    team(2900, 100, 0);
    EXPECT_EQ(
        teamRanking(session),
        (std::vector<Line>{
            {80001, 4210, 1}, {80002, 3980, 2}, {80003, 3505, 3}, {me, 3000, 4}, {80004, 2990, 5}, {80005, 2475, 6}}));

    // The heroes' ranking places the role's strongest hero, whatever team it is in, among the sample's heroes.
    team(300, 1700, 40);
    EXPECT_EQ(
        ranking(session, pb::CmdTypeCharacterRanking),
        (std::vector<Line>{
            {80001, 1890, 1}, {80003, 1755, 2}, {me, 1700, 3}, {80002, 1620, 4}, {80005, 1480, 5}, {80004, 1310, 6}}));
    team(300, 100, 40);
    EXPECT_EQ(
        ranking(session, pb::CmdTypeCharacterRanking),
        (std::vector<Line>{
            {80001, 1890, 1}, {80003, 1755, 2}, {80002, 1620, 3}, {80005, 1480, 4}, {80004, 1310, 5}, {me, 300, 6}}));
}

}  // namespace
