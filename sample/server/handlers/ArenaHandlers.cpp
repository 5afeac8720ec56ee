#include "handlers/ArenaHandlers.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "handlers/BattleHandlers.h"
#include "handlers/RewardHandlers.h"
#include "handlers/RunningsHandlers.h"
#include "handlers/TeamHandlers.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "world/SampleRivals.h"

namespace standin {

namespace {

// The arena's ranked players are the sample's rivals, whom the rankings list too. Her team's power decides a challenge
// of her: the challenger wins when his line-up's power is at least hers.
using ArenaPlayer = world::Rival;
constexpr const auto& kRanking = world::kRivals;
constexpr int kTopShown = 3;
// The first ranking reward comes this long after the role first opens the arena, each next one a day later.
constexpr int kRewardSeconds = 2 * 3600 + 17 * 60 + 45;
constexpr std::int64_t kRewardPeriod = 24 * 3600;
constexpr int kRewardCoins = 500, kRewardFaith = 20;
constexpr int kChallengesPerDay = 5;
// One more challenge, bought or fought for gems once the day's are spent.
constexpr int kChallengeGems = 10;
constexpr int kWinCoins = 300, kWinFaith = 10;

// The priest, whose skill heals the team's first row.
constexpr int kPriest = 4;
// Without a line-up the player's own hero fights, the one a new role starts with.
constexpr int kDefaultHero = 0;
// The quality of the fighters' weapons and looks: the sample's first.
constexpr int kArmed = 1;
// A hero's first active skill: each job has its own row, ten apart.
int skillOf(int job) { return 2001 + 10 * job; }

const ArenaPlayer* rankedPlayer(int playerId) { return world::rivalOf(playerId); }

int rankOf(const ArenaPlayer& player) { return static_cast<int>(&player - kRanking.data()) + 1; }

void fillInfo(pb::PbPlayerInfos& info, int id, const std::string& name, int job, int level, int gender) {
    info.set_playerid(id);
    info.set_characterid(job);
    info.set_playerlevel(level);
    info.set_playername(name);
    info.set_online(true);
    info.set_eququality(0);
    info.set_gender(gender);
}

// Pays the ranking rewards that came due by `now`, one for each day passed; true when one was paid.
bool settleRewards(world::Role& role, std::int64_t now) {
    if (role.arenaRewardAt == 0) role.arenaRewardAt = now + kRewardSeconds;
    if (now < role.arenaRewardAt) return false;
    const std::int64_t due = (now - role.arenaRewardAt) / kRewardPeriod + 1;
    role.arenaRewardAt += due * kRewardPeriod;
    role.status.set_coin(static_cast<int>(role.status.coin() + due * kRewardCoins));
    role.status.set_faithnum(static_cast<int>(role.status.faithnum() + due * kRewardFaith));
    return true;
}

pb::PbPvpStatus statusOf(const world::Role& role, std::int64_t now) {
    pb::PbPvpStatus status;
    // The ranking in rank order: a player the role has overtaken ranks one lower.
    std::vector<std::pair<int, int>> ranked;
    for (const ArenaPlayer& player : kRanking) {
        const int rank = rankOf(player);
        ranked.emplace_back(rank >= role.arenaRank ? rank + 1 : rank, player.playerId);
    }
    ranked.emplace_back(role.arenaRank, role.playerId);
    std::sort(ranked.begin(), ranked.end());
    for (const auto& [rank, id] : ranked) {
        pb::ObjData* entry = status.add_playerids();
        entry->set_id(id);
        entry->set_index(rank);
    }
    status.set_ranknum(role.arenaRank);
    for (const pb::PbPvpLog& log : role.arenaLogs) *status.add_playerpvplog() = log;
    status.set_cdtime(0);
    status.set_challengecount(role.arenaChallengesLeft);
    status.set_rewardgettime(static_cast<int>(role.arenaRewardAt - now));
    status.set_rewardgetcoins(kRewardCoins);
    status.set_rewardgetfaith(kRewardFaith);
    for (int i = 0; i < kTopShown; ++i) status.add_toprankplayerids(kRanking[static_cast<std::size_t>(i)].playerId);
    // The arena's line-up is the role's team.
    *status.mutable_characterstatus() = teamStatusOf(role);
    return status;
}

// One fighter of a side in the duel: his job, his place (1 to 3 fighting, 4 to 6 the reserve behind 1 to 3), his level
// and his hit points as his hero has them.
struct Fighter {
    int job;
    int position;
    int level;
    std::int64_t hp;
};

void addUnit(google::protobuf::RepeatedPtrField<pb::PbCharacterValue>& side, const Fighter& fighter) {
    pb::PbCharacterValue* unit = side.Add();
    unit->set_characterid(fighter.job);
    unit->set_hp(fighter.hp);
    unit->set_equeququality(kArmed);
    unit->set_position(fighter.position);
    unit->set_level(fighter.level);
    unit->set_activeskillid(skillOf(fighter.job));
}

struct Step {
    bool challengerActs;
    int attackerJob, defenderJob;
    std::int64_t cost;
    int attackType, defenseType;
    bool death;
    int group;
    std::array<int, 3> adds;
};

const pb::PlayerCharacterInfo* characterOf(const world::Role& role, int job) {
    for (const pb::PlayerCharacterInfo& character : role.characters)
        if (character.characherid() == job) return &character;
    return nullptr;
}

// The challenger's power as his line-up adds it up: the combat power of each of the role's characters in it.
int powerOf(const world::Role& role, const pb::CharacterStatus& lineUp, int heroJob) {
    int power = 0;
    bool any = false;
    for (const auto* places : {&lineUp.fights(), &lineUp.reserve()})
        for (int job : *places)
            if (const pb::PlayerCharacterInfo* character = job >= 0 ? characterOf(role, job) : nullptr) {
                power += character->charactervalue();
                any = true;
            }
    if (any) return power;
    const pb::PlayerCharacterInfo* hero = characterOf(role, heroJob);
    return hero ? hero->charactervalue() : 0;
}

constexpr int kReserveBehind = 3;

// The challenger's line-up as the duel fields it: each of the role's heroes at his place, at his own level and with
// his own hit points, the fighters first; without any, the hero who fights alone.
std::vector<Fighter> fightersOf(const world::Role& role, const pb::CharacterStatus& lineUp, int heroJob) {
    std::vector<Fighter> fighters;
    const auto field = [&](int job, int position) {
        const pb::PlayerCharacterInfo* hero = characterOf(role, job);
        fighters.push_back({job, position, hero ? hero->level() : role.status.level(), hero ? hero->hp() : 0});
    };
    const auto place = [&](const auto& jobs, int first) {
        for (int i = 0; i < jobs.size() && i < kReserveBehind; ++i)
            if (jobs[i] >= 0 && characterOf(role, jobs[i])) field(jobs[i], first + i);
    };
    place(lineUp.fights(), 1);
    place(lineUp.reserve(), 1 + kReserveBehind);
    if (fighters.empty()) field(heroJob, 1);
    return fighters;
}

// The challenged rival's team as the duel fields it: her heroes by the rule, the leader first, the reserve behind
// him.
std::vector<Fighter> fightersOf(const ArenaPlayer& rival) {
    std::vector<Fighter> fighters;
    for (const pb::PlayerCharacterInfo& hero : world::heroesOf(rival)) {
        constexpr int kReserve = 2;
        const int position = hero.status() == kReserve ? 1 + kReserveBehind + hero.idx() : 1 + hero.idx();
        fighters.push_back({hero.characherid(), position, hero.level(), hero.hp()});
    }
    return fighters;
}

const Fighter* fighterAt(const std::vector<Fighter>& side, int position) {
    for (const Fighter& fighter : side)
        if (fighter.position == position) return &fighter;
    return nullptr;
}

pb::PbPvpBattle scriptedFight(const world::Role& role, const std::vector<Fighter>& fighters, int power,
                              const ArenaPlayer& opponent, bool won) {
    const Fighter& hero = fighters.front();
    const int heroJob = hero.job;
    const std::vector<Fighter> theirs = fightersOf(opponent);
    pb::PbPvpBattle battle;
    fillInfo(*battle.mutable_playera(), role.playerId, role.name, heroJob, role.status.level(), role.gender);
    fillInfo(*battle.mutable_playerb(), opponent.playerId, opponent.name, opponent.leader(), opponent.level,
             opponent.gender);
    battle.set_playerpcvaluea(power);
    battle.set_playerpcvalueb(world::teamPowerOf(opponent));
    for (const Fighter& fighter : fighters) addUnit(*battle.mutable_charactervaluea(), fighter);
    for (const Fighter& fighter : theirs) addUnit(*battle.mutable_charactervalueb(), fighter);

    // Her leader, the second and third beside him and the reserve behind him; any of the last three may be missing.
    const Fighter& leader = theirs.front();
    const Fighter* second = fighterAt(theirs, 2);
    const Fighter* third = fighterAt(theirs, 3);
    const Fighter* reserve = fighterAt(theirs, 1 + kReserveBehind);
    const Fighter* healer = leader.job == kPriest ? &leader : (third && third->job == kPriest ? third : nullptr);
    // The challenger's fighter at the place, or his leading hero when nobody stands there.
    const auto challengerAt = [&](int position) {
        const Fighter* fighter = fighterAt(fighters, position);
        return fighter ? fighter->job : heroJob;
    };
    // Every blow takes a share of its target's hit points, and a felling one takes what is left of them, so that the
    // numbers shown add up to the bars.
    std::vector<Step> steps;
    int group = 0;
    std::int64_t leaderLeft = leader.hp, heroLeft = hero.hp;
    const auto act = [&](bool challengerActs, int attacker, int defender, std::int64_t cost, int attackType,
                         int defenseType, bool death, std::array<int, 3> adds = {}) {
        steps.push_back({challengerActs, attacker, defender, cost, attackType, defenseType, death, group++, adds});
    };
    // Both fights open alike: a strike and its answer, and a heal of her leader when she has a priest. A won one then
    // fells her team, the reserve coming in after the leader, the challenger's second and third fighters felling the
    // two beside him; a lost one fells the challenger's leading hero, then each of his other heroes, a reserve once he
    // has come in.
    const std::int64_t opening = leader.hp / 3;
    act(true, heroJob, leader.job, opening, 1, 0, false);
    leaderLeft -= opening;
    // Her answer: dodged in a won fight, a hit in a lost one.
    const std::int64_t answer = won ? 0 : hero.hp / 3;
    act(false, leader.job, heroJob, answer, 1, won ? 6 : 0, false);
    heroLeft -= answer;
    if (healer) {
        const int heal = static_cast<int>(opening / 2);
        act(false, healer->job, heroJob, 0, 7, 0, false, {heal, 0, 0});
        leaderLeft += heal;
    }
    if (won) {
        act(true, heroJob, leader.job, leaderLeft, 2, 0, true);
        if (reserve) {
            act(false, reserve->job, heroJob, hero.hp / 8, 1, 5, false);
            act(true, heroJob, reserve->job, reserve->hp, 1, 0, true);
        }
        if (second) act(true, challengerAt(2), second->job, second->hp, 3, 0, true);
        if (third) act(true, challengerAt(3), third->job, third->hp, 3, 0, true);
    } else {
        const std::int64_t blow = hero.hp / 4;
        act(false, second ? second->job : leader.job, heroJob, blow, 1, 5, false);
        heroLeft -= blow;
        act(false, leader.job, heroJob, heroLeft, 2, 0, true);
        for (int row : {1, 2, 3})
            for (int position : {row, row + kReserveBehind})
                if (const Fighter* fighter = fighterAt(fighters, position); fighter && fighter->job != heroJob)
                    act(false, leader.job, fighter->job, fighter->hp, 1, 0, true);
    }
    for (const Step& s : steps) {
        pb::PbPvpBattleSeq* step = battle.add_pvpbattleseq();
        step->set_attackplayer(s.challengerActs ? role.playerId : opponent.playerId);
        step->set_defenseplayer(s.challengerActs ? opponent.playerId : role.playerId);
        step->set_attackcharacter(s.attackerJob);
        step->set_defensecharacter(s.defenderJob);
        step->set_costhp(static_cast<int>(s.cost));
        step->set_attacktype(s.attackType);
        step->set_defensetype(s.defenseType);
        step->set_death(s.death);
        step->set_groupid(s.group);
        if (s.attackType == 7 || s.attackType == 8)
            for (int value : s.adds) step->add_selfaddsvalue(value);
    }
    return battle;
}

std::optional<Reply> arenaStatus(RequestContext& context) {
    const std::int64_t now = context.state.seconds();
    const int today = dayOf(context.state);
    pb::PbPvpStatus status;
    std::optional<pb::Result> paid;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        const int before = role.arenaChallengesLeft;
        countArenaDay(role, today);
        if (settleRewards(role, now) || role.arenaChallengesLeft != before) paid = playerStatusPush(role.status);
        status = statusOf(role, now);
    });
    if (!known) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    Reply reply = Reply::success(status);
    if (paid) reply.pushes.push_back(*paid);
    return reply;
}

std::optional<Reply> challenge(RequestContext& context) {
    pb::PbPvpEnterObj enter;
    if (!context.command.has_obj() || !protocol::parsePartial(enter, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad challenge");
    const ArenaPlayer* opponent = rankedPlayer(enter.oplayerid());
    if (!opponent) return Reply::refusal(kCodeBadRequest, "No such arena player");
    const int heroJob = enter.characterstatus().fights_size() > 0 && enter.characterstatus().fights(0) >= 0
                            ? enter.characterstatus().fights(0)
                            : kDefaultHero;
    std::string refusal;
    std::optional<world::Role> after;
    pb::PbPvpLog log;
    int power = 0;
    const std::int64_t now = context.state.seconds();
    const int today = dayOf(context.state);
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        countArenaDay(role, today);
        if (role.arenaChallengesLeft <= 0) {
            if (!enter.usegem()) return void(refusal = "No challenges left");
            if (role.status.chargegem() < kChallengeGems) return void(refusal = "Not enough gems");
            role.status.set_chargegem(role.status.chargegem() - kChallengeGems);
        }
        settleRewards(role, now);
        if (role.arenaChallengesLeft > 0) --role.arenaChallengesLeft;
        role.status.set_pvptimesleft(role.arenaChallengesLeft);
        power = powerOf(role, enter.characterstatus(), heroJob);
        const bool won = power >= world::teamPowerOf(*opponent);
        const int theirRank = rankOf(*opponent);
        const bool climbs = won && theirRank < role.arenaRank;
        log.set_playera(role.playerId);
        log.set_playerb(opponent->playerId);
        log.set_win(won);
        log.set_datakey("arena-" + std::to_string(role.arenaLogs.size() + 1));
        if (climbs) role.arenaRank = theirRank;
        log.set_ranka(role.arenaRank);
        log.set_rankb(climbs ? theirRank + 1 : theirRank);
        log.set_changestatus(climbs);
        role.arenaLogs.insert(role.arenaLogs.begin(), log);
        // A win pays what the result shows; a loss pays nothing.
        if (won) {
            countBoardMission(role, kBoardArenaWin);
            countWonFight(role, 0, {});
            role.status.set_coin(role.status.coin() + kWinCoins);
            role.status.set_faithnum(role.status.faithnum() + kWinFaith);
        }
        after = role;
    });
    if (!known) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    if (!refusal.empty() || !after) return Reply::refusal(kCodeBadRequest, refusal);

    pb::PbPvpResult result;
    *result.mutable_pvpstatus() = statusOf(*after, now);
    if (log.win()) {
        result.set_coin(kWinCoins);
        result.set_faith(kWinFaith);
    }
    *result.mutable_pvpbattle() =
        scriptedFight(*after, fightersOf(*after, enter.characterstatus(), heroJob), power, *opponent, log.win());
    *result.mutable_pvplog() = log;
    Reply reply = Reply::success(result);
    reply.pushes.push_back(playerStatusPush(after->status));
    return reply;
}

}  // namespace

void countArenaDay(world::Role& role, int today) {
    if (role.arenaDay != 0 && role.arenaDay < today) role.arenaChallengesLeft = kChallengesPerDay;
    role.arenaDay = std::max(role.arenaDay, today);
    role.status.set_pvptimesleft(role.arenaChallengesLeft);
}

int dayOf(const world::GameState& state) {
    return static_cast<int>(std::chrono::sys_days{state.today()}.time_since_epoch().count());
}

pb::ObjData arenaChallengePrice() {
    pb::ObjData price;
    price.set_id(kArenaChallengeRefresh);
    price.set_num(kChallengeGems);
    return price;
}

std::optional<Reply> buyArenaChallenge(RequestContext& context) {
    const int today = dayOf(context.state);
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        countArenaDay(role, today);
        if (role.status.chargegem() < kChallengeGems)
            return void(reply = Reply::refusal(kCodeBadRequest, "Not enough gems"));
        role.status.set_chargegem(role.status.chargegem() - kChallengeGems);
        ++role.arenaChallengesLeft;
        role.status.set_pvptimesleft(role.arenaChallengesLeft);
        pb::PbRefreshRet bought;
        bought.set_system(kArenaChallengeRefresh);
        reply = Reply::success(bought);
        reply->pushes.push_back(playerStatusPush(role.status));
    });
    if (!known) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    return reply;
}

pb::PbPlayerInfosList arenaPlayerInfos(const std::vector<int>& ids) {
    pb::PbPlayerInfosList list;
    for (int id : ids)
        if (const ArenaPlayer* player = rankedPlayer(id))
            fillInfo(*list.add_playerinfos(), id, player->name, player->leader(), player->level, player->gender);
    return list;
}

void addArenaHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeArenaShow, Access::NeedsSession, arenaStatus);
    router.add(pb::CmdTypeStartPvpBattle, Access::NeedsSession, challenge);
}

}  // namespace standin
