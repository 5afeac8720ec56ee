#pragma once

#include "battle/attack/AttObj.h"

// Stops every enemy of its owner and darkens the scene for its duration, then lets them go; one whose owner is freed
// lets them go at once. It has no hit test and no state machine: its frame only keeps the stop and plays its sprites.
class TimeStopObj : public AttObj {
public:
    static engine::Ref<TimeStopObj> create();

    void initSprite(const AttProp& prop) override;
    void update(float dt) override;
    void draw() override;
    bool checkActive() override { return isActive(); }

protected:
    TimeStopObj() = default;

private:
    // Lets the units of the sides opposed to the camp go, as the world's pause of an owner of that camp chose them.
    static void releaseEnemiesOf(int camp);

    // The owner's camp, so that a stop whose owner was freed still lets its enemies go.
    int ownerCamp_ = -1;
};
