#pragma once

#include "core/Ref.h"
#include "scene/Node.h"
#include "widget/Slider.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The three sliders of the settings, which the settings popup and the player information popup both carry: music
// on or off, sound on or off, and how many other players the town shows (none, half, all). A slider dropped between
// its places snaps to the nearest one (music and sound at or past the middle to off); a value at a place is applied
// at once through the settings manager and its labels take the selected style. Nothing is saved here: the popups
// save when they close.
class SettingSliders {
public:
    enum Kind { kMusic, kSound, kOther };
    static constexpr float kSwitchLow = 0.3f, kSwitchHigh = 0.7f;
    static constexpr float kOtherLow = 0.15f, kOtherHigh = 0.85f;

    // What the popup's file gives for the sliders.
    struct Parts {
        engine::Node* controlLayer = nullptr;
        engine::Label* musicOn = nullptr;
        engine::Label* musicOff = nullptr;
        engine::Sprite* musicPlace = nullptr;
        engine::Label* soundOn = nullptr;
        engine::Label* soundOff = nullptr;
        engine::Sprite* soundPlace = nullptr;
        engine::Label* otherNone = nullptr;
        engine::Label* otherShow = nullptr;
        engine::Label* otherAll = nullptr;
        engine::Sprite* otherPlace = nullptr;
    };

    // Where a value goes: itself when it stands at a place, else the place it snaps to.
    static float snapped(Kind kind, float lo, float hi, float value);

    // Makes the sliders over their placeholders (which go), set from the stored settings.
    void initSliders(const Parts& parts);
    void sliderValueChanged(engine::Slider* slider);

    engine::Slider* getSlider(Kind kind) const { return sliders_[kind].get(); }
    // The other-player mode when the popup opened.
    int getModeAtOpening() const { return modeAtOpening_; }
    void rememberMode();

private:
    void makeSlider(Kind kind, engine::Sprite* place, const char* track, float lo, float hi, float value);
    void changed(Kind kind);
    void applyFinal(Kind kind, float lo, float hi, float value);

    Parts parts_;
    engine::Ref<engine::Node> controlLayer_;
    engine::Ref<engine::Slider> sliders_[3];
    float last_[3] = {0, 0, 0};
    int modeAtOpening_ = 0;
};
