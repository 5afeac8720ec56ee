/*
 * Carries the owner along with the dash and leaves fire behind it. updatePosition moves the owner
 * and then the object, while updateObj renews the owner's sprinting flag and counts down to the
 * next patch. The flag is cleared in checkActive, so a dash has to end through that check or its
 * owner stays marked as sprinting.
 */
#include "battle/attack/flying/SprintObject.h"

#include "battle/attack/AttObjMgr.h"
#include "battle/attack/flying/FireObj.h"
#include "battle/unit/Model.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "data/battle/AttDataMgr.h"
#include "ui/sprite/Sprite.h"

engine::Ref<SprintObject> SprintObject::create() { return engine::Ref<SprintObject>(new SprintObject()); }

int SprintObject::doInitAttack() {
    setPosition(ownerMountPosition());
    playFromStart(false);
    fireTimer_ = kFireInterval;
    return ATT_STATE_CHECK;
}

void SprintObject::updatePosition(float dt) {
    Model* owner = getOwner();
    if (!owner) return;
    velocity_.x += acceleration_.x * dt;
    velocity_.y += acceleration_.y * dt;
    const engine::Point at = owner->getPosition();
    owner->setPosition(at.x + velocity_.x * dt, at.y + velocity_.y * dt);
    // Read after the owner has moved, so that the object does not trail one step behind.
    setPosition(ownerMountPosition());
}

void SprintObject::updateObj(float dt) {
    advanceSprite(dt);
    if (Model* owner = getOwner()) owner->motion().sprinting = true;
    fireTimer_ -= dt;
    if (fireTimer_ > 0) return;
    dropFire();
    // The timer restarts in full, so one update drops at most one patch, even with a dt of 0.25.
    fireTimer_ = kFireInterval;
}

void SprintObject::dropFire() {
    const AttProp* sprint = AttDataMgr::instance().getAttProp(getAttPropId());
    // An id below 1 means that the dash leaves no fire.
    if (!sprint || sprint->mAttAniID2 < 1) return;
    const AttProp* fire = AttDataMgr::instance().getAttProp(sprint->mAttAniID2);
    if (!fire) return;
    engine::Ref<FireObj> obj = FireObj::createWithModel(getOwner(), *fire);
    if (!obj) return;
    if (isPvpBattle())
        World::instance()->rules().adoptReplayObject(obj.get());
    else
        AttObjMgr::instance().addAttObj(obj.get());
}

bool SprintObject::checkActive() {
    const bool active = AttObj::checkActive();
    if (!active)
        if (Model* owner = getOwner()) owner->motion().sprinting = false;
    return active;
}
