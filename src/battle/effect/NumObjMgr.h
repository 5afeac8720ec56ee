#pragma once

#include <vector>

#include "battle/effect/NumObj.h"

// The floating numbers of a battle, in creation order, updated and drawn by the world (drawing inside the camera).
// An adder adds only a number that was made.
class NumObjMgr {
public:
    static NumObjMgr& instance();

    void addObj(int value, Model* unit, engine::Point point, int dir, int kind);
    void addObj(int value, Model* unit, int dir, int kind);
    void addAttTypeText(Model* unit, engine::Point point, int dir);
    void addAuraHPEffObj(int value, Model* unit);
    void addMPEffObj(int value, Model* unit);
    void addExpEffObj(int value, Model* unit);
    void addBossHurtEffObj(int value, Model* unit, engine::Point point, engine::Point scale);

    void update(float dt);
    void draw();
    void clean() { numbers_.clear(); }
    const std::vector<engine::Ref<NumObj>>& getNumbers() const { return numbers_; }

private:
    NumObjMgr() = default;
    void add(engine::Ref<NumObj> number);

    std::vector<engine::Ref<NumObj>> numbers_;
};
