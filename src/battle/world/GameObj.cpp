/*
 * Moves a battle object by its own velocity, mirrors its boxes by facing and measures its drop to
 * the ground. The probe reads map height from World and collisions from TileMap.
 */
#include "battle/world/GameObj.h"

#include <algorithm>

#include "battle/map/TileMap.h"
#include "battle/world/World.h"

void GameObj::initWithID(int id, OBJ_TYPE type) {
    objId_ = id;
    objType_ = type;
}

// Writes position_ directly, so an overridden setPosition does not see this move. From rest,
// acceleration 100 with dt 0.1 gives velocity 10 and moves 1 in the same call.
void GameObj::update(float dt) {
    velocity_.x += acceleration_.x * dt;
    velocity_.y += acceleration_.y * dt;
    position_.x += velocity_.x * dt;
    position_.y += velocity_.y * dt;
}

void GameObj::setPosition(float x, float y) { position_ = {x, y}; }

void GameObj::reverse() { setDir(dir_ != OBJ_DIR_LEFT ? OBJ_DIR_LEFT : OBJ_DIR_RIGHT); }

engine::Rect GameObj::getCollBoxByOffset(const engine::Rect& offset) {
    const float d = dir_ == OBJ_DIR_LEFT ? -1.0f : 1.0f;
    const float x1 = position_.x + d * offset.minX();
    const float x2 = position_.x + d * offset.maxX();
    const float y1 = position_.y + offset.minY();
    const float y2 = position_.y + offset.maxY();
    // Mirroring swaps the edges: at x 100 facing left, offsets 10 to 30 become 90 and 70, so the
    // smaller is the origin.
    return engine::Rect({std::min(x1, x2), std::min(y1, y2)}, offset.size);
}

float GameObj::getModelHeightFromGround() {
    // The world's current map gives the height and its tile grid the collision test; with no map there is no step.
    return heightFromGround(World::instance()->getCurMapHeight(), [](GameObj& object) {
        TileCollisionData data;
        return TileMap::instance().checkCollision(&object, data);
    });
}

float GameObj::heightFromGround(float mapHeight, const TileProbe& collides) {
    const int steps = static_cast<int>(mapHeight / kGroundProbeStep);
    const engine::Point kept = position_;
    float probed = kept.y;
    for (int i = 0; i < steps; ++i) {
        // Tested before moving, so an object already colliding gets 0; a height of 100 allows 4
        // steps, at most 96.
        if (collides(*this)) break;
        probed = position_.y + kGroundProbeStep;
        setPosition(position_.x, probed);
    }
    setPosition(kept.x, kept.y);
    return probed - kept.y;
}
