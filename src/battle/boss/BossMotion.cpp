/*
 * Stateless helpers for a boss on the move: one turns it round at the ends of the map, one carries
 * it a step across the screen and reports whether it may go on, and one measures half its width.
 */
#include "battle/boss/BossMotion.h"

#include <algorithm>

#include "battle/map/Map.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"

namespace bossmotion {

namespace {

constexpr float kLeftEdge = 150.0f;
constexpr float kRightEdgeWithoutMap = 916.0f;

}  // namespace

void turnAwayFromEdge(Model& boss) {
    const float x = boss.getPosition().x;
    const float right = World::instance()->getMap() ? World::instance()->getMapSize().width : kRightEdgeWithoutMap;
    // The facing is tested along with the position, so a boss that has already turned round at an
    // edge is not turned again on the next call.
    if (x <= kLeftEdge && boss.getDir() == OBJ_DIR_LEFT) {
        boss.setDir(OBJ_DIR_RIGHT);
    } else if (x >= right && boss.getDir() == OBJ_DIR_RIGHT) {
        boss.setDir(OBJ_DIR_LEFT);
    }
}

bool runAcrossVisualArea(Model& boss, float step, float margin) {
    const Camera& camera = Camera::instance();
    float low = camera.getVisualAreaLeft() + margin, high = camera.getVisualAreaRight() - margin;
    World* world = World::instance();
    if (!world->isStoryMode()) {
        const World::UnitBounds bounds = world->unitBounds(&boss);
        low = std::max(low, bounds.lowestX());
        high = std::min(high, bounds.highestX());
    }
    const engine::Point& at = boss.getPosition();
    const float moved = at.x + (boss.getDir() == OBJ_DIR_RIGHT ? step : -step);
    // std::clamp needs ordered bounds, so when the margins leave no room the upper bound is raised
    // to low and the boss is put there. With low at 100, a boss at 110 facing left with a step of
    // 20 aims for 90, is set to 100 and the call returns false.
    const float x = std::clamp(moved, low, std::max(low, high));
    boss.setPosition(x, at.y);
    return x > low && x < high;
}

float halfBodyWidth(Model& boss) {
    Sprite* sprite = boss.getSprite();
    return sprite ? sprite->getBoundingBox().size.width / 2 : 0;
}

}  // namespace bossmotion
