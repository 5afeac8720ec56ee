/*
 * The current animation tells the two stages apart: updatePosition does nothing while animation 0
 * is shown, and updateObj brings in the run animation at the intro's last frame. The velocity is
 * set from the start but has no effect until that switch.
 */
#include "battle/attack/team/TeamAttObj9.h"

#include "core/Log.h"
#include "ui/sprite/Sprite.h"

void TeamAttObj9::initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) {
    TeamSuperObj::initWithTeamId(teamId, prop, point, params);
    setVelocity({kChargeSpeedX, kChargeSpeedY});
    setUpAttack(prop, point);
    // The count belongs to the animation that is current after set-up and is not read again later.
    if (getSprite()) frameCount_ = getSprite()->getCurrentFrameCount();
}

int TeamAttObj9::doInitAttack() {
    startAnimation(true);
    dropToGround();
    return ATT_STATE_CHECK;
}

void TeamAttObj9::updateObj(float dt) {
    advanceSprite(dt);
    updatePosition(dt);
    Sprite* sprite = getSprite();
    if (!sprite) return;
    const int frame = sprite->getCurrentFrameIndex();
    // With 12 frames the code below is reached at index 11; before that the intro goes on.
    if (frame + 1 != frameCount_ || frame == 0) return;
    // Without a run animation the charge would stand for ever; it ends instead.
    if (!sprite->isAnimationIDExist(kRunAnimation)) {
        sprite->setState(Sprite::State::kStopped);
        return;
    }
    sprite->setCurrentAnimation(kRunAnimation, true, Sprite::kNoFollowUp);
    engine::logDebug("切换动作1111");
}

void TeamAttObj9::updatePosition(float dt) {
    Sprite* sprite = getSprite();
    if (!sprite || sprite->getCurrentAnimationID() == 0) return;
    // Only the x part of the velocity is used, so the charge keeps its height: a dt of 0.02 moves
    // it 500 * 0.02 = 10 points per call.
    setPosition(position_.x + velocity_.x * dt, position_.y);
}

bool TeamAttObj9::checkActive() {
    if (insideMap()) return true;
    engine::logDebug("checkActive no");
    return false;
}
