/*
 * Slides a window over the label's texture instead of moving the label, so text outside the
 * layer's width is not drawn. One repeating timer drives it, and each turn at an end replaces that
 * timer with one that first rests.
 */
#include "ui/widget/AutoScrollLabelTTF.h"

#include "text/Label.h"

namespace {

constexpr engine::Color4B kClear{0, 100, 0, 0};
constexpr const char* kSlideTimer = "AutoScrollLabelTTF.slide";

}  // namespace

engine::Ref<AutoScrollLabelTTF> AutoScrollLabelTTF::createScrollLabel(const engine::Size& size, const std::string& text,
                                                                      const std::string& fontName, float fontSize,
                                                                      engine::TextHAlignment hAlignment,
                                                                      engine::TextVAlignment vAlignment) {
    engine::Ref<AutoScrollLabelTTF> label = engine::make<AutoScrollLabelTTF>();
    return label->initWithText(size, text, fontName, fontSize, hAlignment, vAlignment) ? label : nullptr;
}

bool AutoScrollLabelTTF::initWithText(const engine::Size& size, const std::string& text, const std::string& fontName,
                                      float fontSize, engine::TextHAlignment hAlignment,
                                      engine::TextVAlignment vAlignment) {
    if (!initWithColor(kClear, size.width, size.height)) return false;
    engine::Ref<engine::Label> label =
        engine::Label::create(text, fontName, fontSize, engine::Size(), hAlignment, vAlignment);
    if (!label) return false;
    label->setAnchorPoint(engine::Point(0, 0));
    label->setPosition(0, 0);
    addChild(label);
    label->updateTexture();
    textLabel_ = label;
    // Keeps the full text width. It has to be read before the first reallocTextureRect, which
    // narrows the label's own rect to the window.
    labelRect_ = label->getTextureRect();
    reallocTextureRect();
    runSchedule();
    return true;
}

void AutoScrollLabelTTF::runSchedule() {
    direction_ = direction_ == kTowardsStart ? kTowardsEnd : kTowardsStart;
    // Removing the old timer leaves a single one running, and the new one begins with the rest.
    unschedule(kSlideTimer);
    schedule(
        kSlideTimer, [this](float) { reallocTextureRect(); }, 0, kRepeatForever, kRestSeconds);
}

void AutoScrollLabelTTF::reallocTextureRect() {
    if (!textLabel_) return;
    const float full = labelRect_.size.width, visible = getContentSize().width;
    if (full < visible) return;
    engine::Rect window = textLabel_->getTextureRect();
    if (window.size.width > visible) window.size.width = visible;
    if (direction_ == kTowardsEnd) {
        // The last step may pass the end: a text 200 wide in a layer of 100 takes 17 steps to 102.
        // The way back uses the same steps and so ends at exactly 0.
        if (window.origin.x + window.size.width < full) {
            window.origin.x += kStepPerFrame;
        } else {
            runSchedule();
        }
    } else if (window.origin.x > 0) {
        window.origin.x -= kStepPerFrame;
    } else {
        runSchedule();
    }
    textLabel_->setTextureRect(window);
}
