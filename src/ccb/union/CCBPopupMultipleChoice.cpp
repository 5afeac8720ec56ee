/*
 * Builds a panel sized to its choices, puts a title, one radio button per choice and the OK and
 * Cancel buttons on it, and tracks which radio button is on. initWithTitle drives the building;
 * the panel comes first because the later steps measure and fill it. Each radio button carries its
 * choice id as tag, and selection, text box and final report all work through that tag. Taps and
 * the start of typing both end in refreshButton, which keeps at most one button selected. The
 * child pointers held here are plain ones; the node tree owns the children.
 */
#include "ccb/union/CCBPopupMultipleChoice.h"

#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "scene/Scale9Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kTextColour{255, 239, 129};
constexpr float kStrokeWidth = 2;
constexpr float kTitleSize = 30;
constexpr float kLabelSize = 22;
constexpr float kButtonTitleSize = 28;
constexpr float kChoiceX = 185;
constexpr float kChoiceLift = 5;
constexpr float kLabelX = 55;
constexpr float kLabelY = 10;
constexpr float kTextBoxMargin = 16;
constexpr float kRowHeight = 50;
constexpr float kOkX = 105;
constexpr float kButtonY = 50;
constexpr float kButtonGap = 20;

std::string picture(const char* folder, const char* file) { return GameCommon::getCcbResroucePath(folder, file); }

float imageHeight(const char* folder, const char* file) {
    return GameCommon::getImageSize(picture(folder, file).c_str()).height;
}

}  // namespace

std::string CCBPopupMultipleChoice::getChoiceLabelText(int choice) {
    // The check covers the ends of the range only: 11 gives the key MULTIPLE_INFO_11, and an
    // unnamed id such as 5 still forms a key, while 14 is logged and gives an empty text.
    if (choice < CHOICE_ADD_FRIEND || choice > kLastLabelledChoice) {
        engine::log("getChoiceLabelText error! choiceType = %d", choice);
        return {};
    }
    const std::string key = TextFormat::format("MULTIPLE_INFO_%d", {static_cast<long long>(choice)});
    return Language::instance()->getText(key.c_str(), "");
}

// Adds title, background picture, 60 per choice and a margin. With a title picture 40 high, a
// background 60 high and three choices: 40 + 25 + 60 + 180 + 40 = 345.
float CCBPopupMultipleChoice::panelHeightFor(std::size_t choices) {
    const float title = imageHeight("ItemInfoView", "3rd_title1.png") + kTitleExtra;
    return title + imageHeight("ItemInfoView", "3rd_bg3.png") + kChoiceStep * static_cast<float>(choices) + kPanelExtra;
}

void CCBPopupMultipleChoice::initWithTitle(const char* title, const std::vector<int>& choices) {
    // An empty label list tells the other overload to look up the built-in texts.
    initWithTitle(title, choices, {});
}

void CCBPopupMultipleChoice::initWithTitle(const char* title, const std::vector<int>& choices,
                                           const std::vector<std::string>& labels) {
    addBgView(choices.size());
    if (!panel_) return;
    addTitle(title);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // When labels are given but too few, the remaining choices get an empty text: with three
        // choices and two labels the third row is blank, and no built-in text is mixed in.
        const std::string label =
            labels.empty() ? getChoiceLabelText(choices[i]) : (i < labels.size() ? labels[i] : std::string());
        addMultipleChoice(i, choices[i], label);
    }
    addButton();
    // Runs last so that the children added above are there when the priorities are updated.
    updateChildrenTouchPriority();
}

void CCBPopupMultipleChoice::addBgView(std::size_t choices) {
    // The same sum opens panelHeightFor. Change both together, or the rows no longer fit the
    // panel's height.
    titleHeight_ = imageHeight("ItemInfoView", "3rd_title1.png") + kTitleExtra;
    panel_ = ViewHelper::addMinBgView1(this, engine::Rect(0, 0, kPanelWidth, panelHeightFor(choices)));
    if (!panel_) return;
    panel_->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = getContentSize();
    panel_->setPosition(size.width / 2, size.height / 2);
}

void CCBPopupMultipleChoice::addTitle(const char* title) {
    const engine::Size size = panel_->getContentSize();
    engine::Ref<engine::Label> label = engine::Label::create(title ? title : "", ViewHelper::getFontName(), kTitleSize,
                                                             engine::Size(0, 40), engine::TextHAlignment::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0.4f * size.width, size.height - 20);
    label->setColor(kTextColour);
    label->enableStroke(engine::colors::black, kStrokeWidth);
    panel_->addChild(label.get());
}

void CCBPopupMultipleChoice::addMultipleChoice(std::size_t i, int choice, const std::string& text) {
    const std::string normal = picture("union", "ss_buttona.png");
    const std::string pressed = picture("union", "ss_button2a.png");
    // The popup owns the button and the button owns this handler, so a strong reference here would
    // be a cycle that keeps the popup alive for good.
    engine::Weak<CCBPopupMultipleChoice> alive(this);
    engine::Ref<engine::Button> button =
        ViewHelper::createControlButton(normal, pressed, [alive](engine::Object* sender, unsigned event) {
            if (alive) alive->action(sender, event);
        });
    if (!button) return;
    button->setZoomOnTouchDown(false);
    // The selected state uses the pressed picture, so the chosen row goes on looking pressed.
    ViewHelper::setControlButtonBg(button.get(), engine::ControlState::Selected, pressed);
    button->setTag(choice);
    const float height = panel_->getContentSize().height;
    // Rows run downwards from the title. In a panel 345 high with a title height of 65, row 0 lies
    // at 345 - 65 + 5 = 285, row 1 at 225 and row 2 at 165.
    button->setPosition(kChoiceX, height - titleHeight_ - kChoiceStep * static_cast<float>(i) + kChoiceLift);
    panel_->addChild(button.get());
    engine::Ref<engine::Label> label = engine::Label::create(text, ViewHelper::getFontName(), kLabelSize,
                                                             engine::Size(0, kRowHeight), engine::TextHAlignment::Left);
    label->setAnchorPoint({0, 0});
    label->setPosition(kLabelX, kLabelY);
    label->setColor(kTextColour);
    label->enableStroke(engine::colors::black, kStrokeWidth);
    button->addChild(label.get());
    choices_.push_back(button.get());
    // The first row starts out selected. If its button could not be made, the method has already
    // returned and nothing is selected until a tap.
    if (i == 0) refreshButton(button.get());
    // The text box starts where the label ends, so the label must be built and measured before it.
    if (choice == CHOICE_WITH_TEXT) addTextFile(button.get(), label->getContentSize().width + kLabelX);
}

void CCBPopupMultipleChoice::addTextFile(engine::Button* button, float x) {
    // The box takes what the label leaves of the button: 300 wide with x at 144 gives 300 - 144 -
    // 16 = 140.
    const float width = button->getContentSize().width - x - kTextBoxMargin;
    engine::Ref<engine::Scale9Sprite> frame = engine::Scale9Sprite::create(picture("friend", "f_input.png"));
    if (!frame) return;
    frame->setContentSize(engine::Size(width, kRowHeight));
    frame->setAnchorPoint({0, 0});
    frame->setPosition(x, 0);
    button->addChild(frame.get());
    engine::Ref<engine::EditBox> box = ViewHelper::createEditBox("", 2, engine::Size(width, kRowHeight));
    if (!box) return;
    box->setAnchorPoint({0, 0});
    box->setPosition(0, 0);
    box->setDelegate(this);
    // The box has the same tag as its row, which lets editBoxEditingDidBegin find the button to
    // select.
    box->setTag(CHOICE_WITH_TEXT);
    frame->addChild(box.get());
    textBox_ = box.get();
}

void CCBPopupMultipleChoice::addButton() {
    const std::string normal = picture("union", "button1.png");
    const std::string pressed = picture("union", "button2.png");
    Language* texts = Language::instance();
    engine::Weak<CCBPopupMultipleChoice> alive(this);
    engine::Ref<engine::Button> ok = ViewHelper::createControlButton(
        normal, pressed, texts->getText("CONFIRM_OK", ""), kButtonTitleSize, kTextColour, engine::colors::black,
        kStrokeWidth, [alive](engine::Object* sender, unsigned event) {
            if (alive) alive->yes(sender, event);
        });
    engine::Ref<engine::Button> cancel = ViewHelper::createControlButton(
        normal, pressed, texts->getText("CONFIRM_CANCEL", ""), kButtonTitleSize, kTextColour, engine::colors::black,
        kStrokeWidth, [alive](engine::Object* sender, unsigned event) {
            if (alive) alive->no(sender, event);
        });
    // Both buttons are added or neither, so okButton_ and cancelButton_ are set together.
    if (!ok || !cancel) return;
    ok->setPosition(kOkX, kButtonY);
    // With an OK button 120 wide, Cancel goes to 120 + 20 + 105 = 245.
    cancel->setPosition(ok->getContentSize().width + kButtonGap + kOkX, kButtonY);
    panel_->addChild(ok.get());
    panel_->addChild(cancel.get());
    okButton_ = ok.get();
    cancelButton_ = cancel.get();
}

// If an id was given twice, the first row with it is returned; an id that is not offered gives
// null.
engine::Button* CCBPopupMultipleChoice::getChoiceButton(int choice) const {
    for (engine::Button* button : choices_)
        if (button->getTag() == choice) return button;
    return nullptr;
}

void CCBPopupMultipleChoice::action(engine::Object* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // A sender that is not a button becomes null here, which refreshButton ignores.
    refreshButton(dynamic_cast<engine::Button*>(sender));
}

void CCBPopupMultipleChoice::refreshButton(engine::Button* button) {
    // A tap on the selected button changes nothing, so a choice can be switched but not turned
    // off.
    if (!button || button == selected_) return;
    if (selected_) selected_->setSelected(false);
    button->setSelected(true);
    selected_ = button;
}

void CCBPopupMultipleChoice::editBoxEditingDidBegin(engine::EditBox* box) {
    // Starting to type selects the row of the box, sparing the player a tap on its button.
    if (box) refreshButton(getChoiceButton(box->getTag()));
}

void CCBPopupMultipleChoice::yes(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    const std::string text = textBox_ ? StringUtil::trim(textBox_->getText()) : std::string();
    // The delegate gets 0 when no row is selected. The text goes along whichever row is chosen, so
    // the id has to tell whether it matters.
    const int choice = selected_ ? selected_->getTag() : 0;
    // Holds the popup through the delegate's call and its own removal.
    engine::Ref<CCBPopupMultipleChoice> keep(this);
    if (delegate_) delegate_->handleMultipleChoiceViewButton(choice, text);
    removeFromParent();
}

// Cancel closes without a word to the delegate.
void CCBPopupMultipleChoice::no(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    removeFromParent();
}
