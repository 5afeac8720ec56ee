/*
 * Builds a union city and its buildings from a server message, or an empty city from a null one,
 * and counts the cool-downs down by one per refreshCDTime call.
 */
#include "player/union/UnionCityData.h"

#include "core/Log.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"

UnionBuilding::UnionBuilding(const pb::PbUnionBuilding& message)
    : type(message.type()), level(message.level()), cdTime(message.cdtime()) {
    engine::logDebug("mType=%d, level=%d cdTime=%lld", type, level, static_cast<long long>(cdTime));
}

UnionCityData::UnionCityData(const pb::PbUnionCity* message, int playersUnionId) {
    if (!message) return;
    engine::logDebug("UnionCityData: memberType = %d", message->membertype());
    unionId = message->unionid();
    memberType = message->membertype();
    unionName = message->unionname();
    for (const auto& building : message->building()) buildings.push_back(engine::make<UnionBuilding>(building));
    // Has to follow the loop that fills the list, since it clears the cool-downs of the finished
    // records; refreshCDTime then passes over them because they are 0.
    if (unionId != playersUnionId) {
        for (const auto& building : buildings) building->cdTime = 0;
    }
}

UnionBuilding* UnionCityData::getBuildingData(int type) const {
    // With two buildings of one type the first in the list is returned.
    for (const auto& building : buildings) {
        if (building->type == type) return building.get();
    }
    return nullptr;
}

void UnionCityData::addBuildingData(UnionBuilding* building) {
    if (!building) return engine::log("addBuildingData:error building is nil");
    buildings.emplace_back(building);
}

void UnionCityData::refreshCDTime() {
    for (const auto& building : buildings) {
        // A cool-down of 2 goes to 1, then 0, and stays there.
        if (building->cdTime > 0) --building->cdTime;
    }
}
