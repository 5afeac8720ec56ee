#pragma once

#include "battle/attack/AttObj.h"

// An attack whose hit only sets the attack's extra status on the unit: no damage, no number, no spark, no push.
class EffectObj : public AttObj {
public:
    static engine::Ref<EffectObj> create();

    void collided(const engine::Rect& overlap, Model* unit) override;

protected:
    EffectObj() = default;
};
