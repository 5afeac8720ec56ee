/*
 * Flies level in the owner's direction, or, as an extra attack, plays in place. initSprite sets
 * the speed, doInitAttack the starting point, and updateObj moves just the flying kind.
 * checkActive then ends a flight on a tile, off the map or when its penetration is used up.
 */
#include "battle/attack/flying/ParallelObj.h"

#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "ui/sprite/Sprite.h"

engine::Ref<ParallelObj> ParallelObj::createWithModel(Model* owner, const DirectedPosition* mountPoint) {
    if (!owner || !mountPoint) return {};
    engine::Ref<ParallelObj> obj(new ParallelObj());
    obj->initWithModel(owner, mountPoint);
    return obj;
}

void ParallelObj::initSprite(const AttProp& prop) {
    loadSprites(prop);
    // The direction must be settled before the velocity below takes its sign from it: a speed of
    // 300 becomes -300 unless facing right.
    updateDir();
    if (Sprite* s = getAttSprite()) s->setPosition(position_);
    if (Sprite* s = getExtSprite()) s->setPosition(position_);
    setVelocity({getDir() == OBJ_DIR_RIGHT ? prop.mVelocityX : -prop.mVelocityX, 0});
}

int ParallelObj::doInitAttack() {
    const DirectedPosition* mount = getMountPoint();
    if (isExtraAttack() && mount) {
        setPosition(static_cast<float>(mount->x), static_cast<float>(mount->y));
        playFromStart(false);
    } else {
        setPosition(ownerMountPosition());
        playFromStart(true);
    }
    return ATT_STATE_CHECK;
}

void ParallelObj::updateObj(float dt) {
    advanceSprite(dt);
    if (!isExtraAttack()) setPosition(position_.x + velocity_.x * dt, position_.y + velocity_.y * dt);
}

bool ParallelObj::checkActive() {
    Sprite* sprite = getSprite();
    if (!sprite || sprite->getState() == Sprite::State::kStopped) return false;
    if (getState() == ATT_STATE_INIT) return true;
    // An extra attack skips the tile and map tests and lasts until its sprite stops.
    if (isExtraAttack()) return true;
    TileCollisionData tile;
    if (checkTile(tile)) {
        // The burst keeps the object's own x and takes just the height from the tile contact.
        if (explodeOnGround_) burstAt({position_.x, tile.contactPoint.y});
        return false;
    }
    if (getPenetration() == 0 && getState() == ATT_STATE_IDLE) return false;
    return mapRect().contains(position_);
}
