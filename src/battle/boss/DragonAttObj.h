#pragma once

#include "battle/attack/AttObj.h"
#include "core/Ref.h"

// The dragon boss's breath: an attack object that, when its animation reaches its fourth frame, adds a further
// object of its owner 150 points farther towards the map's left edge, so that a chain of blasts walks across the map
// until the next one would lie left of 0.
//
// Each object adds its successor once. Its fourth frame lasts several updates, and adding one on each of them would
// make the chain grow without bound.
class DragonAttObj : public AttObj {
public:
    // The distance between two links of the chain, and the frame on which the next link is added.
    static constexpr float kStep = 150.0f;
    static constexpr int kSpawnFrame = 3;

    static engine::Ref<DragonAttObj> create() { return engine::Ref<DragonAttObj>(new DragonAttObj()); }

    void updateObj(float dt) override;
    bool hasSpawned() const { return spawned_; }

private:
    DragonAttObj() = default;
    void spawnNext();

    bool spawned_ = false;
};
