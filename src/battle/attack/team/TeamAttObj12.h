#pragma once

#include "battle/attack/team/TeamSuperObj.h"

// A bind on one monster on the ground: it sits on its target and twines it while its intro plays, holds it for four
// seconds while the hold animation loops, then plays its end animation once and frees the target. A target that dies
// is freed at once. The object frees its target too when it goes before its hold is over, so that no unit stays
// bound after the object is gone.
class TeamAttObj12 : public TeamSuperObj {
public:
    enum Phase : int { kUnset = 0, kIntro = 1, kHeld = 2 };
    static constexpr float kHoldSeconds = 4.0f;
    static constexpr int kHoldAnimation = 1, kEndAnimation = 2;

    static engine::Ref<TeamAttObj12> create() { return engine::Ref<TeamAttObj12>(new TeamAttObj12()); }
    ~TeamAttObj12() override;

    void updateObj(float dt) override;
    int doInitAttack() override;
    bool checkActive() override;
    void updatePosition(float /*dt*/) override {}
    void initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) override;

    int getPhase() const { return phase_; }
    float getHoldTime() const { return hit_.duration; }

private:
    TeamAttObj12() = default;
    void freeTarget();

    int phase_ = kUnset;
    int frameCount_ = 0;
    // The target's twine is this object's to clear.
    bool binding_ = false;
};
