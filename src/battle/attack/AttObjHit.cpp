/*
 * Decides whether an attack object touches a unit and what that touch does. In a live fight
 * doCollisonCheck places the current frame's collision rectangles, checkCollison filters the units
 * and tests their bodies, and collided applies the effects; the returned state tells the caller to
 * go on checking, to idle or to end. In a replay updatePvp drives the object, and
 * doPvpCollisionCheck tests only the owner's near enemy. Both paths share progress_, which keeps
 * the timers and the memory of earlier hits, and hit_, which keeps the attack's properties.
 */
#include "battle/attack/AttObj.h"

#include "battle/attack/AttObjMgr.h"
#include "battle/attack/CollObjMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "ui/sprite/Sprite.h"

namespace {

// Stands for "nothing there": a body part that places to no area and two boxes that do not meet
// are both recognised by comparing with it.
const engine::Rect kZeroRect{};

bool isNeverHitNpc(const Model* unit) {
    return unit->getType() == MODEL_TYPE_NPC && unit->identity().neverDiesKind == Model::kNeverDiesNpcKind;
}

}  // namespace

int AttObj::doCollisonCheck() {
    Sprite* sprite = getSprite();
    if (!sprite || sprite->getState() != Sprite::State::kPlaying) return ATT_STATE_END;
    // These two types do not strike by touch, so their state stays as it is. The sprite test comes
    // first, so they still end once the sprite stops playing.
    if (hit_.attackType == ATT_TYPE_CALL || hit_.attackType == ATT_TYPE_SUMMON_PROJECTILE) return getState();
    const int count = sprite->getCurrentCollisionCount();
    if (count == 0) return getState();
    bool hit = false;
    // Held for the test, in id order: a hit may add or remove units.
    std::vector<engine::Ref<Model>> units;
    units.reserve(World::instance()->allModels().size());
    for (const auto& entry : World::instance()->allModels()) units.push_back(entry.second);
    for (int i = 0; i < count; ++i) {
        const CollisionRect* rect = sprite->getCurrentCollision(i);
        if (!rect) continue;
        const engine::Rect box = getCollBoxByOffset(rect->getRect());
        for (const auto& unit : units) checkCollison(unit.get(), box, hit);
    }
    if (!hit) return ATT_STATE_CHECK;
    // After a touch the object rests for intervalCheckTime, which spaces out repeated hits.
    progress_.idleTimer = progress_.intervalCheckTime;
    return ATT_STATE_IDLE;
}

void AttObj::checkCollison(Model* unit, const engine::Rect& box, bool& hit) {
    if (!unit || unit->isDie()) return;
    // A team-skill object has no owner to ask who the enemy is, so it goes by camp and spares the
    // player's side.
    if (isTeamSkillObj()) {
        if (unit->getCamp() == MODEL_CAMP_PLAYER) return;
    } else if (!getOwner() || !getOwner()->isEnemy(unit)) {
        return;
    }
    if (unit->hurt().invulnerable || isNeverHitNpc(unit)) return;
    Sprite* sprite = getSprite();
    if (!sprite) return;
    const int f = sprite->getCurrentFrameIndex();
    const int frames = sprite->getCurrentFrameCount();
    // The object is checked far more often than its sprite changes frame; the unit struck last is
    // not struck again until the frame moves on.
    if ((f == progress_.lastHitFrame && unit->getObjId() == progress_.lastHitModelId) || f >= frames || frames == 0)
        return;
    Sprite* body = unit->getSprite();
    if (!body) return;
    for (int i = 0; i < body->getCurrentCollisionCount(); ++i) {
        const CollisionRect* rect = body->getCurrentCollision(i);
        if (!rect) continue;
        const engine::Rect placed = unit->getCollBoxByOffset(rect->getRect());
        if (placed == kZeroRect) continue;
        const engine::Rect overlap = CollisionRect::getCollidedBox(placed, box);
        if (overlap == kZeroRect) continue;
        // Raised before collided, so a touch that collided turns away still sends the object to
        // idle. It is never lowered here, since the caller shares it across rectangles and units.
        hit = true;
        collided(overlap, unit);
        progress_.lastHitFrame = f;
        progress_.lastHitModelId = unit->getObjId();
    }
}

void AttObj::collided(const engine::Rect& overlap, Model* unit) {
    if (overlap == kZeroRect || !unit || unit->hurt().invulnerable) return;
    // A team-skill object has no owner; its owner's flags count as clear. The owner is only pointed at, and a hit
    // sent back may end it, so it is held for the rest of the hit.
    const engine::Ref<Model> owner(getOwner());
    // A freezing owner replaces the whole hit: no damage, no push, no hit effect and no follow-up.
    if (owner && owner->attack().freezingAttack) {
        unit->setFreezingTime(kFreezeSeconds);
        return;
    }
    if (hit_.knockBackDistance != 0) {
        // A unit that cannot attack back escapes this kind of attack entirely, damage included.
        if (!unit->canAttackBack()) return;
        const engine::Point at = unit->getPosition();
        const float ownerX = owner ? owner->getPosition().x : at.x;
        // Pushes away from the owner: with distance 40 and the owner at x 200, a unit at 300 lands
        // at 340. At equal x, or without an owner, the push goes left, to 260.
        const float dx = at.x > ownerX ? hit_.knockBackDistance : -hit_.knockBackDistance;
        unit->setPosition(at.x + dx, at.y);
    }
    hitUnit(unit);
    const engine::Point centre{overlap.midX(), overlap.midY()};
    CollObjMgr::instance().addObj(owner, unit, getDir(), centre,
                                  hit_.extraAttack ? hit_.extCollSpriteId : hit_.collSpriteId);
    // Only the first object bursts. The follow-up is filed with its extra flag set, so its own
    // hits stop here and the chain ends.
    if (!hit_.extraAttack && (hit_.attackType == ATT_TYPE_EXPLODE_1 || hit_.attackType == ATT_TYPE_EXPLODE_2 ||
                              hit_.attackType == ATT_TYPE_EXPLODE_3 || hit_.attackType == ATT_TYPE_PARALLEL)) {
        if (unit->isBossDragon()) return;
        makeFollowUp(unit);
    }
    if (owner && owner->attack().knockBackAttack && owner->hurt().backTime <= 0) {
        // The dividing line lies a quarter of the way across the overlap: for x from 100 to 180 it
        // is 100 + (180 - 140) / 2 = 120.
        const float edge = overlap.minX() + (overlap.maxX() - overlap.midX()) / 2;
        unit->setStartBacking(unit->getPosition().x > edge ? OBJ_DIR_RIGHT : OBJ_DIR_LEFT);
    }
}

void AttObj::hitUnit(Model* unit) { unit->underAttack(this); }

void AttObj::makeFollowUp(Model* unit) {
    const engine::Point at = unit->getPosition();
    const DirectedPosition point = mountPointAt(at);
    // The kind made comes from the owner's current attack, read again at this moment. If the hit
    // has ended the owner, addObj gets null and makes nothing.
    AttObjMgr::instance().addObj(getOwner(), &point, true, at);
}

// True once the object has flown past the near enemy in the owner's facing direction; without an
// owner or enemy it is never past.
bool AttObj::checkPosition() {
    Model* owner = getOwner();
    Model* target = owner ? owner->getNearEnemy() : nullptr;
    if (!target) return false;
    return owner->getDir() == OBJ_DIR_LEFT ? position_.x < target->getPosition().x
                                           : position_.x > target->getPosition().x;
}

// --- replay ---------------------------------------------------------------------------------------------------------

void AttObj::updatePvp(float dt) {
    // The call that uses up the delay also returns: with 0.05 left and steps of 0.03, the third
    // call is the first to act.
    if (progress_.delay > 0) {
        progress_.delay -= dt;
        engine::logDebug("mDelay=%f", static_cast<double>(progress_.delay));
        return;
    }
    if (!isActive()) return;
    const int next = updatePvpState(dt);
    // The object is updated under its old state; the new one is set only afterwards, which also
    // lets the next line recognise a fresh entry into checking.
    if (getState() != ATT_STATE_INIT) updateObj(dt);
    if (next == ATT_STATE_CHECK && getState() != ATT_STATE_CHECK) progress_.lastHitFrame = -1;
    setState(next);
    updatePosition(dt);
    handleMountPoint(dt);
}

int AttObj::updatePvpState(float dt) {
    if (getState() == ATT_STATE_CHECK) return doPvpCollisionCheck();
    return updateState(dt);
}

int AttObj::doPvpCollisionCheck() {
    Sprite* sprite = getSprite();
    Model* owner = getOwner();
    Model* target = owner ? owner->getNearEnemy() : nullptr;
    if (!sprite || !target || !target->getSprite()) return ATT_STATE_END;
    bool hit = false;
    Sprite* body = target->getSprite();
    for (int i = 0; i < sprite->getCurrentCollisionCount() && !hit; ++i) {
        const CollisionRect* mine = sprite->getCurrentCollision(i);
        if (!mine) continue;
        const engine::Rect box = getCollBoxByOffset(mine->getRect());
        for (int j = 0; j < body->getCurrentCollisionCount() && !hit; ++j) {
            const CollisionRect* theirs = body->getCurrentCollision(j);
            if (!theirs) continue;
            const engine::Rect overlap =
                CollisionRect::getCollidedBox(box, target->getCollBoxByOffset(theirs->getRect()));
            if (overlap == kZeroRect) continue;
            hit = true;
            // The flag limits the object to one blow, while later touches still count as hits for
            // the state below.
            if (!progress_.pvpHit) {
                progress_.pvpHit = true;
                pvpCollided(overlap, target);
            }
        }
    }
    // Asked after the blow is dealt, so an attack that ends on contact still lands it.
    if (isPVPAttFinished(hit)) return ATT_STATE_END;
    if (!hit) return getState();
    progress_.idleTimer = progress_.intervalCheckTime;
    return ATT_STATE_IDLE;
}

// Decides by type when a replayed attack is over: the first group ends on a hit or on passing the
// enemy, types 18 and 20 strike through and end only on passing, and the rest run until the sprite
// stops playing.
bool AttObj::isPVPAttFinished(bool hit) {
    if (!getSprite() || getSprite()->getState() != Sprite::State::kPlaying) return true;
    switch (hit_.attackType) {
        case 1:
        case 13:
        case 23:
        case 24:
        case 40:
            return hit || checkPosition();
        case 18:
        case 20:
            return checkPosition();
        default:
            return false;
    }
}

void AttObj::pvpCollided(const engine::Rect& overlap, Model* target) {
    CollObjMgr::instance().addObj(getOwner(), target, getDir(), {overlap.midX(), overlap.midY()},
                                  hit_.extraAttack ? hit_.extCollSpriteId : hit_.collSpriteId);
    // The replay has its own blow; the freezing, pushing and follow-up steps of collided are not
    // run.
    if (target) target->takeReplayBlow(getOwner());
}
