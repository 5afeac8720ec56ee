/*
 * Drags enemies sideways during the first part of the animation, then goes on as a plain attack.
 * doInitAttack switches the pull on, and updateObj switches it off.
 */
#include "battle/attack/control/DragCloserObj.h"

#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ui/sprite/Sprite.h"

engine::Ref<DragCloserObj> DragCloserObj::create() { return engine::Ref<DragCloserObj>(new DragCloserObj()); }

int DragCloserObj::doInitAttack() {
    closing_ = true;
    const int next = AttObj::doInitAttack();
    // A point still at its default counts as unset and becomes the owner's position.
    if (closingPoint_ == engine::Point() && getOwner()) closingPoint_ = getOwner()->getPosition();
    return next;
}

void DragCloserObj::updateObj(float dt) {
    if (closing_) {
        Sprite* sprite = getSprite();
        // The flag changes before the pull, so the frame that ends the pull still moves units
        // once.
        closing_ = sprite && sprite->getCurrentDirPointCount() == 0;
        pullAll();
    }
    AttObj::updateObj(dt);
}

void DragCloserObj::pullAll() {
    Model* owner = getOwner();
    if (!owner) return;
    for (const auto& [id, unit] : World::instance()->getAllModel()) {
        if (!unit->isEnemy(owner)) continue;
        float x = unit->getPosition().x;
        if (x > closingPoint_.x) x -= kPullStep;
        if (x < closingPoint_.x) x += kPullStep;
        unit->setPosition(x, unit->getPosition().y);
    }
}
