/*
 * Turns three flags into one state and hands events to the bound handlers. Each flag setter stores
 * its value and calls needsLayout(), where a subclass shows the result. Touch handling is left to
 * subclasses, which ask canTakeTouch() and isTouchInside() and report through
 * sendActionsForControlEvents().
 */
#include "widget/Control.h"

#include "input/Touch.h"
#include "widget/ScrollView.h"

namespace engine {

bool isShownWithAncestors(const Node* node) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Control::init() {
    if (!Layer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    // Virtual, so a subclass's override runs here before that subclass has made its parts.
    setContentSize(Size());
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    // A control is seen through its parts: its opacity is theirs, so a see-through control hides its pictures.
    setCascadeOpacityEnabled(true);
    return true;
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
}

ControlState Control::getState() const {
    if (!enabled_) return ControlState::Disabled;
    if (highlighted_) return ControlState::Highlighted;
    if (selected_) return ControlState::Selected;
    return ControlState::Normal;
}

void Control::addHandler(unsigned events, Handler handler) { bindings_.push_back({events, std::move(handler)}); }

void Control::removeHandlers(unsigned events) {
    // Only the given bits go: a handler bound to TouchDown and TouchCancel still hears TouchDown
    // after TouchCancel is removed.
    for (auto& binding : bindings_) binding.events &= ~events;
    std::erase_if(bindings_, [](const Binding& b) { return b.events == 0; });
}

void Control::sendActionsForControlEvents(unsigned events) {
    Ref<Control> keep(this);  // a handler may remove the control
    // Events go out one by one, lowest bit first. The test for zero ends the loop when the shift
    // runs past the top bit.
    for (unsigned bit = 1; bit != 0 && bit <= events; bit <<= 1) {
        if (!(events & bit)) continue;
        // The copy is taken anew for each bit, so a handler added or removed during one event
        // counts from the next bit on.
        const auto bindings = bindings_;  // handlers may add or remove handlers
        for (const auto& binding : bindings) {
            if (binding.events & bit) binding.handler(this, bit);
        }
    }
}

bool Control::isTouchInside(const Touch* touch) const {
    // The bounds are in the parent's space, so without a parent there is nothing to test against.
    if (!getParent()) return false;
    const Point at = touch->getLocation();
    return boundingBox().contains(getParent()->convertToNodeSpace(at)) && isInSightOfScrollViews(this, at);
}

bool Control::canTakeTouch() const { return enabled_ && isShownWithAncestors(this); }

}  // namespace engine
