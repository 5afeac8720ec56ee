/*
 * Builds the three setting sliders over a popup's placeholders and turns each resting value into a
 * setting. Slider events lead to changed(): a value between places is set again at the place
 * snapped() picks, and the event of that second set comes back to changed(). A value at a place
 * goes on to applyFinal(), which styles the labels and writes to SettingMgr. last_ holds the value
 * last applied for each kind and stops repeats. rememberMode() is a separate call that
 * initSliders() does not make.
 */
#include "ccb/setting/SettingSliders.h"

#include "app/common/GameCommon.h"
#include "app/profile/SettingMgr.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "core/Log.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "widget/Slider.h"

namespace {

constexpr engine::Color3B kSelectedColor{255, 249, 158};
constexpr engine::Color3B kSelectedStroke{96, 61, 0};
constexpr engine::Color3B kPlainColor{120, 120, 120};
constexpr engine::Color3B kPlainStroke{36, 36, 36};
constexpr float kStrokeWidth = 2;
constexpr const char* kFolder = "setting";

void style(engine::Label* label, bool selected) {
    if (!label) return;
    label->setColor(selected ? kSelectedColor : kPlainColor);
    label->enableStroke(selected ? kSelectedStroke : kPlainStroke, kStrokeWidth);
}

void setText(engine::Label* label, const char* key) {
    if (label) label->setString(Language::instance()->getText(key, ""));
}

// Starting, snapping and applying all take the half place from here, so the exact float
// comparisons against it hold while the bounds stay the same. For 0.15 and 0.85 it is about 0.5.
float middle(float lo, float hi) { return lo + (hi - lo) * 0.5f; }

}  // namespace

// A place is returned unchanged, which is what ends the set-again round in changed().
float SettingSliders::snapped(Kind kind, float lo, float hi, float value) {
    const float mid = middle(lo, hi);
    if (kind != kOther) {
        // The middle is no place of a switch: it goes to off like every value past it.
        if (value == lo || value == hi) return value;
        // With the switch bounds 0.3 and 0.7, a value of 0.45 goes to 0.3 and 0.6 goes to 0.7.
        return value >= mid ? hi : lo;
    }
    if (value == lo || value == mid || value == hi) return value;
    // The borders lie halfway between neighbouring places, here about 0.325 and 0.675: 0.3 goes to
    // 0.15, 0.4 to 0.5 and 0.7 to 0.85. A value outside lo to hi falls through to the middle.
    if (lo <= value && value < lo + (mid - lo) * 0.5f) return lo;
    if (value >= mid + (hi - mid) * 0.5f && value <= hi) return hi;
    return mid;
}

// applyFinal() overwrites mShowOtherPlayer while the popup is open, so the mode to compare with at
// closing has to be copied before a slider changes it.
void SettingSliders::rememberMode() { modeAtOpening_ = SettingMgr::instance()->mShowOtherPlayer; }

void SettingSliders::initSliders(const Parts& parts) {
    // applyFinal() styles these labels on later changes too. They are plain pointers, so they must
    // live as long as the sliders can send events.
    parts_ = parts;
    controlLayer_ = parts.controlLayer;
    SettingMgr* settings = SettingMgr::instance();
    setText(parts.musicOn, "SETTING_VIEW_02");
    setText(parts.musicOff, "SETTING_VIEW_03");
    // The low end means on for both switches: stored music on starts the slider at 0.3, off at
    // 0.7.
    makeSlider(kMusic, parts.musicPlace, "site_trough.png", kSwitchLow, kSwitchHigh,
               settings->isMusicOn() ? kSwitchLow : kSwitchHigh);
    setText(parts.soundOn, "SETTING_VIEW_04");
    setText(parts.soundOff, "SETTING_VIEW_05");
    makeSlider(kSound, parts.soundPlace, "site_trough.png", kSwitchLow, kSwitchHigh,
               settings->isSoundOn() ? kSwitchLow : kSwitchHigh);
    setText(parts.otherNone, "SETTING_VIEW_06");
    setText(parts.otherShow, "SETTING_VIEW_07");
    setText(parts.otherAll, "SETTING_VIEW_08");
    const int mode = settings->mShowOtherPlayer;
    // A stored mode other than none and half starts at the high end, and applying that start value
    // writes kShowMost back.
    const float other = mode == SettingMgr::kShowNone   ? kOtherLow
                        : mode == SettingMgr::kShowHalf ? middle(kOtherLow, kOtherHigh)
                                                        : kOtherHigh;
    makeSlider(kOther, parts.otherPlace, "site_trough2.png", kOtherLow, kOtherHigh, other);
}

void SettingSliders::makeSlider(Kind kind, engine::Sprite* place, const char* track, float lo, float hi, float value) {
    const std::string trackFile = GameCommon::getCcbResroucePath(kFolder, track);
    engine::Ref<engine::Sprite> background = engine::Sprite::create(trackFile);
    engine::Ref<engine::Sprite> progress = engine::Sprite::create(trackFile);
    engine::Ref<engine::Sprite> thumb =
        engine::Sprite::create(GameCommon::getCcbResroucePath(kFolder, "site_button3.png"));
    engine::Ref<engine::Slider> slider = engine::Slider::create(background.get(), progress.get(), thumb.get());
    if (!slider) return;
    slider->setMinimumValue(0);
    slider->setMaximumValue(1);
    slider->setMinimumAllowedValue(lo);
    slider->setMaximumAllowedValue(hi);
    // changed() looks the slider up here, so it has to be stored before the first value is set.
    sliders_[kind] = slider;
    // The handler captures this, so the object must stay in place while the slider can still send
    // the event.
    slider->addHandler(engine::ControlEvent::ValueChanged, [this, kind](engine::Object*, unsigned) { changed(kind); });
    slider->setValue(value);
    // A value the slider already stood at sends no event: the labels still take their style.
    changed(kind);
    // Anchor and position are read before the placeholder is removed, since its parent may be what
    // keeps it alive.
    if (place) {
        slider->setAnchorPoint(place->getAnchorPoint());
        slider->setPosition(place->getPosition());
        place->removeFromParent();
    }
    if (controlLayer_) controlLayer_->addChild(slider.get());
}

void SettingSliders::sliderValueChanged(engine::Slider* slider) {
    // The null test keeps a null argument from matching the entry of a slider that was not made.
    for (int kind = kMusic; kind <= kOther; ++kind)
        if (slider != nullptr && slider == sliders_[kind].get()) return changed(static_cast<Kind>(kind));
}

void SettingSliders::changed(Kind kind) {
    engine::Slider* slider = sliders_[kind].get();
    if (!slider) return;
    const float value = slider->getValue();
    // last_ starts at 0, below the lowest place of 0.15, so the first value gets through. The
    // direct call in makeSlider() stops here when the event has already applied the value.
    if (value == last_[kind]) return;
    const float lo = slider->getMinimumAllowedValue(), hi = slider->getMaximumAllowedValue();
    const float target = snapped(kind, lo, hi, value);
    if (target != value) return slider->setValue(target);
    applyFinal(kind, lo, hi, value);
}

void SettingSliders::applyFinal(Kind kind, float lo, float hi, float value) {
    // Recorded before the setting is written, so another event with the same value does not apply
    // it or play the button sound again.
    last_[kind] = value;
    SettingMgr* settings = SettingMgr::instance();
    switch (kind) {
        case kMusic:
            style(parts_.musicOn, value == lo);
            style(parts_.musicOff, value == hi);
            engine::logDebug("m_musicSlider value changed.........cur=%f min=%f", value, lo);
            settings->setMusicOn(value == lo);
            return;
        case kSound:
            style(parts_.soundOn, value == lo);
            style(parts_.soundOff, value == hi);
            engine::logDebug("m_soundSlider value changed.........cur=%f min=%f", value, lo);
            settings->setSoundOn(value == lo);
            GameSound::instance()->playSound(SOUND_BUTTON);
            return;
        case kOther: {
            const float mid = middle(lo, hi);
            style(parts_.otherNone, value == lo);
            style(parts_.otherShow, value == mid);
            style(parts_.otherAll, value == hi);
            settings->mShowOtherPlayer = value == lo    ? SettingMgr::kShowNone
                                         : value == mid ? SettingMgr::kShowHalf
                                                        : SettingMgr::kShowMost;
            return;
        }
    }
}
