#pragma once

#include <string>

#include "data/table/DataTable.h"

// One VIP level ("VIP.csv"): the gems spent in total to reach it and its description. Levels stand in file order
// from level 1.
struct VipData {
    int vipLevel = 0;
    int needGem = 0;
    std::string text;
    int getVipLevel() const { return vipLevel; }
    int getNeedGem() const { return needGem; }
    const std::string& getText() const { return text; }
    static VipData fromRow(const TableRow& row);
};

// The daily limits of one VIP level ("VipLimitData.csv"; row i is level i, row 0 a player without VIP).
struct VipPrivilege {
    static constexpr int kColumns = 9;
    int values[kColumns] = {};
    int energyPurchases() const { return values[6]; }
    int alchemyUses() const { return values[7]; }
    static VipPrivilege fromRow(const TableRow& row);
};

// The VIP levels and their privileges.
class VIPDataMgr {
public:
    static VIPDataMgr& instance();
    bool loadFromFile();
    bool arrayToData(const TableReader::Rows& rows);
    bool arrayToPrivilegeData(const TableReader::Rows& rows);
    const VipData* getVipData(int vipLevel) const;
    int getVipDataCount() const { return static_cast<int>(levels_.store().size()); }
    // The gems that reach the top level; 0 (logged) with no level loaded.
    int getMaxGem() const;
    std::string getVipDesc(int vipLevel) const;
    const VipPrivilege* getVipPrivilege(int index) const;
    // The level a total of spent gems reaches. Above the top level's need it stays at the top level.
    int getVipLevelByExp(int gems) const;

private:
    VIPDataMgr();
    DataTable<VipData> levels_;
    DataTable<VipPrivilege> privileges_;
};
