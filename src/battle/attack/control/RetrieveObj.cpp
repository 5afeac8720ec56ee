/*
 * Restores HP or MP once, from inside the set-up step, and has no later work of its own. restore()
 * picks a single path: the MP flag is looked at first, then the single-target flag, then the kind
 * of battle. In PvP the world's rules replay the amounts, except for a single-target heal, which
 * is worked out here in both kinds of battle. The other paths end in a number and a spark for each
 * unit restored.
 */
#include "battle/attack/control/RetrieveObj.h"

#include "battle/attack/CollObjMgr.h"
#include "battle/effect/NumObjMgr.h"
#include "battle/unit/Eagle.h"
#include "battle/unit/Model.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "core/Log.h"

engine::Ref<RetrieveObj> RetrieveObj::create() { return engine::Ref<RetrieveObj>(new RetrieveObj()); }

int RetrieveObj::doInitAttack() {
    engine::logDebug("==== RetrieveObj doInitAttack");
    const int next = AttObj::doInitAttack();
    // The flag makes a repeated set-up return its state without healing again.
    if (!done_) {
        restore();
        done_ = true;
    }
    return next;
}

void RetrieveObj::restore() {
    if (restoresMp_) {
        if (isPvpBattle())
            World::instance()->rules().replayAmounts(getOwner(), this);
        else
            restoreMpOfAllies();
    } else if (singleTarget_) {
        // Without a target nobody is healed.
        if (Model* target = ownerTarget()) restoreHp(target);
    } else if (isPvpBattle()) {
        World::instance()->rules().replayAmounts(getOwner(), this);
    } else {
        restoreHpOfAllies();
    }
}

void RetrieveObj::restoreHp(Model* unit) {
    if (!unit || unit->isDie()) return;
    // The gain is measured around the call, so the number shown is the real change in HP and not
    // the nominal percentage. A retrieve value of 25 is passed on as 0.25.
    const int64_t before = unit->getHP();
    unit->retrieveHPByPercent(static_cast<float>(getRetrieveValue()) / 100.0f);
    NumObjMgr::instance().addAuraHPEffObj(static_cast<int>(unit->getHP() - before), unit);
    spark(unit);
}

void RetrieveObj::restoreHpOfAllies() {
    Model* owner = getOwner();
    if (!owner) return;
    for (const auto& [id, unit] : World::instance()->getAllModel())
        if (!unit->isEnemy(owner) && !unit->isDie()) restoreHp(unit.get());
}

void RetrieveObj::restoreMpOfAllies() {
    Model* owner = getOwner();
    if (!owner) return;
    const int amount = getRetrieveValue();
    // An eagle restores its rider's allies but not its rider.
    const auto* eagle = engine::cast<Eagle>(owner);
    const Model* rider = eagle ? eagle->getOwner() : nullptr;
    // With no rider the id stays at -1, which stands for nobody to leave out.
    const int excludedId = rider ? rider->getObjId() : -1;
    for (const auto& [id, unit] : World::instance()->getAllModel()) {
        if (unit->isEnemy(owner) || unit->isDie() || unit->getObjId() == excludedId) continue;
        if (amount < 1) continue;
        unit->increaseMP(amount);
        NumObjMgr::instance().addMPEffObj(amount, unit.get());
        spark(unit.get());
    }
}

void RetrieveObj::spark(Model* unit) {
    CollObjMgr::instance().addObj(getOwner(), unit, getDir(), unit->getPosition(), getCollSpriteId());
}
