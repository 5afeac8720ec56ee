/*
 * Runs one frame of the battle: camera, units, managers, effects and timers, in that order. Each
 * unit thinks, moves, is pushed out of blocking NPCs and is then set against the map, where its
 * state changes between falling, landing and moving. Team members and all other units are walked
 * separately, except in story mode, where one walk covers everything. The freeze timer stops
 * nearly all of this, and the combo counter lives on a timer that each hit renews.
 */
#include "battle/map/Map.h"
#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "battle/world/BattleManagers.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "ui/sprite/SimpleAnimation.h"
#include "ui/sprite/Sprite.h"

namespace {

// Time a combo lasts after its latest hit, in the unit of dt.
constexpr float kComboWindow = 1.3f;
// Own members use this fixed half width at the map's edges, so their limits do not shift with the
// collision box of the current frame.
constexpr float kOwnPlayerHalfWidth = 28;
// Separate bits of an NPC's flags, which may be combined: 3 blocks players and monsters but not
// other NPCs.
constexpr int kBlocksPlayers = 1, kBlocksMonsters = 2, kBlocksBlockers = 4;

// Relies on the slope types standing together in the enum; a type put between the two ends would
// count as a slope.
bool isSlope(int walkType) { return walkType >= TILE_WALK_SLOPE31_UP && walkType <= TILE_WALK_SLOPE22_DOWN; }

void showState(Model* unit, int state, int ani) {
    unit->changeState(state);
    unit->changeAni(ani);
}

// A dead unit lies down, once.
void lieDead(Model* unit) {
    unit->changeState(MODEL_STATE_DIE);
    if (unit->getCurAni() != MODEL_ANI_DIE) unit->changeAni(MODEL_ANI_DIE);
}

}  // namespace

// While the freeze lasts, just the skill animations run. The frame that uses up the timer is still
// frozen: with 0.02 left and a dt of 0.016, two frames stand still and the third runs.
void World::update(float dt) {
    timers_.lastDt = dt;
    updateSkillSimpleAni(dt);
    if (timers_.freezeTimer > 0) {
        timers_.freezeTimer -= dt;
        return;
    }
    Camera::instance().update(dt);
    updateAllMonster(dt);
    updateAllMyPlayer(dt);
    battle_managers::update(dt);
    if (timers_.touchHighlightTimer > 0) timers_.touchHighlightTimer -= dt;
    if (effects_.assistBegin) effects_.assistBegin->update(dt);
    if (effects_.assistEnd) effects_.assistEnd->update(dt);
    if (timers_.comboTimer > 0) {
        timers_.comboTimer -= dt;
        // Tested right after the subtraction and inside the outer test, so the combo is reset once
        // when the time runs out and not on each later frame.
        if (timers_.comboTimer <= 0) resetCombo();
    }
    // Comes after the units have moved, so the camera aims at this frame's position.
    if (effects_.lockCameraModel) lockingCamera();
}

// Updates the units that updateAllMyPlayer does not, and collects the removed ones. These get no
// further update and are taken out after the walk.
void World::updateAllMonster(float dt) {
    std::vector<engine::Ref<Model>> removed;
    // A unit may add or remove units while it runs, so the walk goes over a copy.
    for (const auto& [id, unit] : getAllModel()) {
        if (unit->isRemoved()) {
            removed.push_back(unit);
            continue;
        }
        // Battle players are left to updateAllMyPlayer, or they would run twice in a frame. In
        // story mode that method does nothing, so everyone is updated here.
        if (flags_.storyMode || !isBattlePlayer(unit)) updateModel(unit, dt);
    }
    for (const auto& unit : removed) removeModel(unit);
}

void World::updateAllMyPlayer(float dt) {
    if (flags_.storyMode) return;
    for (std::size_t i = 0; i < units_.members.size(); ++i) {
        // Holds the member for the length of its update, since a swap during it could empty or
        // refill the slot.
        engine::Ref<Model> member = units_.members[i];
        if (member) updateModel(member, dt);
    }
}

// A unit whose animation is paused skips everything, collisions included. The NPC push comes
// before the tile check, so the map's limits have the last word on the position.
void World::updateModel(Model* unit, float dt) {
    if (!unit || unit->isPauseAni()) return;
    if (flags_.aiOff == 0 && !flags_.storyMode) unit->modelAI(dt);
    unit->update(dt);
    unit->updateAttReadyTime(dt);
    handleModelCollision(unit);
    handleTileCollision(unit);
    // Picking up drops is for player units that have not changed sides.
    if (unit->getType() == MODEL_TYPE_PLAYER && !unit->isBetrayPlayer()) handleItemObjCollision(unit);
}

// The test runs one way: other must be an NPC, and its flags say which types of unit it stops. An
// NPC can thus hold back a player without being pushed itself.
bool World::shouldCheckCollisionBetween(Model* unit, Model* other) const {
    if (!unit || !other || other->getType() != MODEL_TYPE_NPC) return false;
    const int mask = other->identity().npcFlags;
    switch (unit->getType()) {
        case MODEL_TYPE_PLAYER:
            return (mask & kBlocksPlayers) != 0;
        case MODEL_TYPE_MONSTER:
            return (mask & kBlocksMonsters) != 0;
        case MODEL_TYPE_NPC:
            return (mask & kBlocksBlockers) != 0;
        default:
            return false;
    }
}

// Pushes the unit sideways out of each living NPC that blocks it. With the unit at 100 to 140 and
// the NPC at 130 to 170, the overlap is 10 and the unit, whose middle is further left, moves 10 to
// the left. Equal middles give no push. The walk goes over the live map, so nothing in it may add
// or remove units.
void World::handleModelCollision(Model* unit) {
    for (const auto& [id, other] : units_.units) {
        // Only blocking NPCs are met, so that test goes first.
        if (other.get() == unit || !shouldCheckCollisionBetween(unit, other) || other->isDie()) continue;
        // Read anew for each NPC, because an earlier push may have moved the unit.
        const engine::Rect a = unit->getModelAbsoluteCollisionBox();
        const engine::Rect b = other->getModelAbsoluteCollisionBox();
        // Edges are cut to whole numbers, so an overlap from 130.2 to 130.6 becomes 130 to 130 and
        // does not count.
        const float left = std::max(std::trunc(a.minX()), std::trunc(b.minX()));
        const float right = std::min(std::trunc(a.maxX()), std::trunc(b.maxX()));
        const float top = std::max(std::trunc(a.minY()), std::trunc(b.minY()));
        const float bottom = std::min(std::trunc(a.maxY()), std::trunc(b.maxY()));
        if (right <= left || bottom <= top) continue;
        const float w = right - left;
        engine::Point p = unit->getPosition();
        if (a.midX() < b.midX())
            p.x -= w;
        else if (a.midX() > b.midX())
            p.x += w;
        unit->setPosition(p);
    }
}

World::UnitBounds World::unitBounds(Model* unit) {
    UnitBounds bounds;
    bounds.halfWidth = unit->isOwnMember() ? kOwnPlayerHalfWidth : unit->getCollisionBoxInMap().size.width / 2;
    unit->getMovingRange(&bounds.minX, &bounds.maxX);
    return bounds;
}

// Keeps the unit's sides within its moving range and its y at or below the map's height. With minX
// 0 and a half width of 28, a unit at x 20 has its left side at -8 and is moved to lowestX.
// Nothing here limits y from below.
void World::modelBoundCheck(Model* unit) {
    if (flags_.storyMode || !unit) return;
    const UnitBounds bounds = unitBounds(unit);
    engine::Point p = unit->getPosition();
    if (p.x - bounds.halfWidth < bounds.minX)
        p.x = bounds.lowestX();
    else if (p.x + bounds.halfWidth > bounds.maxX)
        p.x = bounds.highestX();
    const float mapHeight = getMapSize().height;
    if (p.y > mapHeight) p.y = mapHeight;
    // The position is written just when it changed, so a unit within its bounds is left alone.
    if (p != unit->getPosition()) unit->setPosition(p);
}

// Ends a fall or a drag. Story units simply stand. A living unit that cannot fly squats first if
// it has the animation and may do so, and otherwise goes straight to moving.
void World::landUnit(Model* unit) {
    if (flags_.storyMode) {
        showState(unit, MODEL_STATE_STAND, MODEL_ANI_STAND);
        return;
    }
    if (!unit->isDie() && !unit->canFly()) {
        if (unit->isAnimationExist(MODEL_ANI_SQUAT) && unit->canDoSquat())
            showState(unit, MODEL_STATE_SQUAT, MODEL_ANI_SQUAT);
        else
            showState(unit, MODEL_STATE_MOVE, MODEL_ANI_MOVE);
        return;
    }
    lieDead(unit);
}

// Called on frames where nothing holds the unit up. Dragged, jumping and flying units are left out
// because their height is governed elsewhere.
void World::startFalling(Model* unit) {
    const int state = unit->getState();
    if (state == MODEL_STATE_DRAG || unit->motion().moveType == MODEL_MOVE_JUMP || unit->canFly()) return;
    if (!unit->isDie()) {
        showState(unit, MODEL_STATE_FALL, MODEL_ANI_HURT);
        return;
    }
    // The death animation is already showing, so it is not started again.
    if (unit->getCurAni() == MODEL_ANI_DIE) {
        engine::logDebug("极端情况");
        return;
    }
    unit->changeState(MODEL_STATE_DIE);
    unit->changeAni(MODEL_ANI_DIE);
}

// Turns the tile under a unit into a position and a state. A block lands a falling or dragged unit
// and leaves others as they are; a slope also sets walking units moving; no hit, or any other tile
// type, leads to startFalling. Without gravity just the bounds are kept.
void World::handleTileCollision(Model* unit) {
    if (!unit) return;
    if (!flags_.storyMode) modelBoundCheck(unit);
    if (!unit->motion().gravityOn) return;
    TileCollisionData data;
    const bool hit = Map::getTileMap().checkCollision(unit, data);
    if (hit) unit->setPosition(data.contactPoint);
    const int state = unit->getState();
    // A squatting unit still gets the contact position above, but its state is left to run its
    // course.
    if (state == MODEL_STATE_SQUAT) return;
    // The two states in which the unit is off the ground, so meeting a tile counts as a landing.
    const bool held = state == MODEL_STATE_DRAG || state == MODEL_STATE_FALL;
    if (hit && data.walkType == TILE_WALK_BLOCK) {
        if (held) landUnit(unit);
        return;
    }
    if (hit && isSlope(data.walkType)) {
        if (held) {
            if (!unit->isDie() && !unit->canFly() && !flags_.storyMode) landUnit(unit);
            return;
        }
        if (unit->isDie()) {
            lieDead(unit);
            return;
        }
        // These units keep what they are doing on a slope; switching them to moving would cut an
        // attack or a win short.
        if (state == MODEL_STATE_STAND || state == MODEL_STATE_ATTACK || state == MODEL_STATE_WIN || unit->canFly())
            return;
        showState(unit, MODEL_STATE_MOVE, MODEL_ANI_MOVE);
        return;
    }
    startFalling(unit);
}

void World::handleItemObjCollision(Model* unit) { battle_managers::pickDrops(*this, unit); }

void World::collectOneItem(int itemId) { ++stats_.collectedItems[itemId]; }

// Each hit restarts the full window, so a combo can last any length of time as long as no gap
// reaches 1.3.
void World::comboAddOne() {
    timers_.comboTimer = kComboWindow;
    ++timers_.comboCount;
}

// The best combo is saved before the count is cleared, and the notice goes out last, so a listener
// reads a count of 0.
void World::resetCombo() {
    stats_.maxCombo = std::max(stats_.maxCombo, timers_.comboCount);
    timers_.comboCount = 0;
    engine::NotificationCenter::instance().post("NOTI_RESET_COMBO");
}

void World::lockCameraTo(Model* unit) { setLockCameraModel(unit); }

// Dropping the reference stops the following done in update; the camera's own movement has to be
// stopped as well.
void World::cancelLockCamera() {
    effects_.lockCameraModel.reset();
    Camera::instance().stopMove();
}

void World::lockingCamera() {
    if (effects_.lockCameraModel) Camera::instance().focusAtMapPoint(effects_.lockCameraModel->getPosition());
}
