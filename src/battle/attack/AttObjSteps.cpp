/*
 * Gives the attack kinds their common steps: motion, tile tests, follow-up bursts, sprite restarts
 * and random draws. The steps work on the object's own position, velocity and owner, and take the
 * rules, the map size and random numbers from the World singleton. A burst goes back through
 * AttObjMgr, so it becomes an attack object of its own.
 */
#include "battle/attack/AttObj.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/map/Map.h"
#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "ui/sprite/Sprite.h"

namespace {

// The design screen, the range of every map-bound rule while no map is loaded.
constexpr float kScreenWidth = 1066, kScreenHeight = 640;
// The resolution of a uniform draw: 2^24 steps, each exact in single precision.
constexpr int kUniformSteps = 1 << 24;

}  // namespace

bool AttObj::isPvpBattle() { return World::instance()->rules().isReplay(); }

engine::Rect AttObj::mapRect() {
    // The size is used only when a map is loaded; otherwise the design screen stands in for it.
    const engine::Size size = World::instance()->getMapSize();
    if (!World::instance()->getMap()) return {0, 0, kScreenWidth, kScreenHeight};
    return {0, 0, size.width, size.height};
}

void AttObj::stepMotion(float dt) {
    // Velocity changes before position, so the new speed already counts in this step: from rest,
    // acceleration 100 and dt 0.5 give velocity 50 and a move of 25.
    velocity_.x += acceleration_.x * dt;
    velocity_.y += acceleration_.y * dt;
    setPosition(position_.x + velocity_.x * dt, position_.y + velocity_.y * dt);
}

bool AttObj::touchesTile(TileCollisionData& data) { return Map::getTileMap().checkCollision(this, data); }

DirectedPosition AttObj::mountPointAt(engine::Point at) {
    DirectedPosition point;
    // The cast through int drops the fraction, 12.9 to 12 and -12.9 to -12.
    point.x = static_cast<int16_t>(static_cast<int>(at.x));
    point.y = static_cast<int16_t>(static_cast<int>(at.y));
    return point;
}

void AttObj::burstAt(engine::Point at) {
    const DirectedPosition point = mountPointAt(at);
    AttObjMgr::instance().addObj(getOwner(), &point, true, true, at);
}

void AttObj::playFromStart(bool loop) {
    Sprite* sprite = getSprite();
    if (!sprite) return;
    sprite->setCurrentAnimationIndex(0, 0, false);
    sprite->setCurrentAnimation(sprite->getCurrentAnimationID(), loop, Sprite::kNoFollowUp);
}

void AttObj::advanceSprite(float dt) {
    if (Sprite* sprite = getSprite()) sprite->update(dt);
}

Model* AttObj::ownerTarget() const { return getOwner() ? getOwner()->getNearEnemy() : nullptr; }

float AttObj::uniformDraw() {
    return static_cast<float>(World::instance()->random(0, kUniformSteps)) / static_cast<float>(kUniformSteps);
}

engine::Point AttObj::getOnGroundPosition(engine::Point p) {
    // The object itself is moved to p, because the ground search tests this object against the
    // tiles. A depth of 50 turns (100, 200) into (100, 250); a PVP battle skips the search and
    // returns p.
    setPosition(p);
    float depth = 0;
    if (!isPvpBattle()) {
        depth = heightFromGround(mapRect().size.height, [](GameObj& object) {
            TileCollisionData data;
            return Map::getTileMap().checkCollision(&object, data);
        });
    }
    return {p.x, p.y + depth};
}
