/*
 * Shows popup chat messages as a short row of buttons and answers a click with a toast or a
 * question. Every update moves messages from the chat manager into a waiting queue and turns
 * queued ones into buttons while slots are free. The count of shown buttons drives the slots, the
 * row's width and its centring, so it must change together with the children. A click frees a
 * slot, which the next update can fill. The argument of the clicked message is kept until the
 * confirm dialog reports back.
 */
#include "ccb/chat/PopupChatButtonView.h"

#include <cmath>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "ccb/chat/CCBPopupChatButton.h"
#include "ccb/chat/ChatClick.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "player/chat/ChatTextHelper.h"
#include "player/chat/MsgArg.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kSecondButtonKey = "POP_UP_CHAT_BUTTON_VIEW_01";
constexpr float kToastMargin = 25;
constexpr float kPictureWidth = 24;
// The bar is drawn 1.2 times as wide as the toast's text box, so it sticks out on both sides.
constexpr float kBarScale = 1.2f;
constexpr float kBarHeight = 24;
constexpr engine::Color3B kToastColor{255, 255, 255};

// Rises 80 points in 1.5 s, then fades for 1 s and removes itself. The bar and the text each run
// their own copy, so equal timings keep them together.
void riseAndFade(engine::Node* node) {
    node->runAction(engine::Sequence::create(
        {engine::MoveBy::create(PopupChatButtonView::kRiseSeconds, {0, PopupChatButtonView::kToastRise}),
         engine::FadeOut::create(PopupChatButtonView::kFadeSeconds), engine::RemoveSelf::create()}));
}

}  // namespace

engine::Ref<PopupChatButtonView> PopupChatButtonView::create() {
    engine::Ref<PopupChatButtonView> row = engine::make<PopupChatButtonView>();
    return row->init() ? row : nullptr;
}

PopupChatButtonView::~PopupChatButtonView() { unscheduleUpdate(); }

// Must be called before any button can appear, since it starts the updates. The parent is a plain
// pointer that also receives the confirm dialogs, so it has to outlive the row.
void PopupChatButtonView::initWithParent(engine::Node* parent) {
    parent_ = parent;
    shown_ = 0;
    waiting_.clear();
    scheduleUpdate();
}

void PopupChatButtonView::update(float dt) { refreshView(dt); }

void PopupChatButtonView::refreshView(float) {
    for (auto& message : ChatMgr::instance()->getNeedShowChat()) waiting_.push_back(message);
    if (shown_ >= kMaxButtons || waiting_.empty()) return;
    // Taken once before the loop, because creating a button raises the shown count. With one
    // button shown, at most two messages leave the queue in this pass.
    const int free = kMaxButtons - shown_;
    for (int i = 0; i < free && !waiting_.empty(); ++i) {
        initPopupChatButton(waiting_.front().get());
        waiting_.erase(waiting_.begin());
    }
}

// Counts a button only once it exists, so a failed creation leaves its slot free. The third button
// (two already shown) sits at x 188 and widens the row to 282.
void PopupChatButtonView::initPopupChatButton(ChatData* message) {
    if (!message) return;
    const float x = static_cast<float>(shown_) * kButtonStep;
    engine::Ref<CCBPopupChatButton> button = CCBPopupChatButton::createView(message);
    if (!button) return;
    button->setAnchorPoint({0, 0});
    button->setPosition({x, 0});
    ++shown_;
    addChild(button.get());
    setContentSize({static_cast<float>(shown_) * kButtonStep, getContentSize().height});
    resetCenter();
}

void PopupChatButtonView::resetCenter() {
    setPosition({GameCommon::getCenter().x - getContentSize().width / 2, kRowY});
}

void PopupChatButtonView::changeButtonView() {
    int i = 0;
    // The index advances for each child, so a button's place follows its order among all the row's
    // children.
    for (engine::Node* child : getChildren()) {
        if (dynamic_cast<CCBPopupChatButton*>(child)) child->setPositionX(static_cast<float>(i) * kButtonStep);
        ++i;
    }
    resetCenter();
}

void PopupChatButtonView::onClickPopupChat(CCBPopupChatButton* button) {
    if (!button) return;
    // While the team leader walks, the click is ignored and the button stays.
    if (VillagePlayer* leader = Village::instance()->getTeamLeader();
        leader && leader->getState() == VillagePlayer::kStateWalk)
        return;
    ChatData* message = button->getChatData();
    const std::string text = ChatTextHelper::getChatContent(message, false, false, true, true, true, false);
    if (message && message->button && message->button->typeId != kToastOnlyType) {
        // Held by reference because the message leaves the chat manager below, before the player
        // answers the dialog.
        pending_ = message->button;
        addConfirmView(0, text);
    } else {
        showRichText(text);
    }
    --shown_;
    // The width is set before the row is centred again, and the button's height is read before the
    // button is removed. Going from three buttons to two gives a width of 188.
    setContentSize({static_cast<float>(shown_) * kButtonStep, button->getContentSize().height});
    ChatMgr::instance()->removePopupChat(message);
    button->removeFromParent();
    changeButtonView();
}

void PopupChatButtonView::addConfirmView(int tag, const std::string& text) {
    if (!pending_ || !parent_) return;
    const std::string second = Language::instance()->getText(kSecondButtonKey, "");
    engine::Ref<CCBPopupConfirmView> confirm = CCBPopupConfirmView::createView(
        text.c_str(), pending_->display.c_str(), nullptr, pending_->display.c_str(), nullptr, second.c_str());
    if (!confirm) return;
    confirm->setTag(tag);
    confirm->setDelegate(this);
    // Added to the parent rather than to the row, so it neither takes a button position nor moves
    // when the row is centred again.
    parent_->addChild(confirm.get());
}

void PopupChatButtonView::confirmTouched(int result, CCBPopupConfirmView* confirm) {
    if (result == kConfirm && pending_) chatclick::post(pending_->typeId, pending_->argValue);
    if (confirm) confirm->removeFromParent();
}

// A plain text 200 wide with two pictures gives 200 + 25 + 48 = 273; fractions are cut off.
int PopupChatButtonView::toastWidth(const std::string& markup) {
    const std::string plain = ZCRichTextLabelTTF::getChatMsgFilterImg(markup);
    const int pictures = ZCRichTextLabelTTF::getChatImageCount(markup);
    engine::Ref<engine::Label> measure = engine::Label::create(plain, ViewHelper::kFontName, kToastFontSize);
    const float plainWidth = measure ? measure->getContentSize().width : 0;
    return static_cast<int>(std::trunc(plainWidth + kToastMargin + kPictureWidth * static_cast<float>(pictures)));
}

void PopupChatButtonView::showRichText(const std::string& text) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    engine::Ref<ZCRichTextLabelTTF> label = ZCRichTextLabelTTF::create();
    if (!scene || !label) return;
    const float width = static_cast<float>(toastWidth(text));
    label->setDimension({width, kToastHeight});
    label->setDefaultFontSize(kToastFontSize);
    label->initWithRichText(text);
    label->setFontColor(kToastColor);
    label->setAnchorPoint({0.5f, 0.5f});
    label->ignoreAnchorPointForPosition(false);
    label->setPosition(GameCommon::getCenter());
    const std::string bar = GameCommon::getCcbResroucePath("title", "opening_bar.png");
    if (engine::Ref<engine::Sprite> picture = engine::Sprite::create(bar)) {
        const engine::Size size = picture->getContentSize();
        picture->setPosition(GameCommon::getCenter());
        // Guards the divisions below. For a text width of 273 and a picture 546 wide, the
        // horizontal scale is 0.5 * 1.2 = 0.6.
        if (size.width > 0 && size.height > 0) {
            picture->setScaleX(width / size.width * kBarScale);
            picture->setScaleY(kBarHeight / size.height);
        }
        scene->addChild(picture.get());
        riseAndFade(picture.get());
    }
    // Added after the bar so that the text is drawn over it. Both hang on the running scene, so
    // the toast does not depend on the row.
    scene->addChild(label.get());
    riseAndFade(label.get());
}
