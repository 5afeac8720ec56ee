#pragma once

#include "battle/attack/team/TeamSuperObj.h"

// A flight straight across the map at the record's speed, looping its sprite, until it leaves the map. It moves in
// its own update and again in the frame's movement step, so it covers twice its speed.
class TeamAttObj3 : public TeamSuperObj {
public:
    static engine::Ref<TeamAttObj3> create() { return engine::Ref<TeamAttObj3>(new TeamAttObj3()); }

    void updateObj(float dt) override;
    int doInitAttack() override;
    bool checkActive() override { return insideMap(); }
    void updatePosition(float dt) override;
    void initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) override;

private:
    TeamAttObj3() = default;
};
