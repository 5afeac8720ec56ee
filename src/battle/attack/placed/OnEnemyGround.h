#pragma once

#include "battle/attack/placed/OnEnemyAttObj.h"

// An effect on the owner's target, set down on the ground below it.
class OnEnemyGround : public OnEnemyAttObj {
public:
    static engine::Ref<OnEnemyGround> create();

    bool shouldMakeFlip() const override { return true; }
    void handleSpritePosition() override;

protected:
    OnEnemyGround() = default;
};
