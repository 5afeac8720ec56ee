#pragma once

#include "battle/attack/team/TeamSuperObj.h"

// A chain of ground strikes stepping forward: each link plays once on the ground and, when its play has ended, makes
// the next link one step further on, until the chain's count is used up.
class TeamAttObj1 : public TeamSuperObj {
public:
    // The height the next link starts from before it drops to the ground.
    static constexpr float kLinkStartY = 100;

    static engine::Ref<TeamAttObj1> create() { return engine::Ref<TeamAttObj1>(new TeamAttObj1()); }

    void updateObj(float dt) override;
    int doInitAttack() override;
    bool checkActive() override;
    void initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) override;
    void nextSprite();
    void handleSpritePosition() { dropToGround(); }

    int getChainCount() const { return chainCount_; }

private:
    TeamAttObj1() = default;

    int chainCount_ = 0;
    bool successorMade_ = false;
    int step_ = 0;
};
