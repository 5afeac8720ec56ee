/*
 * Reads the lucky box rows into records and finds a box by id. The loaded flag links the two: a
 * look-up tests it and may run a load, and a successful load sets it.
 */
#include "data/reward/LuckyBoxDataMgr.h"

#include "core/Log.h"

namespace {
const TableSpec kLuckyBoxTable{"luckyBox.csv",
                               TableRead::Whole,
                               1,
                               CellCount::atLeast(15),
                               "load luckyBox.csv,no datas",
                               nullptr,
                               "load luckyBox.csv, i=%d wrong count",
                               BadRowArgs::Index,
                               15};
}  // namespace

LuckyBoxData LuckyBoxData::fromRow(const TableRow& row) {
    LuckyBoxData box;
    box.id = row.integer(0);
    box.kind = row.integer(1);
    box.sortKey = row.integer(2);
    for (std::size_t t = 0; t < 3; ++t) box.texts[t] = row.text(3 + t);
    // Value v comes from column 6 + v, so values[4] is column 10 and values[8] is column 14, the
    // last of the 15 required cells.
    for (std::size_t v = 0; v < 9; ++v) box.values[v] = row.integer(6 + v);
    return box;
}

LuckyBoxDataMgr& LuckyBoxDataMgr::instance() {
    static LuckyBoxDataMgr manager;
    return manager;
}

LuckyBoxDataMgr::LuckyBoxDataMgr() : table_(kLuckyBoxTable) { init(); }

// Resets just the flag: stored records stay, but the next look-up reads the file again.
void LuckyBoxDataMgr::init() {
    engine::logDebug("INIT datas");
    loaded_ = false;
}

bool LuckyBoxDataMgr::loadDataFromFile() {
    if (!table_.loadFromFile()) return false;
    loaded_ = true;
    return true;
}

const LuckyBoxData* LuckyBoxDataMgr::getLuckyBoxDataBy(int id) {
    if (!loaded_) loadDataFromFile();
    return table_.store().first([=](const LuckyBoxData& b) { return b.id == id; });
}
