/*
 * Lets fingers pick up units, drag them and let them go. The touch events maintain one shared map
 * from touch to unit and write the finger's map point into the unit; the frame update then turns
 * that point into a drag target that stops at walls and ground. Units are referenced weakly, so
 * entries whose unit is gone are pruned before the map is walked for a frame or a full release.
 */
#include "battle/touch/ModelTouchHandler.h"

#include <algorithm>
#include <cmath>

#include "battle/attack/AttObjMgr.h"
#include "battle/map/Map.h"
#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "input/Touch.h"
#include "scene/Director.h"

void ModelTouchPriority::initWith(Model* m) {
    m_ = m;
    // Lower values sort first, so job 0 with -1 comes before the 0 of the others; a null model
    // also gets 0.
    priority_ = m && m->getJob() == PLAYER_JOB_0 ? -1 : 0;
}

ModelTouchHandler& ModelTouchHandler::instance() {
    static ModelTouchHandler handler;
    return handler;
}

void ModelTouchHandler::prune() {
    std::erase_if(held_, [](const auto& entry) { return !entry.second.model; });
}

bool ModelTouchHandler::hasTouched() {
    prune();
    return !held_.empty();
}

engine::Point ModelTouchHandler::touchPointToMapPoint(const engine::Touch* touch, const Camera& camera) {
    // The view's origin is the top left of the screen, in design points.
    const engine::Point location = touch->getLocation();
    // Touch locations count y from the bottom, so it is flipped: at a window height of 640, a
    // location y of 600 becomes 40.
    const engine::Point view{location.x, engine::Director::instance().getWinSize().height - location.y};
    const engine::Point map = camera.screenToMap(view);
    engine::logDebug("touch touchPOINT = %f, %f", static_cast<double>(view.x), static_cast<double>(view.y));
    engine::logDebug("touch mapPOINT = %f, %f", static_cast<double>(map.x), static_cast<double>(map.y));
    return map;
}

Model* ModelTouchHandler::getTouchedModelInMap(engine::Touch* touch) {
    const auto at = held_.find(touch);
    return at == held_.end() ? nullptr : at->second.model.get();
}

void ModelTouchHandler::addObjectWith(engine::Touch* touch, Model* unit) {
    if (touch && unit) held_[touch] = Hold{touch, unit};
}

void ModelTouchHandler::removeObject(engine::Touch* touch) { held_.erase(touch); }

engine::Touch* ModelTouchHandler::isModelTouched(const Model* unit) {
    // The null test on unit matters because an entry whose unit is gone also reads as null and
    // would otherwise match a null argument.
    for (const auto& [touch, hold] : held_)
        if (unit && hold.model.get() == unit) return touch;
    return nullptr;
}

void ModelTouchHandler::forgetModel(const Model* unit) {
    std::erase_if(held_, [unit](const auto& entry) { return entry.second.model.get() == unit; });
}

void ModelTouchHandler::modelTouchBegan(const Touches& touches) {
    for (engine::Touch* touch : touches) {
        if (!touch) continue;
        const engine::Point point = touchPointToMapPoint(touch, Camera::instance());
        Model* unit = getTouchedModel(point);
        if (!unit) continue;
        // The newest finger takes the unit over. Later moves and the end of the old touch find no
        // entry and leave the unit alone.
        if (engine::Touch* other = isModelTouched(unit)) removeObject(other);
        addObjectWith(touch, unit);
        if (unit->attack().current.mAttackType == ATT_TYPE_RAY) World::instance()->removeAttObjByModel(unit);
        World::instance()->setLastTouchedModel(unit, false);
        unit->changeState(MODEL_STATE_DRAG);
        unit->changeAni(MODEL_STATE_DRAG);
        AttObjMgr::instance().stopAllNormalAttObj(unit);
        // Set here as well as on moves, because the frame update reads it even when the finger
        // never moves.
        unit->motion().touchPoint = point;
    }
}

Model* ModelTouchHandler::getTouchedModel(engine::Point point) {
    World* world = World::instance();
    if (world->isStoryMode()) return nullptr;
    std::vector<ModelTouchPriority> candidates;
    for (const auto& [id, unit] : world->allModels()) {
        if (!unit->getSprite() || unit->getType() != MODEL_TYPE_PLAYER) continue;
        const engine::Rect box = unit->getBoundingBoxInMap();
        // The margin widens the box on all four sides, edges included: a box from x 100 to 150
        // accepts points from 90 to 160.
        const bool inside = point.x >= box.minX() - kPickMargin && point.y >= box.minY() - kPickMargin &&
                            point.x <= box.maxX() + kPickMargin && point.y <= box.maxY() + kPickMargin;
        if (!inside || unit->getMonsterID() == -1 || unit->isDie()) continue;
        if (unit->hurt().root || unit->hurt().twine || unit->isAssistance() || unit->identity().pveMark) continue;
        if (unit->attack().uninterruptible || !unit->hurt().touchable) continue;
        candidates.emplace_back().initWith(unit.get());
    }
    // Stable, so that among equals the lowest unit id wins.
    std::stable_sort(candidates.begin(), candidates.end());
    return candidates.empty() ? nullptr : candidates.front().getM();
}

void ModelTouchHandler::modelTouchMoved(const Touches& touches) {
    for (engine::Touch* touch : touches) {
        Model* unit = getTouchedModelInMap(touch);
        // A unit that has left the drag state keeps its last touch point, even though the finger
        // still holds it.
        if (unit && unit->getState() == MODEL_STATE_DRAG)
            unit->motion().touchPoint = touchPointToMapPoint(touch, Camera::instance());
    }
}

void ModelTouchHandler::modelTouchEnded(const Touches& touches) {
    for (engine::Touch* touch : touches) {
        // Held for the release: the entry goes before the unit's new state is set.
        engine::Ref<Model> unit = getTouchedModelInMap(touch);
        removeObject(touch);
        if (unit) resetModelStatus(unit.get());
    }
}

void ModelTouchHandler::updateTouchedModel() {
    prune();
    // Strong references are copied out first, so the second loop neither depends on the map
    // staying unchanged nor loses a unit halfway.
    std::vector<engine::Ref<Model>> units;
    for (const auto& [touch, hold] : held_) units.emplace_back(hold.model.get());
    for (const auto& unit : units) updateOneTouchedModel(unit.get());
}

void ModelTouchHandler::updateOneTouchedModel(Model* unit) {
    if (!unit) return;
    const engine::Point target = unit->motion().touchPoint;
    // The finger's point is the target unless the walk below meets an obstacle.
    unit->motion().fallTarget = target;
    const engine::Point s = unit->getPosition();
    const engine::Point d = target - s;
    unit->setDir(d.x > 0 ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT);
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    // Probes lie 10 apart and stop short of the target: a distance of 35 gives 3.5 and probes at
    // 10, 20 and 30. At 10 or less there is no probe, which also keeps a distance of 0 out of the
    // division below.
    const float n = dist / kDragStep;
    for (int i = 1; static_cast<float>(i) < n; ++i) {
        const float along = kDragStep * static_cast<float>(i) / dist;
        unit->setPosition(s.x + d.x * along, s.y + d.y * along);
        TileCollisionData data;
        Map::getTileMap().checkCollision(unit, data);
        if (data.hitWall || data.hitGround) {
            // On a hit the unit itself is moved to the contact point, and the target is pulled
            // back to the same place.
            unit->setPosition(data.contactPoint);
            unit->motion().fallTarget = data.contactPoint;
            return;
        }
        // The probe moved the real unit, so it is put back; with a free path it ends where it
        // began and only the target has changed.
        unit->setPosition(s);
    }
}

void ModelTouchHandler::resetModelStatus(Model* unit) {
    if (!unit || unit->getState() == MODEL_STATE_SQUAT) return;
    int state = MODEL_STATE_MOVE;
    if (!unit->canFly()) {
        // The ground test comes before the death test, so a dead walker still in the air is set to
        // fall first.
        if (!unit->isOnGround())
            state = MODEL_STATE_FALL;
        else if (unit->isDie())
            state = MODEL_STATE_DIE;
    }
    // Each of these states has the animation of the same number.
    unit->changeState(state);
    unit->changeAni(state);
}

void ModelTouchHandler::clearAllObjects() {
    prune();
    std::vector<engine::Ref<Model>> units;
    for (const auto& [touch, hold] : held_) units.emplace_back(hold.model.get());
    // Emptied before the states change, so anything that asks during a reset already finds the
    // units released.
    held_.clear();
    for (const auto& unit : units) resetModelStatus(unit.get());
}
