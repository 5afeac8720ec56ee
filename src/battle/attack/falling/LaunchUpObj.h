#pragma once

#include "battle/attack/AttObj.h"

// An object thrown up from its owner at the attack's speed: under gravity it turns over at the top of its flight and
// falls back to the start height; without gravity it flies on off the top of the map.
class LaunchUpObj : public AttObj {
public:
    static constexpr float kGravity = 700;

    static engine::Ref<LaunchUpObj> create();

    int doInitAttack() override;
    void updatePosition(float dt) override;
    bool checkActive() override;

    void setNoGravity(bool on) { noGravity_ = on; }
    bool isFlipped() const { return flipped_; }
    float getLaunchSpeed() const { return launchSpeed_; }

protected:
    LaunchUpObj() = default;

private:
    float launchSpeed_ = 0;
    float elapsed_ = 0;
    float prevVelocityY_ = 0;
    bool flipped_ = false;
    bool noGravity_ = false;
};
