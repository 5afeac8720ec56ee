/*
 * Uses one object for a whole series of strikes. While strikes are left, doEnd answers with the
 * set-up state instead of ending, so that doInitAttack can place and play the next one.
 */
#include "battle/attack/placed/RangeAttObj.h"

#include "app/sound/GameSound.h"
#include "ui/sprite/Sprite.h"

engine::Ref<RangeAttObj> RangeAttObj::create() { return engine::Ref<RangeAttObj>(new RangeAttObj()); }

void RangeAttObj::setStrikes(int count, engine::Point rangePoint, int soundId) {
    strikeCount_ = count;
    rangePoint_ = rangePoint;
    soundId_ = soundId;
}

int RangeAttObj::doInitAttack() {
    // A draw of 0.25 gives 0.25 * 700 - 350, a strike 175 to the left of the point.
    const float x = rangePoint_.x + uniformDraw() * kSpread - kHalfSpread;
    if (Sprite* sprite = getSprite()) {
        sprite->setPosition({x, rangePoint_.y});
        sprite->setCurrentAnimationIndex(0, 0, false);
        sprite->setCurrentAnimation(sprite->getCurrentAnimationID(), false, Sprite::kNoFollowUp);
        GameObj::setPosition(x, rangePoint_.y);
    }
    // A negative id means a silent strike.
    if (soundId_ >= 0) GameSound::instance()->playSound(static_cast<SOUND_ID>(soundId_));
    --strikeCount_;
    return ATT_STATE_CHECK;
}

int RangeAttObj::doEnd() {
    if (strikeCount_ > 0) return ATT_STATE_INIT;
    setActive(false);
    return ATT_STATE_END;
}

// Remaining strikes keep the object active even when the base check would end it.
bool RangeAttObj::checkActive() { return strikeCount_ > 0 || AttObj::checkActive(); }
