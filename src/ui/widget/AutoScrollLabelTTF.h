#pragma once

#include <string>

#include "scene/LayerColor.h"
#include "text/TextStyle.h"

namespace engine {
class Label;
}

// A one-line text in a fixed width. A text that fits stays still; a wider one shows a window of the layer's width
// that slides 6 points a frame towards the text's end, rests 0.5 s, slides back and rests again. After creation it
// rests twice (1 s) before the first slide.
class AutoScrollLabelTTF : public engine::LayerColor {
public:
    static constexpr float kStepPerFrame = 6;
    static constexpr float kRestSeconds = 0.5f;
    enum Direction { kTowardsEnd = 0, kTowardsStart = 1 };

    // Null when the label cannot be made.
    static engine::Ref<AutoScrollLabelTTF> createScrollLabel(const engine::Size& size, const std::string& text,
                                                             const std::string& fontName, float fontSize,
                                                             engine::TextHAlignment hAlignment,
                                                             engine::TextVAlignment vAlignment);
    bool initWithText(const engine::Size& size, const std::string& text, const std::string& fontName, float fontSize,
                      engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment);

    // Turns round and waits kRestSeconds before sliding again.
    void runSchedule();
    // One frame of the slide.
    void reallocTextureRect();

    engine::Label* getTextLabel() const { return textLabel_; }
    void setTextLabel(engine::Label* label) { textLabel_ = label; }
    const engine::Rect& getLabelRect() const { return labelRect_; }
    void setLabelRect(const engine::Rect& rect) { labelRect_ = rect; }
    int getDirection() const { return direction_; }

private:
    int direction_ = kTowardsStart;
    engine::Rect labelRect_;
    engine::Label* textLabel_ = nullptr;
};
