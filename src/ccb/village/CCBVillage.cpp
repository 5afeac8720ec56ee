#include "ccb/village/CCBVillage.h"

#include <map>
#include <memory>

#include "app/Pending.h"
#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "core/Log.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "scene/Layer.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kVipOnlyToastKey = "UNDEAD_INFO_8";

}  // namespace

engine::Ref<CCBVillage> CCBVillage::createView() {
    engine::Ref<CCBVillage> hud = ::createView<CCBVillage>();
    if (!hud) return nullptr;
    pending("CCBVillageButtonView::create");
    pending("GuideMgr::setButtonView");
    return hud;
}

CCBVillage::CCBVillage() {
    mapLayer_ = engine::make<engine::Layer>();
    if (mapLayer_->init()) {
        mapLayer_->setContentSize({kScreenWidth, kScreenHeight});
        mapLayer_->setPosition({0, 0});
    }
    pending("Village::setModelParentNode");
}

CCBVillage::~CCBVillage() = default;

void CCBVillage::onLoadCompleted() {
    // The map layer is the HUD's first child, under every button and popup.
    addChild(mapLayer_.get());
    pending("Camera::initCamera");
    pending("CCBVillage::initUI");
    pending("VillageTouchLayer::create");
    pending("PopupChatButtonView::create");
}

void CCBVillage::update(float) {
    pending("Village::getTeamLeader");
    pending("ClickSprite::stopClickSpriteWithOption");
}

// --- tutorial ------------------------------------------------------------------------------------------------------

int CCBVillage::currentGuideStep() const {
    pending("GuideMgr::getCurStep");
    return GUIDE_NONE;
}

bool CCBVillage::isGuideInVillage() const { return currentGuideStep() != GUIDE_NONE; }

// --- dispatch ------------------------------------------------------------------------------------------------------

CCBVillage::TagHandler CCBVillage::handlerOf(int tag) {
    static const std::map<int, TagHandler> handlers = {
        {TAG_PLAYER, &CCBVillage::onPlayer},
        {TAG_BAG, &CCBVillage::onBag},
        {TAG_TEAM, &CCBVillage::onTeam},
        {TAG_FRIENDS, &CCBVillage::onFriends},
        {TAG_EQUIPMENT, &CCBVillage::onEquipment},
        {TAG_UNION, &CCBVillage::onUnion},
        {TAG_SETTINGS, &CCBVillage::openSettingView},
        {TAG_WORLD_MAP, &CCBVillage::requestOpenWorldMapView},
        {TAG_CHECK_IN, &CCBVillage::checkIn},
        {TAG_MISSION, &CCBVillage::onMission},
        {TAG_SKILLS, &CCBVillage::onSkills},
        {TAG_PETS, &CCBVillage::onPets},
        {TAG_DAILY_REWARDS, &CCBVillage::onDailyRewards},
        {TAG_DAILY_REWARDS_2, &CCBVillage::onDailyRewards},
        {TAG_TIPS, &CCBVillage::onTips},
        {TAG_PUB, &CCBVillage::onPub},
        {TAG_LOGOUT, &CCBVillage::onLogout},
        {TAG_UNION_CHECK_IN, &CCBVillage::openUnionCheckInView},
        {TAG_PET_SACRIFICE, &CCBVillage::openSacrificePetView},
        {TAG_PET_MERGE, &CCBVillage::openMergePetView},
        {TAG_PET_EQUIP, &CCBVillage::openEquipPetView},
        {TAG_DRAW, &CCBVillage::onDraw},
        {TAG_SHOP, &CCBVillage::onShop},
        {TAG_VIP, &CCBVillage::openVipView},
        {TAG_LEVEL_PACK, &CCBVillage::onLevelPack},
        {TAG_ONLINE_REWARD, &CCBVillage::onOnlineReward},
        {TAG_USER_INFO, &CCBVillage::onUserInfo},
        {TAG_TIPS_GUIDE, &CCBVillage::onTipsGuide},
        {TAG_ARENA, &CCBVillage::onArena},
        {TAG_WORLD_BOSS, &CCBVillage::openWorldBossView},
        {TAG_SINGLE_BOSS, &CCBVillage::openSingleBossView},
    };
    auto found = handlers.find(tag);
    return found == handlers.end() ? nullptr : found->second;
}

void CCBVillage::handleActionByTag(int tag) {
    engine::log("CCBVillage::handleActionByTag tag=%d", tag);
    pending("GuideMgr::canTouchButton");
    if (TagHandler handler = handlerOf(tag)) {
        (this->*handler)();
    } else {
        ViewHelper::showZNToastText(kUnknownTagText);
    }
}

void CCBVillage::post(int type, int first, int second, int guideStep) {
    auto action = std::make_unique<Action>(type);
    action->iParam1 = first;
    action->iParam2 = second;
    action->iParam7 = guideStep;
    ActionManager::instance()->addAction(std::move(action));
}

void CCBVillage::onPlayer() {
    const int step = currentGuideStep();
    if (step == GUIDE_PLAYER_VIEW) return post(ACTION_OPEN_CHARACTER_VIEW, 0, 2, 15);
    if (step == GUIDE_PLAYER_VIEW_2) return post(ACTION_OPEN_CHARACTER_VIEW, 0, 3, 20);
    post(ACTION_OPEN_CHARACTER_VIEW, 0, 1);
}

void CCBVillage::onBag() { post(ACTION_OPEN_BAG, -1, -1, currentGuideStep() == GUIDE_BAG ? 113 : -1); }

void CCBVillage::onTeam() {
    const int step = currentGuideStep();
    const int next = step == GUIDE_TEAM ? 74 : step == GUIDE_TEAM_2 ? 76 : -1;
    post(ACTION_OPEN_TEAM_SELECT, 0, -1, next);
}

void CCBVillage::onFriends() {
    pending("Village::isUnlocked");
    post(ACTION_OPEN_FRIENDS, -1, -1, currentGuideStep() == GUIDE_FRIENDS ? 99 : -1);
    Network::instance()->loadSoceityList(2, 0, false);
    ViewHelper::startLoading();
}

void CCBVillage::onEquipment() {
    switch (currentGuideStep()) {
        case GUIDE_EQUIP_FIRST:
            post(ACTION_OPEN_EQUIPMENT, 0, 4);
            pending("GuideMgr::setWaitingStep");
            return;
        case GUIDE_EQUIP_SECOND:
            post(ACTION_OPEN_EQUIPMENT, 0, 2);
            pending("GuideMgr::startGuide");
            return;
        case GUIDE_EQUIP_THIRD:
            post(ACTION_OPEN_EQUIPMENT, 0, 3);
            pending("GuideMgr::startGuide");
            return;
        default:
            post(ACTION_OPEN_EQUIPMENT);
    }
}

void CCBVillage::onUnion() {
    const int unionId = UserData::instance()->getUnionId();
    if (unionId != 0) {
        gotoUnionVillage(unionId);
    } else {
        openUnionListView();
    }
}

void CCBVillage::onMission() {
    if (hidingAll_) {
        engine::log("CCBVillage::handleActionByTag the mission button is ignored while the HUD is hidden");
        return;
    }
    pending("CCBVillageButtonView::getMissionButtonType");
}

void CCBVillage::onSkills() { post(ACTION_OPEN_SKILLS, -1, -1, currentGuideStep() == GUIDE_SKILLS ? 79 : -1); }

void CCBVillage::onPets() { pending("CCBVillageButtonView::showPetMenu"); }

void CCBVillage::onDailyRewards() { post(ACTION_OPEN_DAILY_REWARDS); }

void CCBVillage::onTips() { openDailyTipsView(false); }

void CCBVillage::onPub() {
    const int step = currentGuideStep();
    if (step == GUIDE_PUB) {
        post(ACTION_OPEN_PUB, -1, -1, 56);
        pending("CCBVillageButtonView::moveBesidesAndShowButton");
        return;
    }
    post(ACTION_OPEN_PUB, -1, -1, step == GUIDE_PUB_2 ? 60 : -1);
    if (step == GUIDE_PUB_2) pending("GuideMgr::stopGuide");
}

void CCBVillage::onLogout() {
    ViewHelper::startLoading();
    Network::instance()->logout();
}

void CCBVillage::onDraw() {
    if (currentGuideStep() == GUIDE_DRAW) pending("PlayerInfoMgr::isJobUnlocked");
    post(ACTION_OPEN_FRAGMENT_DRAW);
}

void CCBVillage::onShop() {
    ViewHelper::startLoading();
    Network::instance()->loadShopData(-1);
    if (currentGuideStep() == GUIDE_SHOP) pending("GuideMgr::setWaitingStep");
}

void CCBVillage::onLevelPack() { Network::instance()->refreshUse(REFRESH_LEVEL_PACK); }

void CCBVillage::onOnlineReward() {
    ViewHelper::startLoading();
    Network::instance()->refreshUse(REFRESH_ONLINE_REWARD);
}

void CCBVillage::onUserInfo() { pending("CCBPopupUserInfo::initWithParent"); }

void CCBVillage::onTipsGuide() {
    const int step = currentGuideStep();
    if (step == GUIDE_TIPS || step == GUIDE_TIPS_2) pending("GuideMgr::setWaitingStep");
    openDailyTipsView(false);
}

void CCBVillage::onArena() { pending("ArenaMgr::openArena"); }

// --- popups --------------------------------------------------------------------------------------------------------

void CCBVillage::closeView(engine::Node* node) {
    if (!node) pending("VillagePlayer::stopAutoFindRoad");
    if (userInfo_) {
        userInfo_->removeFromParent();
        userInfo_ = nullptr;
    }
    for (engine::Ref<CCBBasePopup>* slot :
         {&settingView_, &unionViews_[0], &unionViews_[1], &unionViews_[2], &unionViews_[3], &unionViews_[4],
          &unionViews_[5], &vipView_, &dailyTipsView_, &checkInView_, &powerChargeView_, &alchemyView_, &petViews_[0],
          &petViews_[1], &petViews_[2], &missionDialog_, &activityView_}) {
        if (*slot) (*slot)->doScaleActionOnExit();
        *slot = nullptr;
    }
    applyHiding(node == nullptr);
}

void CCBVillage::keepPopup(engine::Ref<CCBBasePopup>& slot, engine::Ref<CCBBasePopup> popup) {
    if (!popup) return;
    addChild(popup.get());
    popup->doScaleActionOnEnter();
    slot = std::move(popup);
}

void CCBVillage::applyHiding(bool hide) {
    hidingAll_ = hide;
    pending("CCBVillageButtonView::hideAll");
}

void CCBVillage::setAllMenuHide(bool hide) {
    if (hidingAll_ == hide) return;
    applyHiding(hide);
}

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

void CCBVillage::checkIn() { Network::instance()->requestDailyCheckInShow(); }

void CCBVillage::openVipView() {
    ViewHelper::showZNToastText(Language::instance()->getText(kVipOnlyToastKey, nullptr));
    closeView(nullptr);
    applyHiding(false);
}

void CCBVillage::openWorldBossView() { pending("Village::getBossHasStart"); }

void CCBVillage::openSingleBossView() { pending("GotoSingleBossScene::create"); }

void CCBVillage::requestOpenWorldMapView() {
    if (currentGuideStep() == GUIDE_WORLD_MAP) pending("GuideMgr::setWaitingStep");
    pending("Village::releaseVillage");
    pending("WorldMapScene::create");
}

void CCBVillage::gotoUnionVillage(int) {
    pending("Village::leaveVillage");
    pending("GotoUnionScene::create");
}

void CCBVillage::confirmTouched(int, CCBPopupConfirmView*) { pending("CCBVillage::confirmTouched"); }
