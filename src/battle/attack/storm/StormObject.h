#pragma once

#include "battle/attack/AttObj.h"

// A whirlwind that rolls along the ground from its owner for its duration, following the ground or the tiles it meets.
// A unit it carries (a storm fall) is given the release freeze time once the storm is gone.
//
// A property that gives no speed or no duration rolls at 200 points a second for 3 s.
class StormObject : public AttObj {
public:
    static constexpr float kReleaseFreezeTime = 2.0f;
    static constexpr float kHitInterval = 0.3f;
    static constexpr float kDefaultSpeed = 200, kDefaultDuration = 3.0f;

    // Null without an owner or a mount point; uses the owner's current attack property.
    static engine::Ref<StormObject> createWithModel(Model* owner, const DirectedPosition* mountPoint);

    int doInitAttack() override;
    void updateObj(float dt) override;
    void updatePosition(float dt) override;
    bool checkActive() override;
    // Moves onto the tile the grid reports, or down onto the ground below.
    virtual void handleTileCollision();

    // The speed of a property, or the default when it gives none.
    static float rollingSpeed(const AttProp& prop) { return prop.mVelocityX != 0 ? prop.mVelocityX : kDefaultSpeed; }
    float getReleaseFreezeTime() const { return releaseFreezeTime_; }

protected:
    StormObject();
    static float rollingDuration(const AttProp& prop) {
        return prop.mDuration != 0 ? prop.mDuration : kDefaultDuration;
    }

private:
    float releaseFreezeTime_ = kReleaseFreezeTime;
};
