/*
 * Declares the single shared store for the board game's tables, reached through instance() because
 * the constructor is private. One load fills the three lists, and the board and the records then
 * query them by point number or mission type. Results are raw pointers or const references into
 * those lists, so a reload ends their use.
 */
#pragma once

#include <vector>

#include "app/util/CSVReader.h"
#include "core/Ref.h"
#include "minigame/RunningsRecords.h"

// The board game's three tables: the track's points with their missions, the chests, and the mission types.
class RunningsDataMgr {
public:
    static constexpr const char* kPointTable = "RunningsMission.csv";
    static constexpr const char* kRewardTable = "RunningsReward.csv";
    static constexpr const char* kTypeTable = "RunningsMissionType.csv";
    // A point row needs seven cells although three are read: the shipped rows have always had them.
    static constexpr std::size_t kPointCells = 7;
    // Matches what RunningsReward::initWith reads, cells 0 to 4.
    static constexpr std::size_t kRewardCells = 5;
    static constexpr std::size_t kTypeCells = 4;

    static RunningsDataMgr* instance();

    bool loadFromFile();
    bool arrayToData(const CSVReader::Table& rows);
    bool arrayToRewardData(const CSVReader::Table& rows);
    bool arrayToMissionData(const CSVReader::Table& rows);

    RunningsData* getRunningsData(int pointID) const;
    RunningsData* getRunningsDataByType(int type) const;
    // Refers to the live list, which a later load clears and refills.
    const std::vector<engine::Ref<RunningsData>>& getAllRunningsData() const { return points_; }
    RunningsReward* getRunningsReward(int pointID) const;
    // Last in table order, which is the highest point number only if the table is sorted that way.
    RunningsReward* getLastRunningsReward() const { return rewards_.empty() ? nullptr : rewards_.back().get(); }
    std::size_t getRunningsRewardCount() const { return rewards_.size(); }
    const std::vector<engine::Ref<RunningsReward>>& getAllRunningsReward() const { return rewards_; }
    RunningsMissionType* getRunningsMission(int type) const;

private:
    RunningsDataMgr() = default;
    // The body is in the .cpp file, so the template can be used only from there.
    template <class Record>
    static bool load(const CSVReader::Table& rows, std::size_t cells, const char* what,
                     std::vector<engine::Ref<Record>>& into);

    std::vector<engine::Ref<RunningsData>> points_;
    std::vector<engine::Ref<RunningsReward>> rewards_;
    std::vector<engine::Ref<RunningsMissionType>> types_;
};
