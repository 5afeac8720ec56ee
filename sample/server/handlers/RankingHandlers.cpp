#include "handlers/RankingHandlers.h"

#include <array>
#include <optional>
#include <utility>

#include "protocol/CodeProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/GameState.h"
#include "world/SampleRivals.h"

namespace standin {

namespace {

using world::kRivals;
using world::Rival;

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
    // The role takes its place among the sample's rivals by its team's power.
    for (const Rival& rival : kRivals) {
        const int theirs = world::teamPowerOf(rival);
        if (!placed && power > theirs) {
            add(list, ++rank, role->playerId, role->name, role->status.teamleaderid(), power, role->status.level());
            placed = true;
        }
        add(list, ++rank, rival.playerId, rival.name, rival.leader(), theirs, rival.level);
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
    // Each rival's best hero is her leader.
    for (const Rival& rival : kRivals) {
        const int leader = world::heroesOf(rival).front().charactervalue();
        if (!placed && own->second > leader) addOwn();
        add(list, ++rank, rival.playerId, rival.name, rival.leader(), leader, rival.level);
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
