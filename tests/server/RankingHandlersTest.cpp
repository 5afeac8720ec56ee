#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "protocol/CodeProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "world/SamplePlayer.h"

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

    // The sample's teams by the heroes' rule: Brisa 1472, Corvin 1392, Dalla 938, Edric 484, Fiora 100.
    team(545, 55, 5000);
    EXPECT_EQ(
        teamRanking(session),
        (std::vector<Line>{
            {80001, 1472, 1}, {80002, 1392, 2}, {80003, 938, 3}, {me, 600, 4}, {80004, 484, 5}, {80005, 100, 6}}));
    team(2900, 100, 0);
    EXPECT_EQ(
        teamRanking(session),
        (std::vector<Line>{
            {me, 3000, 1}, {80001, 1472, 2}, {80002, 1392, 3}, {80003, 938, 4}, {80004, 484, 5}, {80005, 100, 6}}));

    // The heroes' ranking places the role's strongest hero, whatever team it is in, among the sample's heroes: their
    // leaders, 414, 394, 374, 334 and 100.
    team(300, 1700, 40);
    EXPECT_EQ(ranking(session, pb::CmdTypeCharacterRanking),
              (std::vector<Line>{
                  {me, 1700, 1}, {80001, 414, 2}, {80002, 394, 3}, {80003, 374, 4}, {80004, 334, 5}, {80005, 100, 6}}));
    team(350, 100, 40);
    EXPECT_EQ(ranking(session, pb::CmdTypeCharacterRanking),
              (std::vector<Line>{
                  {80001, 414, 1}, {80002, 394, 2}, {80003, 374, 3}, {me, 350, 4}, {80004, 334, 5}, {80005, 100, 6}}));
}

// The arena's ranked players are the rankings' own, and their heroes grow by the rule every hero grows by: for each,
// the duel fields her heroes at her level as the rule makes them, her shown power is their sum and the team ranking's
// figure, her information and the comparison with her give the same heroes, the heroes' ranking names her leader,
// her strongest; a rival of a higher level is never the weaker.
TEST(ServerRanking, TheArenasPlayersReadAlikeEverywhereByTheHeroesRule) {
    Session session;
    pb::PbPlayerCharacterValueList teams, heroes;
    ASSERT_TRUE(protocol::parsePartial(teams, session.call(pb::CmdTypeTeamRanking).obj()));
    ASSERT_TRUE(protocol::parsePartial(heroes, session.call(pb::CmdTypeCharacterRanking).obj()));
    standin::world::GameState& state = session.running.server.state();
    const int me = state.role(*state.accountOfSession(session.sid))->playerId;
    const auto sumOf = [](const auto& characters) {
        int sum = 0;
        for (const pb::PlayerCharacterInfo& hero : characters) sum += hero.charactervalue();
        return sum;
    };
    std::vector<std::pair<int, int>> levelsAndPowers;
    for (int i = 0; i < teams.playerinfos_size(); ++i) {
        const pb::PbPlayerInfos& ranked = teams.playerinfos(i);
        if (ranked.playerid() == me) continue;
        const std::string name = ranked.playername();
        const int level = ranked.playerlevel(), power = teams.charactervalue(i);
        levelsAndPowers.emplace_back(level, power);

        pb::PbPvpEnterObj enter;
        enter.mutable_characterstatus()->add_fights(0);
        enter.set_oplayerid(ranked.playerid());
        const pb::Result reply = session.call(pb::CmdTypeStartPvpBattle, protocol::serializePartial(enter));
        ASSERT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
        pb::PbPvpResult duel;
        ASSERT_TRUE(protocol::parsePartial(duel, reply.obj()));
        const pb::PbPvpBattle& battle = duel.pvpbattle();
        EXPECT_EQ(battle.playerpcvalueb(), power) << name;
        EXPECT_EQ(battle.playerb().playerlevel(), level) << name;
        int byRule = 0, strongest = 0, strongestJob = -1;
        for (const pb::PbCharacterValue& unit : battle.charactervalueb()) {
            const pb::PlayerCharacterInfo hero = standin::world::heroAt(unit.characterid(), level);
            EXPECT_EQ(unit.level(), level) << name;
            EXPECT_EQ(unit.hp(), hero.hp()) << name << " " << unit.characterid();
            byRule += hero.charactervalue();
            if (hero.charactervalue() > strongest)
                std::tie(strongest, strongestJob) = std::pair{hero.charactervalue(), unit.characterid()};
        }
        EXPECT_EQ(byRule, power) << name;
        EXPECT_EQ(battle.playerb().characterid(), strongestJob) << name << " is led by her strongest hero";

        pb::NumCmdObj who;
        who.set_numvalue(ranked.playerid());
        pb::PbOtherPlayerData info;
        const pb::Result shown = session.call(pb::CmdTypeOtherPlayerInfo, protocol::serializePartial(who));
        ASSERT_EQ(shown.code(), pb::CODE_SUCCESS) << name << ": " << shown.msg();
        ASSERT_TRUE(protocol::parsePartial(info, shown.obj()));
        EXPECT_EQ(info.otherinfo().playerlevel(), level) << name;
        EXPECT_EQ(sumOf(info.characterinfo()), power) << name;
        pb::PbCharacterCompare compare;
        const pb::Result compared = session.call(pb::CmdTypeOtherPlayerBuffer, protocol::serializePartial(who));
        ASSERT_EQ(compared.code(), pb::CODE_SUCCESS) << name << ": " << compared.msg();
        ASSERT_TRUE(protocol::parsePartial(compare, compared.obj()));
        EXPECT_EQ(sumOf(compare.othercharacter()), power) << name;
        for (const pb::PlayerCharacterInfo& hero : compare.othercharacter()) EXPECT_EQ(hero.level(), level) << name;

        int heroRows = 0;
        for (int j = 0; j < heroes.playerinfos_size(); ++j)
            if (heroes.playerinfos(j).playerid() == ranked.playerid()) {
                ++heroRows;
                EXPECT_EQ(heroes.charactervalue(j), strongest) << name;
                EXPECT_EQ(heroes.characterid(j), strongestJob) << name;
                EXPECT_EQ(heroes.playerinfos(j).playerlevel(), level) << name;
            }
        EXPECT_EQ(heroRows, 1) << name;
    }
    ASSERT_EQ(levelsAndPowers.size(), 5u);
    for (const auto& [level, power] : levelsAndPowers)
        for (const auto& [otherLevel, otherPower] : levelsAndPowers)
            if (level > otherLevel) {
                EXPECT_GE(power, otherPower) << "level " << level << " against " << otherLevel;
            }
    // The last is a new role's match: her own hero at level one, at the starting power.
    EXPECT_EQ(levelsAndPowers.back(), (std::pair{1, standin::world::kStartingPower}));
}

}  // namespace
