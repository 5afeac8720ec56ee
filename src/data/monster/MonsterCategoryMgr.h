#pragma once

#include "data/monster/MonsterRecords.h"
#include "data/table/DataTable.h"

// The damage percentage one unit category deals to another ("monsterCategory.csv"); 100 is the neutral answer.
class MonsterCategoryMgr {
public:
    static constexpr int kNeutralPercent = 100;

    static MonsterCategoryMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows) { return table_.arrayToData(rows); }
    int getMonsterAttackEffectWithAttacker(int attackerCategory, int defenderCategory) const;

private:
    MonsterCategoryMgr();
    DataTable<MonsterCategory> table_;
};
