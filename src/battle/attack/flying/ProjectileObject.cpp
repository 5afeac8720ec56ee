/*
 * Launches a projectile, steps it along its flight law and decides when it ends. doInitAttack
 * fixes the start point and velocity, and updatePosition then derives the place from that start
 * and the total flight time instead of adding up small moves. setAngle and setTargetSpeed both
 * launch from startPoint_, so setPosition has to come before them. In flight the code moves the
 * object through AttObj::setPosition, because the class's own version would move the start point
 * as well.
 */
#include "battle/attack/flying/ProjectileObject.h"

#include <cmath>
#include <numbers>

#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
// The exploding kinds, which burst where their flight meets the ground.
bool burstsOnGround(int type) {
    return type == ATT_TYPE_EXPLODE_1 || type == ATT_TYPE_EXPLODE_2 || type == ATT_TYPE_EXPLODE_3 ||
           type == ATT_TYPE_SUMMON_PROJECTILE;
}

}  // namespace

ProjectileObject::ProjectileObject() : range_(mapRect()) {}

engine::Ref<ProjectileObject> ProjectileObject::createWithModel(Model* owner, const DirectedPosition* mountPoint) {
    // Checked here as well as in the overload, because the owner's attack property is read to make
    // the call.
    if (!owner) return {};
    return createWithModel(owner, mountPoint, false, {}, owner->attack().current);
}

engine::Ref<ProjectileObject> ProjectileObject::createWithModel(Model* owner, const DirectedPosition* mountPoint,
                                                                bool atPoint, engine::Point point,
                                                                const AttProp& prop) {
    if (!owner || !mountPoint) return {};
    engine::Ref<ProjectileObject> obj(new ProjectileObject());
    obj->initWithModel(owner, mountPoint, atPoint, point, prop);
    return obj;
}

// Re-anchors the flight: later steps count from this point, and the next flight angle is measured
// from it. The flight time is left as it is.
void ProjectileObject::setPosition(float x, float y) {
    AttObj::setPosition(x, y);
    prevPoint_ = startPoint_ = position_;
}

void ProjectileObject::setAngle(float degrees, float speed) {
    flightTime_ = 0;
    const float a = degrees / kDegreesPerRadian;
    // The angle is measured from the y axis: 0 degrees gives (0, speed) and 90 degrees gives
    // (speed, 0).
    setVelocity({speed * std::sin(a), speed * std::cos(a)});
    angle_ = a;
    AttObj::setPosition(startPoint_.x, startPoint_.y);
}

void ProjectileObject::setTargetSpeed(engine::Point aim, float speed) {
    flightTime_ = 0;
    const float dx = aim.x - startPoint_.x, dy = aim.y - startPoint_.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // A speed of 0 or less gives t = 0, which marks the aim unreachable and keeps the divisions by
    // t below from running.
    const float t = speed > 0 ? d / speed : 0;
    unreachable_ = t <= 0;
    if (unreachable_) {
        setVelocity({});
    } else {
        // The lob solves dy = vy * t + 150 * t * t for vy. With dx = 300, dy = 0 and speed 300, t
        // is 1 and the velocity is (300, -150), so y is back at its start after one second.
        const float vy = motionMode_ == MOTION_LOB ? (dy - kHalfGravity * t * t) / t : dy / t;
        setVelocity({dx / t, vy});
    }
    angle_ = std::atan2(dy, dx);
    AttObj::setPosition(startPoint_.x, startPoint_.y);
}

int ProjectileObject::doInitAttack() {
    Model* owner = getOwner();
    if (!owner || !getMountPoint()) {
        engine::log("Add attObj EAT_PROJECTILE, nil model or mountPoint");
        return ATT_STATE_END;
    }
    if (!target_) {
        engine::log("Add attObj(%s) EAT_PROJECTILE, nil target", owner->getObjName().c_str());
        return ATT_STATE_END;
    }
    // Without this flag the duration is neither counted down nor tested, and the flight ends by
    // the other checks alone.
    hasDuration_ = getDuration() > 0 && owner->getJob() != PLAYER_JOB_11 && owner->getType() != MODEL_TYPE_NPC;
    const engine::Point start = ownerMountPosition();
    if (launchByAngle_) {
        setPosition(start);
        const float a = static_cast<float>(getMountPoint()->angle) + kMountAngleOffset;
        // Negating the angle mirrors the shot for the other facing: the sine changes sign and the
        // cosine does not, so x flips and y stays.
        setAngle(owner->getDir() == OBJ_DIR_RIGHT ? -a : a, speed_);
    } else {
        launchAtTarget(start);
    }
    return unreachable_ ? ATT_STATE_END : ATT_STATE_CHECK;
}

void ProjectileObject::launchAtTarget(engine::Point start) {
    if (getAttackType() == ATT_TYPE_EXPLODE_3) start.y = kHighLobStartY;
    const int r = World::instance()->random(-kAimSpread, kAimSpread);
    const engine::Point at = target_->getPosition();
    const float halfHeight = target_->getModelCollisonBox().size.height / 2;
    setPosition(start);
    // The aim is half the collision box above the target's position: at y = 400 with a height of
    // 120 it is 340. It is taken once, so a target that moves afterwards is not followed.
    setTargetSpeed({at.x + static_cast<float>(r), at.y - halfHeight}, speed_);
}

void ProjectileObject::updateObj(float dt) {
    if (hasDuration_) hit_.duration -= dt;
    updatePosition(dt);
    advanceSprite(dt);
    if (Sprite* sprite = getSprite()) sprite->setPosition(position_);
}

void ProjectileObject::updatePosition(float dt) {
    flightTime_ += dt;
    const float t = flightTime_;
    engine::Point v = getVelocity();
    float x = startPoint_.x + v.x * t;
    // Starts from the current height, which level flight keeps and the curve adds to; the lobs and
    // the line replace it.
    float y = position_.y;
    switch (motionMode_) {
        case MOTION_LOB:
        case MOTION_HIGH_LOB:
            y = startPoint_.y + v.y * t + kHalfGravity * t * t;
            break;
        case MOTION_LINE:
            y = startPoint_.y + v.y * t;
            break;
        case MOTION_CURVE:
            x += kHalfGravity * t * t;
            // The sinking is used up at t = 0.5, where 100 - 200 * 0.5 is 0. From then on the
            // curve keeps its height while x still gains 150 * t * t.
            v.y = std::max(kCurveSink - kCurveSinkSlowing * t, 0.0f);
            setVelocity(v);
            y += t * v.y;
            break;
        default:
            break;
    }
    AttObj::setPosition(x, y);
    // The angle follows the last move, so prevPoint_ may only be updated afterwards; otherwise the
    // difference would be zero.
    angle_ = std::atan2(position_.y - prevPoint_.y, position_.x - prevPoint_.x);
    prevPoint_ = position_;
}

// The order matters: a stopped sprite or a spent duration ends the shot in any state, while the
// set-up state and PvP battles return before the tile, hit and range tests.
bool ProjectileObject::checkActive() {
    Sprite* sprite = getSprite();
    if (!sprite) {
        engine::logDebug("mSprite == nil");
        return false;
    }
    if (sprite->getState() == Sprite::State::kStopped) {
        engine::logDebug("mSprite->isStop!!");
        return false;
    }
    if (hasDuration_ && getDuration() <= 0) {
        engine::logDebug("mDuration <= 0");
        return false;
    }
    if (getState() == ATT_STATE_INIT) return true;
    if (isPvpBattle()) return true;
    TileCollisionData tile;
    if (checkTile(tile)) {
        // The burst takes the shot's x and the tile's contact height. An extra attack ends here
        // without a burst.
        if (!isExtraAttack() && burstsOnGround(getAttackType())) burstAt({position_.x, tile.contactPoint.y});
        engine::logDebug("有碰撞!!!");
        return false;
    }
    if (getPenetration() != 1 && getState() == ATT_STATE_IDLE) {
        engine::logDebug("有碰撞22!!!");
        return false;
    }
    // A lob may leave the range at the top of its arc and fall back in, so the range does not end
    // it.
    return motionMode_ == MOTION_LOB || range_.contains(position_);
}

void ProjectileObject::draw() {
    Sprite* sprite = getSprite();
    if (!sprite) return;
    sprite->setPosition(position_);
    // Radians become degrees with the sign reversed: an angle_ of pi / 4 is passed on as -45.
    sprite->setAngle(-angle_ * kDegreesPerRadian);
    sprite->drawSprite();
}
