#include "handlers/TownCityHandlers.h"

#include <algorithm>

#include "SampleCities.h"
#include "core/Log.h"
#include "handlers/TownSyncHandlers.h"
#include "protocol/DataProto.pb.h"
#include "protocol/MissionProto.pb.h"

namespace standin {

namespace {

// A visitor of the sample union, and a member of the role's own union (which opens its buildings to him); its
// deputies and its leader may upgrade them, and only the leader gives the warehouse's items.
constexpr int kMember = 0;
constexpr int kOwnMember = 1;
constexpr int kDeputy = 2;
constexpr int kLeader = 3;

int memberType(const world::Role& role) {
    const world::UnionRecord& u = role.unionRecord;
    if (u.leaderId == role.playerId) return kLeader;
    return u.deputies.count(role.playerId) != 0 ? kDeputy : kOwnMember;
}

// A town the city request may open: a sample town that is neither a union's nor a boss town.
bool isOpenTown(int cityId) {
    const std::vector<int> ids = samplecities::cityIds();
    return std::find(ids.begin(), ids.end(), cityId) != ids.end() && !samplecities::isUnionTown(cityId) &&
           !samplecities::isBossTown(cityId);
}

// Entering a town makes it the player's last city, but the union's hall does not: the next login opens the last
// city with the city request, which opens no union's hall, and would otherwise send him back to the title for good.
// The answer names the town's file and the player's mission states.
std::optional<pb::PbPlayerCityInfo> enter(RequestContext& context, int cityId) {
    std::optional<world::Role> role;
    context.state.updateRole(*context.account, [&](world::Role& r) {
        if (isOpenTown(cityId)) r.status.set_lastcityid(cityId);
        role = r;
    });
    if (!role) return std::nullopt;
    townCrowd().enterTown(role->playerId, cityId);
    pb::PbPlayerCityInfo info;
    for (const auto& [missionId, state] : role->missionStates) {
        pb::PbMissionStatus* status = info.add_mission();
        status->set_missionid(missionId);
        status->set_status(state);
        status->set_targetnum(0);
    }
    info.set_cityid(cityId);
    info.set_cityfilename(samplecities::cityFileName(cityId));
    info.mutable_playerdailybuff();
    // The online reward goes with the town as the status has it: a town without one would leave none to wait for.
    if (role->status.has_nextolreward()) info.set_nextolreward(role->status.nextolreward());
    if (role->status.has_nextolrewardsecond()) info.set_nextolrewardsecond(role->status.nextolrewardsecond());
    info.set_updateequcd(role->status.updateequcd());
    info.set_updateequallow(role->status.updateequallow());
    return info;
}

std::optional<int> numberOf(const pb::Command& command) {
    pb::NumCmdObj request;
    if (!command.has_obj() || !protocol::parsePartial(request, command.obj())) return std::nullopt;
    return request.numvalue();
}

bool isReceived(int state) { return state == samplecities::kReceived || state == samplecities::kReadyToHandIn; }

std::optional<Reply> openCity(RequestContext& context) {
    const std::optional<int> cityId = numberOf(context.command);
    if (!cityId) return Reply::refusal(kCodeBadRequest, "bad city request");
    if (!isOpenTown(*cityId)) {
        engine::log("[Server]city %d refused: no such town", *cityId);
        return Reply::refusal(kCodeBadRequest, "There is no such town");
    }
    const std::optional<pb::PbPlayerCityInfo> info = enter(context, *cityId);
    if (!info) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    return Reply::success(*info);
}

// The sample union is open to every player, and the role's own union to its members; both meet in the Lantern Hall.
std::optional<Reply> openUnion(RequestContext& context) {
    const std::optional<int> unionId = numberOf(context.command);
    if (!unionId) return Reply::refusal(kCodeBadRequest, "bad union request");
    const std::optional<world::Role> role = context.state.role(*context.account);
    const bool ownUnion = role && role->status.unionid() != 0 && *unionId == role->status.unionid();
    if (*unionId != samplecities::kSampleUnionId && !ownUnion)
        return Reply::refusal(kCodeBadRequest, "There is no such union");
    const std::optional<pb::PbPlayerCityInfo> info = enter(context, samplecities::kLanternHall);
    if (!info) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    pb::PbUnionCity city;
    *city.mutable_playercityinfo() = *info;
    city.set_unionid(*unionId);
    city.set_membertype(ownUnion ? memberType(*role) : kMember);
    for (const samplecities::UnionBuilding& b : samplecities::unionBuildings()) {
        pb::PbUnionBuilding* building = city.add_building();
        building->set_type(b.type);
        building->set_level(b.level);
    }
    city.set_unionname(ownUnion ? role->status.unionname() : samplecities::kSampleUnionName);
    return Reply::success(city);
}

std::optional<Reply> receivedMissions(RequestContext& context) {
    const std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
    pb::PbMissionList list;
    for (const pb::PbMissionData& mission : samplecities::missions()) {
        auto it = role->missionStates.find(mission.id());
        if (it == role->missionStates.end() || !isReceived(it->second)) continue;
        pb::PbMissionData* entry = list.add_mission();
        entry->CopyFrom(mission);
        entry->set_status(it->second);
        entry->set_targetnum(0);
    }
    return Reply::success(list);
}

}  // namespace

void addTownCityHandlers(CommandRouter& router) {
    using Access = CommandRouter::Access;
    router.add(pb::CmdTypeOpenCity, Access::NeedsSession, openCity);
    router.add(pb::CmdTypePlayerMissionList, Access::NeedsSession, receivedMissions);
    router.add(pb::CmdTypeOpenUnion, Access::NeedsSession, openUnion);
}

}  // namespace standin
