/*
 * Runs a boss whose attacks are picked in nextAttProp as initAttack starts them, then played out
 * frame by frame in doAttack. Plain attacks end when their animation starts over; the leap goes
 * through leapStep, where curAni_ tells the phase and mode_, drawn when the leap is chosen, tells
 * how it ends. The steps share lastMountFrame, the last frame handled, which has to go back to -1
 * with each new animation. The second figure is a separate sprite with its own frame counter,
 * updated and drawn beside the boss.
 */
#include "battle/boss/Samurai.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/attack/AttObjMgr.h"
#include "battle/world/World.h"
#include "ui/sprite/Frame.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr int kSpecials = 4;
constexpr int kStartAttack = 1;
constexpr BossAttack kAttacks[] = {
    {1, MODEL_ANI_ATTACK, 0},
    {2, 4, 1},
    {3, 5, 2},
    {4, Samurai::kLeapAni, 3},
};
constexpr int kLeapAnimations[] = {Samurai::kLandAni, Samurai::kLeapBackAni};
// Few and many monsters alive, and a near target.
constexpr int kFewMonsters = 5, kManyMonsters = 17;
constexpr float kNearTarget = 300.0f;

}  // namespace

engine::Ref<Samurai> Samurai::create() { return engine::Ref<Samurai>(new Samurai()); }

Samurai::Samurai() : Boss(kSpecials) {
    attackNumber_ = kStartAttack;
    second_ = Sprite::createWithFile("npc_" + std::to_string(kSecondFigureId) + ".spr");
    // Stopped means undrawn: the figure shows only once a leap in double mode starts an animation
    // on it. The uses below check for null, since the sprite may not load.
    if (second_) second_->setState(Sprite::State::kStopped);
}

std::span<const BossAttack> Samurai::attackTable() const { return kAttacks; }

std::span<const int> Samurai::extraAttackAnimations() const { return kLeapAnimations; }

// One generator, created at the first call, serves all instances of the class.
BossRandom& Samurai::random() {
    static BossRandom random;
    return random;
}

// Weapon 1 gives attack 2 and weapon 2 attack 1; the others their own number.
void Samurai::storeWeaponAttack(int i, const AttProp& prop) {
    Boss::storeWeaponAttack(i == 1 ? 2 : i == 2 ? 1 : i, prop);
}

void Samurai::finishLoadingAttacks() { attack_.current = getAttackPropOf(1); }

// A number outside 1 to 4 leaves the current property as it was.
void Samurai::takeAttack(int n) {
    if (n >= 1 && n <= kSpecials) attack_.current = getAttackPropOf(n);
}

// --- the choice ---------------------------------------------------------------------------------------------------

void Samurai::nextAttProp() {
    if (--countdown_ < 0) {
        // randomRange leaves out its upper end, so the countdown restarts at 3, 4 or 5 and the
        // mode is 1, 2 or 3. From 3, the next three choices count down to 0 and the fourth reaches
        // -1 and leaps.
        countdown_ = randomRange(3, 6);
        attackNumber_ = kLeapAttack;
        mode_ = randomRange(1, 4);
    } else if (checkRepeat() > 0) {
        attackNumber_ = randomRange(1, 4);
    } else {
        const int n = chooseByCrowd();
        // The old attack number stays and nothing enters the queue, but the countdown has already
        // moved on.
        if (n == 0) return;
        attackNumber_ = n;
    }
    addToQueue(attackNumber_);
}

// The attack by the number of living monsters; 0 when it needs a target and has none.
int Samurai::chooseByCrowd() {
    const int alive = World::instance()->countAliveMonster();
    if (alive <= kFewMonsters) {
        const int r = randomRange(1, 5);
        // Draws run from 1 to 4 and 4 folds into 3, so attack 3 comes up half the time and 1 and 2
        // a quarter each.
        return r > 3 ? 3 : r;
    }
    if (alive > kManyMonsters) return roll(3);
    if (!nearEnemy_) return 0;
    if (nearEnemy_->getState() == MODEL_STATE_DRAG) {
        const int r = roll(6);
        // Rolls above 3 fold into 2, which favours attack 2 against a dragged target. The near
        // case below favours attack 1 in the same way.
        return r > 3 ? 2 : r;
    }
    if (std::fabs(nearEnemy_->getPosition().x - position_.x) < kNearTarget) {
        const int r = roll(6);
        return r > 3 ? 1 : r;
    }
    return roll(6) > 3 ? 1 : 2;
}

void Samurai::initAttack() {
    // endAttack makes no new choice, so the attack has to be settled here, before the base starts
    // it.
    updateAttProp();
    Boss::initAttack();
}

// --- the attack step ----------------------------------------------------------------------------------------------

void Samurai::update(float dt) {
    Boss::update(dt);
    if (second_) second_->update(dt);
}

void Samurai::draw() {
    Boss::draw();
    if (second_ && second_->getState() == Sprite::State::kPlaying) second_->drawSprite();
}

void Samurai::endAttack() {
    changeAni(MODEL_ANI_STAND);
    attack_.lastMountFrame = -1;
    attack_.readyTime = getAtkFreq();
}

void Samurai::doAttack(float dt) {
    const std::optional<int> step = stepAttack(dt);
    if (!step) return;
    const int frame = *step;
    // The index falls only when the animation starts over: after frame 7 was handled, a 0 means
    // the end. With lastMountFrame at -1 this can't be true, so a fresh animation is never taken
    // for a finished one.
    const bool ended = frame < attack_.lastMountFrame;
    if (curAni_ >= kLeapAni) {
        leapStep(frame, ended);
        return;
    }
    if (ended) {
        endAttack();
        return;
    }
    if (frame == attack_.lastMountFrame) return;
    handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}

void Samurai::leapStep(int frame, bool ended) {
    if (curAni_ == kLeapAni && ended) {
        // Has to run before turnAbout and setPosition: it reads dir_ and position_ for the landing
        // point and saves the take-off point for the way back.
        const engine::Point p = getAttackPoint();
        changeAni(kLandAni);
        attack_.lastMountFrame = -1;
        if (mode_ == kModeDouble) {
            // The boss keeps its place and plays the same landing animation there, while the
            // figure appears at p facing the opposite way.
            if (second_) {
                second_->setPosition(p);
                second_->setFlipX(dir_ == OBJ_DIR_RIGHT);
                second_->setCurrentAnimation(kLandAni, false, Sprite::kNoFollowUp);
                secondLastFrame_ = -1;
            }
        } else {
            turnAbout();
            setPosition(p);
        }
        return;
    }
    if (curAni_ == kLandAni && ended) {
        if (mode_ == kModeReturn) {
            changeAni(kLeapBackAni);
            attack_.lastMountFrame = -1;
            return;
        }
        // The figure's leap back outlasts the attack; update and draw carry it on while the boss
        // already stands.
        if (mode_ == kModeDouble && second_) second_->setCurrentAnimation(kLeapBackAni, false, Sprite::kNoFollowUp);
        endAttack();
        return;
    }
    if (curAni_ == kLeapBackAni && ended) {
        // Landing turned the boss once, so this second turn restores the direction it had at
        // take-off.
        turnAbout();
        setPosition(savedPoint_);
        endAttack();
        return;
    }
    // Comes before the frame check because the figure counts its own frames; leaving first on an
    // unchanged boss frame could miss one of them.
    if (curAni_ == kLandAni && mode_ == kModeDouble) handleSecondFigurePoints();
    if (frame == attack_.lastMountFrame) return;
    if (curAni_ == kLandAni) handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}

void Samurai::handleSecondFigurePoints() {
    if (!second_ || second_->getState() != Sprite::State::kPlaying) return;
    const int frame = second_->getCurrentFrameIndex();
    if (frame == secondLastFrame_) return;
    secondLastFrame_ = frame;
    const float facing = dir_ == OBJ_DIR_LEFT ? -1.0f : 1.0f;
    const float figureFacing = second_->getFlipX() ? -1.0f : 1.0f;
    for (int i = 0; i < second_->getCurrentDirPointCount(); ++i) {
        const DirectedPosition* point = second_->getCurrentDirPointByIndex(i);
        if (!point || point->type != MOUNT_POINT_ATTACK) continue;
        // Where the point lies on the map, as an offset from the boss the way its objects read offsets.
        const float x = second_->getPosition().x + figureFacing * static_cast<float>(point->x);
        const float y = second_->getPosition().y + static_cast<float>(point->y);
        DirectedPosition placed = *point;
        // Multiplying by facing undoes the mirroring for a boss that looks left. With the boss at
        // 500 facing left, the figure at 300 and a point at 40, x is 340 and the offset is -1 *
        // (340 - 500) = 160.
        placed.x = static_cast<int16_t>(static_cast<int>(facing * (x - position_.x)));
        placed.y = static_cast<int16_t>(static_cast<int>(y - position_.y));
        AttObjMgr::instance().addObj(this, &placed, false, true, {});
    }
}

engine::Point Samurai::getAttackPoint() {
    savedPoint_ = position_;
    const float range = getAtkRange();
    float x = dir_ != OBJ_DIR_RIGHT ? position_.x - range : position_.x + range;
    const float h = sprite_ ? sprite_->getBoundingBox().size.width / 2 : 0;
    const float right = World::instance()->getMap() ? World::instance()->getMapSize().width : kDesignWidth - h;
    // Keeps the landing point on the map. From 150 facing left with a range of 200 and a half
    // width of 40, the raw -50 becomes 40.
    x = std::min(std::max(x, h), right);
    return {x, position_.y};
}
