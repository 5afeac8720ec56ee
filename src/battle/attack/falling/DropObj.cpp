/*
 * Builds a falling rock with its speed, gravity and hit interval already set, so the set-up only
 * starts the animation and goes to the hit check. Each update moves the rock first and then looks
 * for a tile, which places the spark at the contact point of the new position. checkActive makes
 * its own tile test to end the rock.
 */
#include "battle/attack/falling/DropObj.h"

#include "battle/attack/CollObjMgr.h"
#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ui/sprite/Sprite.h"

engine::Ref<DropObj> DropObj::createWithModel(Model* owner, const AttProp& prop, engine::Point p) {
    if (!owner) return {};
    const DirectedPosition mount = mountPointAt(owner->getPosition());
    engine::Ref<DropObj> obj(new DropObj());
    obj->initWithModel(owner, &mount, false, {}, prop);
    // Comes after initWithModel so that the given point, not the owner's mount, is where the rock
    // starts.
    obj->setPosition(p);
    obj->setVelocity({0, kStartFallSpeed});
    obj->setAcceleration({0, kGravity});
    obj->setIntervalCheckTime(kHitInterval);
    return obj;
}

int DropObj::doInitAttack() {
    playFromStart(true);
    return ATT_STATE_CHECK;
}

void DropObj::updateObj(float dt) {
    if (hit_.duration > 0) hit_.duration -= dt;
    advanceSprite(dt);
    stepMotion(dt);
    TileCollisionData tile;
    if (!touchesTile(tile)) return;
    CollObjMgr::instance().addObj(getOwner(), nullptr, getDir(), tile.contactPoint,
                                  isExtraAttack() ? getExtCollSpriteId() : getCollSpriteId());
}

bool DropObj::checkActive() {
    Sprite* sprite = getSprite();
    if (!sprite || sprite->getState() != Sprite::State::kPlaying) return false;
    TileCollisionData tile;
    if (checkTile(tile)) return false;
    if (getState() == ATT_STATE_IDLE && getPenetration() != 1) return false;
    return mapRect().contains(position_);
}

void DropObj::draw() {
    Sprite* sprite = getSprite();
    if (!sprite) return;
    // The angle is set on every draw, so the first draw after the delay turns the rock upright
    // again.
    const int tilt = getDelay() > 0 ? World::instance()->random(-kWobble, kWobble) : 0;
    sprite->setAngle(static_cast<float>(tilt));
    sprite->drawSprite();
}
