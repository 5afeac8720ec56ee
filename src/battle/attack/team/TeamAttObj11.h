#pragma once

#include "battle/attack/team/TeamSuperObj.h"

// A rain drop: after its start delay it wobbles in place, turned at random each frame, for its wobble time, then
// falls with y = start + 300 t² until it meets ground, where it leaves a hit spark and ends. Each drop schedules,
// once, the next drop of its chain half a second later at a random point of the rectangle.
class TeamAttObj11 : public TeamSuperObj {
public:
    static constexpr float kFallFactor = 300;
    static constexpr float kSuccessorDelay = 0.5f;
    static constexpr int kMaxWobbleDegrees = 45;

    static engine::Ref<TeamAttObj11> create() { return engine::Ref<TeamAttObj11>(new TeamAttObj11()); }

    void draw() override;
    void updateObj(float dt) override;
    int doInitAttack() override;
    bool checkActive() override;
    void updatePosition(float dt) override;
    void initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) override;
    void nextSprite();
    void handleSpritePosition() { setPosition(position_); }
    void handleTileCollision();

    int getChainCount() const { return chainCount_; }

private:
    TeamAttObj11() = default;

    int chainCount_ = 0;
    int minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
    engine::Point fallStart_;
    float fallTime_ = 0;
    float nextWobbleTime_ = 0;
    float nextStartDelay_ = 0;
    bool successorScheduled_ = false;
};
