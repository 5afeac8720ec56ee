/*
 * Fills the union window from curUnion_ and turns taps into network requests. Loading binds the
 * widgets and creates the table; refreshView, which needs both that and a union, then writes the
 * labels, picks buttons by the viewer's role and selects the members tab. selectedTab_ is the
 * state the table callbacks share: its tag decides how many rows there are and how each is filled.
 * Row buttons carry their row number as tag, and action buttons and confirm dialogs carry the
 * operation as tag, so handlers find out what to do from the widget itself. Popups answer through
 * delegate methods, which check the union or member again before sending.
 */
#include "ccb/union/CCBPopupUnionView.h"

#include <limits>

#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/union/CCBMemberCell.h"
#include "ccb/union/CCBPopupChangeUnionDesc.h"
#include "ccb/union/CCBPopupContribute.h"
#include "ccb/union/CCBPopupMultipleChoice.h"
#include "ccb/union/UnionViewText.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "net/Network.h"
#include "player/ServerPlayerInfo.h"
#include "player/UserData.h"
#include "player/union/UnionMgr.h"
#include "scene/Layer.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

using unionui::format;
using unionui::text;

namespace {

constexpr engine::Color3B kColour = unionui::kTitleColour;

void setLine(engine::Label* label, const std::string& line) {
    label->setString(line);
    label->setColor(kColour);
}

// Makes the label visible as well as setting its text, because refreshTitleLabel hides all five
// headers before the chosen tab shows its own.
void showHeader(engine::Label* label, const char* key) {
    label->setString(text(key));
    label->setVisible(true);
}

}  // namespace

CCBPopupUnionView::~CCBPopupUnionView() = default;

// Ties the names used in the screen file to members and handlers. The strings must match that
// file, not the C++ names: "changeText" as a member is changeTextButton, while "changeText" as a
// handler is the method. onLoadCompleted and the fill methods use the bound pointers without a
// null check, so binding has to come first.
void CCBPopupUnionView::bind(engine::ScreenBindings& b) {
    b.member("button1", button1);
    b.member("button2", button2);
    b.member("button3", button3);
    b.member("changeText", changeTextButton);
    b.member("coin", coin);
    b.member("contributeButton", contributeButton);
    b.member("gift", gift);
    b.member("label1", label1);
    b.member("label2", label2);
    b.member("label3", label3);
    b.member("label4", label4);
    b.member("label5", label5);
    b.member("leaderName", leaderName);
    b.member("number", number);
    b.member("openUnionList", openUnionListButton);
    b.member("rank", rank);
    b.member("tableLayer", tableLayer);
    b.member("totalExp", totalExp);
    b.member("weekExp", weekExp);
    b.member("titleLabel", titleLabel);
    b.member("textView", textView);
    b.handler("onBackPressed", &CCBPopupUnionView::onBackPressed);
    b.handler("tapAction", &CCBPopupUnionView::tapAction);
    b.handler("contribute", &CCBPopupUnionView::contribute);
    b.handler("action", &CCBPopupUnionView::action);
    b.handler("openUnionList", &CCBPopupUnionView::openUnionList);
    b.handler("changeText", &CCBPopupUnionView::changeText);
}

// Builds the table to the size of tableLayer, with this window as both data source and delegate.
// No tab is selected at this point, so a row count asked for now is 0. If the table cannot be
// created the window still works without one, as reload checks for it.
void CCBPopupUnionView::onLoadCompleted() {
    table_ = engine::TableView::create(this, tableLayer->getContentSize());
    if (table_) {
        table_->setDirection(engine::ScrollDirection::Vertical);
        table_->setDelegate(this);
        table_->setVerticalFillOrder(engine::TableFillOrder::TopDown);
        table_->setAnchorPoint({0, 0});
        table_->setPosition(0, 0);
        tableLayer->addChild(table_.get());
    }
    ViewHelper::addBackground(this);
    // Taken before refreshView can move the button. The shift is added to this stored position and
    // not to the current one, so repeated refreshes don't add up: a home x of 200 gives 280 each
    // time, never 360.
    unionListHome_ = openUnionListButton->getPosition();
}

// Tabs are found by tag among the direct children and not through bind. The result is null when no
// child has the tag or the child is not a button, and callers must allow for that.
engine::Button* CCBPopupUnionView::getTab(int tag) const { return dynamic_cast<engine::Button*>(getChildByTag(tag)); }

engine::Button* CCBPopupUnionView::getActionButton(int n) const {
    return n == 1 ? button1 : n == 2 ? button2 : n == 3 ? button3 : nullptr;
}

// Looks a label up by the same name that bind uses for it; an unknown name gives null.
engine::Label* CCBPopupUnionView::getLabel(const std::string& name) const {
    const std::pair<const char*, engine::Label*> labels[] = {{"coin", coin},
                                                             {"gift", gift},
                                                             {"label1", label1},
                                                             {"label2", label2},
                                                             {"label3", label3},
                                                             {"label4", label4},
                                                             {"label5", label5},
                                                             {"leaderName", leaderName},
                                                             {"number", number},
                                                             {"rank", rank},
                                                             {"totalExp", totalExp},
                                                             {"weekExp", weekExp},
                                                             {"titleLabel", titleLabel},
                                                             {"textView", textView}};
    for (const auto& [key, label] : labels)
        if (name == key) return label;
    return nullptr;
}

// Compares the shown union with the viewer's union id. Funds, the log tab and the row buttons for
// members depend on this. False when no union is set.
bool CCBPopupUnionView::isOwnUnion() const {
    return curUnion_ && curUnion_->unionId == UserData::instance()->getUnionId();
}

// True for the leader or a deputy of the union on display, not of just any union, so an officer
// who looks at another union counts as a plain visitor here.
bool CCBPopupUnionView::isOfficer() const {
    const int me = UserData::instance()->getPlayerId();
    return curUnion_ && (curUnion_->isLeader(me) || curUnion_->isDeputyLeader(me));
}

// --- filling -------------------------------------------------------------------------------------------------------

void CCBPopupUnionView::refreshView() {
    if (!curUnion_) return;
    // The title is built from the union's name and level. Numbers are widened to long long here
    // and in the other lines to fit the argument type that format takes.
    ViewHelper::initTitleWith(
        titleLabel, format("UNION_INFO_32", {curUnion_->name, static_cast<long long>(curUnion_->level)}).c_str());
    fillInfoLines();
    fillFunds();
    fillActionButtons();
    textView->setString(curUnion_->description);
    // The button's current tag is passed back in, so that setting the title leaves the tag as it
    // was.
    unionui::setButtonTitle(openUnionListButton, text("UNION_INFO_39"), openUnionListButton->getTag());
    if (isOfficer()) {
        unionui::setButtonTitle(changeTextButton, text("UNION_INFO_40"), changeTextButton->getTag());
    } else {
        // Without the description button the list button moves kUnionListShift to the right of its
        // home position.
        changeTextButton->setVisible(false);
        openUnionListButton->setPosition(unionListHome_.x + kUnionListShift, unionListHome_.y);
    }
    fillTabs();
    // Needed even though selecting a tab reloads too: when the members tab is already selected,
    // refreshTitleLabel returns early and the new union data would not reach the table.
    reload();
    for (engine::Label* header : {label1, label2, label3, label4, label5}) {
        header->setColor(kColour);
        header->enableStroke(unionui::kTabStroke, unionui::kStrokeWidth);
    }
}

// Relies on refreshView having checked curUnion_, and on the union having a leader, whose name is
// read directly.
void CCBPopupUnionView::fillInfoLines() {
    setLine(leaderName, format("UNION_INFO_33", {curUnion_->leader->name}));
    fillNumber();
    setLine(rank, format("UNION_INFO_35", {static_cast<long long>(curUnion_->rank)}));
    setLine(weekExp, format("UNION_INFO_36", {GameCommon::getNumText(curUnion_->weekExp)}));
    setLine(totalExp, format("UNION_INFO_37", {GameCommon::getNumText(curUnion_->leftExp),
                                               GameCommon::getNumText(curUnion_->totalExp)}));
}

void CCBPopupUnionView::fillNumber() {
    setLine(number, format("UNION_INFO_34", {static_cast<long long>(curUnion_->memberCount),
                                             static_cast<long long>(curUnion_->maxMemberCount)}));
}

// The balances and the contribute button are shown to the union's own members alone; for others
// the method stops after hiding them, leaving the old texts in place unseen.
void CCBPopupUnionView::fillFunds() {
    const bool own = isOwnUnion();
    coin->setVisible(own);
    gift->setVisible(own);
    contributeButton->setVisible(own);
    if (!own) return;
    // Currency names use the ids kCurrencyCoin (1) and kCurrencyGem (98). canContribute numbers
    // the same currencies 1 and 2 through the kContribute constants, so the two sets must not be
    // mixed.
    coin->setString(UnlockReqMgr::getCurrencyName(kCurrencyCoin) + ":" + unionui::numText(curUnion_->coin));
    gift->setString(UnlockReqMgr::getCurrencyName(kCurrencyGem) + ":" + unionui::numText(curUnion_->gem));
    unionui::setButtonTitle(contributeButton, text("UNION_INFO_12"), contributeButton->getTag());
}

// Gives the buttons their title and action tag by role. The tests run from the highest role down,
// since a leader or deputy would also pass isInUnion. What a button does follows from its tag and
// not its place: button1 hands the union over for a leader, invites for a deputy and leaves for a
// plain member. A viewer who belongs to another union matches no branch, so no button is set up.
void CCBPopupUnionView::fillActionButtons() {
    UserData* user = UserData::instance();
    const int me = user->getPlayerId();
    if (curUnion_->isLeader(me)) {
        unionui::setButtonTitle(button1, text("UNION_INFO_41"), ACTION_HAND_OVER);
        unionui::setButtonTitle(button2, text("UNION_INFO_42"), ACTION_DISSOLVE);
        unionui::setButtonTitle(button3, text("UNION_INFO_43"), ACTION_INVITE);
    } else if (curUnion_->isDeputyLeader(me)) {
        unionui::setButtonTitle(button1, text("UNION_INFO_43"), ACTION_INVITE);
        unionui::setButtonTitle(button2, text("UNION_INFO_44"), ACTION_LEAVE);
    } else if (curUnion_->isInUnion(user->getUnionId())) {
        unionui::setButtonTitle(button1, text("UNION_INFO_44"), ACTION_LEAVE);
    } else if (user->getUnionId() == 0) {
        if (curUnion_->hasRequest)
            unionui::setButtonTitle(button2, text("UNION_INFO_45"), ACTION_CANCEL_APPLY);
        else
            unionui::setButtonTitle(button2, text("UNION_INFO_46"), ACTION_APPLY);
    }
}

// Sets up the tabs the viewer may use and hides the rest. Both arrays are indexed by tag - 1, so
// the Tab values must stay consecutive from 1: TAB_LOG is 2 and reads shown[1], the own-union
// test. A new tab needs an entry in both arrays and a new loop end.
void CCBPopupUnionView::fillTabs() {
    const bool shown[] = {true, isOwnUnion(), isOfficer()};
    const char* titles[] = {"UNION_INFO_47", "UNION_INFO_48", "UNION_INFO_49"};
    const std::string selectedBackground = GameCommon::getCcbResroucePath("shop", "shop_label2.png");
    for (int tag = TAB_MEMBERS; tag <= TAB_REQUESTS; ++tag) {
        engine::Button* tab = getTab(tag);
        if (!tab) continue;
        if (!shown[tag - 1]) {
            tab->setVisible(false);
            continue;
        }
        unionui::setButtonTitle(tab, text(titles[tag - 1]), tag, unionui::kTabStroke);
        ViewHelper::setControlButtonBg(tab, engine::ControlState::Selected, selectedBackground);
    }
    // Each refresh goes back to the members tab, the one tab open to every viewer, so a tab that
    // has just been hidden cannot stay selected.
    refreshTitleLabel(getTab(TAB_MEMBERS));
}

// The touch priorities are updated after the reload because reloading can create rows with new
// buttons.
void CCBPopupUnionView::reload() {
    if (table_) table_->reloadData();
    updateChildrenTouchPriority();
}

// --- tabs ----------------------------------------------------------------------------------------------------------

void CCBPopupUnionView::tapAction(engine::Button* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    refreshTitleLabel(sender);
}

// Switches the table to another tab. selectedTab_ has to be set before reload, as the row count
// and the row contents are taken from its tag. Tapping the current tab does nothing, so it neither
// reloads nor asks the server again.
void CCBPopupUnionView::refreshTitleLabel(engine::Button* tab) {
    if (!tab || tab == selectedTab_ || !curUnion_) return;
    if (selectedTab_) selectedTab_->setSelected(false);
    tab->setSelected(true);
    selectedTab_ = tab;
    // The tabs use different sets of headers: members takes labels 1 to 4, the log 1 and 5,
    // requests 1 and 3. Hiding all five first keeps those of the previous tab from staying
    // visible.
    for (engine::Label* header : {label1, label2, label3, label4, label5}) header->setVisible(false);
    switch (tab->getTag()) {
        case TAB_MEMBERS:
            showHeader(label1, "UNION_INFO_47");
            showHeader(label2, "UNION_INFO_50");
            showHeader(label3, "UNION_INFO_51");
            showHeader(label4, "UNION_INFO_52");
            return reload();
        case TAB_LOG:
            showHeader(label1, "UNION_INFO_70");
            showHeader(label5, "UNION_INFO_53");
            // The log is fetched only while none is held. The reload below still runs at once, so
            // the table drops the previous tab's rows without waiting for the reply.
            if (curUnion_->dailyRecords.empty()) {
                ViewHelper::startLoading();
                Network::instance()->loadUnionLog();
            }
            return reload();
        case TAB_REQUESTS:
            showHeader(label1, "UNION_INFO_71");
            showHeader(label3, "UNION_INFO_50");
            // An empty list is asked for each time this tab is newly selected, so a union with no
            // requests causes a new request on every switch to it.
            if (curUnion_->requests.empty()) {
                ViewHelper::startLoading();
                Network::instance()->showUnionReq(0);
            }
            return reload();
        default:
            return;
    }
}

// --- the table -----------------------------------------------------------------------------------------------------

engine::Size CCBPopupUnionView::cellSizeForTable(engine::TableView* table) {
    return engine::Size(table->getViewSize().width, kCellHeight);
}

// Must agree with tableCellAtIndex on which list belongs to which tab, as these counts bound the
// indexes asked for there. Without a tab or a union the table is empty.
unsigned CCBPopupUnionView::numberOfCellsInTableView(engine::TableView*) {
    if (!selectedTab_ || !curUnion_) return 0;
    switch (selectedTab_->getTag()) {
        case TAB_MEMBERS:
            return static_cast<unsigned>(curUnion_->members.size());
        case TAB_LOG:
            return static_cast<unsigned>(curUnion_->getDailyRecordCount());
        case TAB_REQUESTS:
            return static_cast<unsigned>(curUnion_->requests.size());
        default:
            engine::log("numberOfRowsInSection error, 找不到相应的tableView");
            return 0;
    }
}

// Reuses a cell if the table has one to spare, otherwise creates one holding a CCBMemberCell under
// kCellTag. All three tabs share this kind of row, so a reused cell may last have served another
// tab and is filled anew each time.
engine::Ref<engine::TableViewCell> CCBPopupUnionView::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        if (engine::Ref<CCBMemberCell> row = CCBMemberCell::createView()) cell->addChild(row.get(), 0, kCellTag);
    }
    // New and reused cells are both looked up by tag. The result is null if the row view could not
    // be created; the cell is then returned blank, so the table still gets a cell for that index.
    auto* row = dynamic_cast<CCBMemberCell*>(cell->getChildByTag(kCellTag));
    if (!row) {
        engine::log("CCBPopupUnionView::tableCellAtIndex error idx = %u", idx);
        return cell;
    }
    if (!selectedTab_ || !curUnion_) return cell;
    switch (selectedTab_->getTag()) {
        case TAB_MEMBERS:
            fillMemberRow(row, idx);
            break;
        case TAB_LOG:
            row->initByContriBution(curUnion_->getDailyRecord(static_cast<int>(idx)), curUnion_.get());
            break;
        case TAB_REQUESTS:
            fillRequestRow(row, idx);
            break;
        default:
            break;
    }
    return cell;
}

// Fills a member row and decides on its second button. In the viewer's own union, a leader gets
// the menu on everyone else's row and a deputy gets it on plain members. Other rows offer a friend
// request unless the member is already marked kFriend. So a deputy looking at the leader gets the
// friend button and not the menu. Rows of other unions and the viewer's own row get no button
// here.
void CCBPopupUnionView::fillMemberRow(CCBMemberCell* cell, unsigned row) {
    ServerPlayerInfo* member = memberAt(static_cast<int>(row));
    cell->initByMember(member, curUnion_.get());
    const int me = UserData::instance()->getPlayerId();
    if (!member || !isOwnUnion() || member->playerId == me) return;
    const bool officerTarget = curUnion_->isLeader(member->playerId) || curUnion_->isDeputyLeader(member->playerId);
    if (curUnion_->isLeader(me) || (curUnion_->isDeputyLeader(me) && !officerTarget)) {
        setRowButton(cell->getButton(2), "UNION_INFO_56", row, &CCBPopupUnionView::addMultipleChoiceView);
    } else if (member->friendStatus != kFriend) {
        setRowButton(cell->getButton(2), "UNION_INFO_57", row, &CCBPopupUnionView::addFriend);
    }
}

// Button 1 refuses and button 2 approves. Both carry the same row as tag, and the handlers look
// the request up again when pressed.
void CCBPopupUnionView::fillRequestRow(CCBMemberCell* cell, unsigned row) {
    cell->initByRequest(requestAt(static_cast<int>(row)));
    setRowButton(cell->getButton(1), "UNION_INFO_58", row, &CCBPopupUnionView::refuseReq);
    setRowButton(cell->getButton(2), "UNION_INFO_59", row, &CCBPopupUnionView::approveReq);
}

// Makes a row button call the given method with its row number. The row is read from the tag at
// the moment of the press and is not captured, so the tag set in the last line is what counts.
void CCBPopupUnionView::setRowButton(engine::Button* button, const char* titleKey, unsigned row,
                                     void (CCBPopupUnionView::*handler)(int row)) {
    // Cells are reused, so without this a button would keep its earlier handlers and one press
    // could run several, such as approveReq together with addFriend.
    button->removeHandlers(engine::ControlEvent::TouchUpInside);
    // A weak reference lets the button outlive the window: a press after the window is gone does
    // nothing.
    engine::Weak<CCBPopupUnionView> alive(this);
    button->addHandler(engine::ControlEvent::TouchUpInside, [alive, handler](engine::Object* sender, unsigned) {
        auto* pressed = dynamic_cast<engine::Button*>(sender);
        if (alive && pressed) (alive.get()->*handler)(pressed->getTag());
    });
    unionui::setButtonTitle(button, text(titleKey), static_cast<int>(row));
}

// Gives null for a row outside the list, so 5 members accept rows 0 to 4. The negative check comes
// before the cast to size_t, where -1 would turn into a huge index. The pointer is not an owning
// one; keep a Ref if the member must survive a change of the list.
ServerPlayerInfo* CCBPopupUnionView::memberAt(int row) const {
    if (!curUnion_ || row < 0 || row >= static_cast<int>(curUnion_->members.size())) return nullptr;
    return curUnion_->members[static_cast<std::size_t>(row)].get();
}

ServerPlayerInfo* CCBPopupUnionView::requestAt(int row) const {
    if (!curUnion_ || row < 0 || row >= static_cast<int>(curUnion_->requests.size())) return nullptr;
    return curUnion_->requests[static_cast<std::size_t>(row)].get();
}

// --- row buttons ---------------------------------------------------------------------------------------------------

void CCBPopupUnionView::approveReq(int row) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // The list may have changed since the row was drawn, so the row is checked again. The error
    // exit comes before startLoading, as no reply would follow to end the loading state.
    ServerPlayerInfo* request = requestAt(row);
    if (!request) return engine::log("CCBPopupUnionView::approveReq error");
    ViewHelper::startLoading();
    Network::instance()->approveJoinUnionReq(request->playerId);
}

void CCBPopupUnionView::refuseReq(int row) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    ServerPlayerInfo* request = requestAt(row);
    if (!request) return engine::log("CCBPopupUnionView::refuseReq error");
    ViewHelper::startLoading();
    // The request stays in the list here; sending the refusal does not remove the row.
    Network::instance()->refuseJoinUnionReq(request->playerId);
}

void CCBPopupUnionView::addFriend(int row) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    ServerPlayerInfo* member = memberAt(row);
    if (!member) return engine::log("CCBPopupUnionView::addFriend error");
    // askFriend marks the member as a friend at once, so the reload that follows redraws the row
    // without the friend button and a second press is not offered.
    askFriend(member);
    reload();
}

// Shared by the row button and the menu. The new status is set before the server has answered, and
// friendTarget_ holds on to the member so that the change can still be undone if the list is
// replaced meanwhile.
void CCBPopupUnionView::askFriend(ServerPlayerInfo* member) {
    ViewHelper::startLoading();
    Network::instance()->changeFriendStatu(member->playerId, kFriend);
    member->friendStatus = kFriend;
    friendTarget_ = member;
}

// Opens the menu for one member with the choices the viewer's role allows. For a leader and a
// deputy who is not yet a friend these are friend, remove deputy and expel; a deputy facing a
// plain member who is a friend gets expel alone. A non-null member also proves that curUnion_ is
// set, which the code below relies on.
void CCBPopupUnionView::addMultipleChoiceView(int row) {
    ServerPlayerInfo* member = memberAt(row);
    if (!member) return;
    // The menu reports only a choice number, so the member it concerns is remembered here for
    // handleMultipleChoiceViewButton.
    setSelectedMember(member);
    const int me = UserData::instance()->getPlayerId();
    std::vector<int> choices;
    if (member->friendStatus != kFriend) choices.push_back(CCBPopupMultipleChoice::CHOICE_MEMBER_FRIEND);
    const bool officerTarget = curUnion_->isLeader(member->playerId) || curUnion_->isDeputyLeader(member->playerId);
    if (curUnion_->isLeader(me)) {
        choices.push_back(curUnion_->isDeputyLeader(member->playerId) ? CCBPopupMultipleChoice::CHOICE_REMOVE_DEPUTY
                                                                      : CCBPopupMultipleChoice::CHOICE_MAKE_DEPUTY);
        choices.push_back(CCBPopupMultipleChoice::CHOICE_EXPEL);
    } else if (curUnion_->isDeputyLeader(me) && !officerTarget) {
        choices.push_back(CCBPopupMultipleChoice::CHOICE_EXPEL);
    }
    // A leader has at least two choices. The list can be empty for a viewer whose role no longer
    // allows anything towards a member who is already a friend.
    if (choices.empty()) return;
    engine::Ref<CCBPopupMultipleChoice> menu = CCBPopupMultipleChoice::createView();
    if (!menu) return;
    menu->initWithTitle(text("UNION_INFO_56").c_str(), choices);
    addChild(menu.get());
    menu->setDelegate(this);
}

// Lets the leader pick a successor, who must be one of the first two deputies; with no deputies a
// toast is shown instead. Needs curUnion_ to be set, which confirmTouched checks before calling.
void CCBPopupUnionView::initMultipleChoiceView() {
    if (curUnion_->deputies.empty()) {
        ViewHelper::showZNToastText(text("UNION_INFO_76"));
        return;
    }
    std::vector<int> choices{CCBPopupMultipleChoice::CHOICE_LEADER_FIRST};
    // Entries in labels and choices belong together by position, so they must be added in pairs.
    std::vector<std::string> labels{format("UNION_INFO_77", {curUnion_->deputies[0]->name})};
    if (curUnion_->deputies.size() >= 2) {
        choices.push_back(CCBPopupMultipleChoice::CHOICE_LEADER_SECOND);
        labels.push_back(format("UNION_INFO_77", {curUnion_->deputies[1]->name}));
    }
    engine::Ref<CCBPopupMultipleChoice> menu = CCBPopupMultipleChoice::createView();
    if (!menu) return;
    menu->initWithTitle(text("UNION_INFO_78").c_str(), choices, labels);
    addChild(menu.get());
    menu->setDelegate(this);
}

// Receives the answer of both menus and tells them apart by the choice number: the member choices
// act on selectedMember_, the leader choices on the deputies list.
void CCBPopupUnionView::handleMultipleChoiceViewButton(int choice, std::string) {
    using Choice = CCBPopupMultipleChoice;
    // This range test needs the member choices to be numbered consecutively from
    // CHOICE_MEMBER_FRIEND to CHOICE_EXPEL. Any value inside it without a case of its own reaches
    // default and expels the member, so a new choice in between must get its own case.
    if (choice >= Choice::CHOICE_MEMBER_FRIEND && choice <= Choice::CHOICE_EXPEL) {
        ServerPlayerInfo* member = selectedMember_.get();
        if (!member) return engine::log("handleMultipleChoiceViewButton error 找不到玩家");
        Network* network = Network::instance();
        switch (choice) {
            case Choice::CHOICE_MEMBER_FRIEND:
                return askFriend(member);
            case Choice::CHOICE_MAKE_DEPUTY:
                ViewHelper::startLoading();
                return network->addDeputyLeader(member->playerId);
            case Choice::CHOICE_REMOVE_DEPUTY:
                ViewHelper::startLoading();
                return network->deleteDeputyLeader(member->playerId);
            default:
                ViewHelper::startLoading();
                return network->deleteMember(member->playerId);
        }
    }
    if (choice == Choice::CHOICE_LEADER_FIRST || choice == Choice::CHOICE_LEADER_SECOND) {
        const std::size_t which = choice == Choice::CHOICE_LEADER_FIRST ? 0 : 1;
        // The deputies may have changed while the menu was open. If the second was chosen and one
        // is left, which is 1 and the size is 1, so nothing is sent.
        if (!curUnion_ || which >= curUnion_->deputies.size()) return;
        ViewHelper::startLoading();
        Network::instance()->changeUnionLeader(curUnion_->deputies[which]->playerId);
    }
}

// --- action buttons and confirmations ------------------------------------------------------------------------------

void CCBPopupUnionView::action(engine::Button* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (!sender || !curUnion_) return;
    // Handing over, dissolving and leaving ask for confirmation first, and their request is sent
    // from confirmTouched or a later menu. Inviting, applying and cancelling send a request
    // straight away; for an invitation that is requestInviteGem, while sendUnionInvite waits for
    // CONFIRM_INVITE.
    switch (sender->getTag()) {
        case ACTION_HAND_OVER:
            return initConfirmView(text("UNION_INFO_62").c_str(), CONFIRM_HAND_OVER, text("UNION_INFO_63").c_str());
        case ACTION_DISSOLVE:
            return initConfirmView(text("UNION_INFO_64").c_str(), CONFIRM_DISSOLVE, text("UNION_INFO_65").c_str());
        case ACTION_INVITE:
            ViewHelper::startLoading();
            return Network::instance()->requestInviteGem();
        case ACTION_LEAVE:
            return initConfirmView(text("UNION_INFO_68").c_str(), CONFIRM_LEAVE, text("UNION_INFO_69").c_str());
        case ACTION_APPLY:
            ViewHelper::startLoading();
            return Network::instance()->applyJoinUnion(curUnion_->unionId);
        case ACTION_CANCEL_APPLY:
            ViewHelper::startLoading();
            return Network::instance()->cannelApproveUnion(curUnion_->unionId);
        default:
            return;
    }
}

// Opens a dialog whose tag tells confirmTouched what was asked. A new tag needs a case there, or
// confirming will merely close the dialog.
void CCBPopupUnionView::initConfirmView(const char* message, int tag, const char* title) {
    engine::Ref<CCBPopupConfirmView> dialog = CCBPopupConfirmView::createView(
        message, text("CONFIRM_OK").c_str(), nullptr, title, nullptr, text("CONFIRM_CANCEL").c_str());
    if (!dialog) return;
    dialog->setTag(tag);
    // The dialog sits beside the window and may outlive it: it answers the window only while that is open.
    engine::Weak<CCBPopupUnionView> alive(this);
    // A plain pointer, because the dialog owns the handler: capturing a Ref to itself would make a
    // cycle and keep the dialog from being released.
    CCBPopupConfirmView* asked = dialog.get();
    dialog->setHandler([alive, asked](int code) {
        if (alive)
            alive->confirmTouched(code, asked);
        else
            asked->removeFromParent();
    });
    if (engine::Node* parent = getParent()) parent->addChild(dialog.get());
}

// Carries out the operation named by the dialog's tag if the answer is kConfirm and a union is
// still set. Any other answer just closes the dialog.
void CCBPopupUnionView::confirmTouched(int result, CCBPopupConfirmView* view) {
    if (!view) return;
    // Holds the dialog for the rest of this method, since removeFromParent gives up the parent's
    // reference, which may be the last other one.
    engine::Ref<CCBPopupConfirmView> dialog(view);
    engine::log("tag = %d", view->getTag());
    if (result == kConfirm && curUnion_) {
        switch (view->getTag()) {
            case CONFIRM_HAND_OVER:
                initMultipleChoiceView();
                break;
            case CONFIRM_DISSOLVE:
                ViewHelper::startLoading();
                Network::instance()->destroyUnion(curUnion_->unionId);
                break;
            case CONFIRM_INVITE:
                ViewHelper::startLoading();
                Network::instance()->sendUnionInvite();
                break;
            case CONFIRM_LEAVE:
                ViewHelper::startLoading();
                Network::instance()->leaveUnion();
                break;
            default:
                break;
        }
    }
    view->removeFromParent();
}

// --- description, contribution and navigation ----------------------------------------------------------------------

void CCBPopupUnionView::changeText(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    engine::Ref<CCBPopupChangeUnionDesc> editor = CCBPopupChangeUnionDesc::createView();
    if (!editor) return;
    editor->setOwner(this);
    addChild(editor.get());
}

void CCBPopupUnionView::changeUnionDesc(std::string description) {
    // The new text is kept apart from curUnion_->description, which stays unchanged while the
    // request is under way.
    pendingDescription_ = description;
    ViewHelper::startLoading();
    Network::instance()->editUnionText(description.c_str());
}

void CCBPopupUnionView::contribute(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    engine::Ref<CCBPopupContribute> popup = CCBPopupContribute::createView();
    if (!popup) return;
    addChild(popup.get());
    popup->setDelegate(this);
}

void CCBPopupUnionView::contributeTouched(int coins, int gems) {
    // Both amounts must pass before anything is sent, as they go out in one request. The coins are
    // checked first and a refusal there skips the gems, so at most one toast appears.
    if (!canContribute(coins, kContributeCoin) || !canContribute(gems, kContributeGem)) return;
    ViewHelper::startLoading();
    Network::instance()->requestRaiseFunds(coins, gems);
}

// A negative amount would take from the funds: it is refused like an empty entry. The sums are taken in 64 bits, as
// the funds are kept.
bool CCBPopupUnionView::canContribute(int amount, int currencyType) {
    if (amount < 0) {
        ViewHelper::showZNToastText(text("UNION_INFO_75"));
        return false;
    }
    UserData* user = UserData::instance();
    // The player's own balance is tested before the room left in the union's funds, so an amount
    // that fails both reports the lack of coins or gems.
    if (currencyType == kContributeCoin && amount > user->status().coin) {
        ViewHelper::showZNToastText(text("SHOP_INFO_6"));
        return false;
    }
    if (currencyType == kContributeGem && amount > user->getAllGem()) {
        ViewHelper::showZNToastText(text("SHOP_INFO_7"));
        return false;
    }
    // The limit for the funds depends on the warehouse level. Without city or warehouse data there
    // is no limit to test against, so the contribution is refused, in these two cases without a
    // toast.
    UnionCityData* city = UnionMgr::instance()->getCurUnionData();
    if (!city) return false;
    UnionBuilding* warehouse = city->getBuildingData(kWarehouse);
    if (!warehouse) {
        engine::log("error 找不到仓库的数据");
        return false;
    }
    const std::int64_t funds = curUnion_ ? (currencyType == kContributeCoin ? curUnion_->coin : curUnion_->gem) : 0;
    if (currencyType == kContributeCoin &&
        !unionui::fitsInFunds(funds, amount, UnionMgr::instance()->getMax(kMaxCoinSystem, warehouse->level))) {
        ViewHelper::showZNToastText(text("UNION_INFO_26"));
        return false;
    }
    if (currencyType == kContributeGem &&
        !unionui::fitsInFunds(funds, amount, UnionMgr::instance()->getMax(kMaxGemSystem, warehouse->level))) {
        ViewHelper::showZNToastText(text("UNION_INFO_27"));
        return false;
    }
    return true;
}

void CCBPopupUnionView::openUnionList(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // The owner is copied first because closing may release this window, after which owner_ must
    // not be read.
    CCBVillage* owner = owner_;
    close();
    if (owner) owner->openUnionListView();
}

void CCBPopupUnionView::onBackPressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Without an owner the window removes itself, so the back button works either way; close, by
    // contrast, does nothing then.
    if (owner_)
        owner_->closeView(this);
    else
        removeFromParent();
}

void CCBPopupUnionView::close() {
    if (owner_) owner_->closeView(this);
}
