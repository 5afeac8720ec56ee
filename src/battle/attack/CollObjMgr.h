#pragma once

#include <vector>

#include "battle/attack/CollObj.h"

// The battle's hit sparks, in the order they were made; each lives for one play of its animation.
class CollObjMgr {
public:
    static CollObjMgr& instance();

    // Makes the spark and plays the sound of its animation when it has one.
    CollObj* addObj(Model* attacker, Model* defender, int dir, engine::Point point, int collSpriteId);
    void update(float dt);
    void draw();
    void clean() { sparks_.clear(); }
    void printAllCollObj() const;
    const std::vector<engine::Ref<CollObj>>& getSparks() const { return sparks_; }

private:
    CollObjMgr() = default;

    std::vector<engine::Ref<CollObj>> sparks_;
};
