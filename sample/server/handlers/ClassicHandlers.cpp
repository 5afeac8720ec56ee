/*
 * Lists the classic maps, starts a battle on one and hands back a started battle by its log id.
 * The role keeps the plays left, a running battle count and the latest log id of each map.
 * battleStart changes these inside updateRole, while the other two handlers only read a copy of
 * the role. The battle itself is not stored here: battleOf builds its opening state from the role
 * and the log id each time.
 */
#include "handlers/ClassicHandlers.h"

#include <array>
#include <optional>
#include <string>

#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace standin {

namespace {

struct ClassicMap {
    int mapId;
    // battleStart refuses a map whose value here is 0.
    int openType;
    int times;
    int currencyType;
    int currencyValue;
};

constexpr std::array<ClassicMap, 3> kMaps{{
    {1, 1, 0, 0, 0},
    {2, 2, 3, 1, 20},
    {3, 1, 0, 0, 0},
}};
constexpr int kSingleMaxTimes = 5, kMultiTimes = 2, kMultiMaxTimes = 3, kSingleMaxUse = 5, kMultiMaxUse = 3;
// Every map plays the old road's tiles; its events, and the entrance where the players come in.
constexpr const char* kMapFile = "classic_1.m2";
constexpr std::array<int, 3> kEvents{1, 2, 3};
constexpr int kEntrance = 10;

// The pointer leads into the constant table, so it stays valid for the whole run; it is null for
// an unknown id.
const ClassicMap* findMap(int mapId) {
    for (const ClassicMap& map : kMaps)
        if (map.mapId == mapId) return &map;
    return nullptr;
}

pb::PbClassicBattleList listOf(const world::Role& role) {
    pb::PbClassicBattleList list;
    for (const ClassicMap& map : kMaps) {
        pb::PbClassicBattleStatus* status = list.add_classicbattlestatus();
        status->set_mapid(map.mapId);
        status->set_opentype(map.openType);
        status->set_times(map.times);
        status->set_currencytype(map.currencyType);
        status->set_currencyvalue(map.currencyValue);
        // The id is set only for a map that has been started, so its absence tells a map without a
        // battle.
        if (const auto it = role.classicLogs.find(map.mapId); it != role.classicLogs.end())
            status->set_lastlogid(it->second);
    }
    list.set_singletimes(role.classicSinglePlays);
    list.set_singlemaxtimes(kSingleMaxTimes);
    list.set_multitimes(kMultiTimes);
    list.set_multimaxtimes(kMultiMaxTimes);
    list.set_singlemaxuse(kSingleMaxUse);
    list.set_multimaxuse(kMultiMaxUse);
    return list;
}

// The opening state depends only on the role and the log id, so a start and a restore give the
// same battle: the player at the entrance, event 10, with no moves made and events 1 to 3 listed.
pb::PbClassicBattleKey battleOf(const world::Role& role, const std::string& logId) {
    pb::PbClassicBattleKey key;
    key.set_mapdata(kMapFile);
    pb::PbBattleClassicCase* battle = key.mutable_battleclassiccase();
    pb::PbBattleClassicData* data = battle->mutable_battleclassicdata();
    pb::PbNowEventStatus* now = data->add_nowevent();
    now->set_playerid(role.playerId);
    now->set_eventid(kEntrance);
    now->set_doingevent(false);
    data->set_movenum(0);
    data->set_logid(logId);
    for (int event : kEvents) data->add_eventid(event);
    data->set_status(0);
    data->set_addmovenumusegem(0);
    data->set_battlecount(0);
    data->set_battleleft(0);
    data->set_target("");
    pb::PbPlayerInfos* player = battle->mutable_playerinfos();
    player->set_playerid(role.playerId);
    player->set_characterid(role.status.teamleaderid());
    player->set_playerlevel(role.status.level());
    player->set_playername(role.name);
    player->set_online(true);
    player->set_eququality(1);
    player->set_gender(role.gender);
    return key;
}

std::optional<Reply> battleList(RequestContext& context) {
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    return Reply::success(listOf(*role));
}

std::optional<Reply> battleStart(RequestContext& context) {
    pb::NumCmdObj request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad battle start");
    // Checked before the update, so a wrong or closed map doesn't use up a play.
    const ClassicMap* map = findMap(request.numvalue());
    if (!map || map->openType == 0) return Reply::refusal(kCodeBadRequest, "This map is not open");
    std::optional<world::Role> after;
    bool noPlays = false;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        if (role.classicSinglePlays <= 0) {
            noPlays = true;
            return;
        }
        --role.classicSinglePlays;
        // The count is raised first and shared by all maps, so ids don't repeat within a role:
        // after classic-1 on one map, the next start is classic-2 on whichever map. A new start
        // replaces the map's older id, which can then no longer be restored.
        role.classicLogs[map->mapId] = "classic-" + std::to_string(++role.classicBattles);
        // Copied after the changes, so that the reply can be built outside the update from a role
        // that already holds the new log id.
        after = role;
    });
    if (!known) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    if (noPlays || !after) return Reply::refusal(kCodeBadRequest, "No plays left today");
    return Reply::success(battleOf(*after, after->classicLogs[map->mapId]));
}

std::optional<Reply> battleRestore(RequestContext& context) {
    pb::StringCmdObj request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad battle restore");
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    // Looks through the latest id of each map, and a match costs no play, since nothing in the
    // role is changed.
    for (const auto& [mapId, logId] : role->classicLogs)
        if (!request.strvalue().empty() && logId == request.strvalue()) return Reply::success(battleOf(*role, logId));
    return Reply::refusal(kCodeBadRequest, "No such battle to resume");
}

}  // namespace

void addClassicHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeBattleClassicShow, Access::NeedsSession, battleList);
    router.add(pb::CmdTypeBattleClassicStart, Access::NeedsSession, battleStart);
    router.add(pb::CmdTypeBattleClassicRestore, Access::NeedsSession, battleRestore);
}

}  // namespace standin
