#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Object.h"
#include "core/Ref.h"
#include "protocol/BossProto.pb.h"

class TableRow;

// Item kinds 1 to 6 are equipment; the equipment slot of kind k is 1000 + k.
enum ITEM_TYPE {
    ITEM_TYPE_HELMET = 1,
    ITEM_TYPE_NECKLACE = 2,
    ITEM_TYPE_WEAPON = 3,
    ITEM_TYPE_ARMOR = 4,
    ITEM_TYPE_RING = 5,
    ITEM_TYPE_SHOE = 6,
};

// An item's static row ("item.csv").
struct ItemData {
    int itemId = 0;
    int parentId = 0;
    std::string itemName;
    std::string desc;
    int weaponType = 0;  // job + 1 of the only job that may use it, 0 for any
    int level = 0;
    int itemType = 0;
    int iconId = 0;
    int extraFlag = 0;
    int sellPrice = 0;
    int quality = 0;
    int extraValue = 0;

    void initDefault() { *this = ItemData(); }
    int key() const { return itemId; }
    static ItemData fromRow(const TableRow& row);
};

// The value formulas of one item over a range of levels ("itemValue.csv"); "#value" stands for the level.
struct ItemValueExpr {
    static constexpr int kFormulas = 8;  // price, attack, defense, attackCs, defenseCs, attackSkill, defenseSkill, hp
    int id = 0;
    int itemId = 0;
    int mLevelStart = 0;
    int mLevelEnd = 0;
    int currencyType = 0;
    std::array<std::string, kFormulas> formulas;

    int key() const { return id; }
    static ItemValueExpr fromRow(const TableRow& row);
};

// One item's attributes at one level. Every value but the price carries the factor 7 of the value tables.
class ItemValue : public engine::Object {
public:
    static constexpr float kValueFactor = 7.0f;

    // Null for a null row or a level outside the row's range (logged).
    static engine::Ref<ItemValue> initWithItemValueExpr(const ItemValueExpr* row, int level);
    // A server item value copied one to one, without the factor.
    static engine::Ref<ItemValue> initWithBossItemValue(const com::zelno::veltrane::kr5::protocol::PbBossItemValue& m);

    int id = 0;
    int itemId = 0;
    int level = 0;
    int currencyType = 0;
    int mLevelEnd = 0;
    int price = 0;
    int attack = 0;
    int defense = 0;
    int attackSkill = 0;
    int defenseSkill = 0;
    int hp = 0;
    int attackCs = 0;
    int defenseCs = 0;

    void setAttack(int value) { attack = value; }
};

// An upgrade step of an item ("itemUpdate.csv"): what it leads to and the materials it takes.
struct ItemUpgrade {
    static constexpr int kMaterials = 20;
    int id = 0;
    int itemId = 0;
    int upgradeType = 0;
    int targetItemId = 0;
    int value4 = 0;
    int value5 = 0;
    std::array<int, kMaterials> materialId{};
    std::array<int, kMaterials> materialCount{};

    int key() const { return id; }
    static ItemUpgrade fromRow(const TableRow& row);
};

// One equipment item at one quality; an "equQualityMap.csv" row gives four.
struct EquipQualityData {
    int itemId = 0;
    int job = 0;  // -1 for every job
    int quality = 0;
    int baseItemId = 0;
    int key() const { return itemId; }
};
