#pragma once

#include "battle/attack/team/TeamSuperObj.h"

// A chain of strikes at random places: when a strike reaches its second-to-last frame, the next strike follows half a
// second later at a random x of the range, on the ground below.
class TeamAttObj2 : public TeamSuperObj {
public:
    static constexpr float kSuccessorDelay = 0.5f;
    static constexpr float kLinkStartY = 100;
    // Animations of two frames or fewer wait for this frame.
    static constexpr int kShortTriggerFrame = 2;

    static engine::Ref<TeamAttObj2> create() { return engine::Ref<TeamAttObj2>(new TeamAttObj2()); }

    void updateObj(float dt) override;
    int doInitAttack() override;
    bool checkActive() override;
    void initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) override;
    void nextSprite();
    void handleSpritePosition() { dropToGround(); }

    int getChainCount() const { return chainCount_; }

private:
    TeamAttObj2() = default;

    int chainCount_ = 0;
    int lastTriggerFrame_ = -1;
    int frameCount_ = 0;
    int minX_ = 0;
    int maxX_ = 0;
};
