#pragma once

#include "battle/attack/AttObj.h"

// The burning patch a dash leaves: it sits on the ground for its duration and sets its attack's statuses on every
// unit it touches, with the owner's attack minus the unit's defence as their amount, instead of dealing damage.
class FireObj : public AttObj {
public:
    static constexpr float kDropSpeed = 100;
    static constexpr float kHitInterval = 0.5f;

    // Null without an owner.
    static engine::Ref<FireObj> createWithModel(Model* owner, const AttProp& prop);

    int doInitAttack() override;
    void updateObj(float dt) override;
    bool checkActive() override;
    void collided(const engine::Rect& overlap, Model* unit) override;
    // The amount of a burn: the whole part of attack minus defence, never below 0, as a defence above the attack
    // would make the burning heal.
    static int burnAmount(double attack, double defence);

protected:
    FireObj() = default;
};
