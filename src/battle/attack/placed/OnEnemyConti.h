#pragma once

#include "battle/attack/placed/OnEnemyAttObj.h"

// A chain of strikes marching along the ground from the owner's target, or from a point in front of the owner. The
// first strike sets the owner's chain state; each strike makes the next one, one attack speed further along, on its
// spawn frame while the owner's chain count lasts.
class OnEnemyConti : public OnEnemyAttObj {
public:
    // The first strike of a chain from the target stands this far back towards the owner.
    static constexpr float kOriginShift = 50;
    static constexpr int kSpawnFrame = 2, kIceTitanSpawnFrame = 4;

    static engine::Ref<OnEnemyConti> create();

    int doInitAttack() override;
    void updateObj(float dt) override;
    bool checkActive() override;
    void handleSpritePosition() override;

    // The chain starts from the given point instead of the target (unless it is (0, 0)).
    void setOwnStartPoint(engine::Point p) {
        ownStartPoint_ = 1;
        startPoint_ = p;
    }
    int getContiCount() const { return contiCount_; }

protected:
    OnEnemyConti() = default;

private:
    void startChain(Model& owner, Model& target);
    // The step between two strikes: the attack record's speed, or the object's own copy without a record.
    float strikeStep() const;

    int ownStartPoint_ = 0;
    int contiCount_ = 1;
    int lastSpawnFrame_ = -1;
    engine::Point startPoint_;
};
