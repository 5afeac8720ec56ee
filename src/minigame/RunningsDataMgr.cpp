/*
 * Turns three CSV tables into lists of reference-counted records and answers lookups on them.
 * loadFromFile() reads each table and hands it to an arrayTo... method, which passes its own cell
 * minimum, log label and target list to the shared load(). The getters scan those lists from the
 * front through first(), so they find nothing until a load has run.
 */
#include "minigame/RunningsDataMgr.h"

#include "app/archive/RandomReaderMgr.h"
#include "core/Log.h"

namespace {
// Row 0 is skipped, so a table holding just that row passes the empty check, yields no records and
// still counts as loaded.
constexpr std::size_t kFirstDataRow = 1;

// Linear scan in table order: with duplicate keys the earliest row wins, and no match gives null.
// The pointer is borrowed from the list's Ref, so look a record up again after a reload instead of
// keeping it.
template <class Record, class Test>
Record* first(const std::vector<engine::Ref<Record>>& rows, Test test) {
    for (const auto& row : rows) {
        if (test(*row)) return row.get();
    }
    return nullptr;
}
}  // namespace

RunningsDataMgr* RunningsDataMgr::instance() {
    static RunningsDataMgr mgr;
    return &mgr;
}

bool RunningsDataMgr::loadFromFile() {
    const RandomReaderMgr& reader = RandomReaderMgr::instance();
    arrayToData(reader.readTable2DArray(kPointTable));
    arrayToRewardData(reader.readTable2DArray(kRewardTable));
    arrayToMissionData(reader.readTable2DArray(kTypeTable));
    return true;
}

template <class Record>
bool RunningsDataMgr::load(const CSVReader::Table& rows, std::size_t cells, const char* what,
                           std::vector<engine::Ref<Record>>& into) {
    // This test comes before clear(), so an empty table leaves the records of an earlier load in
    // place.
    if (rows.empty()) {
        engine::log("Load %s, no datas", what);
        return false;
    }
    into.clear();
    for (std::size_t i = kFirstDataRow; i < rows.size(); ++i) {
        // A short row is logged and skipped while the rows after it still load, so positions in
        // the list can differ from rows in the table.
        if (rows[i].size() < cells) {
            engine::log("Load %s, i=%d wrong count:%d", what, static_cast<int>(i), static_cast<int>(rows.size()));
            continue;
        }
        auto record = engine::make<Record>();
        record->initWith(rows[i]);
        into.push_back(record);
    }
    return true;
}

bool RunningsDataMgr::arrayToData(const CSVReader::Table& rows) {
    return load(rows, kPointCells, "runnings data", points_);
}

bool RunningsDataMgr::arrayToRewardData(const CSVReader::Table& rows) {
    return load(rows, kRewardCells, "runnings reward data", rewards_);
}

bool RunningsDataMgr::arrayToMissionData(const CSVReader::Table& rows) {
    return load(rows, kTypeCells, "runnings mission data", types_);
}

RunningsData* RunningsDataMgr::getRunningsData(int pointID) const {
    return first(points_, [pointID](const RunningsData& row) { return row.pointID == pointID; });
}

// Many points can share a mission type; the one listed first in the table is returned.
RunningsData* RunningsDataMgr::getRunningsDataByType(int type) const {
    return first(points_, [type](const RunningsData& row) { return row.missionType == type; });
}

RunningsReward* RunningsDataMgr::getRunningsReward(int pointID) const {
    return first(rewards_, [pointID](const RunningsReward& row) { return row.pointID == pointID; });
}

RunningsMissionType* RunningsDataMgr::getRunningsMission(int type) const {
    return first(types_, [type](const RunningsMissionType& row) { return row.missionType == type; });
}
