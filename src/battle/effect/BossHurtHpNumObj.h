#pragma once

#include "battle/effect/NumObj.h"

// A boss's damage number: it drifts sideways from where it was made and ends 150 points away.
class BossHurtHpNumObj : public NumObj {
public:
    static constexpr float kDriftEnd = 150;

    static engine::Ref<BossHurtHpNumObj> initWithNumber(int value, Model* unit, int dir, engine::Point point);

    using NumObj::setVelocity;
    void setVelocity() override;
    bool updateObj(float dt) override;
    void draw() override;
    using NumObj::setScale;
    void setScale(engine::Point scale) { scale_ = scale; }
    engine::Point getScale() const { return scale_; }
    engine::Point getOrigin() const { return origin_; }

private:
    BossHurtHpNumObj() = default;

    engine::Point origin_;
    engine::Point scale_{1, 1};
};
