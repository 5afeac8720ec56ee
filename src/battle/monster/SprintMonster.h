#pragma once

#include "battle/unit/Model.h"

// A monster whose power attack is a dash: it slides forward, slowing down, never leaving the band 100 points inside
// the map's edges, and then walks back to 15 points behind where the dash began.
class SprintMonster : public Model {
public:
    static constexpr float kReturnOffset = 15.0f;
    static constexpr double kDeceleration = 2500.0;
    static constexpr float kEdgeBand = 100.0f;

    static engine::Ref<SprintMonster> create() { return engine::Ref<SprintMonster>(new SprintMonster()); }

    void initAttack() override;
    void doAttack(float dt) override;
    bool isSpecialAtk() const { return curAni_ == MODEL_ANI_POWER; }
    // The dash speed, taken from the current attack the first time it is needed.
    float getVx();

    const engine::Point& getReturnPoint() const { return returnPoint_; }

protected:
    SprintMonster() = default;

private:
    void dashStep(float dt);

    float sprintSpeed_ = 0;
    engine::Point returnPoint_;
};
