/*
 * Keeps one look per control state, each with an optional title, colour, label and background, and
 * shows the look of the state that getState() gives. Setters store into a look and then run
 * needsLayout(), which picks the visible nodes, works out the button's size and centres every
 * part. Touch handlers record the press in pushed_ and fingerInside_, pass it through
 * showHighlight() to the base class, and send the matching control event. That base call runs
 * needsLayout() again, so a press changes the look by the same path as a setter.
 */
#include "widget/Button.h"

#include <algorithm>
#include <bit>

#include "input/Touch.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "widget/ScrollView.h"

namespace engine {

namespace {
const std::string kNoTitle;
}

Ref<Button> Button::create() {
    auto button = make<Button>();
    return button->init() ? button : nullptr;
}

// A null background leaves the preferred size at zero, so the button takes its size from its
// parts.
Ref<Button> Button::create(Node* background) {
    auto button = create();
    if (!button) return nullptr;
    button->setBackgroundForState(background, ControlState::Normal);
    if (background) button->setPreferredSize(background->getContentSize());
    return button;
}

bool Button::init() {
    if (!Control::init()) return false;
    looks_[slot(ControlState::Normal)].hasColor = true;
    defaultLabel_ = Label::create("", kDefaultFontName, kDefaultFontSize);
    if (!defaultLabel_) return false;
    addChild(defaultLabel_, 1);
    needsLayout();
    return true;
}

// The states are single bits, so the count of trailing zeros numbers them: Normal 1 gives 0,
// Highlighted 2 gives 1, Disabled 4 gives 2 and Selected 8 gives 3. The mask keeps the index
// inside the four looks.
size_t Button::slot(ControlState state) {
    return static_cast<size_t>(std::countr_zero(static_cast<unsigned>(state))) & 3u;
}

// The normal look is returned without being tested, so it may lack the asked part too; callers
// have to cope with that.
const Button::Look& Button::lookOr(ControlState state, bool (*has)(const Look&)) const {
    const Look& own = looks_[slot(state)];
    return has(own) ? own : looks_[slot(ControlState::Normal)];
}

void Button::setTitleForState(const std::string& title, ControlState state) {
    Look& look = looks_[slot(state)];
    look.title = title;
    // The flag tells an empty title from an unset one: a state given "" shows no text instead of
    // the normal state's title.
    look.hasTitle = true;
    needsLayout();
}

const std::string& Button::getTitleForState(ControlState state) const {
    const Look& look = lookOr(state, [](const Look& l) { return l.hasTitle; });
    return look.hasTitle ? look.title : kNoTitle;
}

void Button::setTitleColorForState(const Color3B& color, ControlState state) {
    Look& look = looks_[slot(state)];
    look.titleColor = color;
    look.hasColor = true;
    needsLayout();
}

Color3B Button::getTitleColorForState(ControlState state) const {
    return lookOr(state, [](const Look& l) { return l.hasColor; }).titleColor;
}

void Button::setTitleLabelForState(Node* label, ControlState state) {
    Look& look = looks_[slot(state)];
    if (look.label && look.label != label) removeChild(look.label, true);
    look.label = label;
    // A node that is already a child is not added again, so one label can serve several states.
    if (label && label->getParent() != this) addChild(label, 1);
    needsLayout();
}

Node* Button::getTitleLabelForState(ControlState state) const {
    Node* own = lookOr(state, [](const Look& l) { return static_cast<bool>(l.label); }).label;
    return own ? own : defaultLabel_.get();
}

void Button::setBackgroundForState(Node* background, ControlState state) {
    Look& look = looks_[slot(state)];
    if (look.background && look.background != background) removeChild(look.background, true);
    look.background = background;
    if (background && background->getParent() != this) addChild(background, 0);
    needsLayout();
}

void Button::setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state) {
    // A null frame leaves the present background alone, whereas a null node given to
    // setBackgroundForState() clears it.
    if (frame) setBackgroundForState(Scale9Sprite::createWithSpriteFrame(frame), state);
}

Node* Button::getBackgroundForState(ControlState state) const {
    return lookOr(state, [](const Look& l) { return static_cast<bool>(l.background); }).background;
}

void Button::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    needsLayout();
}

void Button::setAdjustBackgroundImage(bool adjust) {
    adjustBackground_ = adjust;
    needsLayout();
}

void Button::setEnabled(bool enabled) {
    // Ends the press without an event: a release that comes after disabling finds pushed_ false
    // and sends nothing.
    if (!enabled) pushed_ = false;
    Control::setEnabled(enabled);
}

void Button::setSelected(bool selected) { Control::setSelected(selected); }

void Button::setHighlighted(bool highlighted) {
    marked_ = highlighted;
    showHighlight();
}

void Button::showHighlight() {
    const bool shown = marked_ || (pushed_ && fingerInside_);
    // The call names the base class because the button's own setHighlighted() would overwrite
    // marked_ and come back here without end.
    Control::setHighlighted(shown);
    // While zoom is on, this replaces any scale set from outside, with 1 when no highlight shows.
    if (zoomOnTouchDown_) setScale(shown && isEnabled() ? kZoomFactor : 1.0f);
}

void Button::place(Node* node, bool shown) {
    if (!node) return;
    node->setVisible(shown);
    node->setAnchorPoint(Point(0.5f, 0.5f));
}

bool Button::isPicture(const Node* node) { return dynamic_cast<const Sprite*>(node) != nullptr; }

// Control calls this after every flag change, and the setters here call it too. Visibility goes by
// comparing pointers, so a node shared by several states stays visible while the current state
// uses it.
void Button::needsLayout() {
    const ControlState state = getState();
    Node* label = getTitleLabelForState(state);
    Node* background = getBackgroundForState(state);
    place(defaultLabel_, defaultLabel_ == label);
    for (const Look& look : looks_) {
        place(look.label, look.label == label);
        place(look.background, look.background == background);
    }
    // The shared label has to be given the current state's title each time. A title node that is
    // no Label keeps its own content.
    if (auto* text = dynamic_cast<Label*>(label); text && text->getString() != getTitleForState(state)) {
        text->setString(getTitleForState(state));
    }
    // Both sides must be above zero to count as preferred; a size of 100 x 0 only serves as a
    // minimum width below.
    const bool preferred = preferredSize_.width > 0 && preferredSize_.height > 0;
    Size size = preferredSize_;
    // With margins of 12 and 6, an 80 x 20 title needs 104 x 32; a preferred size of 100 x 40 then
    // makes the button 104 x 40.
    if (adjustBackground_ && label) {
        size.width = std::max(size.width, label->getContentSize().width + 2 * kTitleMarginX);
        size.height = std::max(size.height, label->getContentSize().height + 2 * kTitleMarginY);
    } else if (!preferred) {
        // Measures the parts of all states, not just the visible ones, so that a change of state
        // alone does not resize the button through its backgrounds.
        for (const Look& look : looks_) {
            for (const Node* n : {look.label.get(), look.background.get(), static_cast<Node*>(label)}) {
                if (!n) continue;
                size.width = std::max(size.width, n->getContentSize().width);
                size.height = std::max(size.height, n->getContentSize().height);
            }
        }
    }
    setContentSize(size);
    const Point centre(size.width / 2, size.height / 2);
    if (defaultLabel_) defaultLabel_->setPosition(centre);
    for (const Look& look : looks_) {
        if (look.label) look.label->setPosition(centre);
        if (look.background) {
            look.background->setPosition(centre);
            // When the size was taken from the parts, backgrounds keep their own sizes, so the
            // next layout measures them unstretched.
            if ((preferred || adjustBackground_) && !isPicture(look.background)) look.background->setContentSize(size);
        }
    }
    if (label) label->setColor(getTitleColorForState(state));
}

bool Button::onTouchBegan(Touch* touch) {
    if (!canTakeTouch() || !isTouchInside(touch)) return false;
    pushed_ = true;
    fingerInside_ = true;
    showHighlight();
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    // A selected button loses the press highlight at the first move, but pushed_ stays set, so its
    // release still sends an event.
    if (!isEnabled() || !pushed_ || isSelected()) {
        fingerInside_ = false;
        showHighlight();
        return;
    }
    if (isInDraggedScrollView(this)) {
        // Cancelling clears pushed_, so the release that ends the scroll sends no touch-up.
        onTouchCancelled(touch);
        return;
    }
    const bool inside = isTouchInside(touch);
    // Moves from inside to outside, outside again and back inside send DragExit, DragOutside and
    // DragEnter.
    if (inside == fingerInside_) {
        sendActionsForControlEvents(inside ? ControlEvent::DragInside : ControlEvent::DragOutside);
        return;
    }
    fingerInside_ = inside;
    showHighlight();
    sendActionsForControlEvents(inside ? ControlEvent::DragEnter : ControlEvent::DragExit);
}

void Button::onTouchEnded(Touch* touch) {
    if (!pushed_) return;
    // Cleared before the event goes out, so that handlers already see the button as released.
    pushed_ = false;
    showHighlight();
    // The place of the release decides, not fingerInside_, which only knows the last move.
    sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Button::onTouchCancelled(Touch*) {
    if (!pushed_) return;
    pushed_ = false;
    showHighlight();
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

}  // namespace engine
