#pragma once

#include "battle/attack/AttObj.h"

// An effect that appears on its owner's target instead of travelling there, plays once and hits what it covers.
class OnEnemyAttObj : public AttObj {
public:
    // A player's strike on the boss dragon lands this far in front of the dragon's feet.
    static constexpr float kDragonOffsetX = 100;

    static engine::Ref<OnEnemyAttObj> create();

    int doInitAttack() override;
    // Puts the sprite where the strike lands and the object with it.
    virtual void handleSpritePosition();
    // Where the strike would stand on the ground below p.
    virtual engine::Point getOnGroundPosition(engine::Point p, GameObj* /*object*/) {
        return AttObj::getOnGroundPosition(p);
    }

protected:
    OnEnemyAttObj() = default;
    // The set-up's guard: logs and answers false without an owner or an owner's target.
    bool hasOwnerAndTarget() const;
};
