#pragma once

#include "battle/attack/team/TeamSuperObj.h"

// A charge along the ground: it stands while its intro animation plays, then switches to its run animation and
// moves right at 500 points per second, in its own update and again in the frame's movement step, until it leaves
// the map.
class TeamAttObj9 : public TeamSuperObj {
public:
    static constexpr float kChargeSpeedX = 500, kChargeSpeedY = 100;
    static constexpr int kRunAnimation = 1;

    static engine::Ref<TeamAttObj9> create() { return engine::Ref<TeamAttObj9>(new TeamAttObj9()); }

    void updateObj(float dt) override;
    int doInitAttack() override;
    bool checkActive() override;
    void updatePosition(float dt) override;
    void initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) override;

private:
    TeamAttObj9() = default;

    int frameCount_ = 0;
};
