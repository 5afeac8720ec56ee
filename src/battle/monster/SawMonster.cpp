/*
 * Moves a saw back and forth along a level line and adds attack objects at its sprite's mount
 * points on a timer. It does its own update without calling the base one.
 */
#include "battle/monster/SawMonster.h"

#include <algorithm>

#include "battle/attack/AttObjMgr.h"
#include "battle/world/World.h"

namespace {

float mapWidth() {
    World* world = World::instance();
    return world->getMap() ? world->getMapSize().width : SawMonster::kNoMapWidth;
}

}  // namespace

void SawMonster::update(float dt) {
    if (!placed_) {
        // Done once only: a second run would add the height to y again and centre the path on
        // wherever the saw is.
        resetPosition();
        placed_ = true;
    }
    if (sprite_) sprite_->update(dt);
    modelAI(dt);
    if (attackTimer_ > 0) attackTimer_ -= dt;
    // The timer restarts only after a successful attack; with no mount points in the current
    // frame, the next update tries again.
    if (attackTimer_ <= 0 && handleMountPoint()) attackTimer_ = attack_.normal.mAttackFreq;
}

void SawMonster::resetPosition() {
    const float y = position_.y + getModelHeightFromGround();
    // At x = 500 with a range of 200, the ends are 400 and 600.
    const double half = static_cast<double>(moveRange_) * 0.5;
    nearEnd_ = {static_cast<float>(position_.x - half), y};
    farEnd_ = {static_cast<float>(position_.x + half), y};
    setPosition(position_.x, y);
    setDir(OBJ_DIR_RIGHT);
    attackTimer_ = attack_.normal.mAttackFreq;
}

void SawMonster::modelAI(float dt) {
    if (!moveTo(farEnd_, moveSpeed_, dir_, dt)) return;
    swapTargetWithOriginal();
    swapMoveDir();
}

// Returns true without moving when the step would reach the target or a map edge: from 295 a step
// of 10 towards 300 leaves the saw at 295.
bool SawMonster::moveTo(const engine::Point& p, float v, int d, float dt) {
    const bool right = d == OBJ_DIR_RIGHT;
    const float nx = right ? position_.x + v * dt : position_.x - v * dt;
    if ((right && nx >= p.x) || (!right && nx <= p.x) || nx <= 0 || nx >= mapWidth()) return true;
    setPosition(nx, position_.y);
    return false;
}

bool SawMonster::handleMountPoint() {
    if (!sprite_) return false;
    const int count = sprite_->getCurrentDirPointCount();
    if (count == 0) return false;
    const int times = std::max(attack_.current.mCount, 1);
    for (int k = 0; k < times; ++k) {
        for (int i = 0; i < count; ++i) {
            if (const DirectedPosition* point = sprite_->getCurrentDirPointByIndex(i))
                AttObjMgr::instance().addObj(this, point, false);
        }
    }
    return true;
}

void SawMonster::draw() {
    if (!sprite_) return;
    sprite_->setPosition(position_);
    sprite_->drawSprite();
}
