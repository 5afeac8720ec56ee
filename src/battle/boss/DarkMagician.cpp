/*
 * Runs a machine of plans and steps on top of the shared attack cycle. nextAttProp turns the plan
 * and step into an attack number, and attackAnimationEnded moves the machine on as animations
 * finish. Plan 2 goes to step 1 when its first vanish is chosen, to 3 once the boss has appeared,
 * to 4 after the strike, to 5 when the second vanish is chosen, and back to the free plan after
 * the normal attack. Choosing an attack can itself advance the step, so a choice must come after
 * the state it depends on is up to date.
 */
#include "battle/boss/DarkMagician.h"

namespace {

constexpr int kStartAttack = 2;
constexpr BossAttack kAttacks[] = {
    {0, MODEL_ANI_ATTACK},
    {1, 4, 0},
    {2, 5, 1},
    {DarkMagician::kTeleportAttack, DarkMagician::kVanishAni},
};
constexpr int kExtraAnis[] = {DarkMagician::kAppearAni};

}  // namespace

DarkMagician::DarkMagician() : Boss(2) {
    attackNumber_ = kStartAttack;
    walk_.horizontalOnly = true;
}

std::span<const BossAttack> DarkMagician::attackTable() const { return kAttacks; }
std::span<const int> DarkMagician::extraAttackAnimations() const { return kExtraAnis; }

BossRandom& DarkMagician::random() {
    static BossRandom random;
    return random;
}

void DarkMagician::nextAttProp() {
    // A draw is made on each call but used only when no plan is running. Of its 99 values, 39 name
    // the free plan and 10 fall through to 0, which is the free plan as well, so 49 stay free, 20
    // vanish and 30 strike.
    const int candidate = pick(PLAN_FREE, PLAN_VANISH, PLAN_STRIKE_BEHIND, 40, 20, 30);
    if (step_ == 0 && plan_ == PLAN_FREE) plan_ = candidate;
    if (plan_ == PLAN_VANISH) {
        attackNumber_ = kTeleportAttack;
    } else if (plan_ == PLAN_STRIKE_BEHIND) {
        chooseInPlan2();
    } else {
        const bool first = roll(3) == 1;
        // The draw is 1 or 2 with equal chance. On a 2, a boss whose last attack was the teleport
        // takes the normal attack, otherwise attack 2.
        attackNumber_ = first ? 1 : attackNumber_ == kTeleportAttack ? kNormalAttack : 2;
        addToQueue(attackNumber_);
    }
}

void DarkMagician::chooseInPlan2() {
    switch (step_) {
        case 0:
            attackNumber_ = kTeleportAttack;
            step_ = 1;
            savedPoint_ = position_;
            break;
        case 3:
            attackNumber_ = 2;
            break;
        case 4:
            attackNumber_ = kTeleportAttack;
            step_ = 5;
            break;
        case 5:
            attackNumber_ = kNormalAttack;
            break;
        // Step 1 lands here: the number stays the teleport attack until the boss has appeared
        // beside its target.
        default:
            break;
    }
}

void DarkMagician::attackAnimationEnded() {
    if (curAni_ == kVanishAni) {
        teleport();
    } else if (curAni_ == kAppearAni) {
        appeared();
    } else {
        // The step moves on before the base call, because that call chooses the next attack from
        // it.
        if (plan_ == PLAN_STRIKE_BEHIND && step_ == 3) {
            step_ = 4;
        } else if (plan_ == PLAN_STRIKE_BEHIND && step_ == 5) {
            plan_ = PLAN_FREE;
            step_ = 0;
        }
        Boss::attackAnimationEnded();
        return;
    }
    // The vanish and appear animations skip the base handling, so the frame mark is cleared here
    // for the animation that follows.
    attack_.lastMountFrame = -1;
    updateAttProp();
}

void DarkMagician::teleport() {
    changeAni(kAppearAni);
    teleportPoint_ = teleportPoint();
    setPosition(teleportPoint_);
}

engine::Point DarkMagician::teleportPoint() {
    if (plan_ == PLAN_VANISH) return getEscapePoint();
    if (plan_ == PLAN_STRIKE_BEHIND && step_ == 1) {
        // Without a target the boss stays where it is.
        if (!nearEnemy_) return position_;
        const engine::Point at = nearEnemy_->getPosition();
        // The boss keeps its facing and lands on the side from which it looks at the target:
        // facing left with the target at 400, it appears at 550.
        const float x = dir_ == OBJ_DIR_LEFT ? at.x + kBesideTarget : at.x - kBesideTarget;
        return {x, at.y + nearEnemy_->getModelHeightFromGround()};
    }
    if (plan_ == PLAN_STRIKE_BEHIND && step_ == 5) return savedPoint_;
    return {0, 0};
}

void DarkMagician::appeared() {
    changeAni(MODEL_ANI_STAND);
    // No wait is left after a teleport, so the next attack can follow at once.
    attack_.readyTime = 0;
    if (plan_ == PLAN_VANISH) {
        plan_ = PLAN_FREE;
    } else if (plan_ == PLAN_STRIKE_BEHIND && step_ == 1) {
        step_ = 3;
    }
}

void DarkMagician::doMoveTo(float dt) {
    if (walk_.arrived) return;
    if (curAni_ != MODEL_ANI_MOVE) changeAni(MODEL_ANI_MOVE);
    walk_.movingToTarget = true;
    setPosition(position_.x + walk_.velocity.x * dt, position_.y + walk_.velocity.y * dt);
    if (!shouldStopMoving()) return;
    walk_.arrived = true;
    walk_.movingToTarget = false;
    handleMovingCallBack();
}
