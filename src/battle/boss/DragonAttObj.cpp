/*
 * Plays one blast of the breath, follows its sprite's position and, on the spawn frame, asks the
 * attack object manager for the next blast, placed relative to the owner.
 */
#include "battle/boss/DragonAttObj.h"

#include "battle/attack/AttObjMgr.h"
#include "battle/unit/Model.h"
#include "core/Log.h"
#include "ui/sprite/Sprite.h"

void DragonAttObj::updateObj(float dt) {
    Sprite* sprite = getSprite();
    if (!sprite) return;
    sprite->update(dt);
    GameObj::setPosition(sprite->getPosition().x, sprite->getPosition().y);
    if (sprite->getCurrentFrameIndex() == kSpawnFrame && !spawned_) spawnNext();
}

void DragonAttObj::spawnNext() {
    // Set before the checks below, so a link that ends the chain does not try again on later
    // updates.
    spawned_ = true;
    const float next = position_.x - kStep;
    engine::logDebug("DragonAttObj newPosX %f", static_cast<double>(next));
    Model* owner = getOwner();
    if (next < 0 || !owner) return;
    const engine::Point& at = owner->getPosition();
    DirectedPosition point = source_.mountPoint;
    // The offset is measured forward along the owner's facing: with the owner at 900 facing left
    // and this link at 500, next is 350 and dx is 550.
    const float dx = owner->getDir() == OBJ_DIR_LEFT ? at.x - next : next - at.x;
    point.x = static_cast<int16_t>(static_cast<int>(dx));
    point.y = static_cast<int16_t>(static_cast<int>(position_.y - at.y));
    AttObjMgr::instance().addObj(owner, &point, isExtraAttack());
}
