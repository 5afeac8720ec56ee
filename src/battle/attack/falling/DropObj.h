#pragma once

#include "battle/attack/AttObj.h"

// A rock that falls under gravity from a given point, throws a spark where it meets a tile and ends there, after its
// first hit unless it pierces, or when it leaves the map. While it waits out its delay it wobbles.
class DropObj : public AttObj {
public:
    static constexpr float kStartFallSpeed = 100, kGravity = 800;
    static constexpr float kHitInterval = 0.5f;
    // The wobble while waiting: a whole number of degrees in [-45, 45), drawn anew on every draw.
    static constexpr int kWobble = 45;

    // Null without an owner.
    static engine::Ref<DropObj> createWithModel(Model* owner, const AttProp& prop, engine::Point p);

    int doInitAttack() override;
    void updateObj(float dt) override;
    bool checkActive() override;
    void draw() override;

protected:
    DropObj() = default;
};
