/*
 * Keeps the worn items by slot, rebuilds them from a player record and counts how many belong to
 * an item set. The refresh methods that take a job store it first, and getItemSetDesc later uses
 * it to choose the set rows. Items enter the map only through setEquipItem.
 */
#include "player/item/Equip.h"

#include "core/Log.h"
#include "data/item/ItemSetMgr.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"

void Equip::setEquipItem(Item* item, int slot) {
    if (!item) {
        engine::log("setEquipItem error");
        return;
    }
    item->slot = slot;
    // Replaces whatever the slot held and releases the map's reference to it.
    items_[slot] = item;
}

// Relies on the slot already recorded in the item, which must be an equipment slot.
void Equip::setEquipItem(Item* item) {
    if (!item) {
        engine::log("setEquipItem error");
        return;
    }
    setEquipItem(item, item->slot);
}

void Equip::refreshEquipBy(const PlayerInfo* info) {
    if (!info) return;
    // Cleared first, so a slot whose id makes no item does not go on showing the old one.
    items_.clear();
    const std::pair<const PlayerInfo::Equipped*, int> order[] = {
        {&info->weapon, kWeaponSlot},     {&info->helmet, kHelmetSlot}, {&info->armor, kArmorSlot},
        {&info->necklace, kNecklaceSlot}, {&info->ring, kRingSlot},     {&info->shoe, kShoeSlot}};
    for (const auto& [equipped, slot] : order) {
        if (engine::Ref<Item> item = Item::createItem(equipped->id, equipped->level)) setEquipItem(item, slot);
    }
}

void Equip::refreshEquipBy(int job) {
    job_ = job;
    refreshEquipBy(PlayerInfoMgr::instance()->getPlayerInfo(job));
}

void Equip::refreshOtherPlayerEquipBy(int job) {
    job_ = job;
    refreshEquipBy(PlayerInfoMgr::instance()->getOtherPlayerInfo(job));
}

Item* Equip::getItemBySlot(int slot) const {
    auto it = items_.find(slot);
    return it == items_.end() ? nullptr : it->second.get();
}

int Equip::getItemSetCount(int set) const {
    int count = 0;
    // No null check is needed, since setEquipItem refuses null items.
    for (const auto& [slot, item] : items_) count += item->setNumber == set ? 1 : 0;
    return count;
}

int Equip::getMainEquipItemSetCount(int set) const {
    int count = 0;
    for (int slot : {kWeaponSlot, kArmorSlot, kHelmetSlot}) {
        const Item* item = getItemBySlot(slot);
        count += item && item->setNumber == set ? 1 : 0;
    }
    return count;
}

std::string Equip::getItemSetDesc(int set) const {
    constexpr int kMainPieces = 3;
    constexpr int kAllPieces = 6;
    std::string desc;
    for (const ItemSetData& row : ItemSetMgr::instance().getListBy(job_, set)) {
        // A row with neither bonus type set has nothing to describe.
        if (row.type1 < 1 && row.type2 < 1) continue;
        if (row.mPiece != kMainPieces && row.mPiece != kAllPieces) {
            engine::log("error it->mPiece = %d", row.mPiece);
            continue;
        }
        // With the weapon, armour and ring of a set worn, a row of 3 counts 2 pieces and a row of
        // 6 counts 3.
        const int worn = row.mPiece == kMainPieces ? getMainEquipItemSetCount(set) : getItemSetCount(set);
        desc += ItemSetMgr::getSetRowDesc(row, worn);
    }
    return desc;
}
