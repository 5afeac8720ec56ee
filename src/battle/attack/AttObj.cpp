/*
 * Runs an attack object from set-up to its end. Set-up copies the owner's direction, attack kind
 * and attack property into the object, then loads the sprites and chooses the one to play. Each
 * update first checks the owner and the delay, then lets the current state name the next one,
 * advances the sprite, stores the new state, moves the object and posts frame effects. The object
 * ends when its owner is freed, its sprite stops or the end state runs.
 */
#include "battle/attack/AttObj.h"

#include <string>

#include "battle/attack/EarthQuake.h"
#include "battle/map/Map.h"
#include "battle/map/TileMap.h"
#include "battle/skill/Skill.h"
#include "battle/unit/Model.h"
#include "core/Log.h"
#include "ui/sprite/Sprite.h"

engine::Ref<AttObj> AttObj::create() { return engine::Ref<AttObj>(new AttObj()); }

AttObj::AttObj() {
    initWithID(0, kObjType);
    setState(ATT_STATE_INIT);
}

AttObj::~AttObj() = default;

// --- set-up ---------------------------------------------------------------------------------------------------------

void AttObj::initWithModel(Model* owner, const DirectedPosition* mountPoint) {
    initWithModel(owner, mountPoint, false, {});
}

void AttObj::initWithModel(Model* owner, const DirectedPosition* mountPoint, bool atPoint, engine::Point point) {
    // Checked here as well as in setData, because the owner's attack property is read before that
    // call.
    if (!owner) return;
    initWithModel(owner, mountPoint, atPoint, point, owner->attack().current);
}

void AttObj::initWithModel(Model* owner, const DirectedPosition* mountPoint, bool atPoint, engine::Point point,
                           const AttProp& prop) {
    setData(owner, mountPoint, atPoint, point, prop);
}

void AttObj::setData(Model* owner, const DirectedPosition* mountPoint, bool atPoint, engine::Point point,
                     const AttProp& prop) {
    if (!owner || !mountPoint) return;
    source_.mountPoint = *mountPoint;
    source_.hasMountPoint = true;
    if (owner->getType() == MODEL_TYPE_PLAYER) engine::logDebug("mountpoint (%d,%d)", mountPoint->x, mountPoint->y);
    setOwner(owner);
    // The direction must be set before the velocity and the sprites, which both depend on it.
    setDir(owner->getDir());
    takeOwnerKind(*owner);
    setAttProp(prop);
    hit_.attackType = prop.mAttackType;
    hit_.duration = prop.mDuration;
    hit_.penetration = prop.mPenetration;
    // The property's speed is meant for facing right: 120 stays 120 to the right and becomes -120
    // to the left.
    setVelocity({getDir() == OBJ_DIR_RIGHT ? prop.mVelocityX : -prop.mVelocityX, 0});
    hit_.collSpriteId = prop.mCollAniID;
    hit_.extCollSpriteId = prop.mCollAniID;
    source_.attPropId = prop.mId;
    // An object made at a point stays off the owner's mount point when the attack starts. Its type
    // is overwritten before initSprite because the flip is decided from it, and the normal type is
    // one that flips.
    if (atPoint) {
        setPosition(point);
        progress_.fixedPosition = true;
        hit_.attackType = ATT_TYPE_NORMAL;
    }
    initSprite(prop);
}

void AttObj::takeOwnerKind(Model& owner) {
    // Kind and skill are recorded now, so a later change of the owner's attack does not alter this
    // object.
    source_.ownerAtkId = owner.attack().curKind;
    if (source_.ownerAtkId == CHARACTER_ATTACK_SKILL) {
        AbilitySkill* skill = owner.getSkillAbility();
        source_.skillId = skill ? skill->mSkillId : 0;
    } else {
        source_.skillId = owner.getCurWeaponPassiveSkillId();
    }
}

engine::Ref<Sprite> AttObj::attackSprite(int aniId) {
    return Sprite::createWithFile("att_" + std::to_string(aniId) + ".spr");
}

void AttObj::loadSprites(const AttProp& prop) {
    setAttSprite(attackSprite(prop.mAttAniID));
    if (prop.mAttAniID2 != 0) setExtSprite(attackSprite(prop.mAttAniID2));
}

// Both sprites are positioned here because setPosition moves only the chosen one. The choice comes
// last, once the sprites are loaded.
void AttObj::initSprite(const AttProp& prop) {
    loadSprites(prop);
    updateDir();
    if (sprites_.attSprite) sprites_.attSprite->setPosition(position_);
    if (sprites_.extSprite) sprites_.extSprite->setPosition(position_);
    setExtraAttack(false);
}

void AttObj::setExtraAttack(bool extra) {
    hit_.extraAttack = extra;
    Sprite* chosen = extra ? sprites_.extSprite.get() : sprites_.attSprite.get();
    // When the wanted sprite is missing the previous one stays in use, though the extra-attack
    // flag has already changed.
    if (chosen) setSprite(chosen);
}

void AttObj::updateDir() {
    // This only switches the flip on; in other cases the sprites keep the flip they have.
    if (getDir() != OBJ_DIR_LEFT || !shouldMakeFlip()) return;
    if (sprites_.attSprite) sprites_.attSprite->setFlipX(true);
    if (sprites_.extSprite) sprites_.extSprite->setFlipX(true);
}

bool AttObj::shouldMakeFlip() const {
    // Among the named kinds, normal (0), boss dragon (15) and follow owner (37) are mirrored,
    // while the ray (2) and the explosions (8 to 10) are not.
    switch (hit_.attackType) {
        case 0:
        case 4:
        case 7:
        case 15:
        case 16:
        case 18:
        case 20:
        case 33:
        case 35:
        case 37:
        case 44:
            return true;
        default:
            return false;
    }
}

// --- frame ----------------------------------------------------------------------------------------------------------

void AttObj::update(float dt) {
    // Tested before the delay, so an object still waiting ends as well.
    if (isOwnerGone()) {
        setActive(false);
        return;
    }
    // The update that uses up the delay still returns. With a delay of 0.05 and steps of 0.03, the
    // timer goes to 0.02, then -0.01, and the third update starts the attack.
    if (progress_.delay > 0) {
        progress_.delay -= dt;
        engine::logDebug("mDelay=%f", static_cast<double>(progress_.delay));
        return;
    }
    setActive(checkActive());
    if (!isActive()) return;
    Model* owner = getOwner();
    // A slowed owner stretches the state timers, sprite and movement of its normal attacks; the
    // delay above has already run at full speed.
    if (owner && owner->hurt().slowed && hit_.attackType == ATT_TYPE_NORMAL) dt *= owner->hurt().speedScale;
    // The new state is stored only after updateObj has looked at the old one. On the set-up update
    // the sprite therefore does not advance, and the first hit test sees the starting frame.
    const int next = updateState(dt);
    if (getState() != ATT_STATE_INIT) updateObj(dt);
    // Entering the hit test from another state clears the repeat guard, so a frame that has
    // already hit can count again.
    if (next == ATT_STATE_CHECK && getState() != ATT_STATE_CHECK) progress_.lastHitFrame = -1;
    setState(next);
    updatePosition(dt);
    // Frame effects run once per frame change, not once per update. The stored index starts at -1,
    // so frame 0 counts as a change too.
    if (Sprite* sprite = getSprite(); sprite && sprite->getCurrentFrameIndex() != progress_.lastFrameIndex) {
        handleMountPoint(dt);
        progress_.lastFrameIndex = sprite->getCurrentFrameIndex();
    }
}

bool AttObj::checkActive() { return getSprite() && getSprite()->getState() != Sprite::State::kStopped; }

int AttObj::updateState(float dt) {
    switch (getState()) {
        case ATT_STATE_INIT:
            return doInitAttack();
        case ATT_STATE_CHECK:
            return doCollisonCheck();
        case ATT_STATE_IDLE:
            return doIdle(dt);
        case ATT_STATE_END:
            return doEnd();
        default:
            // An unknown state starts the attack again from set-up.
            return ATT_STATE_INIT;
    }
}

int AttObj::doIdle(float dt) {
    progress_.idleTimer -= dt;
    return progress_.idleTimer < 0 ? ATT_STATE_CHECK : getState();
}

int AttObj::doEnd() {
    setActive(false);
    return ATT_STATE_END;
}

int AttObj::doInitAttack() {
    if (!progress_.fixedPosition) setPosition(ownerMountPosition());
    if (Sprite* sprite = getSprite()) {
        sprite->setCurrentAnimationIndex(0, 0, false);
        // Neither looping nor followed by another animation, so the sprite can stop and
        // checkActive can then end the object.
        sprite->setCurrentAnimation(sprite->getCurrentAnimationID(), false, Sprite::kNoFollowUp);
    }
    return ATT_STATE_CHECK;
}

void AttObj::updateObj(float dt) {
    Sprite* sprite = getSprite();
    if (!sprite) return;
    sprite->setPosition(position_);
    sprite->update(dt);
    // Overrides the placement above for the sprite alone; position_ does not follow the owner.
    if (progress_.followOwner && getOwner()) sprite->setPosition(ownerMountPosition());
}

engine::Point AttObj::ownerMountPosition() const {
    const Model* owner = getOwner();
    if (!owner) return position_;
    const float dx = static_cast<float>(source_.mountPoint.x);
    const engine::Point base = owner->getPosition();
    // Uses the object's own direction, not the owner's present one. With the owner at x 100 and an
    // offset of 30, the result is 70 facing left and 130 facing right; y is never mirrored.
    return {base.x + (getDir() == OBJ_DIR_LEFT ? -dx : dx), base.y + static_cast<float>(source_.mountPoint.y)};
}

void AttObj::handleMountPoint(float /*dt*/) { postEarthQuakes(getSprite()); }

void AttObj::draw() {
    if (Sprite* sprite = getSprite()) sprite->drawSprite();
}

// --- settings -------------------------------------------------------------------------------------------------------

void AttObj::setScale(engine::Point scale) {
    if (Sprite* sprite = getSprite()) sprite->setScale(scale.x, scale.y);
}

engine::Rect AttObj::getBoundingBox() {
    Sprite* sprite = getSprite();
    if (!sprite) return {};
    // The box comes from the first animation, whichever one is playing.
    const SprAnimation* first = sprite->getSpriteData() ? sprite->getSpriteData()->getAnimationByIndex(0) : nullptr;
    return first ? sprite->getBoundingBoxByAniID(first->id) : engine::Rect();
}

engine::Rect AttObj::getCollisionBox() {
    Sprite* sprite = getSprite();
    engine::Rect box;
    if (!sprite || !sprite->getAnimation(sprite->getCurrentAnimationID(), box)) return {};
    return box;
}

void AttObj::inactive() {
    if (Sprite* sprite = getSprite()) sprite->setState(Sprite::State::kStopped);
}

void AttObj::setPosition(float x, float y) {
    GameObj::setPosition(x, y);
    if (Sprite* sprite = getSprite()) sprite->setPosition(position_);
}

// Mirroring can swap the edges, so the minimum and the absolute difference restore a proper
// rectangle. At x 100 facing left, an offset spanning 10 to 30 gives edges 90 and 70, hence a box
// from 70 with width 20.
engine::Rect AttObj::getCollBoxByOffset(const engine::Rect& r) {
    const float dx = getDir() == OBJ_DIR_LEFT ? -1.0f : 1.0f;
    const bool flipY = getSprite() && getSprite()->getFlipY();
    const float dy = flipY ? -1.0f : 1.0f;
    const float x1 = position_.x + dx * r.minX(), x2 = position_.x + dx * r.maxX();
    const float y1 = position_.y + dy * r.maxY(), y2 = position_.y + dy * r.minY();
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
}

bool AttObj::checkTile(TileCollisionData& data) {
    // The walk type is read only after checkCollision reports a collision; one with an empty cell
    // does not count.
    return Map::getTileMap().checkCollision(this, data) && data.walkType != TILE_WALK_EMPTY;
}

// --- accessors ------------------------------------------------------------------------------------------------------

void AttObj::setSprite(Sprite* sprite) { sprites_.sprite = sprite; }
void AttObj::setAttSprite(Sprite* sprite) { sprites_.attSprite = sprite; }
void AttObj::setExtSprite(Sprite* sprite) { sprites_.extSprite = sprite; }
void AttObj::setOwner(Model* owner) {
    source_.owner = owner;
    // Setting a null owner clears this too, so the object is not taken for one whose owner was
    // freed.
    source_.owned = owner != nullptr;
}
