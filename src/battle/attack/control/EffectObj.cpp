/*
 * Sets the effect-hit flag before underAttack, because the unit receives this object with the
 * flag.
 */
#include "battle/attack/control/EffectObj.h"

#include "battle/unit/Model.h"

engine::Ref<EffectObj> EffectObj::create() { return engine::Ref<EffectObj>(new EffectObj()); }

void EffectObj::collided(const engine::Rect& /*overlap*/, Model* unit) {
    if (!unit) return;
    setEffectHit(true);
    unit->underAttack(this);
}
