/*
 * Loads the undead tower's floor points and action costs into two separate tables and looks rows
 * up by id. A floor row is identified by floor and point together, a cost row by its id alone.
 * Both lookups give a pointer into the store, or null when no row matches, so callers have to
 * check it.
 */
#include "data/world/UndeadTowerDataMgr.h"

namespace {
// The bad-row message prints the row's index and then its cell count, so the format and BadRowArgs
// have to agree on that order.
const TableSpec kFloorTable{"UndeadTowerValue.csv",
                            TableRead::Whole,
                            1,
                            CellCount::exactly(10),
                            "Load undead tower data, no datas",
                            nullptr,
                            "Load undead tower data, i=%d wrong count:%d",
                            BadRowArgs::IndexAndCount,
                            10};
const TableSpec kCostTable{"UndeadtowerCost.csv",
                           TableRead::Whole,
                           1,
                           CellCount::exactly(5),
                           "Load undead tower cost data, no datas",
                           nullptr,
                           "Load undead tower cost data, i=%d wrong count:%d",
                           BadRowArgs::IndexAndCount,
                           5};
}  // namespace

UndeadTowerData UndeadTowerData::fromRow(const TableRow& row) {
    // A row needs ten cells, but only the first eight are read here. The coefficients in cells 6
    // and 7 are fractions, hence real instead of integer.
    UndeadTowerData f;
    f.floorID = row.integer(0);
    f.pointID = row.integer(1);
    f.starcost = row.integer(2);
    f.hp = row.integer(3);
    f.attackCS = row.integer(4);
    f.defenseCS = row.integer(5);
    f.csCoefficient = row.real(6);
    f.blockCoefficient = row.real(7);
    return f;
}

UndeadtowerCost UndeadtowerCost::fromRow(const TableRow& row) {
    // Filled by position: cell 0 goes to id and cell 4 to doublePercent, following the order of
    // the members.
    return {row.integer(0), row.integer(1), row.integer(2), row.integer(3), row.integer(4)};
}

UndeadTowerDataMgr& UndeadTowerDataMgr::instance() {
    static UndeadTowerDataMgr manager;
    return manager;
}

UndeadTowerDataMgr::UndeadTowerDataMgr() : floors_(kFloorTable), costs_(kCostTable) {}

bool UndeadTowerDataMgr::loadFromFile() {
    floors_.loadFromFile();
    costs_.loadFromFile();
    return true;
}

const UndeadTowerData* UndeadTowerDataMgr::getUndeadTowerData(int floorID, int pointID) const {
    return floors_.store().first(
        [&](const UndeadTowerData& f) { return f.floorID == floorID && f.pointID == pointID; });
}

const UndeadtowerCost* UndeadTowerDataMgr::getUndeadTowerCost(int id) const {
    return costs_.store().first([=](const UndeadtowerCost& c) { return c.id == id; });
}
