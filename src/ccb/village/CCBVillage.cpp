/*
 * Builds the town HUD, draws the town through the camera and turns taps into walks of the leader.
 * A tap passes the tutorial's gates and the button bars, is converted to a map point, and sets
 * both the leader's target and the NPC to be reached. When the leader arrives, a notification
 * leads to playerDidReachTarget, which reads that NPC back from Village and opens the matching
 * fight, action, map or dialog. Village, Camera and GuideMgr are shared singletons, so the map
 * layer, view rectangle and tutorial step set here are seen outside the HUD too.
 */
#include "ccb/village/CCBVillage.h"

#include <memory>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/world/Camera.h"
#include "ccb/chat/PopupChatButtonView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/tips/CCBPopupDailyTipsView.h"
#include "ccb/vip/CCBVipView.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "data/monster/MonsterDataMgr.h"
#include "input/Touch.h"
#include "modes/boss/SingleBossMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "modes/pvp/PVPMgr.h"
#include "net/Network.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "story/GuideMgr.h"
#include "town/NpcInfo.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "town/VillageTouchLayer.h"
#include "ui/draw/ClickSprite.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kBossLevelToastKey = "VILLAGE_INFO_8";

// The tutorial's gates on town touches; outside the tutorial everything may be touched.
bool tutorialAllowsTownTouch() { return GuideMgr::instance().canTouchedVillageForGuide(); }

// While this holds, walkLeaderFromTouch refuses every tap, on open ground as well as on an NPC.
bool tutorialJustRegistered() { return GuideMgr::instance().mIsNewRole; }

// The world boss's fight opens only in its hours.
bool worldBossCanStart() { return WorldBossMgr::instance()->canStartBossBattle(); }

bool tutorialAllowsNpcTouch(VillageNpc* npc) { return GuideMgr::instance().canTouchNpcForGuide(npc); }

}  // namespace

engine::Ref<CCBVillage> CCBVillage::createView() {
    engine::Ref<CCBVillage> hud = ::createView<CCBVillage>();
    if (!hud) return nullptr;
    const Village* village = Village::instance();
    hud->buttonView_ = CCBVillageButtonView::create(hud.get(), village->isUnionVillage() || village->isBossVillage());
    if (hud->buttonView_) hud->addChild(hud->buttonView_.get());
    // The guide gets a plain pointer, null when the bars could not be made; the HUD is returned
    // either way.
    GuideMgr::instance().mButtonView = hud->buttonView_.get();
    return hud;
}

CCBVillage::CCBVillage() {
    mapLayer_ = engine::make<engine::Layer>();
    if (mapLayer_->init()) {
        mapLayer_->setContentSize({kScreenWidth, kScreenHeight});
        mapLayer_->setPosition({0, 0});
    }
    // Registered in the constructor, so the town model has a parent for its characters even before
    // the screen has loaded.
    Village::instance()->setModelParentNode(mapLayer_.get());
}

CCBVillage::~CCBVillage() {
    // The arrival observer captures this as a plain pointer, so it must be gone before the HUD is.
    engine::NotificationCenter::instance().removeAllObservers(this);
    // Cleared only while it is still this HUD's layer: if a newer HUD has already registered its
    // own in its constructor, that one must stay.
    if (Village::instance()->getModelParentNode() == mapLayer_.get()) Village::instance()->setModelParentNode(nullptr);
}

void CCBVillage::onLoadCompleted() {
    // The map layer is the HUD's first child, under every button and popup.
    addChild(mapLayer_.get());
    initCamera();
    initUI();
    touchLayer_ = VillageTouchLayer::create(this);
    if (touchLayer_) addChild(touchLayer_.get());
    engine::NotificationCenter::instance().addObserver(this, VillagePlayer::kReachTarget,
                                                       [this](engine::Object*) { playerDidReachTarget(); });
    initChatButtonView();
}

void CCBVillage::initChatButtonView() {
    engine::Ref<PopupChatButtonView> row = PopupChatButtonView::create();
    if (!row) return;
    row->initWithParent(this);
    row->setPosition(GameCommon::getCenter());
    addChild(row.get());
    // The child list keeps the row alive; this pointer is only for looking it up.
    chatButtonView_ = row.get();
}

// --- the frame -----------------------------------------------------------------------------------------------------

void CCBVillage::update(float dt) {
    followLeader();
    stopClickEffectAfterWalk();
    updateSystemChat();
    if (Village::instance()->isBossVillage()) updateBossUI(dt);
}

void CCBVillage::stopClickEffectAfterWalk() {
    Village* village = Village::instance();
    ClickSprite* click = village->getClickSprite();
    VillagePlayer* leader = village->getTeamLeader();
    // This holds on every frame in which the leader is not walking, not just on the first one
    // after a walk, so the stop call below is repeated.
    if (click == nullptr || leader == nullptr || leader->getState() == VillagePlayer::kStateWalk) return;
    click->stopClickSpriteWithOption(lastClickCrossable_ ? ClickSprite::kStopNow : ClickSprite::kStopLater);
}

void CCBVillage::draw() {
    // The replay covers the town while it runs.
    if (PVPMgr::instance()->getIsPVPMode()) return;
    const Camera& camera = Camera::instance();
    camera.cameraGLBegin();
    const engine::Rect& view = camera.getViewRect();
    // drawBG takes the four edges, not an origin and a size: a view at (100, 50) of 1066 by 640 is
    // passed as {100, 50, 1166, 690}. The background goes first so that the town's own drawing
    // lies over it.
    Village::instance()->drawBG(
        {view.origin.x, view.origin.y, view.origin.x + view.size.width, view.origin.y + view.size.height});
    Village::instance()->draw();
    camera.cameraGLEnd();
}

// --- the camera ----------------------------------------------------------------------------------------------------

void CCBVillage::initCamera() {
    Camera& camera = Camera::instance();
    const Village* village = Village::instance();
    camera.setMaxSize({village->getMapWidth(), village->getMapHeight()});
    camera.setScreenSize({kScreenWidth, kScreenHeight});
    camera.reset();
    // Comes last, as draw reads the view rectangle and it has to match the sizes and the reset
    // position.
    camera.updateViewRect();
}

float CCBVillage::clampCameraAxis(float value, float upper) {
    if (value < 0) return 0;
    if (value > upper) return upper;
    return value;
}

void CCBVillage::followLeader() {
    Camera& camera = Camera::instance();
    const Village* village = Village::instance();
    const float zoom = camera.getZ();
    // Map positions are divided by the zoom to get camera units. At zoom 1 on a map 3000 wide, a
    // leader at x 2000 puts the camera at 1467 and so mid-screen; at x 2800 the result 2267 is cut
    // to 1934, the last offset that still fills the screen.
    if (const VillagePlayer* leader = village->getTeamLeader())
        camera.setX(leader->getPosition().x / zoom - kHalfScreenWidth);
    camera.setX(clampCameraAxis(camera.getX(), village->getMapWidth() / zoom - kScreenWidth));
    camera.setY(clampCameraAxis(camera.getY(), village->getMapHeight() / zoom - kScreenHeight));
    camera.updateViewRect();
}

// --- touches -------------------------------------------------------------------------------------------------------

void CCBVillage::touchBegan(const std::vector<engine::Touch*>& touches) {
    if (!tutorialAllowsTownTouch()) return;
    // Only the first touch counts. Its result is not needed: the auto-walk indicator is hidden
    // below even when the walk is refused.
    if (!touches.empty() && touches.front() != nullptr) walkLeaderFromTouch(touches.front());
    hiddenAutoFindRoadAni();
}

bool CCBVillage::walkLeaderFromTouch(const engine::Touch* touch) {
    if (tutorialJustRegistered() || !addNewIconAniCanDo()) return false;
    // The camera works in view coordinates: the origin at the top left of the screen.
    const engine::Point location = touch->getLocation();
    // Touches count y from the bottom, so it is flipped: with a window 640 high, a touch at y 500
    // becomes 140.
    const engine::Point view{location.x, engine::Director::instance().getWinSize().height - location.y};
    const engine::Point mapPoint = Camera::instance().screenToMap(view);
    // This can close an open list or menu, and that stays done even if the tap is turned down
    // further on.
    if (!barsLetTouchThrough(touch)) return false;
    Village* village = Village::instance();
    VillageNpc* npc = village->getTouchingModel(mapPoint, nullptr);
    if (!tutorialAllowsNpcTouch(npc)) return false;
    // A tap on open ground stores null here, which drops an earlier goal; otherwise arriving at
    // the new spot would count as reaching the old NPC.
    village->setFindRoadNpc(npc);
    VillagePlayer* leader = village->getTeamLeader();
    engine::Point target = mapPoint;
    if (npc != nullptr) {
        GameSound::instance()->playSound(SOUND_BUTTON);
        target = walkTargetOf(npc);
    }
    if (leader == nullptr) return false;
    // The running auto-walk is stopped before the new target is set, so the tap takes over from
    // it.
    leader->stopAutoFindRoad();
    leader->setMovingTarget(target);
    const engine::Point tile = village->mapToTilePoint(target);
    // The casts drop the fraction, so tile 12.7 is looked up as 12. The answer is kept because
    // stopClickEffectAfterWalk picks the way to stop the effect from it.
    lastClickCrossable_ = village->canCrossWith(static_cast<int>(tile.x), static_cast<int>(tile.y));
    if (ClickSprite* click = village->getClickSprite()) click->playClickSprite(target, lastClickCrossable_);
    return true;
}

bool CCBVillage::barsLetTouchThrough(const engine::Touch* touch) {
    if (!buttonView_) return true;
    // While the bars' effect plays, the whole tap is swallowed and no list or menu changes.
    if (buttonView_->getEffIsPlaying()) return false;
    if (buttonView_->getIsShowingLeft()) {
        const engine::Size list = buttonView_->getLeftTableSize();
        const engine::Point at = touch->getLocation();
        // The list is taken to start at the touch origin, edges included, so the unflipped
        // location is compared. A tap inside ends here and leaves an open menu as it is; one
        // outside goes on to the walk.
        if (at.x >= 0 && at.x <= list.width && at.y >= 0 && at.y <= list.height) return false;
        buttonView_->showLeft();
    }
    if (buttonView_->getIsShowingMenu()) {
        buttonView_->setIsShowingMenu(false);
        buttonView_->showMenu(false);
    }
    return true;
}

engine::Point CCBVillage::walkTargetOf(VillageNpc* npc) const {
    Village* village = Village::instance();
    const bool boss = village->isBossVillage() && (npc == village->getWorldBoss() || npc == village->getSingleBoss());
    if (!boss) return village->getNPCPointInVillage(npc);
    engine::Rect box;
    npc->getModelBoundingBox(box);
    // Map y grows downwards, so subtracting moves the point up: with a box 200 high and the boss
    // at y 500, the leader walks to y 460.
    return {npc->getPosition().x, npc->getPosition().y - box.size.height * kBossTargetLift};
}

void CCBVillage::touchMoved(const std::vector<engine::Touch*>&) { engine::logDebug("CCBVillage::touchMoved"); }

void CCBVillage::touchEnded(const std::vector<engine::Touch*>&) { engine::logDebug("CCBVillage::touchEnded"); }

// --- arrival -------------------------------------------------------------------------------------------------------

void CCBVillage::playerDidReachTarget() {
    Village* village = Village::instance();
    auto* target = engine::cast<VillageNpc>(village->getFindRoadNpc());
    // The null test matters: if a boss getter returned null, a walk without a target would
    // otherwise match it and count as reaching the boss.
    if (village->isBossVillage() && target != nullptr &&
        (target == village->getWorldBoss() || target == village->getSingleBoss()))
        return reachBoss(target);
    // Every walk of the leader ends with this notice, a walk to a tapped spot too: no target is the common case.
    if (target == nullptr) {
        if (!village->isBossVillage()) engine::logDebug("CCBVillage::playerDidReachTarget without a target");
        return;
    }
    reachNpc(target);
}

void CCBVillage::reachBoss(VillageNpc* target) {
    Village* village = Village::instance();
    if (target == village->getWorldBoss()) {
        if (worldBossCanStart()) {
            ViewHelper::startLoading();
            Network::instance()->startBossBattle();
            return;
        }
        const NpcInfo* info = NpcMgr::instance()->getNpcInfo(target->getNpcId());
        const MonsterData* monster = info ? MonsterDataMgr::instance().getMonster(info->getMonsterId()) : nullptr;
        // Outside the boss's hours the player only gets a toast with the monster's level, or 0
        // when the NPC or monster data is not found.
        ViewHelper::showZNToastText(
            TextFormat::format(Language::instance()->getText(kBossLevelToastKey, ""), {monster ? monster->mLevel : 0}));
        return;
    }
    // The caller lets only the two bosses in, so a target that is not the world boss is the single
    // boss.
    post(ACTION_OPEN_TEAM_SELECT, CCBPopupSelectPlayer::kModeSingleBoss, SingleBossMgr::instance()->getBossSectionId());
}

void CCBVillage::reachNpc(VillageNpc* npc) {
    Village* village = Village::instance();
    // Cleared before anything is opened, and also when the NPC has no data, so the end of a later
    // walk does not reach this NPC again.
    village->setFindRoadNpc(nullptr);
    if (VillagePlayer* leader = village->getTeamLeader()) leader->stopAutoFindRoad();
    NpcInfo* info = NpcMgr::instance()->getNpcInfo(npc->getNpcId());
    if (info == nullptr) {
        engine::log("CCBVillage::playerDidReachTarget no data for the NPC %d", npc->getNpcId());
        return;
    }
    hiddenAutoFindRoadAni();
    switch (info->getType()) {
        case NPC_TYPE_GENERAL_MAP:
            post(ACTION_OPEN_CHAPTER_SELECT, village->getVillageId(), kNormalChapters);
            // The tutorial moves on only if it was waiting for this very NPC; at other times the
            // chapters open without touching the guide.
            if (currentGuideStep() == GUIDE_STEP_CHAPTER_NPC) GuideMgr::instance().mNextStep = GUIDE_STEP_CHAPTER_SWEEP;
            break;
        case NPC_TYPE_ELITE_MAP:
            post(ACTION_OPEN_CHAPTER_SELECT, village->getVillageId(), kEliteChapters);
            break;
        case NPC_TYPE_BORN_POINT:
            requestOpenWorldMapView();
            break;
        // Every type not named above gets the mission dialog. It is opened before the arena step
        // starts, so the guide begins with the dialog already requested.
        default:
            initMissionDialogView(npc);
            if (currentGuideStep() == GUIDE_STEP_ARENA_NPC) GuideMgr::instance().startGuide(GUIDE_STEP_ARENA_DIALOG);
            break;
    }
}
