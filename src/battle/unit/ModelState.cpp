// The unit's frame update, its states and its animations.
#include <cmath>

#include "battle/skill/AbilityMgr.h"
#include "battle/unit/BuffMgr.h"
#include "battle/unit/ChapterBuffer.h"
#include "battle/unit/ExtraStatusMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"

namespace {

// A boss turns desperate below this share of its maximum HP.
constexpr double kBossLowHpShare = 0.3;
// A fall of more than 100 points in one frame is cut to 95.
constexpr float kMaxFallStep = 100.0f, kCutFallStep = 95.0f;
// A fall this long makes a player unit squat when it lands.
constexpr float kSquatFall = 40.0f;
// A dragged unit follows the touch with these gains.
constexpr float kDragGainX = 4.0f, kDragGainY = 10.0f;
// Converts the distance to a fall target into a starting velocity.
constexpr float kFallTargetGain = 1.5f;

// Units in these states are not stopped by root, knock-back or twine, so a fall or a death runs on
// to its end.
bool heldOrFalling(int state) { return state == MODEL_STATE_DIE || state == MODEL_STATE_FALL; }

}  // namespace

// Runs one frame in a fixed order: MP, timers, holds, state, body box, then the attached parts.
// Either of the two checks can end the frame early.
void Model::update(float dt) {
    // MP is handled before the freeze check, so it is still updated for these units while they are
    // frozen.
    if (isMyPlayer() || identity_.isBoss) updateModelMP(dt);
    if (!updateTimers(dt)) return;
    if (!updateHeld(dt)) return;
    // The flag is set once and then keeps this block from running again. With a maximum of 1000
    // HP, 350 does not set it and 250 does.
    if (identity_.isBoss && !life_.bossLowHp &&
        static_cast<double>(vitals_.hp) < kBossLowHpShare * getValue(MODEL_ATTR_MAX_HP)) {
        life_.bossLowHp = true;
        engine::logDebug("mIsBoss mHP = %lld mHPMax = %f", static_cast<long long>(vitals_.hp),
                         getValue(MODEL_ATTR_MAX_HP));
    }
    updateState(dt);
    // The box is computed from the position, so it follows the state update that may have moved
    // the unit.
    updateBodyBox();
    updateParts(dt);
}

// Steps 2 to 8 of the frame: false when the unit is frozen for this frame.
bool Model::updateTimers(float dt) {
    if (life_.transfigured && life_.transfigureTime > 0) {
        life_.transfigureTime -= dt;
        // The time is positive on entry and no longer positive here, so this runs just once, on
        // the frame the transfiguration runs out. It stands above the freeze check, so freezing
        // does not prolong the effect.
        if (life_.transfigureTime <= 0) handleTransfiguration(-1, 0);
    }
    // The frame in which the freeze runs out is still lost: with 0.01 left and a step of 0.016 the
    // unit moves again only on the next frame. None of the timers below count down meanwhile.
    if (hurt_.freezingTime > 0) {
        hurt_.freezingTime -= dt;
        engine::logDebug("mFreezingTime =%f", static_cast<double>(hurt_.freezingTime));
        return false;
    }
    hurt_.noHurtTime -= dt;
    // A lifetime of zero or less means no limit. When a positive one runs out, the unit dies by
    // the usual route, with its HP set to 0 before checkDie.
    if (vitals_.lifeTime > 0) {
        vitals_.lifeTime -= dt;
        if (vitals_.lifeTime <= 0) {
            vitals_.hp = 0;
            checkDie();
        }
    }
    if (hurt_.hurtTime > 0) {
        hurt_.hurtTime -= dt;
        if (hurt_.hurtTime <= 0) {
            // Puts the drawing back on the unit's real position once the hurt time is over.
            if (sprite_) sprite_->setPosition(position_);
            if (attack_.readyTime > 0 && !isDie()) changeAni(MODEL_ANI_STAND);
        }
    }
    if (attack_.skillCoolTime > 0) attack_.skillCoolTime -= dt;
    // The pause holds back the knock-back without using it up: a pause of 0.1 and a back time of
    // 0.2 give a full 0.2 of sliding after the pause.
    if (hurt_.hitPause > 0) {
        hurt_.hitPause -= dt;
    } else if (hurt_.backTime > 0) {
        hurt_.backTime -= dt;
        const float step = kKnockBackSpeed * dt;
        setPosition(position_.x + (hurt_.backDir == OBJ_DIR_LEFT ? -step : step), position_.y);
    }
    // Slowing changes only the time given to the drawings, while timers and state logic keep the
    // full step. At a scale of 0.5 a step of 0.016 animates as 0.008. Dying and falling units are
    // drawn at full speed.
    const bool scaled = hurt_.slowed && state_ != MODEL_STATE_DIE && state_ != MODEL_STATE_FALL;
    spriteDt_ = scaled ? dt * hurt_.speedScale : dt;
    return true;
}

// Rooted, knocked back or twined units only run their statuses: false when the frame ends here.
bool Model::updateHeld(float dt) {
    if (hurt_.root || hurt_.backTime > 0) {
        // A dragged unit is dropped instead of held. Its state is now FALL, which also passes the
        // twine check below, so the fall begins within this same frame.
        if (state_ == MODEL_STATE_DRAG) {
            changeState(MODEL_STATE_FALL);
            changeAni(MODEL_ANI_STAND);
        } else if (!heldOrFalling(state_)) {
            // updateParts is not reached when the frame ends here, so the statuses have to be
            // updated now. The drawing gets no time and stands still.
            if (statusMgr_) statusMgr_->update(dt);
            engine::logDebug("mRoot == YES, mBackTime=%f", static_cast<double>(hurt_.backTime));
            return false;
        }
    }
    if (hurt_.twine) {
        if (state_ == MODEL_STATE_DRAG) {
            changeState(MODEL_STATE_FALL);
            changeAni(MODEL_ANI_STAND);
        } else if (!heldOrFalling(state_)) {
            // Unlike a rooted unit, a twined one is forced to stand and its animation keeps
            // playing.
            changeState(MODEL_STATE_STAND);
            changeAni(MODEL_ANI_STAND);
            if (statusMgr_) statusMgr_->update(dt);
            updateSprite(spriteDt_);
            engine::logDebug("mTwine=%d", hurt_.twine ? 1 : 0);
            return false;
        }
    }
    return true;
}

void Model::updateBodyBox() {
    // The size is recalculated only when the horizontal scale changes; the vertical scale is read
    // at that same moment.
    if (sprite_ && sprite_->getScaleX() != life_.lastSpriteScale) {
        life_.lastSpriteScale = sprite_->getScaleX();
        bodySize_ = {kBodyWidth * sprite_->getScaleX(), kBodyHeight * sprite_->getScaleY()};
    }
    // The position is the middle of the bottom edge. A body of 40 by 80 at (100, 300) covers x
    // from 80 to 120 and y from 220 to 300.
    rect2_ = engine::Rect(position_.x - bodySize_.x / 2, position_.y - bodySize_.y, bodySize_.x, bodySize_.y);
}

void Model::updateParts(float dt) {
    if (statusMgr_) statusMgr_->update(dt);
    if (buffMgr_) buffMgr_->update(dt);
    if (abilityMgr_) abilityMgr_->update(dt);
    updateSprite(spriteDt_);
    updateExtraSprite(spriteDt_);
    // Comes after updateSprite, so an animation that reaches its end in this frame is noticed at
    // once.
    updateAni(dt);
    updatePlayerEffect(dt);
    if (World::instance()->isStoryMode()) handleAttackMountPoint();
    if (chapterBuffer_) chapterBuffer_->update(dt);
    if (effects_.teamSkill) effects_.teamSkill->update(dt);
}

void Model::updateSprite(float dt) {
    if (!sprite_) return;
    // An attack pause freezes the picture and counts down in the drawing's own, possibly slowed,
    // time. The death animation is exempt and plays on.
    if (attack_.pauseTime > 0 && sprite_->getCurrentAnimationID() != MODEL_ANI_DIE) {
        attack_.pauseTime -= dt;
        engine::logDebug("mAttackPauseTime----%f", static_cast<double>(attack_.pauseTime));
        return;
    }
    sprite_->update(dt);
}

// Clears what belongs to the old state, records time and place of entry, then runs the entry step.
// Asking for the present state does nothing, so its timer and entry point are not restarted.
void Model::changeState(int state) {
    if (state == state_) return;
    if (state == MODEL_STATE_FALL) {
        engine::logDebug("==== clear mFallDeltaY!!");
        // Reset on entering the fall, not on leaving it, so the distance fallen can still be read
        // by canDoSquat afterwards.
        motion_.fallDeltaY = 0;
        attack_.uninterruptible = false;
    } else {
        // Drag and storm values are cleared for every state but FALL, since enterFall and doFall
        // still need them.
        motion_.parallelAcceleration = 0;
        motion_.dragVelocity = {0, 0};
        motion_.dragRelease = false;
        storm_.state = 0;
        if (state != MODEL_STATE_SQUAT) attack_.uninterruptible = false;
    }
    // Has to run before state_ is overwritten, because it asks whether an attack is being left.
    // The next attack of such a player then starts from the normal kind.
    if (identity_.type == MODEL_TYPE_PLAYER && !identity_.assistance && state_ == MODEL_STATE_ATTACK) {
        attack_.curKind = CHARACTER_ATTACK_NORMAL;
        attack_.nextKind = CHARACTER_ATTACK_NORMAL;
        updateAttProp();
    }
    // A freeze that is pending stays so while the unit enters a fall and is applied on the next
    // change to another state.
    if (state != MODEL_STATE_FALL && hurt_.pendingFreezeTime > 0) {
        addExtStatus(7, 0, hurt_.pendingFreezeTime);
        hurt_.pendingFreezeTime = 0;
    }
    state_ = state;
    motion_.stateTimer = 0;
    // doFall measures the height of its curve from this point, so it must be set when the state
    // begins.
    motion_.stateEntryPos = position_;
    enterState(state);
}

void Model::enterState(int state) {
    switch (state) {
        case MODEL_STATE_MOVE:
            if (canFly() && nearEnemy_) {
                const engine::Point d = nearEnemy_->getPosition() - position_;
                const float length = std::sqrt(d.x * d.x + d.y * d.y);
                // Flyers head straight for the enemy at speed.x, whatever the direction. An offset
                // of (30, 40) has length 50, so a speed of 100 gives (60, 80). Length 0 is handled
                // separately to avoid dividing by zero.
                velocity_ = length > 0 ? engine::Point(d.x / length * motion_.speed.x, d.y / length * motion_.speed.x)
                                       : engine::Point(0, 0);
            } else {
                velocity_.x = motion_.speed.x;
            }
            break;
        case MODEL_STATE_ATTACK:
            hurt_.hitSide = 0;
            attack_.readyTime = 0;
            updateAttProp();
            // changeAni ignores an animation that is already current, so going through the stand
            // lets the coming attack animation start afresh.
            changeAni(MODEL_ANI_STAND);
            attack_.lastMountFrame = -1;
            break;
        case MODEL_STATE_DIE:
            if (statusMgr_) {
                clearAllStatus();
                resetMP();
            }
            break;
        case MODEL_STATE_DRAG:
            // Grabbing a unit during a black background ends the effect at once and lets the
            // paused models run again.
            if (World::instance()->getBlackBackground()) {
                World::instance()->pauseAllModel(false);
                World::instance()->setBlackBackground(false);
            }
            break;
        case MODEL_STATE_FALL:
            enterFall();
            break;
        default:
            break;
    }
}

// Picks the starting velocity from the first source that applies: a fall target, a release from
// dragging, a storm, or the plain vertical speed.
void Model::enterFall() {
    // An x of -1 means no target. A target 200 to the right and 100 below gives a velocity of
    // (300, 150); it is then cleared so that the next fall does not reuse it.
    if (motion_.fallTarget.x != -1) {
        velocity_ = (motion_.fallTarget - position_) * kFallTargetGain;
        motion_.fallTarget = {-1, -1};
    } else if (motion_.dragRelease) {
        velocity_ = motion_.dragVelocity;
    } else if (storm_.state == 1) {
        velocity_ = storm_.velocity;
    } else {
        velocity_ = {0, motion_.speed.y};
    }
}

void Model::updateState(float dt) {
    switch (state_) {
        case MODEL_STATE_STAND:
            doStand(dt);
            break;
        case MODEL_STATE_MOVE:
        case MODEL_STATE_TILE_MOVE:
            doMove(dt);
            break;
        case MODEL_STATE_ATTACK:
            doAttack(dt);
            break;
        case MODEL_STATE_DIE:
            doDie(dt);
            break;
        case MODEL_STATE_DRAG:
            doDrag(dt);
            break;
        case MODEL_STATE_FALL:
            doFall(dt);
            break;
        case MODEL_STATE_MISS:
            doMiss(dt);
            break;
        case MODEL_STATE_APPEAR:
            doAppear(dt);
            break;
        case MODEL_STATE_SQUAT:
            doSquat(dt);
            break;
        case MODEL_STATE_WIN:
            doWin(dt);
            break;
        default:
            engine::log("model update, unknown state = %d", state_);
            break;
    }
}

// Changes the animation and its loop mode. Repeating the current id returns early, which lets the
// state methods call this every frame without restarting the picture.
void Model::changeAni(int ani) {
    if (isMonster() && vitals_.hp <= 0) engine::logDebug("mCurAni = %d aniID = %d", curAni_, ani);
    if (ani == curAni_) return;
    // Happens before the hurt checks, so the flag is dropped even when the new animation is then
    // refused.
    if (ani != MODEL_ANI_SKILL) attack_.uninterruptible = false;
    if (isMonster() && hasHurtAnimation()) {
        // While the hurt time runs, standing and walking cannot replace the hurt animation, but
        // higher ids such as attacks can. Conversely, the hurt animation is refused once that time
        // is over, so updateTimers has to count it down before asking for the stand.
        if (hurt_.hurtTime > 0 && ani <= MODEL_ANI_MOVE) return;
        if (hurt_.hurtTime <= 0 && ani == MODEL_ANI_HURT) return;
    }
    if (ani != MODEL_ANI_MOVE) walk_.movingToTarget = false;
    curAni_ = ani;
    if (sprite_) sprite_->setCurrentAnimationID(ani);
    updateAniLoop();
}

void Model::updateAniLoop() {
    if (!sprite_) return;
    const bool once =
        curAni_ == MODEL_ANI_ATTACK || curAni_ == MODEL_ANI_DIE || curAni_ == MODEL_ANI_ATTACK_UP || curAni_ > 9;
    // Animations played once stop when they end, which is how an attack sees its animation end; the death drawing
    // then holds the last frame and starts the die timer.
    const int followUp = Sprite::kNoFollowUp;
    sprite_->setCurrentAnimation(curAni_, !once, followUp);
}

void Model::updateAni(float) {
    if (sprite_ && sprite_->isEndFrameInCurrentAnimation()) animationDone(sprite_->getCurrentAnimationID());
}

void Model::animationDone(int ani) {
    if (!World::instance()->isStoryMode() || attack_.showFaceLoopForever) return;
    // Both conditions together mean that only a shown face animation that is itself the death
    // animation stops the unit on its end.
    if (ani != attack_.showFaceAniId || ani != MODEL_ANI_DIE) return;
    life_.pauseAni = true;
    engine::logDebug("animationDone  mPauseAni !!!");
}

void Model::attackDone() {
    changeAni(MODEL_ANI_STAND);
    attack_.uninterruptible = false;
    attack_.lastMountFrame = -1;
    World* world = World::instance();
    if (!world->getBlackBackground()) return;
    world->pauseAllModel(false);
    // Any unit finishing an attack lets the models run again, but only the one that owns the black
    // background takes it down.
    if (world->getBlackBackgroundModel() == this) {
        world->setBlackBackground(false);
        world->setBlackBackgroundModel(nullptr);
        engine::logDebug("========黑屏 完成 %s", getObjName().c_str());
    }
}

bool Model::isAttacking() const {
    // Judged by the animation, not the state: a unit in the attack state that stands waiting for
    // its next blow does not count as attacking.
    return curAni_ == MODEL_ANI_ATTACK || curAni_ == MODEL_ANI_POWER || curAni_ == MODEL_ANI_ATTACK_UP || curAni_ > 9;
}

void Model::doStand(float) {
    if (curAni_ != MODEL_ANI_STAND) changeAni(MODEL_ANI_STAND);
}

void Model::doDrag(float dt) {
    // A unit that dies in the hand is let go, and the death animation is set right after the
    // change to falling.
    if (isDie()) {
        changeState(MODEL_STATE_FALL);
        changeAni(MODEL_ANI_DIE);
        return;
    }
    const engine::Point& target = motion_.fallTarget;
    // The velocity grows with the distance, so the unit slows down as it arrives. At 100 points
    // away on both axes it is (400, 1000), which for a step of 0.016 moves it by 6.4 and 16.
    velocity_ = {(target.x - position_.x) * kDragGainX, (target.y - position_.y) * kDragGainY};
    setPosition(position_.x + velocity_.x * dt, position_.y + velocity_.y * dt);
}

// Moves the unit along its fall. Flyers stay where they are, a storm has its own movement, and
// without gravity the unit hangs in place, horizontally too.
void Model::doFall(float dt) {
    if (canFly()) return;
    if (storm_.state == 1) {
        doFallStorm(dt);
        return;
    }
    if (isDie() && curAni_ != MODEL_ANI_DIE) changeAni(MODEL_ANI_DIE);
    if (!motion_.gravityOn) return;
    const float t = motion_.stateTimer + dt;
    motion_.stateTimer = t;
    if (motion_.parallelAcceleration != 0) velocity_.x += motion_.parallelAcceleration * dt;
    const float x = position_.x + velocity_.x * dt;
    const float g = subChapterGravity();
    // Height is computed afresh from the entry point and the total time, while x is added up step
    // by step. With no starting speed and a combined gravity of 1000, the unit is 20 points below
    // its entry after 0.2 seconds.
    float y = motion_.stateEntryPos.y + velocity_.y * t + g * motion_.gravity * 0.5f * motion_.gravityScale * t * t;
    // Adds the step before it is cut, so the limit on the visible movement does not shorten the
    // fall as canDoSquat sees it.
    motion_.fallDeltaY += y - position_.y;
    // A step of 130 is shown as 95, while one of exactly 100 passes. The next frame again starts
    // from the uncut curve, so the unit catches up later.
    if (y - position_.y > kMaxFallStep) y = position_.y + kCutFallStep;
    setPosition(x, y);
}

bool Model::canDoSquat() const {
    if (identity_.type != MODEL_TYPE_PLAYER) return false;
    engine::logDebug("====canDoSquat =%f %d", static_cast<double>(motion_.fallDeltaY), identity_.job);
    return motion_.fallDeltaY > kSquatFall;
}

bool Model::lastFrameShown() const {
    if (!sprite_) return false;
    const int index = sprite_->getCurrentFrameIndex();
    // The index must be at least 2, so an animation of five frames ends at index 4, while one with
    // fewer than three frames never counts as finished here.
    return index == sprite_->getCurrentFrameCount() - 1 && index >= 2;
}

void Model::doSquat(float) {
    changeAni(MODEL_ANI_SQUAT);
    // The squat lasts as long as its animation; after the last frame the unit starts walking.
    if (!lastFrameShown()) return;
    changeState(MODEL_STATE_MOVE);
    changeAni(MODEL_ANI_MOVE);
    attack_.uninterruptible = false;
}

void Model::doWin(float) {
    changeAni(MODEL_ANI_WIN);
    // Set after changeAni, which clears the flag whenever it switches to the win animation.
    attack_.uninterruptible = true;
    if (!lastFrameShown()) return;
    changeState(MODEL_STATE_STAND);
    changeAni(MODEL_ANI_STAND);
    attack_.uninterruptible = false;
    // Marks the win animation as played through; it is set only after the unit has returned to
    // standing.
    life_.winPose = true;
}
