#pragma once

#include "data/monster/MonsterRecords.h"
#include "data/table/DataTable.h"

// Which animations and attacks a unit shows with a weapon or armour ("monsterItem.csv", no heading line: every
// line is a row). A row for the exact monster wins over the row for every monster (monster id 0).
class MonsterItemDataMgr {
public:
    enum Part { PART_WEAPON = 1, PART_HELMET = 2, PART_ARMOR = 4 };
    enum Result { RESULT_OK = 1000, RESULT_NO_WEAPON = 9000, RESULT_NO_HELMET = 9001, RESULT_NO_ARMOR = 9002 };

    static MonsterItemDataMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows) { return table_.arrayToData(rows); }
    const MonsterItemSection* getMonsterItemBy(int itemId, int monsterId) const;
    const MonsterItemSection* getMonsterItemByIconId(int aniId) const;
    const MonsterItemSection* getPlayerDataBy(int job, int itemKind, int quality) const;
    // Fills the parts the mask selects; stops at the first missing one with its code.
    int getIconBy(int job, int form, int parts, int quality, Icon& icon) const;
    void print() const;

private:
    MonsterItemDataMgr();
    DataTable<MonsterItemSection> table_;
};
