/*
 * Drops objects from a fixed height, each set-up placing its own object and then adding the next.
 * The link between them is the remaining count kept on the owner, which the first object fills and
 * each new link lowers by one.
 */
#include "battle/attack/falling/RandDropObj.h"

#include "battle/attack/AttObjMgr.h"
#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "ui/sprite/Sprite.h"

engine::Ref<RandDropObj> RandDropObj::create() { return engine::Ref<RandDropObj>(new RandDropObj()); }

int RandDropObj::doInitAttack() {
    const AttProp& prop = getAttProp();
    chainCount_ = prop.mTimes;
    setVelocity({0, prop.mVelocityX});
    Model* owner = getOwner();
    // Extra attacks leave the count alone, as refilling it would keep the chain going. With mTimes
    // 3 the count runs 3, 2, 1, 0 and four objects fall.
    if (owner && !isExtraAttack()) owner->attackChain().remaining = chainCount_;
    const float width = mapRect().size.width;
    // A single drop, with mTimes 0, lands mid-map instead of at random.
    const float x =
        prop.mTimes == 0 ? width / 2 : static_cast<float>(World::instance()->random(0, static_cast<int>(width)));
    engine::logDebug("=====RandDropObj (%f,%f)", static_cast<double>(x), static_cast<double>(kStartY));
    setPosition(x, kStartY);
    playFromStart(true);
    if (owner && owner->attackChain().remaining >= 1) {
        --owner->attackChain().remaining;
        AttObjMgr::instance().addObj(owner, getMountPoint(), true, false, {}, prop);
    }
    return ATT_STATE_CHECK;
}

void RandDropObj::updateObj(float dt) {
    setPosition(position_.x, position_.y + velocity_.y * dt);
    advanceSprite(dt);
}

bool RandDropObj::checkActive() {
    Sprite* sprite = getSprite();
    if (!sprite || sprite->getState() != Sprite::State::kPlaying) return false;
    // Before set-up the object has no drop position yet, so tile and map tests must wait.
    if (getState() == ATT_STATE_INIT) return true;
    TileCollisionData tile;
    return !checkTile(tile) && mapRect().contains(position_);
}
