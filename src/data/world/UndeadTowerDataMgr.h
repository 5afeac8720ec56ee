#pragma once

#include <string>

#include "data/table/DataTable.h"

// One floor point of the undead tower ("UndeadTowerValue.csv", exactly 10 cells). The skill values are not in the
// table and stay 0.
struct UndeadTowerData {
    int floorID = 0, pointID = 0, starcost = 0, hp = 0, attackCS = 0, defenseCS = 0;
    int attackSkill = 0, defenseSkill = 0;
    float csCoefficient = 0, blockCoefficient = 0;
    std::string getUndeadValueDec() const { return {}; }
    static UndeadTowerData fromRow(const TableRow& row);
};

// What a tower action costs ("UndeadtowerCost.csv", exactly 5 cells).
struct UndeadtowerCost {
    int id = 0, currencyType = 0, cost = 0, rewardStar = 0, doublePercent = 0;
    static UndeadtowerCost fromRow(const TableRow& row);
};

// The floors of the undead tower and its costs.
class UndeadTowerDataMgr {
public:
    static UndeadTowerDataMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows) { return floors_.arrayToData(rows); }
    bool arrayToCostData(const TableReader::Rows& rows) { return costs_.arrayToData(rows); }
    const UndeadTowerData* getUndeadTowerData(int floorID, int pointID) const;
    const UndeadtowerCost* getUndeadTowerCost(int id) const;

private:
    UndeadTowerDataMgr();
    DataTable<UndeadTowerData> floors_;
    DataTable<UndeadtowerCost> costs_;
};
