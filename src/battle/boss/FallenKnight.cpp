/*
 * Runs attacks made of several animations in a row. doAttack gets the current frame from
 * stepAttack, treats a frame lower than the last handled one as the end of the animation, and
 * passes both to the step for the animation now playing. The charge leads to a closing animation,
 * the double attack to its own closing one, and the vanish to being gone, reappearing and closing.
 * closeStep ends these chains and has the next attack chosen, while the remaining attacks use the
 * shared attackAnimationStep.
 */
#include "battle/boss/FallenKnight.h"

#include <algorithm>

#include "battle/world/Camera.h"

namespace {

constexpr int kStartAttack = 2;
constexpr int kSpecials = 4;
constexpr BossAttack kAttacks[] = {
    {0, MODEL_ANI_ATTACK},
    {1, 4, 0},
    {2, FallenKnight::kChargeAni, 1},
    {3, FallenKnight::kDoubleAni, 2},
    {4, FallenKnight::kVanishAni, 3},
};
constexpr int kChainAnimations[] = {8, 9, 10, 11};

}  // namespace

FallenKnight::FallenKnight() : Boss(kSpecials) { attackNumber_ = kStartAttack; }

std::span<const BossAttack> FallenKnight::attackTable() const { return kAttacks; }

std::span<const int> FallenKnight::extraAttackAnimations() const { return kChainAnimations; }

BossRandom& FallenKnight::random() {
    static BossRandom random;
    return random;
}

void FallenKnight::nextAttProp() {
    if (escaped_) {
        // The flag is used up here: the first choice after an escape is the normal attack, left
        // out of the queue, and a new escape becomes possible.
        escaped_ = false;
        attackNumber_ = kNormalAttack;
        return;
    }
    if (const int r = checkRepeat(); r > 0) {
        int n = r;
        while (n == r) n = randomRange(1, 5);
        attackNumber_ = n;
    } else if (attackNumber_ == kVanishAttack) {
        // The weight of 0 keeps the vanish from following itself; r of 99 matches no candidate and
        // gives the normal attack.
        attackNumber_ = pick(1, 2, 3, 4, 33, 33, 33, 0);
    } else {
        // The weights add up to 100, so the normal attack cannot come out: r up to 19 gives 1, 20
        // to 39 gives 2, 40 to 59 gives 3 and 60 to 99 gives 4.
        attackNumber_ = pick(1, 2, 3, 4, 20, 20, 20, 40);
    }
    addToQueue(attackNumber_);
}

bool FallenKnight::shouldEscape() {
    if (escaped_ || attackNumber_ == kVanishAttack || !hitOftenAndClose(kEscapeHits)) return false;
    escaped_ = true;
    return true;
}

void FallenKnight::setMovingTarget(const engine::Point& target) {
    Boss::setMovingTarget(target);
    walk_.velocity.x *= kSlowWalk;
}

void FallenKnight::initAttack() {
    // Assigned on each start, so the flag set for a vanish is cleared again by the next attack of
    // another kind.
    attack_.knockBackAttack = attackNumber_ == kVanishAttack;
    if (attackNumber_ == kVanishAttack) {
        // roll(3) gives 1 or 2, the time the boss stays gone before it may reappear.
        waitLimit_ = static_cast<float>(roll(3));
        vanishWait_ = 0;
    }
    Boss::initAttack();
}

// --- the attack step ----------------------------------------------------------------------------------------------

void FallenKnight::playThen(int ani) {
    changeAni(ani);
    // Without the reset, the new animation's first frame would be lower than the old mark and read
    // as its end.
    attack_.lastMountFrame = -1;
}

void FallenKnight::handleOnce(int frame) {
    // One animation frame can last several updates; the mark makes its mount point fire once.
    if (frame == attack_.lastMountFrame) return;
    handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}

void FallenKnight::doAttack(float dt) {
    const std::optional<int> step = stepAttack(dt);
    if (!step) return;
    const int frame = *step;
    const bool ended = frame < attack_.lastMountFrame;
    switch (curAni_) {
        case kChargeAni:
            chargeStep(dt, frame, ended);
            break;
        case kVanishAni:
        case kGoneAni:
        case kReappearAni:
            vanishStep(dt, frame, ended);
            break;
        case kDoubleCloseAni:
        case kCloseAni:
            closeStep(frame, ended);
            break;
        case kDoubleAni:
            if (ended) {
                playThen(kDoubleCloseAni);
                return;
            }
            handleOnce(frame);
            break;
        default:
            attackAnimationStep();
            break;
    }
}

void FallenKnight::chargeStep(float dt, int frame, bool ended) {
    if (ended) {
        playThen(kCloseAni);
        return;
    }
    const float step = kChargeSpeed * dt - kChargeBrake * dt * dt;
    const Camera& camera = Camera::instance();
    const float left = camera.getVisualAreaLeft();
    const float x = position_.x + (dir_ == OBJ_DIR_RIGHT ? step : -step);
    // At the bound the boss stays in place while the charge animation plays on; the animation's
    // end, not the bound, finishes the charge.
    setPosition(std::clamp(x, left, std::max(left, camera.getVisualAreaRight())), position_.y);
    handleOnce(frame);
}

void FallenKnight::vanishStep(float dt, int frame, bool ended) {
    if (curAni_ == kReappearAni) {
        if (ended) {
            playThen(kCloseAni);
            return;
        }
        handleOnce(frame);
        return;
    }
    if (curAni_ == kVanishAni && !vanishing_) {
        if (!ended) {
            handleOnce(frame);
            return;
        }
        // From here vanishing_ sends later updates straight to the wait. This update falls through
        // as well, so its dt already counts.
        vanishing_ = true;
        hurt_.invulnerable = true;
        playThen(kGoneAni);
    }
    vanishWait_ += dt;
    // All conditions must hold together: if the wait is over but there is no target or canAttack
    // refuses, the boss stays gone and invulnerable, and reappears on the first update that meets
    // them.
    if (vanishWait_ <= waitLimit_ || !nearEnemy_ || !canAttack()) return;
    vanishWait_ = 0;
    Model& target = *nearEnemy_;
    const float x = target.getDir() == OBJ_DIR_LEFT ? target.getPosition().x - kBehindTarget
                                                    : target.getPosition().x + kBehindTarget;
    setPosition(x, target.getPosition().y + target.getModelHeightFromGround());
    playThen(kReappearAni);
    // Both flags are undone together with the reappearance, so the boss can be hit again and the
    // next vanish plays its opening animation in full.
    vanishing_ = false;
    hurt_.invulnerable = false;
}

void FallenKnight::closeStep(int frame, bool ended) {
    if (!ended) {
        handleOnce(frame);
        return;
    }
    changeAni(MODEL_ANI_STAND);
    attack_.lastMountFrame = -1;
    attack_.readyTime = getAtkFreq();
    // The choice comes last, once the boss is standing, the frame mark is cleared and the wait has
    // restarted.
    updateAttProp();
}
