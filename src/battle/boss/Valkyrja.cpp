/*
 * Chooses attacks by weight and drives the charge as three phases told apart by curAni_: wind-up,
 * charge and finish. doAttack hands each step to the phase's method, and the other animations to
 * the base. Phases pass control on by changing the animation and setting lastMountFrame to -1.
 * coolDown_ is set when a charge starts and falls only in doAttack, so it counts time spent in the
 * attack step.
 */
#include "battle/boss/Valkyrja.h"

#include "battle/boss/BossMotion.h"
#include "battle/world/World.h"

namespace {

constexpr int kStartAttack = 2;
constexpr int kSpecials = 6;
constexpr BossAttack kAttacks[] = {
    {0, MODEL_ANI_ATTACK}, {1, 4, 0}, {2, 5, 1}, {3, 6}, {4, Valkyrja::kWindUpAni, 3},
};
constexpr int kChargeAnimations[] = {Valkyrja::kFinishAni, Valkyrja::kChargeAni};
// The charge's cool-down: 40 to 49 seconds.
constexpr int kCoolDownMin = 40, kCoolDownEnd = 50;
// Attack 3's weapons: the property of weapon 3, 5 or 6 with the weapon index 2, 4 or 5.
struct ThirdAttack {
    int property, weapon;
};
constexpr ThirdAttack kThirdAttacks[] = {{3, 2}, {5, 4}, {6, 5}};

}  // namespace

Valkyrja::Valkyrja() : Boss(kSpecials) { attackNumber_ = kStartAttack; }

std::span<const BossAttack> Valkyrja::attackTable() const { return kAttacks; }

std::span<const int> Valkyrja::extraAttackAnimations() const { return kChargeAnimations; }

BossRandom& Valkyrja::random() {
    static BossRandom random;
    return random;
}

void Valkyrja::takeAttack(int n) {
    if (n != 3) {
        Boss::takeAttack(n);
        return;
    }
    // The draw is 1 to 3, less one for the index. Property and weapon come from the same entry, so
    // they always match: index 1 gives property 5 with weapon 4.
    const ThirdAttack& third = kThirdAttacks[randomRange(1, 4) - 1];
    attack_.current = getAttackPropOf(third.property);
    attack_.curKind = CHARACTER_ATTACK_NORMAL;
    swapModelWeapon(third.weapon);
}

void Valkyrja::nextAttProp() {
    if (nextNormal_) {
        nextNormal_ = false;
        attackNumber_ = kNormalAttack;
        return;
    }
    if (const int r = checkRepeat(); r > 0) {
        int n = r;
        while (n == r) n = randomRange(1, 5);
        attackNumber_ = n;
    } else if (attackNumber_ == kChargeAttack || coolDown_ > 0) {
        // The charge weighs 0 just after a charge or during the cool-down, and 40 of 100
        // otherwise.
        attackNumber_ = pick(1, 2, 3, 4, 40, 40, 20, 0);
    } else {
        attackNumber_ = pick(1, 2, 3, 4, 20, 20, 20, 40);
    }
    addToQueue(attackNumber_);
}

void Valkyrja::initAttack() {
    if (attackNumber_ == kChargeAttack) coolDown_ = static_cast<float>(randomRange(kCoolDownMin, kCoolDownEnd));
    edgeWait_ = 0;
    Boss::initAttack();
}

// --- the attack step ----------------------------------------------------------------------------------------------

void Valkyrja::handleOnce(int frame) {
    if (frame == attack_.lastMountFrame) return;
    handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}

void Valkyrja::doAttack(float dt) {
    if (coolDown_ > 0) coolDown_ -= dt;
    const std::optional<int> step = stepAttack(dt);
    if (!step) return;
    const int frame = *step;
    // A falling frame index means the animation has started over. The charge ignores this, since
    // its animation may loop while the boss runs, and its frames are then handled anew in each
    // loop.
    const bool ended = frame < attack_.lastMountFrame;
    switch (curAni_) {
        case kWindUpAni:
            windUpStep(frame, ended);
            break;
        case kChargeAni:
            chargeStep(dt, frame);
            break;
        case kFinishAni:
            finishStep(frame, ended);
            break;
        default:
            attackAnimationStep();
            break;
    }
}

void Valkyrja::windUpStep(int frame, bool ended) {
    if (!ended) {
        handleOnce(frame);
        return;
    }
    changeAni(kChargeAni);
    attack_.lastMountFrame = -1;
    // Faces the longer way across: on a map 2000 wide, a boss at 1500 runs left. One exactly in
    // the middle runs right.
    setDir(position_.x > World::instance()->getMapSize().width / 2 ? OBJ_DIR_LEFT : OBJ_DIR_RIGHT);
}

void Valkyrja::chargeStep(float dt, int frame) {
    if (bossmotion::runAcrossVisualArea(*this, kChargeSpeed * dt, kEdgeMargin)) {
        handleOnce(frame);
        return;
    }
    edgeWait_ += dt;
    // The wait must exceed one second. With steps of 0.25 the fourth reaches 1.0 and still waits;
    // the fifth ends the charge.
    if (edgeWait_ <= kEdgeWait) return;
    edgeWait_ = 0;
    changeAni(kFinishAni);
    attack_.lastMountFrame = -1;
}

void Valkyrja::finishStep(int frame, bool ended) {
    if (!ended) {
        handleOnce(frame);
        return;
    }
    changeAni(MODEL_ANI_STAND);
    attack_.lastMountFrame = -1;
    // The draw is 1 or 2, so every other finish on average is followed by a normal attack. The
    // flag has to be set before updateAttProp settles the next attack.
    if (randomRange(1, 3) == 1) nextNormal_ = true;
    attack_.readyTime = getAtkFreq();
    updateAttProp();
}
