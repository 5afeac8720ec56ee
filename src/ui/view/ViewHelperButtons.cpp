/*
 * Styles and builds buttons, whose title, title colour and background are set separately for each
 * control state. The whole-button functions loop over one list of states; for grey, scale and text
 * colour they call the single-state form, which also holds the null check. The factories create
 * the button, return null if that fails, then set its title, pressed picture, size and touch
 * action. A pressed picture that cannot be made skips its own step and leaves the rest of the
 * button in place.
 */
#include "core/Log.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using engine::ControlState;

// The loops below cover exactly these states, so a state missing here would keep its old title,
// colour or scale.
constexpr ControlState kAllStates[] = {ControlState::Normal, ControlState::Highlighted, ControlState::Disabled,
                                       ControlState::Selected};
// The numbers setButtonState() accepts from callers. They are matched one by one and not combined
// as flags, so 12 is not disabled plus selected but unknown.
constexpr int kStateNormal = 1;
constexpr int kStateDisabled = 4;
constexpr int kStateSelected = 8;

engine::Ref<engine::Label> titleLabel(const std::string& title, float fontSize, const engine::Color3B& colour,
                                      const engine::Color3B& stroke, float strokeWidth) {
    engine::Ref<engine::Label> label = engine::Label::create(title, ViewHelper::kFontName, fontSize);
    if (!label) return nullptr;
    label->setColor(colour);
    // A width of 0 gives a label without an outline, and the stroke colour is then not used.
    if (strokeWidth > 0) label->enableStroke(stroke, strokeWidth);
    return label;
}

}  // namespace

void ViewHelper::setControlButtonTitle(engine::Button* button, const std::string& title) {
    if (!button) return;
    for (ControlState state : kAllStates) button->setTitleForState(title, state);
}

void ViewHelper::setControlButtonTitle(engine::Button* button, const std::string& title, const engine::Color3B& color,
                                       const engine::Color3B& strokeColor, float fontSize, float strokeWidth) {
    if (!button) return;
    // getTitleLabel() gives one label, and it may be null or another kind of node; the cast yields
    // null for both, and the titles below are still set.
    if (auto* label = dynamic_cast<engine::Label*>(button->getTitleLabel())) {
        label->setColor(color);
        label->setFontSize(fontSize);
        if (strokeWidth > 0) label->enableStroke(strokeColor, strokeWidth);
    }
    for (ControlState state : kAllStates) {
        button->setTitleForState(title, state);
        // The colour is stored per state as well as on the label, so that a change of state does
        // not bring back another title colour.
        button->setTitleColorForState(color, state);
    }
}

void ViewHelper::setNormalButtonTitle(engine::Button* button, const std::string& title) {
    // Passes the shared title style, so the button's text looks like a label from initTitleWith()
    // except for the fixed size of 28.
    setControlButtonTitle(button, title, kTitleColor, kTitleStroke, kNormalTitleFontSize, kTitleStrokeWidth);
}

void ViewHelper::enableControlButtonStroke(engine::Button* button, const engine::Color3B& color,
                                           const engine::Color3B& strokeColor, float fontSize, float strokeWidth) {
    if (!button) return;
    for (ControlState state : kAllStates) {
        // The label is looked up again for each state because states may have labels of their own.
        // A state without one still gets its title colour below.
        if (auto* label = dynamic_cast<engine::Label*>(button->getTitleLabelForState(state))) {
            label->setFontName(kFontName);
            label->setFontSize(fontSize);
            label->setColor(color);
            label->enableStroke(strokeColor, strokeWidth);
        }
        button->setTitleColorForState(color, state);
    }
}

void ViewHelper::resetButtonColor(engine::Button* button, ControlState state) {
    if (!button) return;
    // A state may have no background, in which case only the title turns white.
    if (engine::Node* background = button->getBackgroundForState(state)) background->setColor(engine::colors::white);
    button->setTitleColorForState(engine::colors::white, state);
}

void ViewHelper::setButtonToGray(engine::Button* button, ControlState state) {
    if (!button) return;
    // The test keeps a state without a background from being dereferenced; its title is still
    // greyed.
    if (engine::Node* background = button->getBackgroundForState(state)) background->setColor(kGreyedColor);
    button->setTitleColorForState(kGreyedColor, state);
}

void ViewHelper::setButtonToGray(engine::Button* button) {
    // A null button is harmless here: the single-state form returns at once on each of the four
    // passes.
    for (ControlState state : kAllStates) setButtonToGray(button, state);
}

void ViewHelper::setButtonScale(engine::Button* button, ControlState state, float scale) {
    if (!button) return;
    // Sets the scale and does not multiply it, so calling twice with 0.5 leaves 0.5 and not 0.25.
    if (engine::Node* background = button->getBackgroundForState(state)) background->setScale(scale);
}

void ViewHelper::setButtonScale(engine::Button* button, float scale) {
    for (ControlState state : kAllStates) setButtonScale(button, state, scale);
}

void ViewHelper::setButtonTextColorForState(engine::Button* button, const engine::Color3B& color, ControlState state) {
    if (!button) return;
    if (engine::Node* label = button->getTitleLabelForState(state)) label->setColor(color);
}

void ViewHelper::setButtonTextColor(engine::Button* button, const engine::Color3B& color) {
    for (ControlState state : kAllStates) setButtonTextColorForState(button, color, state);
}

void ViewHelper::setButtonState(engine::Button* button, int state) {
    if (!button) return;
    // Unknown numbers are turned away before any setter runs, so the button is never left half
    // changed.
    const bool known = state == kStateNormal || state == kStateDisabled || state == kStateSelected;
    if (!known) return;
    // All three flags are written on every call, which clears what an earlier state left: 8 gives
    // enabled, highlighted and selected, and a following 1 leaves enabled alone.
    button->setEnabled(state != kStateDisabled);
    button->setHighlighted(state == kStateSelected);
    button->setSelected(state == kStateSelected);
}

void ViewHelper::setControlButtonBg(engine::Button* button, ControlState state, const std::string& picture) {
    if (!button) return;
    // The present background stays when the picture cannot be made into a sprite.
    if (engine::Ref<engine::Scale9Sprite> background = engine::Scale9Sprite::create(picture)) {
        button->setBackgroundForState(background, state);
    }
}

void ViewHelper::setControlButtonBgNew(engine::Button* button, ControlState state, const std::string& picture) {
    if (!button) return;
    engine::Ref<engine::Sprite> sprite = createSpriteWithFile(picture);
    // Has to come before the sprite's texture and rectangle are read, and it leaves the old
    // background in place.
    if (!sprite) return;
    // The new background uses the sprite's texture and rectangle; the sprite itself is never added
    // to a node and is released on return.
    button->setBackgroundForState(
        engine::Scale9Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect(), engine::Rect()), state);
}

engine::Ref<engine::Button> ViewHelper::createControlButton(const std::string& normal, const std::string& highlighted,
                                                            const std::string& title, float fontSize,
                                                            const engine::Color3B& titleColor,
                                                            const engine::Color3B& strokeColor, float strokeWidth,
                                                            Handler action) {
    engine::Ref<engine::Scale9Sprite> background = engine::Scale9Sprite::create(normal);
    engine::Ref<engine::Button> button = engine::Button::create(background);
    if (!button) return nullptr;
    // Label, text and colour are set for the normal state alone; the other states get no title of
    // their own here.
    if (engine::Ref<engine::Label> label = titleLabel(title, fontSize, titleColor, strokeColor, strokeWidth)) {
        button->setTitleLabelForState(label, ControlState::Normal);
        button->setTitleForState(title, ControlState::Normal);
        button->setTitleColorForState(titleColor, ControlState::Normal);
    }
    if (engine::Ref<engine::Scale9Sprite> pressed = engine::Scale9Sprite::create(highlighted)) {
        button->setBackgroundForState(pressed, ControlState::Highlighted);
    }
    button->setAdjustBackgroundImage(false);
    // The normal picture may be missing while the button exists, so its size is read only when
    // there is one.
    if (background) button->setPreferredSize(background->getContentSize());
    // The handler is tested before it is moved from; afterwards the parameter must not be used
    // again.
    if (action) button->addHandler(engine::ControlEvent::TouchUpInside, std::move(action));
    button->setZoomOnTouchDown(false);
    return button;
}

engine::Ref<engine::Button> ViewHelper::createControlButton(const std::string& title, float fontSize,
                                                            const engine::Color3B& titleColor,
                                                            const engine::Size& preferredSize, Handler action) {
    engine::Ref<engine::Button> button = engine::Button::create();
    if (!button) return nullptr;
    // The width of 0 switches the outline off, so the title colour passed as the stroke colour is
    // just a filler.
    if (engine::Ref<engine::Label> label = titleLabel(title, fontSize, titleColor, titleColor, 0)) {
        button->setTitleLabelForState(label, ControlState::Normal);
    }
    // Both states get the same text and colour, so the title does not change while the button is
    // pressed.
    for (ControlState state : {ControlState::Normal, ControlState::Highlighted}) {
        button->setTitleForState(title, state);
        button->setTitleColorForState(titleColor, state);
    }
    // With no picture to measure, this size is the caller's choice.
    button->setPreferredSize(preferredSize);
    if (action) button->addHandler(engine::ControlEvent::TouchUpInside, std::move(action));
    button->setZoomOnTouchDown(false);
    return button;
}

engine::Ref<engine::Button> ViewHelper::createControlButton(const std::string& normal, const std::string& highlighted,
                                                            Handler action) {
    engine::Ref<engine::Scale9Sprite> background = engine::Scale9Sprite::create(normal);
    engine::Ref<engine::Button> button = engine::Button::create(background);
    if (!button) return nullptr;
    // Without a pressed picture, no background is set for the highlighted state.
    if (engine::Ref<engine::Scale9Sprite> pressed = engine::Scale9Sprite::create(highlighted)) {
        button->setBackgroundForState(pressed, ControlState::Highlighted);
    }
    // Makes the button as large as its normal picture, as in the titled form; this form sets no
    // title at all.
    if (background) button->setPreferredSize(background->getContentSize());
    if (action) button->addHandler(engine::ControlEvent::TouchUpInside, std::move(action));
    button->setZoomOnTouchDown(false);
    return button;
}
