/*
 * Opens and closes the town HUD's popups and leads from the town into other scenes. Most openers
 * go through openPopup, which calls closeView(nullptr) first, so one popup replaces another and
 * the buttons are hidden meanwhile. closeView with a node closes the same things but brings the
 * buttons back. The player information and the daily tips board bypass openPopup and leave the
 * buttons as they are.
 */
#include <utility>

#include "app/scene/SceneMgr.h"
#include "app/text/Language.h"
#include "ccb/activity/CCBPopupActivityView.h"
#include "ccb/miniGame/CCBPopupCheckInView.h"
#include "ccb/pet/CCBPopupEquipPetView.h"
#include "ccb/pet/CCBPopupMergePetView.h"
#include "ccb/pet/CCBPopupSacrificePetView.h"
#include "ccb/runnings/RunningsScene.h"
#include "ccb/setting/CCBPopupSettingView.h"
#include "ccb/tips/CCBPopupDailyTipsView.h"
#include "ccb/union/CCBPopupUnionCheckIn.h"
#include "ccb/union/CCBPopupUnionList.h"
#include "ccb/union/CCBPopupUnionTrainingHouse.h"
#include "ccb/union/CCBPopupUnionView.h"
#include "ccb/union/CCBPopupUnionWarehouse.h"
#include "ccb/union/CCBPopupUnionWorshipTower.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBPopupAlchemyView.h"
#include "ccb/village/CCBPopupPowerChargeView.h"
#include "ccb/village/CCBPopupUserInfo.h"
#include "ccb/village/CCBPopupWorldBossNotiView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/WorldMapScene.h"
#include "ccb/vip/CCBVipView.h"
#include "core/Log.h"
#include "devtools/DebugScene.h"
#include "loading/GotoBossScene.h"
#include "loading/GotoSingleBossScene.h"
#include "loading/GotoUnionScene.h"
#include "net/Network.h"
#include "player/union/UnionMgr.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kVipOnlyToastKey = "UNDEAD_INFO_8";
// The town sites of the systems these openers lead into.
constexpr int kWorldBossSite = CCBPopupDailyTipsView::kWorldBossSite;
constexpr int kBoardGameSite = CCBPopupDailyTipsView::kBoardGameSite;

}  // namespace

// --- closing -------------------------------------------------------------------------------------------------------

void CCBVillage::closeView(engine::Node* node) {
    // The node is tested for null and not otherwise used, so whichever popup is passed, all four
    // slots below are closed. Null also stops the leader's auto-walk and leaves the buttons
    // hidden; a node leaves the walk alone and shows them.
    if (!node) {
        if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->stopAutoFindRoad();
    }
    if (vipView_) vipView_->doScaleActionOnExit();
    vipView_ = nullptr;
    if (tipsView_) tipsView_->doScaleActionOnExit();
    tipsView_ = nullptr;
    if (popup_) popup_->doScaleActionOnExit();
    popup_ = nullptr;
    if (userInfo_) userInfo_->removeFromParent();
    userInfo_ = nullptr;
    applyHiding(node == nullptr);
}

void CCBVillage::applyHiding(bool hide) {
    // Remembered even without a button view, so that getIsHidingAll can still answer.
    hidingAll_ = hide;
    if (!buttonView_) return;
    buttonView_->setIsHidingAll(hide);
    buttonView_->hideAll();
}

// The button view's own state wins where there is one; hidingAll_ is the fallback.
bool CCBVillage::getIsHidingAll() const { return buttonView_ ? buttonView_->getIsHidingAll() : hidingAll_; }

void CCBVillage::setAllMenuHide(bool hide) {
    if (getIsHidingAll() == hide) return;
    applyHiding(hide);
}

// --- opening -------------------------------------------------------------------------------------------------------

template <class Popup, class Prepare>
Popup* CCBVillage::openPopup(Prepare&& prepare) {
    // The old popups are closed before the new one is created. Prepare runs before addChild, so
    // set-up passed that way is done by the time the popup joins the HUD. The result is null if
    // creation failed; otherwise popup_ holds a reference to it.
    closeView(nullptr);
    engine::Ref<Popup> popup = Popup::createView();
    if (!popup) return nullptr;
    std::forward<Prepare>(prepare)(*popup);
    addChild(popup.get());
    popup_ = engine::Ref<CCBBasePopup>(popup.get());
    return popup.get();
}

void CCBVillage::openSettingView() {
    // While isGuideInVillage holds, this opener and the next two do nothing, and popups already
    // open stay.
    if (isGuideInVillage()) return;
    openPopup<CCBPopupSettingView>([this](CCBPopupSettingView& view) { view.initWith(this); });
}

void CCBVillage::openAlchemyView() {
    if (isGuideInVillage()) return;
    if (CCBPopupAlchemyView* view = openPopup<CCBPopupAlchemyView>([](CCBPopupAlchemyView&) {}))
        view->doScaleActionOnEnter();
}

void CCBVillage::openPowerChargeView() {
    if (isGuideInVillage()) return;
    if (CCBPopupPowerChargeView* view = openPopup<CCBPopupPowerChargeView>([](CCBPopupPowerChargeView&) {}))
        view->doScaleActionOnEnter();
}

// The player information opens over the HUD as it stands: the other popups stay and the HUD stays shown.
void CCBVillage::openUserInfoView() {
    // Created before the old one is removed, so a failed creation leaves the old one in place.
    engine::Ref<CCBPopupUserInfo> view = CCBPopupUserInfo::createView();
    if (!view) return;
    if (userInfo_) userInfo_->removeFromParent();
    addChild(view.get(), kShownPopupZ);
    view->initWithParent(this);
    userInfo_ = view.get();
}

void CCBVillage::openActivityView() {
    CCBPopupActivityView* activity = openPopup<CCBPopupActivityView>([](CCBPopupActivityView&) {});
    if (activity) activity->doScaleActionOnEnter();
}

void CCBVillage::openDailyTipsView(bool select) {
    engine::Ref<CCBPopupDailyTipsView> board = CCBPopupDailyTipsView::create(this);
    if (!board) return;
    // An earlier board is taken out at once, without its exit animation, so that two never
    // overlap. closeView is not called, so a popup in popup_ stays open.
    if (tipsView_) tipsView_->removeFromParent();
    addChild(board.get());
    tipsView_ = board;
    if (select) board->setCurButtonTo();
}

void CCBVillage::closeDailyTipsView() {
    // Passing a node rather than null brings the buttons back; closeView closes the other open
    // popups along with the board.
    if (tipsView_) closeView(tipsView_.get());
}

void CCBVillage::setVipView(CCBVipView* view) { vipView_ = view; }

void CCBVillage::openEquipPetView() {
    if (auto* view = openPopup<CCBPopupEquipPetView>([](CCBPopupEquipPetView&) {})) view->doScaleActionOnEnter();
}

void CCBVillage::openMergePetView() {
    if (auto* view = openPopup<CCBPopupMergePetView>([](CCBPopupMergePetView&) {})) view->doScaleActionOnEnter();
}

void CCBVillage::openSacrificePetView() {
    if (auto* view = openPopup<CCBPopupSacrificePetView>([](CCBPopupSacrificePetView&) {}))
        view->doScaleActionOnEnter();
}

void CCBVillage::openUnionListView() {
    CCBPopupUnionList* list = openPopup<CCBPopupUnionList>([this](CCBPopupUnionList& popup) { popup.setOwner(this); });
    if (list) list->doScaleActionOnEnter();
}

void CCBVillage::openUnionView(int unionId) {
    CCBPopupUnionView* view = openPopup<CCBPopupUnionView>([this](CCBPopupUnionView& popup) {
        popup.setName(CCBPopupUnionView::kName);
        popup.setOwner(this);
    });
    if (!view) return;
    view->doScaleActionOnEnter();
    // The popup is up before its data: the details are requested here, and refreshUnionView passes
    // the reply on if the popup is still open. Without a popup no wait starts and nothing is sent.
    ViewHelper::startLoading();
    Network::instance()->showUnionInfo(unionId);
}

void CCBVillage::openUnionCheckInView() {
    CCBPopupUnionCheckIn* checkIn =
        openPopup<CCBPopupUnionCheckIn>([this](CCBPopupUnionCheckIn& popup) { popup.initWithParent(this); });
    if (checkIn) checkIn->doScaleActionOnEnter();
}

void CCBVillage::openUnionWarehouseView() {
    CCBPopupUnionWarehouse* warehouse = openPopup<CCBPopupUnionWarehouse>([](CCBPopupUnionWarehouse&) {});
    if (!warehouse) return;
    warehouse->doScaleActionOnEnter();
    // Set up after it has joined the HUD and started its entrance, as are the worship tower and
    // the training house; the check-in popup gets its set-up before it is added.
    warehouse->initWithParent(this);
}

void CCBVillage::openUnionWorshipTowerView() {
    CCBPopupUnionWorshipTower* tower = openPopup<CCBPopupUnionWorshipTower>([](CCBPopupUnionWorshipTower&) {});
    if (!tower) return;
    tower->doScaleActionOnEnter();
    tower->initWithParent(this);
}

void CCBVillage::openUnionTrainingHouseView(VillageNpc* npc) {
    CCBPopupUnionTrainingHouse* house = openPopup<CCBPopupUnionTrainingHouse>([](CCBPopupUnionTrainingHouse&) {});
    if (!house) return;
    house->doScaleActionOnEnter();
    house->initWithParent(this, npc);
}

void CCBVillage::initMissionDialogView(VillageNpc* npc) {
    openPopup<CCBMissionDialog>([&](CCBMissionDialog& dialog) {
        dialog.initWith(this, npc);
        dialog.setTag(missionDialogCount_);
        // Successive dialogs get different tags: at a count of 3 this one is tagged and logged as
        // 3, and the next gets 4.
        engine::logDebug("CCBVillage::initMissionDialogView dialog %d", missionDialogCount_++);
    });
}

CCBMissionDialog* CCBVillage::getMissionDialog() const { return openPopupOf<CCBMissionDialog>(); }

void CCBVillage::showDailyCheckInView(const pb::PbCheckinStatus& status) {
    CCBPopupCheckInView* calendar =
        openPopup<CCBPopupCheckInView>([&](CCBPopupCheckInView& view) { view.initCheckinView(status); });
    if (calendar) calendar->doScaleActionOnEnter();
    // Added whether or not the calendar could be created.
    if (buttonView_) buttonView_->addDailyCheckInButton();
}

void CCBVillage::checkIn() { Network::instance()->requestDailyCheckInShow(); }

void CCBVillage::openVipView() {
    ViewHelper::showZNToastText(Language::instance()->getText(kVipOnlyToastKey, ""));
    // Closes the open popups and stops the auto-walk, but also hides the buttons; as no popup
    // follows, the next line brings them back.
    closeView(nullptr);
    applyHiding(false);
}

// --- scene changes -------------------------------------------------------------------------------------------------

void CCBVillage::openWorldBossView() {
    // Tested first, so a locked site is refused even when the boss has started.
    if (refuseLockedSite(kWorldBossSite)) return;
    // The town's synchronisation marks a started world boss; the entry then leads into its town from any town, as
    // it is the only way in.
    if (Village::instance()->getBossHasStart()) {
        SceneMgr::instance()->gotoScene(GotoBossScene::create().get());
        return;
    }
    // The notice is a plain child and is not kept in popup_, so closeView does not take it down
    // and the buttons stay as they were.
    engine::Ref<CCBPopupWorldBossNotiView> notice = CCBPopupWorldBossNotiView::createView();
    if (notice) addChild(notice.get());
}

void CCBVillage::openSingleBossView() { SceneMgr::instance()->gotoScene(GotoSingleBossScene::create().get()); }

void CCBVillage::requestOpenWorldMapView() {
    if (currentGuideStep() == GUIDE_STEP_WORLD_MAP_BUTTON) {
        // The guide manager is shared and outlives this scene, so the step to go on with is stored
        // there before the current one is stopped.
        GuideMgr::instance().mNextStep = GUIDE_STEP_WORLD_MAP_CITY;
        GuideMgr::instance().stopGuide();
    }
    Village::instance()->releaseVillage();
    SceneMgr::instance()->gotoScene(WorldMapScene::create().get());
}

void CCBVillage::gotoUnionVillage(int unionId) {
    Village::instance()->leaveVillage();
    // Stored before the scene is made, because GotoUnionScene is created without the id.
    UnionMgr::instance()->setEnterUnionId(unionId);
    SceneMgr::instance()->gotoScene(GotoUnionScene::create().get());
}

void CCBVillage::gotoDebug() {
    engine::Ref<DebugScene> panel = DebugScene::create();
    SceneMgr::instance()->gotoScene(panel.get());
}

void CCBVillage::gotoRunnings() {
    if (refuseLockedSite(kBoardGameSite)) return;
    SceneMgr::instance()->gotoScene(RunningsScene::create().get());
}
