#pragma once

#include "battle/unit/Model.h"

// A moving trap: it stands on the ground and patrols between two ends, `range` apart around where it was placed,
// turning at each end and early near the map's edges. It has no states, statuses or death of its own; whenever its
// timer has run out and its current frame carries mount points it fires them as attack objects (`mCount` times
// over) and the timer restarts. It shows no HP bar.
class SawMonster : public Model {
public:
    // The map width a saw assumes when the world has no map.
    static constexpr float kNoMapWidth = 1066.0f;

    static engine::Ref<SawMonster> create() { return engine::Ref<SawMonster>(new SawMonster()); }

    void update(float dt) override;
    void draw() override;
    void modelAI(float dt) override;
    void drawHPBar() override {}

    void setMoveRange(float range) { moveRange_ = range; }
    void setMoveVelocity(float speed) { moveSpeed_ = speed; }
    void setMoveDir(int dir) { setDir(dir); }
    // Stands the saw on the ground and puts its ends around it; the timer starts.
    void resetPosition();
    // Fires the current frame's mount points; false when it has none.
    bool handleMountPoint();
    // One step toward p at speed v in direction d; true, without moving, when the step would reach p or leave
    // the map.
    using Model::moveTo;
    bool moveTo(const engine::Point& p, float v, int d, float dt);
    void swapMoveDir() { setDir(dir_ == OBJ_DIR_RIGHT ? OBJ_DIR_LEFT : OBJ_DIR_RIGHT); }
    void swapTargetWithOriginal() { std::swap(farEnd_, nearEnd_); }

    float getMoveRange() const { return moveRange_; }
    float getMoveVelocity() const { return moveSpeed_; }
    const engine::Point& getFarEnd() const { return farEnd_; }
    const engine::Point& getNearEnd() const { return nearEnd_; }
    float getAttackTimer() const { return attackTimer_; }

protected:
    SawMonster() = default;

private:
    engine::Point farEnd_;
    engine::Point nearEnd_;
    float moveRange_ = 0;
    float moveSpeed_ = 0;
    bool placed_ = false;
    float attackTimer_ = 0;
};
