#pragma once

#include <string>

#include "core/Object.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbMissionStatus;
}

// A status change of one mission as the server reports it.
class MissionStatus : public engine::Object {
public:
    static constexpr int kUnsetStatus = 4;

    bool parseFromData(const com::zelno::veltrane::kr5::protocol::PbMissionStatus* data);
    void copyFrom(const MissionStatus& other);
    std::string description() const;

    // Larger first: open (status 0), then in progress (1) below finished (2)... by rank, then class, then id.
    int getMissionPriority() const;
    // A strict order, so that a standard sort stays within its range: a sorts before b when its key is greater.
    bool operator<(const MissionStatus& other) const;

    int missionId = 0;
    int status = kUnsetStatus;
    int targetNum = 0;
    int primary = 0;
};
