/*
 * Turns a finger position into a value and the value into a picture. Touches run through moveTo
 * and valueForLocation to setValue, which limits and stores the value, lays out the parts and
 * reports a change. The setters of the limits end in setValue too, so a tighter limit moves the
 * value along. Layout divides by maximum_ - minimum_, so that range must not become empty.
 */
#include "widget/Slider.h"

#include <algorithm>

#include "input/Touch.h"
#include "scene/Sprite.h"

namespace engine {

Ref<Slider> Slider::create(Node* background, Sprite* progress, Node* thumb) {
    auto slider = make<Slider>();
    return slider->initWith(background, progress, thumb) ? slider : nullptr;
}

Ref<Slider> Slider::create() {
    auto slider = make<Slider>();
    return slider->initWith(nullptr, nullptr, nullptr) ? slider : nullptr;
}

bool Slider::initWith(Node* background, Sprite* progress, Node* thumb) {
    if (!Control::init()) return false;
    setBackground(background);
    setProgress(progress);
    setThumb(thumb);
    return true;
}

void Slider::setBackground(Node* background) {
    if (background_) removeChild(background_, true);
    background_ = background;
    const Size size = background ? background->getContentSize() : Size();
    setContentSize(size);
    if (background) {
        background->setAnchorPoint(Point(0.5f, 0.5f));
        background->setPosition(Point(size.width / 2, size.height / 2));
        addChild(background, 0);
    }
    // A new track may have another height, so the other parts are centred on it again.
    if (progress_) progress_->setPositionY(size.height / 2);
    if (thumb_) thumb_->setPositionY(size.height / 2);
    needsLayout();
}

void Slider::setProgress(Sprite* progress) {
    if (progress_) removeChild(progress_, true);
    progress_ = progress;
    if (progress) {
        // needsLayout cuts every width from this full rectangle; cutting the sprite's current one
        // could never let the bar grow back.
        progressRect_ = progress->getTextureRect();
        progress->setAnchorPoint(Point(0, 0.5f));
        progress->setPosition(Point(0, getContentSize().height / 2));
        addChild(progress, 1);
    }
    needsLayout();
}

void Slider::setThumb(Node* thumb) {
    if (thumb_) removeChild(thumb_, true);
    thumb_ = thumb;
    if (thumb) {
        thumb->setAnchorPoint(Point(0.5f, 0.5f));
        thumb->setPosition(Point(0, getContentSize().height / 2));
        addChild(thumb, 2);
    }
    needsLayout();
}

void Slider::setValue(float value) {
    // std::clamp needs a low bound that is not above the high one; if the allowed limits cross,
    // the minimum wins.
    value = std::clamp(value, minimumAllowed_, std::max(minimumAllowed_, maximumAllowed_));
    const bool changed = value != value_;
    value_ = value;
    needsLayout();
    // Sent last, so a handler that calls getValue() reads the new value.
    if (changed) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

// Also drops an allowed minimum set before. From the range 0 to 1 with value 0, a minimum of 5
// pushes the maximum to 6 and the value to 5.
void Slider::setMinimumValue(float value) {
    minimum_ = minimumAllowed_ = value;
    if (maximum_ <= minimum_) maximum_ = maximumAllowed_ = minimum_ + 1.0f;
    setValue(value_);
}

void Slider::setMaximumValue(float value) {
    maximum_ = maximumAllowed_ = value;
    if (maximum_ <= minimum_) minimum_ = minimumAllowed_ = maximum_ - 1.0f;
    setValue(value_);
}

void Slider::setMinimumAllowedValue(float value) {
    minimumAllowed_ = std::max(value, minimum_);
    setValue(value_);
}

void Slider::setMaximumAllowedValue(float value) {
    maximumAllowed_ = std::min(value, maximum_);
    setValue(value_);
}

// On a track 200 wide with the range 0 to 10, x = 50 gives 2.5 and x = -20 gives 0, before the
// allowed limits apply.
float Slider::valueForLocation(Point location) const {
    const float width = getContentSize().width;
    const float ratio = width > 0 ? std::clamp(location.x / width, 0.0f, 1.0f) : 0.0f;
    return std::clamp(minimum_ + ratio * (maximum_ - minimum_), minimumAllowed_, maximumAllowed_);
}

void Slider::needsLayout() {
    const float ratio = (value_ - minimum_) / (maximum_ - minimum_);
    const float x = ratio * getContentSize().width;
    if (thumb_) {
        thumb_->setPositionX(x);
        thumb_->setColor(isHighlighted() ? Color3B{128, 128, 128} : Color3B{});
    }
    if (progress_) {
        Rect rect = progressRect_;
        // The bar stays at its full width once the thumb is past the end of its texture.
        rect.size.width = std::min(x, progressRect_.size.width);
        progress_->setTextureRect(rect);
    }
}

void Slider::moveTo(const Touch* touch) { setValue(valueForLocation(convertToNodeSpace(touch->getLocation()))); }

bool Slider::onTouchBegan(Touch* touch) {
    if (!canTakeTouch() || !isTouchInside(touch)) return false;
    tracking_ = true;
    setHighlighted(true);
    moveTo(touch);
    return true;
}

void Slider::onTouchMoved(Touch* touch) {
    if (tracking_) moveTo(touch);
}

void Slider::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    moveTo(touch);
}

// The value of the last move stays; the one from before the touch is not restored.
void Slider::onTouchCancelled(Touch*) {
    tracking_ = false;
    setHighlighted(false);
}

}  // namespace engine
