/*
 * Loads the daily reward rows as ten integers each and returns the rows that share a group number.
 * The builder logs the first two values of a row and keeps each row it is given.
 */
#include "data/reward/RefreshDataMgr.h"

#include "core/Log.h"

namespace {
const TableSpec kRefreshTable{"Refresh.csv",
                              TableRead::Whole,
                              1,
                              CellCount::atLeast(10),
                              "load refresh is error! array is nil",
                              nullptr,
                              "load refresh:[array count] = %ld",
                              BadRowArgs::Count,
                              10};
}  // namespace

RefreshData RefreshData::fromRow(const TableRow& row) {
    RefreshData r;
    // Columns keep their numbers as indexes, which the accessors rely on: group() reads column 0
    // and rewardKind() column 8.
    for (int c = 0; c < 10; ++c) r.values[c] = row.integer(static_cast<std::size_t>(c));
    return r;
}

RefreshDataMgr& RefreshDataMgr::instance() {
    static RefreshDataMgr manager;
    return manager;
}

RefreshDataMgr::RefreshDataMgr() : table_(kRefreshTable) {}

bool RefreshDataMgr::arrayToData(const TableReader::Rows& rows) {
    return table_.arrayToData(rows, [](const TableRow& row, int) {
        const RefreshData r = RefreshData::fromRow(row);
        engine::logDebug("RefreshData(%d, %d)", r.values[0], r.values[1]);
        return std::optional<RefreshData>(r);
    });
}

// Returns copies in file order, so the list outlives a reload. An unknown group, or a table not
// yet loaded, gives an empty list.
std::vector<RefreshData> RefreshDataMgr::getListBy(int group) const {
    return table_.store().every([=](const RefreshData& r) { return r.group() == group; });
}
