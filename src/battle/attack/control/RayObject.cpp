/*
 * Builds a straight ray from the owner's mount point, cuts it into sprite-wide pieces for drawing
 * and tests it as a line against enemy collision boxes. computeRay is the centre: it turns the
 * aim, or the sweep angle, into the end point and piece count that the hit test and draw then
 * read. A sweeping ray goes through it again on each update until its end angle. Hits put the ray
 * in the idle state, which paces a penetrating ray and ends another.
 */
#include "battle/attack/control/RayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "render/DrawPrimitives.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

engine::Ref<Sprite> raySprite(int aniId, int animationIndex) {
    engine::Ref<Sprite> sprite = AttObj::attackSprite(aniId);
    if (sprite && animationIndex > 0) sprite->setCurrentAnimationIndex(animationIndex, 0, false);
    return sprite;
}

// The sign tells on which side of the line from o to a the point b lies; zero means it is on the
// line.
float cross(engine::Point o, engine::Point a, engine::Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float distance(engine::Point a, engine::Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

engine::Ref<RayObject> RayObject::create() { return engine::Ref<RayObject>(new RayObject()); }

void RayObject::initSprite(const AttProp& prop) {
    setAttSprite(raySprite(prop.mAttAniID, 0));
    normalHead_ = raySprite(prop.mAttAniID, kHeadAnimation);
    tailSprite_ = raySprite(prop.mAttAniID, kTailAnimation);
    if (prop.mAttAniID2 != 0) {
        setExtSprite(raySprite(prop.mAttAniID2, 0));
        extraHead_ = raySprite(prop.mAttAniID2, 0);
    }
    // Must come last, since it picks the head from the sprites just made.
    setExtraAttack(false);
}

void RayObject::setExtraAttack(bool extra) {
    AttObj::setExtraAttack(extra);
    // A bare pointer to one of the two heads held by the object. It is null when the property has
    // no second animation, and then no head is drawn.
    headSprite_ = extra ? extraHead_.get() : normalHead_.get();
}

int RayObject::doInitAttack() {
    Model* owner = getOwner();
    Model* target = ownerTarget();
    // Without an owner or a target the ray stays in the initial state, in which draw shows
    // nothing.
    if (!owner || !target) return ATT_STATE_INIT;
    rayStart_ = ownerMountPosition();
    const engine::Point at = target->getPosition();
    const float half = target->getSprite() ? target->getSprite()->getBoundingBox().size.height / 2 : 0;
    // A small height difference gives a level ray. Otherwise it aims half a body above the
    // target's position: y 300 with a height of 80 gives 260.
    setupEnd_ = std::abs(at.y - rayStart_.y) <= kSameHeight ? engine::Point(at.x, rayStart_.y)
                                                            : engine::Point(at.x, at.y - half);
    const bool left = owner->getDir() == OBJ_DIR_LEFT;
    if (sweeping_ == 1) {
        // A sweep replaces the aim at the target with a point at a fixed reach in front of the
        // owner, at the owner's height.
        setupEnd_ = {owner->getPosition().x + (left ? -kSweepReach : kSweepReach), owner->getPosition().y};
        sweepAngle_ = left ? kSweepStartLeft : kSweepStartRight;
    }
    // Zero makes computeRay take the angle from the start and the aimed end.
    computeRay(sweeping_ == 1 ? sweepAngle_ / kDegreesPerRadian : 0);
    setIntervalCheckTime(kHitInterval);
    return ATT_STATE_CHECK;
}

void RayObject::computeRay(float angle) {
    segmentLength_ = getBoundingBox().size.width;
    const float L = segmentLength_;
    // A sprite without width cannot be repeated along the ray and would divide by zero below, so
    // the ray finishes.
    if (L <= 0) {
        finished_ = true;
        return;
    }
    // Set before the trace, which tests the object itself against the tiles.
    setBodySize({L, kRayHeight});
    const float d = distance(rayStart_, setupEnd_);
    if (angle <= 0) angle = std::atan2(setupEnd_.y - rayStart_.y, setupEnd_.x - rayStart_.x);
    if (Sprite* body = getSprite()) body->setAngle(-angle * kDegreesPerRadian);
    segmentStep_ = {L * std::cos(angle), L * std::sin(angle)};
    rayEnd_ = traceToTile(segmentStep_, L);
    float length = distance(rayStart_, rayEnd_);
    // A ray that does not penetrate stops at the aimed distance even when the way beyond is clear;
    // a penetrating one runs on to the tile or the trace limit.
    if (getPenetration() == 0 && length > d) {
        length = d;
        rayEnd_ = {rayStart_.x + std::cos(angle) * d, rayStart_.y + std::sin(angle) * d};
    }
    // With L = 100, a length of 250 gives two whole pieces, a remainder of 50 and three pieces to
    // draw; a length of 200 gives two and no remainder.
    const int whole = static_cast<int>(length / L);
    remainder_ = length - L * static_cast<float>(whole);
    segmentCount_ = whole + (remainder_ > 0 ? 1 : 0);
}

// Walks the object along the ray one piece at a time until a tile stops it, then puts it back at
// the start. Without a contact the last tried position is the end: a diagonal of 1000 and pieces
// of 300 give three steps and an end 900 away. A piece longer than the diagonal gives no step and
// returns the start.
engine::Point RayObject::traceToTile(engine::Point step, float segment) {
    const bool mapped = World::instance()->getMap() != nullptr;
    const engine::Size size = World::instance()->getMapSize();
    const float diagonal = mapped ? std::hypot(size.width, size.height) : kScreenDiagonal;
    const int steps = static_cast<int>(diagonal / segment);
    engine::Point at = rayStart_;
    for (int i = 1; i <= steps; ++i) {
        setPosition(rayStart_.x + step.x * static_cast<float>(i), rayStart_.y + step.y * static_cast<float>(i));
        TileCollisionData tile;
        if (!checkTile(tile)) {
            at = position_;
            continue;
        }
        // The contact point is cut to whole numbers, then shifted on each axis where the ray runs
        // towards smaller coordinates.
        at = {static_cast<float>(static_cast<int>(tile.contactPoint.x)),
              static_cast<float>(static_cast<int>(tile.contactPoint.y))};
        if (step.x < 0) at.x += kTileShift;
        if (step.y < 0) at.y += kTileShift;
        break;
    }
    setPosition(rayStart_);
    return at;
}

void RayObject::updateObj(float dt) {
    // This override does not call the base updateObj, so the duration that checkActive reads is
    // counted down here.
    hit_.duration -= dt;
    if (sweeping_ == 1) sweep(dt);
    if (Sprite* body = getSprite()) {
        body->update(dt);
        GameObj::setPosition(body->getPosition().x, body->getPosition().y);
    }
    if (headSprite_) headSprite_->update(dt);
}

void RayObject::sweep(float dt) {
    // Facing right the angle falls, otherwise it rises, each towards its own limit. The step that
    // passes the limit skips computeRay, so the last ray inside the range stays.
    if (getOwner() && getOwner()->getDir() == OBJ_DIR_RIGHT) {
        sweepAngle_ -= kSweepSpeed * dt;
        finished_ = finished_ || sweepAngle_ < kSweepEndRight;
    } else {
        sweepAngle_ += kSweepSpeed * dt;
        finished_ = finished_ || sweepAngle_ > kSweepEndLeft;
    }
    if (!finished_) computeRay(sweepAngle_ / kDegreesPerRadian);
}

bool RayObject::segmentsCross(engine::Point a, engine::Point b, engine::Point c, engine::Point d) {
    // The box test is needed for segments on one line, where all the cross products are zero:
    // (0,0)-(1,0) and (5,0)-(6,0) would otherwise count as crossing.
    const bool boxes = std::max(a.x, b.x) >= std::min(c.x, d.x) && std::max(c.x, d.x) >= std::min(a.x, b.x) &&
                       std::max(a.y, b.y) >= std::min(c.y, d.y) && std::max(c.y, d.y) >= std::min(a.y, b.y);
    if (!boxes) return false;
    // The ends of each segment must lie on different sides of the other, or on it, so touching
    // counts.
    return cross(a, b, c) * cross(a, b, d) <= 0 && cross(c, d, a) * cross(c, d, b) <= 0;
}

bool RayObject::segmentCrossesRect(engine::Point a, engine::Point b, const engine::Rect& r) {
    const engine::Point tl{r.minX(), r.minY()}, tr{r.maxX(), r.minY()};
    const engine::Point bl{r.minX(), r.maxY()}, br{r.maxX(), r.maxY()};
    return segmentsCross(a, b, tl, bl) || segmentsCross(a, b, tl, tr) || segmentsCross(a, b, bl, br) ||
           segmentsCross(a, b, tr, br);
}

int RayObject::doCollisonCheck() {
    Sprite* sprite = getSprite();
    if (!sprite || sprite->getState() != Sprite::State::kPlaying) return ATT_STATE_END;
    Model* owner = getOwner();
    if (!owner) return getState();
    // The hits run over a copy that holds references, so a hit that changes the world's unit map
    // cannot disturb the loop or free a unit in it.
    std::vector<engine::Ref<Model>> units;
    for (const auto& entry : World::instance()->allModels()) units.push_back(entry.second);
    int hits = 0;
    for (const auto& unit : units)
        if (!unit->isDie() && owner->isEnemy(unit.get())) hitUnitBoxes(unit.get(), hits);
    if (hits == 0) return getState();
    // Any hit starts a pause of the interval set in doInitAttack, so a lasting ray does not hit on
    // each update.
    progress_.idleTimer = progress_.intervalCheckTime;
    return ATT_STATE_IDLE;
}

void RayObject::hitUnitBoxes(Model* unit, int& hits) {
    Sprite* body = unit->getSprite();
    if (!body) return;
    for (int i = 0; i < body->getCurrentCollisionCount(); ++i) {
        const CollisionRect* rect = body->getCurrentCollision(i);
        if (!rect) continue;
        const engine::Rect placed = unit->getCollBoxByOffset(rect->getRect());
        if (!segmentCrossesRect(rayStart_, rayEnd_, placed)) continue;
        // Called for each crossed box, so a unit whose frame has two boxes on the ray is hit
        // twice.
        collided(placed, unit);
        ++hits;
    }
}

bool RayObject::checkActive() {
    Sprite* sprite = getSprite();
    if (!sprite || sprite->getState() == Sprite::State::kStopped || finished_ || getDuration() <= 0) return false;
    // A ray with a penetration other than 1 ends once its first hits have made it idle.
    return getPenetration() == 1 || getState() != ATT_STATE_IDLE;
}

void RayObject::draw() {
    Sprite* body = getSprite();
    if (!body || getState() == ATT_STATE_INIT) return;
    for (int i = 0; i < segmentCount_; ++i) {
        const engine::Point at{rayStart_.x + segmentStep_.x * static_cast<float>(i),
                               rayStart_.y + segmentStep_.y * static_cast<float>(i)};
        // One sprite draws the whole body, moved from piece to piece.
        body->setPosition(at);
        const bool last = i == segmentCount_ - 1 && remainder_ > 0;
        if (!last) {
            body->drawSprite();
            continue;
        }
        // The last piece is cut to the remainder, so the body stops at the ray's end: with 250 and
        // pieces of 100, the third shows 50. The tail is drawn only with such a cut piece.
        body->drawSprite(at, true, remainder_, -1);
        if (tailSprite_) {
            tailSprite_->setFlipX(getOwner() && getOwner()->getDir() == OBJ_DIR_LEFT);
            tailSprite_->drawSprite(rayEnd_, true);
        }
    }
    if (headSprite_) headSprite_->drawSprite(rayStart_, true);
    engine::draw::setPointSize(kMarkSize);
    engine::draw::setDrawColor(engine::Color4F{1, 0, 0, 1});
    // The point primitive gets a position already converted by the camera, whereas the sprites are
    // given map positions.
    engine::draw::point(Camera::instance().toDraw(rayStart_));
    engine::draw::point(Camera::instance().toDraw(rayEnd_));
}
