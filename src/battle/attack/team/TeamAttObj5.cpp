/*
 * Moves a shard along a fixed direction and, on its first update, books the next one.
 * hit_.duration serves as the interval between shards and is not run down here, so nextSprite can
 * pass it on unchanged.
 */
#include "battle/attack/team/TeamAttObj5.h"

#include <cmath>

#include "app/common/CommonUtil.h"
#include "ui/sprite/Sprite.h"

void TeamAttObj5::initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) {
    TeamSuperObj::initWithTeamId(teamId, prop, point, params);
    if (params) {
        chainCount_ = params->count;
        // This kind reads its speed from minX and its angle from value1; nextSprite has to fill
        // the same fields.
        speed_ = static_cast<float>(params->minX);
        angle_ = params->value1;
        hit_.duration = params->value2;
    }
    // The start point is kept because position_ has moved on by the time the next shard is made.
    startX_ = static_cast<int>(point.x);
    startY_ = static_cast<int>(point.y);
    setUpAttack(prop, point);
}

int TeamAttObj5::doInitAttack() {
    startAnimation(true);
    return ATT_STATE_CHECK;
}

void TeamAttObj5::updatePosition(float dt) {
    const float a = angle_ * kRadiansPerDegree;
    // Map y grows downward, so the cosine goes to y: an angle of 30 at speed 200 gives 100 to the
    // right and about 173 down per second of dt.
    setPosition(position_.x + std::sin(a) * speed_ * dt, position_.y + std::cos(a) * speed_ * dt);
}

void TeamAttObj5::updateObj(float dt) {
    advanceSprite(dt);
    updatePosition(dt);
    if (successorMade_) return;
    if (nextLinkDue(chainCount_)) {
        engine::Ref<TeamAttObj5> self(this);
        CommonUtil::delayAction(hit_.duration, [self] { self->nextSprite(); });
    }
    successorMade_ = true;
}

void TeamAttObj5::nextSprite() {
    auto params = CustomObj::create();
    params->count = chainCount_;
    params->minX = static_cast<int>(speed_);
    params->value1 = angle_;
    params->value2 = hit_.duration;
    addLink<TeamAttObj5>({static_cast<float>(startX_), static_cast<float>(startY_)}, params.get());
}

void TeamAttObj5::draw() {
    Sprite* sprite = getSprite();
    if (!sprite) return;
    // updatePosition moves the object after advanceSprite has placed the sprite, so the place is
    // set again before drawing.
    sprite->setPosition(position_);
    sprite->drawSprite();
}
