#pragma once

#include "battle/attack/AttObj.h"

// A dash: the object carries its owner along its velocity, keeps itself at the owner's mount point, marks the owner as
// sprinting while it lives and drops a burning patch behind every tenth of a second. The fire is the attack whose id
// the dash's attack record names as its second animation.
class SprintObject : public AttObj {
public:
    static constexpr float kFireInterval = 0.1f;

    static engine::Ref<SprintObject> create();

    int doInitAttack() override;
    void updateObj(float dt) override;
    void updatePosition(float dt) override;
    bool checkActive() override;

    float getFireTimer() const { return fireTimer_; }

protected:
    SprintObject() = default;

private:
    void dropFire();

    float fireTimer_ = 0;
};
