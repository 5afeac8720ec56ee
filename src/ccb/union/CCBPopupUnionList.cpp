/*
 * Shows unions in a scrolling table fed by numbered pages from the server, and sends the player's
 * requests to apply, withdraw, search or create. A page request starts on loading, in a button
 * handler or on scrolling, and passes through requestPage; its reply comes back through
 * handleNetworkData to onPage, which appends the page and redraws the table. mode_ picks the
 * request for the next page, while page_, morePages_ and loadingMore_ hold the paging state these
 * steps share. clearList has to run before the first request of a new mode, or the numbering would
 * go on from the old list.
 */
#include "ccb/union/CCBPopupUnionList.h"

#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/util/StringUtil.h"
#include "ccb/union/CCBPopupInput.h"
#include "ccb/union/CCBUnionListCell.h"
#include "ccb/union/UnionViewText.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CloseViewDelegate.h"
#include "core/Log.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "scene/Layer.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

using unionui::format;
using unionui::text;

namespace {
constexpr const char* kReceiver = "CCBPopupUnionList";
constexpr engine::Color3B kLabelStroke{51, 29, 0};
constexpr float kLabelSize = 28;
}  // namespace

// The strings are the names used by the screen file, so they keep its spelling, such as
// tabelLayer. onLoadCompleted relies on the members being set by the time it runs.
void CCBPopupUnionList::bind(engine::ScreenBindings& b) {
    b.member("buttonLabel", buttonLabel);
    b.member("createUnionButton", createUnionButton);
    b.member("searchUnion", searchUnionButton);
    b.member("switchButton", switchButton);
    b.member("tabelLayer", tabelLayer);
    b.member("inputLayer", inputLayer);
    b.member("titleLabel", titleLabel);
    b.member("searchLabel", searchLabel);
    b.handler("onBackPressed", &CCBPopupUnionList::onBackPressed);
    b.handler("switchAction", &CCBPopupUnionList::switchAction);
    b.handler("createUnion", &CCBPopupUnionList::createUnion);
    b.handler("actionSearchUnion", &CCBPopupUnionList::actionSearchUnion);
}

void CCBPopupUnionList::onLoadCompleted() {
    table_ = engine::TableView::create(this, tabelLayer->getContentSize());
    if (table_) {
        table_->setDirection(engine::ScrollDirection::Vertical);
        table_->setDelegate(this);
        table_->setVerticalFillOrder(engine::TableFillOrder::TopDown);
        table_->setAnchorPoint({0, 0});
        table_->setPosition(0, 0);
        tabelLayer->addChild(table_.get());
    }
    engine::Ref<engine::EditBox> box =
        ViewHelper::createEditBox(text("UNION_INFO_146"), 2, inputLayer->getContentSize());
    if (box) {
        box->setAnchorPoint({0, 0});
        box->setPosition(0, 0);
        inputLayer->addChild(box.get());
        // A plain pointer will do, because inputLayer now holds the box as its child. If no box
        // could be made it stays null, and actionSearchUnion then takes the key as empty.
        searchBox_ = box.get();
    }
    ViewHelper::initTitleWith(titleLabel, text("UNION_INFO_141").c_str());
    ViewHelper::setLabelProperty(buttonLabel, text("UNION_INFO_145").c_str(), engine::colors::white, kLabelStroke,
                                 kLabelSize, unionui::kStrokeWidth);
    ViewHelper::setLabelProperty(searchLabel, text("UNION_INFO_147").c_str(), engine::colors::white, kLabelStroke,
                                 kLabelSize, unionui::kStrokeWidth);
    // Moves page_ from -1 to 0 and asks for the first page of all unions. Its reply also brings
    // the price that createUnion shows.
    loadUnionList();
    ViewHelper::setControlButtonBg(switchButton, engine::ControlState::Selected,
                                   GameCommon::getCcbResroucePath("FastBattle", "ss_button5.png"));
    // A union id of 0 means the player has no union. The button and its label are separate nodes,
    // so both have to be hidden.
    if (UserData::instance()->getUnionId() != 0) {
        createUnionButton->setVisible(false);
        buttonLabel->setVisible(false);
    }
    ViewHelper::addBackground(this);
}

// --- paging --------------------------------------------------------------------------------------------------------

void CCBPopupUnionList::requestPage(void (CCBPopupUnionList::*send)(int page)) {
    // Once the last page is in, nothing is sent and no loading sign is started, since no reply
    // would come to stop it.
    if (!morePages_) return;
    ViewHelper::startLoading();
    // Raised before sending, so that page_ is the number the reply should carry when
    // refreshUnionList compares them. If the request is refused, onPage lowers it again.
    ++page_;
    (this->*send)(page_);
}

// The three senders share one signature so that requestPage can take any of them as a member
// pointer. sendSearch has no room for the key and reads searchKey_, which searchUnion therefore
// stores first.
void CCBPopupUnionList::sendAll(int page) { Network::instance()->loadUnionList(page); }
void CCBPopupUnionList::sendApplied(int page) { Network::instance()->listMyUnionRequest(page); }
void CCBPopupUnionList::sendSearch(int page) { Network::instance()->searchUnion(searchKey_.c_str(), page); }

void CCBPopupUnionList::loadUnionList() { requestPage(&CCBPopupUnionList::sendAll); }
void CCBPopupUnionList::loadRequestUnionList() { requestPage(&CCBPopupUnionList::sendApplied); }

void CCBPopupUnionList::searchUnion(const std::string& key) {
    searchKey_ = key;
    requestPage(&CCBPopupUnionList::sendSearch);
}

// Continues whichever list is showing. In search mode it passes the stored key back in, so later
// pages use the key of the last search and not what the edit box holds now.
void CCBPopupUnionList::nextPage() {
    if (mode_ == MODE_APPLIED)
        loadRequestUnionList();
    else if (mode_ == MODE_SEARCH)
        searchUnion(searchKey_);
    else
        loadUnionList();
}

// The rows point into the pages, so the emptied list is shown at once.
void CCBPopupUnionList::clearList() {
    pages_.clear();
    // The previous list may have reached its end, and requestPage would then refuse to load the
    // new one.
    morePages_ = true;
    page_ = -1;
    // A reply to an apply or withdraw sent before the clearing then finds no row to mark.
    appliedUnionId_ = 0;
    reload();
}

// An empty page ends the paging as a short one does, so that the end of the list stops asking.
void CCBPopupUnionList::refreshUnionList(const pb::PbPlayerUnionList& list) {
    UserData::instance()->mutableStatus().unionId = list.playerunionid();
    // A wrong page number is only logged; the page is still appended, so rows follow the order of
    // arrival.
    if (list.page() != page_) engine::log("获取军团列表错误！page = %d, mPage = %d", list.page(), page_);
    pages_.push_back(list);
    const int count = list.playerunionlist_size();
    // With 10 rows to a page, a reply of 10 leaves paging open and a reply of 7 ends it. A list of
    // exactly 20 unions needs a third, empty reply before it ends.
    if (count == 0 || count % kPageSize != 0) morePages_ = false;
    reload();
}

// The division holds because a short page ends the paging, so only the last one can be short. With
// pages of 10, 10 and 3, row 22 is index 2 of page 2, while row 23 gives index 3 and so null. The
// pointer leads into pages_ and must not be kept once pages_ changes.
const pb::PbPlayerUnion* CCBPopupUnionList::getUnionData(int row) const {
    if (row < 0) return nullptr;
    const auto page = static_cast<std::size_t>(row / kPageSize);
    const int index = row % kPageSize;
    if (page >= pages_.size() || index >= pages_[page].playerunionlist_size()) return nullptr;
    return &pages_[page].playerunionlist(index);
}

void CCBPopupUnionList::reload() {
    if (table_) table_->reloadData();
    // Reloading can create new rows with buttons of their own, so the touch order is worked out
    // again.
    updateChildrenTouchPriority();
}

void CCBPopupUnionList::scrollViewDidScroll(engine::ScrollView* view) {
    if (loadingMore_ || !view) return;
    const engine::Point offset = view->getContentOffset();
    const engine::Size content = view->getContentSize();
    const engine::Size size = view->getViewSize();
    engine::logDebug("CCBPopupUnionList::scrollViewDidScroll offset(%f, %f), contenSize(%f,%f),viewSize(%f,%f)",
                     offset.x, offset.y, content.width, content.height, size.width, size.height);
    // A vertical offset of exactly 0 is taken as the end of the list; at any other offset nothing
    // is loaded.
    if (offset.y != 0) return;
    nextPage();
    engine::logDebug("loading data");
    // Blocks further scroll events until onPage clears it, so one stay at the end asks for one
    // page. It is set even when nextPage sent nothing because the list is complete; scrolling then
    // stays quiet until a reply for another list arrives.
    loadingMore_ = true;
}

// --- the table -----------------------------------------------------------------------------------------------------

engine::Size CCBPopupUnionList::cellSizeForTable(engine::TableView* table) {
    return engine::Size(table->getViewSize().width, kCellHeight);
}

unsigned CCBPopupUnionList::numberOfCellsInTableView(engine::TableView*) {
    unsigned rows = 0;
    for (const pb::PbPlayerUnionList& page : pages_) rows += static_cast<unsigned>(page.playerunionlist_size());
    return rows;
}

engine::Ref<engine::TableViewCell> CCBPopupUnionList::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    // Handlers are attached only when a cell is first built. A reused cell keeps its row and
    // handlers and is merely refilled below, so handlers don't pile up.
    if (!cell) {
        cell = engine::TableViewCell::create();
        if (engine::Ref<CCBUnionListCell> row = CCBUnionListCell::createView()) {
            // The handlers hold the popup weakly, so a cell doesn't keep it alive and a press
            // after it is gone does nothing.
            engine::Weak<CCBPopupUnionList> alive(this);
            row->getButton(1)->addHandler(engine::ControlEvent::TouchUpInside,
                                          [alive](engine::Object* sender, unsigned event) {
                                              if (alive) alive->buttonAction1(sender, event);
                                          });
            row->getButton(2)->addHandler(engine::ControlEvent::TouchUpInside,
                                          [alive](engine::Object* sender, unsigned event) {
                                              if (alive) alive->buttonAction2(sender, event);
                                          });
            cell->addChild(row.get(), 0, kCellTag);
        }
    }
    auto* row = dynamic_cast<CCBUnionListCell*>(cell->getChildByTag(kCellTag));
    // Reached when the row view couldn't be created: the table still gets a cell, but a blank one.
    if (!row) {
        engine::log("CCBPopupUnionList::tableCellAtIndex error idx = %u", idx);
        return cell;
    }
    row->refreshBy(getUnionData(static_cast<int>(idx)), static_cast<int>(idx));
    return cell;
}

// --- buttons -------------------------------------------------------------------------------------------------------

void CCBPopupUnionList::buttonAction1(engine::Object* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    auto* button = dynamic_cast<engine::Button*>(sender);
    // The button's tag is read as the row number, and a row past the pages ends the press here.
    const pb::PbPlayerUnion* chosen = button ? getUnionData(button->getTag()) : nullptr;
    if (!chosen) return;
    // Stored before sending, so that onApplied can find this union by id even if more pages have
    // arrived meanwhile.
    appliedUnionId_ = chosen->unionid();
    ViewHelper::startLoading();
    // The same button applies or withdraws, depending on the flag that onApplied updates after
    // each accepted reply.
    if (chosen->hadreq())
        Network::instance()->cannelApproveUnion(chosen->unionid());
    else
        Network::instance()->applyJoinUnion(chosen->unionid());
}

void CCBPopupUnionList::buttonAction2(engine::Object* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    auto* button = dynamic_cast<engine::Button*>(sender);
    const pb::PbPlayerUnion* chosen = button ? getUnionData(button->getTag()) : nullptr;
    if (chosen && owner_) owner_->gotoUnionVillage(chosen->unionid());
}

void CCBPopupUnionList::switchAction(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    clearList();
    // Only the applied list switches back to all unions; from a search the button leads to the
    // applied list, just as it does from all unions.
    if (mode_ == MODE_APPLIED) {
        mode_ = MODE_ALL;
        switchButton->setSelected(false);
        engine::logDebug("CCBPopupUnionList::switchAction 1111");
        loadUnionList();
    } else {
        mode_ = MODE_APPLIED;
        switchButton->setSelected(true);
        engine::logDebug("CCBPopupUnionList::switchAction 2222");
        loadRequestUnionList();
    }
}

void CCBPopupUnionList::actionSearchUnion(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    const std::string key = StringUtil::trim(searchBox_ ? searchBox_->getText() : std::string());
    // Returns before anything is changed, so a blank or all-space key leaves the current list and
    // mode in place.
    if (key.empty()) {
        ViewHelper::showZNToastText(text("UNION_INFO_148"));
        return;
    }
    mode_ = MODE_SEARCH;
    // The selected look belongs to the applied list, which a search leaves.
    switchButton->setSelected(false);
    clearList();
    searchUnion(key);
}

void CCBPopupUnionList::createUnion(engine::Button*, unsigned) {
    engine::Ref<CCBPopupInput> input = CCBPopupInput::createView();
    if (!input) return;
    // The popup reports the typed name back through inputViewTouched. The price is 0 until the
    // first reply for all unions has been read.
    input->initBy(this, format("UNION_INFO_151", {static_cast<long long>(creationCost_)}).c_str());
    if (engine::Node* parent = getParent()) parent->addChild(input.get());
}

void CCBPopupUnionList::inputViewTouched(const char* name) { createUnionWidth(name); }

void CCBPopupUnionList::createUnionWidth(const char* name) {
    ViewHelper::startLoading();
    Network::instance()->createUnion(name);
}

void CCBPopupUnionList::onBackPressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // A parent that can close views is left to do it; under any other parent the popup removes
    // itself.
    if (auto* hud = dynamic_cast<CloseViewDelegate*>(getParent()))
        hud->closeView(this);
    else
        removeFromParent();
}

// --- replies -------------------------------------------------------------------------------------------------------

void CCBPopupUnionList::handleNetworkData(pb::Result* result) {
    if (!result) return;
    switch (result->cmd()) {
        case pb::CmdTypeUnionList:
            return onPage(*result, true);
        case pb::CmdTypeSearchUnion:
        case pb::CmdTypeMyUnionRequestList:
            return onPage(*result, false);
        case pb::CmdTypeCreateUnion: {
            pb::PbPlayerUnionDesInfo info;
            if (!reply::take(*result, info, kReceiver, reply::Busy::kHide)) return;
            // Founding a union leads straight to its town, by the id the server has just given.
            if (owner_) owner_->gotoUnionVillage(info.playerunion().unionid());
            return;
        }
        case pb::CmdTypeApplyJoinUnion:
            return onApplied(*result, true);
        case pb::CmdTypeCancelApproveUnion:
            return onApplied(*result, false);
        default:
            return;
    }
}

// A refused page gives its number back and lets scrolling ask again, so the list stays as it was and can go on.
void CCBPopupUnionList::onPage(const pb::Result& result, bool listAll) {
    if (!reply::accepted(result, reply::Busy::kHide)) {
        // Page 3 refused puts page_ back to 2, so the next request asks for 3 again. The test
        // keeps page_ from falling below its starting value of -1.
        if (page_ >= 0) --page_;
        loadingMore_ = false;
        return;
    }
    pb::PbPlayerUnionList list;
    if (!reply::parse(result, list, kReceiver)) {
        if (page_ >= 0) --page_;
        loadingMore_ = false;
        return;
    }
    refreshUnionList(list);
    // The price is read only from replies for all unions, so search and applied pages leave the
    // known one alone.
    if (listAll) creationCost_ = list.createunioncoin();
    loadingMore_ = false;
}

// Searches every page by id, since rows may have been cleared or added since the press. The result
// points into pages_ so that the caller can change the entry in place.
pb::PbPlayerUnion* CCBPopupUnionList::appliedUnion() {
    if (appliedUnionId_ == 0) return nullptr;
    for (pb::PbPlayerUnionList& page : pages_)
        for (pb::PbPlayerUnion& entry : *page.mutable_playerunionlist())
            if (entry.unionid() == appliedUnionId_) return &entry;
    return nullptr;
}

void CCBPopupUnionList::onApplied(const pb::Result& result, bool applied) {
    // This answer is handled before reply::accepted, so the loading sign started by buttonAction1
    // has to be stopped here by hand.
    if (result.code() != pb::CODE_SUCCESS && applied && result.code() == kCodeAlreadyApplied) {
        ViewHelper::stopLoading();
        ViewHelper::showZNToastText(text("UNION_INFO_79"));
        return;
    }
    if (!reply::accepted(result, reply::Busy::kHide)) return;
    if (applied) engine::logDebug("1111111");
    if (pb::PbPlayerUnion* entry = appliedUnion()) {
        // Changes the stored entry, and the reload below redraws its row from it. A withdrawn
        // union therefore stays in the applied list, with its flag cleared, until that list is
        // loaded anew.
        entry->set_hadreq(applied);
        if (applied) engine::logDebug("222222");
    }
    if (applied) engine::logDebug("333333");
    ViewHelper::showZNToastText(text(applied ? "UNION_INFO_80" : "UNION_INFO_81"));
    reload();
}
