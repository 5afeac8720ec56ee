/*
 * Runs the chat window. Opening a tab, sending a line and receiving a private conversation or a
 * filled system page lead to refreshChatMsgLayer, which builds the open tab's bubbles anew from
 * its list. World, city and union lists belong to ChatMgr; the private and system lists are kept
 * here. System pages are fetched one at a time under the flags sysLoading_, sysMore_ and sysHeld_.
 * ChatMgr's selectedChannel is the tab index plus one and decides where a typed line goes.
 */
#include "ccb/chat/CCBPopupChatMain.h"

#include <algorithm>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/chat/CCBChatFriendIcon.h"
#include "ccb/chat/CCBChatMsg.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "protocol/UserProto.pb.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

namespace {

constexpr engine::Color3B kTypedColor{43, 45, 66};

constexpr const char* kTitleKey = "CHAT_INFO_1";
constexpr const char* kTabKey = "CHAT_VIEW_TAG_%d";
constexpr const char* kNoPartnerKey = "CHAT_INFO_3";
constexpr const char* kRepeatKey = "CHAT_INFO_4";
constexpr const char* kCoolDownKey = "CHAT_INFO_5";
constexpr const char* kEmptyKey = "CHAT_INFO_6";
constexpr const char* kTooLongKey = "CHAT_INFO_7";
constexpr const char* kFaceCode = "/f%d/";
constexpr float kFaceScale = 1.4f;
constexpr int kInputTextSize = 2;
constexpr engine::Size kInputSize{700, 54};
constexpr engine::Point kInputPosition{487.5f, 36};
// Indexed by tab. The system tab has no entry, so setChannelIcon must return before the lookup
// when that tab is open.
constexpr std::array<const char*, CCBPopupChatMain::kTabs - 1> kChannelIcons{
    "ccb/ccbResources/chat/world.png", "ccb/ccbResources/chat/city.png", "ccb/ccbResources/chat/union.png",
    "ccb/ccbResources/chat/personal.png"};

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

engine::Ref<engine::Layer> emptyLayer() {
    engine::Ref<engine::Layer> layer = engine::make<engine::Layer>();
    layer->init();
    return layer;
}

// getList returns a reference, so a tab outside its cases needs an empty list that outlives the
// call.
const ChatMgr::List& none() {
    static const ChatMgr::List empty;
    return empty;
}

}  // namespace

CCBPopupChatMain::~CCBPopupChatMain() { unscheduleUpdate(); }

void CCBPopupChatMain::bind(engine::ScreenBindings& b) {
    // The layout counts from 1 and the arrays from 0: "tab1" goes to tabs_[0].
    for (std::size_t i = 0; i < kTabs; ++i) {
        const std::string n = std::to_string(i + 1);
        b.member("chatLayer" + n, chatLayers_[i]);
        b.member("scrollLayer" + n, scrollLayers_[i]);
        b.member("tab" + n, tabs_[i]);
        b.member("newChatIcon" + n, newChatIcons_[i]);
    }
    for (std::size_t i = 0; i < kFaces; ++i) b.member("face" + std::to_string(i + 1), faces_[i]);
    b.member("privateChatLayer", privateChatLayer);
    b.member("friendScollView", friendScollView);
    b.member("closeButton", closeButton);
    b.member("faceIcon", faceIcon);
    b.member("channelIcon", channelIcon);
    b.member("inputLayer", inputLayer);
    b.member("titleLabel", titleLabel);
    b.member("faceLayer", faceLayer);
    b.handler("onTabPressed", &CCBPopupChatMain::onTabPressed);
    b.handler("onBackPressed", &CCBPopupChatMain::onBackPressed);
    b.handler("onChannelPressed", &CCBPopupChatMain::onChannelPressed);
    b.handler("onFaceButtonPressed", &CCBPopupChatMain::onFaceButtonPressed);
    b.handler("onFacePressed", &CCBPopupChatMain::onFacePressed);
    b.handler("onSendPressed", &CCBPopupChatMain::onSendPressed);
}

void CCBPopupChatMain::onLoadCompleted() {
    // Without a box editBox_ isn't set here, which is why the face and send handlers test it
    // first.
    engine::Ref<engine::EditBox> box = ViewHelper::createEditBox("", kInputTextSize, kInputSize);
    if (box) {
        box->setPosition(kInputPosition);
        box->setAnchorPoint({0.5f, 0.5f});
        box->setMaxLength(kMaxCharacters);
        box->setFontColor(kTypedColor);
        inputLayer->addChild(box.get());
        editBox_ = box.get();
    }
    ViewHelper::initTitleWith(titleLabel, text(kTitleKey).c_str());
    for (int i = 0; i < kTabs; ++i) {
        const std::string key = TextFormat::format(kTabKey, {static_cast<long long>(i + 1)});
        ViewHelper::setControlButtonTitle(tabs_[static_cast<std::size_t>(i)], text(key.c_str()));
        // setSelectedIndex hides only the layer it leaves, so each layer has to start hidden.
        chatLayers_[static_cast<std::size_t>(i)]->setVisible(false);
        newChatIcons_[static_cast<std::size_t>(i)]->setVisible(false);
    }
    for (engine::Button* face : faces_) ViewHelper::setButtonScale(face, kFaceScale);
    faceLayer->setVisible(false);
    for (engine::ScrollView* list : scrollLayers_) list->setDelegate(this);
    ViewHelper::addBackground(this);
    scheduleUpdate();
}

// --- tabs ----------------------------------------------------------------------------------------------------------

void CCBPopupChatMain::setSelectedIndex(int tab) {
    // Choosing the open tab again does nothing here; to redraw it, call refreshChatMsgLayer.
    if (tab < 0 || tab >= kTabs || tab == tab_) return;
    if (tab_ >= 0) {
        const auto old = static_cast<std::size_t>(tab_);
        tabs_[old]->setHighlighted(false);
        chatLayers_[old]->setVisible(false);
        // The empty container replaces the bubbles of the tab being left, so only the open tab
        // carries its rows.
        scrollLayers_[old]->setContainer(emptyLayer().get());
    }
    // Must be set before the refresh and the icon update below, as both read tab_.
    tab_ = tab;
    const auto now = static_cast<std::size_t>(tab);
    tabs_[now]->setHighlighted(true);
    chatLayers_[now]->setVisible(true);
    newChatIcons_[now]->setVisible(false);
    refreshChatMsgLayer();
    setChannelIcon();
    ChatMgr::instance()->selectedChannel = tab + 1;
}

void CCBPopupChatMain::onTabPressed(engine::Object* sender, unsigned) {
    // Pressing a tab lifts the hold that a refused system page left, so the page may be asked for
    // again.
    sysHeld_ = false;
    for (int i = 0; i < kTabs; ++i) {
        engine::Button* button = tabs_[static_cast<std::size_t>(i)];
        if (sender != button) continue;
        if (i == tab_) {
            // The press turned the highlight off; a refused system page is asked again.
            button->setHighlighted(true);
            if (i == kSystemTab && getList(i).empty()) loadSysMessage();
            return;
        }
        return setSelectedIndex(i);
    }
}

void CCBPopupChatMain::onChannelPressed(engine::Object*, unsigned) {
    if (tab_ == kSystemTab) return;
    // Steps through the tabs that can be typed in: 0 goes to 1, and the private tab wraps round to
    // 0. The system tab has no input line and is left out.
    setSelectedIndex(tab_ >= kPrivateTab ? 0 : tab_ + 1);
    setChannelIcon();
}

void CCBPopupChatMain::setChannelIcon() {
    if (tab_ == kSystemTab) return inputLayer->setVisible(false);
    inputLayer->setVisible(true);
    if (tab_ >= 0) ViewHelper::setSpriteTexture(channelIcon, kChannelIcons[static_cast<std::size_t>(tab_)]);
}

const ChatMgr::List& CCBPopupChatMain::getList(int tab) const {
    const ChatMgr* chats = ChatMgr::instance();
    switch (tab) {
        case 0:
            return chats->getWorldChat();
        case 1:
            return chats->getCityChat();
        case 2:
            return chats->getUnionChat();
        case kPrivateTab:
            return privateChat_;
        case kSystemTab:
            return systemChat_;
        default:
            return none();
    }
}

// --- the list ------------------------------------------------------------------------------------------------------

void CCBPopupChatMain::refreshChatMsgLayer() {
    if (tab_ < 0) return;
    ChatMgr* chats = ChatMgr::instance();
    if (tab_ == kPrivateTab) {
        initFriendList();
        chats->privateReceiverId = chats->selectedPartnerId;
    } else {
        // Off the private tab the conversation and both ids are dropped, so no line can go to a
        // partner who is no longer shown.
        privateChat_.clear();
        chats->privateReceiverId = -1;
        chats->selectedPartnerId = -1;
    }
    // addChatMsgView adds each row's height to this sum, so it has to start from 0.
    contentHeight_ = 0;
    const ChatMgr::List& list = getList(tab_);
    // With nothing to show yet, a page is requested instead; its reply comes back here through
    // refreshSysMessage.
    if (list.empty() && tab_ == kSystemTab) return loadSysMessage();
    engine::Ref<engine::Layer> container = emptyLayer();
    RepeatedView<CCBChatMsg> bubbles;
    for (const auto& chat : list) addChatMsgView(chat.get(), container.get(), bubbles);
    engine::ScrollView* scroll = scrollLayers_[static_cast<std::size_t>(tab_)];
    scroll->setContainer(container.get());
    scroll->setContentSize({tabWidth(tab_), contentHeight_});
    // Needs the rows' final positions and the content size, so it comes after both.
    showRowsNearView(scroll);
    updateChildrenTouchPriority();
}

// Hides the rows far from the visible part, so a long history isn't drawn in full. It must run
// again after each scroll.
void CCBPopupChatMain::showRowsNearView(engine::ScrollView* list) const {
    engine::Node* container = list->getContainer();
    if (!container) return;
    const float reach = kShownRowReach * list->getViewSize().height;
    // The offset is the container's position, so its negative is the lowest container y in view:
    // an offset of -500 in a view 400 high shows 500 to 900. The reach widens that at both ends,
    // so rows are already visible when they scroll in.
    const float low = -list->getContentOffset().y - reach;
    const float high = -list->getContentOffset().y + list->getViewSize().height + reach;
    for (engine::Node* child : container->getChildren()) {
        auto* bubble = dynamic_cast<CCBChatMsg*>(child);
        if (!bubble) continue;
        // A row runs from the bubble's bottom up to a row gap above its origin.
        const float y = bubble->getPositionY();
        bubble->setVisible(y + bubble->bottom() <= high && y + kRowGap >= low);
    }
}

void CCBPopupChatMain::addChatMsgView(const ChatData* data, engine::Node* container,
                                      RepeatedView<CCBChatMsg>& bubbles) {
    engine::Ref<CCBChatMsg> bubble = bubbles.createView();
    if (!bubble || !data) return;
    // The side comes first, as setChatMsg fills the pieces of whichever side is chosen at that
    // moment.
    bubble->setIsLeft(data->senderId != UserData::instance()->getPlayerId(), static_cast<int>(tabWidth(tab_)));
    bubble->setChatMsg(data);
    // Cut to whole points. A bubble with its bottom at -60 and a gap of 34 takes 94.
    const float rowHeight = static_cast<float>(static_cast<int>(kRowGap - bubble->bottom()));
    bubble->setPosition({0, -kRowGap});
    container->addChild(bubble.get());
    // Lifts the rows so far and the new one alike. In the example the new bubble goes from -34 to
    // 60, which puts its bottom at 0, and the older rows move up by 94. The last message of the
    // list therefore ends lowest.
    for (engine::Node* child : container->getChildren()) child->setPositionY(child->getPositionY() + rowHeight);
    contentHeight_ += rowHeight;
}

void CCBPopupChatMain::initFriendList() {
    ChatMgr* chats = ChatMgr::instance();
    engine::Ref<engine::Layer> layer = emptyLayer();
    for (std::size_t i = 0; i < chats->getPersonalCount(); ++i) {
        FriendData* partner = chats->getPersonalDataBy(static_cast<int>(i));
        engine::Ref<CCBChatFriendIcon> entry = CCBChatFriendIcon::createView();
        if (!entry) continue;
        entry->refresViewByFriendData(partner);
        // Must follow refresViewByFriendData, which resets the entry to unselected.
        entry->setFriendSelected(partner->playerId == chats->selectedPartnerId);
        const float h = entry->getContentSize().height;
        entry->setPosition({0, -h});
        layer->addChild(entry.get());
        // The same lifting as for messages: each new entry goes in at the bottom, so the first
        // partner ends on top.
        for (engine::Node* child : layer->getChildren()) child->setPositionY(child->getPositionY() + h);
    }
    friendScollView->setContainer(layer.get());
    friendScollView->setContentSize(
        {kPartnerListWidth, static_cast<float>(chats->getPersonalCount()) * kPartnerHeight});
    // The smallest offset shows the upper end of the list, where the first partner is.
    friendScollView->setContentOffset(friendScollView->minContainerOffset());
}

// --- faces and sending -----------------------------------------------------------------------------------------------

void CCBPopupChatMain::onFaceButtonPressed(engine::Object*, unsigned) {
    faceLayer->setVisible(!faceLayer->isVisible());
}

void CCBPopupChatMain::onFacePressed(engine::Object* sender, unsigned) {
    const auto at = std::find(faces_.begin(), faces_.end(), sender);
    if (at == faces_.end() || !editBox_) return;
    // Codes count from 1: the third face appends "/f3/". The code is plain text in the line and
    // counts towards its length.
    const long long face = (at - faces_.begin()) + 1;
    editBox_->setText(editBox_->getText() + TextFormat::format(kFaceCode, {face}));
}

// Returns the reason for a refusal, or an empty string when the line may go out. It changes
// nothing, so the cool-down starts only in refreshData.
std::string CCBPopupChatMain::canSendMessage(const std::string& line) const {
    if (line.empty()) return text(kEmptyKey);
    // Counted in bytes, while the edit box limits characters, so a line of multi-byte characters
    // can fit the box and still be turned down here.
    if (line.size() >= kMaxBytes) return text(kTooLongKey);
    const int channel = ChatMgr::instance()->selectedChannel;
    const bool limited = channel == ChatData::kWorld || channel == ChatData::kCity;
    // Cool-down and repeat checks apply to world and city only, and only when the last accepted
    // line went to the same channel.
    if (!limited || channel != lastChannel_) return {};
    const float coolDown = channel == ChatData::kWorld ? worldCoolDown_ : cityCoolDown_;
    // The fraction is cut off: 4.9 seconds left reads as 4.
    if (coolDown > 0) return TextFormat::format(text(kCoolDownKey), {static_cast<long long>(coolDown)});
    const std::string& last = channel == ChatData::kWorld ? lastWorldText_ : lastCityText_;
    return line == last ? text(kRepeatKey) : std::string();
}

void CCBPopupChatMain::onSendPressed(engine::Object*, unsigned) {
    if (!editBox_) return;
    faceLayer->setVisible(false);
    const std::string line = editBox_->getText();
    const std::string refusal = canSendMessage(line);
    if (!refusal.empty()) return ViewHelper::showToastText(refusal);
    ChatMgr* chats = ChatMgr::instance();
    // A private line without a partner keeps what was typed.
    if (chats->selectedChannel == ChatData::kPrivate && chats->privateReceiverId == -1)
        return ViewHelper::showToastText(text(kNoPartnerKey));
    editBox_->setText("");
    // Only an accepted line gets this far, so a refused one neither restarts the cool-down nor
    // becomes the text that repeats are compared with.
    refreshData(line);
    sendMessage(line);
}

void CCBPopupChatMain::refreshData(const std::string& line) {
    const int channel = ChatMgr::instance()->selectedChannel;
    lastChannel_ = channel;
    if (channel == ChatData::kWorld) {
        worldCoolDown_ = kCoolDownSeconds;
        lastWorldText_ = line;
    } else if (channel == ChatData::kCity) {
        cityCoolDown_ = kCoolDownSeconds;
        lastCityText_ = line;
    }
}

// Shows the player's line at once, without waiting for the server, by building the same kind of
// ChatData that a received message becomes.
void CCBPopupChatMain::sendMessage(const std::string& line) {
    ChatMgr* chats = ChatMgr::instance();
    const UserData* user = UserData::instance();
    auto chat = engine::make<ChatData>();
    chat->senderId = user->getPlayerId();
    chat->senderCharacterId = user->status().teamLeaderId;
    chat->senderName = user->getName();
    chat->gender = user->getGender();
    chat->text = line;
    chat->channel = chats->selectedChannel;
    chats->addChat(chat.get());
    // This is the queue the town's chat strip takes its messages from, so the player's own line
    // scrolls by there too.
    chats->addAllChat(chat.get());
    // getList reads the private tab from this window's own list, so the line has to be added here
    // to appear.
    if (chat->channel == ChatData::kPrivate) privateChat_.push_back(chat);
    refreshChatMsgLayer();
    // The refresh just above has set privateReceiverId: the selected partner on the private tab,
    // -1 on the others.
    Network::instance()->sendPlayerMessage(chats->privateReceiverId, line, chat->channel, nullptr);
}

// --- the frame and the system pages --------------------------------------------------------------------------------

void CCBPopupChatMain::update(float dt) {
    CCBBasePopup::update(dt);
    // The timers may end slightly below 0, which canSendMessage takes as over.
    if (worldCoolDown_ > 0) worldCoolDown_ -= dt;
    if (cityCoolDown_ > 0) cityCoolDown_ -= dt;
    // Asked on every frame; the loading and hold flags keep this from sending one request after
    // another.
    if (checkNeedLoadSysMessage()) loadSysMessage();
}

bool CCBPopupChatMain::checkNeedLoadSysMessage() const {
    if (tab_ != kSystemTab || sysLoading_ || sysHeld_) return false;
    const engine::ScrollView* scroll = scrollLayers_[kSystemTab];
    // The smallest offset is the list's upper end, where the oldest messages are, so reaching it
    // asks for older ones.
    return scroll->getContentOffset().y <= scroll->minContainerOffset().y;
}

void CCBPopupChatMain::loadSysMessage() {
    // Nothing is sent while a page is on its way or once an empty page has marked the end.
    if (!sysMore_ || sysLoading_) return;
    sysHeld_ = false;
    sysLoading_ = true;
    // Raised before the request, so a refusal has to take it back: if page 3 is refused the count
    // returns to 2, and the next try asks for 3 again.
    ++sysPage_;
    Network::instance()->loadSysMessage(sysPage_);
    ViewHelper::startLoading();
}

void CCBPopupChatMain::refreshSysMessage(const pb::PbChatMessageList& list) {
    sysLoading_ = false;
    // An empty page marks the end of the history, and loadSysMessage then returns at once.
    if (list.chats().empty()) sysMore_ = false;
    // Each message goes in at the front, which turns the reply round: a, b, c before an existing x
    // become c, b, a, x. The reply's first message thus stays next to the ones already shown.
    for (const auto& message : list.chats()) systemChat_.insert(systemChat_.begin(), ChatData::initWith(&message));
    if (!list.chats().empty()) refreshChatMsgLayer();
}

void CCBPopupChatMain::sysMessageRefused() {
    // A refusal with no page on its way must not lower the page count.
    if (!sysLoading_) return;
    sysLoading_ = false;
    --sysPage_;
    // The list may still stand at its upper end, where the next frame would repeat the request;
    // the hold prevents that until a drag or a tab press.
    sysHeld_ = true;
}

void CCBPopupChatMain::scrollViewDidScroll(engine::ScrollView* view) {
    // Only a drag by the player counts; scrolling that happens without one leaves the hold in
    // place.
    if (view == scrollLayers_[kSystemTab] && view->isDragging()) sysHeld_ = false;
    showRowsNearView(view);
}

// --- private chat and the town sync --------------------------------------------------------------------------------

void CCBPopupChatMain::refreshFriendChat(const pb::PbChatMessageList* list) {
    if (!list) return;
    // The reply replaces the conversation as a whole, and its messages are turned round in the
    // same way as a system page.
    privateChat_.clear();
    for (const auto& message : list->chats()) privateChat_.insert(privateChat_.begin(), ChatData::initWith(&message));
    if (tab_ == kPrivateTab) return refreshChatMsgLayer();
    // The list is filled before the switch, because opening the tab draws it straight away.
    setSelectedIndex(kPrivateTab);
}

// Appends synced lines by the selected partner or the player at the newer end. It doesn't redraw:
// the bubbles appear with the next refreshChatMsgLayer.
void CCBPopupChatMain::handelFriendChat(const pb::PbPlayerLocList& list) {
    const int partner = ChatMgr::instance()->selectedPartnerId;
    const int self = UserData::instance()->getPlayerId();
    for (const auto& message : list.playerchat()) {
        if (message.senderid() == partner || message.senderid() == self)
            privateChat_.push_back(ChatData::initWith(&message));
    }
}

// Marks world, city and union tabs that got messages while another tab was open; setSelectedIndex
// takes the mark off again.
void CCBPopupChatMain::showNewChatIcon(const pb::PbPlayerLocList& list) {
    if (list.citychat_size() > 0 && tab_ != 1) newChatIcons_[1]->setVisible(true);
    if (list.worldchat_size() > 0 && tab_ != 0) newChatIcons_[0]->setVisible(true);
    if (list.unionchat_size() > 0 && tab_ != 2) newChatIcons_[2]->setVisible(true);
}

void CCBPopupChatMain::onBackPressed(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Leaving the parent may release the window, so the line after it uses no member.
    removeFromParent();
    ActionManager::instance()->addAction(ACTION_SHOW_TOWN_MENUS);
}
