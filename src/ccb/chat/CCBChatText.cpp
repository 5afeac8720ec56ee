/*
 * Plays the chat manager's queue of waiting messages into a small strip, one message at a time.
 * update takes the oldest one off the queue, and addChatView builds a fresh container from the
 * stored markup of the newest and the previous message, then slides both up. Separately, moveParts
 * slides the strip's parts between two sets of positions and notes the band's goal at once, so
 * bandTop needn't wait for the slide.
 */
#include "ccb/chat/CCBChatText.h"

#include <algorithm>
#include <memory>

#include "action/Actions.h"
#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameSound.h"
#include "player/chat/ChatMgr.h"
#include "player/chat/ChatTextHelper.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "story/GuideMgr.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace {

constexpr engine::Point kButtonRest{223, 39};
constexpr engine::Point kTextRest{281, 0};
constexpr engine::Point kBackgroundRest{180, 0};
// Against the rest positions the text and its background rise by 85 and keep their x, while the
// button goes 170 to the left and 10 up.
constexpr engine::Point kButtonDodge{53, 49};
constexpr engine::Point kTextDodge{281, 85};
constexpr engine::Point kBackgroundDodge{180, 85};
constexpr float kFontSize = 22;

engine::Ref<ZCRichTextLabelTTF> lineOf(const std::string& markup) {
    engine::Ref<ZCRichTextLabelTTF> label = ZCRichTextLabelTTF::create();
    if (!label) return nullptr;
    label->setDimension({CCBChatText::kTextWidth, CCBChatText::kLineHeight});
    label->setDefaultFontSize(kFontSize);
    label->initWithRichText(markup);
    return label;
}

// Hides the lines of a label whose bottom lies less than `floor` above the label's own bottom.
void leaveOutLinesBelow(ZCRichTextLabelTTF& label, float floor) {
    for (const engine::Ref<engine::Node>& line : label.getChildren()) line->setVisible(line->getPositionY() >= floor);
}

}  // namespace

engine::Ref<CCBChatText> CCBChatText::createView() { return ::createView<CCBChatText>(); }

CCBChatText::~CCBChatText() { unscheduleUpdate(); }

void CCBChatText::bind(engine::ScreenBindings& b) {
    b.member("chatTextLayer", chatTextLayer);
    b.member("chatButton", chatButton);
    b.member("chatTextBG", chatTextBG);
    b.handler("onChatPressed", &CCBChatText::onChatPressed);
}

void CCBChatText::onLoadCompleted() {
    // Until the first reset or dodge, the band rests where the layout put it.
    bandY_ = chatTextBG->getPositionY();
    scheduleUpdate();
}

void CCBChatText::update(float dt) {
    ChatMgr* chats = ChatMgr::instance();
    // The timer stands still while nothing waits, so a quiet spell doesn't save up time for a
    // burst.
    if (chats->getAllChat().empty()) return;
    timer_ += dt;
    if (timer_ < kFeedSeconds) return;
    // Taking off the interval instead of zeroing the timer keeps the remainder: 0.52 leaves 0.02.
    // After a long frame of 1.7 seconds one message is shown now and 1.2 is left, so the next
    // frames catch up one by one.
    timer_ -= kFeedSeconds;
    // This reference keeps the message alive once the queue has dropped it, as addChatView still
    // reads it.
    engine::Ref<ChatData> oldest = chats->getAllChat().front();
    chats->removeAllChat(oldest.get());
    addChatView(oldest.get());
}

void CCBChatText::addChatView(const ChatData* chat) {
    if (!chat) return;
    const std::string text =
        ChatTextHelper::getChatContent(chat, true, true, false, true, ChatMgr::instance()->isInBattle());
    if (text.empty()) return;
    // Moved on only after the check for empty text, so that a message without text doesn't push
    // the previous one out.
    previous_ = current_;
    current_ = text;
    auto container = engine::make<engine::Layer>();
    if (!container->init()) return;
    container->setContentSize(chatTextLayer->getViewSize());
    engine::Ref<ZCRichTextLabelTTF> newest = lineOf(current_);
    if (!newest) return;
    // The strip shows whole lines only. The newest message comes to rest on the strip's bottom edge, or, when it is
    // taller than the strip, with its first line at the top and the lines that do not fit left out; the one before
    // it stays above only when it fits there whole.
    const float viewHeight = chatTextLayer->getViewSize().height;
    const float height = newest->getContentSize().height;
    // In a view 70 high, a message of 28 rests at 0. One of 98 rests at -28, which puts its top at
    // the view's top, and its lines lower than 28 are hidden.
    const float rest = std::min(0.0f, viewHeight - height);
    leaveOutLinesBelow(*newest, -rest);
    // Starts one message height below its resting place, so the slide by that same height ends
    // exactly there.
    newest->setPosition({0, rest - height});
    newest->runAction(engine::MoveBy::create(kScrollSeconds, {0, height}).get());
    container->addChild(newest.get());
    engine::Ref<ZCRichTextLabelTTF> before = previous_.empty() ? nullptr : lineOf(previous_);
    // The previous message gets a new label from its markup. Both fitting means the newest rests
    // at 0, so a rise by its height sets this one right on top of it.
    if (before && height + before->getContentSize().height <= viewHeight) {
        before->setPosition({0, 0});
        before->runAction(engine::MoveBy::create(kScrollSeconds, {0, height}).get());
        container->addChild(before.get());
    }
    // Swapped in last: the early returns above leave the strip showing what it showed before.
    chatTextLayer->setContainer(container.get());
}

float CCBChatText::bandTop() const {
    if (!isVisible()) return 0;
    // The strip's home is its parent's origin; it may still be sliding back there.
    const engine::Point top{0, bandY_ + chatTextBG->getContentSize().height};
    const engine::Node* parent = getParent();
    // A band at 85 that is 70 high has its top at 155 in the strip's space, which is then taken to
    // world space through the parent. Without a parent the local value is used, and a result below
    // 0 counts as 0.
    return std::max(parent ? parent->convertToWorldSpace(top).y : top.y, 0.0f);
}

void CCBChatText::moveParts(engine::Point button, engine::Point text, engine::Point background) {
    bandY_ = background.y;
    const std::pair<engine::Node*, engine::Point> moves[] = {
        {chatButton, button}, {chatTextLayer, text}, {chatTextBG, background}};
    for (const auto& [node, to] : moves) {
        // A slide still running would pull the same node towards its old goal, so it is stopped
        // before the new one starts.
        node->stopAllActions();
        node->runAction(engine::MoveTo::create(kMoveSeconds, to).get());
    }
}

void CCBChatText::viewReset() { moveParts(kButtonRest, kTextRest, kBackgroundRest); }

void CCBChatText::viewDodge() { moveParts(kButtonDodge, kTextDodge, kBackgroundDodge); }

void CCBChatText::onChatPressed(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Checked after the sound, so a press during the guide is heard but opens nothing.
    if (GuideMgr::instance().isRunning()) return;
    ActionManager::instance()->addAction(std::make_unique<Action>(ACTION_OPEN_CHAT));
}
