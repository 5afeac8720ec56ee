#pragma once

#include "battle/attack/storm/StormObject.h"

// A storm that carries its owner with it: it runs in the owner's facing, turns the owner around 100 points from
// either map edge, and knocks every unit it hits into a storm fall.
class SelfAttOjb : public StormObject {
public:
    static constexpr float kEdgeMargin = 100;

    static engine::Ref<SelfAttOjb> create();

    // The owner is moved with the object.
    void setPosition(float x, float y) override;
    using AttObj::setPosition;
    void updatePosition(float dt) override;
    void collided(const engine::Rect& overlap, Model* unit) override;
    bool shouldMakeFlip() const override { return true; }

protected:
    SelfAttOjb() = default;
};
