#pragma once

#include <string>

#include "widget/Button.h"

// A button that also knows a long press: held for the minimum press duration it sends value changed, and the event
// after that (normally the release) is swallowed, so that a long press does not also count as a tap. Only that one
// event is swallowed; a drag after the long press still reports what follows it.
class GameButton : public engine::Button {
public:
    static constexpr float kDefaultMinimumPressDuration = 0.5f;
    static constexpr float kDefaultTitleFontSize = 30;

    static engine::Ref<GameButton> create(engine::Node* label, engine::Node* background);
    static engine::Ref<GameButton> create(const std::string& title, const std::string& fontName, float fontSize);
    static engine::Ref<GameButton> create(engine::Node* background);

    float getMinimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(float seconds) { minimumPressDuration_ = seconds; }

    void sendActionsForControlEvents(unsigned events) override;
    // The timer's check: still pressed, so the press is a long one.
    void checkLongPress();

private:
    float minimumPressDuration_ = kDefaultMinimumPressDuration;
    bool pressed_ = false;
    bool longPressFired_ = false;
};
