#pragma once

#include "battle/attack/AttObj.h"

// Stops every enemy of its owner and darkens the scene for its duration, then lets them go. It has no hit test and no
// state machine: its frame only keeps the stop and plays its sprites.
class TimeStopObj : public AttObj {
public:
    static engine::Ref<TimeStopObj> create();

    void initSprite(const AttProp& prop) override;
    void update(float dt) override;
    void draw() override;
    bool checkActive() override { return isActive(); }

protected:
    TimeStopObj() = default;
};
