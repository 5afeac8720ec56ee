/*
 * Loads the tips and their catalogue entries from two files and looks them up by catalogue id. The
 * two tables are filled independently and are linked only by that id, which nothing here
 * cross-checks, so a tip may name a catalogue that has no entry. loadFromFile refreshes both
 * together, while the two array methods each replace one table and leave the loaded flag alone.
 */
#include "data/text/TipsDataMgr.h"

#include "core/Log.h"

namespace {
// The second number in the bad-row line is the row total of the table, not the cell count of the
// bad row: a short row 4 in a table of 20 rows logs 4 and 20.
const TableSpec kTipsTable{"tips.csv",
                           TableRead::Whole,
                           1,
                           CellCount::atLeast(9),
                           "Load tips data, no datas",
                           nullptr,
                           "Load tips data, i=%d wrong count:%d",
                           BadRowArgs::IndexAndRows,
                           9};
const TableSpec kCatalogueTable{"dailyCatalogue.csv",
                                TableRead::Whole,
                                1,
                                CellCount::atLeast(5),
                                "Load CatelogyData, no datas",
                                nullptr,
                                "Load CatelogyData data, i=%d wrong count:%d",
                                BadRowArgs::IndexAndRows,
                                5};
}  // namespace

Daily_Catelogy Daily_Catelogy::fromRow(const TableRow& row) {
    return {row.integer(0), row.integer(1), row.text(2), row.integer(3), row.integer(4)};
}

// Column n fills the n-th field in declaration order, so a field added in the middle of TipsData
// shifts all the ones after it.
TipsData TipsData::fromRow(const TableRow& row) {
    return {row.integer(0), row.integer(1), row.text(2), row.integer(3), row.integer(4),
            row.text(5),    row.text(6),    row.text(7), row.integer(8)};
}

TipsDataMgr& TipsDataMgr::instance() {
    static TipsDataMgr manager;
    return manager;
}

TipsDataMgr::TipsDataMgr() : tips_(kTipsTable), catalogue_(kCatalogueTable) {}

bool TipsDataMgr::loadFromFile() {
    // Both tables are emptied up front because a missing file yields no rows, and converting no
    // rows would keep the old records. Pointers from getDailyCatelogyByID end here.
    tips_.clear();
    catalogue_.clear();
    loaded_ = false;
    arrayToData(TableReader::read(kTipsTable));
    arrayToCatelogyData(TableReader::read(kCatalogueTable));
    // The results of the two loads are not looked at, so loaded means that a load was run, not
    // that records were found; the return value is true in the same way.
    loaded_ = true;
    return true;
}

bool TipsDataMgr::arrayToData(const TableReader::Rows& rows) {
    return tips_.arrayToData(rows, [](const TableRow& row, int) {
        TipsData t = TipsData::fromRow(row);
        // Logged before the move below, after which the texts of t can no longer be relied on.
        engine::logDebug("TipsData(%d, %d, %s, %d)", t.catalogueId, t.value1, t.text6.c_str(), t.value4);
        return std::optional<TipsData>(std::move(t));
    });
}

bool TipsDataMgr::arrayToCatelogyData(const TableReader::Rows& rows) {
    return catalogue_.arrayToData(rows, [](const TableRow& row, int) {
        Daily_Catelogy c = Daily_Catelogy::fromRow(row);
        engine::logDebug("Daily_Catelogy(%d, %d, %s, %d)", c.catalogue_ID, c.value1, c.catalogue_name.c_str(),
                         c.value3);
        engine::logDebug("Load CatelogyData data, catalogue_ID=%d catalogue_name = %s", c.catalogue_ID,
                         c.catalogue_name.c_str());
        return std::optional<Daily_Catelogy>(std::move(c));
    });
}

const Daily_Catelogy* TipsDataMgr::getDailyCatelogyByID(int id) const {
    return catalogue_.store().first([=](const Daily_Catelogy& c) { return c.catalogue_ID == id; });
}

std::optional<std::vector<TipsData>> TipsDataMgr::getAllTipsDataByCatalogyID(int id) const {
    std::vector<TipsData> found = tips_.store().every([=](const TipsData& t) { return t.catalogueId == id; });
    // A result that is present therefore holds at least one tip, and callers need no second check
    // for an empty list.
    if (found.empty()) return std::nullopt;
    return found;
}
