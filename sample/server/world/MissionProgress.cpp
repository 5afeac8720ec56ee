/*
 * Moves a role's missions through its state map: offered, taken, ready, and then out of the map,
 * with a bit in the completed list to remember them. The steps look a mission up in the sample
 * first and return before changing anything when they refuse. They edit the role they are given
 * without locking or storing it, so a role held by GameState is to be changed through updateRole.
 */
#include "world/MissionProgress.h"

#include <algorithm>
#include <optional>

#include "SampleCities.h"
#include "world/RoleProgress.h"

namespace standin::world {

namespace {

constexpr int kBitsPerWord = 64;
constexpr int kDefeatMission = 1;
constexpr int kTalkMission = 3;

std::optional<pb::PbMissionData> sampleMission(int id) {
    for (const pb::PbMissionData& mission : samplecities::missions())
        if (mission.id() == id) return mission;
    return std::nullopt;
}

// Mission m (from 1) is bit (m - 1) % 64 of word (m - 1) / 64, as the client reads the list.
void markHandedIn(Role& role, int id, bool handedIn) {
    // Mission 65 falls in word 1, bit 0; the list grows with zero words until it has that word.
    // The id must be at least 1, which holds for isMissionHandedIn's callers through its own
    // check.
    const auto word = static_cast<std::size_t>((id - 1) / kBitsPerWord);
    if (role.completedMissions.size() <= word) role.completedMissions.resize(word + 1, 0);
    const std::uint64_t bit = std::uint64_t{1} << ((id - 1) % kBitsPerWord);
    // The bits are handled unsigned because mission 64 uses bit 63, the sign bit of the stored
    // number.
    const auto bits = static_cast<std::uint64_t>(role.completedMissions[word]);
    role.completedMissions[word] = static_cast<std::int64_t>(handedIn ? bits | bit : bits & ~bit);
}

// Shared by receivableMissions and acceptMission, so that what is listed and what can be taken
// agree.
bool mayTake(const Role& role, const pb::PbMissionData& mission) {
    auto state = role.missionStates.find(mission.id());
    return state != role.missionStates.end() && state->second == samplecities::kCanReceive &&
           mission.level() <= role.status.level();
}

}  // namespace

bool isMissionHandedIn(const Role& role, int id) {
    if (id < 1) return false;
    const auto word = static_cast<std::size_t>((id - 1) / kBitsPerWord);
    // A word the list has not grown to yet means that the mission was not handed in.
    if (word >= role.completedMissions.size()) return false;
    return (static_cast<std::uint64_t>(role.completedMissions[word]) >> ((id - 1) % kBitsPerWord)) & 1u;
}

// A mission handed in is absent here, as its state was erased. The count is 0 throughout because
// no kills are tallied between fights.
std::vector<pb::PbMissionStatus> missionStatuses(const Role& role) {
    std::vector<pb::PbMissionStatus> statuses;
    for (const auto& [id, state] : role.missionStates) {
        pb::PbMissionStatus& entry = statuses.emplace_back();
        entry.set_missionid(id);
        entry.set_status(state);
        entry.set_targetnum(0);
    }
    return statuses;
}

pb::PbMissionList receivableMissions(const Role& role) {
    pb::PbMissionList list;
    for (const pb::PbMissionData& mission : samplecities::missions()) {
        if (!mayTake(role, mission)) continue;
        pb::PbMissionData* entry = list.add_mission();
        *entry = mission;
        // The state is written on the reply's copy and leaves the sample's mission untouched.
        entry->set_status(samplecities::kCanReceive);
        entry->set_targetnum(0);
    }
    return list;
}

// Reads the states as they are now, so it is called after the step for the reply to show its
// result.
pb::PbMissionInfo missionInfo(const Role& role, int id) {
    pb::PbMissionInfo info;
    for (const pb::PbMissionStatus& status : missionStatuses(role)) *info.add_mission() = status;
    info.set_opmissionid(id);
    return info;
}

MissionStep acceptMission(Role& role, int id) {
    const std::optional<pb::PbMissionData> mission = sampleMission(id);
    if (!mission) return MissionStep::Unknown;
    if (!mayTake(role, *mission)) return MissionStep::NotOffered;
    // A talk mission skips the received state, so countFightKills passes it over.
    role.missionStates[id] =
        mission->missiontype() == kTalkMission ? samplecities::kReadyToHandIn : samplecities::kReceived;
    return MissionStep::Done;
}

void countFightKills(Role& role, const std::vector<int>& killed) {
    for (auto& [id, state] : role.missionStates) {
        if (state != samplecities::kReceived) continue;
        const std::optional<pb::PbMissionData> mission = sampleMission(id);
        if (!mission || mission->missiontype() != kDefeatMission) continue;
        // With kills 7, 7 and 9, a mission asking for two of monster 7 becomes ready; one 7 in
        // each of two fights does not do it.
        const auto kills = std::count(killed.begin(), killed.end(), mission->missiontarget());
        if (kills >= mission->missionvalue()) state = samplecities::kReadyToHandIn;
    }
}

MissionStep handInMission(Role& role, int id) {
    const std::optional<pb::PbMissionData> mission = sampleMission(id);
    if (!mission) return MissionStep::Unknown;
    auto state = role.missionStates.find(id);
    if (state == role.missionStates.end() || state->second == samplecities::kCanReceive) return MissionStep::NotOffered;
    if (state->second != samplecities::kReadyToHandIn) return MissionStep::NotReady;
    // Were the state left in place, the mission would still be ready and could be paid a second
    // time.
    role.missionStates.erase(state);
    markHandedIn(role, id, true);
    role.status.set_coin(role.status.coin() + mission->rewardmoney());
    gainExp(role, mission->rewardteamexp());
    // The next mission is the one numbered one higher: handing in 4 offers 5. Nothing is offered
    // when the sample has no 5, when it was handed in before, or when the role has a state for it,
    // which would otherwise be set back.
    const int next = id + 1;
    if (sampleMission(next) && !isMissionHandedIn(role, next) && role.missionStates.count(next) == 0)
        role.missionStates[next] = samplecities::kCanReceive;
    return MissionStep::Done;
}

MissionStep readyMission(Role& role, int id) {
    if (!sampleMission(id)) return MissionStep::Unknown;
    auto state = role.missionStates.find(id);
    if (state == role.missionStates.end() || state->second == samplecities::kCanReceive) return MissionStep::NotOffered;
    state->second = samplecities::kReadyToHandIn;
    return MissionStep::Done;
}

MissionStep offerMissionAgain(Role& role, int id) {
    if (!sampleMission(id)) return MissionStep::Unknown;
    // With the bit left set, finishMission would refuse the mission and handing in the one before
    // would not offer it.
    if (isMissionHandedIn(role, id)) markHandedIn(role, id, false);
    role.missionStates[id] = samplecities::kCanReceive;
    return MissionStep::Done;
}

MissionStep finishMission(Role& role, int id) {
    if (!sampleMission(id)) return MissionStep::Unknown;
    if (isMissionHandedIn(role, id)) return MissionStep::NotOffered;
    // Setting the state directly passes over the offer and the level check; handInMission then
    // finds the mission ready and pays as usual.
    role.missionStates[id] = samplecities::kReadyToHandIn;
    return handInMission(role, id);
}

}  // namespace standin::world
