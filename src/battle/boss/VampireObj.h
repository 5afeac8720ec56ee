#pragma once

#include "battle/attack/AttObj.h"
#include "core/Ref.h"

// The vampire boss's bite: when it starts it drains its owner's target. The owner gains its attack in HP, the target
// loses three tenths of it and takes the attack's status, whose strength is the owner's attack over the target's
// defence and never below 0 (a negative strength would heal the target).
class VampireObj : public AttObj {
public:
    static constexpr double kDrainShare = 0.3;

    static engine::Ref<VampireObj> create() { return engine::Ref<VampireObj>(new VampireObj()); }

    int doInitAttack() override;

private:
    VampireObj() = default;
};
