/*
 * Drives a storm and its owner as one body. The overridden setPosition moves both, so the
 * placement at set-up and the tile handling inherited from StormObject carry the owner too. The
 * owner's facing is the direction of travel, and updatePosition reverses it at the map edges.
 */
#include "battle/attack/storm/SelfAttOjb.h"

#include <cmath>

#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ui/sprite/Sprite.h"

engine::Ref<SelfAttOjb> SelfAttOjb::create() { return engine::Ref<SelfAttOjb>(new SelfAttOjb()); }

void SelfAttOjb::setPosition(float x, float y) {
    StormObject::setPosition(x, y);
    if (Model* owner = getOwner()) owner->setPosition(x, y);
}

void SelfAttOjb::updatePosition(float dt) {
    Model* owner = getOwner();
    if (!owner || getState() == ATT_STATE_INIT) return;
    velocity_.x += acceleration_.x * dt;
    velocity_.y += acceleration_.y * dt;
    // The sign of the velocity is dropped, so turning the owner around is enough to reverse the
    // run.
    const float step = std::abs(velocity_.x) * dt;
    float x = position_.x + (owner->getDir() == OBJ_DIR_RIGHT ? step : -step);
    int dir = owner->getDir();
    const float rightEdge = World::instance()->getMapSize().width - kEdgeMargin;
    if (x <= kEdgeMargin) {
        x = kEdgeMargin;
        dir = OBJ_DIR_RIGHT;
    } else if (x >= rightEdge) {
        // On a map 2000 wide the right edge is 1900: a step to 1905 is held at 1900 and turns
        // left.
        x = rightEdge;
        dir = OBJ_DIR_LEFT;
    }
    setDir(dir);
    owner->setDir(dir);
    if (Sprite* sprite = getSprite()) sprite->setFlipX(dir == OBJ_DIR_LEFT);
    setPosition(x, position_.y);
    if (!isPvpBattle()) handleTileCollision();
}

void SelfAttOjb::collided(const engine::Rect& overlap, Model* unit) {
    StormObject::collided(overlap, unit);
    if (unit) unit->beginStormFall(this);
}
