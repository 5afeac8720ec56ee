#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "protocol/CodeProto.pb.h"
#include "protocol/FightProto.pb.h"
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
    EXPECT_EQ(teamRanking(session),
              (std::vector<Line>{
                  {80001, 1180, 1}, {80002, 820, 2}, {80003, 480, 3}, {me, 400, 4}, {80004, 240, 5}, {80005, 100, 6}}));
    team(2900, 100, 0);
    EXPECT_EQ(
        teamRanking(session),
        (std::vector<Line>{
            {me, 3000, 1}, {80001, 1180, 2}, {80002, 820, 3}, {80003, 480, 4}, {80004, 240, 5}, {80005, 100, 6}}));

    // The heroes' ranking places the role's strongest hero, whatever team it is in, among the sample's heroes.
    team(300, 1700, 40);
    EXPECT_EQ(ranking(session, pb::CmdTypeCharacterRanking),
              (std::vector<Line>{
                  {me, 1700, 1}, {80001, 520, 2}, {80002, 360, 3}, {80003, 260, 4}, {80004, 110, 5}, {80005, 100, 6}}));
    team(300, 100, 40);
    EXPECT_EQ(ranking(session, pb::CmdTypeCharacterRanking),
              (std::vector<Line>{
                  {80001, 520, 1}, {80002, 360, 2}, {me, 300, 3}, {80003, 260, 4}, {80004, 110, 5}, {80005, 100, 6}}));
}

// The arena's ranked players are the rankings' own: the duel shows each at the level and team power the team ranking
// gives her, and her best hero in the heroes' ranking is no stronger than her team.
TEST(ServerRanking, TheArenasPlayersStandInTheRankingsWithTheirOwnLevelAndPower) {
    Session session;
    pb::PbPlayerCharacterValueList teams, heroes;
    ASSERT_TRUE(protocol::parsePartial(teams, session.call(pb::CmdTypeTeamRanking).obj()));
    ASSERT_TRUE(protocol::parsePartial(heroes, session.call(pb::CmdTypeCharacterRanking).obj()));
    standin::world::GameState& state = session.running.server.state();
    const int me = state.role(*state.accountOfSession(session.sid))->playerId;
    int rivals = 0;
    for (int i = 0; i < teams.playerinfos_size(); ++i) {
        const pb::PbPlayerInfos& ranked = teams.playerinfos(i);
        if (ranked.playerid() == me) continue;
        pb::PbPvpEnterObj enter;
        enter.mutable_characterstatus()->add_fights(0);
        enter.set_oplayerid(ranked.playerid());
        const pb::Result reply = session.call(pb::CmdTypeStartPvpBattle, protocol::serializePartial(enter));
        ASSERT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
        pb::PbPvpResult duel;
        ASSERT_TRUE(protocol::parsePartial(duel, reply.obj()));
        ++rivals;
        EXPECT_EQ(duel.pvpbattle().playerpcvalueb(), teams.charactervalue(i)) << ranked.playername();
        EXPECT_EQ(duel.pvpbattle().playerb().playerlevel(), ranked.playerlevel()) << ranked.playername();
        for (const pb::PbCharacterValue& unit : duel.pvpbattle().charactervalueb())
            EXPECT_EQ(unit.level(), ranked.playerlevel()) << ranked.playername();
        for (int j = 0; j < heroes.playerinfos_size(); ++j)
            if (heroes.playerinfos(j).playerid() == ranked.playerid()) {
                EXPECT_LE(heroes.charactervalue(j), teams.charactervalue(i)) << ranked.playername();
                EXPECT_EQ(heroes.playerinfos(j).playerlevel(), ranked.playerlevel()) << ranked.playername();
            }
    }
    EXPECT_EQ(rivals, 5);
}

}  // namespace
