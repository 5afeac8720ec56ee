#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"

namespace {

// The role's own hero, the only one a new role has.
constexpr int kHero = 0;

// A challenge of the fifth-ranked player with the given line-up: three fighters and three reserves, -1 for none.
std::string challengeWith(const std::vector<int>& fights, const std::vector<int>& reserve) {
    pb::PbPvpEnterObj enter;
    for (int job : fights) enter.mutable_characterstatus()->add_fights(job);
    for (int job : reserve) enter.mutable_characterstatus()->add_reserve(job);
    enter.set_oplayerid(80005);
    enter.set_usegem(false);
    return protocol::serializePartial(enter);
}

// The duel names the challenger's power as his line-up adds it up, the combat power of each character in it; a
// line-up of none of his characters counts the hero who fights.
TEST(ServerArena, TheDuelsPowerIsTheLineUpsPower) {
    servertest::Session s("mac-arena-power");
    ASSERT_FALSE(s.sid.empty());
    const auto powerOf = [&](const std::string& challenge) {
        const pb::Result reply = s.call(pb::CmdTypeStartPvpBattle, challenge);
        EXPECT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
        pb::PbPvpResult result;
        EXPECT_TRUE(protocol::parsePartial(result, reply.obj()));
        return result.pvpbattle().playerpcvaluea();
    };
    // The sample hero's combat power is 100.
    EXPECT_EQ(powerOf(challengeWith({kHero, -1, -1}, {-1, -1, -1})), 100);
    s.running.server.state().updateRole("device/mac-arena-power", [](standin::world::Role& role) {
        role.characters.front().set_charactervalue(345);
        pb::PlayerCharacterInfo second = role.characters.front();
        second.set_characherid(2);
        second.set_charactervalue(55);
        role.characters.push_back(second);
    });
    EXPECT_EQ(powerOf(challengeWith({kHero, -1, -1}, {2, -1, -1})), 400);
    EXPECT_EQ(powerOf(challengeWith({9, -1, -1}, {-1, -1, -1})), 0);
    EXPECT_EQ(powerOf(challengeWith({}, {})), 345);
}

// The duel fields each of the challenger's heroes at his own level, which the team screen shows, and names the player
// by his own level: a hero above the team is not brought down to it.
TEST(ServerArena, EachHeroFightsTheDuelAtHisOwnLevel) {
    servertest::Session s("mac-arena-levels");
    ASSERT_FALSE(s.sid.empty());
    constexpr int kTeamLevel = 25, kHeroLevel = 28, kArcherLevel = 21, kArcher = 2;
    s.running.server.state().updateRole("device/mac-arena-levels", [&](standin::world::Role& role) {
        role.status.set_level(kTeamLevel);
        role.characters.front().set_level(kHeroLevel);
        pb::PlayerCharacterInfo archer = role.characters.front();
        archer.set_characherid(kArcher);
        archer.set_level(kArcherLevel);
        role.characters.push_back(archer);
    });
    const pb::Result reply = s.call(pb::CmdTypeStartPvpBattle, challengeWith({kHero, kArcher, -1}, {-1, -1, -1}));
    ASSERT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
    pb::PbPvpResult result;
    ASSERT_TRUE(protocol::parsePartial(result, reply.obj()));
    std::vector<std::pair<int, int>> levels;
    for (const pb::PbCharacterValue& unit : result.pvpbattle().charactervaluea())
        levels.emplace_back(unit.characterid(), unit.level());
    EXPECT_EQ(levels, (std::vector<std::pair<int, int>>{{kHero, kHeroLevel}, {kArcher, kArcherLevel}}));
    EXPECT_EQ(result.pvpbattle().playera().playerlevel(), kTeamLevel);
}

// A won challenge pays what its result names: the status pushed with the reply holds the coins and faith added.
TEST(ServerArena, AWinPaysTheCoinsAndFaithItsResultNames) {
    servertest::Session s("mac-arena-pay");
    ASSERT_FALSE(s.sid.empty());
    const std::optional<standin::world::Role> before = s.running.server.state().role("device/mac-arena-pay");
    ASSERT_TRUE(before.has_value());
    const pb::Result reply = s.call(pb::CmdTypeStartPvpBattle, challengeWith({kHero, -1, -1}, {-1, -1, -1}));
    ASSERT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
    pb::PbPvpResult result;
    ASSERT_TRUE(protocol::parsePartial(result, reply.obj()));
    ASSERT_TRUE(result.pvplog().win());
    pb::PlayerStatus pushed;
    bool found = false;
    for (const pb::Result& push : s.pushes)
        if (push.cmd() == pb::CmdTypePlayerStatusUpdate) found = protocol::parsePartial(pushed, push.obj());
    ASSERT_TRUE(found);
    EXPECT_EQ(pushed.coin(), before->status.coin() + result.coin());
    EXPECT_EQ(pushed.faithnum(), before->status.faithnum() + result.faith());
}

// The challenged player's team's power decides: a line-up at least as strong wins, takes her rank and is paid; a
// weaker one falls, keeps its rank and is paid nothing. Either way she fights with her own team, her own hero in it
// in her figure.
TEST(ServerArena, AChallengeIsWonByALineUpAtLeastAsStrongAsHerTeam) {
    servertest::Session s("mac-arena-odds");
    ASSERT_FALSE(s.sid.empty());
    const auto fight = [&](int opponent) {
        pb::PbPvpEnterObj enter;
        enter.mutable_characterstatus()->add_fights(kHero);
        enter.set_oplayerid(opponent);
        const pb::Result reply = s.call(pb::CmdTypeStartPvpBattle, protocol::serializePartial(enter));
        EXPECT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
        pb::PbPvpResult result;
        EXPECT_TRUE(protocol::parsePartial(result, reply.obj()));
        return result;
    };
    const int coins = s.running.server.state().role("device/mac-arena-odds")->status.coin();
    // Brisa, first, fields 1472 against the sample hero's 100.
    const pb::PbPvpResult lost = fight(80001);
    EXPECT_FALSE(lost.pvplog().win());
    EXPECT_FALSE(lost.pvplog().changestatus());
    EXPECT_EQ(lost.coin() + lost.faith(), 0);
    EXPECT_EQ(lost.pvpstatus().ranknum(), 6);
    EXPECT_EQ(lost.pvpbattle().playerpcvalueb(), 1472);
    EXPECT_EQ(s.running.server.state().role("device/mac-arena-odds")->status.coin(), coins);
    // The fight's last step fells the challenger's hero.
    const pb::PbPvpBattleSeq& last = lost.pvpbattle().pvpbattleseq(lost.pvpbattle().pvpbattleseq_size() - 1);
    EXPECT_EQ(last.defenseplayer(), lost.pvplog().playera());
    EXPECT_TRUE(last.death());
    // Fiora, fifth, fields her own hero at level one: 100.
    const pb::PbPvpResult won = fight(80005);
    EXPECT_TRUE(won.pvplog().win());
    EXPECT_EQ(won.pvpstatus().ranknum(), 5);
    EXPECT_EQ(won.coin(), 300);
    EXPECT_EQ(s.running.server.state().role("device/mac-arena-odds")->status.coin(), coins + 300);
    // Her team: her own hero alone, at her level one.
    std::vector<std::tuple<int, int, int>> team;
    for (const pb::PbCharacterValue& unit : won.pvpbattle().charactervalueb())
        team.emplace_back(unit.position(), unit.characterid(), unit.level());
    EXPECT_EQ(team, (std::vector<std::tuple<int, int, int>>{{1, 0, 1}}));
    EXPECT_EQ(won.pvpbattle().playerb().playername(), "Fiora");
    EXPECT_EQ(won.pvpbattle().playerb().gender(), 1);
}

// What a duel's steps take from each unit of a side, the heals of its leader given back: a felled unit has lost all
// its hit points, and no unit more.
std::map<int, std::int64_t> lossesOf(const pb::PbPvpBattle& battle, int playerId) {
    const auto& side = battle.playera().playerid() == playerId ? battle.charactervaluea() : battle.charactervalueb();
    std::map<int, std::int64_t> lost;
    for (const pb::PbPvpBattleSeq& step : battle.pvpbattleseq()) {
        const bool support = step.attacktype() == 7 || step.attacktype() == 8;
        if (!support && step.defenseplayer() == playerId) lost[step.defensecharacter()] += step.costhp();
        if (step.attacktype() == 7 && step.attackplayer() == playerId && !step.selfaddsvalue().empty())
            lost[side.Get(0).characterid()] -= step.selfaddsvalue(0);
    }
    for (const pb::PbCharacterValue& unit : side) {
        EXPECT_GE(lost[unit.characterid()], 0) << unit.characterid();
        EXPECT_LE(lost[unit.characterid()], unit.hp()) << unit.characterid();
    }
    return lost;
}

// Each felled unit of the side loses exactly its hit points.
void expectFelledWhole(const pb::PbPvpBattle& battle, int playerId) {
    const auto& side = battle.playera().playerid() == playerId ? battle.charactervaluea() : battle.charactervalueb();
    std::map<int, std::int64_t> lost = lossesOf(battle, playerId);
    for (const pb::PbPvpBattleSeq& step : battle.pvpbattleseq()) {
        if (!step.death() || step.defenseplayer() != playerId) continue;
        for (const pb::PbCharacterValue& unit : side)
            if (unit.characterid() == step.defensecharacter()) {
                EXPECT_EQ(lost[unit.characterid()], unit.hp()) << "felled " << unit.characterid();
            }
    }
}

// A line-up of three and a reserve goes into the duel whole, each hero at his place with his own hit points, against
// a rival's whole team, hers by the heroes' rule. A won duel fells her leader and the reserve who comes in for her,
// the challenger's second and third fighters felling the two beside her; a lost one fells the leading hero, then the
// reserve who comes in for him, then the second and the third. Every felled unit loses all its hit points.
TEST(ServerArena, TheWholeLineUpFightsTheDuel) {
    constexpr int kArcher = 2, kMage = 3, kRogue = 5;
    servertest::Session s("mac-arena-team");
    s.running.server.state().updateRole("device/mac-arena-team", [&](standin::world::Role& role) {
        role.characters.front().set_charactervalue(400);
        for (int job : {kArcher, kMage, kRogue}) {
            pb::PlayerCharacterInfo hired = role.characters.front();
            hired.set_characherid(job);
            hired.set_hp(300 + 10 * job);
            role.characters.push_back(hired);
        }
    });
    const auto duel = [&](int opponent) {
        pb::PbPvpEnterObj enter;
        for (int job : {kHero, kArcher, kMage}) enter.mutable_characterstatus()->add_fights(job);
        for (int job : {kRogue, -1, -1}) enter.mutable_characterstatus()->add_reserve(job);
        enter.set_oplayerid(opponent);
        const pb::Result reply = s.call(pb::CmdTypeStartPvpBattle, protocol::serializePartial(enter));
        EXPECT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
        pb::PbPvpResult result;
        EXPECT_TRUE(protocol::parsePartial(result, reply.obj()));
        return result.pvpbattle();
    };
    const auto sideA = [](const pb::PbPvpBattle& battle) {
        std::vector<std::tuple<int, int, std::int64_t>> units;
        for (const pb::PbCharacterValue& unit : battle.charactervaluea())
            units.emplace_back(unit.position(), unit.characterid(), unit.hp());
        return units;
    };
    const std::vector<std::tuple<int, int, std::int64_t>> lineUp{
        {1, kHero, 200}, {2, kArcher, 320}, {3, kMage, 330}, {4, kRogue, 350}};

    // Brisa's 1472 against 4 x 400: her team, leader, own hero, priest and reserve, all fall.
    constexpr int kBrisa = 80001, kPriest = 4;
    const pb::PbPvpBattle won = duel(kBrisa);
    EXPECT_EQ(won.playerpcvaluea(), 1600);
    EXPECT_EQ(sideA(won), lineUp);
    std::vector<std::pair<int, int>> felled;
    for (const pb::PbPvpBattleSeq& step : won.pvpbattleseq())
        if (step.death()) felled.emplace_back(step.attackcharacter(), step.defensecharacter());
    const auto& hers = won.charactervalueb();
    ASSERT_EQ(hers.size(), 4);
    EXPECT_EQ(felled, (std::vector<std::pair<int, int>>{{kHero, hers.Get(0).characterid()},
                                                        {kHero, hers.Get(3).characterid()},
                                                        {kArcher, hers.Get(1).characterid()},
                                                        {kMage, hers.Get(2).characterid()}}));
    EXPECT_EQ(hers.Get(2).characterid(), kPriest);
    expectFelledWhole(won, kBrisa);
    lossesOf(won, won.playera().playerid());

    // With each hero at 100 the line-up's 400 falls to her.
    s.running.server.state().updateRole("device/mac-arena-team", [&](standin::world::Role& role) {
        for (pb::PlayerCharacterInfo& hero : role.characters) hero.set_charactervalue(100);
    });
    const pb::PbPvpBattle lost = duel(kBrisa);
    EXPECT_EQ(lost.playerpcvaluea(), 400);
    EXPECT_EQ(sideA(lost), lineUp);
    std::vector<int> fallen;
    for (const pb::PbPvpBattleSeq& step : lost.pvpbattleseq())
        if (step.death()) fallen.push_back(step.defensecharacter());
    EXPECT_EQ(fallen, (std::vector<int>{kHero, kRogue, kArcher, kMage}));
    expectFelledWhole(lost, lost.playera().playerid());
}

pb::PbPvpStatus statusOf(const pb::Result& reply) {
    EXPECT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
    pb::PbPvpStatus status;
    EXPECT_TRUE(protocol::parsePartial(status, reply.obj()));
    return status;
}

// The arena's status names the role's team as the line-up its team choice starts from: each fighter and reserve at
// his place, -1 where nobody stands.
TEST(ServerArena, TheArenasLineUpIsTheRolesTeam) {
    constexpr int kArcher = 2, kMage = 3, kRogue = 5;
    constexpr int kFighting = 1, kReserve = 2, kNoTeam = 0;
    servertest::Session s("mac-arena-line-up");
    s.running.server.state().updateRole("device/mac-arena-line-up", [&](standin::world::Role& role) {
        for (const auto& [job, status, place] :
             {std::tuple{kArcher, kFighting, 2}, std::tuple{kMage, kReserve, 0}, std::tuple{kRogue, kNoTeam, 0}}) {
            pb::PlayerCharacterInfo hired = role.characters.front();
            hired.set_characherid(job);
            hired.set_status(status);
            hired.set_idx(place);
            role.characters.push_back(hired);
        }
    });
    const pb::PbPvpStatus status = statusOf(s.call(pb::CmdTypeArenaShow));
    const pb::CharacterStatus& team = status.characterstatus();
    EXPECT_EQ(std::vector<int>(team.fights().begin(), team.fights().end()), (std::vector<int>{kHero, -1, kArcher}));
    EXPECT_EQ(std::vector<int>(team.reserve().begin(), team.reserve().end()), (std::vector<int>{kMage, -1, -1}));
}

// The ranking reward's countdown starts at the first look and runs on between visits; when it has run out the next
// look pays the reward that the screen named, pushed with the status, and counts to the next one a day later. The
// challenges left are in the login's status for the town's reminder, and a challenge's pushed status lowers them.
TEST(ServerArena, TheRewardCountdownRunsOnBetweenVisitsAndPaysWhenItEnds) {
    servertest::Session s("mac-arena-clock");
    ASSERT_FALSE(s.sid.empty());
    standin::world::GameState& state = s.running.server.state();
    const int startCoins = state.role("device/mac-arena-clock")->status.coin();
    EXPECT_EQ(state.role("device/mac-arena-clock")->status.pvptimesleft(), 5);

    state.setSeconds(10'000);
    const pb::PbPvpStatus first = statusOf(s.call(pb::CmdTypeArenaShow));
    const int countdown = first.rewardgettime();
    EXPECT_EQ(countdown, 2 * 3600 + 17 * 60 + 45);
    state.setSeconds(10'000 + 600);
    EXPECT_EQ(statusOf(s.call(pb::CmdTypeArenaShow)).rewardgettime(), countdown - 600) << "not a fresh countdown";

    s.pushes.clear();
    state.setSeconds(10'000 + countdown);
    const pb::PbPvpStatus due = statusOf(s.call(pb::CmdTypeArenaShow));
    EXPECT_EQ(due.rewardgettime(), 24 * 3600);
    ASSERT_EQ(s.pushes.size(), 1U);
    pb::PlayerStatus paid;
    ASSERT_TRUE(protocol::parsePartial(paid, s.pushes.front().obj()));
    EXPECT_EQ(paid.coin(), startCoins + first.rewardgetcoins());
    s.pushes.clear();
    EXPECT_EQ(statusOf(s.call(pb::CmdTypeArenaShow)).rewardgettime(), 24 * 3600);
    EXPECT_TRUE(s.pushes.empty()) << "a reward is paid once";

    const pb::Result reply = s.call(pb::CmdTypeStartPvpBattle, challengeWith({kHero, -1, -1}, {-1, -1, -1}));
    ASSERT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
    pb::PlayerStatus pushed;
    ASSERT_TRUE(protocol::parsePartial(pushed, s.pushes.back().obj()));
    EXPECT_EQ(pushed.pvptimesleft(), 4);
}

// The challenges left are the day's: the next day gives them back, in the arena's status and in the status of the
// next login, which the town's reminder shows.
TEST(ServerArena, TheChallengesLeftComeBackTheNextDay) {
    servertest::Session s("mac-arena-day");
    ASSERT_FALSE(s.sid.empty());
    standin::world::GameState& state = s.running.server.state();
    state.setToday(std::chrono::year_month_day{std::chrono::year{2030}, std::chrono::month{1}, std::chrono::day{10}});
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(s.call(pb::CmdTypeStartPvpBattle, challengeWith({kHero, -1, -1}, {-1, -1, -1})).code(),
                  pb::CODE_SUCCESS);
    EXPECT_EQ(statusOf(s.call(pb::CmdTypeArenaShow)).challengecount(), 3);

    state.setToday(std::chrono::year_month_day{std::chrono::year{2030}, std::chrono::month{1}, std::chrono::day{11}});
    pb::User user;
    user.set_macaddress("mac-arena-day");
    pb::User login;
    ASSERT_TRUE(protocol::parsePartial(login, s.call(pb::CmdTypeLogin, protocol::serializePartial(user)).obj()));
    EXPECT_EQ(login.playstatus().pvptimesleft(), 5);
    s.sid = login.sid();
    EXPECT_EQ(statusOf(s.call(pb::CmdTypeArenaShow)).challengecount(), 5);
}

// Once the day's challenges are spent, one more costs 10 gems: the gem question's price (1056 kind 8), a bought
// challenge (1055 kind 8) that adds one, or a challenge fought with gems, which pays the price; without the gems, or
// without asking to pay, it is refused and takes nothing.
TEST(ServerArena, AChallengePastTheDaysIsPaidInGems) {
    servertest::Session s("mac-arena-gems");
    ASSERT_FALSE(s.sid.empty());
    standin::world::GameState& state = s.running.server.state();
    const auto setRole = [&](int challenges, int gems) {
        state.updateRole("device/mac-arena-gems", [&](standin::world::Role& role) {
            role.arenaChallengesLeft = challenges;
            role.status.set_chargegem(gems);
        });
    };
    const auto gems = [&] { return state.role("device/mac-arena-gems")->status.chargegem(); };
    std::string withGems = challengeWith({kHero, -1, -1}, {-1, -1, -1});
    pb::PbPvpEnterObj enter;
    ASSERT_TRUE(protocol::parsePartial(enter, withGems));
    enter.set_usegem(true);
    withGems = protocol::serializePartial(enter);

    pb::ObjData price;
    ASSERT_TRUE(protocol::parsePartial(price, s.call(pb::CmdTypeRefreshUseMoney, servertest::number(8)).obj()));
    EXPECT_EQ(price.id(), 8);
    EXPECT_EQ(price.num(), 10);

    setRole(0, 50);
    EXPECT_EQ(s.call(pb::CmdTypeStartPvpBattle, challengeWith({kHero, -1, -1}, {-1, -1, -1})).msg(),
              "No challenges left");
    const pb::Result fought = s.call(pb::CmdTypeStartPvpBattle, withGems);
    EXPECT_EQ(fought.code(), pb::CODE_SUCCESS) << fought.msg();
    EXPECT_EQ(gems(), 40);
    setRole(0, 9);
    EXPECT_EQ(s.call(pb::CmdTypeStartPvpBattle, withGems).msg(), "Not enough gems");
    EXPECT_EQ(s.call(pb::CmdTypeRefreshUse, servertest::number(8)).msg(), "Not enough gems");
    EXPECT_EQ(gems(), 9);

    setRole(0, 30);
    s.pushes.clear();
    const pb::Result bought = s.call(pb::CmdTypeRefreshUse, servertest::number(8));
    ASSERT_EQ(bought.code(), pb::CODE_SUCCESS) << bought.msg();
    pb::PbRefreshRet ret;
    ASSERT_TRUE(protocol::parsePartial(ret, bought.obj()));
    EXPECT_EQ(ret.system(), 8);
    ASSERT_FALSE(s.pushes.empty());
    pb::PlayerStatus pushed;
    ASSERT_TRUE(protocol::parsePartial(pushed, s.pushes.back().obj()));
    EXPECT_EQ(pushed.chargegem(), 20);
    EXPECT_EQ(pushed.pvptimesleft(), 1);
    EXPECT_EQ(statusOf(s.call(pb::CmdTypeArenaShow)).challengecount(), 1);
}

}  // namespace
