/*
 * The phase decides which rule holds: the fall formula while falling, the sprite's state once
 * landed. updateObj makes the one change between them, at the first tile contact.
 */
#include "battle/attack/team/TeamAttObj4.h"

#include "battle/map/TileMap.h"
#include "ui/sprite/Sprite.h"

void TeamAttObj4::initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) {
    TeamSuperObj::initWithTeamId(teamId, prop, point, params);
    fallStart_ = point;
    phase_ = kFalling;
    setUpAttack(prop, point);
}

int TeamAttObj4::doInitAttack() {
    startAnimation(true);
    return ATT_STATE_CHECK;
}

void TeamAttObj4::updatePosition(float dt) {
    if (phase_ != kFalling) return;
    // Both calls of a frame add to this time, so after 0.25 s it is 0.5 and the stone is 75 points
    // down.
    fallTime_ += dt;
    setPosition(position_.x, fallStart_.y + kFallFactor * fallTime_ * fallTime_);
}

void TeamAttObj4::updateObj(float dt) {
    advanceSprite(dt);
    TileCollisionData data;
    if (phase_ == kFalling && checkTile(data)) {
        // The phase changes first, so that updatePosition below leaves the stone at its contact
        // point.
        phase_ = kLanded;
        playOnceOrStop(kLandingAnimation);
        setPosition(data.contactPoint);
    }
    updatePosition(dt);
}

bool TeamAttObj4::checkActive() {
    // Only the bottom edge is tested, so a stone may start above the map.
    if (phase_ == kFalling) return position_.y <= mapSize().height;
    return getSprite() && getSprite()->getState() != Sprite::State::kStopped;
}
