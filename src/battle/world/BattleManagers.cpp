#include "battle/world/BattleManagers.h"

#include "app/Pending.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"

namespace battle_managers {

void update(float /*dt*/) {
    pending("AttObjMgr::update");
    pending("CollObjMgr::update");
    pending("ItemObjMgr::update");
    pending("NumObjMgr::update");
    pending("ModelAniMgr::update");
}

void draw() {
    pending("AttObjMgr::draw");
    pending("CollObjMgr::draw");
    pending("ItemObjMgr::draw");
    pending("NumObjMgr::draw");
    pending("ModelAniMgr::draw");
}

void cleanSubChapter() {
    pending("ModelTouchHandler::clearAllObjects");
    pending("AttObjMgr::clean");
    pending("CollObjMgr::clean");
    pending("ItemObjMgr::clean");
    pending("NumObjMgr::clean");
    pending("ModelAniMgr::clean");
}

void pickDrops(World& /*world*/, Model* unit) {
    if (unit && !unit->isDie()) pending("ItemObjMgr::getItemObj");
}

}  // namespace battle_managers
