#pragma once

#include <string>
#include <vector>

#include "data/table/DataTable.h"

// One set bonus step of a job and quality ("itemSet.csv").
struct ItemSetData {
    std::string name;
    int modelID = 0;  // job + 60000
    int mPiece = 0;   // 3 counts weapon, armour and helmet; 6 all six slots
    int qualityLevel = 0;
    int type1 = 0;  // 0 or less: none
    float value1 = 0;
    int type2 = 0;
    float value2 = 0;
    static ItemSetData fromRow(const TableRow& row);
};

// One accessory set row ("itemJewelerySet.csv"): a job, two item ids and six carried integers.
struct AccessoriesSetData {
    int values[9] = {};
    int job() const { return values[0]; }
    static AccessoriesSetData fromRow(const TableRow& row);
};

// The equipment set bonuses and accessory sets, and the display text of one bonus.
class ItemSetMgr {
public:
    static ItemSetMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows);
    bool arrayToAccessoriesData(const TableReader::Rows& rows) { return accessories_.arrayToData(rows); }
    const ItemSetData* getItemSetData(int job, int qualityLevel) const;
    std::vector<ItemSetData> getListBy(int job, int qualityLevel) const;
    const AccessoriesSetData* getAccessoriesSetData(int job, int itemId, bool firstItem) const;
    // How an attribute type's value is shown: scaled by the factor 7 of the value tables, plain, or a percentage.
    enum class BonusForm { Scaled, Plain, Percent, None };
    static BonusForm bonusForm(int type);
    // "name+value": the bonus name of "PLAYER_BUFFER_<type>" and its value as the type shows it.
    static std::string getTypeDesc(int type, float value);
    // The value alone as the type shows it: scaled by 7, plain, or a percentage; empty for an unknown type.
    static std::string getTypeValueText(int type, float value);
    // One row of the item screen's set list: "name(worn/needed)", green once enough pieces are worn and grey
    // before, then a line for each bonus the row has.
    static std::string getSetRowDesc(const ItemSetData& row, int piecesWorn);

private:
    ItemSetMgr();
    DataTable<ItemSetData> sets_;
    DataTable<AccessoriesSetData> accessories_;
};
