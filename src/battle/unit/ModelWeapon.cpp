// A unit's weapons: the attacks a weapon gives, the weapon group of a monster and swapping between its weapons.
#include "battle/unit/Model.h"
#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"

namespace {

// Copies the attack of that id into the record when the attack table has it.
void takeAttack(AttProp& into, int attackId) {
    // An id the table lacks leaves the record as it was, so the earlier attack stays in force.
    if (const AttProp* prop = AttDataMgr::instance().getAttProp(attackId)) into = *prop;
}

}  // namespace

// Reuses the unit's equipment if it has any and changes only the weapon slot. The weapon stays in
// the slot even when initModelAttProp finds no attacks for it.
void Model::takeWeapon(Item* weapon) {
    if (!weapon) return;
    if (!equip_) equip_ = Equip::create();
    equip_->setEquipItem(weapon, Equip::kWeaponSlot);
    initModelAttProp(weapon);
}

// The row depends on both weapon and monster id, so the same weapon can give different monsters
// different attacks. Without a row all three records keep their values.
void Model::initModelAttProp(Item* weapon) {
    if (!weapon) return;
    const MonsterItemSection* row =
        MonsterItemDataMgr::instance().getMonsterItemBy(weapon->itemId, identity_.monsterId);
    if (!row) {
        engine::log("==============3 data is nil %d %d", weapon->itemId, identity_.monsterId);
        return;
    }
    takeAttack(attack_.normal, row->getAttAniID1());
    takeAttack(attack_.normal2, row->getAttAniID2());
    takeAttack(attack_.critical, row->getPowerAttAniID());
}

// Starts from fresh equipment, so whatever was in the other slots is dropped, unlike in
// takeWeapon. Of the attack records only the normal one is loaded.
void Model::setMonsterEquipWithWeaponID(int itemId) {
    equip_ = Equip::create();
    equip_->setEquipItem(Item::createItem(itemId, 1), Equip::kWeaponSlot);
    const MonsterItemSection* row = MonsterItemDataMgr::instance().getMonsterItemBy(itemId, identity_.monsterId);
    if (!row) {
        engine::log("MonsterItemSection is nil %d %d", itemId, identity_.monsterId);
        return;
    }
    takeAttack(attack_.normal, row->getAttAniID1());
}

void Model::setModelItemAttack(int attack) {
    Item* weapon = equip_ ? equip_->getItemBySlot(Equip::kWeaponSlot) : nullptr;
    if (weapon && weapon->value) weapon->value->setAttack(attack);
}

// Works on the weapon group rather than the equipped slot, and sets every entry with that item id.
void Model::setModelItemAttack(int attack, int itemId) {
    for (auto& [index, weapon] : weapons_) {
        if (weapon->itemId == itemId && weapon->value) weapon->value->setAttack(attack);
    }
}

void Model::initWeaponGroup(int parentId) {
    releaseWeaponMap();
    for (const auto& [itemId, data] : ItemDataMgr::instance().getItemDatasByParentId(parentId)) {
        engine::Ref<Item> item = Item::initWithItemData(&data, 1);
        if (!item) continue;
        // The map's size before the insert serves as the index, so indices run from 0 without
        // gaps: if the second of three items cannot be made, the third gets index 1.
        const int index = static_cast<int>(weapons_.size());
        weapons_[index] = item;
        engine::logDebug("initWeaponGroup %s itemId=%d itemName=%s", getObjName().c_str(), itemId, item->name.c_str());
        const MonsterItemSection* row = MonsterItemDataMgr::instance().getMonsterItemBy(itemId, identity_.monsterId);
        if (row) newSkillExtraAtt(row->getExtraSkill());
    }
}

// The index is the one initWeaponGroup gave. True means that the weapon now in the slot has a row
// for this monster and that the row's first attack is in the attack table; the slot is changed
// before that is looked up.
bool Model::swapModelWeapon(int index) {
    auto it = weapons_.find(index);
    if (index < 0 || it == weapons_.end() || !equip_) {
        engine::log("swapModelWeapon: item || equip is nil");
        return false;
    }
    equip_->setEquipItem(it->second, Equip::kWeaponSlot);
    const MonsterItemSection* row =
        MonsterItemDataMgr::instance().getMonsterItemBy(it->second->itemId, identity_.monsterId);
    return row && AttDataMgr::instance().getAttProp(row->getAttAniID1()) != nullptr;
}

void Model::releaseWeaponMap() { weapons_.clear(); }
