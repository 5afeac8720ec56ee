#pragma once

#include "battle/attack/team/TeamSuperObj.h"

// A line of shards: each shard flies from the line's start point at its angle (0 straight down, larger angles lean
// right) and, once, schedules the next shard of the line from the same point after the line's interval. It moves in
// its own update and again in the frame's movement step.
class TeamAttObj5 : public TeamSuperObj {
public:
    static constexpr float kRadiansPerDegree = 0.017453292519943295f;

    static engine::Ref<TeamAttObj5> create() { return engine::Ref<TeamAttObj5>(new TeamAttObj5()); }

    void draw() override;
    void updateObj(float dt) override;
    int doInitAttack() override;
    bool checkActive() override { return insideMap(); }
    void updatePosition(float dt) override;
    void initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) override;
    void nextSprite();

    float getAngle() const { return angle_; }
    int getChainCount() const { return chainCount_; }

private:
    TeamAttObj5() = default;

    int startX_ = 0;
    int startY_ = 0;
    int chainCount_ = 0;
    float angle_ = 0;
    float speed_ = 0;
    bool successorMade_ = false;
};
