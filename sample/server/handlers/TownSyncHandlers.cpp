#include "handlers/TownSyncHandlers.h"

#include <algorithm>
#include <vector>

#include "SampleCities.h"
#include "core/Log.h"
#include "handlers/ArenaHandlers.h"
#include "handlers/SocialHandlers.h"
#include "protocol/DataProto.pb.h"

namespace standin {

world::TownCrowd& townCrowd() {
    static world::TownCrowd crowd;
    return crowd;
}

namespace {

constexpr int kWorldBossStarted = 1;

std::optional<Reply> uploadLocation(RequestContext& context) {
    pb::PbUploadLoc location;
    if (!context.command.has_obj() || !protocol::parsePartial(location, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad location");
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    townCrowd().upload(role->playerId, location);
    return Reply{};
}

std::optional<Reply> otherPlayers(RequestContext& context) {
    pb::PbLocReq request;
    if (context.command.has_obj() && !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad location request");
    const long long stamp = (request.has_longvalue() ? request.longvalue() : 0) + 1;
    pb::PbPlayerLocList list = townCrowd().poll(stamp);
    // A player who asked for no other players gets the stamp alone.
    if (!request.locflag()) list.clear_playerloc();
    if (!request.citychatflag()) list.clear_citychat();
    const std::optional<world::Role> role = context.state.role(*context.account);
    // The walkers live in the sample's towns: a boss's town has none of them walking or talking in its chat, while
    // their world and union lines reach the player there too.
    if (role && samplecities::isBossTown(townCrowd().townOf(role->playerId))) {
        list.clear_playerloc();
        list.clear_citychat();
    }
    // Union lines are for a union's members: a role in none hears none.
    if (!role || role->status.unionid() == 0) list.clear_unionchat();
    // What was queued for this player: the walkers' answers to its private lines, and lines tests put there.
    if (role) world::TownCrowd::merge(list, townCrowd().takeQueued(role->playerId));
    // A session's first poll brings the walker's private welcome, the first line of the role's conversations.
    if (role && townCrowd().firstPollOf(context.command.sid())) {
        pb::PbChatMessage welcome;
        context.state.updateRole(*context.account,
                                 [&](world::Role& updated) { welcome = privateWelcome(updated.social); });
        *list.add_playerchat() = welcome;
    }
    // The sample's world boss is always up, so the town's world-boss entry leads into its town.
    list.set_bossstart(kWorldBossStarted);
    return Reply::success(list);
}

std::optional<Reply> playerInfos(RequestContext& context) {
    pb::PbNumArray ids;
    if (!context.command.has_obj() || !protocol::parsePartial(ids, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad id list");
    const std::vector<int> wanted(ids.num().begin(), ids.num().end());
    pb::PbPlayerInfosList list = townCrowd().infos(wanted);
    const pb::PbPlayerInfosList ranked = arenaPlayerInfos(wanted);
    for (const pb::PbPlayerInfos& info : ranked.playerinfos()) *list.add_playerinfos() = info;
    // The role itself, as the arena's ranking lists it too.
    if (const std::optional<world::Role> role = context.state.role(*context.account))
        if (std::find(wanted.begin(), wanted.end(), role->playerId) != wanted.end()) {
            pb::PbPlayerInfos* self = list.add_playerinfos();
            self->set_playerid(role->playerId);
            self->set_characterid(role->status.teamleaderid());
            self->set_playerlevel(role->status.level());
            self->set_playername(role->name);
            self->set_online(true);
            self->set_eququality(0);
            self->set_gender(role->gender);
        }
    return Reply::success(list);
}

}  // namespace

void addTownSyncHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeUploadLocation, Access::NeedsSession, uploadLocation);
    router.add(pb::CmdTypeOtherPlayerLocation, Access::NeedsSession, otherPlayers);
    router.add(pb::CmdTypePlayerInfoList, Access::NeedsSession, playerInfos);
}

}  // namespace standin
