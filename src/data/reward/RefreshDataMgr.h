#pragma once

#include <vector>

#include "data/table/DataTable.h"

// One daily reward row ("Refresh.csv"): its list, and the reward kind (c8) and item (c9) the screen reads.
struct RefreshData {
    int values[10] = {};
    int group() const { return values[0]; }
    int rewardKind() const { return values[8]; }
    int rewardItemId() const { return values[9]; }
    static RefreshData fromRow(const TableRow& row);
};

// The daily reward lists; read when a screen first asks.
class RefreshDataMgr {
public:
    static RefreshDataMgr& instance();
    bool loadFromFile() { return arrayToData(TableReader::read(table_.spec())); }
    bool arrayToData(const TableReader::Rows& rows);
    std::vector<RefreshData> getListBy(int group) const;

private:
    RefreshDataMgr();
    DataTable<RefreshData> table_;
};
