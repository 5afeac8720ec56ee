/*
 * Runs the dash as a variant of the ordinary attack cycle. initAttack() fixes the return point
 * before the unit has moved, doAttack() slides it on each update while the power animation plays,
 * and the wrap of that animation ends the attack and starts the walk back. Other attacks take the
 * same path without the slide.
 */
#include "battle/monster/SprintMonster.h"

#include "battle/world/World.h"
#include "core/Log.h"

void SprintMonster::initAttack() {
    Model::initAttack();
    if (!isSpecialAtk()) return;
    // Behind is opposite to the facing: from x 500 this gives 515 when facing left and 485 when
    // facing right.
    const float x = dir_ == OBJ_DIR_LEFT ? position_.x + kReturnOffset : position_.x - kReturnOffset;
    returnPoint_ = {x, position_.y};
}

float SprintMonster::getVx() {
    // Zero doubles as the mark for not read yet; once a nonzero speed is stored, later attacks
    // reuse it.
    if (sprintSpeed_ == 0) {
        sprintSpeed_ = attack_.current.mVelocityX;
        engine::logDebug("SprintMonster vx = %f", static_cast<double>(sprintSpeed_));
    }
    return sprintSpeed_;
}

void SprintMonster::doAttack(float dt) {
    if (!isAttacking()) {
        if (attack_.readyTime > 0) return;
        if (attack_.nextKind != CHARACTER_ATTACK_NORMAL) updateAttProp();
        initAttack();
        return;
    }
    if (!sprite_) return;
    const int frame = sprite_->getCurrentFrameIndex();
    // A frame index below the last one handled means the animation has wrapped, so one attack
    // cycle is complete.
    if (frame < attack_.lastMountFrame) {
        const bool dashed = isSpecialAtk();
        ++attack_.cycleCount;
        attackDone();
        updateAttProp();
        // The walk back starts after the attack's end, which would otherwise stop it at once.
        if (dashed) {
            setMovingTarget(returnPoint_);
            engine::logDebug("...  返回中....");
        }
        return;
    }
    if (isSpecialAtk()) dashStep(dt);
    // Several updates can show the same frame; its mount points fire once, while the dash above
    // moves on each update.
    if (frame == attack_.lastMountFrame) return;
    handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}

void SprintMonster::dashStep(float dt) {
    const double t = dt;
    const double s = static_cast<double>(getVx()) * t - kDeceleration * t * t;
    const float width = World::instance()->getMapSize().width;
    float x = static_cast<float>(dir_ == OBJ_DIR_LEFT ? position_.x - s : position_.x + s);
    // On a map 1066 points wide x stays between 100 and 966.
    if (x <= kEdgeBand) x = kEdgeBand;
    if (x >= width - kEdgeBand) x = width - kEdgeBand;
    setPosition(x, position_.y);
    engine::logDebug("位移哦");
}
