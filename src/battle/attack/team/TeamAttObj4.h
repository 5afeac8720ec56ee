#pragma once

#include "battle/attack/team/TeamSuperObj.h"

// A falling stone: it drops from its start point with y = start + 300 t², looping its sprite, and on meeting ground
// plays its landing animation once at the contact point and ends. The fall step runs in its own update and again in
// the frame's movement step. A stone that falls out of the bottom of the map, where no ground is, ends there.
class TeamAttObj4 : public TeamSuperObj {
public:
    enum Phase : int { kFalling = 1, kLanded = 2 };
    // Half the fall's acceleration, in points per second squared.
    static constexpr float kFallFactor = 300;
    static constexpr int kLandingAnimation = 1;

    static engine::Ref<TeamAttObj4> create() { return engine::Ref<TeamAttObj4>(new TeamAttObj4()); }

    void updateObj(float dt) override;
    int doInitAttack() override;
    bool checkActive() override;
    void updatePosition(float dt) override;
    void initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) override;
    void handleSpritePosition() { setPosition(position_); }

    int getPhase() const { return phase_; }

private:
    TeamAttObj4() = default;

    int phase_ = kFalling;
    engine::Point fallStart_;
    float fallTime_ = 0;
};
