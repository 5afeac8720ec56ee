/*
 * Runs a sleeping monster through three steps: once on the ground it enters the miss state as a
 * bud, an enemy it can attack moves it to the appear state, and the last waking frame sets awake_,
 * after which calls pass to Model.
 */
#include "battle/monster/Flower.h"

#include "core/Log.h"

void Flower::update(float dt) {
    Model::update(dt);
    // Set after the base update, so this value is the one that stands.
    hurt_.hitImmune = !awake_;
}

void Flower::drawHPBar() {
    if (awake_) Model::drawHPBar();
}

void Flower::modelAI(float dt) {
    if (awake_) {
        Model::modelAI(dt);
        return;
    }
    if (!onGround_ || state_ == MODEL_STATE_MISS || state_ == MODEL_STATE_APPEAR) return;
    engine::logDebug("changeState:MODEL_STATE_MISS mstate=%d", state_);
    changeState(MODEL_STATE_MISS);
    changeAni(kBudAni);
}

void Flower::doMiss(float) {
    if (awake_) return;
    Model* target = findNearEnemy();
    setNearEnemy(target);
    if (!target || !canAttack()) return;
    // The state has to change before the animation, because changeAniDormant picks the bud while
    // the state is still miss.
    changeState(MODEL_STATE_APPEAR);
    changeAni(kWakeAni);
}

void Flower::doAppear(float) {
    if (awake_ || curAni_ != kWakeAni || !sprite_) return;
    const int frame = sprite_->getCurrentFrameIndex();
    if (frame == sprite_->getCurrentFrameCount() - 1) {
        // Must come before the change to stand, which changeState turns back into miss for a
        // sleeping flower. With 12 frames this happens at index 11.
        awake_ = true;
        changeState(MODEL_STATE_STAND);
        changeAni(MODEL_ANI_STAND);
    } else if (frame != attack_.lastMountFrame) {
        attack_.lastMountFrame = frame;
    }
}

void Flower::changeState(int state) {
    if (state == state_) return;
    if (!awake_ && state == MODEL_STATE_STAND) state = MODEL_STATE_MISS;
    Model::changeState(state);
}

void Flower::changeAni(int ani) {
    if (ani == curAni_) return;
    if (awake_) {
        Model::changeAni(ani == MODEL_ANI_HURT ? kBudAni : ani);
        return;
    }
    changeAniDormant(ani == MODEL_ANI_STAND || ani == MODEL_ANI_HURT ? kBudAni : ani);
}

void Flower::changeAniDormant(int ani) {
    if (!onGround_) {
        Model::changeAni(ani);
        return;
    }
    // On the ground a bud shows only its two animations, whatever was asked.
    if (state_ == MODEL_STATE_MISS) {
        curAni_ = kBudAni;
        if (sprite_) sprite_->setCurrentAnimation(kBudAni, true, Sprite::kNoFollowUp);
    } else {
        curAni_ = kWakeAni;
        if (sprite_) sprite_->setCurrentAnimation(kWakeAni, false, MODEL_ANI_STAND);
    }
}
