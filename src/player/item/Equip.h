#pragma once

#include <map>
#include <string>

#include "core/Object.h"
#include "core/Ref.h"
#include "player/item/Item.h"

class PlayerInfo;

// The items one character wears, by equipment slot (1000 + item kind: 1001 helmet, 1002 necklace, 1003 weapon,
// 1004 armour, 1005 ring, 1006 shoe).
class Equip : public engine::Object {
public:
    static constexpr int kHelmetSlot = 1001, kNecklaceSlot = 1002, kWeaponSlot = 1003, kArmorSlot = 1004,
                         kRingSlot = 1005, kShoeSlot = 1006;

    static engine::Ref<Equip> create() { return engine::make<Equip>(); }

    void cleanAllEquip() { items_.clear(); }
    // Records the slot in the item and keeps it there; a null item is refused with a log line.
    void setEquipItem(Item* item, int slot);
    void setEquipItem(Item* item);
    // Empties the set and makes each equipped item of the record at its level, weapon first; an id that makes no
    // item leaves its slot empty. A null record changes nothing.
    void refreshEquipBy(const PlayerInfo* info);
    // The same from the job's character of the own roster, or of the roster of the player being viewed; both keep
    // the job.
    void refreshEquipBy(int job);
    void refreshOtherPlayerEquipBy(int job);
    Item* getItemBySlot(int slot) const;
    // Worn items of that set; the main count looks only at weapon, armour and helmet.
    int getItemSetCount(int set) const;
    int getMainEquipItemSetCount(int set) const;
    // The set list of the item screen for this job and set: each set row that gives a bonus, with the pieces worn
    // that it counts (weapon, armour and helmet for rows of 3, every slot for rows of 6).
    std::string getItemSetDesc(int set) const;
    int getJob() const { return job_; }
    void setJob(int job) { job_ = job; }

private:
    int job_ = -1;
    std::map<int, engine::Ref<Item>> items_;
};
