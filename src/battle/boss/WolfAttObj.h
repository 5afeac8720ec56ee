#pragma once

#include "battle/attack/AttObj.h"
#include "core/Ref.h"

// The wolf boss's rush: an attack object stuck to the wolf's mount point for the rush's duration, looping its
// animation and hitting whatever it touches. It ends when its time is up, when its sprite stops or as soon as the
// wolf dies.
class WolfAttObj : public AttObj {
public:
    static constexpr int kRushAttackType = 7;

    static engine::Ref<WolfAttObj> create() { return engine::Ref<WolfAttObj>(new WolfAttObj()); }

    void initSprite(const AttProp& prop) override;
    int doInitAttack() override;
    void updateObj(float dt) override;
    bool checkActive() override;
    void collided(const engine::Rect& overlap, Model* unit) override;

private:
    WolfAttObj() = default;
    // Follows the owner's mount point.
    void stickToOwner();
};
