/*
 * Picks each attack from the one before and from a flag that shouldEscape raises and nextAttProp
 * uses up, so the follow-up strike comes once.
 */
#include "battle/boss/LvBu.h"

namespace {

constexpr int kStartAttack = 2;
constexpr BossAttack kAttacks[] = {
    {0, MODEL_ANI_ATTACK},
    {1, 4, 0},
    {2, 5, 1},
    {3, 6, 2},
};

}  // namespace

LvBu::LvBu() : Boss(3) { attackNumber_ = kStartAttack; }

std::span<const BossAttack> LvBu::attackTable() const { return kAttacks; }

BossRandom& LvBu::random() {
    static BossRandom random;
    return random;
}

void LvBu::nextAttProp() {
    if (escaped_) {
        escaped_ = false;
        attackNumber_ = 2;
        return;
    }
    if (attackNumber_ == 2 && roll(3) == 1) {
        attackNumber_ = kNormalAttack;
        return;
    }
    // The zero weight keeps attack 2 for the opening and for escapes.
    attackNumber_ = pick(1, 2, 3, 50, 0, 50);
    addToQueue(attackNumber_);
}

bool LvBu::shouldEscape() {
    if (!hitOftenAndClose(kEscapeHits)) return false;
    escaped_ = true;
    return true;
}
