/*
 * Turns the nine-column donation rows into records and looks one up by its app and site pair. Rows
 * pass through a builder that logs each record and keeps it, and the look-up then scans the stored
 * list. A look-up doesn't start a load, so before the first one it finds nothing.
 */
#include "data/reward/DonateDataMgr.h"

#include "core/Log.h"

namespace {
const TableSpec kDonateTable{"Donate.csv",
                             TableRead::HeaderDropped,
                             0,
                             CellCount::atLeast(9),
                             "array nil %s",
                             "arrayToData",
                             "arrayToData error count = %lu != %d",
                             BadRowArgs::CountAndNeeded,
                             9};
}  // namespace

// Fills the record by position: cell 0 goes to the first member and cell 5 to returnCurType.
// Reordering the members would silently move the values.
DonateData DonateData::fromRow(const TableRow& row) {
    return {row.integer(0), row.integer(1), row.integer(2), row.integer(3), row.integer(4),
            row.integer(5), row.integer(6), row.integer(7), row.integer(8)};
}

DonateDataMgr& DonateDataMgr::instance() {
    static DonateDataMgr manager;
    return manager;
}

DonateDataMgr::DonateDataMgr() : table_(kDonateTable) {}

bool DonateDataMgr::arrayToData(const TableReader::Rows& rows) {
    if (!rows.empty())
        engine::logDebug(" ======================== DonateDataMgr arrayToData start ======================== ");
    const bool loaded = table_.arrayToData(rows, [](const TableRow& row, int) {
        const DonateData d = DonateData::fromRow(row);
        engine::logDebug(
            "app=%d site=%d icon=%d currencyType=%d value=%d returnCurType=%d returnValue=%d getCurType=%d "
            "getValue=%d",
            d.app, d.site, d.icon, d.currencyType, d.value, d.returnCurType, d.returnValue, d.getCurType, d.getValue);
        return std::optional<DonateData>(d);
    });
    if (loaded) engine::logDebug(" ======================== DonateDataMgr arrayToData end ======================== ");
    return loaded;
}

// The first row in file order wins when a pair occurs twice; null means no match. The pointer aims
// into the table's list, so don't hold it across a reload.
const DonateData* DonateDataMgr::getDonateData(int app, int site) const {
    return table_.store().first([=](const DonateData& d) { return d.app == app && d.site == site; });
}
