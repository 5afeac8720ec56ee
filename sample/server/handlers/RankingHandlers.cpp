#include "handlers/RankingHandlers.h"

#include <array>
#include <optional>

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

// The sample's best teams, ranked 1 to 5; the role follows them.
constexpr std::array<Ranked, 5> kTeams{{
    {80001, "Brisa", 5, 4210},
    {80002, "Corvin", 4, 3980},
    {80003, "Dalla", 7, 3505},
    {80004, "Edric", 2, 2990},
    {80005, "Fiora", 3, 2475},
}};
constexpr int kRoleTeamPower = 860;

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
    int rank = 0;
    for (const Ranked& team : kTeams) add(list, ++rank, team.playerId, team.name, team.job, team.power, 20);
    add(list, ++rank, role->playerId, role->name, role->status.teamleaderid(), kRoleTeamPower, role->status.level());
    return Reply::success(list);
}

std::optional<Reply> characterRanking(RequestContext& context) {
    if (!context.state.role(*context.account))
        return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    pb::PbPlayerCharacterValueList list;
    int rank = 0;
    for (const Ranked& hero : kHeroes) add(list, ++rank, hero.playerId, hero.name, hero.job, hero.power, 20);
    return Reply::success(list);
}

}  // namespace

void addRankingHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeTeamRanking, Access::NeedsSession, teamRanking);
    router.add(pb::CmdTypeCharacterRanking, Access::NeedsSession, characterRanking);
}

}  // namespace standin
