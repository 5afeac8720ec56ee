/*
 * Drives an eagle that accompanies a unit: it hovers near its follower, flies after it, attacks
 * and carries it. Each update runs the AI, the attack's mount points, the facing and then the
 * state's movement, and stops altogether once the follower is gone. Attacks begin in startAttack
 * and finish when the attack object reports back through attObjDidInActive, which sends the eagle
 * flying again. The follower is looked up anew at each use and may be null.
 */
#include "battle/unit/Eagle.h"

#include <algorithm>
#include <cmath>

#include "battle/attack/AttObj.h"
#include "battle/unit/ModelSprite.h"
#include "battle/world/World.h"
#include "data/battle/AttDataMgr.h"

engine::Ref<Eagle> Eagle::initWithSprID(const std::string& file) {
    // Without a body sprite no eagle is made, and the caller gets null.
    engine::Ref<ModelSprite> body = ModelSprite::createWithFile(file);
    if (!body) return nullptr;
    engine::Ref<Eagle> eagle(new Eagle());
    eagle->setSprite(body);
    return eagle;
}

// --- set-up -------------------------------------------------------------------------------------------------------

void Eagle::setFollower(Model* follower) {
    if (!follower) return;
    follower_ = follower;
    flyTarget_ = follower->getPosition();
    attack_.normal = follower->attack().normal;
}

void Eagle::setEagleAttProp1(int attackId) {
    if (attackId <= 0) return;
    // An id without data leaves the earlier attack in place.
    if (const AttProp* prop = AttDataMgr::instance().getAttProp(attackId)) attack_.critical = *prop;
}

void Eagle::setEagleAttProp2(int attackId) {
    if (attackId <= 0) return;
    if (const AttProp* prop = AttDataMgr::instance().getAttProp(attackId)) attack_.skill = *prop;
}

void Eagle::setCurAttProp(int attackId) {
    if (attackId == 0) return;
    if (const AttProp* prop = AttDataMgr::instance().getAttProp(attackId)) attack_.current = *prop;
}

engine::Point Eagle::getVelocity(const engine::Point& p, float k) const {
    // The result is distance times k per second, so k is the inverse of the flight time: from x
    // 100 to x 300, k 1 gives 200 and takes one second, while k 2 would take half of that.
    return {(p.x - position_.x) * k, (p.y - position_.y) * k};
}

void Eagle::setPosition(float x, float y) {
    Model::setPosition(x, y);
    // Read back from the base class after its setter has run, so the sprite shows the position
    // that was really stored.
    if (sprite_) sprite_->setPosition(position_);
}

void Eagle::resetEaglePosiont() {
    if (Model* follower = follower_.get()) setPosition(follower->getPosition().x, follower->getPosition().y - 300);
}

void Eagle::requestRelease() {
    clearAllStatus();
    nearEnemy_ = nullptr;
}

// --- frame --------------------------------------------------------------------------------------------------------

bool Eagle::followerGone() const {
    Model* follower = follower_.get();
    // A dead follower that is not yet removed still counts as present, so the eagle goes on
    // updating and drawing.
    return !follower || (follower->isDie() && follower->isRemoved());
}

void Eagle::update(float dt) {
    if (followerGone()) return;
    modelAI(dt);
    if (isAttacking()) doAttack(dt);
    updateFace();
    handleState(dt);
    if (sprite_) sprite_->update(dt);
    // Counted down last, so the facing step of this frame still sees the lock as the previous
    // frame left it.
    if (turnLock_ > 0) turnLock_ -= dt;
}

void Eagle::doAttack(float) {
    if (!sprite_) return;
    const int frame = sprite_->getCurrentFrameIndex();
    // A sprite frame can last several updates; this lets its mount points act once instead of on
    // every update.
    if (frame == attack_.lastMountFrame) return;
    Model::handleAttackMountPoint();
    attack_.lastMountFrame = frame;
}

bool Eagle::isAttacking() const { return eagleState_ == EAGLE_STATE_SWOOP || eagleState_ == EAGLE_STATE_SKILL; }

void Eagle::draw() {
    if (hidden_ || followerGone() || !sprite_) return;
    sprite_->drawSprite();
}

// --- facing -------------------------------------------------------------------------------------------------------

void Eagle::takeFollowerTarget() {
    if (Model* follower = follower_.get()) nearEnemy_ = follower->getNearEnemy();
}

void Eagle::updateFace() {
    if (turnLock_ > 0) return;
    takeFollowerTarget();
    int dir = getFaceDir();
    Model* follower = follower_.get();
    // After the game is over the eagle looks where its follower looks, not at an enemy.
    if (follower && World::instance()->isGameOver()) dir = follower->getDir();
    changeFace(dir);
}

int Eagle::getFaceDir() const {
    // The enemy comes first, then the follower. With neither, the eagle is compared with itself
    // and faces left.
    engine::Point reference = position_;
    if (nearEnemy_) {
        reference = nearEnemy_->getPosition();
    } else if (Model* follower = follower_.get()) {
        reference = follower->getPosition();
    }
    return reference.x > position_.x ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT;
}

void Eagle::changeFace(int dir) {
    // The lock is tested here too, because the carry state and the end of a swoop call this
    // directly.
    if (turnLock_ > 0 || dir == dir_) return;
    dir_ = dir;
    if (sprite_) sprite_->setFlipX(dir == OBJ_DIR_LEFT);
}

// --- states -------------------------------------------------------------------------------------------------------

bool Eagle::followerFar() const {
    Model* follower = follower_.get();
    if (!follower) return false;
    const float dx = follower->getPosition().x - position_.x, dy = follower->getPosition().y - position_.y;
    // Squares are compared, which gives the same answer without a root.
    return dx * dx + dy * dy > kFollowDistance * kFollowDistance;
}

void Eagle::reAim() {
    Model* follower = follower_.get();
    if (!follower) return;
    const engine::Point& at = follower->getPosition();
    // The target lies behind the follower's back and above it, with both coordinates kept from
    // going under the minimum.
    const float x = follower->getDir() == OBJ_DIR_RIGHT ? at.x - kBehindX : at.x + kBehindX;
    const engine::Point target(std::max(x, kMinCoordinate), std::max(at.y - kAboveY, kMinCoordinate));
    changeState(EAGLE_STATE_FLY);
    velocity_ = getVelocity(target, 1.0f);
    flyTarget_ = target;
}

void Eagle::handleState(float dt) {
    switch (eagleState_) {
        case EAGLE_STATE_HOVER:
            changeAni(EAGLE_ANI_FLY);
            if (followerFar()) reAim();
            break;
        case EAGLE_STATE_FLY:
            changeAni(EAGLE_ANI_FLY);
            // Arrival is judged per axis with a tolerance, since a step of velocity times dt
            // rarely lands exactly on the target.
            if (std::fabs(flyTarget_.x - position_.x) < kArriveTolerance &&
                std::fabs(flyTarget_.y - position_.y) < kArriveTolerance) {
                changeState(EAGLE_STATE_HOVER);
                velocity_ = {0, 0};
            }
            // Also runs right after an arrival: if the follower is far again, the hover state just
            // set is replaced by a new flight in the same frame.
            if (followerFar()) reAim();
            fly(dt);
            break;
        case EAGLE_STATE_SWOOP:
            changeAni(EAGLE_ANI_SWOOP);
            // Not drawn during the swoop; leaving the state through changeState makes the eagle
            // visible again.
            hidden_ = true;
            break;
        case EAGLE_STATE_SKILL:
            changeAni(EAGLE_ANI_SKILL);
            break;
        case EAGLE_STATE_CARRY:
            if (Model* follower = follower_.get()) {
                const engine::Point& at = follower->getPosition();
                setPosition(follower->getDir() == OBJ_DIR_RIGHT ? at.x + kCarryX : at.x - kCarryX, at.y - kCarryY);
                changeFace(follower->getDir());
            }
            changeAni(EAGLE_ANI_CARRY);
            break;
        default:
            break;
    }
}

void Eagle::fly(float dt) {
    velocity_.x += acceleration_.x * dt;
    velocity_.y += acceleration_.y * dt;
    setPosition(position_.x + velocity_.x * dt, position_.y + velocity_.y * dt);
}

void Eagle::changeState(int state) {
    if (state != EAGLE_STATE_SWOOP) hidden_ = false;
    eagleState_ = state;
}

void Eagle::changeAni(int ani) {
    // The state handler asks for its animation every frame, and without this test it would restart
    // each time.
    if (ani == eagleAni_) return;
    eagleAni_ = ani;
    if (!sprite_) return;
    sprite_->setCurrentAnimation(ani, ani == EAGLE_ANI_CARRY, EAGLE_ANI_FLY);
    sprite_->setState(Sprite::State::kPlaying);
}

// --- attacks and riding -------------------------------------------------------------------------------------------

void Eagle::startAttack(int kind) {
    turnLock_ = 0;
    // A new attack handles the mount points of its first frame even when the last one ended on that frame index.
    attack_.lastMountFrame = -1;
    if (kind == 0) {
        setCurAttProp(attack_.critical.mId);
        changeState(EAGLE_STATE_SWOOP);
        attackStart_ = position_;
        // Set by hand because changeAni would skip a swoop that is already current. The direct
        // call below restarts it, and the state handler then finds nothing to change.
        eagleAni_ = EAGLE_ANI_SWOOP;
        if (sprite_) {
            sprite_->setCurrentAnimation(EAGLE_ANI_SWOOP, false, EAGLE_ANI_FLY);
            sprite_->setState(Sprite::State::kPlaying);
        }
    } else {
        setCurAttProp(attack_.skill.mId);
        changeState(EAGLE_STATE_SKILL);
    }
    takeFollowerTarget();
}

void Eagle::attObjDidInActive(AttObj* obj) {
    if (!obj) return;
    if (eagleState_ == EAGLE_STATE_SWOOP) {
        hidden_ = false;
        setPosition(obj->getPosition());
        // Must follow the jump to the attack object's position, since the velocity is measured
        // from where the eagle now is back to where the swoop began.
        velocity_ = getVelocity(attackStart_, kFastFlight);
        flyTarget_ = attackStart_;
        changeState(EAGLE_STATE_FLY);
        changeFace(dir_ == OBJ_DIR_LEFT ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT);
        // Locked only after the turn, because changeFace does nothing while the lock runs. The
        // eagle thus keeps its back to the target on the way home.
        turnLock_ = kTurnLockAfterSwoop;
        return;
    }
    // The end of an attack does not interrupt carrying.
    if (eagleState_ != EAGLE_STATE_CARRY) changeState(EAGLE_STATE_FLY);
    if (Model* follower = follower_.get()) follower->attObjDidInActive(obj);
}

void Eagle::takeOnEagle(bool on) {
    if (on) {
        changeState(EAGLE_STATE_CARRY);
        return;
    }
    changeState(EAGLE_STATE_FLY);
    // Letting go sends the eagle straight up from where it is, as y shrinks upwards.
    flyTarget_ = {position_.x, position_.y - kDropRise};
    velocity_ = getVelocity(flyTarget_, kFastFlight);
}
