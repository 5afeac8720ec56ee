/*
 * Runs a boss whose attacks form a chain, in which the attack just finished decides the next. When
 * the sprite's animation wraps, doAttack calls attackDone and then updateAttProp, so the choice
 * sees which attack has ended. An escape other than a run only leaves a value in escapeResult_,
 * which nextAttProp and reappear read later. Invulnerability starts as the vanish ends, and the
 * reappearance, a strike or the loss of the target has to end it.
 */
#include "battle/boss/IceTitan.h"

#include <cstdint>
#include <vector>

#include "battle/world/World.h"
#include "core/Log.h"

namespace {

constexpr int kStartAttack = 3;
// The vanish has no stored attack of its own, so four stored attacks serve five attack numbers;
// takeAttack maps 4 to 3 and 5 to 4.
constexpr int kSpecials = 4;
// A weak titan (below half HP) and a strong one differ in their normal attack's animation.
constexpr BossAttack kWeakAttacks[] = {
    {0, MODEL_ANI_ATTACK},          {1, 4, 0}, {2, 5, 1}, {3, IceTitan::kVanishAni}, {4, IceTitan::kJumpAni, 2},
    {5, IceTitan::kReappearAni, 3},
};
constexpr BossAttack kStrongAttacks[] = {
    {0, IceTitan::kStrongNormalAni}, {1, 4, 0}, {2, 5, 1}, {3, IceTitan::kVanishAni}, {4, IceTitan::kJumpAni, 2},
    {5, IceTitan::kReappearAni, 3},
};
constexpr int kNormalAnimations[] = {MODEL_ANI_ATTACK, IceTitan::kStrongNormalAni};
constexpr double kWeakShare = 0.5;
constexpr float kMapEdge = 100.0f;
// It shows itself again on the second frame of its reappearance.
constexpr int kVisibleFrame = 1;

}  // namespace

IceTitan::IceTitan() : Boss(kSpecials) {
    attackNumber_ = kStartAttack;
    escapeDistance_ = kEscapeDistance;
    walk_.hitCount = 0;
}

std::span<const BossAttack> IceTitan::attackTable() const {
    const double maxHp =
        static_cast<double>(static_cast<int64_t>(const_cast<IceTitan*>(this)->getValue(MODEL_ATTR_MAX_HP)));
    // The table is chosen afresh on each call and follows the current HP: with a maximum of 1000,
    // 499 gives the weak table and exactly 500 the strong one.
    if (static_cast<double>(vitals_.hp) < kWeakShare * maxHp) return kWeakAttacks;
    return kStrongAttacks;
}

std::span<const int> IceTitan::extraAttackAnimations() const { return kNormalAnimations; }

BossRandom& IceTitan::random() {
    static BossRandom random;
    return random;
}

void IceTitan::finishLoadingAttacks() {
    // The opening attack is the vanish, which keeps whatever attack is current, so one has to be
    // in place before it.
    attack_.current = getAttackPropOf(1);
    escapeResult_ = kNoEscape;
}

// Attacks 4 and 5 take the third and fourth weapons' attacks; the vanish keeps the attack it has.
void IceTitan::takeAttack(int n) {
    if (n == kVanishAttack) {
        attack_.curKind = CHARACTER_ATTACK_NORMAL;
        return;
    }
    Boss::takeAttack(n == kJumpAttack ? 3 : n == kReappearAttack ? 4 : n);
}

void IceTitan::updateAttProp() {
    // A choice made while entering the state would move the chain on, spending a jump for
    // instance, though no attack had ended.
    if (enteringAttack_) return;
    Boss::updateAttProp();
}

void IceTitan::nextAttProp() {
    // Until an attack has finished, the number set in the constructor stands.
    if (lastFinished_ == -1) return;
    if (escapeResult_ == kEscapeVanish && attackNumber_ != kVanishAttack) {
        attackNumber_ = kVanishAttack;
    } else if (escapeResult_ == kEscapeStrike && attackNumber_ != kNormalAttack && attackNumber_ != kVanishAttack) {
        attackNumber_ = kNormalAttack;
        // A strike can cut the jumps short and so skip the reappearance that would have ended the
        // invulnerability.
        hurt_.invulnerable = false;
    } else if (attackNumber_ == kVanishAttack) {
        if (escapeResult_ == kEscapeVanish) {
            jumps_ = 0;
            attackNumber_ = kReappearAttack;
        } else {
            // The upper bound is exclusive, so this gives 1 to 3 landings. From 3, the count drops
            // to 2 and then 1, each bringing another jump, and at 0 the reappearance follows.
            jumps_ = randomRange(1, 4);
            attackNumber_ = kJumpAttack;
        }
    } else if (attackNumber_ == kJumpAttack) {
        attackNumber_ = --jumps_ > 0 ? kJumpAttack : kReappearAttack;
    } else if (vitals_.mp > kMaxMp) {
        attackNumber_ = kNormalAttack;
        vitals_.mp = 0;
    } else if (checkRepeat() > 0) {
        attackNumber_ = randomRange(1, 4);
    } else {
        attackNumber_ = curAni_ == kReappearAni ? pick(1, 2, 3, 50, 50, 0) : pick(1, 2, 3, 40, 30, 30);
        addToQueue(attackNumber_);
    }
}

void IceTitan::initAttack() {
    engine::logDebug("===冰泰坦發招 %d", attackNumber_);
    if (attackNumber_ == kJumpAttack) jumpOnMember();
    if (attackNumber_ == kReappearAttack) reappear();
    Boss::initAttack();
}

void IceTitan::jumpOnMember() {
    std::vector<Model*> members;
    for (int slot = 1; slot <= 3; ++slot)
        if (Model* m = World::instance()->getMyModel(slot)) members.push_back(m);
    if (members.empty()) return;
    Model* member = members[static_cast<std::size_t>(randomRange(0, static_cast<int>(members.size())))];
    setPosition(member->getPosition().x, member->getPosition().y + member->getModelHeightFromGround());
}

void IceTitan::reappear() {
    if (escapeResult_ == kEscapeVanish) {
        // The value is cleared only now because it also selects the escape point. If it were still
        // set when this attack ends, nextAttProp would choose another vanish.
        escapeResult_ = kNoEscape;
        setPosition(getEscapePoint());
        return;
    }
    const float width = World::instance()->getMapSize().width;
    setPosition(static_cast<float>(randomRange(static_cast<int>(kMapEdge), static_cast<int>(width - kMapEdge))),
                position_.y);
}

// --- the attack step ----------------------------------------------------------------------------------------------

void IceTitan::doAttack(float) {
    if (isAttacking()) {
        if (!sprite_) return;
        const int frame = sprite_->getCurrentFrameIndex();
        // A frame index below the last one handled, such as 0 after 9, means the animation has
        // started over and the attack is done. The -1 set between attacks is below any frame, so a
        // new animation's first frame is handled and not taken for an end.
        if (frame < attack_.lastMountFrame) {
            attackDone();
            updateAttProp();
            return;
        }
        if (curAni_ == kReappearAni && attack_.lastMountFrame == kVisibleFrame) hurt_.invulnerable = false;
        if (frame == attack_.lastMountFrame) return;
        handleAttackMountPoint();
        attack_.lastMountFrame = frame;
        return;
    }
    const bool summoning = attack_.current.mAttackType == UNIT_ATTACK_SUMMON;
    if (summoning && World::instance()->countAliveMonster() >= kMaxLivingForSummon) return;
    if (attack_.readyTime <= 0) initAttack();
}

void IceTitan::attackDone() {
    if (attackNumber_ == kVanishAttack) hurt_.invulnerable = true;
    lastFinished_ = attackNumber_;
    changeAni(curAni_ == kJumpAni ? kGoneAni : MODEL_ANI_STAND);
    attack_.lastMountFrame = -1;
    attack_.readyTime = attackNumber_ == kVanishAttack ? 0 : getAtkFreq();
    World* world = World::instance();
    if (!world->getBlackBackground()) return;
    world->pauseAllModel(false);
    if (world->getBlackBackgroundModel() == this) {
        world->setBlackBackground(false);
        world->setBlackBackgroundModel(nullptr);
    }
}

void IceTitan::changeState(int state) {
    if (state != MODEL_STATE_ATTACK || state == state_) {
        Boss::changeState(state);
        return;
    }
    enteringAttack_ = true;
    Boss::changeState(state);
    enteringAttack_ = false;
    attack_.readyTime = getAtkFreq() / kFirstWaitShare;
    changeAni(MODEL_ANI_STAND);
    attack_.lastMountFrame = -1;
}

bool IceTitan::canAttack() {
    // Both attacks set the titan's position themselves when they start. Holding them back for the
    // base's check could leave it invulnerable in the middle of the chain.
    if (attackNumber_ == kJumpAttack || attackNumber_ == kReappearAttack) return true;
    return Boss::canAttack();
}

void IceTitan::doNoEnemy() {
    const bool vanished =
        attackNumber_ == kVanishAttack || attackNumber_ == kJumpAttack || attackNumber_ == kReappearAttack;
    if (hurt_.invulnerable && vanished && !isAttacking()) {
        hurt_.invulnerable = false;
        escapeResult_ = kNoEscape;
        jumps_ = 0;
        // The number must be changed before attackDone, which would make the titan invulnerable
        // again if it still saw the vanish. Resetting escapeResult_ first keeps the choice that
        // follows from starting a new vanish.
        attackNumber_ = kReappearAttack;
        attackDone();
        updateAttProp();
    }
    Boss::doNoEnemy();
}

// --- escape -------------------------------------------------------------------------------------------------------

bool IceTitan::shouldEscape() {
    if (isAttacking() || attackNumber_ == kVanishAttack || attackNumber_ == kJumpAttack ||
        attackNumber_ == kReappearAttack || walk_.movingToTarget) {
        return false;
    }
    return hitOftenAndClose(kEscapeHits);
}

// Draws 1, 2 or 3. Only the run acts here; the other two results wait until nextAttProp makes its
// next choice.
void IceTitan::escapeFromModel(Model*) {
    switch (randomRange(1, 4)) {
        case 1:
            setMovingTarget(getEscapePoint());
            break;
        case 2:
            escapeResult_ = kEscapeStrike;
            break;
        default:
            escapeResult_ = kEscapeVanish;
            break;
    }
}
