// Walking, flying, jumping, fleeing, knock-backs, launches and storms of a unit, and its place in the visible area.
#include <cmath>
#include <cstdlib>

#include "battle/attack/AttObj.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/Camera.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/monster/MonsterDataMgr.h"

namespace {

// Farthest distance, on each axis, of a wander target from where the unit is now.
constexpr int kWanderReach = 60;
constexpr float kWanderLegShare = 0.25f;
constexpr float kEscapeVerticalSpeed = 300.0f;
// A target closer than this on both axes counts as the present place and starts no walk.
constexpr float kSameSpot = 2.2e-16f;
constexpr int kFollowDistance = 30;
constexpr float kEscapeNear = 200.0f;
// Keeps the escape point this far inside both ends of the visual area.
constexpr float kEscapeMargin = 100.0f;
constexpr float kEscapeResetChance = 0.5f;
constexpr int kEscapeResetDrawId = 10;
constexpr float kJumpStartPause = 0.5f;
constexpr float kFlyAimSeconds = 1.0f;
// A launch: lift 30 to 79 points, 2400 to 2999 points per second across, 700 to 900 back against it.
constexpr int kLaunchLiftMin = 30, kLaunchLiftMax = 80, kLaunchSpeedMin = 2400, kLaunchSpeedMax = 3000;
// The upward speed is negative because y grows downward.
constexpr float kLaunchAccMin = 700, kLaunchAccSpan = 200, kLaunchUpSpeed = -400;
constexpr float kStormSpeedX = 800, kStormSpeedY = 50, kStormLift = 40;
// A unit thrown out of a storm stands frozen this long once it lands.
constexpr float kStormReleaseFreeze = 2.0f;

}  // namespace

// --- walking -----------------------------------------------------------------------------------------------------

void Model::moveTo(int dir) {
    // Turning comes first and does not depend on movable: a unit that cannot move still faces dir,
    // but stands.
    if (dir_ != dir) setDir(dir);
    if (motion_.movable) {
        changeState(MODEL_STATE_MOVE);
        changeAni(MODEL_ANI_MOVE);
    } else {
        changeState(MODEL_STATE_STAND);
        changeAni(MODEL_ANI_STAND);
    }
}

bool Model::isMoveTo(const Model* target) const {
    if (motion_.moveType != MODEL_MOVE_FOLLOW || !target) return false;
    // The distance is cut to whole points before the comparison: 30.9 counts as 30 and is not far
    // enough, 31 is.
    return std::abs(static_cast<int>(target->getPosition().x - position_.x)) > kFollowDistance;
}

// Starts a walk that doMoveTo carries on step by step. A call during a walk is ignored, so the
// first target holds until the unit arrives.
void Model::setMovingTarget(const engine::Point& target) {
    if (!canMove() || walk_.movingToTarget) return;
    if (std::fabs(target.x - position_.x) < kSameSpot && std::fabs(target.y - position_.y) < kSameSpot) return;
    // The side of the target is fixed at the start; shouldStopMoving uses it to tell when the unit
    // has passed the target.
    walk_.towardLowerX = position_.x > target.x;
    walk_.start = position_;
    walk_.target = walk_.horizontalOnly ? engine::Point(target.x, position_.y) : target;
    walk_.arrived = false;
    walk_.movingToTarget = true;
    changeState(MODEL_STATE_MOVE);
    changeAni(MODEL_ANI_MOVE);
    // Set once more so that it holds whatever changeState and changeAni did to it.
    walk_.movingToTarget = true;
    const float dx = walk_.target.x - position_.x, dy = walk_.target.y - position_.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The direction is scaled separately on each axis. With dx 30, dy 40 and an escape velocity of
    // 200 the length is 50 and the velocity (120, 240). The length can be 0 when horizontalOnly
    // drops the only difference, hence the check before dividing.
    walk_.velocity = length > 0 ? engine::Point(dx / length * getEscapeVelocity(), dy / length * kEscapeVerticalSpeed)
                                : engine::Point(0, 0);
    setDir(walk_.target.x > position_.x ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT);
}

void Model::setMovingTarget(const engine::Point& target, CallBackData* callback) {
    // Without a callback no walk starts either; use the other overload for a plain walk.
    if (!callback) return;
    setMovingTarget(target);
    walk_.callback = callback;
}

void Model::doMoveTo(float dt) {
    if (walk_.arrived) return;
    // Tested before the step, so the unit stops on the call after it passed the target and stays
    // where that last step took it.
    if (shouldStopMoving()) {
        cleanEscapeData();
        walk_.arrived = true;
        changeState(MODEL_STATE_STAND);
        // Cleared before the callback runs, since setMovingTarget refuses a new walk while this
        // flag is set. The callback can thus start the next one.
        walk_.movingToTarget = false;
        handleMovingCallBack();
        return;
    }
    setPosition(position_.x + walk_.velocity.x * dt, position_.y + walk_.velocity.y * dt);
}

bool Model::shouldStopMoving() const {
    // Only x decides; y is not looked at. The comparison is strict: walking right to 100, the unit
    // goes on at 100 and stops at 101.
    return walk_.towardLowerX ? position_.x < walk_.target.x : position_.x > walk_.target.x;
}

void Model::handleMovingCallBack() {
    // Moved out of the member first. The local Ref keeps the callback alive while it runs, and a
    // new callback stored by it during the run is not wiped afterwards.
    engine::Ref<CallBackData> callback = std::move(walk_.callback);
    walk_.callback = nullptr;
    if (!callback) return;
    callback->run();
    engine::logDebug("%s model event call back!!!", getObjName().c_str());
}

// --- fleeing -----------------------------------------------------------------------------------------------------

float Model::getEscapeDistance() const {
    const MonsterData* row = MonsterDataMgr::instance().getMonster(identity_.monsterId);
    if (!row) {
        engine::log("getEscapeDistance is nil: mMonsterID=%d", identity_.monsterId);
        return 0;
    }
    // The distance comes from the monster table. A missing row gives 0 above, which getEscapePoint
    // takes as staying in place.
    return static_cast<float>(row->mEscape);
}

float Model::getEscapeVelocity() const {
    // The player's character uses its own speed; others take theirs from the monster table, or 0
    // without a row.
    if (isMyPlayer()) return motion_.speed.x;
    const MonsterData* row = MonsterDataMgr::instance().getMonster(identity_.monsterId);
    return row ? static_cast<float>(row->mVelocityX) : 0.0f;
}

// Monsters flee only when the table gives them both a speed and an escape distance and an enemy is
// known.
bool Model::shouldEscape() {
    if (walk_.noEscape || isOwnMember() || hurt_.hurtTime > 0 || walk_.movingToTarget) return false;
    const MonsterData* row = MonsterDataMgr::instance().getMonster(identity_.monsterId);
    if (!row || row->mVelocityX == 0 || row->mEscape == 0 || !nearEnemy_) return false;
    // Both limits are strict: the hits must exceed the maximum, and the enemy must be nearer than
    // 200 points in x.
    return walk_.hitCount > getMaxBeAttackCount() && std::fabs(nearEnemy_->getPosition().x - position_.x) < kEscapeNear;
}

engine::Point Model::getEscapePoint() {
    const float d = getEscapeDistance();
    if (d == 0) return position_;
    const Camera& camera = Camera::instance();
    const int left = static_cast<int>(camera.getVisualAreaLeft() + kEscapeMargin);
    const int right = static_cast<int>(camera.getVisualAreaRight() - kEscapeMargin);
    const bool targetLeft = nearEnemy_ && nearEnemy_->getPosition().x < position_.x;
    int n = 0;
    // Runs away from the enemy, and turns to the other side if that would leave the area. At x 900
    // with d 300, right 1000 and the enemy on the left, 1200 is too far, so n becomes 600. Without
    // an enemy the unit goes left first.
    if (targetLeft) {
        n = static_cast<int>(position_.x + d);
        if (n > right) n = static_cast<int>(position_.x - d);
    } else {
        n = static_cast<int>(position_.x - d);
        if (n < left) n = static_cast<int>(position_.x + d);
    }
    // Needed when neither side has room for the full distance; the point then lies on the nearer
    // limit.
    n = std::min(std::max(n, left), right);
    return {static_cast<float>(n), position_.y};
}

void Model::escapeFromModel(Model* target) {
    if (target && !walk_.movingToTarget) setMovingTarget(getEscapePoint());
    // Drawn on each call, even when no walk was started above. Half of the time the attack cycle
    // starts again from 0.
    if (World::instance()->fightRandom(kEscapeResetChance, kEscapeResetDrawId)) attack_.cycleCount = 0;
}

// --- flying and jumping ------------------------------------------------------------------------------------------

void Model::setMoveType(int type) {
    // Setting the same type again must not restart a jump that is under way.
    if (type == motion_.moveType) return;
    motion_.moveType = type;
    if (type == MODEL_MOVE_JUMP) resetJumpParameter();
}

// Entering the wander state picks a leg at once; another state aims at the nearest enemy and
// starts its timer from 0. Setting the present state again changes nothing.
void Model::setFlyState(int state) {
    if (state == motion_.flyState) return;
    motion_.flyState = state;
    if (state == MODEL_FLY_WANDER) {
        resetRandomMove();
    } else {
        resetFlyMove();
        motion_.stateTimer = 0;
    }
}

void Model::resetFlyMove() {
    Model* target = findNearEnemy();
    if (!target) {
        // Without an enemy the unit falls back to wandering. No leg is chosen here, but doFly and
        // setFlyState leave the timer at 0, so the next wander step of doFly picks one.
        motion_.flyState = MODEL_FLY_WANDER;
        return;
    }
    const float a = std::atan2(target->getPosition().y - position_.y, target->getPosition().x - position_.x);
    // speed.x is used on both axes, so the unit flies equally fast in every direction.
    velocity_ = {motion_.speed.x * std::cos(a), motion_.speed.x * std::sin(a)};
}

void Model::resetRandomMove() {
    const int r1 = UnitRandom::between(-kWanderReach, kWanderReach);
    const int r2 = UnitRandom::between(-kWanderReach, kWanderReach);
    motion_.fallTarget = {position_.x + static_cast<float>(r1), position_.y + static_cast<float>(r2)};
    const float walk = motion_.speed.x, jump = motion_.speed.y;
    // The time for one leg, from the ratio of total to walking speed. With speeds 60 and 80 it is
    // 100 / 60 * 0.25, about 0.42. A walking speed of 0 gives 0, which avoids the division and
    // leaves the unit still.
    const float leg = walk != 0 ? std::sqrt(walk * walk + jump * jump) / walk * kWanderLegShare : 0.0f;
    motion_.stateTimer = leg;
    // Chosen so that the leg just covers the offset: a longer way within the same time means a
    // higher speed.
    velocity_ = leg > 0 ? (motion_.fallTarget - position_) * (1.0f / leg) : engine::Point(0, 0);
}

void Model::resetJumpParameter() {
    motion_.stateTimer = 0;
    // doJump computes the height from this point, so it must be the place of the take-off.
    motion_.stateEntryPos = position_;
    velocity_ = {dir_ == OBJ_DIR_LEFT ? -motion_.jumpForce.x : motion_.jumpForce.x, motion_.jumpForce.y};
    motion_.jumpStartPause = kJumpStartPause;
}

void Model::setJumpForceX(float fx, float fy, float angle) {
    // The angle is in radians. Each force is scaled on its own axis: angle 0 gives (fx, 0).
    motion_.jumpForce = {std::cos(angle) * fx, std::sin(angle) * fy};
}

// --- pushes ------------------------------------------------------------------------------------------------------

void Model::backUp(Model* attacker, int) {
    hurt_.backTime = kKnockBackTime;
    // The unit is pushed the way the attacker faces, or to the right when there is no attacker.
    hurt_.backDir = attacker ? attacker->getDir() : OBJ_DIR_RIGHT;
}

void Model::setStartBacking(int dir) {
    // Set below by the launch itself, so a unit already launched is not launched again on top of
    // it.
    if (motion_.dragRelease) return;
    const int lift = UnitRandom::between(kLaunchLiftMin, kLaunchLiftMax);
    setPosition(position_.x, position_.y - static_cast<float>(lift));
    float speed = static_cast<float>(UnitRandom::between(kLaunchSpeedMin, kLaunchSpeedMax));
    if (dir == OBJ_DIR_LEFT) speed = -speed;
    const float unit = UnitRandom::unit();
    float acceleration = kLaunchAccMin + kLaunchAccSpan * unit;
    // The acceleration gets the sign opposite to the speed and so works as a brake: a launch to
    // the right at 2500 goes with, say, -800, one to the left at -2500 with +800.
    if (dir != OBJ_DIR_LEFT) acceleration = -acceleration;
    motion_.launchVelocity = {speed, kLaunchUpSpeed};
    setBackingVelocity(motion_.launchVelocity);
    motion_.dragRelease = true;
    setParallelAcceleration(acceleration);
    engine::logDebug("acc =%f, vx =%f, vy=%f", static_cast<double>(acceleration), static_cast<double>(speed),
                     static_cast<double>(kLaunchUpSpeed));
}

// --- storms ------------------------------------------------------------------------------------------------------

void Model::beginStormFall(AttObj* storm) {
    // State 1 means that the unit is already held by a storm; a second one does not take it over.
    if (!storm || storm_.state == 1) return;
    // The unit starts out facing against the storm's direction.
    setDir(storm->getDir() == OBJ_DIR_LEFT ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT);
    // Must be stored before the next call, which reads the storm from here to work out the limits.
    storm_.obj = storm;
    updateStormBox();
    storm_.state = 1;
    storm_.velocity = {kStormSpeedX, kStormSpeedY};
    setPosition(position_.x, position_.y - kStormLift);
}

void Model::updateStormBox() {
    AttObj* storm = storm_.obj.get();
    // A storm that ended sets the unit free, whether its manager still lists it or has let it go.
    const bool ended = storm ? !storm->isActive() : storm_.state == 1;
    if (ended) escapeFromStorm(kStormReleaseFreeze);
    // The limits are left as they were when there is nothing to follow.
    if (!storm || ended) return;
    Sprite* stormSprite = storm->getSprite();
    if (!stormSprite) return;
    const engine::Rect box = stormSprite->getBoundingBoxByAniID(0);
    const engine::Point& at = storm->getPosition();
    const float halfWidth = sprite_ ? static_cast<float>(sprite_->getSpriteMaxWidth()) / 2 : 0;
    const float height = sprite_ ? static_cast<float>(sprite_->getSpriteMaxHeight()) : 0;
    // The limits are for the unit's centre, so half its width is taken off at both ends. A storm
    // at x 500 with a box from -100 to 100 and a half width of 20 gives 420 to 580.
    storm_.minX = at.x + box.minX() + halfWidth;
    storm_.maxX = at.x + box.maxX() - halfWidth;
    storm_.minY = at.y + box.midY() + height;
    storm_.maxY = at.y + box.maxY();
}

void Model::doFallStorm(float dt) {
    updateStormBox();
    // Read only after updateStormBox, which may just have let the unit go and cleared the pointer.
    AttObj* storm = storm_.obj.get();
    if (!storm) return;
    const float own = std::fabs(storm_.velocity.x), carried = std::fabs(storm->getVelocity().x);
    // Moving with the storm adds its speed, moving against it leaves the difference: 800 and 300
    // give 1100 or 500.
    const float speed = dir_ == storm->getDir() ? own + carried : std::fabs(own - carried);
    float x = position_.x + (dir_ == OBJ_DIR_LEFT ? -speed : speed) * dt;
    float y = position_.y - std::fabs(velocity_.y) * dt;
    // At a limit the unit is put back on it and turned round, so it swings from side to side
    // inside the storm.
    if (x <= storm_.minX) {
        x = storm_.minX;
        setDir(OBJ_DIR_RIGHT);
    } else if (x >= storm_.maxX) {
        x = storm_.maxX;
        setDir(OBJ_DIR_LEFT);
    }
    y = std::min(std::max(y, storm_.minY), storm_.maxY);
    setPosition(x, y);
}

void Model::escapeFromStorm(float freezeTime) {
    storm_.state = 0;
    storm_.obj = nullptr;
    // The freeze is only noted here as pending; this method does not start it.
    hurt_.pendingFreezeTime = freezeTime;
}

// --- the visible area --------------------------------------------------------------------------------------------
// The camera's visual area limits, the part of the map the camera may ever show, bound a unit; where the camera
// looks at the moment does not.

void Model::getMovingRange(float* left, float* right) {
    const Camera& camera = Camera::instance();
    const float mapWidth = World::instance()->getMapSize().width;
    float l = camera.getVisualAreaLeft(), r = camera.getVisualAreaRight();
    // Once the game is over the player's own members may walk the whole map.
    if (isOwnMember() && World::instance()->isGameOver()) {
        l = 0;
        r = mapWidth;
    } else {
        // A unit still outside the area, or at its rim, gets the limit on that side opened to the
        // map's end. With the plain limit it would be out of range on its way in.
        switch (isModelInsideNotVisualArea()) {
            case 1:
                l = 0;
                break;
            case 2:
                r = mapWidth;
                break;
            default:
                break;
        }
    }
    // While this is off, isModelInsideNotVisualArea answers 0 and isModelOutSideMap false.
    motion_.visibleAreaFlag = true;
    // A caller that needs only one end can pass null for the other.
    if (left) *left = l;
    if (right) *right = r;
}

int Model::isModelInsideNotVisualArea() {
    if (!motion_.visibleAreaFlag) return 0;
    const Camera& camera = Camera::instance();
    const float half = bodySize_.x / 2, x = position_.x;
    // 1 is the left strip, 2 the right one and 0 neither. With a left limit of 200 and a body 60
    // wide, x from 0 to 230 gives 1, so a unit touching the limit from inside counts too.
    if (x >= 0 && x <= camera.getVisualAreaLeft() + half) return 1;
    if (x >= camera.getVisualAreaRight() - half && x <= World::instance()->getMapSize().width) return 2;
    return 0;
}

bool Model::isModelOutSideMap() {
    if (!motion_.visibleAreaFlag) return false;
    const Camera& camera = Camera::instance();
    const float half = bodySize_.x / 2, x = position_.x;
    // Stricter than the test above, since the whole body must be outside: with a limit of 200 and
    // a width of 60, x must be 170 or less.
    return (x >= 0 && x <= camera.getVisualAreaLeft() - half) ||
           (x >= camera.getVisualAreaRight() + half && x <= World::instance()->getMapSize().width);
}

bool Model::isModelOutSideMapVertical() {
    // Looks at the top edge only, and does not depend on visibleAreaFlag.
    return position_.y >= 0 && position_.y <= Camera::instance().getVisualAreaTop() - bodySize_.y / 2;
}

engine::Rect Model::getModelStaticBoundingBox() {
    const float w = sprite_ ? static_cast<float>(sprite_->getSpriteMaxWidth()) : 0;
    const float h = sprite_ ? static_cast<float>(sprite_->getSpriteMaxHeight()) : 0;
    // Built from the sprite's largest size, so it does not change from frame to frame. The
    // position is the middle of its lower edge: 80 by 120 at (300, 400) starts at (260, 280).
    return {position_.x - w / 2, position_.y - h, w, h};
}

engine::Rect Model::getModelAbsoluteBoundingBox(const engine::Rect&) {
    engine::Rect box = sprite_ ? sprite_->getBoundingBoxByAniID(0) : engine::Rect();
    box.origin = box.origin + position_;
    return box;
}

engine::Point Model::getModelSize() {
    const engine::Rect box = getModelCollisonBox();
    return {box.size.width, box.size.height};
}

// --- moving by type ----------------------------------------------------------------------------------------------

void Model::doMove(float dt) {
    if (hurt_.hurtTime > 0 || !sprite_) return;
    // Position follows animation: without the move animation a unit stays put, except for
    // PLAYER_JOB_6.
    if (sprite_->getCurrentAnimationID() != MODEL_ANI_MOVE && identity_.job != PLAYER_JOB_6) return;
    // A walk to a target replaces the movement by type, and clampToMap is not applied to it.
    if (walk_.movingToTarget) {
        doMoveTo(dt);
        return;
    }
    doMoveByType(dt);
    clampToMap();
}

void Model::doMoveByType(float dt) {
    switch (motion_.moveType) {
        case MODEL_MOVE_WALK:
        case MODEL_MOVE_FOLLOW:
            // velocity_.x has no direction of its own here; dir_ gives the sign.
            setPosition(position_.x + (dir_ == OBJ_DIR_LEFT ? -velocity_.x : velocity_.x) * dt, position_.y);
            break;
        case MODEL_MOVE_JUMP:
            doJump(dt);
            break;
        case MODEL_MOVE_FLY_TO_TARGET:
        case MODEL_MOVE_RANDOM_FLY:
            doFly(dt);
            break;
        default:
            break;
    }
}

void Model::doJump(float dt) {
    if (onGround_) {
        motion_.jumpStartPause -= dt;
        // A unit on the ground waits out its pause before it takes off.
        if (motion_.jumpStartPause > 0) return;
        // Takes the present place as the new take-off point, sets the time back to 0 and refills
        // the pause for the next landing.
        resetJumpParameter();
        onGround_ = false;
    }
    motion_.stateTimer += dt;
    const float t = motion_.stateTimer;
    const float x = position_.x + velocity_.x * dt;
    // x is added up step by step, but y is computed from the take-off and the whole time, so frame
    // length does not bend the arc. With velocity -400 and gravity 800 the unit is 100 above the
    // start at t 0.5 and level with it at t 1.
    const float y = motion_.stateEntryPos.y + velocity_.y * t + 0.5f * motion_.gravity * t * t;
    setPosition(x, y);
}

void Model::doFly(float dt) {
    if (motion_.flyState == MODEL_FLY_TO_TARGET) {
        motion_.stateTimer += dt;
        // The enemy may have moved, so the course is set again at this interval and stays straight
        // in between.
        if (motion_.stateTimer >= kFlyAimSeconds) {
            motion_.stateTimer = 0;
            resetFlyMove();
        }
        setPosition(position_.x + velocity_.x * dt, position_.y + velocity_.y * dt);
        return;
    }
    // Wandering is for MODEL_MOVE_RANDOM_FLY; a unit of the other flying type stays where it is in
    // this state.
    if (motion_.moveType != MODEL_MOVE_RANDOM_FLY) return;
    motion_.stateTimer -= dt;
    if (motion_.stateTimer <= 0) resetRandomMove();
    const float y = position_.y + velocity_.y * dt;
    // A step that would bring the unit closer than half its height to the top of the map loses its
    // vertical part; the horizontal part still counts.
    setPosition(position_.x + velocity_.x * dt, y >= bodySize_.y / 2 ? y : position_.y);
}

void Model::clampToMap() {
    // Half the widest frame is kept free at both ends. With a width of 80 on a map of 2000, x
    // stays between 40 and 1960.
    const float half = sprite_ ? static_cast<float>(sprite_->getSpriteMaxWidth()) / 2 : 0;
    const float mapWidth = World::instance()->getMapSize().width;
    float x = position_.x;
    bool atEdge = false;
    if (x < half) {
        x = half;
        atEdge = true;
    } else if (x > mapWidth - half) {
        x = mapWidth - half;
        atEdge = true;
    }
    if (x != position_.x) setPosition(x, position_.y);
    // A walker held at the edge changes to standing instead of walking on the spot. A unit in the
    // air or one that can fly is merely held, keeping its state.
    if (atEdge && onGround_ && !canFly()) {
        changeState(MODEL_STATE_STAND);
        changeAni(MODEL_ANI_STAND);
    }
}

float Model::subChapterGravity() const { return World::instance()->rules().sectionAntiGravity(); }
