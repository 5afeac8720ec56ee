/*
 * Runs a boss that chooses its attack by repetition, by whether a team member is being dragged and
 * by the target's distance, in that order. Each update then swaps the model's weapon to match the
 * chosen number, and initAttack starts the animation itself without the base's version.
 */
#include "battle/boss/Mummy.h"

#include <cmath>

#include "battle/world/World.h"

namespace {

// Every number but 1 and 2 plays the third attack's animation.
constexpr BossAttack kAttacks[] = {
    {1, MODEL_ANI_ATTACK},
    {2, 4},
    {3, 5},
};
constexpr int kOtherAttackAni = 5;
constexpr float kEscapeSpeedFactor = 2.0f;

}  // namespace

Mummy::Mummy() : Boss(3) { attackNumber_ = 1; }

std::span<const BossAttack> Mummy::attackTable() const { return kAttacks; }

BossRandom& Mummy::random() {
    static BossRandom random;
    return random;
}

void Mummy::storeWeaponAttack(int i, const AttProp& prop) {
    // Reverses the order: of three weapons, the first becomes attack 3 and the third attack 1.
    // Other indices are ignored.
    if (i >= 1 && i <= specialCount_) setAttackPropOf(specialCount_ + 1 - i, prop);
}

void Mummy::finishLoadingAttacks() {
    attack_.current = getAttackPropOf(1);
    changeAni(MODEL_ANI_ATTACK);
}

void Mummy::takeAttack(int n) {
    if (n >= 1 && n <= specialCount_) attack_.current = getAttackPropOf(n);
}

void Mummy::updateAttProp() {
    Boss::updateAttProp();
    // Runs after the base's update so that the weapon shown belongs to the attack now chosen.
    swapModelWeapon(attackNumber_ == 1 ? 0 : attackNumber_ == 2 ? 1 : 2);
}

void Mummy::initAttack() {
    const BossAttack* attack = findAttack(attackNumber_);
    changeAni(attack ? attack->ani : kOtherAttackAni);
    attack_.lastMountFrame = -1;
    playAniSound();
}

bool Mummy::anyMemberDragged() {
    World* world = World::instance();
    for (int slot = 1; slot <= 3; ++slot) {
        const Model* member = world->getMyModel(slot);
        if (member && member->getState() == MODEL_STATE_DRAG) return true;
    }
    return false;
}

void Mummy::nextAttProp() {
    if (checkRepeat() > 0) {
        attackNumber_ = randomRange(1, 4);
        addToQueue(attackNumber_);
    } else if (anyMemberDragged()) {
        const int r = roll(6);
        // Rolls 4 to 6 join 2, so attack 2 comes on four of the six results and attacks 1 and 3 on
        // one each. The near-target case does the same for attack 3.
        attackNumber_ = r > 3 ? 2 : r;
    } else if (!nearEnemy_) {
        // Without a target the current attack stays.
    } else if (std::fabs(nearEnemy_->getPosition().x - position_.x) < kNearTarget) {
        const int r = roll(6);
        attackNumber_ = r > 3 ? 3 : r;
    } else {
        attackNumber_ = randomRange(1, 4);
    }
}

float Mummy::getEscapeVelocity() const { return kEscapeSpeedFactor * Boss::getEscapeVelocity(); }
