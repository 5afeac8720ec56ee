/*
 * Measures a message, works out a panel that fits it, fills the panel with parts made in code and
 * turns button presses into codes for a listener. layoutFor is pure arithmetic and initMore does
 * the building: it makes the text first, because the panel's height depends on it, and then hangs
 * the title, message, buttons, check box and back button on panel_. The add functions read the
 * panel's size, so they can run only once panel_ exists. Presses on the text buttons and the back
 * button meet in report, while the check box only flips select_, which the listener has to read
 * for itself.
 */
#include "ccb/common/CCBPopupConfirmView.h"

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace {

constexpr float kMessageMargin = 20;
constexpr float kMinMessageArea = 100;
constexpr float kAreaMargin = 20;
constexpr float kPanelExtra = 35;
constexpr float kMessageGap = 10;
constexpr float kTitleFontSize = 30;
constexpr engine::Color3B kTitleStroke{0, 0, 0};
constexpr float kTitleStrokeWidth = 2;
constexpr float kMessageFontSize = 22;
constexpr float kButtonFontSize = 28;
constexpr float kButtonY = 10;
constexpr float kButtonInset = 8;
constexpr float kCheckBoxX = 30;
constexpr float kCheckBoxLift = 10;
constexpr float kCheckFontSize = 10;
constexpr float kBackMargin = 20;
constexpr float kBackTop = 6;
constexpr float kBackFontSize = 22;
constexpr float kBackStrokeWidth = 1;

std::string picture(const char* folder, const char* file) { return GameCommon::getCcbResroucePath(folder, file); }
float heightOf(const char* folder, const char* file) {
    return GameCommon::getImageHeight(picture(folder, file).c_str());
}
// Both paths are built once during static initialisation, so getCcbResroucePath has to work before
// the game has set anything up. The other paths here are built when a dialog is filled.
const std::string kCheckBox = picture("FastBattle", "ss_button3.png");
const std::string kTick = picture("FastBattle", "ss_button4.png");

// The message as the coloured text view, 320 wide in "Arial" 22 on a clear background.
engine::Ref<engine::Node> makeMessageView(const char* message) {
    // A null message becomes an empty text, so such a dialog still gets a panel with the minimum
    // message area.
    return ZNTextView::create(engine::Color4B{0, 0, 0, 0}, message ? message : "", CCBPopupConfirmView::kMessageWidth,
                              ViewHelper::kFontName, kMessageFontSize, ViewHelper::kTitleColor);
}

}  // namespace

// Heights add up from the message outwards, and y counts from the panel's bottom. A message 50
// high without a check box gives a total of 70, so the area is the minimum 100 plus 20 and the
// panel is 155 plus the title and bottom rows. The message then stands at the bottom row's height
// plus 95.
CCBPopupConfirmView::Layout CCBPopupConfirmView::layoutFor(float messageHeight, float titleHeight, float bottomHeight,
                                                           float checkBoxHeight) {
    Layout layout;
    const float total = messageHeight + kMessageMargin;
    // The margin counts here, so scrolling starts above a text height of 280: 280 gives 300 and is
    // placed whole, 281 gives 301 and goes into the 300 high window.
    layout.scrolling = total > kMaxMessageHeight;
    layout.messageHeight = layout.scrolling ? kMaxMessageHeight : messageHeight;
    layout.areaHeight = (total < kMinMessageArea ? kMinMessageArea : layout.scrolling ? kMaxMessageHeight : total);
    layout.areaHeight += kAreaMargin;
    if (checkBoxHeight > 0) layout.areaHeight += checkBoxHeight + kAreaMargin;
    layout.panelHeight = layout.areaHeight + titleHeight + bottomHeight + kPanelExtra;
    layout.messageY = layout.panelHeight - titleHeight - layout.messageHeight - kMessageGap;
    const float h = layout.messageHeight;
    // messageY is the message's lower edge. Under a message lower than 100 the rest of the minimum
    // area is empty, and the check box goes below that space: for a height of 50 it moves down by
    // another 50.
    layout.checkBoxY = h < kMinMessageArea ? layout.messageY - (kMinMessageArea - h) : layout.messageY;
    return layout;
}

engine::Ref<CCBPopupConfirmView> CCBPopupConfirmView::createView(const char* message, const char* confirmTitle,
                                                                 const char* backSwitch, const char* title,
                                                                 const char* checkSwitch, const char* otherTitle) {
    engine::Ref<CCBPopupConfirmView> view = createView();
    if (view) view->initMore(message, confirmTitle, backSwitch, title, checkSwitch, otherTitle);
    return view;
}

// The cancel text and CONFIRM_INFO_2 serve only as non-null switches here; the words beside the
// check box are CONFIRM_INFO_4, fetched in addCheckBox. With no other title, the confirm button
// stands centred.
engine::Ref<CCBPopupConfirmView> CCBPopupConfirmView::createView(const char* message) {
    Language* texts = Language::instance();
    return createView(message, texts->getText("CONFIRM_OK", nullptr), texts->getText("CONFIRM_CANCEL", nullptr),
                      texts->getText("CONFIRM_INFO_1", nullptr), texts->getText("CONFIRM_INFO_2", nullptr), nullptr);
}

// Call it once for a dialog: it adds a new panel and removes no earlier one. A setSelect that the
// tick should show has to come before it.
bool CCBPopupConfirmView::initMore(const char* message, const char* confirmTitle, const char* backSwitch,
                                   const char* title, const char* checkSwitch, const char* otherTitle) {
    scrolling_ = false;
    engine::Ref<engine::Node> text = makeMessageView(message);
    const float titleHeight = heightOf("ItemInfoView", "3rd_title1.png");
    const float checkHeight = checkSwitch ? GameCommon::getImageHeight(kCheckBox.c_str()) : 0;
    const Layout layout = layoutFor(text ? text->getContentSize().height : 0, titleHeight,
                                    heightOf("ItemInfoView", "3rd_bg3.png"), checkHeight);
    scrolling_ = layout.scrolling;
    engine::Ref<engine::Node> messageNode = text;
    // The scroll view takes the text as its content and replaces it as the node to place, so the
    // code below treats both cases alike.
    if (text && scrolling_) {
        engine::Ref<engine::ScrollView> scroll =
            engine::ScrollView::create(engine::Size(kMessageWidth, kMaxMessageHeight), text);
        scroll->setDirection(engine::ScrollDirection::Vertical);
        messageNode = engine::Ref<engine::Node>(scroll.get());
    }
    panel_ = ViewHelper::addPopBgView1(this, engine::Rect(0, 0, kPanelWidth, layout.panelHeight));
    panel_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    panel_->setPosition(GameCommon::getCenter());
    addTitle(title, titleHeight);
    if (messageNode) {
        messageNode->setAnchorPoint(engine::Point(0, 0));
        // The anchor has to count for the position, since messageY is meant for the lower left
        // corner. The x is (380 - 320) / 2 = 30, which leaves equal margins.
        messageNode->ignoreAnchorPointForPosition(false);
        messageNode->setPosition((kPanelWidth - kMessageWidth) * 0.5f, layout.messageY);
        panel_->addChild(messageNode);
        message_ = messageNode;
    }
    addButtons(confirmTitle, otherTitle);
    if (checkSwitch) addCheckBox(layout.checkBoxY);
    if (backSwitch) addBackButton();
    return true;
}

// The label is as wide as the panel and as high as the title row, and it hangs from the top left
// corner, so centring the text inside it centres it in that row.
void CCBPopupConfirmView::addTitle(const char* title, float titleHeight) {
    if (!title) return;
    const float width = panel_->getContentSize().width;
    engine::Ref<engine::Label> label =
        engine::Label::create(title, ViewHelper::kFontName, kTitleFontSize, engine::Size(width, titleHeight),
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return;
    label->setColor(ViewHelper::kTitleColor);
    label->enableStroke(kTitleStroke, kTitleStrokeWidth);
    label->setAnchorPoint(engine::Point(0, 1));
    label->setPosition(0, panel_->getContentSize().height);
    panel_->addChild(label);
}

void CCBPopupConfirmView::addButtons(const char* confirmTitle, const char* otherTitle) {
    const float w = panel_->getContentSize().width;
    const std::string normal = picture("union", "button1.png"), pressed = picture("union", "button2.png");
    auto add = [&](const char* title, float x, void (CCBPopupConfirmView::*action)(engine::Object*, unsigned),
                   const char* name) {
        // The handler outlives this call and may not keep the dialog alive, so it holds it weak
        // and does nothing once the dialog is gone.
        engine::Weak<CCBPopupConfirmView> self(this);
        engine::Ref<engine::Button> button = ViewHelper::createControlButton(
            normal, pressed, title, kButtonFontSize, ViewHelper::kTitleColor, ViewHelper::kTitleStroke,
            ViewHelper::kTitleStrokeWidth, [self, action](engine::Object* sender, unsigned event) {
                if (CCBPopupConfirmView* view = self.get()) (view->*action)(sender, event);
            });
        if (!button) return;
        button->setName(name);
        button->setAnchorPoint(engine::Point(0.5f, 0));
        button->setPosition(x, kButtonY);
        panel_->addChild(button);
    };
    if (confirmTitle && otherTitle) {
        // The two buttons stand symmetrically. On a panel 380 wide the first is centred at 95 + 8
        // = 103 and the second at 103 + 190 - 16 = 277, which is 103 from the right edge.
        const float x = w / 4 + kButtonInset;
        add(confirmTitle, x, &CCBPopupConfirmView::yes, kYesName);
        add(otherTitle, x + (w / 2 - 2 * kButtonInset), &CCBPopupConfirmView::other, kOtherName);
    } else if (confirmTitle) {
        add(confirmTitle, w / 2, &CCBPopupConfirmView::yes, kYesName);
    } else if (otherTitle) {
        add(otherTitle, w / 2, &CCBPopupConfirmView::other, kOtherName);
    }
}

// The box picture, the tick and an invisible-titled button share one point. The button is as big
// as the box picture, so without that picture its size is zero.
void CCBPopupConfirmView::addCheckBox(float y) {
    const engine::Point at(kCheckBoxX, y + kCheckBoxLift);
    engine::Sprite* box = ViewHelper::addImageTo(panel_, kCheckBox, at);
    tick_ = ViewHelper::addImageTo(panel_, kTick, at);
    // The tick is drawn from select_ as it stands now; later only select() updates it.
    if (tick_) tick_->setVisible(select_);
    const engine::Size boxSize = box ? box->getContentSize() : engine::Size();
    engine::Weak<CCBPopupConfirmView> self(this);
    engine::Ref<engine::Button> toggle = ViewHelper::createControlButton(
        "", kCheckFontSize, ViewHelper::kTitleColor, boxSize, [self](engine::Object* sender, unsigned event) {
            if (CCBPopupConfirmView* view = self.get()) view->select(sender, event);
        });
    toggle->setName(kCheckBoxName);
    toggle->setAnchorPoint(engine::Point(0, 1));
    toggle->setPosition(at);
    panel_->addChild(toggle);
    const char* text = Language::instance()->getText("CONFIRM_INFO_4", nullptr);
    if (engine::Ref<engine::Label> label = engine::Label::create(text, ViewHelper::kFontName, kMessageFontSize)) {
        label->setAnchorPoint(engine::Point(0, 0.5f));
        // The button hangs down from this point, so half the box's height below it is the box's
        // middle, where the label is centred.
        label->setPosition(at.x + boxSize.width, at.y - boxSize.height / 2);
        panel_->addChild(label);
    }
}

void CCBPopupConfirmView::addBackButton() {
    const std::string normal = picture("bag", "b_back1.png");
    // With the anchor at the top left, this leaves 20 between the button and the panel's right
    // edge: a picture 60 wide on a panel 380 wide starts at 300.
    const float x = panel_->getContentSize().width - GameCommon::getImageWidth(normal.c_str()) - kBackMargin;
    engine::Weak<CCBPopupConfirmView> self(this);
    engine::Ref<engine::Button> back = ViewHelper::createControlButton(
        normal, picture("bag", "b_back2.png"), "", kBackFontSize, ViewHelper::kTitleColor, ViewHelper::kTitleStroke,
        kBackStrokeWidth, [self](engine::Object* sender, unsigned event) {
            if (CCBPopupConfirmView* view = self.get()) view->no(sender, event);
        });
    if (!back) return;
    back->setName(kBackName);
    back->setAnchorPoint(engine::Point(0, 1));
    back->setPosition(x, panel_->getContentSize().height - kBackTop);
    panel_->addChild(back);
    backButton_ = back;
}

// A delegate that is not a counted object is returned as it was set, so it must outlive the dialog
// or be cleared with setDelegate(nullptr).
ConfirmViewDelegate* CCBPopupConfirmView::getDelegate() const {
    return delegateCounted_ && !delegateLife_ ? nullptr : delegate_;
}

void CCBPopupConfirmView::setDelegate(ConfirmViewDelegate* delegate) {
    delegate_ = delegate;
    // The cast finds out whether the listener is also a counted object, so the pointer must be
    // alive or null. delegateCounted_ is kept apart because an empty weak reference alone can't
    // tell a dead delegate from an uncounted one.
    auto* counted = dynamic_cast<engine::Object*>(delegate);
    delegateLife_ = counted;
    delegateCounted_ = counted != nullptr;
}

// A set delegate wins over the handler, which is called only when delegate_ is null.
void CCBPopupConfirmView::report(int code) {
    if (ConfirmViewDelegate* delegate = getDelegate()) {
        // Nothing may touch the dialog's members after this call, as the listener is free to close
        // it.
        delegate->confirmTouched(code, this);
    } else if (delegate_) {
        // Its delegate died with the dialog still up.
        delegate_ = nullptr;
        // Removal comes last, since it may destroy the dialog.
        removeFromParent();
    } else if (handler_) {
        handler_(code);
    }
}

void CCBPopupConfirmView::yes(engine::Object*, unsigned) { report(ConfirmViewDelegate::kConfirm); }
void CCBPopupConfirmView::no(engine::Object*, unsigned) { report(ConfirmViewDelegate::kBack); }
void CCBPopupConfirmView::other(engine::Object*, unsigned) { report(ConfirmViewDelegate::kOther); }

void CCBPopupConfirmView::select(engine::Object*, unsigned) {
    select_ = !select_;
    if (tick_) tick_->setVisible(select_);
}

void CCBPopupConfirmView::onEnter() {
    CCBBase::onEnter();
    // Claimed after the base class has entered, so the fixed priority is the last one set here.
    claimTouchesAt(kTouchPriority, true);
}

void CCBPopupConfirmView::onExit() { CCBBase::onExit(); }
