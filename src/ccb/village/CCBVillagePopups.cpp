#include "app/Pending.h"
#include "app/scene/GotoBossScene.h"
#include "app/scene/GotoSingleBossScene.h"
#include "app/scene/GotoUnionScene.h"
#include "app/scene/SceneMgr.h"
#include "app/text/Language.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBPopupWorldBossNotiView.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "net/Network.h"
#include "player/union/UnionMgr.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "town/WorldMapScene.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kVipOnlyToastKey = "UNDEAD_INFO_8";

}  // namespace

// --- closing -------------------------------------------------------------------------------------------------------

void CCBVillage::closeView(engine::Node* node) {
    if (!node) {
        if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->stopAutoFindRoad();
    }
    if (userInfo_) {
        userInfo_->removeFromParent();
        userInfo_ = nullptr;
    }
    for (engine::Ref<CCBBasePopup>* slot :
         {&settingView_, &unionView_, &unionList_, &unionCheckIn_, &unionWarehouse_, &unionTrainingHouse_,
          &unionWorshipTower_, &vipView_, &dailyTipsView_, &checkInView_, &powerChargeView_, &alchemyView_,
          &petEquipView_, &petMergeView_, &petSacrificeView_, &missionDialog_, &activityView_}) {
        if (*slot) (*slot)->doScaleActionOnExit();
        *slot = nullptr;
    }
    applyHiding(node == nullptr);
}

void CCBVillage::applyHiding(bool hide) {
    hidingAll_ = hide;
    if (!buttonView_) return;
    buttonView_->setIsHidingAll(hide);
    buttonView_->hideAll();
}

bool CCBVillage::getIsHidingAll() const { return buttonView_ ? buttonView_->getIsHidingAll() : hidingAll_; }

void CCBVillage::setAllMenuHide(bool hide) {
    if (getIsHidingAll() == hide) return;
    applyHiding(hide);
}

// --- opening -------------------------------------------------------------------------------------------------------

void CCBVillage::openSettingView() {
    if (isGuideInVillage()) return;
    closeView(nullptr);
    pending("CCBPopupSettingView::create");
}

void CCBVillage::openAlchemyView() {
    if (isGuideInVillage()) return;
    closeView(nullptr);
    pending("CCBPopupAlchemyView::createView");
}

void CCBVillage::openPowerChargeView() {
    if (isGuideInVillage()) return;
    closeView(nullptr);
    pending("CCBPopupPowerChargeView::createView");
}

void CCBVillage::openActivityView() {
    closeView(nullptr);
    pending("CCBPopupActivityView::createView");
}

void CCBVillage::openDailyTipsView(bool) { pending("CCBPopupDailyTipsView::create"); }

void CCBVillage::closeDailyTipsView() {
    if (dailyTipsView_) closeView(dailyTipsView_.get());
}

void CCBVillage::openEquipPetView() {
    closeView(nullptr);
    pending("CCBPopupEquipPetView::createView");
}

void CCBVillage::openMergePetView() {
    closeView(nullptr);
    pending("CCBPopupMergePetView::createView");
}

void CCBVillage::openSacrificePetView() {
    closeView(nullptr);
    pending("CCBPopupSacrificePetView::createView");
}

void CCBVillage::openUnionListView() {
    closeView(nullptr);
    pending("CCBPopupUnionList::createView");
}

void CCBVillage::openUnionView(int unionId) {
    closeView(nullptr);
    pending("CCBPopupUnionView::createView");
    ViewHelper::startLoading();
    Network::instance()->showUnionInfo(unionId);
}

void CCBVillage::openUnionCheckInView() {
    closeView(nullptr);
    pending("CCBPopupUnionCheckIn::createView");
}

void CCBVillage::openUnionWarehouseView() {
    closeView(nullptr);
    pending("CCBPopupUnionWarehouse::createView");
}

void CCBVillage::openUnionWorshipTowerView() {
    closeView(nullptr);
    pending("CCBPopupUnionWorshipTower::createView");
}

void CCBVillage::initMissionDialogView(VillageNpc* npc) {
    closeView(nullptr);
    engine::Ref<CCBMissionDialog> dialog = CCBMissionDialog::createView();
    if (!dialog) return;
    dialog->initWith(this, npc);
    dialog->setTag(missionDialogCount_);
    engine::log("CCBVillage::initMissionDialogView dialog %d", missionDialogCount_++);
    addChild(dialog.get());
    missionDialog_ = engine::Ref<CCBBasePopup>(dialog.get());
}

CCBMissionDialog* CCBVillage::getMissionDialog() const { return dynamic_cast<CCBMissionDialog*>(missionDialog_.get()); }

void CCBVillage::openUnionTrainingHouseView(VillageNpc*) {
    closeView(nullptr);
    pending("CCBPopupUnionTrainingHouse::createView");
}

void CCBVillage::showDailyCheckInView(const pb::PbCheckinStatus&) {
    closeView(nullptr);
    pending("CCBPopupCheckInView::initCheckinView");
    if (buttonView_) buttonView_->addDailyCheckInButton();
}

void CCBVillage::checkIn() { Network::instance()->requestDailyCheckInShow(); }

void CCBVillage::openVipView() {
    ViewHelper::showZNToastText(Language::instance()->getText(kVipOnlyToastKey, ""));
    closeView(nullptr);
    applyHiding(false);
}

// --- scene changes -------------------------------------------------------------------------------------------------

void CCBVillage::openWorldBossView() {
    if (Village::instance()->isBossVillage() && Village::instance()->getBossHasStart()) {
        SceneMgr::instance()->gotoScene(GotoBossScene::create().get());
        return;
    }
    engine::Ref<CCBPopupWorldBossNotiView> notice = CCBPopupWorldBossNotiView::createView();
    if (notice) addChild(notice.get());
}

void CCBVillage::openSingleBossView() { SceneMgr::instance()->gotoScene(GotoSingleBossScene::create().get()); }

void CCBVillage::requestOpenWorldMapView() {
    if (currentGuideStep() == GUIDE_WORLD_MAP) {
        GuideMgr::instance().mNextStep = GUIDE_WORLD_MAP_NEXT;
        GuideMgr::instance().stopGuide();
    }
    Village::instance()->releaseVillage();
    SceneMgr::instance()->gotoScene(WorldMapScene::create().get());
}

void CCBVillage::gotoUnionVillage(int unionId) {
    Village::instance()->leaveVillage();
    UnionMgr::instance()->setEnterUnionId(unionId);
    SceneMgr::instance()->gotoScene(GotoUnionScene::create().get());
}

void CCBVillage::gotoDebug() { pending("DebugScene::create"); }

void CCBVillage::gotoRunnings() { pending("RunningsScene::create"); }
