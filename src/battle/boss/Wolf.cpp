/*
 * Drives a boss with two plain attacks and a timed rush, using its own AI and attack step.
 * finishAttack already picks the next attack, so modelAI approaches to the range of the attack to
 * come, and doAttack starts it once readyTime has run out. The rush plays a start animation, runs
 * until rushLeft_ is used up and closes with an end animation. initAttack sets rushing_, rushLeft_
 * and mountPointsDone_ afresh for each attack.
 */
#include "battle/boss/Wolf.h"

#include "app/sound/GameSound.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/boss/BossMotion.h"
#include "battle/boss/WolfAttObj.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "ui/sprite/Frame.h"

namespace {

constexpr BossAttack kAttacks[] = {{1, MODEL_ANI_ATTACK}, {2, Wolf::kStrikeAni}, {3, Wolf::kRushStart}};
constexpr int kRushAnimations[] = {5, 6, 7, 8};
constexpr int kSpecials = 3;
const engine::Color4F kRushTint{0, 0, 0.5f, 1.0f};

// While one of these plays, modelAI leaves the wolf alone; a change of state or animation would
// cut the attack short.
bool busyAnimation(int ani) { return ani == MODEL_ANI_ATTACK || (ani >= 4 && ani <= 8) || ani == Wolf::kStrikeAni; }

}  // namespace

Wolf::Wolf() : Boss(kSpecials) {}

std::span<const BossAttack> Wolf::attackTable() const { return kAttacks; }

std::span<const int> Wolf::extraAttackAnimations() const { return kRushAnimations; }

BossRandom& Wolf::random() {
    static BossRandom random;
    return random;
}

bool Wolf::isRushing() const { return curAni_ == kRush || curAni_ == 6 || curAni_ == 7; }

// Weapon 2 gives the rush (attack 3) and weapon 3 attack 2.
void Wolf::storeWeaponAttack(int i, const AttProp& prop) { Boss::storeWeaponAttack(i == 2 ? 3 : i == 3 ? 2 : i, prop); }

void Wolf::initAttackProp() {
    Boss::initAttackProp();
    // Zero means no duration is set yet; one set earlier is kept. It needs its own field because
    // handleAttackMountPoint overwrites the duration in attack_.current.
    if (rushDuration == 0) rushDuration = getAttackPropOf(kRushAttack).mDuration;
}

// Any number other than 1 and 2 takes the rush's property.
void Wolf::takeAttack(int n) { attack_.current = getAttackPropOf(n == 1 || n == 2 ? n : kRushAttack); }

void Wolf::updateAttProp() {
    nextAttProp();
    takeAttack(attackNumber_);
    // Attack numbers start at 1 and weapon indexes at 0.
    swapModelWeapon(attackNumber_ - 1);
}

void Wolf::nextAttProp() {
    const int r = checkRepeat();
    // A repeated attack gets weight 0 and the other two 50 each, so after repeating 2 the weights
    // are 50, 0, 50. Without a repeat all three weigh 33.
    attackNumber_ = pick(1, 2, 3,
                         r == 1             ? 0
                         : r == 2 || r == 3 ? 50
                                            : 33,
                         r == 2             ? 0
                         : r == 1 || r == 3 ? 50
                                            : 33,
                         r == 3             ? 0
                         : r == 1 || r == 2 ? 50
                                            : 33);
    addToQueue(attackNumber_);
}

void Wolf::initAttack() {
    // Without this reset, the flag left by the last attack would keep this one from making any
    // objects.
    mountPointsDone_ = false;
    rushing_ = attackNumber_ == kRushAttack;
    if (rushing_) rushLeft_ = rushDuration;
    Boss::initAttack();
}

// --- AI -----------------------------------------------------------------------------------------------------------

void Wolf::modelAI(float) {
    if (isDie() || state_ == MODEL_STATE_DRAG || state_ == MODEL_STATE_FALL || busyAnimation(curAni_)) return;
    nearEnemy_ = findNearEnemy();
    Model* target = nearEnemy_.get();
    if (!target) {
        if (isActive()) {
            changeState(MODEL_STATE_STAND);
            changeAni(MODEL_ANI_STAND);
        }
        return;
    }
    if (!isFaceTo(target)) {
        reverse();
    } else if (sprite_) {
        sprite_->setFlipX(dir_ == OBJ_DIR_LEFT);
    }
    const int dx = static_cast<int>(target->getPosition().x - position_.x);
    const int dy = static_cast<int>(target->getPosition().y - position_.y);
    const int range = attack_.current.mAttackRange;
    // Compares squares, which saves the root. A target 30 across and 40 up is 2500 away squared,
    // so a range of 50 just reaches it.
    if (dx * dx + dy * dy > range * range) {
        if (motion_.movable) {
            changeState(MODEL_STATE_MOVE);
            changeAni(MODEL_ANI_MOVE);
        } else if (isActive()) {
            changeState(MODEL_STATE_STAND);
            changeAni(MODEL_ANI_STAND);
        }
    } else if (isActive()) {
        changeState(MODEL_STATE_ATTACK);
    }
}

// --- the attack step ----------------------------------------------------------------------------------------------

void Wolf::finishAttack() {
    attack_.lastMountFrame = -1;
    attack_.readyTime = getAtkFreq();
    attackDone();
    updateAttProp();
}

void Wolf::doAttack(float dt) {
    attack_.readyTime -= dt;
    if (!isAttacking()) {
        if (attack_.readyTime <= 0) initAttack();
        return;
    }
    if (!sprite_) return;
    if (curAni_ == kRush) {
        rush(dt);
        // While the rush lasts no frame is looked at, so its animation may loop freely and its
        // mount points make nothing. Only the time left ends it.
        if (rushLeft_ > 0) return;
        changeAni(kRushEnd);
        attack_.lastMountFrame = -1;
    }
    const int frame = sprite_->getCurrentFrameIndex();
    // A lower frame than the last one handled means the animation has started over; what follows
    // depends on which one it was.
    if (frame < attack_.lastMountFrame) {
        if (curAni_ == kRushStart) {
            changeAni(kRush);
            GameSound::instance()->playSound(static_cast<SOUND_ID>(kRushSound));
            attack_.lastMountFrame = -1;
        } else if (curAni_ == MODEL_ANI_ATTACK || curAni_ == kStrikeAni) {
            curAni_ = MODEL_ANI_STAND;
            finishAttack();
        } else if (curAni_ == kRushEnd) {
            changeAni(MODEL_ANI_STAND);
            finishAttack();
        }
        return;
    }
    if (frame == attack_.lastMountFrame) return;
    handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}

void Wolf::rush(float dt) {
    rushLeft_ -= dt;
    // The result is not used: a wolf stopped at the edge stays in the rush until its time is up.
    bossmotion::runAcrossVisualArea(*this, attack_.current.mVelocityX * dt, bossmotion::halfBodyWidth(*this));
}

void Wolf::handleAttackMountPoint() {
    // Frames without attack points leave the flag clear, so a later frame of the same attack can
    // still make the objects.
    if (mountPointsDone_ || !sprite_) return;
    const int count = sprite_->getCurrentDirPointCount();
    bool made = false;
    for (int i = 0; i < count; ++i) {
        const DirectedPosition* point = sprite_->getCurrentDirPointByIndex(i);
        if (!point || point->type != MOUNT_POINT_ATTACK) continue;
        // Type and duration are written into the current property before addObj is called, so they
        // are in place when the object is made.
        attack_.current.mAttackType = rushing_ ? WolfAttObj::kRushAttackType : ATT_TYPE_NORMAL;
        attack_.current.mDuration = rushing_ ? rushDuration : 0;
        AttObjMgr::instance().addObj(this, point, false);
        made = true;
    }
    // One frame's attack points serve the whole attack.
    if (made) mountPointsDone_ = true;
}

// --- drawing ------------------------------------------------------------------------------------------------------

void Wolf::draw() {
    // Cuts the time left into periods and tints the odd ones. If the period were 0.1, 0.35 left
    // would give 3, tinted, and 0.25 would give 2, plain.
    const bool blink = isRushing() && rushLeft_ > 0 && static_cast<int>(rushLeft_ / kBlinkPeriod) % 2 == 1;
    if (!blink || !sprite_) {
        Boss::draw();
        return;
    }
    sprite_->setColor4F(kRushTint);
    Boss::draw();
    // Keeps the tint to this one draw; otherwise it would stay on the sprite in the plain periods.
    sprite_->resetColor();
}

void Wolf::drawHPBar() {
    if (World::instance()->rules().isBossSection()) return;
    Boss::drawHPBar();
}
