#pragma once

#include "battle/attack/team/TeamSuperObj.h"

// A chain of ground strikes at random places of a rectangle: when a strike's play has ended, the next one is made at
// once at a random point of the rectangle and drops to the ground there.
class TeamAttObj8 : public TeamSuperObj {
public:
    static engine::Ref<TeamAttObj8> create() { return engine::Ref<TeamAttObj8>(new TeamAttObj8()); }

    void updateObj(float dt) override;
    int doInitAttack() override;
    bool checkActive() override { return chainCount_ > 0; }
    void initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) override;
    void handleSpritePosition() { dropToGround(); }

    int getChainCount() const { return chainCount_; }

private:
    TeamAttObj8() = default;
    void makeSuccessor();

    int chainCount_ = 1;
    bool successorMade_ = false;
    int minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
};
