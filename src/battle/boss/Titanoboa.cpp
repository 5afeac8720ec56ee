/*
 * Picks among a normal and three special attacks by weight, unless shouldEscape has left a mark
 * that forces the next choice. The hiding attack holds back the base's end of attack:
 * attackAnimationEnded sets hiding_, attObjDidInActive reports the object's end through
 * objectDone_, and doAttack then finishes the attack. Fleeing replaces the walk to a point with a
 * run timed by its animation.
 */
#include "battle/boss/Titanoboa.h"

namespace {

constexpr int kStartAttack = 2;
constexpr BossAttack kAttacks[] = {
    {0, MODEL_ANI_ATTACK},
    {1, 4, 0},
    {Titanoboa::kHidingAttack, Titanoboa::kHidingAni, 1},
    {3, 6, 2},
};

}  // namespace

Titanoboa::Titanoboa() : Boss(3) {
    attackNumber_ = kStartAttack;
    ownEscapeRun_ = true;
}

std::span<const BossAttack> Titanoboa::attackTable() const { return kAttacks; }

BossRandom& Titanoboa::random() {
    static BossRandom random;
    return random;
}

void Titanoboa::nextAttProp() {
    // A mark is cleared as it is used, so it forces one choice, and forced attacks stay out of the
    // queue.
    if (escapeMark_ == ESCAPE_STRIKE) {
        escapeMark_ = ESCAPE_NONE;
        attackNumber_ = kHidingAttack;
        return;
    }
    if (escapeMark_ == ESCAPE_RUN) {
        escapeMark_ = ESCAPE_NONE;
        attackNumber_ = kNormalAttack;
        return;
    }
    // The last four numbers are the weights of attacks 0 to 3: 30, 30, 15 and 25 of 100.
    attackNumber_ = pick(0, 1, 2, 3, 30, 30, 15, 25);
    addToQueue(attackNumber_);
}

bool Titanoboa::shouldEscape() {
    if (!hitOftenAndClose(kEscapeHits)) return false;
    if (roll(3) == 1) {
        escapeMark_ = ESCAPE_STRIKE;
        // The boss stands its ground here, so the hits are counted afresh; otherwise the same hits
        // could trigger the next check again.
        walk_.hitCount = 0;
        return false;
    }
    escapeMark_ = ESCAPE_RUN;
    return true;
}

void Titanoboa::initAttack() {
    Boss::initAttack();
    // Objects of other attacks set this flag too. A leftover true would end the hiding at its
    // first step.
    if (attackNumber_ == kHidingAttack) objectDone_ = false;
}

void Titanoboa::doAttack(float dt) {
    if (!hiding_) {
        Boss::doAttack(dt);
        return;
    }
    // If the object ended before the animation did, the flag is already set and hiding lasts only
    // until this step.
    if (!objectDone_) return;
    hiding_ = false;
    hurt_.invulnerable = false;
    Boss::attackAnimationEnded();
}

void Titanoboa::attackAnimationEnded() {
    if (curAni_ != kHidingAni) {
        Boss::attackAnimationEnded();
        return;
    }
    hiding_ = true;
    hurt_.invulnerable = true;
}

void Titanoboa::attObjDidInActive(AttObj* obj) {
    Boss::attObjDidInActive(obj);
    objectDone_ = true;
}

void Titanoboa::setMovingTarget(const engine::Point& target) {
    Boss::setMovingTarget(target);
    walk_.velocity.x *= kRunSpeedFactor;
}

void Titanoboa::doMoveTo(float dt) {
    if (walk_.arrived || !sprite_) return;
    // The run's pictures face the other way round.
    sprite_->setFlipX(dir_ == OBJ_DIR_RIGHT);
    if (curAni_ != kRunAni) {
        changeAni(kRunAni);
        sprite_->setCurrentAnimation(kRunAni, true, Sprite::kNoFollowUp);
        lastRunFrame_ = -1;
        // Any animation but walking ends a walk to a point; the run goes on.
        walk_.movingToTarget = true;
    }
    setPosition(position_.x + walk_.velocity.x * dt, position_.y + walk_.velocity.y * dt);
    const int frame = sprite_->getCurrentFrameIndex();
    // The run ends when the frame index falls, not at the target: after frame 5, a 0 stops it
    // wherever the boss is.
    if (frame >= lastRunFrame_) {
        lastRunFrame_ = frame;
        return;
    }
    walk_.arrived = true;
    changeState(MODEL_STATE_STAND);
    walk_.movingToTarget = false;
    lastRunFrame_ = -1;
    cleanEscapeData();
    handleMovingCallBack();
    // escapeMark_ still holds ESCAPE_RUN here, so the next choice is the normal attack.
    updateAttProp();
}
