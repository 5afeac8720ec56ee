#pragma once

#include <string>

#include "core/Object.h"
#include "core/Ref.h"
#include "data/item/ItemRecords.h"

// One item the player holds (a bag slot, an equipment slot, the union warehouse, a reward list): the static row
// joined with the slot, the count and the attributes at its level.
class Item : public engine::Object {
public:
    enum Kind {
        kHelmet = 1,
        kNecklace = 2,
        kWeapon = 3,
        kArmor = 4,
        kRing = 5,
        kShoe = 6,
        kLife = 8,
        kMedicine = 9,
        kChestBox = 15,
        kGem = 20,
        kFragment = 37,
        kFirstAccessory = 1026,
        kLastAccessory = 1030,
    };
    static constexpr int kFirstEquipSlot = 1001;
    static constexpr int kLastEquipSlot = 1006;

    // Null for a null row. The count is set by the holder.
    static engine::Ref<Item> initWithItemData(const ItemData* data, int level = 1);
    // The item of that id at that level from the item tables; null for an unknown id.
    static engine::Ref<Item> createItem(int itemId, int level);

    bool isEquipItem() const { return kind >= kHelmet && kind <= kShoe; }
    bool isWeapon() const { return kind == kWeapon; }
    bool isFragment() const { return kind == kFragment; }
    bool isGem() const { return kind == kGem; }
    bool isChestBox() const { return kind == kChestBox; }
    bool isAccessories() const { return kind >= kFirstAccessory && kind <= kLastAccessory; }
    bool isConsumables() const { return kind == 15 || kind == 21 || kind == 35 || kind == 36; }
    bool isMaterial() const { return !isEquipItem() && !isFragment() && !isConsumables(); }
    bool canUseAll() const { return kind == 15 || kind == 21 || kind == 34 || kind == 35; }
    bool hasItemValue() const { return !((kind >= 10 && kind <= 17) || kind == 20); }
    bool isEquiped() const { return slot >= kFirstEquipSlot && slot <= kLastEquipSlot; }

    std::string getBagIconFile() const;
    int getItemPriority() const;
    // A strict order (greater priority first), so that a standard sort stays within its range.
    bool operator<(const Item& other) const { return getItemPriority() > other.getItemPriority(); }

    int itemId = 0;
    int parentId = 0;
    std::string name;
    std::string description;
    int jobRestriction = 0;
    int kind = 0;
    int requiredLevel = 0;
    int iconId = 0;
    int extraFlag = 0;
    int sellPrice = 0;
    engine::Ref<ItemValue> value;
    int slot = -1;
    int count = 1;
    bool canBuy = false;
    int setNumber = 0;
    int extraValue = 0;
    int frameQuality = 0;
};
