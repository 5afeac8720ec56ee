/*
 * Runs the town scene: it builds the HUD, drives the updates of each frame and opens the screen
 * whose id is waiting in Village. The first update reads that id through openViewByOpenViewID, and
 * openViewById turns it into a HUD call, a queued action or a network request. Two lock checks can
 * stop an opening; each shows a toast and resets the id to 0. Chat clicks and mission events
 * arrive separately and lead to requests, HUD views, guide steps or toasts.
 */
#include "ccb/village/VillageScene.h"

#include <utility>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameMusic.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "battle/world/World.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "entry/ChannelLoginMgr.h"
#include "modes/arena/ArenaMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "player/union/UnionMgr.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"

engine::Ref<VillageScene> VillageScene::create() {
    auto scene = engine::make<VillageScene>();
    // Null when the base scene or the HUD cannot be set up.
    return scene->init() ? scene : nullptr;
}

VillageScene::VillageScene() = default;

VillageScene::~VillageScene() { ChannelLoginMgr::hideFloatButton(); }

bool VillageScene::init() {
    if (!BaseScene::init()) return false;
    engine::Ref<CCBVillage> view = CCBVillage::createView();
    if (!view) return false;
    addChild(view.get());
    // init fails without a HUD, so the other methods use villageView_ without testing it.
    villageView_ = view.get();
    const int music = GameMusic::instance()->getMusicIDBy(Village::instance()->getVillageId());
    // An id of 0 or less starts no music.
    if (music > 0) GameMusic::instance()->play(music);
    Village::instance()->initVillage();
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->setIsInWorldMap(false);
    // The waiting view is opened by the first update, not here, so an id set further down in init
    // is still picked up.
    firstFrameDone_ = false;
    GuideMgr& guide = GuideMgr::instance();
    guide.stopGuide();
    showArenaPlayerInfo_ = false;
    // A one-shot request: the flag is cleared as it is read. The id set here replaces one already
    // waiting, and postEquipmentView later takes the step from mNextStep when that id is opened.
    if (guide.mResumeUpgradeGuide) {
        guide.mResumeUpgradeGuide = false;
        Village::instance()->setOpenViewId(kOpenEquipUpgrade);
        guide.mNextStep = GUIDE_STEP_UPGRADE_RESUME;
    }
    ChannelLoginMgr::showFloatButton();
    return true;
}

// --- the frame ---------------------------------------------------------------------------------------------------

void VillageScene::update(float dt) {
    BaseScene::update(dt);
    // Once the scene has been replaced, the rest of the frame is skipped, including a first-frame
    // opening that has not run yet.
    if (getHasBeenReplaced()) return;
    if (!firstFrameDone_) runFirstFrame();
    villageView_->update(dt);
    Village* village = Village::instance();
    village->update(dt);
    UnionMgr::instance()->updateCdTime(dt);
    if (village->getVillageType() == Village::kWorldBossVillage) WorldBossMgr::instance()->update(dt);
    followAutoWalk();
    ArenaMgr::instance()->update(dt);
}

void VillageScene::runFirstFrame() {
    // Set before the opening, so a refused or failed opening is not tried again on the next frame.
    firstFrameDone_ = true;
    openViewByOpenViewID();
}

// Runs on every frame, so the world map request or the walking step repeats for as long as the
// leader stays in that state. Without a leader nothing happens.
void VillageScene::followAutoWalk() {
    Village* village = Village::instance();
    VillagePlayer* leader = village->getTeamLeader();
    if (leader == nullptr) return;
    switch (leader->getFindRoadState()) {
        case kFindRoadToOtherVillage:
            villageView_->requestOpenWorldMapView();
            break;
        case kFindRoadInVillage:
            village->handleAutoFindRoadInVillage();
            // True when the target lies to the left: a leader at x 300 heading for x 120 passes
            // true.
            villageView_->showAutoFindRoadAni(leader->getPosition().x > leader->getMovingTarget().x);
            break;
        default:
            break;
    }
}

// --- open by id --------------------------------------------------------------------------------------------------

bool VillageScene::openLockedSite(int openId) {
    const int site = Village::getVillageUiSiteByOpenId(openId);
    // Site 0 means the id has no building to check, so it passes as not locked.
    if (site == 0 || Village::instance()->isUnlocked(site)) return false;
    const std::string title = Village::getViewNameByOpenId(openId);
    // Only the title goes through the format; the unlock hint is appended to the finished text.
    ViewHelper::showToastText(TextFormat::format(Language::instance()->getText("UNLOCK_TYPE_8", ""), {title}) +
                              UnlockReqMgr::instance().getUnlockHint(SYSTEM_TYPE_TOWN_BUTTON, site));
    Village::instance()->setOpenViewId(0);
    return true;
}

// When the new player NPC is in town, its dialog opens and mIsNewRole stays set. Otherwise the
// flag is cleared here and the guide starts directly at the mission NPC step.
void VillageScene::greetNewRole() {
    if (auto* npc = dynamic_cast<VillageNpc*>(Village::instance()->getNpc(kNewPlayerNpc))) {
        villageView_->initMissionDialogView(npc);
        return;
    }
    GuideMgr& guide = GuideMgr::instance();
    guide.mIsNewRole = false;
    guide.startGuide(GUIDE_STEP_MISSION_NPC);
}

// Reading the step also uses it up: a second call returns GUIDE_STEP_NONE unless a new step was
// stored in between.
int VillageScene::takePendingGuideStep() { return std::exchange(GuideMgr::instance().mNextStep, GUIDE_STEP_NONE); }

void VillageScene::openViewByOpenViewID() {
    const int id = Village::instance()->getOpenViewId();
    if (id != 0 && openLockedSite(id)) return;
    // In the classic battle room the left side is false, so no view is opened, but the id is still
    // cleared and a new role still greeted. Elsewhere a false result means a locked system, whose
    // refusal has already cleared the id, and the greeting is skipped.
    if (!UserData::instance()->status().inBattleClassicRoom && !openViewById(id)) return;
    Village::instance()->setOpenViewId(0);
    World::instance()->setIsOpeningStory(false);
    if (GuideMgr::instance().mIsNewRole) greetNewRole();
    if (Village::instance()->getFirstMissionDialog()) Village::instance()->setFirstMissionDialog(false);
}

// Returns true when the system is locked, so callers stop on true. The check uses the leader's
// job, or kAnyJob when there is no leader.
bool VillageScene::refuseLockedSystem(int system, int site, const char* titleKey) {
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    const int job = leader != nullptr ? leader->getJob() : kAnyJob;
    if (UnlockReqMgr::instance().isUnlock(static_cast<SYSTEM_TYPE>(system), site, job)) return false;
    const std::string title = Language::instance()->getText(titleKey, "");
    ViewHelper::showToastText(TextFormat::format(Language::instance()->getText("UNLOCK_TYPE_8", ""), {title}) +
                              UnlockReqMgr::instance().getUnlockHint(system, site));
    Village::instance()->setOpenViewId(0);
    return true;
}

void VillageScene::postEquipmentView(int tab, bool withGuideStep) {
    auto action = std::make_unique<Action>(ACTION_OPEN_EQUIPMENT);
    action->iParam2 = tab;
    // Without this flag the pending guide step is left in GuideMgr for a later taker.
    if (withGuideStep) action->setGuideStep(takePendingGuideStep());
    ActionManager::instance()->addAction(std::move(action));
}

// False only when a lock refuses the opening. An unknown id opens nothing but returns true, so the
// caller still clears it.
bool VillageScene::openViewById(int id) {
    switch (id) {
        case kOpenEquip:
            postEquipmentView(kTabEquip, true);
            break;
        case kOpenArena:
            ViewHelper::startLoading();
            Network::instance()->requestOpenArenaView();
            break;
        case kOpenSacrificePet:
            villageView_->openSacrificePetView();
            break;
        case kOpenFriends:
            Network::instance()->loadSoceityList(kFriendList, 0, false);
            break;
        case kOpenChapters:
            openSelectChapterView(Village::instance()->getVillageId(), kNormalInstance);
            break;
        case kOpenFastBattle:
            if (refuseLockedSystem(kFastBattleSystem, kFastBattleSite, "FAST_BATTLE_INFO_7")) return false;
            ViewHelper::startLoading();
            Network::instance()->restartGameCheckFastFight();
            // Cleared as soon as the request is made, without waiting for the reply.
            UserData::instance()->mutableStatus().hasFastBattle = false;
            break;
        case kOpenAlchemy:
            villageView_->openAlchemyView();
            break;
        case kOpenPub:
            ActionManager::instance()->addAction(ACTION_OPEN_PUB);
            break;
        case kOpenEquipStage:
            if (refuseLockedSystem(kEquipStageSystem, 1, "PLAYER_VIEW_TAG_10")) return false;
            postEquipmentView(kTabStage, false);
            break;
        case kOpenSkills:
            ActionManager::instance()->addAction(ACTION_OPEN_SKILLS);
            break;
        case kOpenEquipUpgrade:
            postEquipmentView(kTabUpgrade, true);
            break;
        case kOpenFragmentDraw:
            ActionManager::instance()->addAction(ACTION_OPEN_FRAGMENT_DRAW);
            break;
        case kOpenInstance: {
            if (refuseLockedSystem(kInstanceSystem, 1, "FAST_BATTLE_INFO_10")) return false;
            auto action = std::make_unique<Action>(ACTION_OPEN_CHAPTER_SELECT);
            action->iParam1 = Village::instance()->getVillageId();
            action->iParam2 = kEliteInstance;
            ActionManager::instance()->addAction(std::move(action));
            break;
        }
        default:
            break;
    }
    return true;
}

// --- opening ----------------------------------------------------------------------------------------------------

void VillageScene::openSelectChapterView(int chapterId, int instance) {
    ViewHelper::startLoading();
    Network::instance()->loadChapterStatu(chapterId, instance);
}

void VillageScene::openOtherPlayerView(int playerId) {
    // Zero and negative ids end here, before a request is sent or the loading display starts.
    if (playerId <= 0) return;
    Network::instance()->loadOtherPlayerInfo(playerId);
    ViewHelper::startLoading();
}

void VillageScene::didReceiveChatViewClickEvent(int type, const std::string& text) {
    // Every click except one on a player, even one of an unknown type, brings the menus back
    // first.
    if (type != kChatPlayer) villageView_->setAllMenuHide(false);
    // What the number means depends on the type: a player for kChatPlayer and kChatAddFriend, a
    // union for kChatUnion and kChatJoinUnion. kChatOwnUnion ignores it and uses the player's own
    // union id.
    const int value = StringUtil::intValue(text.c_str(), 0);
    switch (type) {
        case kChatPlayer:
            openOtherPlayerView(value);
            break;
        case kChatUnion:
            villageView_->openUnionView(value);
            break;
        case kChatOwnUnion:
            villageView_->openUnionView(UserData::instance()->getUnionId());
            break;
        case kChatJoinUnion:
            // A union id other than 0 means the player already belongs to one, so only a toast
            // appears and no application is sent.
            if (UserData::instance()->getUnionId() != 0)
                ViewHelper::showToastText("你已經有軍團！無法完成操作！");
            else
                Network::instance()->applyJoinUnion(value);
            break;
        case kChatAddFriend:
            Network::instance()->changeFriendStatu(value, 2);
            break;
        default:
            break;
    }
}

void VillageScene::guideForReceiveMission(int missionId) {
    engine::logDebug("guideForReceiveMission: missionID = %d", missionId);
    constexpr int kMissionButtonMission = 1000;
    if (missionId == kMissionButtonMission) GuideMgr::instance().startGuide(GUIDE_STEP_MISSION_BUTTON_NEW);
}

void VillageScene::guideForCompleteMission(int missionId) {
    engine::logDebug("guideForCompleteMission : missionID = %d", missionId);
    const UnlockReqMgr& unlocks = UnlockReqMgr::instance();
    struct GuideUnlock {
        int system, site, step;
    };
    // Each row pairs a system and site with the guide step to start when the finished mission
    // unlocks them. A mission that unlocks system 2 at site 3, for instance, starts
    // GUIDE_STEP_DRAW_BUTTON.
    static constexpr GuideUnlock kGuides[] = {
        {10, 1, GUIDE_STEP_CHAPTER_NPC},         {2, 3, GUIDE_STEP_DRAW_BUTTON},
        {11, 1, GUIDE_STEP_ARENA_NPC},           {33, 1, GUIDE_STEP_PLAYER_BUTTON},
        {34, 1, GUIDE_STEP_PLAYER_BUTTON_GRADE}, {36, 1, GUIDE_STEP_EQUIP_BUTTON_REFINE},
        {43, 1, GUIDE_STEP_TIPS_BUTTON},         {45, 1, GUIDE_STEP_SHOP_BUTTON}};
    // The loop does not stop at a match: a mission that fits several rows calls startGuide for
    // each, in table order.
    for (const GuideUnlock& guide : kGuides)
        if (unlocks.isSystemUnlockMission(static_cast<SYSTEM_TYPE>(guide.system), guide.site, missionId))
            GuideMgr::instance().startGuide(guide.step);
    // The two skill unlocks show a toast instead of starting a guide. They are tested apart from
    // the table and from each other, so one mission can trigger both.
    if (unlocks.isSystemUnlockMission(SYSTEM_TYPE_SKILL, 1, missionId))
        ViewHelper::showToastText(Language::instance()->getText("SKILL_INFO_3", ""));
    if (unlocks.isSystemUnlockMission(SYSTEM_TYPE_SKILL_UPGRADE, 1, missionId))
        ViewHelper::showToastText(Language::instance()->getText("SKILL_INFO_4", ""));
}
