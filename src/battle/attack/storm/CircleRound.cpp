/*
 * Flies out towards the target and back with the reversed velocity. doInitAttack fixes both
 * velocities once, so neither leg follows a target or owner that moves later. updatePosition keeps
 * the time and switches the phase, and checkActive ends the flight from those two values.
 */
#include "battle/attack/storm/CircleRound.h"

#include <cmath>

#include "battle/unit/Model.h"
#include "ui/sprite/Sprite.h"

engine::Ref<CircleRound> CircleRound::create() { return engine::Ref<CircleRound>(new CircleRound()); }

int CircleRound::doInitAttack() {
    Model* owner = getOwner();
    Model* target = ownerTarget();
    // Staying in the set-up state leaves the launch to be tried again later.
    if (!owner || !target) return ATT_STATE_INIT;
    const int next = AttObj::doInitAttack();
    setPosition(ownerMountPosition());
    elapsed_ = 0;
    playFromStart(true);
    aimAt(*owner, *target);
    hit_.duration = getAttProp().mDuration;
    return next;
}

void CircleRound::aimAt(Model& owner, Model& target) {
    const float ownerCentre = owner.getPosition().y - owner.getModelCollisonBox().size.height / 2;
    const float targetCentre = target.getPosition().y - target.getModelCollisonBox().size.height / 2;
    // Absolute distances keep the angle between 0 and 90 degrees; the signs are put back below.
    // With equal box heights, a target 300 to the left and 400 further down, and a speed of 100,
    // the velocity is (-60, 80).
    const float angle =
        std::atan2(std::abs(ownerCentre - targetCentre), std::abs(owner.getPosition().x - target.getPosition().x));
    const float s = std::abs(getAttProp().mVelocityX);
    outVelocity_ = {s * std::cos(angle), s * std::sin(angle)};
    if (owner.getPosition().x > target.getPosition().x) outVelocity_.x = -outVelocity_.x;
    if (owner.getPosition().y > target.getPosition().y) outVelocity_.y = -outVelocity_.y;
    backVelocity_ = {-outVelocity_.x, -outVelocity_.y};
}

void CircleRound::updatePosition(float dt) {
    if (getState() == ATT_STATE_INIT) return;
    elapsed_ += dt;
    if (elapsed_ >= getDuration() / 2) phase_ = PHASE_BACK;
    const engine::Point& v = phase_ == PHASE_OUT ? outVelocity_ : backVelocity_;
    setPosition(position_.x + v.x * dt, position_.y + v.y * dt);
}

bool CircleRound::checkActive() {
    if (getState() == ATT_STATE_INIT) return true;
    // The object also lives until it has turned: with a duration of 0 it lasts until the first
    // position step sets PHASE_BACK.
    return elapsed_ < getDuration() || phase_ == PHASE_OUT;
}
