/*
 * Runs a boss that can suspend its own AI and that flees in a run of its own. Starting attack 2
 * sets waiting_, which stops modelAI until attObjDidInActive reports an ended attack object.
 * doMoveTo ends the run by the sprite's frames, not by the distance covered, and sets escaped_ so
 * that nextAttProp answers with the normal attack once.
 */
#include "battle/boss/Sakra.h"

namespace {

constexpr int kStartAttack = 2;
constexpr int kLastAttackAni = 8;
constexpr BossAttack kAttacks[] = {
    {0, MODEL_ANI_ATTACK}, {1, 4, 0}, {2, 5, 1}, {3, 6, 2}, {4, kLastAttackAni, 3},
};

}  // namespace

Sakra::Sakra() : Boss(4) {
    attackNumber_ = kStartAttack;
    escapeDistance_ = kEscapeDistance;
    ownEscapeRun_ = true;
}

std::span<const BossAttack> Sakra::attackTable() const { return kAttacks; }

BossRandom& Sakra::random() {
    static BossRandom random;
    return random;
}

void Sakra::nextAttProp() {
    if (escaped_) {
        escaped_ = false;
        attackNumber_ = kNormalAttack;
        return;
    }
    if (const int repeated = checkRepeat(); repeated > 0) {
        // Draws from 1 to 4 until the number differs from the repeated one.
        int n = repeated;
        while (n == repeated) n = randomRange(1, 5);
        attackNumber_ = n;
    } else if (attackNumber_ == 4) {
        // The zero weight keeps attack 4 from following itself; after other attacks it weighs 40
        // against 20 for each of the rest.
        attackNumber_ = pick(1, 2, 3, 4, 33, 33, 33, 0);
    } else {
        attackNumber_ = pick(1, 2, 3, 4, 20, 20, 20, 40);
    }
    addToQueue(attackNumber_);
}

bool Sakra::shouldEscape() { return !isAttacking() && !waiting_ && walk_.hitCount >= kEscapeHits && isTargetClose(); }

void Sakra::modelAI(float dt) {
    if (!waiting_) Boss::modelAI(dt);
}

void Sakra::initAttack() {
    Boss::initAttack();
    if (attackNumber_ == kWaitingAttack) waiting_ = true;
}

void Sakra::attObjDidInActive(AttObj* obj) {
    Boss::attObjDidInActive(obj);
    waiting_ = false;
}

void Sakra::attackAnimationEnded() {
    if (curAni_ != kLastAttackAni) {
        Boss::attackAnimationEnded();
        return;
    }
    // The last attack hands over to standing on the sprite alone, without the attack's end.
    curAni_ = MODEL_ANI_STAND;
    if (sprite_) sprite_->setCurrentAnimationID(MODEL_ANI_STAND);
    attack_.lastMountFrame = -1;
    updateAttProp();
    attack_.readyTime = getAtkFreq();
}

void Sakra::doMoveTo(float dt) {
    if (walk_.arrived || !sprite_) return;
    if (curAni_ != MODEL_ANI_MOVE && curAni_ != kRunAni) {
        changeAni(kRunAni);
        sprite_->setCurrentAnimation(kRunAni, true, Sprite::kNoFollowUp);
        lastRunFrame_ = -1;
        // Any animation but walking ends a walk to a point; the run goes on.
        walk_.movingToTarget = true;
    }
    // Only the horizontal speed is tripled: a velocity of 100 over 0.1 seconds moves it 30 points
    // sideways.
    setPosition(position_.x + walk_.velocity.x * kRunSpeedFactor * dt, position_.y + walk_.velocity.y * dt);
    const int frame = sprite_->getCurrentFrameIndex();
    // The run lasts while the frame index holds or rises; a drop means the animation has started
    // over. Starting from -1 keeps the first frame from ending it.
    if (frame >= lastRunFrame_) {
        lastRunFrame_ = frame;
        return;
    }
    walk_.arrived = true;
    changeState(MODEL_STATE_STAND);
    walk_.movingToTarget = false;
    lastRunFrame_ = -1;
    cleanEscapeData();
    escaped_ = true;
    handleMovingCallBack();
}
