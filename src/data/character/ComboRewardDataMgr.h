#pragma once

#include "data/table/DataTable.h"

// A combo reward by hit number ("comboHitReward.csv").
struct ComboReward {
    int hitNum = 0, value1 = 0, value2 = 0, value3 = 0;
    static ComboReward fromRow(const TableRow& row) {
        return {row.integer(0), row.integer(1), row.integer(2), row.integer(3)};
    }
};

// The combo rewards; no path of the game loads them.
class ComboRewardDataMgr {
public:
    static ComboRewardDataMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows) { return table_.arrayToData(rows); }
    // The row of that hit number, else the last row below the first row above it; null past every row.
    const ComboReward* getComboRewardByHitNum(int hits) const;

private:
    ComboRewardDataMgr();
    DataTable<ComboReward> table_;
};
