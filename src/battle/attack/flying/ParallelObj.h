#pragma once

#include "battle/attack/AttObj.h"

// A shot that flies straight at constant speed in its owner's facing and bursts where it meets the ground. Its extra
// form is the burst itself: placed at its mount point's own coordinates and played once.
class ParallelObj : public AttObj {
public:
    // Null without an owner or a mount point; uses the owner's current attack property.
    static engine::Ref<ParallelObj> createWithModel(Model* owner, const DirectedPosition* mountPoint);

    void initSprite(const AttProp& prop) override;
    int doInitAttack() override;
    void updateObj(float dt) override;
    bool checkActive() override;

    void setExplodeOnGround(bool on) { explodeOnGround_ = on; }
    bool isExplodeOnGround() const { return explodeOnGround_; }

protected:
    ParallelObj() = default;

private:
    bool explodeOnGround_ = false;
};
