/*
 * Copies a mission's status from a server message and orders missions by a single integer key. The
 * status rank weighs most, then primary, then the id. operator< turns the comparison round, so an
 * ascending sort puts the largest key first.
 */
#include "player/mission/MissionStatus.h"

#include "core/Log.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace {
constexpr int kRankWeight = 1000000;
constexpr int kClassWeight = 100000;

// A status outside 0 to 2, such as the default 4, is logged and ranks below the others.
int rankOf(int status) {
    switch (status) {
        case 0:
            return 1;
        case 1:
            return 0;
        case 2:
            return 2;
        default:
            engine::log("getMissionPriority：error 无效任务状态mStatus = %d", status);
            return -1;
    }
}
}  // namespace

bool MissionStatus::parseFromData(const pb::PbMissionStatus* data) {
    if (!data) return false;
    missionId = data->missionid();
    status = data->status();
    // primary is not set here and keeps its value, yet it counts in the sort key.
    targetNum = data->targetnum();
    return true;
}

void MissionStatus::copyFrom(const MissionStatus& other) {
    engine::logDebug("MissionStatus copyWithZone");
    missionId = other.missionId;
    status = other.status;
    targetNum = other.targetNum;
    primary = other.primary;
}

std::string MissionStatus::description() const {
    return "{任务id=" + std::to_string(missionId) + ", 状态=" + std::to_string(status) +
           ", 目标数=" + std::to_string(targetNum) + "}";
}

int MissionStatus::getMissionPriority() const {
    // Status 2, primary 1 and id 1234 give 2000000 - 100000 - 1234 = 1898766. Rank decides as long
    // as primary * 100000 + id stays below 1000000.
    const int key = rankOf(status) * kRankWeight - primary * kClassWeight - missionId;
    engine::logDebug("mPrimary = %d, mStatus = %d, mMissionId = %d, int1 = %d", primary, status, missionId, key);
    return key;
}

bool MissionStatus::operator<(const MissionStatus& other) const {
    engine::logDebug("operator<");
    return getMissionPriority() > other.getMissionPriority();
}
