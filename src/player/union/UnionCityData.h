#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbUnionCity;
class PbUnionBuilding;
}  // namespace com::zelno::veltrane::kr5::protocol

// One building of a union city: its kind, level and the cool-down left, in seconds.
class UnionBuilding : public engine::Object {
public:
    UnionBuilding() = default;
    explicit UnionBuilding(const com::zelno::veltrane::kr5::protocol::PbUnionBuilding& message);

    int type = -1;
    int level = 0;
    std::int64_t cdTime = 0;
};

// The union city the player is in. The cool-downs only mean something in the player's own union's city; in
// another union's city they are shown as none.
class UnionCityData : public engine::Object {
public:
    UnionCityData() = default;
    UnionCityData(const com::zelno::veltrane::kr5::protocol::PbUnionCity* message, int playersUnionId);

    UnionBuilding* getBuildingData(int type) const;
    void addBuildingData(UnionBuilding* building);
    // Every running cool-down loses one second.
    void refreshCDTime();

    int unionId = 0;
    // The player's standing in the union: 0 none, 1 member, 2 deputy leader, 3 leader.
    static constexpr int kLeader = 3;
    int memberType = 0;
    std::vector<engine::Ref<UnionBuilding>> buildings;
    std::string unionName;
};
