/*
 * Adds an HP drain to the start of an attack object; without an owner or a target only the base
 * start takes place.
 */
#include "battle/boss/VampireObj.h"

#include <algorithm>

#include "battle/unit/Model.h"
#include "core/Log.h"

int VampireObj::doInitAttack() {
    const int next = AttObj::doInitAttack();
    Model* owner = getOwner();
    Model* target = owner ? owner->getNearEnemy() : nullptr;
    if (!target) return next;
    const double attack = owner->getValue(MODEL_ATTR_ATTACK);
    const int a = static_cast<int>(attack);
    // Both casts drop fractions: an attack of 105.5 gives 105, and its share of 31.5 becomes 31.
    const int e = static_cast<int>(a * kDrainShare);
    owner->changeHP(a);
    target->changeHP(-e);
    const int strength = std::max(static_cast<int>(attack - target->getValue(MODEL_ATTR_DEFENSE)), 0);
    target->addExtStatus(owner, this, strength);
    engine::logDebug("吸血 攻击力=%d, 吸血值=%d", a, e);
    return next;
}
