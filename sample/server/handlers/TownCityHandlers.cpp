#include "handlers/TownCityHandlers.h"

#include <algorithm>

#include "SampleCities.h"
#include "core/Log.h"
#include "protocol/DataProto.pb.h"
#include "protocol/MissionProto.pb.h"

namespace standin {

namespace {

bool isSampleCity(int cityId) {
    const std::vector<int> ids = samplecities::cityIds();
    return std::find(ids.begin(), ids.end(), cityId) != ids.end();
}

bool isReceived(int state) { return state == samplecities::kReceived || state == samplecities::kReadyToHandIn; }

std::optional<Reply> openCity(RequestContext& context) {
    pb::NumCmdObj request;
    if (!context.command.has_obj() || !protocol::parsePartial(request, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad city request");
    const int cityId = request.numvalue();
    if (!isSampleCity(cityId)) {
        engine::log("[Server]city %d refused: no such town", cityId);
        return Reply::refusal(kCodeBadRequest, "There is no such town");
    }
    std::optional<world::Role> role;
    context.state.updateRole(*context.account, [&](world::Role& r) {
        r.status.set_lastcityid(cityId);
        role = r;
    });
    if (!role) return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");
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
    info.set_updateequcd(role->status.updateequcd());
    info.set_updateequallow(role->status.updateequallow());
    return Reply::success(info);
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
}

}  // namespace standin
