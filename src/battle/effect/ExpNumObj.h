#pragma once

#include "battle/effect/NumObj.h"
#include "ui/sprite/SimpleAnimation.h"

// An experience gain: the "exp" label rises and fades over the unit with a green plus sign and the digits. The
// standalone variant has no unit; the pet screen places and draws it itself (drawExp).
class ExpNumObj : public NumObj {
public:
    static constexpr engine::Color3B kPlusColour{175, 255, 30};

    // With no unit the number is empty and finishes at its first update.
    static engine::Ref<ExpNumObj> create(int value, Model* unit);
    static engine::Ref<ExpNumObj> createStandalone(int value);

    bool updateObj(float dt) override;
    void draw() override;
    void drawNumEffect(engine::Point anchor);
    void drawNumTexture(int value, engine::Point point, engine::Point scale, float alpha = 1);
    void drawExp();

    SimpleAnimation* getItemAni() const { return getItemAni_.get(); }
    bool isStandalone() const { return standalone_; }

private:
    ExpNumObj() = default;

    engine::Ref<SimpleAnimation> getItemAni_;
    engine::Ref<engine::Texture> numberTexture_;
    engine::Ref<engine::Texture> plusTexture_;
    bool standalone_ = false;
};
