/*
 * Each drop is driven by two countdowns taken from the record: while hit_.duration lasts the drop
 * stays up, and once it is spent updatePosition builds up the fall time. updateObj runs both down
 * and, on its first call, settles whether a next drop is booked. nextSprite later writes a fresh
 * record for that drop from values kept apart from the countdowns.
 */
#include "battle/attack/team/TeamAttObj11.h"

#include "app/common/CommonUtil.h"
#include "battle/attack/CollObjMgr.h"
#include "battle/map/Map.h"
#include "battle/map/TileMap.h"
#include "core/Log.h"
#include "ui/sprite/Sprite.h"

void TeamAttObj11::initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) {
    TeamSuperObj::initWithTeamId(teamId, prop, point, params);
    if (params) {
        chainCount_ = params->count;
        minX_ = params->minX;
        maxX_ = params->maxX;
        minY_ = params->minY;
        maxY_ = params->maxY;
        hit_.duration = params->value1;
        progress_.delay = params->value2;
        // updateObj uses up the two countdowns above, so their starting values are kept here for
        // nextSprite to hand on.
        nextWobbleTime_ = params->value1;
        nextStartDelay_ = params->value2;
    }
    fallStart_ = point;
    setUpAttack(prop, point);
}

int TeamAttObj11::doInitAttack() {
    startAnimation(true);
    if (chainCount_ > 0) return ATT_STATE_CHECK;
    engine::logDebug("teamattobj11 mContiCount <= 0");
    return ATT_STATE_END;
}

void TeamAttObj11::updatePosition(float dt) {
    if (hit_.duration > 0) return;
    // The height comes from the start point and the whole fall time, not from the last position:
    // at a fallTime_ of 0.5 the drop is 300 * 0.25 = 75 below its start.
    fallTime_ += dt;
    setPosition(position_.x, fallStart_.y + kFallFactor * fallTime_ * fallTime_);
    handleTileCollision();
}

void TeamAttObj11::handleTileCollision() {
    TileCollisionData data;
    if (!Map::getTileMap().checkCollision(this, data)) return;
    CollObjMgr::instance().addObj(nullptr, nullptr, getDir(), data.contactPoint,
                                  hit_.extraAttack ? hit_.extCollSpriteId : hit_.collSpriteId);
}

void TeamAttObj11::updateObj(float dt) {
    advanceSprite(dt);
    if (!successorScheduled_) {
        if (nextLinkDue(chainCount_)) {
            // The captured reference keeps this drop alive until the delay has run, since it may
            // have landed by then. nextSprite reads chainCount_ after nextLinkDue has lowered it.
            engine::Ref<TeamAttObj11> self(this);
            CommonUtil::delayAction(kSuccessorDelay, [self] { self->nextSprite(); });
        }
        // Set even when no link is due, so that the count is lowered once per drop and not on each
        // update.
        successorScheduled_ = true;
    }
    if (hit_.duration > 0) hit_.duration -= dt;
    if (progress_.delay > 0) progress_.delay -= dt;
}

void TeamAttObj11::nextSprite() {
    const engine::Point at = randomPointIn(minX_, maxX_, minY_, maxY_);
    engine::Ref<CustomObj> params = linkRecord(chainCount_, minX_, maxX_, minY_, maxY_);
    params->value1 = nextWobbleTime_;
    params->value2 = nextStartDelay_;
    addLink<TeamAttObj11>(at, params.get());
}

void TeamAttObj11::draw() {
    Sprite* sprite = getSprite();
    if (!sprite) return;
    const bool wobbling = hit_.duration > 0;
    sprite->setAngle(wobbling ? static_cast<float>(randomIntBetween(-kMaxWobbleDegrees, kMaxWobbleDegrees)) : 0.0f);
    sprite->drawSprite();
}

bool TeamAttObj11::checkActive() {
    Sprite* sprite = getSprite();
    if (!sprite) {
        engine::logDebug("mSprite == nil");
        return false;
    }
    if (sprite->getState() == Sprite::State::kStopped) {
        engine::logDebug("mSprite.mStatus == ESS_STOP");
        return false;
    }
    TileCollisionData data;
    if (checkTile(data)) {
        engine::logDebug("[self checkTile:data] == YES");
        return false;
    }
    // A penetration of 1 lets the drop live on through the idle state; any other value ends it
    // there.
    if (hit_.penetration != 1 && getState() == ATT_STATE_IDLE) return false;
    if (!insideMap()) {
        engine::logDebug("超出屏幕范围");
        return false;
    }
    return true;
}
