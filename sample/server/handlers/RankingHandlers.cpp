#include "handlers/RankingHandlers.h"

#include <array>
#include <optional>
#include <utility>

#include "protocol/CodeProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/GameState.h"

namespace standin {

namespace {

struct Ranked {
    int playerId;
    const char* name;
    int job;
    int power;
};

// The sample's best teams, strongest first; the role takes its place among them by its team's power.
constexpr std::array<Ranked, 5> kTeams{{
    {80001, "Brisa", 5, 4210},
    {80002, "Corvin", 4, 3980},
    {80003, "Dalla", 7, 3505},
    {80004, "Edric", 2, 2990},
    {80005, "Fiora", 3, 2475},
}};

// The role's team power as the player information adds it up: the combat power of each of its heroes in the team,
// fighting (1) or in reserve (2).
int teamPowerOf(const world::Role& role) {
    constexpr int kFighting = 1, kReserve = 2;
    int power = 0;
    for (const pb::PlayerCharacterInfo& hero : role.characters)
        if (hero.status() == kFighting || hero.status() == kReserve) power += hero.charactervalue();
    return power;
}

// The role's strongest hero, for the heroes' ranking: its job and combat power; nothing when it has no hero.
std::optional<std::pair<int, int>> strongestHeroOf(const world::Role& role) {
    std::optional<std::pair<int, int>> best;
    for (const pb::PlayerCharacterInfo& hero : role.characters)
        if (!best || hero.charactervalue() > best->second) best = std::pair{hero.characherid(), hero.charactervalue()};
    return best;
}

// The sample's strongest single heroes, by the job of the hero ranked.
constexpr std::array<Ranked, 5> kHeroes{{
    {80001, "Brisa", 2, 1890},
    {80003, "Dalla", 1, 1755},
    {80002, "Corvin", 3, 1620},
    {80005, "Fiora", 2, 1480},
    {80004, "Edric", 1, 1310},
}};

void add(pb::PbPlayerCharacterValueList& list, int rank, int playerId, const std::string& name, int job, int power,
         int level) {
    pb::PbPlayerInfos* info = list.add_playerinfos();
    info->set_playerid(playerId);
    info->set_characterid(job);
    info->set_playerlevel(level);
    info->set_playername(name);
    info->set_online(true);
    info->set_eququality(0);
    info->set_gender(0);
    list.add_charactervalue(power);
    list.add_ranknum(rank);
    list.add_characterid(job);
}

std::optional<Reply> teamRanking(RequestContext& context) {
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    pb::PbPlayerCharacterValueList list;
    const int power = teamPowerOf(*role);
    int rank = 0;
    bool placed = false;
    for (const Ranked& team : kTeams) {
        if (!placed && power > team.power) {
            add(list, ++rank, role->playerId, role->name, role->status.teamleaderid(), power, role->status.level());
            placed = true;
        }
        add(list, ++rank, team.playerId, team.name, team.job, team.power, 20);
    }
    if (!placed)
        add(list, ++rank, role->playerId, role->name, role->status.teamleaderid(), power, role->status.level());
    return Reply::success(list);
}

std::optional<Reply> characterRanking(RequestContext& context) {
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    pb::PbPlayerCharacterValueList list;
    // The role's strongest hero takes its place among the sample's by its power, as its team does.
    const std::optional<std::pair<int, int>> own = strongestHeroOf(*role);
    bool placed = !own;
    int rank = 0;
    const auto addOwn = [&] {
        add(list, ++rank, role->playerId, role->name, own->first, own->second, role->status.level());
        placed = true;
    };
    for (const Ranked& hero : kHeroes) {
        if (!placed && own->second > hero.power) addOwn();
        add(list, ++rank, hero.playerId, hero.name, hero.job, hero.power, 20);
    }
    if (!placed) addOwn();
    return Reply::success(list);
}

}  // namespace

void addRankingHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeTeamRanking, Access::NeedsSession, teamRanking);
    router.add(pb::CmdTypeCharacterRanking, Access::NeedsSession, characterRanking);
}

}  // namespace standin
