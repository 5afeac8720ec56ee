#pragma once

#include "battle/effect/NumObj.h"
#include "ui/sprite/SimpleAnimation.h"

// A heal (kind 0, "HP") or MP gain (kind 1, "MP") over a unit: the label, a plus sign and the digits rise and fade
// above the unit's collision box.
class AuraHPNumObj : public NumObj {
public:
    enum Kind { kHP = 0, kMP = 1 };

    // Null without a unit.
    static engine::Ref<AuraHPNumObj> initWithNumber(int value, Model* unit, int kind);

    bool updateObj(float dt) override;
    void draw() override;
    void drawNumEffect(engine::Point point);
    void drawNumTexture(int value, engine::Point point, engine::Point scale, float alpha);

    SimpleAnimation* getLabelAni() const { return labelAni_.get(); }
    SimpleAnimation* getPlusAni() const { return plusAni_.get(); }

private:
    AuraHPNumObj() = default;

    engine::Ref<SimpleAnimation> labelAni_;
    engine::Ref<SimpleAnimation> plusAni_;
    engine::Ref<engine::Texture> numberTexture_;
};
