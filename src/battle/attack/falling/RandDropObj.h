#pragma once

#include "battle/attack/AttObj.h"

// A chain of objects falling at random places across the map: each object, on its set-up, makes the next one while
// the owner's chain count lasts, so a chain of n further objects drops n + 1 on consecutive frames.
class RandDropObj : public AttObj {
public:
    static constexpr float kStartY = 200;

    static engine::Ref<RandDropObj> create();

    int doInitAttack() override;
    void updateObj(float dt) override;
    bool checkActive() override;

    int getChainCount() const { return chainCount_; }

protected:
    RandDropObj() = default;

private:
    int chainCount_ = 0;
};
