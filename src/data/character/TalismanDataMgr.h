#pragma once

#include <array>

#include "data/table/DataTable.h"

// One amulet row ("itemAmulet.csv"): an id, an integer and nine floats from the even columns 2 to 18.
struct TalismanData {
    int id = 0;
    int value1 = 0;
    std::array<float, 9> values{};
    static TalismanData fromRow(const TableRow& row);
};

// The amulet values; only the developer table tests read them.
class TalismanDataMgr {
public:
    static TalismanDataMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows);
    const TalismanData* getTalismanData(int id) const;
    void clearTalismanData() { table_.clear(); }

private:
    TalismanDataMgr();
    DataTable<TalismanData> table_;
};
