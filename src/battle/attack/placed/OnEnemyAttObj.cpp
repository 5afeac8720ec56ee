/*
 * Places an effect at the owner's target and plays it once. doInitAttack checks owner and target
 * first, then places the effect through the virtual handleSpritePosition, which subclasses replace
 * to land elsewhere.
 */
#include "battle/attack/placed/OnEnemyAttObj.h"

#include "battle/unit/Model.h"
#include "core/Log.h"
#include "ui/sprite/Sprite.h"

engine::Ref<OnEnemyAttObj> OnEnemyAttObj::create() { return engine::Ref<OnEnemyAttObj>(new OnEnemyAttObj()); }

bool OnEnemyAttObj::hasOwnerAndTarget() const {
    if (getOwner() && ownerTarget()) return true;
    engine::log("OnEnemyAttObj, nil owner or enemy");
    return false;
}

int OnEnemyAttObj::doInitAttack() {
    if (!hasOwnerAndTarget()) return ATT_STATE_END;
    handleSpritePosition();
    playFromStart(false);
    return ATT_STATE_CHECK;
}

void OnEnemyAttObj::handleSpritePosition() {
    Model* owner = getOwner();
    Model* target = ownerTarget();
    if (!owner || !target) return;
    engine::Point at = target->getPosition();
    // The dragon case shifts only x; a boss zombie's strike keeps the target's x but takes the
    // zombie's own height.
    if (owner->isMyPlayer() && target->isBossDragon())
        at.x += kDragonOffsetX;
    else if (owner->isBossZombie())
        at.y = owner->getPosition().y;
    setPosition(at);
}
