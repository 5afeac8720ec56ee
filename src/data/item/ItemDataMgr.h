#pragma once

#include <map>
#include <string>

#include "data/item/ItemRecords.h"
#include "data/table/DataTable.h"

// Everything static about items: rows ("item.csv"), value formulas by level ("itemValue.csv"), upgrade steps
// ("itemUpdate.csv") and the equipment quality map ("equQualityMap.csv"); item names, icons and quality frames.
// Boss modes add the items and values the server sends; the next load drops them.
class ItemDataMgr {
public:
    static ItemDataMgr& instance();

    // Reads the four tables; true whatever they held.
    bool loadFromFile();
    bool arrayToItemValue(const TableReader::Rows& rows) { return values_.arrayToData(rows); }
    bool arrayToItemData(const TableReader::Rows& rows);
    bool arrayToItemUpgrade(const TableReader::Rows& rows) { return upgrades_.arrayToData(rows); }
    bool arrayToEquipQuality(const TableReader::Rows& rows);

    void addItemData(const ItemData& data) { items_.add(data); }
    void addItemValue(const ItemValueExpr& value) { values_.add(value); }

    const ItemData* getItemData(int itemId) const { return items_.store().find(itemId); }
    // The first item in id order of that kind and quality; a weapon also needs weaponType job + 1.
    const ItemData* getItemData(int job, int itemType, int quality) const;
    const ItemValueExpr* getItemValueExpr(int itemId, int level) const;
    const ItemUpgrade* getItemUpgrade(int itemId) const;
    const ItemUpgrade* getItemUpgrade(int itemId, int upgradeType) const;
    const EquipQualityData* getEquipQualityData(int itemId) const { return qualities_.find(itemId); }
    int getEquipQualityItemID(int baseItemId, int quality) const;
    std::map<int, ItemData> getItemDatasByParentId(int parentId) const;
    std::string getItemName(int itemId) const;
    std::string getItemIconFile(int itemId) const;
    static bool isEquipItem(int itemType) { return itemType >= ITEM_TYPE_HELMET && itemType <= ITEM_TYPE_SHOE; }
    std::string getBagIconBgFile(int itemId, bool thirdStyle) const;
    // The frame picture of a quality: equipment maps its quality 1, 2, 3, 4 to the frame levels 0, 2, 4, 5 and has
    // none for another; other items show the frame of their own quality, and none for quality 1.
    static std::string qualityFrameFile(bool equipment, int quality, bool thirdStyle);
    int findItemByAttID1(int) const { return -1; }
    int findItemByAttID2(int) const { return -1; }

    const std::map<int, ItemData>& allItems() const { return items_.store().all(); }
    void printAllItemValue() const;
    void printAllEquipQuality() const;

private:
    ItemDataMgr();

    DataTable<ItemData, RowMap<ItemData>> items_;
    DataTable<ItemValueExpr, RowMap<ItemValueExpr>> values_;
    DataTable<ItemUpgrade, RowMap<ItemUpgrade>> upgrades_;
    RowMap<EquipQualityData> qualities_;
};
