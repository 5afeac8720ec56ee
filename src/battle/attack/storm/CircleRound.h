#pragma once

#include "battle/attack/AttObj.h"

// A boomerang: it flies from its owner towards the owner's target for half its duration and comes back along the same
// line for the other half. Without a target it waits in its set-up.
class CircleRound : public AttObj {
public:
    enum Phase : int { PHASE_OUT = 0, PHASE_BACK = 1 };

    static engine::Ref<CircleRound> create();

    int doInitAttack() override;
    void updatePosition(float dt) override;
    bool checkActive() override;

    int getPhase() const { return phase_; }
    engine::Point getOutVelocity() const { return outVelocity_; }

protected:
    CircleRound() = default;

private:
    void aimAt(Model& owner, Model& target);

    int phase_ = PHASE_OUT;
    engine::Point outVelocity_;
    engine::Point backVelocity_;
    float elapsed_ = 0;
};
