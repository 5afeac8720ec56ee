/*
 * Shows one server list at a time and lets the player act on the chosen row. A tab press asks for
 * its list, the reply rebuilds records_, and the table's selection comes back through
 * cellSelected, which sets current_ and playerId_ for the action buttons. tab_ is the tab chosen,
 * while lastList_ names the list records_ came from, so the two can differ until a reply arrives.
 * Relation changes are sent and drawn at once, and a refused one makes the window load the tab
 * again. While the tutorial runs, most presses only make the click sound.
 */
#include "ccb/friend/CCBPopupFriend.h"

#include <algorithm>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/friend/CCBPopupFriendAdd.h"
#include "ccb/friend/CCBPopupFriendCompare.h"
#include "ccb/friend/CCBPopupFriendGive.h"
#include "ccb/friend/FriendRelation.h"
#include "net/Network.h"
#include "player/PlayerInfoMgr.h"
#include "player/chat/ChatMgr.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/Layer.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

// Position in this array is the tab index, read in both directions by the two lookups below.
// Reordering it changes which list each of the buttons tab1 to tab5 opens.
constexpr std::array<int, CCBPopupFriend::kTabs> kTabLists{relation::kFriends, relation::kRecent, relation::kRequests,
                                                           relation::kStrangers, relation::kBlacklist};
constexpr const char* kTabKey = "SECEITY_VIEW_TAG_%d";
constexpr const char* kActionKey = "SECEITY_VIEW_FUNCTION_%d";
constexpr const char* kTitleKey = "SOCEITY_VIEW_02";
// Greying and resetting both walk these four states. A state left out of the reset alone would
// stay grey after the button is enabled again.
constexpr std::array<engine::ControlState, 4> kLookStates{
    engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled,
    engine::ControlState::Selected};
constexpr engine::Color3B kLiveTitle{255, 255, 255};
constexpr engine::Color3B kGreyTitle{166, 166, 166};
constexpr std::uint8_t kLiveOpacity = 255;
constexpr std::uint8_t kGreyOpacity = 125;

void clickSound() { GameSound::instance()->playSound(SOUND_BUTTON); }
int guideStep() { return GuideMgr::instance().mGuideStep; }
bool tutorialRuns() { return GuideMgr::instance().isRunning(); }

// Numbers start at 1 here: numbered(kTabKey, 1) looks up "SECEITY_VIEW_TAG_1", the title of tab
// index 0.
std::string numbered(const char* pattern, int n) {
    const std::string key = TextFormat::format(pattern, {static_cast<long long>(n)});
    return Language::instance()->getText(key.c_str(), "");
}

}  // namespace

// An index out of range falls back to the friends list, so the result is always a list that can be
// requested.
int CCBPopupFriend::getListStatusByTabIndex(int tab) {
    return tab >= 0 && tab < kTabs ? kTabLists[static_cast<std::size_t>(tab)] : relation::kFriends;
}

// Gives -1 for a list that has no tab, which includes kNoListYet before the first reply. Callers
// must check for it before using the result as an index.
int CCBPopupFriend::getTabIndexByListStatus(int list) {
    const auto at = std::find(kTabLists.begin(), kTabLists.end(), list);
    return at == kTabLists.end() ? -1 : static_cast<int>(at - kTabLists.begin());
}

// Takes the button's number from 1, not its array index. For a friend, chat, life, compare,
// information, remove and blacklist are enabled, while add friend and take off the blacklist are
// not.
bool CCBPopupFriend::isButtonEnabled(int button, int relation) {
    switch (button) {
        case kChat:
        case kCompare:
            // The parameter has the same name as the namespace; before :: the compiler looks up
            // only namespaces and types, so both uses work.
            return relation != relation::kBlacklisted;
        case kLife:
        case kDelFriend:
            return relation == relation::kFriend;
        case kInfo:
            return true;
        case kAddFriend:
            return relation != relation::kSpecialAccount && relation != relation::kFriend;
        case kAddBlack:
            return relation != relation::kSpecialAccount && relation != relation::kBlacklisted;
        case kDelBlack:
            return relation == relation::kBlacklisted;
        default:
            return true;
    }
}

void CCBPopupFriend::bind(engine::ScreenBindings& b) {
    // Layout names count from 1 and the arrays from 0: "actionBut8" lands in actions_[7].
    // onLoadCompleted uses these buttons without a null check, so each name must be present in the
    // layout.
    for (std::size_t i = 0; i < kActions; ++i) b.member("actionBut" + std::to_string(i + 1), actions_[i]);
    for (std::size_t i = 0; i < kTabs; ++i) b.member("tab" + std::to_string(i + 1), tabs_[i]);
    b.member("inputAddFriend", inputAddFriend);
    b.member("friendLayer", friendLayer);
    b.member("friendScroll", friendScroll);
    b.member("buttonLayer", buttonLayer);
    b.member("titleLabel", titleLabel);
    b.handler("onBackPressed", &CCBPopupFriend::onBackPressed);
    b.handler("onChatPressed", &CCBPopupFriend::onChatPressed);
    b.handler("onComparePressed", &CCBPopupFriend::onComparePressed);
    b.handler("onInfoPressed", &CCBPopupFriend::onInfoPressed);
    b.handler("onLifePressed", &CCBPopupFriend::onLifePressed);
    b.handler("onAddFriendPressed", &CCBPopupFriend::onAddFriendPressed);
    b.handler("onDelFriendPressed", &CCBPopupFriend::onDelFriendPressed);
    b.handler("onAddBlackPressed", &CCBPopupFriend::onAddBlackPressed);
    b.handler("onDelBlackPressed", &CCBPopupFriend::onDelBlackPressed);
    b.handler("onAddFriend", &CCBPopupFriend::onAddFriend);
    b.handler("onTab", &CCBPopupFriend::onTab);
}

engine::Button* CCBPopupFriend::getActionButton(int n) const {
    return n >= 1 && n <= kActions ? actions_[static_cast<std::size_t>(n - 1)] : nullptr;
}

void CCBPopupFriend::onLoadCompleted() {
    // friendScroll only supplies the position. The table goes into friendLayer, so hiding that
    // layer hides the rows too, and the layer keeps the table that table_ points at.
    if (engine::Ref<CCBTableFriendBut> table = CCBTableFriendBut::create()) {
        table->setPosition(friendScroll->getPosition());
        table->setListener(this);
        friendLayer->addChild(table.get());
        table_ = table.get();
    }
    for (int n = 1; n <= kTabs; ++n) ViewHelper::setControlButtonTitle(tabs_[n - 1], numbered(kTabKey, n));
    for (int n = 1; n <= kActions; ++n) ViewHelper::setControlButtonTitle(actions_[n - 1], numbered(kActionKey, n));
    buttonLayer->setVisible(false);
    // lastList_ is still kNoListYet, so this sends the first request instead of redrawing. The
    // refresh after it finds no records and keeps the list and the action buttons hidden until the
    // reply.
    setSelectTab(0);
    refreshViewByIndex();
    ViewHelper::initTitleWith(titleLabel, Language::instance()->getText(kTitleKey, ""));
    ViewHelper::addBackground(this);
}

// --- lists -----------------------------------------------------------------------------------------------------------

void CCBPopupFriend::requestList(int list, bool busy) {
    Network::instance()->loadSoceityList(list, 0, false);
    if (busy) ViewHelper::startLoading();
}

void CCBPopupFriend::refreshByPBFriendList(const pb::PbFriendList& list) {
    // Set before the redraw, since setSelectTab compares against it to decide whether a tab's list
    // is already here.
    lastList_ = list.friendstatus();
    // The tab of the list shown is the one highlighted, also for a list another screen asked for.
    if (const int tab = getTabIndexByListStatus(lastList_); tab >= 0 && tab != tab_) {
        // The highlight is moved by hand because setSelectTab would find the list already loaded
        // and redraw the old records. A list without a tab leaves the highlight where it was.
        tab_ = tab;
        selectedRow_ = 0;
        resetAllTabButton();
        tabs_[static_cast<std::size_t>(tab)]->setHighlighted(true);
    }
    records_.clear();
    for (const auto& info : list.playerinfos()) {
        auto record = engine::make<FriendData>();
        record->initFriendData(&info);
        records_.push_back(record);
    }
    // The server's relations win over what this window changed.
    current_ = nullptr;
    refreshViewByIndex();
}

// Redraws from records_ without asking the server. The layer is hidden first and shown again only
// if there are rows; an empty list also drops the selection, so no action can aim at a player no
// longer shown.
void CCBPopupFriend::refreshViewByIndex() {
    friendLayer->setVisible(false);
    if (records_.empty()) {
        clearSelection();
    } else {
        friendLayer->setVisible(true);
        if (table_) {
            table_->refershViewByList(records_);
            // The rows must be in the table before one is selected. selectedRow_ survives the
            // redraw, so a relation change in place does not jump back to the top.
            table_->setSelectIndex(selectedRow_);
        }
    }
    // The tutorial moves on at a redraw, whether or not the list has rows.
    if (guideStep() == GUIDE_STEP_FRIEND_LIST) GuideMgr::instance().startGuide(GUIDE_STEP_FRIEND_LIFE);
}

// Switches the old button's highlight off before letting go of it. A playerId_ of 0 is the mark
// for nobody chosen that the information and compare actions test.
void CCBPopupFriend::clearSelection() {
    buttonLayer->setVisible(false);
    if (currentButton_) {
        currentButton_->setButtonHighlight(false);
        currentButton_->setSelected(false);
    }
    currentButton_ = nullptr;
    current_ = nullptr;
    playerId_ = 0;
}

// Null data means nothing is selected. Otherwise the previous row's highlight is taken off, the
// new row's put on, and the record copied into current_, from which the actions and their enabled
// state are worked out.
void CCBPopupFriend::cellSelected(CCBCellFriendButData* data) {
    if (!data) {
        clearSelection();
        return;
    }
    // Remembered so that the next redraw can select the same row.
    if (table_) selectedRow_ = table_->getSelectIndex();
    buttonLayer->setVisible(true);
    if (currentButton_) {
        currentButton_->setButtonHighlight(false);
        currentButton_->setSelected(false);
    }
    // A row scrolled out of the table has no view.
    currentButton_ = data->getNode();
    if (currentButton_) {
        currentButton_->setButtonHighlight(true);
        currentButton_->setSelected(true);
    }
    engine::Ref<FriendData> record = FriendData::copyFriendData(data->getRecord());
    // A relation this window changed in place survives the redraw of the same list.
    if (current_ && current_->playerId == record->playerId) record->friendStatus = current_->friendStatus;
    current_ = record;
    playerId_ = record->playerId;
    PlayerInfoMgr* roster = PlayerInfoMgr::instance();
    // The chosen player's name and gender are also left in PlayerInfoMgr, outside this window.
    roster->setOtherPlayerName(record->name);
    roster->setOtherPlayerGender(record->gender);
    refreshActionButtonByFriendData(*record);
}

// --- looks -----------------------------------------------------------------------------------------------------------

void CCBPopupFriend::resetAllActionButton() {
    for (engine::Button* button : actions_) {
        for (engine::ControlState state : kLookStates) ViewHelper::resetButtonColor(button, state);
        button->setOpacity(kLiveOpacity);
        button->setEnabled(true);
        ViewHelper::setButtonTextColor(button, kLiveTitle);
    }
}

// The index counts from 0, unlike the ActionButton values: kDelBlack, 8, is greyed with index 7.
void CCBPopupFriend::setActionButtonGray(int index) {
    if (index < 0 || index >= kActions) return;
    engine::Button* button = actions_[static_cast<std::size_t>(index)];
    for (engine::ControlState state : kLookStates) ViewHelper::setButtonToGray(button, state);
    button->setOpacity(kGreyOpacity);
    button->setEnabled(false);
    ViewHelper::setButtonTextColor(button, kGreyTitle);
}

void CCBPopupFriend::refreshActionButtonByFriendData(const FriendData& record) {
    // All buttons are brought back first, because those greyed for the previous player may be
    // allowed for this one.
    resetAllActionButton();
    for (int n = 1; n <= kActions; ++n) {
        if (!isButtonEnabled(n, record.friendStatus)) setActionButtonGray(n - 1);
    }
}

void CCBPopupFriend::resetAllTabButton() {
    for (engine::Button* tab : tabs_) tab->setHighlighted(false);
}

// --- tabs ------------------------------------------------------------------------------------------------------------

void CCBPopupFriend::onTab(engine::Object* sender, unsigned) {
    clickSound();
    if (tutorialRuns()) return;
    for (int i = 0; i < kTabs; ++i) {
        // The tab is found by comparing the sender with the bound buttons; any other sender
        // changes nothing.
        if (sender != tabs_[static_cast<std::size_t>(i)]) continue;
        // Reset before setSelectTab, which may redraw straight away and would otherwise select the
        // old tab's row.
        selectedRow_ = 0;
        setSelectTab(i);
        tab_ = i;
        return;
    }
}

void CCBPopupFriend::setSelectTab(int tab) {
    resetAllTabButton();
    if (tab < 0 || tab >= kTabs) return;
    tabs_[static_cast<std::size_t>(tab)]->setHighlighted(true);
    // The list on hand belongs to this tab, so it is redrawn without a request. The test uses
    // lastList_ and not tab_, because tab_ may name a tab whose reply has not come yet.
    if (tab == getTabIndexByListStatus(lastList_)) return refreshViewByIndex();
    requestList(getListStatusByTabIndex(tab), true);
}

// Unlike setSelectTab, this asks the server even when the tab's list is already loaded, and shows
// no loading view.
void CCBPopupFriend::refreshCurrentTab() {
    if (tab_ < 0) return;
    selectedRow_ = 0;
    resetAllTabButton();
    tabs_[static_cast<std::size_t>(tab_)]->setHighlighted(true);
    requestList(getListStatusByTabIndex(tab_), false);
}

// --- relation changes ------------------------------------------------------------------------------------------------

void CCBPopupFriend::refreshFriendStatu(int status) {
    // Runs the same handlers as the buttons, so the click sound and the tutorial block apply here
    // as well. The handlers ignore their sender, which is why null will do.
    switch (status) {
        case kRefreshAddFriend:
            return onAddFriendPressed(nullptr, 0);
        case kRefreshDelFriend:
            return onDelFriendPressed(nullptr, 0);
        case kRefreshAddBlack:
            return onAddBlackPressed(nullptr, 0);
        case kRefreshDelBlack:
            return onDelBlackPressed(nullptr, 0);
        default:
            return;
    }
}

void CCBPopupFriend::onAddFriendPressed(engine::Object*, unsigned) {
    clickSound();
    // The second argument is the list the player drops out of: a new friend leaves the blacklist,
    // and someone blacklisted leaves the friends.
    if (!tutorialRuns()) changeRelation(relation::kFriend, relation::kBlacklist);
}

void CCBPopupFriend::onDelFriendPressed(engine::Object*, unsigned) {
    clickSound();
    if (!tutorialRuns()) changeRelation(relation::kNone, relation::kFriends);
}

void CCBPopupFriend::onAddBlackPressed(engine::Object*, unsigned) {
    clickSound();
    if (!tutorialRuns()) changeRelation(relation::kBlacklisted, relation::kFriends);
}

void CCBPopupFriend::onDelBlackPressed(engine::Object*, unsigned) {
    clickSound();
    if (!tutorialRuns()) changeRelation(relation::kNone, relation::kBlacklist);
}

// Sends the change, then updates the window without waiting for the answer. Removing a friend on
// the friends tab erases the row; doing it on the recent tab keeps the row and rewrites its
// relation.
void CCBPopupFriend::changeRelation(int newRelation, int leavesList) {
    // Must come before removeFromList, which sets playerId_ to 0.
    Network::instance()->changeFriendStatu(playerId_, newRelation);
    ++changesPending_;
    if (current_) current_->friendStatus = newRelation;
    if (getListStatusByTabIndex(tab_) == leavesList) removeFromList();
    // current_ is null here if the row was just removed. Otherwise the matching record is changed
    // too, since current_ is a copy and the table is redrawn from records_.
    if (current_) {
        for (const auto& record : records_) {
            if (record->playerId == current_->playerId) record->friendStatus = newRelation;
        }
    }
    currentButton_ = nullptr;
    refreshViewByIndex();
}

void CCBPopupFriend::removeFromList() {
    if (!current_ || records_.empty()) return;
    // The id is taken out first because current_ is released further down.
    const int id = current_->playerId;
    const auto at = std::find_if(records_.begin(), records_.end(), [id](const auto& r) { return r->playerId == id; });
    if (at != records_.end()) records_.erase(at);
    // Needed for the last row: refreshViewByIndex does not touch the table when records_ is empty.
    if (table_) table_->refershViewByList(records_);
    current_ = nullptr;
    playerId_ = 0;
}

void CCBPopupFriend::handleFriendStatusReply(const pb::Result& result) {
    if (changesPending_ > 0) --changesPending_;
    if (result.code() == pb::CODE_SUCCESS) return;
    // The server kept the relation: the list is asked for again and its relations are shown.
    changesPending_ = 0;
    // Without this, cellSelected would carry the refused relation over to the same player's row.
    current_ = nullptr;
    refreshCurrentTab();
}

// --- other actions ---------------------------------------------------------------------------------------------------

void CCBPopupFriend::onChatPressed(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns() || !current_) return;
    ChatMgr* chats = ChatMgr::instance();
    // The temporary Ref keeps the copy alive until the call returns.
    chats->addPersonalData(FriendData::copyFriendData(*current_).get());
    chats->selectedPartnerId = current_->playerId;
    Network::instance()->loadFriendChat(current_->playerId, 0);
    ViewHelper::startLoading();
    // Removal can release this window, so no member is used after it.
    removeFromParent();
    ActionManager::instance()->addAction(ACTION_SHOW_TOWN_MENUS);
}

void CCBPopupFriend::onInfoPressed(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns() || playerId_ <= 0) return;
    Network::instance()->loadOtherPlayerInfo(playerId_);
    ViewHelper::startLoading();
}

void CCBPopupFriend::onComparePressed(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns() || playerId_ <= 0) return;
    // Only asks for the values; the comparison itself is opened by showCompareView.
    Network::instance()->loadOtherPlayerBuffer(playerId_);
    ViewHelper::startLoading();
}

void CCBPopupFriend::showCompareView() {
    engine::Ref<CCBPopupFriendCompare> compare = CCBPopupFriendCompare::createView();
    // The view is added beside this window, not inside it, so without a parent nothing opens.
    if (!compare || !getParent()) return;
    compare->refreshView();
    getParent()->addChild(compare.get());
}

void CCBPopupFriend::onLifePressed(engine::Object*, unsigned) {
    clickSound();
    const int step = guideStep();
    // During the tutorial the button works at its own step only, and the guide moves on once the
    // gift window is up.
    if (tutorialRuns() && step != GUIDE_STEP_FRIEND_LIFE) return;
    engine::Ref<CCBPopupFriendGive> give = CCBPopupFriendGive::createView();
    if (!give || !getParent()) return;
    give->setTargetPlayerId(playerId_);
    getParent()->addChild(give.get());
    if (step == GUIDE_STEP_FRIEND_LIFE) GuideMgr::instance().startGuide(GUIDE_STEP_FRIEND_GIFT);
}

void CCBPopupFriend::onAddFriend(engine::Object*, unsigned) {
    clickSound();
    // Read once at the start, because startGuide below moves the guide on. The next redraw of the
    // list then takes it from GUIDE_STEP_FRIEND_LIST to GUIDE_STEP_FRIEND_LIFE.
    const int step = guideStep();
    if (tutorialRuns() && step != GUIDE_STEP_FRIEND_ADD) return;
    engine::Ref<CCBPopupFriendAdd> add = CCBPopupFriendAdd::createView();
    if (!add || !getParent()) return;
    getParent()->addChild(add.get());
    if (step != GUIDE_STEP_FRIEND_ADD) return;
    add->setTextByGuide();
    GuideMgr::instance().startGuide(GUIDE_STEP_FRIEND_LIST);
    GuideMgr::instance().sendAnalyticsGuideEventAfterRegister("添加好友", "Step_036");
}

void CCBPopupFriend::onBackPressed(engine::Object*, unsigned) {
    clickSound();
    // Closing is handed to the action queue; the window does not remove itself here.
    if (!tutorialRuns()) ActionManager::instance()->addAction(ACTION_CLOSE_FRIENDS);
}
