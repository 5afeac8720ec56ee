#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/util/CSVReader.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "player/mission/MissionData.h"

namespace google::protobuf {
template <typename T>
class RepeatedField;
}

// One line of the mission-name table.
class MissionName : public engine::Object {
public:
    int missionId = 0;
    std::string desc;
};

// The town's missions, the set of completed missions (asked by the tutorial, the NPCs, the unlock rules and the
// battle) and the mission names.
//
// Completed missions are bits: mission m (from 1) is bit (m - 1) % 64 of word (m - 1) / 64, bit 0 the lowest, the
// same layout as the server's list of 64-bit words.
class MissionMgr {
public:
    static constexpr int kBitsPerWord = 64;
    static constexpr const char* kNameTable = "missionNameData.csv";
    static constexpr std::size_t kNameColumns = 2;

    static MissionMgr* instance();

    void addMission(MissionData* mission);
    void clean() { missions_.clear(); }
    MissionData* getMissionData(int id) const;
    std::vector<engine::Ref<MissionData>> getAllMission() const { return missions_; }
    std::vector<engine::Ref<MissionData>> getMissionsByReceiveNpcId(int npc) const;
    // Whether the town's team leader is of the mission's level; the leader's level is given by the town.
    bool canReceiveMission(int id, int leaderLevel) const;

    void addCompletedMissionID(const google::protobuf::RepeatedField<std::int64_t>* words);
    void completedMission(int id);
    // Negative ids read as completed, as they always have: callers use them for "no mission required".
    bool isCompletedMission(int id) const;
    std::size_t wordCount() const { return words_.size(); }
    std::uint64_t word(int index) const;

    bool loadMissionNameFromFile();
    bool arrayToMissionNameData(const CSVReader::Table& rows);
    MissionName* getMissionName(int id) const;
    void cleanMissionName() { names_.clear(); }

    void print() const;
    void printMissionStatus() const;

private:
    MissionMgr() = default;
    void logWords() const;

    std::vector<engine::Ref<MissionData>> missions_;
    std::map<int, std::uint64_t> words_;
    std::vector<engine::Ref<MissionName>> names_;
};
