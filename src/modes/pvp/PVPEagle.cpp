/*
 * Plays a rider's extra attack as a small state machine. startAttack picks the attack data, the
 * state and the place beside the defender; update then follows the sprite's frames through
 * doAttack until the animation wraps. When the attack object ends, attObjDidInActive brings a
 * swooping eagle back and starts a rest, during which its facing is frozen.
 */
#include "modes/pvp/PVPEagle.h"

#include "battle/unit/ModelSprite.h"
#include "battle/world/World.h"
#include "data/battle/AttDataMgr.h"

engine::Ref<PVPEagle> PVPEagle::initWithSprID(const std::string& file) {
    engine::Ref<ModelSprite> body = ModelSprite::createWithFile(file);
    if (!body) return nullptr;
    engine::Ref<PVPEagle> eagle(new PVPEagle());
    eagle->initWithID(kEagleId, eagle->getObjType());
    eagle->setObjName(kEagleName);
    eagle->setMonsterID(kEagleMonsterId);
    eagle->setSprite(body.get());
    eagle->setBattling(true);
    return eagle;
}

// --- set-up ---------------------------------------------------------------------------------------------------------

void PVPEagle::setFollower(PVPModel* follower) {
    follower_ = follower;
    // A null follower just clears the link; the follow point and the normal attack stay as they
    // were.
    if (!follower) return;
    followPoint_ = follower->getPosition();
    attack_.normal = follower->attack().normal;
}

void PVPEagle::setEagleAttProp1(int attackId) {
    // The table row is copied, and an unknown id keeps the earlier attack data.
    if (const AttProp* prop = AttDataMgr::instance().getAttProp(attackId)) attack1_ = *prop;
}

void PVPEagle::setEagleAttProp2(int attackId) {
    if (const AttProp* prop = AttDataMgr::instance().getAttProp(attackId)) attack2_ = *prop;
}

void PVPEagle::setCurAttProp(int attackId) {
    if (const AttProp* prop = AttDataMgr::instance().getAttProp(attackId)) attack_.current = *prop;
}

void PVPEagle::resetEaglePosiont() {
    PVPModel* follower = follower_.get();
    if (!follower) return;
    const engine::Point home = follower->getHomePoint();
    // Smaller y is higher up. For a side A rider with home point (423, 370) the eagle waits at
    // (373, 270); side B mirrors the x offset.
    setPosition(getCamp() == PVP_FACTION_B ? home.x + kBehindX : home.x - kBehindX, home.y - kAboveY);
}

void PVPEagle::setPosition(float x, float y) {
    Model::setPosition(x, y);
    if (sprite_) sprite_->setPosition(position_);
}

void PVPEagle::requestRelease() {
    clearAllStatus();
    nearEnemy_ = nullptr;
}

// --- the attack -----------------------------------------------------------------------------------------------------

void PVPEagle::startAttack(int kind) {
    attacking_ = true;
    restTimer_ = 0;
    // Starting at -1 makes frame 0 count as a new frame and not as a wrap.
    lastFrame_ = -1;
    if (kind == 0) {
        attack_.current = attack1_;
        changeEagleState(EAGLE_STATE_SWOOP);
        // Saved before the jump below, because attObjDidInActive returns the eagle to this point.
        rememberedPoint_ = position_;
        // Set directly so that handleState finds the swoop already running and doesn't start it a
        // second time.
        eagleAni_ = EAGLE_ANI_SWOOP;
        if (sprite_) {
            sprite_->setCurrentAnimation(EAGLE_ANI_SWOOP, false, EAGLE_ANI_FLY);
            sprite_->setCurrentFrameIndex(0);
        }
    } else {
        attack_.current = attack2_;
        changeEagleState(EAGLE_STATE_SKILL);
    }
    PVPModel* follower = follower_.get();
    if (!follower) return;
    setNearEnemy(follower->getNearEnemy());
    setPosition(getEagleBattlePosition());
}

engine::Point PVPEagle::getEagleBattlePosition() const {
    PVPModel* follower = follower_.get();
    PVPModel* defender = follower ? follower->getDefenseChar() : nullptr;
    // Without a defender the eagle stays where it is.
    if (!defender) return position_;
    const engine::Point home = defender->getHomePoint();
    // The eagle stands on the side it faces away from: facing right at a defender with home point
    // (643, 370), it goes to (523, 270).
    return {getDir() == OBJ_DIR_LEFT ? home.x + kBesideDefender : home.x - kBesideDefender, home.y - kAboveY};
}

void PVPEagle::doAttack(float) {
    if (!sprite_) return;
    const int frame = sprite_->getCurrentFrameIndex();
    // A falling frame index means the animation has wrapped or given way to its follow-up. With
    // the frames 0, 0, 1, 2, 0 the mount points are handled at 0, 1 and 2, and the last 0 delivers
    // the blow and ends the attack.
    if (frame < lastFrame_) {
        deliverBlow();
        attacking_ = false;
        return;
    }
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    handlePvpAttackMountPoint();
}

void PVPEagle::attObjDidInActive(AttObj*) {
    // A skill attack stays where it is. The check also makes a second call for the same swoop do
    // nothing, as the state is already hover.
    if (eagleState_ != EAGLE_STATE_SWOOP) return;
    hidden_ = false;
    setPosition(rememberedPoint_);
    changeEagleState(EAGLE_STATE_HOVER);
    restTimer_ = kRestAfterAttack;
}

// --- frame ----------------------------------------------------------------------------------------------------------

void PVPEagle::update(float dt) {
    // Runs before the sprite advances, so the attack works on the frame reached in the previous
    // pass.
    if (attacking_) doAttack(dt);
    updateFace();
    handleState(dt);
    if (sprite_) sprite_->update(dt);
    if (restTimer_ > 0) restTimer_ -= dt;
}

void PVPEagle::handleState(float) {
    switch (eagleState_) {
        case EAGLE_STATE_HOVER:
            changeEagleAni(EAGLE_ANI_FLY);
            break;
        case EAGLE_STATE_SWOOP:
            changeEagleAni(EAGLE_ANI_SWOOP);
            // Set on every pass of the swoop; changeEagleState clears it on leaving that state.
            hidden_ = true;
            break;
        case 3:
        case EAGLE_STATE_SKILL:
            changeEagleAni(EAGLE_ANI_SKILL);
            break;
        default:
            break;
    }
}

void PVPEagle::changeEagleState(int state) {
    if (state == eagleState_) return;
    if (eagleState_ == EAGLE_STATE_SWOOP) hidden_ = false;
    eagleState_ = state;
}

void PVPEagle::changeEagleAni(int ani) {
    if (ani == eagleAni_) return;
    eagleAni_ = ani;
    if (!sprite_) return;
    // The hover loops; every other animation plays once and returns to the hover.
    if (ani == EAGLE_ANI_CARRY)
        sprite_->setCurrentAnimation(ani, true, Sprite::kNoFollowUp);
    else
        sprite_->setCurrentAnimation(ani, false, EAGLE_ANI_FLY);
}

void PVPEagle::updateFace() {
    if (restTimer_ > 0) return;
    PVPModel* follower = follower_.get();
    if (follower) nearEnemy_ = follower->getNearEnemy();
    int dir = getFaceDir();
    // Once the game is over the eagle looks the way its rider does, whatever the enemy's place.
    if (follower && World::instance()->isGameOver()) dir = follower->getDir();
    changeFace(dir);
}

// Looks towards the enemy, else towards the rider. With neither, or with an equal x, the result is
// left.
int PVPEagle::getFaceDir() const {
    engine::Point reference = position_;
    if (nearEnemy_) {
        reference = nearEnemy_->getPosition();
    } else if (PVPModel* follower = follower_.get()) {
        reference = follower->getPosition();
    }
    return reference.x > position_.x ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT;
}

void PVPEagle::changeFace(int dir) {
    if (restTimer_ > 0 || dir == dir_) return;
    dir_ = dir;
    if (sprite_) sprite_->setFlipX(dir == OBJ_DIR_LEFT);
}

// Each call stores the frame it saw, so a second call in the same frame returns false. It has its
// own counter and doesn't disturb the one doAttack uses.
bool PVPEagle::isAnimationDone() {
    if (!sprite_) return false;
    const int frame = sprite_->getCurrentFrameIndex();
    const bool done = frame < lastAnimationFrame_;
    lastAnimationFrame_ = frame;
    return done;
}

void PVPEagle::draw() {
    if (hidden_ || !sprite_) return;
    sprite_->drawSprite();
}

// --- flight ---------------------------------------------------------------------------------------------------------

void PVPEagle::fly(float dt) {
    // The velocity changes first and the move uses the new one: at speed 10 with acceleration 20
    // and dt 0.5, the speed becomes 20 and the eagle moves 10.
    velocity_ = velocity_ + acceleration_ * dt;
    setPosition(position_.x + velocity_.x * dt, position_.y + velocity_.y * dt);
}

// The factor is the inverse of the flight time: an offset of 100 with factor 2 gives a speed of
// 200, which covers it in half a second.
engine::Point PVPEagle::getVelocity(const engine::Point& point, float factor) const {
    return {(point.x - position_.x) * factor, (point.y - position_.y) * factor};
}
