/*
 * Loads the exchange's level curve and maps an experience value to a level, the next threshold and
 * a coin amount. The queries walk the rows from the front and stop at the first larger experience,
 * so they rely on experience rising with level.
 */
#include "data/reward/AlchemyDataMgr.h"

#include <algorithm>

#include "core/Log.h"

namespace {
const TableSpec kAlchemyTable{"Buycoin_exp.csv",
                              TableRead::Whole,
                              1,
                              CellCount::atLeast(3),
                              "Load AlchemyDataMgr data, no datas",
                              nullptr,
                              "Load AlchemyData data, i=%d wrong count:%d",
                              BadRowArgs::IndexAndCount,
                              3};
}  // namespace

AlchemyData AlchemyData::fromRow(const TableRow& row) { return {row.integer(0), row.integer(1), row.integer(2)}; }

AlchemyDataMgr& AlchemyDataMgr::instance() {
    static AlchemyDataMgr manager;
    return manager;
}

AlchemyDataMgr::AlchemyDataMgr() : table_(kAlchemyTable) {}

bool AlchemyDataMgr::loadFromFile() {
    // Goes through this class's arrayToData, because that is where the rows are sorted.
    const bool loaded = arrayToData(TableReader::read(kAlchemyTable));
    if (!loaded) engine::log("read Buycoin_exp.csv error");
    return loaded;
}

bool AlchemyDataMgr::arrayToData(const TableReader::Rows& rows) {
    if (!table_.arrayToData(rows)) return false;
    auto& all = table_.store().all();
    std::stable_sort(all.begin(), all.end(),
                     [](const AlchemyData& a, const AlchemyData& b) { return a.level < b.level; });
    return true;
}

const AlchemyData* AlchemyDataMgr::getAlchemydata(int level) const {
    return table_.store().first([=](const AlchemyData& a) { return a.level == level; });
}

// With rows starting at 0, 100 and 300, experience 150 gives the row at 100, 300 gives its own
// row, and -5 gives null.
const AlchemyData* AlchemyDataMgr::rowOf(int exp) const {
    const AlchemyData* reached = nullptr;
    for (const AlchemyData& row : table_.store().all()) {
        if (row.exp == exp) return &row;
        if (row.exp > exp) return reached;
        reached = &row;
    }
    return reached;
}

int AlchemyDataMgr::getAlchemyLevelByExp(int exp) const {
    for (const AlchemyData& row : table_.store().all()) {
        if (row.exp == exp) return row.level;
        // Takes the level before the row that was passed, so levels must be consecutive: with
        // levels 1, 2 and 3 at 0, 100 and 300, experience 150 stops at level 3 and returns 2.
        if (row.exp > exp) return rowOf(exp) != nullptr ? row.level - 1 : 0;
    }
    return table_.store().empty() ? 0 : table_.store().all().back().level;
}

int AlchemyDataMgr::getAlchemyLevelUpExp(int exp) const {
    // Strictly greater, so experience exactly at 100 already yields 300.
    const AlchemyData* next = table_.store().first([=](const AlchemyData& a) { return a.exp > exp; });
    return next != nullptr ? next->exp : 0;
}

int AlchemyDataMgr::getAlchemyCostCoins(int exp) const {
    const AlchemyData* row = rowOf(exp);
    return row != nullptr ? row->cost : 0;
}
