/*
 * Reads the amulet table into records and finds them by id. Both ways in, from the file and from
 * rows already read, pass through the same conversion, which logs each amulet it makes.
 */
#include "data/character/TalismanDataMgr.h"

#include "core/Log.h"

namespace {
const TableSpec kTalismanTable{"itemAmulet.csv",
                               TableRead::HeaderDropped,
                               0,
                               CellCount::atLeast(19),
                               "TalismanDataMgr:arrayToData is error! array is nil",
                               nullptr,
                               "load talisman error count = %lu != %d",
                               BadRowArgs::CountAndNeeded,
                               19};
}  // namespace

TalismanData TalismanData::fromRow(const TableRow& row) {
    TalismanData t;
    t.id = row.integer(0);
    t.value1 = row.integer(1);
    // The floats sit in every second column: k = 0 reads column 2 and k = 8 reads column 18, which
    // is why a row needs at least 19 cells.
    for (std::size_t k = 0; k < t.values.size(); ++k) t.values[k] = row.real(2 + 2 * k);
    return t;
}

TalismanDataMgr& TalismanDataMgr::instance() {
    static TalismanDataMgr manager;
    return manager;
}

TalismanDataMgr::TalismanDataMgr() : table_(kTalismanTable) {}

// Reads the rows here and hands them to this class's arrayToData() instead of using the table's
// own loader, which would bypass the logging below.
bool TalismanDataMgr::loadFromFile() { return arrayToData(TableReader::read(kTalismanTable)); }

bool TalismanDataMgr::arrayToData(const TableReader::Rows& rows) {
    if (!rows.empty()) engine::logDebug("================== load talisman start ======================");
    // The optional is filled for every row that gets here, so this step itself rejects none.
    return table_.arrayToData(rows, [](const TableRow& row, int) {
        const TalismanData t = TalismanData::fromRow(row);
        engine::logDebug("////////%d %d %f", t.id, t.value1, static_cast<double>(t.values[0]));
        return std::optional<TalismanData>(t);
    });
}

// A scan over the rows; if an id occurs twice, the first row wins.
const TalismanData* TalismanDataMgr::getTalismanData(int id) const {
    return table_.store().first([=](const TalismanData& t) { return t.id == id; });
}
