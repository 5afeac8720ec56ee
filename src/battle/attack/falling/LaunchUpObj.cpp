/*
 * Flies on a path computed from the launch speed and the time since launch. doInitAttack fixes
 * that speed, updatePosition derives speed and height from it each frame, and checkActive compares
 * against it to end the flight.
 */
#include "battle/attack/falling/LaunchUpObj.h"

#include "battle/unit/Model.h"
#include "data/battle/AttDataMgr.h"
#include "ui/sprite/Sprite.h"

engine::Ref<LaunchUpObj> LaunchUpObj::create() { return engine::Ref<LaunchUpObj>(new LaunchUpObj()); }

int LaunchUpObj::doInitAttack() {
    const int next = AttObj::doInitAttack();
    // A record missing from the table falls back on the object's own copy of it.
    const AttProp* record = AttDataMgr::instance().getAttProp(getAttPropId());
    launchSpeed_ = record ? record->mVelocityX : getAttProp().mVelocityX;
    if (Model* owner = getOwner()) setPosition(owner->getPosition());
    playFromStart(true);
    setVelocity({velocity_.x, -launchSpeed_});
    prevVelocityY_ = -launchSpeed_;
    return next;
}

void LaunchUpObj::updatePosition(float dt) {
    if (getState() == ATT_STATE_INIT) return;
    elapsed_ += dt;
    const float g = noGravity_ ? 0 : kGravity;
    // Y grows downwards, so upward speed is negative. Launched at 350 under a gravity of 700, the
    // object stops rising after 0.5 s, 87.5 above the start, and is back at 1 s with a speed of
    // +350.
    const float vy = g * elapsed_ - launchSpeed_;
    if (vy * prevVelocityY_ < 0) flipped_ = true;
    prevVelocityY_ = vy;
    setVelocity({velocity_.x, vy});
    if (Sprite* sprite = getSprite(); sprite && flipped_) sprite->setFlipY(true);
    const float baseY = getOwner() ? getOwner()->getPosition().y : position_.y;
    setPosition(position_.x, baseY - launchSpeed_ * elapsed_ + g * elapsed_ * elapsed_ / 2);
}

bool LaunchUpObj::checkActive() {
    if (!AttObj::checkActive()) return false;
    if (getState() == ATT_STATE_INIT) return true;
    // Under gravity, falling faster than the launch speed means the object has passed its start
    // height.
    return noGravity_ ? position_.y >= 0 : velocity_.y <= launchSpeed_;
}
