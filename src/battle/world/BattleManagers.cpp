/*
 * Steps, draws and clears the battle's object managers as one group, and turns the drops a unit
 * touches into battle statistics. Updating and drawing go through the same five managers in the
 * same order, while cleaning also empties the touch handler, and does so first. A manager added to
 * the group needs its call in all three functions.
 */
#include "battle/world/BattleManagers.h"

#include "battle/attack/AttObjMgr.h"
#include "battle/attack/CollObjMgr.h"
#include "battle/drop/ItemObj.h"
#include "battle/drop/ItemObjMgr.h"
#include "battle/effect/NumObjMgr.h"
#include "battle/touch/ModelTouchHandler.h"
#include "battle/unit/Model.h"
#include "battle/unit/ModelAniMgr.h"
#include "battle/world/World.h"
#include "player/item/Item.h"

namespace battle_managers {

void update(float dt) {
    AttObjMgr::instance().update(dt);
    CollObjMgr::instance().update(dt);
    ItemObjMgr::instance().update(dt);
    NumObjMgr::instance().update(dt);
    ModelAniMgr::instance().update(dt);
}

void draw() {
    AttObjMgr::instance().draw();
    CollObjMgr::instance().draw();
    ItemObjMgr::instance().draw();
    NumObjMgr::instance().draw();
    ModelAniMgr::instance().draw();
}

void cleanSubChapter() {
    ModelTouchHandler::instance().clearAllObjects();
    AttObjMgr::instance().clean();
    CollObjMgr::instance().clean();
    ItemObjMgr::instance().clean();
    NumObjMgr::instance().clean();
    ModelAniMgr::instance().clean();
}

void countDrop(World& world, const ItemObj& drop) {
    BattleStatistics& stats = world.stats();
    switch (drop.getKind()) {
        case ItemObj::kMoney:
            stats.statMoney += drop.getAmount();
            break;
        case ItemObj::kLife:
            stats.statLife += drop.getAmount();
            break;
        case ItemObj::kGem:
            stats.statGems += drop.getAmount();
            break;
        case ItemObj::kItem:
            // A drop of this kind without an item adds nothing to the statistics, though pickDrops
            // still marks it as picked.
            if (drop.getItem()) {
                world.collectOneItem(drop.getItem()->itemId);
                stats.pickedItemIds.push_back(drop.getItem()->itemId);
            }
            break;
        default:
            break;
    }
}

void pickDrops(World& world, Model* unit) {
    ItemObjMgr& drops = ItemObjMgr::instance();
    // The count and the unit's state are read again on each pass, so a unit that is null or dead
    // collects nothing more.
    for (int i = 0; i < drops.getItemObjCount() && unit && !unit->isDie(); ++i) {
        ItemObj* drop = drops.getItemObj(i);
        // Skipping picked drops keeps one that is still in the list from being counted twice.
        if (!drop || !drop->isActive() || drop->hasPicked()) continue;
        if (!unit->getRect2().intersects(drop->getRect2())) continue;
        countDrop(world, *drop);
        drop->picked();
    }
}

}  // namespace battle_managers
