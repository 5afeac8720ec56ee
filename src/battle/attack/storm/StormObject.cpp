/*
 * Rolls a storm from its owner's front edge and keeps it on tiles or ground. Its duration is set
 * in doInitAttack and counted down in updateObj, while updatePosition moves first and then
 * corrects the height.
 */
#include "battle/attack/storm/StormObject.h"

#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "ui/sprite/Sprite.h"

// Set in the constructor, so subclasses get the same hit interval.
StormObject::StormObject() { setIntervalCheckTime(kHitInterval); }

engine::Ref<StormObject> StormObject::createWithModel(Model* owner, const DirectedPosition* mountPoint) {
    if (!owner || !mountPoint) return {};
    engine::Ref<StormObject> obj(new StormObject());
    obj->initWithModel(owner, mountPoint);
    return obj;
}

int StormObject::doInitAttack() {
    if (Model* owner = getOwner()) {
        const engine::Point at = owner->getPosition();
        const float half = owner->getSprite() ? owner->getSprite()->getBoundingBox().size.width / 2 : 0;
        // Half the sprite's width ahead: an owner at x = 500 with a width of 80, facing right,
        // starts the storm at 540.
        setPosition(owner->getDir() == OBJ_DIR_LEFT ? at.x - half : at.x + half,
                    at.y + owner->getModelHeightFromGround());
    }
    hit_.duration = rollingDuration(getAttProp());
    playFromStart(true);
    return ATT_STATE_CHECK;
}

void StormObject::updateObj(float dt) {
    if (hit_.duration > 0) hit_.duration -= dt;
    advanceSprite(dt);
}

void StormObject::updatePosition(float dt) {
    if (getState() == ATT_STATE_INIT) return;
    stepMotion(dt);
    if (!isPvpBattle()) handleTileCollision();
}

void StormObject::handleTileCollision() {
    TileCollisionData tile;
    if (touchesTile(tile)) {
        setPosition(tile.contactPoint);
        return;
    }
    setPosition(position_.x, position_.y + getModelHeightFromGround());
}

bool StormObject::checkActive() {
    // The set-up state is exempt because the duration is not filled in until doInitAttack.
    if (getDuration() <= 0 && getState() != ATT_STATE_INIT) return false;
    // With a penetration of 1 only the duration ends the storm; otherwise the idle state ends it
    // too.
    if (getPenetration() == 1) return true;
    return getState() != ATT_STATE_IDLE;
}
