#pragma once

#include "data/table/DataTable.h"

// One level of the gem-to-coin exchange ("Buycoin_exp.csv"): the experience it starts at and its coins.
struct AlchemyData {
    int level = 0, exp = 0, cost = 0;
    static AlchemyData fromRow(const TableRow& row);
};

// The exchange's level curve, kept in level order (equal levels in file order). Past the last row the level and
// coins are those of the last row; below the first row there is no level (0 and 0 coins).
class AlchemyDataMgr {
public:
    static AlchemyDataMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows);
    const AlchemyData* getAlchemydata(int level) const;
    int getAlchemyLevelByExp(int exp) const;
    // The experience of the next level; 0 at the top.
    int getAlchemyLevelUpExp(int exp) const;
    int getAlchemyCostCoins(int exp) const;

private:
    AlchemyDataMgr();
    // The row whose level the experience lies in, or null below the first row.
    const AlchemyData* rowOf(int exp) const;
    DataTable<AlchemyData> table_;
};
