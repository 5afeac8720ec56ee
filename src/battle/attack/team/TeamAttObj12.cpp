/*
 * Marks the target as twined at set-up and takes the mark back through freeTarget, whichever comes
 * first: the end of the hold, the target's death or the destructor. updateObj finds the end of the
 * intro by watching the frame index and only then lets the hold time run.
 */
#include "battle/attack/team/TeamAttObj12.h"

#include "battle/unit/Model.h"
#include "core/Log.h"
#include "ui/sprite/Sprite.h"

TeamAttObj12::~TeamAttObj12() { freeTarget(); }

void TeamAttObj12::initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) {
    TeamSuperObj::initWithTeamId(teamId, prop, point, params);
    if (!params) return;
    Model* target = params->target.get();
    if (!target) {
        engine::log("TeamAttObj12::initWithTeamId owner is nil ");
        return;
    }
    setUpAttack(prop, point);
    setOwner(target);
    setPosition(target->getPosition());
    phase_ = kUnset;
    hit_.duration = kHoldSeconds;
    target->hurt().twine = true;
    binding_ = true;
    if (getSprite()) frameCount_ = getSprite()->getCurrentFrameCount();
}

int TeamAttObj12::doInitAttack() {
    startAnimation(true);
    phase_ = kIntro;
    return ATT_STATE_CHECK;
}

void TeamAttObj12::updateObj(float dt) {
    Sprite* sprite = getSprite();
    if (sprite && sprite->getState() != Sprite::State::kHolding) {
        sprite->setPosition(position_);
        sprite->update(dt);
    }
    updatePosition(dt);
    Model* target = getOwner();
    if (target && target->isDie()) {
        // Going to the held phase with no time left makes the code below start the end animation
        // and free the target in this same call, even during the intro.
        phase_ = kHeld;
        hit_.duration = 0;
    }
    if (!sprite) return;
    const int frame = sprite->getCurrentFrameIndex();
    // Frame indexes start at 0, so an intro of 8 frames is over at index 7.
    if (phase_ == kIntro && frame + 1 == frameCount_ && frame != 0) {
        sprite->setCurrentAnimation(kHoldAnimation, true, Sprite::kNoFollowUp);
        phase_ = kHeld;
    }
    if (phase_ != kHeld) return;
    hit_.duration -= dt;
    // The hold time stays spent from here on; the animation test keeps the end animation from
    // being started again on each update.
    if (hit_.duration > 0 || sprite->getCurrentAnimationID() == kEndAnimation) return;
    playOnceOrStop(kEndAnimation);
    freeTarget();
}

bool TeamAttObj12::checkActive() {
    if (!getSprite()) return false;
    return hit_.duration > 0 || getSprite()->getState() != Sprite::State::kStopped;
}

void TeamAttObj12::freeTarget() {
    if (!binding_) return;
    binding_ = false;
    if (Model* target = getOwner()) target->hurt().twine = false;
}
