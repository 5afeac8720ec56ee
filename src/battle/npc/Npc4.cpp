/*
 * Holds two per-frame AIs that do nothing while the unit is dead, dragged or falling. Npc4 looks
 * for a target anew each frame, then attacks or marches. Npc6 alternates between standing and
 * moving, ending a rest by time and a walk by distance covered.
 */
#include "battle/npc/Npc4.h"

#include <cmath>

#include "battle/unit/UnitRandom.h"

namespace {

bool heldOrDead(const Model& unit) {
    return unit.isDie() || unit.getState() == MODEL_STATE_DRAG || unit.getState() == MODEL_STATE_FALL;
}

}  // namespace

void Npc4::modelAI(float) {
    if (heldOrDead(*this)) return;
    setNearEnemy(findNearEnemy());
    if (canAttack()) {
        changeState(MODEL_STATE_ATTACK);
        return;
    }
    setDir(OBJ_DIR_RIGHT);
    changeState(MODEL_STATE_MOVE);
}

void Npc6::modelAI(float dt) {
    if (heldOrDead(*this)) return;
    if (state_ == MODEL_STATE_MOVE) {
        if (!shouldStopMoving()) return;
        restTimer_ = 0;
        changeState(MODEL_STATE_STAND);
    } else if (state_ == MODEL_STATE_STAND) {
        restTimer_ += dt;
        if (restTimer_ >= kRestSeconds) startMoving();
    } else {
        // A state other than moving or standing leads straight into a new walk, without a rest
        // first.
        startMoving();
    }
}

void Npc6::startMoving() {
    walkOrigin_ = position_;
    // A random value of 0.5 gives 100 + 200 * 0.5 = 200 points.
    walkDistance_ = kShortestWalk + kWalkSpread * UnitRandom::unit();
    changeState(MODEL_STATE_MOVE);
    // A unit walks only while it shows its walking animation.
    changeAni(MODEL_ANI_MOVE);
}

bool Npc6::shouldStopMoving() const {
    const float dx = position_.x - walkOrigin_.x, dy = position_.y - walkOrigin_.y;
    // Measured in a straight line from the start, so vertical movement counts too.
    return std::sqrt(dx * dx + dy * dy) >= walkDistance_;
}
