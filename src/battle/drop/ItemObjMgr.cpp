/*
 * Owns the pick-ups of the battle in one list and removes those that have gone inactive. The add
 * methods build an object and pass it through add, which refuses null and hands back a borrowed
 * pointer. update and pickedAllItem both report collected drops to countDrop, and the state of a
 * drop keeps it from being counted by both.
 */
#include "battle/drop/ItemObjMgr.h"

#include "battle/world/BattleManagers.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"

ItemObjMgr& ItemObjMgr::instance() {
    static ItemObjMgr mgr;
    return mgr;
}

ItemObj* ItemObjMgr::add(engine::Ref<ItemObj> obj, int value) {
    if (!obj) return nullptr;
    obj->setValue(value);
    objects_.push_back(obj);
    return obj.get();
}

ItemObj* ItemObjMgr::addGemObj(int amount, engine::Point p, int value) {
    return add(ItemObj::initWithGem(amount, p), value);
}

ItemObj* ItemObjMgr::addLifeObj(int amount, engine::Point p, int value) {
    return add(ItemObj::initWithLife(amount, p), value);
}

ItemObj* ItemObjMgr::addMoneyObj(int amount, engine::Point p, int value) {
    ItemObj* obj = add(ItemObj::initWithMoney(amount, p), value);
    // The battle tutorial points at the first coin.
    if (obj) World::instance()->rules().coinDropped(obj);
    return obj;
}

ItemObj* ItemObjMgr::addItemObj(int itemId, engine::Point p, int value) {
    return add(ItemObj::initWithItemID(itemId, p), value);
}

void ItemObjMgr::update(float dt) {
    for (std::size_t i = 0; i < objects_.size();) {
        engine::Ref<ItemObj> obj = objects_[i];
        // Read before the update, which may turn flying into picked; a drop picked earlier, as by
        // pickedAllItem, is not counted again.
        const bool flying = obj->getState() == DROP_STATE_FLYING;
        obj->update(dt);
        // A drop that reached a member by its flight is his as much as one he walked into.
        if (flying && obj->hasPicked()) battle_managers::countDrop(*World::instance(), *obj);
        // After an erase the next object slides into place i, so i must not advance then.
        if (obj->isActive())
            ++i;
        else
            objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ItemObjMgr::draw() {
    for (const auto& obj : objects_) obj->draw();
}

ItemObj* ItemObjMgr::getItemObj(int index) const {
    if (index < 0 || index >= getItemObjCount()) return nullptr;
    return objects_[static_cast<std::size_t>(index)].get();
}

void ItemObjMgr::pickedAllItem() {
    for (const auto& obj : objects_) {
        if (obj->hasPicked()) continue;
        battle_managers::countDrop(*World::instance(), *obj);
        obj->picked();
    }
}
