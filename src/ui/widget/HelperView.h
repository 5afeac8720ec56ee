#pragma once

#include "scene/Layer.h"

// A full-screen help page with a back button. It sits two steps above the popup counter without taking a step, so it
// covers every popup opened so far, and it swallows every touch that its button does not take.
class HelperView : public engine::Layer {
public:
    static constexpr int kAboveCounter = 2;

    static engine::Ref<HelperView> create();
    static engine::Ref<HelperView> createWithIndex(int index);
    // The dimming, the archive pictures "help_bg@2x.png" and "help_<index>@2x.jpg" (either skipped when missing)
    // and the back button.
    bool initWithIndex(int index);
    void onBackPressed(engine::Object* sender, unsigned event);

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
};
