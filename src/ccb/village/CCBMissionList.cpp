/*
 * Runs a popup with two tabs over one table, whose rows are read straight from the team leader's
 * lists. Opening it or choosing a tab sets currentTab_, and a request goes out if needed. The
 * reply only marks its list as loaded and reloads the table, as its content is not decoded here.
 * The tutorial guide is woven in: one of its steps blocks the buttons, and building new cells can
 * start or stop a step.
 */
#include "ccb/village/CCBMissionList.h"

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "ccb/village/CCBMissionCell.h"
#include "core/Log.h"
#include "net/Network.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kTitleKey = "MISSION_INFO_35";
constexpr const char* kReceivedKey = "MISSION_INFO_36";
constexpr const char* kReceivableKey = "MISSION_INFO_37";

int guideStep() { return GuideMgr::instance().mGuideStep; }

void setTabTitle(engine::Button* button, const char* key) {
    if (button) ViewHelper::setControlButtonTitle(button, Language::instance()->getText(key, ""));
}

}  // namespace

CCBMissionList::CCBMissionList() = default;
CCBMissionList::~CCBMissionList() = default;

engine::Ref<CCBMissionList> CCBMissionList::createView() {
    return ::createView<CCBMissionList>({{kAlternateClass, CCBMissionListLoader::loader()}});
}

void CCBMissionList::bind(engine::ScreenBindings& b) {
    b.member("bt_close", bt_close);
    b.member("bt_mission1", bt_mission1);
    b.member("bt_mission2", bt_mission2);
    b.member("table_view_layer", table_view_layer);
    b.member("lb_title", lb_title);
    b.handler("onClose", &CCBMissionList::onClose);
    b.handler("onSwapMission", &CCBMissionList::onSwapMission);
}

void CCBMissionList::onLoadCompleted() {
    ViewHelper::initTitleWith(lb_title, Language::instance()->getText(kTitleKey, ""));
    setTabTitle(bt_mission1, kReceivedKey);
    setTabTitle(bt_mission2, kReceivableKey);
    // The table comes first: its first reload already shows what the leader holds for the default
    // tab, before any reply.
    initTableView();
    selectPage(kReceived);
    request(kReceived);
    // The step after the first draw sends the player here; without the list's own step to follow it ends on
    // opening, as nothing else would end it and it refuses every other touch of the town.
    if (guideStep() == GUIDE_STEP_MISSION_BUTTON_AGAIN && !Village::instance()->shouldMissonGuideAni())
        GuideMgr::instance().stopGuide();
}

void CCBMissionList::initTableView() {
    table_ = engine::TableView::create(this, table_view_layer->getContentSize());
    // Creation can fail, so the later uses of table_ check it for null.
    if (!table_) return;
    table_->setDelegate(this);
    table_->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    table_->reloadData();
    table_->setPosition(0, 0);
    table_view_layer->addChild(table_.get());
}

// Changes only the highlights and currentTab_. Callers reload or request on their own, and a
// reload must come after this because rowsOfTab depends on currentTab_.
void CCBMissionList::selectPage(int tab) {
    bt_mission1->setHighlighted(tab == kReceived);
    bt_mission2->setHighlighted(tab == kReceivable);
    currentTab_ = tab;
}

void CCBMissionList::request(int tab) {
    if (tab == kReceived) {
        loadReceivedMissionList();
    } else {
        loadAllcanReceiveMissionList();
    }
}

void CCBMissionList::loadReceivedMissionList() {
    ViewHelper::startLoading();
    Network::instance()->getCurMissionList();
}

void CCBMissionList::loadAllcanReceiveMissionList() {
    ViewHelper::startLoading();
    Network::instance()->getAllCanReceiveMissions();
}

void CCBMissionList::swapPage(int tab) {
    // Unlike onSwapMission, this asks for the list again even if it is already loaded.
    if (tab != kReceived && tab != kReceivable) return;
    selectPage(tab);
    request(tab);
}

void CCBMissionList::onSwapMission(engine::Button* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // During this guide step the player must use a row of the list, so both tabs and the close
    // button do nothing but play their sound.
    if (guideStep() == GUIDE_STEP_MISSION_LIST_CELL) return;
    const int tab = sender == bt_mission1 ? kReceived : kReceivable;
    selectPage(tab);
    // A list is fetched on the first visit to its tab. Going back to a loaded tab costs no
    // request.
    if (!isLoaded(tab)) request(tab);
    // Shows the leader's current rows for the new tab at once; a reply still on its way reloads
    // the table again.
    if (table_) table_->reloadData();
}

void CCBMissionList::handleNetworkData(pb::Result* result) {
    if (!result) return;
    const int cmd = result->cmd();
    if (cmd != pb::CmdTypePlayerMissionList && cmd != pb::CmdTypePlayerCanRecMission) return;
    engine::logDebug(cmd == pb::CmdTypePlayerMissionList ? "CmdTypePlayerMissionList" : "CmdTypePlayerCanRecMission");
    ViewHelper::stopLoading();
    // A refused reply leaves the flag unset, so the next press on that tab asks again.
    if (!reply::accepted(*result)) return;
    (cmd == pb::CmdTypePlayerMissionList ? receivedLoaded_ : receivableLoaded_) = true;
    // Reloads whichever tab is open, even when the reply belongs to the other one.
    if (table_) table_->reloadData();
    updateChildrenTouchPriority();
}

void CCBMissionList::onClose(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (guideStep() == GUIDE_STEP_MISSION_LIST_CELL) return;
    close();
}

// The popup does not remove itself; it queues an action and stays until that is carried out.
void CCBMissionList::close() {
    ActionManager::instance()->addAction(std::make_unique<Action>(ACTION_CLOSE_MISSION_LIST));
}

// Gives a pointer to the leader's own list, not a copy, so it is fetched anew for each use and not
// kept. Null means there is no leader, which the table shows as zero rows.
const std::vector<engine::Ref<MissionData>>* CCBMissionList::rowsOfTab() const {
    const VillagePlayer* leader = Village::instance()->getTeamLeader();
    if (!leader) return nullptr;
    return currentTab_ == kReceived ? &leader->getReceiveMissionList() : &leader->getAllCanReceiveMissions();
}

unsigned CCBMissionList::numberOfCellsInTableView(engine::TableView*) {
    const auto* rows = rowsOfTab();
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    engine::logDebug("----------missions count=%d", count);
    return static_cast<unsigned>(count);
}

engine::Size CCBMissionList::tableCellSizeForIndex(engine::TableView*, unsigned) { return {kRowWidth, kRowHeight}; }

engine::Ref<engine::TableViewCell> CCBMissionList::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A reused cell already carries its row view under kCellTag and skips this whole block,
    // including the guide steps, so those run only when a new cell is built.
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        engine::Ref<CCBMissionCell> row = CCBMissionCell::createView();
        if (row) {
            row->setPosition(kCellX, 0);
            cell->addChild(row.get(), 0, kCellTag);
        }
        // The first row built while the mission guide is due starts the list's own step. Any other
        // new cell ends the steps that pointed at the mission button, as the list is now open.
        if (idx == 0 && Village::instance()->shouldMissonGuideAni()) {
            GuideMgr::instance().startGuide(GUIDE_STEP_MISSION_LIST_CELL);
        } else {
            const int step = guideStep();
            if (step == GUIDE_STEP_MISSION_BUTTON || step == GUIDE_STEP_MISSION_BUTTON_NEW)
                GuideMgr::instance().stopGuide();
        }
    }
    const auto* rows = rowsOfTab();
    auto* row = cell->getChildByTag<CCBMissionCell>(kCellTag);
    // The index is checked again because the leader's list can change between the count and this
    // call. The data is set on every pass, as a reused cell still shows its former mission.
    if (row && rows && idx < rows->size()) row->setMissionData((*rows)[idx].get());
    return cell;
}
