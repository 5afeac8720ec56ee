#include "handlers/TownSyncHandlers.h"

#include <vector>

#include "core/Log.h"
#include "protocol/DataProto.pb.h"

namespace standin {

world::TownCrowd& townCrowd() {
    static world::TownCrowd crowd;
    return crowd;
}

namespace {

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
    return Reply::success(list);
}

std::optional<Reply> playerInfos(RequestContext& context) {
    pb::PbNumArray ids;
    if (!context.command.has_obj() || !protocol::parsePartial(ids, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad id list");
    const std::vector<int> wanted(ids.num().begin(), ids.num().end());
    return Reply::success(townCrowd().infos(wanted));
}

}  // namespace

void addTownSyncHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeUploadLocation, Access::NeedsSession, uploadLocation);
    router.add(pb::CmdTypeOtherPlayerLocation, Access::NeedsSession, otherPlayers);
    router.add(pb::CmdTypePlayerInfoList, Access::NeedsSession, playerInfos);
}

}  // namespace standin
