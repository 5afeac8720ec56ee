/*
 * Loads the combo reward rows into a table and finds the row that applies to a hit count. The
 * lookup walks the rows in stored order and stops early, so it depends on hit numbers that rise
 * from row to row.
 */
#include "data/character/ComboRewardDataMgr.h"

#include "core/Log.h"

namespace {
const TableSpec kComboTable{"comboHitReward.csv",
                            TableRead::Whole,
                            1,
                            CellCount::atLeast(4),
                            "Load comboReward data, no datas",
                            nullptr,
                            "Load comboReward data, i=%d wrong count:%d",
                            BadRowArgs::IndexAndCount,
                            4};
}  // namespace

ComboRewardDataMgr& ComboRewardDataMgr::instance() {
    static ComboRewardDataMgr manager;
    return manager;
}

ComboRewardDataMgr::ComboRewardDataMgr() : table_(kComboTable) {}

bool ComboRewardDataMgr::loadFromFile() {
    const bool loaded = table_.loadFromFile();
    if (!loaded) engine::log("read comboHitReward.csv error");
    return loaded;
}

// With rows for 10, 20 and 30 hits, 20 gives its own row and 25 stops at 30 and gives row 20. 5
// stops at the first row, where nothing came before, and gives null.
const ComboReward* ComboRewardDataMgr::getComboRewardByHitNum(int hits) const {
    const ComboReward* before = nullptr;
    for (const ComboReward& row : table_.store().all()) {
        if (row.hitNum == hits) return &row;
        if (row.hitNum > hits) return before;
        before = &row;
    }
    return nullptr;
}
