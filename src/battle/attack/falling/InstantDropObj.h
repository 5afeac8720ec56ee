#pragma once

#include "battle/attack/AttObj.h"

// An effect shown at once on the ground under its owner; after that a plain attack object.
class InstantDropObj : public AttObj {
public:
    static engine::Ref<InstantDropObj> create();

    int doInitAttack() override;

protected:
    InstantDropObj() = default;
};
