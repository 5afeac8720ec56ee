/*
 * Joins a text buffer, a label, a caret and the shared TextInput into a one-line field. A tap
 * starts editing and attaches the box to TextInput; typed text, deletions and compositions then
 * change text_, and refreshLabel() redraws from it and moves the caret. Input is ignored unless
 * editing_ is set. Editing ends through detaching, so didDetach() is the one place that clears the
 * flag and tells the delegate.
 */
#include "widget/EditBox.h"

#include <algorithm>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "input/Touch.h"
#include "scene/LayerColor.h"
#include "text/Label.h"

namespace engine {

namespace {
const char* const kDefaultFont = "Arial";
constexpr float kDefaultFontSize = 20;
}  // namespace

Ref<EditBox> EditBox::create(const Size& size, Node* background) {
    auto box = make<EditBox>();
    return box->initWithSize(size, background) ? box : nullptr;
}

// The shared input must not go on pointing at a box that is gone.
EditBox::~EditBox() { TextInput::instance().detach(this); }

bool EditBox::initWithSize(const Size& size, Node* background) {
    if (!Control::init()) return false;
    setBackground(background);
    label_ = Label::create("", kDefaultFont, kDefaultFontSize);
    if (!label_) return false;
    label_->setAnchorPoint(Point(0, 0.5f));
    addChild(label_, 1);
    caret_ = LayerColor::create(Color4B{fontColor_.r, fontColor_.g, fontColor_.b, 255}, kCaretWidth, kDefaultFontSize);
    if (!caret_) return false;
    caret_->setVisible(false);
    addChild(caret_, 2);
    // Comes after the parts are made, since this call stretches the background and places the
    // label.
    setContentSize(size);
    refreshLabel();
    return true;
}

void EditBox::setBackground(Node* background) {
    if (background_) removeChild(background_, true);
    background_ = background;
    if (!background) return;
    background->setAnchorPoint(Point(0, 0));
    background->setPosition(Point(0, 0));
    background->setContentSize(getContentSize());
    addChild(background, 0);
}

// Control::init() already calls this while the label, caret and background are still null, hence
// the checks here and in placeCaret().
void EditBox::setContentSize(const Size& size) {
    Control::setContentSize(size);
    if (background_) background_->setContentSize(size);
    if (label_) label_->setPosition(Point(kTextPadding, size.height / 2));
    placeCaret();
}

void EditBox::setText(const std::string& utf8) {
    text_.setText(utf8);
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& utf8) {
    placeholder_ = utf8;
    refreshLabel();
}

void EditBox::setFont(const std::string& name, float size) {
    label_->setFontName(name);
    // Also moves the caret, so the new name needs no placing of its own.
    setFontSize(size);
}

void EditBox::setFontName(const std::string& name) {
    label_->setFontName(name);
    placeCaret();
}

void EditBox::setFontSize(float size) {
    label_->setFontSize(size);
    placeCaret();
}

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setInputMode(EditBoxInputMode mode) {
    text_.setInputMode(mode);
    // The text is set again after the mode, so that the new mode can act on text entered earlier.
    // The copy keeps the argument apart from the buffer being rewritten.
    text_.setText(std::string(text_.getText()));
    refreshLabel();
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
    flag_ = flag;
    text_.setMasked(flag == EditBoxInputFlag::Password);
    refreshLabel();
}

void EditBox::setMaxLength(int length) {
    text_.setMaxLength(length);
    refreshLabel();
}

// A composition counts as text, so the placeholder goes as soon as composing starts, before
// anything is committed.
bool EditBox::showsPlaceholder() const { return text_.getText().empty() && text_.getComposition().empty(); }

std::string EditBox::getDisplayedText() const {
    if (showsPlaceholder()) return placeholder_;
    return text_.displayText();
}

void EditBox::refreshLabel() {
    if (!label_) return;
    label_->setString(getDisplayedText());
    label_->setColor(showsPlaceholder() ? placeholderColor_ : fontColor_);
    placeCaret();
}

void EditBox::placeCaret() {
    if (!caret_ || !label_) return;
    const float height = label_->getFontSize();
    caret_->setContentSize(Size(kCaretWidth, height));
    caret_->setColor(fontColor_);
    // Behind a placeholder the caret stands at the start, because that text is not the user's.
    const float end = kTextPadding + (showsPlaceholder() ? 0 : label_->getContentSize().width);
    // Long text would push the caret out of the box, so it stops at the right padding. Were the
    // padding 5 and the caret 2 wide, a 200 wide text in a 100 wide box would give min(205, 93) =
    // 93. The max below holds it at the left padding in a box too narrow for both.
    const float x = std::min(end, getContentSize().width - kTextPadding - kCaretWidth);
    caret_->setPosition(Point(std::max(kTextPadding, x), (getContentSize().height - height) / 2));
}

void EditBox::showCaret(bool editing) {
    if (!caret_) return;
    // Stops the old blink first, so that two never run together, and because it may have stopped
    // while hidden, visibility is set afterwards.
    caret_->stopAllActions();
    caret_->setVisible(editing);
    if (!editing) return;
    const Ref<Sequence> blink = Sequence::create(
        {DelayTime::create(kCaretBlinkSeconds), Hide::create(), DelayTime::create(kCaretBlinkSeconds), Show::create()});
    caret_->runAction(RepeatForever::create(blink.get()));
}

void EditBox::needsLayout() {
    if (label_) label_->setOpacity(isEnabled() ? 255 : 128);
}

void EditBox::beginEditing() {
    if (editing_ || !isEnabled()) return;
    // Set before attaching, since the input callbacks return at once while it is false.
    editing_ = true;
    showCaret(true);
    TextInput::instance().attach(this);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (!editing_) return;
    TextInput::instance().detach(this);  // calls didDetach, which finishes
}

void EditBox::didDetach() {
    if (!editing_) return;
    // Cleared before the delegate is told, so an endEditing() from there returns at once.
    editing_ = false;
    showCaret(false);
    // Drops text still being composed, so the delegate finds only committed text.
    text_.setComposition("");
    refreshLabel();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::textChanged() {
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_.getText());
}

void EditBox::insertText(const std::string& utf8) {
    if (!editing_) return;
    // Read before insert(), which may use up the composition.
    const bool hadComposition = !text_.getComposition().empty();
    if (text_.insert(utf8)) {
        textChanged();
    } else if (hadComposition) {
        // Even when the text stays the same, the label may still show the old composition; the
        // delegate is not told, as no text changed.
        refreshLabel();
    }
}

void EditBox::deleteBackward() {
    if (editing_ && text_.deleteBackward()) textChanged();
}

void EditBox::setComposition(const std::string& utf8) {
    if (!editing_) return;
    // Shown in the label but not reported to the delegate as a text change.
    text_.setComposition(utf8);
    refreshLabel();
}

void EditBox::keyboardReturn() {
    if (!editing_) return;
    Ref<EditBox> keep(this);  // the delegate may remove the box
    // The delegate therefore hears that editing ended before it hears of the return.
    endEditing();
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::paste() {
    if (!editing_) beginEditing();
    // A disabled box refuses beginEditing(), so the paste goes ahead only if this box really
    // receives the input.
    if (TextInput::instance().receiver() == this) TextInput::instance().paste();
}

bool EditBox::onTouchBegan(Touch* touch) { return canTakeTouch() && isTouchInside(touch); }

void EditBox::onTouchEnded(Touch* touch) {
    // A finger that slides off before release does not start editing.
    if (isTouchInside(touch)) beginEditing();
}

void EditBox::onExit() {
    // Ends editing before the box leaves the scene, so the input is released and the delegate
    // still hears the end.
    endEditing();
    Control::onExit();
}

}  // namespace engine
