#pragma once

#include "battle/unit/Model.h"

// An NPC that only marches right, stopping to fight whatever comes within its reach.
class Npc4 : public Model {
public:
    static engine::Ref<Npc4> create() { return engine::Ref<Npc4>(new Npc4()); }

    void modelAI(float dt) override;
    bool isNpc() const override { return true; }

protected:
    Npc4() = default;
};

// An aimless NPC: it rests two seconds, walks 100 to 300 points on the way it faces, and rests again.
class Npc6 : public Model {
public:
    static constexpr float kRestSeconds = 2.0f;
    static constexpr float kShortestWalk = 100.0f, kWalkSpread = 200.0f;

    static engine::Ref<Npc6> create() { return engine::Ref<Npc6>(new Npc6()); }

    void modelAI(float dt) override;
    bool isNpc() const override { return true; }
    bool shouldStopMoving() const override;
    void startMoving();

    float getWalkDistance() const { return walkDistance_; }

protected:
    Npc6() = default;

private:
    engine::Point walkOrigin_;
    float walkDistance_ = 0;
    float restTimer_ = 0;
};
