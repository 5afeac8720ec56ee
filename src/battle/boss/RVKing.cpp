/*
 * Runs a boss whose fourth attack interrupts the usual attack cycle. When the vanishing animation
 * ends, the base's end handling is skipped and doAttack only counts time until reappear starts the
 * closing animation, whose end goes to the base. shouldEscape can request that attack through
 * summon_, which nextAttProp answers before anything else.
 */
#include "battle/boss/RVKing.h"

namespace {

constexpr int kStartAttack = 2;
constexpr BossAttack kAttacks[] = {
    {0, MODEL_ANI_ATTACK}, {1, 4, 0}, {2, 5, 1}, {3, 6, 2}, {4, RVKing::kVanishAni, 3},
};
constexpr int kExtraAnis[] = {RVKing::kReappearAni};
// With more than this many of its summons alive the boss no longer favours its summoning attack.
constexpr int kManySummons = 4;
// It calls its vanishing attack instead of fleeing only while fewer than this many of its helpers are alive.
constexpr int kFewHelpers = 2;

}  // namespace

RVKing::RVKing() : Boss(4) { attackNumber_ = kStartAttack; }

std::span<const BossAttack> RVKing::attackTable() const { return kAttacks; }
std::span<const int> RVKing::extraAttackAnimations() const { return kExtraAnis; }

BossRandom& RVKing::random() {
    static BossRandom random;
    return random;
}

void RVKing::storeWeaponAttack(int i, const AttProp& prop) {
    Boss::storeWeaponAttack(i, prop);
    if (i == 2) special2Duration_ = prop.mExtraDuration2;
    if (i == 3) summonId3_ = prop.mCollAniID;
    if (i == 4) summonId4_ = prop.mCollAniID;
}

void RVKing::takeAttack(int n) {
    Boss::takeAttack(n);
    // Set on every change of attack, so the freezing does not carry over to a special one.
    attack_.freezingAttack = n == kNormalAttack;
}

void RVKing::nextAttProp() {
    if (summon_) {
        summon_ = false;
        attackNumber_ = 4;
        return;
    }
    if (attackNumber_ == 4 && roll(3) == 1) {
        attackNumber_ = kNormalAttack;
        return;
    }
    if (attackNumber_ == kNormalAttack) {
        attackNumber_ = 1;
        return;
    }
    const bool many = livingCount(summonId3_) > kManySummons;
    // With four summons alive the weights of attacks 1 and 3 are 28 and 43; with five both are 33.
    const int w1 = many ? 33 : 28, w3 = many ? 33 : 43;
    const int w2 = special2Left_ > 0 ? 0 : 33;
    attackNumber_ = pick(1, 2, 3, w1, w2, w3);
    if (attackNumber_ == 2) special2Left_ = special2Duration_;
    addToQueue(attackNumber_);
}

bool RVKing::shouldEscape() {
    if (!hitOftenAndClose(kEscapeHits)) return false;
    const int r = roll(3);
    if (livingCount(summonId4_) < kFewHelpers && r == 1) {
        summon_ = true;
        // Without this reset the same hits would meet the threshold again at the next check.
        walk_.hitCount = 0;
        return false;
    }
    return true;
}

void RVKing::doAttack(float dt) {
    // Counted down ahead of the vanished case, so the second attack's lockout also runs while the
    // boss is away.
    if (special2Left_ > 0) special2Left_ -= dt;
    if (!vanished_) {
        Boss::doAttack(dt);
        return;
    }
    vanishTime_ += dt;
    if (vanishTime_ > kVanishSeconds) reappear();
}

void RVKing::attackAnimationEnded() {
    if (curAni_ != kVanishAni) {
        Boss::attackAnimationEnded();
        return;
    }
    vanished_ = true;
    hurt_.invulnerable = true;
}

void RVKing::reappear() {
    setPosition(getEscapePoint());
    hurt_.invulnerable = false;
    vanished_ = false;
    vanishTime_ = 0;
    changeAni(kReappearAni);
    attack_.lastMountFrame = -1;
}
