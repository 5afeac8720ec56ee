#pragma once

#include <string>
#include <vector>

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
    static constexpr int kTopQuality = 4;
    static constexpr std::size_t kMaxEquipPlayers = 3;

    // Null for a null row. The count is set by the holder.
    static engine::Ref<Item> initWithItemData(const ItemData* data, int level = 1);
    // The item of that id at that level from the item tables; null for an unknown id.
    static engine::Ref<Item> createItem(int itemId, int level);
    // One item at level 1 for each item row of that parent, in id order.
    static std::vector<engine::Ref<Item>> findItemGroupByParentID(int parentId);

    // The answers of canEquipItem.
    enum EquipCheck : int {
        kCanEquip = 1,
        kNoQualityEntry = -1,
        kOtherJob = -2,
        kLevelTooHigh = -3,
        // The job has no character in the roster.
        kNoCharacter = -4,
    };

    bool isEquipItem() const { return kind >= kHelmet && kind <= kShoe; }
    bool isHelmet() const { return kind == kHelmet; }
    bool isNecklace() const { return kind == kNecklace; }
    bool isWeapon() const { return kind == kWeapon; }
    bool isArmor() const { return kind == kArmor; }
    bool isRing() const { return kind == kRing; }
    bool isShoe() const { return kind == kShoe; }
    bool isLife() const { return kind == kLife; }
    bool isMedicine() const { return kind == kMedicine; }
    bool isFragment() const { return kind == kFragment; }
    bool isGem() const { return kind == kGem; }
    bool isChestBox() const { return kind == kChestBox; }
    bool isAccessories() const { return kind >= kFirstAccessory && kind <= kLastAccessory; }
    bool isConsumables() const { return kind == 15 || kind == 21 || kind == 35 || kind == 36; }
    bool isMaterial() const { return !isEquipItem() && !isFragment() && !isConsumables(); }
    bool canUseAll() const { return kind == 15 || kind == 21 || kind == 34 || kind == 35; }
    bool hasItemValue() const { return !((kind >= 10 && kind <= 17) || kind == 20); }
    bool isEquiped() const { return slot >= kFirstEquipSlot && slot <= kLastEquipSlot; }

    // Value changes do nothing for an item without a value.
    void initDefaultItemValue();
    void setPrice(int price);
    std::string getBuyPriceDesc() const;
    std::string getSellPriceDesc() const;
    std::string getBagIconFile() const;
    // The quality frame of the icon; empty for an item without a frame.
    std::string getBagIconBgFile(bool thirdStyle) const;
    static std::string getColor(int mine, int other);
    // Attribute n (1 or 2) of the item's kind: its localised name and its value; empty and 0 where there is none.
    std::string getItemType(int n) const;
    int getItemTypeValue(int n) const;
    // Names the character a weapon, helmet or armor is made for; empty for other items.
    std::string getExclusiveEquipStr() const;
    // The attribute lines of equipment, compared with the item worn in its slot when one is given.
    std::string getEquipItemInfo(const Item* other) const;
    std::string getAccessoriesInfo() const;
    // The item screen's long text: level, set or count, refinement, item level and the attribute lines.
    std::string getDesc(const Item* other) const;
    int getItemID() const { return itemId; }
    int getBaseItemID() const;
    bool canRefining() const { return frameQuality < kTopQuality; }
    // One of EquipCheck. An item without a value passes the level test.
    int canEquipItem(int job) const;
    // Up to three unlocked jobs, in roster order, with nothing of this kind on and allowed to wear it.
    std::vector<int> getCanEquipPlayerList() const;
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
    // An offer of a shop: its price in its currency (1 coins, any other gems), the discount price when the shop
    // gives one, and the purchases left (-1: not limited).
    int price = 0;
    int currencyType = 0;
    int discountPrice = 0;
    bool hasDiscountPrice = false;
    int canBuyNum = -1;
    int setNumber = 0;
    int extraValue = 0;
    int frameQuality = 0;
};
