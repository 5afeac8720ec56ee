/*
 * Replaces the random jump and gravity of the base number by a steady sideways drift. It still
 * moves through fall() but ignores the result, so neither ground nor a replay unit's life ends it;
 * only the distance from origin_ does.
 */
#include "battle/effect/BossHurtHpNumObj.h"

#include <cmath>

#include "battle/effect/NumHelper.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"

engine::Ref<BossHurtHpNumObj> BossHurtHpNumObj::initWithNumber(int value, Model* unit, int dir, engine::Point point) {
    engine::Ref<BossHurtHpNumObj> number(new BossHurtHpNumObj());
    number->useTexture_ = true;
    number->model_ = unit;
    number->number_ = value;
    number->numDir_ = dir;
    number->startPoint_ = point;
    number->origin_ = point;
    number->setPosition(point);
    number->scale_ = {1, 1};
    number->setVelocity();
    return number;
}

void BossHurtHpNumObj::setVelocity() {
    // Speed 100 and acceleration 20 cover the 150 points of kDriftEnd in about 1.3 s (100 * 1.32 +
    // 10 * 1.32 * 1.32 is roughly 150).
    velocity_ = {100, 0};
    acceleration_ = {20, 0};
    startVelocity_ = velocity_;
}

bool BossHurtHpNumObj::updateObj(float dt) {
    fall(dt);
    return std::abs(position_.x - origin_.x) > kDriftEnd;
}

void BossHurtHpNumObj::draw() {
    NumHelper::instance().drawNum(number_, Camera::instance().toDraw(position_), NumHelper::kMinusStyle, scale_);
}
