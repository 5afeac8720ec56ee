/*
 * Watches the control events passing through sendActionsForControlEvents to tell a long press from
 * a tap. A touch down starts a one-shot timer, and pressed_ records whether the finger is still
 * held when checkLongPress runs. longPressFired_ then holds back the next event other than value
 * changed.
 */
#include "ui/input/GameButton.h"

#include "scene/Scale9Sprite.h"
#include "text/Label.h"

namespace {

constexpr const char* kLongPressTimer = "GameButton.longPress";
// Leaving the button counts as a release too, so a finger that slides off does not complete a long
// press.
constexpr unsigned kReleases = engine::ControlEvent::DragOutside | engine::ControlEvent::DragExit |
                               engine::ControlEvent::TouchUpInside | engine::ControlEvent::TouchUpOutside |
                               engine::ControlEvent::TouchCancel;

}  // namespace

engine::Ref<GameButton> GameButton::create(engine::Node* label, engine::Node* background) {
    engine::Ref<GameButton> button = engine::make<GameButton>();
    if (!button->init()) return nullptr;
    button->setBackgroundForState(background, engine::ControlState::Normal);
    if (label) button->setTitleLabelForState(label, engine::ControlState::Normal);
    if (background) button->setPreferredSize(background->getContentSize());
    return button;
}

engine::Ref<GameButton> GameButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    engine::Ref<engine::Label> label = engine::Label::create(title, fontName, fontSize);
    engine::Ref<GameButton> button = create(label, engine::Scale9Sprite::create());
    if (button) button->setTitleForState(title, engine::ControlState::Normal);
    return button;
}

engine::Ref<GameButton> GameButton::create(engine::Node* background) {
    return create(engine::Label::create("", "Arial", kDefaultTitleFontSize), background);
}

void GameButton::sendActionsForControlEvents(unsigned events) {
    if (events & engine::ControlEvent::TouchDown) {
        pressed_ = true;
        // Restarts the countdown: with a press at 0, a release at 0.3 and a new press at 0.4, the
        // default check runs at 0.9, not 0.5.
        unschedule(kLongPressTimer);
        scheduleOnce(
            kLongPressTimer, [this](float) { checkLongPress(); }, minimumPressDuration_);
    }
    if (events & kReleases) pressed_ = false;
    // Value changed passes even while the flag is set and does not use it up, so the release is
    // still the one held back.
    if (!longPressFired_ || (events & engine::ControlEvent::ValueChanged)) {
        Button::sendActionsForControlEvents(events);
    } else {
        longPressFired_ = false;
    }
}

void GameButton::checkLongPress() {
    // A release does not cancel the timer; this test is what makes a short press end without a
    // long one.
    if (!pressed_) return;
    sendActionsForControlEvents(engine::ControlEvent::ValueChanged);
    pressed_ = false;
    longPressFired_ = true;
}
