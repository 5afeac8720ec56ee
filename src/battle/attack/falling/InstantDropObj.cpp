/*
 * Moves to the ground below its owner on set-up, or stays put without one, and goes straight to
 * the hit check.
 */
#include "battle/attack/falling/InstantDropObj.h"

#include "battle/unit/Model.h"

engine::Ref<InstantDropObj> InstantDropObj::create() { return engine::Ref<InstantDropObj>(new InstantDropObj()); }

int InstantDropObj::doInitAttack() {
    if (Model* owner = getOwner()) {
        const engine::Point at = owner->getPosition();
        setPosition(at.x, at.y + owner->getModelHeightFromGround());
    }
    playFromStart(false);
    return ATT_STATE_CHECK;
}
