#pragma once

#include <string>

#include "data/table/DataTable.h"

// One lucky box ("luckyBox.csv"): the boxes of one kind share a card, kind 1 with the first picture set, others with
// the second; c2 orders the boxes of a card.
struct LuckyBoxData {
    int id = 0, kind = 0, sortKey = 0;
    std::string texts[3];  // the card's title, the box's name (its draw button), its description
    int values[9] = {};    // columns 6 to 14; column 10 chooses the light picture
    static LuckyBoxData fromRow(const TableRow& row);

    const std::string& title() const { return texts[0]; }
    const std::string& name() const { return texts[1]; }
    const std::string& description() const { return texts[2]; }
    int light() const { return values[4]; }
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
