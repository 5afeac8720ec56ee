/*
 * Loads the loading-screen groups and the tips into two separate tables and answers lookups on
 * them. Loading the groups also counts them into mMaxGroup, and getGroundArray uses that count as
 * the upper end of its rotation, so groups must be loaded before it can return rows. The rotation
 * position lives in current_, which a reload leaves alone. The tips have no part in the rotation.
 */
#include "data/text/LoadingDataMgr.h"

#include "app/util/Random.h"
#include "core/Log.h"
#include "core/Ref.h"

namespace {
// The heading is dropped by the reader, so data starts at row 0 and logged positions would count
// from the first data line. The 5 appears twice, as the rule and as the number in the log line,
// and covers columns 0 to 4 read by LoadingData::fromRow. A row of 3 cells fills the line with 3
// and 5.
const TableSpec kLoadingTable{"loading.csv",
                              TableRead::HeaderDropped,
                              0,
                              CellCount::atLeast(5),
                              "array nil %s",
                              "arrayToData",
                              "arrayToData error count = %lu != %d",
                              BadRowArgs::CountAndNeeded,
                              5};
const TableSpec kMessageTable{"loadingMessage.csv",
                              TableRead::HeaderDropped,
                              0,
                              CellCount::atLeast(4),
                              "array nil %s",
                              "arrayToMessageData",
                              "arrayToData error count = %lu != %d",
                              BadRowArgs::CountAndNeeded,
                              4};
constexpr int kNoGroup = -1;
}  // namespace

// The values are positional and must stay in the order the fields are declared; columns 2 and 4
// are lists split at '|'.
LoadingData LoadingData::fromRow(const TableRow& row) {
    return {row.integer(0), row.integer(1), row.texts(2), row.integer(3), row.texts(4)};
}

LoadingMessage LoadingMessage::fromRow(const TableRow& row) {
    return {row.integer(0), row.integer(1), row.integer(2), row.text(3)};
}

LoadingDataMgr& LoadingDataMgr::instance() {
    static LoadingDataMgr manager;
    return manager;
}

LoadingDataMgr::LoadingDataMgr() : groups_(kLoadingTable), messages_(kMessageTable) {}

bool LoadingDataMgr::arrayToData(const TableReader::Rows& rows) {
    if (!rows.empty())
        engine::logDebug(" ======================== LoadingDataMgr arrayToData start ======================== ");
    // The count restarts only when there are rows to count, so an empty table does not wipe the
    // number found by an earlier load.
    if (!rows.empty()) mMaxGroup = 0;
    int previous = 0;
    bool first = true;
    const bool loaded = groups_.arrayToData(rows, [&](const TableRow& row, int) {
        LoadingData data = LoadingData::fromRow(row);
        // Counts runs of equal ids, not distinct ids: 1, 1, 2, 2, 3 gives 3 groups. The rows of a
        // group must therefore be adjacent in the file. The first flag makes an opening group with
        // id 0 count too, since previous also starts at 0.
        if (first || data.groupID != previous) ++mMaxGroup;
        first = false;
        previous = data.groupID;
        return std::optional<LoadingData>(std::move(data));
    });
    if (!loaded) return false;
    engine::logDebug(" ======================== LoadingDataMgr arrayToData end ======================== ");
    engine::logDebug("Read size:%lu, mMaxGroup = %d", static_cast<unsigned long>(groups_.store().size()), mMaxGroup);
    return true;
}

bool LoadingDataMgr::arrayToMessageData(const TableReader::Rows& rows) {
    if (!rows.empty())
        engine::logDebug(" ======================== LoadingDataMgr arrayToMessageData start ======================== ");
    const bool loaded = messages_.arrayToData(rows);
    if (loaded)
        engine::logDebug(" ======================== LoadingDataMgr arrayToMessageData end ======================== ");
    return loaded;
}

// Each call moves the rotation on, so two calls in a row normally return different groups. The ids
// are expected to run from 1 to mMaxGroup without gaps, because the chosen number is compared
// directly with groupID; a number no row carries would give an empty result.
std::vector<LoadingData> LoadingDataMgr::getGroundArray() {
    if (groups_.store().empty() || mMaxGroup <= 0) {
        engine::log("getGroundArray empty");
        return {};
    }
    if (current_ == kNoGroup) {
        auto random = engine::make<Random>();
        random->random();
        current_ = random->nextInt(mMaxGroup) + 1;
    } else if (++current_ > mMaxGroup) {
        current_ = 1;
    }
    const int group = current_;
    return groups_.store().every([group](const LoadingData& d) { return d.groupID == group; });
}

// The result points into the table's own records, so it must not be kept across another
// loadMessage.
const LoadingMessage* LoadingDataMgr::getLoadingMessage(int messageType, int typeID) const {
    if (messages_.store().empty()) engine::log("getLoadingMessagesWithType empty");
    return messages_.store().first(
        [&](const LoadingMessage& m) { return m.messageType == messageType && m.typeID == typeID; });
}

std::vector<LoadingMessage> LoadingDataMgr::getLoadingMessagesWithType(int messageType, int typeID) const {
    if (messages_.store().empty()) engine::log("getLoadingMessagesWithType empty");
    return messages_.store().every(
        [&](const LoadingMessage& m) { return m.messageType == messageType && m.typeID == typeID; });
}
