#pragma once

#include <string>

#include "data/table/DataTable.h"

// One lucky box ("luckyBox.csv"): kind 1 draws with the first picture set, others with the second; c2 sorts the
// list.
struct LuckyBoxData {
    int id = 0, kind = 0, sortKey = 0;
    std::string texts[3];  // the first is the name on the box
    int values[9] = {};
    static LuckyBoxData fromRow(const TableRow& row);
};

// The lucky boxes; the table loads itself on the first look-up, and again on the next one while it is empty.
class LuckyBoxDataMgr {
public:
    static LuckyBoxDataMgr& instance();
    void init();
    bool loadDataFromFile();
    const LuckyBoxData* getLuckyBoxDataBy(int id);
    bool loaded() const { return loaded_; }

private:
    LuckyBoxDataMgr();
    DataTable<LuckyBoxData> table_;
    bool loaded_ = false;
};
