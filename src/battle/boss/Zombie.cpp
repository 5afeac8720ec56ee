/*
 * Drives a boss through three attacks, one of them a charge made of three animations. nextAttProp
 * picks the number from recent repeats, distance and job; doAttack then advances the animation and
 * hands over to charge while kChargeAni plays. Both share attack_.lastMountFrame, which serves to
 * mount an attack once per frame index and to notice that an animation has wrapped.
 */
#include "battle/boss/Zombie.h"

#include "battle/boss/BossMotion.h"
#include "battle/world/World.h"

namespace {

constexpr int kStartAttack = 1;
constexpr int kSpecials = 3;
constexpr BossAttack kAttacks[] = {{1, MODEL_ANI_ATTACK, 0}, {2, 4, 1}, {3, Zombie::kWindUpAni, 2}};
constexpr int kChargeAnimations[] = {Zombie::kChargeAni, Zombie::kChargeEndAni};

}  // namespace

Zombie::Zombie() : Boss(kSpecials) { attackNumber_ = kStartAttack; }

std::span<const BossAttack> Zombie::attackTable() const { return kAttacks; }

std::span<const int> Zombie::extraAttackAnimations() const { return kChargeAnimations; }

BossRandom& Zombie::random() {
    static BossRandom random;
    return random;
}

void Zombie::finishLoadingAttacks() { attack_.current = getAttackPropOf(1); }

void Zombie::takeAttack(int n) { attack_.current = getAttackPropOf(n >= 1 && n <= 3 ? n : specialCount_); }

// A repeat result of 3 draws any of the three attacks, and 1 or 2 forces the charge. Otherwise
// distance decides, cut to a whole number: 499.9 counts as 499 and is near, 500 is far.
void Zombie::nextAttProp() {
    const int r = checkRepeat();
    if (r == 3) {
        attackNumber_ = randomRange(1, 3);
    } else if (r == 1 || r == 2) {
        attackNumber_ = kChargeAttack;
    } else if (!nearEnemy_) {
        // Nothing to measure: the attack stays.
        return;
    } else if (truncatedDistanceTo(*nearEnemy_) > kFarTarget) {
        attackNumber_ = 1;
    } else {
        attackNumber_ = nearEnemy_->getJob() != PLAYER_JOB_0 ? 2 : kChargeAttack;
    }
    addToQueue(attackNumber_);
}

void Zombie::initAttack() {
    updateAttProp();
    Boss::initAttack();
}

void Zombie::doAttack(float dt) {
    const std::optional<int> step = stepAttack(dt);
    if (!step) return;
    const int frame = *step;
    // A frame index below the last one means the animation wrapped: 0 after 7 is an end. Hence
    // lastMountFrame goes back to -1 with each change of animation; a stale 7 would end the new
    // one on its first frame.
    const bool ended = frame < attack_.lastMountFrame;
    switch (curAni_) {
        case kWindUpAni:
            if (ended) {
                changeAni(kChargeAni);
                attack_.lastMountFrame = -1;
                bossmotion::turnAwayFromEdge(*this);
                return;
            }
            break;
        case kChargeAni:
            charge(dt);
            return;
        default:
            if (ended) {
                changeAni(MODEL_ANI_STAND);
                attack_.lastMountFrame = -1;
                attack_.readyTime = getAtkFreq();
                return;
            }
            break;
    }
    if (frame == attack_.lastMountFrame) return;
    if (curAni_ != kWindUpAni && curAni_ != kChargeEndAni) handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}

void Zombie::charge(float dt) {
    if (!bossmotion::runAcrossVisualArea(*this, kChargeSpeed * dt, bossmotion::halfBodyWidth(*this))) {
        // The end animation runs through doAttack's default case, which returns the boss to
        // standing and sets the ready time.
        changeAni(kChargeEndAni);
        attack_.lastMountFrame = -1;
        return;
    }
    const int frame = sprite_->getCurrentFrameIndex();
    if (frame == attack_.lastMountFrame) return;
    handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}
