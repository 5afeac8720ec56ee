/*
 * Runs the town screen: it sets the town up, drives it frame by frame, and turns queued actions
 * and server replies into popups. Views asked for before the scene existed wait as an id in
 * Village and are opened on the first frame. Later requests arrive as actions, which a lookup
 * table maps to handlers. Popups hang on the scene under fixed tags, and the handlers find them
 * again by tag and class. Tutorial steps travel along, either in an action's iParam7 or as the
 * pending step in GuideMgr.
 */
#include "town/VillageScene.h"
#include "app/scene/GotoBossScene.h"
#include "app/scene/GotoSingleBossScene.h"

#include <algorithm>
#include <utility>

#include "app/Pending.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/scene/SceneMgr.h"
#include "app/sound/GameMusic.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "battle/world/World.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/title/CCBPopupGameBulletinView.h"
#include "ccb/village/CCBMissionList.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "data/character/SummonerDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "entry/ChannelLoginMgr.h"
#include "modes/arena/ArenaMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "net/update/ServerMgr.h"
#include "player/PlayerAbilityMgr.h"
#include "player/PlayerExtraAttMgr.h"
#include "player/UserData.h"
#include "player/fight/AmuletMgr.h"
#include "player/union/UnionMgr.h"
#include "protocol/ChapterProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ShopProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"

engine::Ref<VillageScene> VillageScene::create() {
    auto scene = engine::make<VillageScene>();
    // When init() fails, the local reference is the last one shown here, and the caller receives
    // null.
    return scene->init() ? scene : nullptr;
}

VillageScene::VillageScene() = default;

// Counterpart of showFloatButton() in init(), so the button does not stay on screen after the town
// is gone.
VillageScene::~VillageScene() { ChannelLoginMgr::hideFloatButton(); }

bool VillageScene::init() {
    if (!BaseScene::init()) return false;
    // The local reference ends with this block. The scene's child list keeps the view alive, and
    // villageView_ is a plain pointer to it. Setup goes on without a view, which is why other
    // methods test the pointer.
    if (engine::Ref<CCBVillage> view = CCBVillage::createView()) {
        addChild(view.get());
        villageView_ = view.get();
    }
    const int music = GameMusic::instance()->getMusicIDBy(Village::instance()->getVillageId());
    // An id of 0 or less means there is no music for this village, and whatever is playing is left
    // alone.
    if (music > 0) GameMusic::instance()->play(music);
    Village::instance()->initVillage();
    // The leader belongs to Village and not to this scene, so the flag may still be set from the
    // world map. Left on, it would keep the name labels from being placed and put the sign below
    // the feet.
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->setIsInWorldMap(false);
    firstFrameDone_ = false;
    GuideMgr& guide = GuideMgr::instance();
    // Ends a running guide before the block below may prepare a new step.
    guide.stopGuide();
    showArenaPlayerInfo_ = false;
    if (guide.mResumeUpgradeGuide) {
        constexpr int kUpgradeViewId = 14;
        // Clears the request so that it is served once. Nothing opens yet: the view id and the
        // step are stored, and the first frame opens the view.
        guide.mResumeUpgradeGuide = false;
        Village::instance()->setOpenViewId(kUpgradeViewId);
        guide.mNextStep = GUIDE_STEP_UPGRADE_RESUME;
    }
    ChannelLoginMgr::showFloatButton();
    return true;
}

// --- the frame ---------------------------------------------------------------------------------------------------

void VillageScene::update(float dt) {
    BaseScene::update(dt);
    // The base update may have led to a change of scene. Stopping here keeps a scene that has been
    // replaced from opening popups or moving the village on.
    if (getHasBeenReplaced()) return;
    if (!firstFrameDone_) runFirstFrame();
    if (villageView_) villageView_->update(dt);
    Village* village = Village::instance();
    village->update(dt);
    UnionMgr::instance()->updateCdTime(dt);
    if (village->getVillageType() == Village::kWorldBossVillage) WorldBossMgr::instance()->update(dt);
    // Runs after the village update, so it sees the leader's position and find-road state of this
    // frame.
    followAutoWalk();
    ArenaMgr::instance()->update(dt);
}

void VillageScene::runFirstFrame() {
    // Set before the call, so the opening is tried on one frame even when it returns early on a
    // locked view.
    firstFrameDone_ = true;
    openViewByOpenViewID();
}

void VillageScene::followAutoWalk() {
    Village* village = Village::instance();
    VillagePlayer* leader = village->getTeamLeader();
    if (leader == nullptr) return;
    // Polled on every frame. The request is repeated for as long as the state stays the same, so
    // what it calls has to bear repeated calls.
    switch (leader->getFindRoadState()) {
        case kFindRoadToOtherVillage:
            if (villageView_) villageView_->requestOpenWorldMapView();
            break;
        case kFindRoadInVillage:
            village->handleAutoFindRoadInVillage();
            // The flag is true when the target lies to the left: a leader at x 500 heading for x
            // 200 passes true.
            if (villageView_) villageView_->showAutoFindRoadAni(leader->getPosition().x > leader->getMovingTarget().x);
            break;
        default:
            break;
    }
}

// --- open by id --------------------------------------------------------------------------------------------------

bool VillageScene::openLockedSite(int openId) {
    const int site = Village::getVillageUiSiteByOpenId(openId);
    // Site 0 means the id has no town button to check. Such ids pass here and may still be refused
    // in openViewById().
    if (site == 0 || Village::instance()->isUnlocked(site)) return false;
    const std::string title = Village::getViewNameByOpenId(openId);
    ViewHelper::showToastText(TextFormat::format(Language::instance()->getText("UNLOCK_TYPE_8", ""), {title}) +
                              UnlockReqMgr::instance().getUnlockHint(SYSTEM_TYPE_TOWN_BUTTON, site));
    // Drops the request. Otherwise the same refusal would come up again the next time pending
    // views are opened.
    Village::instance()->setOpenViewId(0);
    return true;
}

void VillageScene::greetNewRole() {
    // The cast gives null both when there is no such NPC and when the role found is not an NPC, so
    // the two cases share the fallback below.
    if (auto* npc = dynamic_cast<VillageNpc*>(Village::instance()->getNpc(kNewPlayerNpc))) {
        if (villageView_) villageView_->initMissionDialogView(npc);
        return;
    }
    GuideMgr& guide = GuideMgr::instance();
    // The flag is cleared just on this path. When the dialog was opened above, it stays set.
    guide.mIsNewRole = false;
    guide.startGuide(GUIDE_STEP_MISSION_NPC);
}

// Reads the step and resets it in one go, so a pending step is handed to one view and not to the
// next one as well.
int VillageScene::takePendingGuideStep() { return std::exchange(GuideMgr::instance().mNextStep, kNoStep); }

void VillageScene::openViewByOpenViewID() {
    const int id = Village::instance()->getOpenViewId();
    // A locked site ends the whole method, so the greeting for a new role below is skipped too.
    // The helper has already cleared the id.
    if (id != 0 && openLockedSite(id)) return;
    // The && matters: in a classic battle room openViewById() is not called at all, yet the id is
    // still cleared and the rest still runs. Outside it, a refused view stops here.
    if (!UserData::instance()->status().inBattleClassicRoom && !openViewById(id)) return;
    Village::instance()->setOpenViewId(0);
    World::instance()->setIsOpeningStory(false);
    if (GuideMgr::instance().mIsNewRole) greetNewRole();
    if (Village::instance()->getFirstMissionDialog()) Village::instance()->setFirstMissionDialog(false);
}

// True means refused: the player has seen the toast and the pending id is gone. Callers return at
// once in that case.
bool VillageScene::refuseLockedSystem(int system, int site, const char* titleKey) {
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    // Without a leader the check falls back to kAnyJob, so it can still run.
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
    // Taking the step also clears it, so it is done just for the tabs that pass it on. Elsewhere
    // iParam7 keeps its default and the step stays pending.
    if (withGuideStep) action->iParam7 = takePendingGuideStep();
    ActionManager::instance()->addAction(std::move(action));
}

// Returns false just when a locked system was refused. A view that opens later, after a reply or a
// queued action, already counts as opened.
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
            if (villageView_) villageView_->openSacrificePetView();
            break;
        case kOpenFriends:
            Network::instance()->loadSoceityList(kFriendList, 0, false);
            break;
        case kOpenChapters:
            openSelectChapterView(Village::instance()->getVillageId(), kNormalInstance);
            break;
        case kOpenFastBattle:
            // Checked before the busy indicator goes up. A refusal sends no request, so there
            // would be no reply to take the indicator down.
            if (refuseLockedSystem(kFastBattleSystem, kFastBattleSite, "FAST_BATTLE_INFO_7")) return false;
            ViewHelper::startLoading();
            Network::instance()->restartGameCheckFastFight();
            // Cleared when the request goes out, without waiting for the answer.
            UserData::instance()->mutableStatus().hasFastBattle = false;
            break;
        case kOpenAlchemy:
            if (villageView_) villageView_->openAlchemyView();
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
            // Goes through the action queue, so the handler closes the HUD's open view before the
            // chapter data is requested.
            auto action = std::make_unique<Action>(ACTION_OPEN_CHAPTER_SELECT);
            action->iParam1 = Village::instance()->getVillageId();
            action->iParam2 = kEliteInstance;
            ActionManager::instance()->addAction(std::move(action));
            break;
        }
        default:
            // An id without a case opens nothing and still gives true, so the caller goes on to
            // clear it and to greet a new role.
            break;
    }
    return true;
}

// --- actions -----------------------------------------------------------------------------------------------------

void VillageScene::guideArg7(const Action& action) {
    // kNoStep marks an action without a tutorial step.
    if (action.iParam7 != kNoStep) GuideMgr::instance().startGuide(action.iParam7);
}

namespace {

// The mission list under its tag, with the tab the opener asked for; the HUD's own popups close first.
void openMissionList(VillageScene& scene, int tab) {
    if (CCBVillage* hud = scene.getVillageView()) hud->closeView(nullptr);
    engine::Ref<CCBMissionList> list = CCBMissionList::createView();
    if (!list) return;
    list->setTag(VillageScene::kTagMissionList);
    list->swapPage(tab);
    scene.addChild(list.get());
}

void openSelectPlayer(VillageScene& scene, const Action& action) {
    const int mode = action.iParam1;
    CCBVillage* hud = scene.getVillageView();
    // Just the normal mode closes the HUD's views. In other modes they stay open under the popup.
    if (mode == CCBPopupSelectPlayer::kModeNormal && hud) hud->closeView(nullptr);
    engine::Ref<CCBPopupSelectPlayer> popup = CCBPopupSelectPlayer::createView();
    if (!popup) return;
    popup->initWith(mode, action.iParam2);
    popup->setTag(VillageScene::kTagSelectPlayer);
    scene.addChild(popup.get());
    popup->doScaleActionOnEnter();
    // Called last, when the popup is filled and part of the scene.
    popup->setGuideInSelectPlayer(action.iParam7);
}

// A town popup under its tag, when of the class, plays its exit animation and leaves the HUD's open views.
template <class Popup>
void closePopup(VillageScene& scene, int tag) {
    auto* popup = scene.getChildByTag<Popup>(tag);
    // No such popup means there is nothing to close, so a repeated close action does no harm and
    // leaves the HUD alone.
    if (!popup) return;
    popup->doScaleActionOnExit();
    if (CCBVillage* hud = scene.getVillageView()) hud->closeView(popup);
}

// A new arena popup, scaled in over the town; the HUD's open view closes first.
CCBPopupPVPMain* addArena(VillageScene& scene) {
    if (CCBVillage* hud = scene.getVillageView()) hud->closeView(nullptr);
    engine::Ref<CCBPopupPVPMain> arena = CCBPopupPVPMain::createView();
    if (!arena) return nullptr;
    arena->setTag(VillageScene::kTagArena);
    arena->doScaleActionOnEnter();
    scene.addChild(arena.get());
    // The scene keeps the popup as its child, so the pointer is borrowed and stays good while the
    // popup is in the scene.
    return arena.get();
}

void openArena(VillageScene& scene, int guideStep) {
    // Without a popup no request is sent and the busy indicator stays down.
    if (!addArena(scene)) return;
    ViewHelper::startLoading();
    Network::instance()->requestOpenArenaView();
    // Parks the step in GuideMgr instead of starting it, because the arena data has yet to arrive.
    // An action without a step leaves an earlier pending one in place.
    if (guideStep != VillageScene::kNoStep) GuideMgr::instance().mNextStep = guideStep;
}

}  // namespace

const VillageScene::ActionHandler* VillageScene::findActionHandler(int type) {
    // Built on the first call and shared by later scenes. The handlers get the scene as a
    // parameter for that reason: a captured scene pointer would outlive its scene.
    static const std::map<int, ActionHandler> table = {
        {ACTION_NETWORK, [](VillageScene& s, Action& a) { s.handleResponse(&a); }},
        {ACTION_TITLE_FLOW, [](VillageScene& s, Action& a) { s.handleAction(&a); }},
        {ACTION_OPEN_ARENA, [](VillageScene& s, Action& a) { openArena(s, a.iParam7); }},
        {ACTION_CLOSE_ARENA, [](VillageScene& s, Action&) { closePopup<CCBPopupPVPMain>(s, kTagArena); }},
        {ACTION_REFRESH_ARENA,
         [](VillageScene& s, Action&) {
             // Takes down the busy indicator that the arena requests put up, whether or not a
             // popup is open.
             ViewHelper::stopLoading();
             // Refreshes an open arena in place. If there is none, a new one is added and filled
             // with the data at hand, without a second request.
             if (CCBPopupPVPMain* arena = s.getChildByTag<CCBPopupPVPMain>(VillageScene::kTagArena)) {
                 arena->refreshView();
             } else if (CCBPopupPVPMain* opened = addArena(s)) {
                 opened->refreshView();
             }
         }},
        {ACTION_FINISH_ARENA_BATTLE,
         [](VillageScene& s, Action&) {
             // Finishing is ignored when the fight view is no longer there or the tag holds
             // another class.
             if (auto* fight = s.getChildByTag<CCBPVPView>(VillageScene::kTagArenaFight)) fight->finishBattle();
         }},
        {ACTION_OPEN_CHAT,
         [](VillageScene& s, Action&) {
             if (s.villageView_) s.villageView_->setAllMenuHide(true);
             pending("CCBPopupChatMain::createView");
         }},
        {ACTION_CHAT_LINK_PRESSED,
         [](VillageScene& s, Action& a) { s.didReceiveChatViewClickEvent(a.iParam1, a.sParam1); }},
        {ACTION_REFRESH_CHAT, [](VillageScene&, Action&) { pending("CCBPopupChatMain::refreshChatMsgLayer"); }},
        {ACTION_OPEN_FRIENDS, [](VillageScene&, Action&) { pending("CCBPopupFriend::createView"); }},
        {ACTION_CLOSE_FRIENDS, [](VillageScene&, Action&) { pending("CCBPopupFriend::doScaleActionOnExit"); }},
        {ACTION_OPEN_CHAPTER_SELECT,
         [](VillageScene& s, Action& a) {
             if (s.villageView_) s.villageView_->closeView(nullptr);
             s.openSelectChapterView(a.iParam1, a.iParam2);
         }},
        {ACTION_CLOSE_CHAPTER_SELECT,
         [](VillageScene& s, Action&) { closePopup<CCBPopupSelectChapter>(s, kTagSelectChapter); }},
        {ACTION_OPEN_EQUIPMENT, [](VillageScene&, Action&) { pending("CCBPopupEquip::createView"); }},
        {ACTION_CLOSE_EQUIPMENT, [](VillageScene&, Action&) { pending("CCBPopupEquip::doScaleActionOnExit"); }},
        {ACTION_OPEN_TEAM_SELECT, [](VillageScene& s, Action& a) { openSelectPlayer(s, a); }},
        {ACTION_CLOSE_TEAM_SELECT,
         [](VillageScene& s, Action&) { closePopup<CCBPopupSelectPlayer>(s, kTagSelectPlayer); }},
        {ACTION_OPEN_BAG, [](VillageScene&, Action&) { pending("CCBPopupBag::createView"); }},
        {ACTION_CLOSE_BAG, [](VillageScene&, Action&) { pending("CCBPopupBag::doScaleActionOnExit"); }},
        {ACTION_OPEN_FAST_BATTLE,
         [](VillageScene& s, Action& a) {
             if (s.villageView_) s.villageView_->closeView(nullptr);
             s.openFastBattleView(a.iParam1, a.idList, false, a.iParam2);
             // Started after the popup has been added, so the step can point at it.
             s.guideArg7(a);
         }},
        {ACTION_CLOSE_FAST_BATTLE, [](VillageScene& s, Action&) { closePopup<CCBPopupFastBattle>(s, kTagFastBattle); }},
        {ACTION_OPEN_MISSION_LIST, [](VillageScene& s, Action& a) { openMissionList(s, a.iParam1); }},
        {ACTION_CLOSE_MISSION_LIST, [](VillageScene& s, Action&) { closePopup<CCBMissionList>(s, kTagMissionList); }},
        {ACTION_OPEN_PUB, [](VillageScene&, Action&) { pending("CCBPopupPubView::createView"); }},
        {ACTION_REFRESH_PUB, [](VillageScene&, Action&) { pending("CCBPopupPubView::createView"); }},
        {ACTION_CLOSE_PUB, [](VillageScene&, Action&) { pending("CCBPopupPubView::doScaleActionOnExit"); }},
        {ACTION_OPEN_FRAGMENT_DRAW, [](VillageScene&, Action&) { pending("CCBFragmentGetView::createView"); }},
        {ACTION_CLOSE_FRAGMENT_DRAW,
         [](VillageScene&, Action&) { pending("CCBFragmentGetView::doScaleActionOnExit"); }},
        {ACTION_OPEN_CHARACTER_VIEW, [](VillageScene&, Action&) { pending("CCBPopupPlayerView::create"); }},
        {ACTION_CLOSE_CHARACTER_VIEW,
         [](VillageScene&, Action&) { pending("CCBPopupPlayerView::doScaleActionOnExit"); }},
        {ACTION_OPEN_SKILLS, [](VillageScene&, Action&) { pending("CCBPopupSkill::createView"); }},
        {ACTION_CLOSE_SKILLS, [](VillageScene&, Action&) { pending("CCBPopupSkill::doScaleActionOnExit"); }},
        {ACTION_OPEN_ALCHEMY,
         [](VillageScene& s, Action&) {
             if (s.villageView_) s.villageView_->openAlchemyView();
         }},
        {ACTION_OPEN_VIP,
         [](VillageScene& s, Action&) {
             if (s.villageView_) s.villageView_->openVipView();
         }},
        {ACTION_OPEN_POWER_CHARGE,
         [](VillageScene& s, Action&) {
             if (s.villageView_) s.villageView_->openPowerChargeView();
         }},
        {ACTION_OPEN_BULLETIN, [](VillageScene& s, Action&) { s.openBulletin(); }},
        {ACTION_OPEN_DAILY_REWARDS, [](VillageScene&, Action&) { pending("CCBPopupDailyReward::createView"); }},
        {ACTION_OPEN_PENDING_VIEW, [](VillageScene& s, Action&) { s.openViewByOpenViewID(); }},
        {ACTION_RECONNECT, [](VillageScene& s, Action&) { s.armReconnectToast(); }},
        {ACTION_SHOW_TOWN_MENUS,
         [](VillageScene& s, Action&) {
             if (s.villageView_) s.villageView_->setAllMenuHide(false);
         }},
        {ACTION_REFRESH_PLAYER_INFO,
         [](VillageScene& s, Action&) {
             if (s.villageView_) s.villageView_->refreshUserInfoView();
         }},
        {ACTION_LOGOUT,
         [](VillageScene& s, Action&) {
             // The boss state is cleared before the logout starts, as it belongs to the account
             // that is leaving.
             WorldBossMgr::instance()->clean();
             if (s.villageView_) s.villageView_->handleActionByTag(CCBVillage::TAG_LOGOUT);
         }},
    };
    const auto it = table.find(type);
    // Null for a type without a handler, which actionDidExecute() takes as nothing to do. The
    // address stays valid because the table is static and const.
    return it == table.end() ? nullptr : &it->second;
}

void VillageScene::actionDidExecute(Action* action) {
    if (action == nullptr) return;
    if (const ActionHandler* handler = findActionHandler(action->type)) (*handler)(*this, *action);
}

void VillageScene::openBulletin() {
    const pb::PbServerInfo* server = ServerMgr::instance().getSereverInfo(ServerMgr::instance().getCurServerID());
    // The server list may have no entry for the current id. The address comes from that entry, so
    // nothing is opened without it.
    if (server == nullptr) {
        engine::log("VillageScene::openBulletin: no entry for server %d", ServerMgr::instance().getCurServerID());
        return;
    }
    engine::Ref<CCBPopupGameBulletinView> bulletin = CCBPopupGameBulletinView::createView();
    if (!bulletin) return;
    bulletin->setTag(kTagBulletin);
    addChild(bulletin);
    bulletin->initBulletinView(server->requrl());
}

void VillageScene::openSelectChapterView(int chapterId, int instance) {
    // Sends the request and nothing else. The popup is built in refreshSelectChapterView() once
    // there is chapter data.
    ViewHelper::startLoading();
    Network::instance()->loadChapterStatu(chapterId, instance);
}

void VillageScene::openOtherPlayerView(int playerId) {
    // Also catches link text that was turned into 0, so neither a request nor the busy indicator
    // follows.
    if (playerId <= 0) return;
    Network::instance()->loadOtherPlayerInfo(playerId);
    ViewHelper::startLoading();
}

void VillageScene::didReceiveChatViewClickEvent(int type, const std::string& text) {
    // Opening the chat hides the HUD menus, and following a link brings them back. A player link
    // is the exception and leaves them as they are.
    if (type != kChatPlayer && villageView_) villageView_->setAllMenuHide(false);
    const int value = StringUtil::intValue(text.c_str(), 0);
    switch (type) {
        case kChatPlayer:
            openOtherPlayerView(value);
            break;
        case kChatUnion:
            if (villageView_) villageView_->openUnionView(value);
            break;
        case kChatOwnUnion:
            if (villageView_) villageView_->openUnionView(UserData::instance()->getUnionId());
            break;
        case kChatJoinUnion:
            // A player who is already in a union gets a message, and no application is sent.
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

// --- views the replies refresh -----------------------------------------------------------------------------------

void VillageScene::refreshSelectChapterView(pb::ChapterInfo* info) {
    if (info == nullptr) return;
    // Removes the old popup first. With two children under one tag, later lookups could find the
    // outdated one.
    if (engine::Node* open = getChildByTag(kTagSelectChapter)) open->removeFromParent();
    if (villageView_) villageView_->closeView(nullptr);
    engine::Ref<CCBPopupSelectChapter> popup = CCBPopupSelectChapter::createView();
    if (!popup) return;
    // Filled before it joins the scene, so it does not appear empty.
    popup->initChapterView(*info);
    addChild(popup.get());
    popup->setTag(kTagSelectChapter);
    popup->doScaleActionOnEnter();
}

void VillageScene::refreshUpdateEquipView(pb::Result*) {
    pending("CCBPopupEquip::handleNetworkData");
    pending("CCBPopupPlayerView::handleNetworkData");
}

void VillageScene::refreshShopViewWithData(pb::Result*) {
    pending("CCBPopupMysteryShop::handleNetworkData");
    pending("CCBPopupNormalShop::handleNetworkData");
}

void VillageScene::initShopItemView(const pb::ShopInfo&) {
    pending("CCBPopupMysteryShop::initShopItemView");
    pending("CCBPopupNormalShop::initShopItemView");
}

void VillageScene::refreshSuccess(pb::Result* result) {
    // Done before the code is looked at, so a failed refresh does not leave the screen blocked.
    ViewHelper::stopLoading();
    if (result->code() != pb::CODE_SUCCESS) {
        ViewHelper::showFadeToastText(result->msg());
        // On failure the view drops its cost data. On success most systems end in
        // sendRefreshCostData() instead.
        if (villageView_) villageView_->resetCostData();
        return;
    }
    pb::PbRefreshRet refresh;
    if (!parseOrDrop(refresh, *result)) return;
    // The way a case ends matters. Those that break reach the shared sendRefreshCostData() at the
    // bottom, while those that return skip it or, like the arena challenges, have called it
    // themselves.
    switch (refresh.system()) {
        case REFRESH_MYSTERY_SHOP:
            GuideMgr::instance().sendAnalyticsGuideEventAll("谜之商人,刷新成功");
            Network::instance()->loadShopData(-1);
            break;
        case REFRESH_CHAPTER:
            // Reloads the chapters just when their popup is still open. Otherwise there is nothing
            // on screen to bring up to date.
            if (auto* chapters = getChildByTag<CCBPopupSelectChapter>(kTagSelectChapter)) chapters->loadChapterStatu();
            break;
        case REFRESH_ARENA_COOLDOWN:
            ArenaMgr::instance()->didSuccessClearCD();
            if (villageView_) villageView_->refreshLeftTable();
            break;
        case REFRESH_FAST_BATTLE_TIME:
            if (auto* sweep = getChildByTag<CCBPopupFastBattle>(kTagFastBattle)) {
                sweep->checkFastFight();
                // With the tutorial's pending step 88, its step 89 starts at (0, 0).
                if (GuideMgr::instance().mNextStep == GUIDE_STEP_FAST_BATTLE_CONFIRM)
                    GuideMgr::instance().startGuide(GUIDE_STEP_FAST_BATTLE_CLOSE);
            }
            break;
        case REFRESH_ARENA_CHALLENGES:
            // Raises the count held by ArenaMgr, which does not depend on the popup. If the arena
            // was closed in the meantime, the count is still right when it opens again.
            ArenaMgr::instance()->addChallengeTimes(1);
            ViewHelper::showToastText(Language::instance()->getText("VILLAGE_INFO_30", ""));
            if (villageView_) villageView_->sendRefreshCostData();
            if (auto* arena = getChildByTag<CCBPopupPVPMain>(kTagArena))
                arena->refreshInfo();
            else
                engine::log("success add pvp count");
            return;
        case REFRESH_EQUIPMENT:
            if (villageView_) villageView_->refreshLeftTable();
            break;
        case REFRESH_SINGLE_BOSS:
            SceneMgr::instance()->gotoScene(GotoSingleBossScene::create().get());
            // The scene change has been asked for, so the HUD's cost update is skipped.
            return;
        default:
            return;
    }
    if (villageView_) villageView_->sendRefreshCostData();
}

CCBPopupFastBattle* VillageScene::openFastBattleView(int sectionId, const std::vector<int>& sections, bool,
                                                     int energy) {
    // Set before the popup is created. In instance mode sectionId is -1 and the sections to sweep
    // come in the list instead.
    ChapterMgr::instance().setCurChapter(sectionId);
    engine::log("============== sectionID = %d", sectionId);
    engine::Ref<CCBPopupFastBattle> popup = CCBPopupFastBattle::createView();
    if (!popup) return nullptr;
    popup->initWithParent(sections, energy);
    popup->setTag(kTagFastBattle);
    addChild(popup.get());
    popup->doScaleActionOnEnter();
    // Borrowed from the scene, which holds the popup as a child. Null means the view could not be
    // created.
    return popup.get();
}

void VillageScene::openFastBattleViewByRestartGame(pb::Result* result) {
    // Both senders show the modal busy indicator: every reply takes it down, whatever it holds.
    ViewHelper::stopLoading();
    // The toast shows the server's own message, and no popup opens.
    if (result->code() != pb::CODE_SUCCESS) return ViewHelper::showToastText(result->msg());
    pb::PbFastFightItemList list;
    // The tests run from left to right: parsing is tried just when there is an object, and the
    // list is read after it has been parsed. Past this point there is at least one section, so
    // ids.Get(0) below is valid.
    if (!result->has_obj() || !parseOrDrop(list, *result) || list.sectionidlist().empty()) {
        engine::log("重新打开扫荡界面错误，没有要扫荡的关卡");
        return;
    }
    const int energy = list.has_useenergy() ? list.useenergy() : kDefaultEnergy;
    const auto& ids = list.sectionidlist();
    CCBPopupFastBattle* popup = nullptr;
    if (list.instance()) {
        // Skips the sections before idx. With ids 11, 12, 13, 14 and idx 2 the list becomes 13,
        // 14. The clamp keeps the iterators in range: idx -1 counts as 0, and idx 9 becomes 4 and
        // gives an empty list.
        const int from = std::clamp(list.idx(), 0, ids.size());
        popup = openFastBattleView(-1, std::vector<int>(ids.begin() + from, ids.end()), false, energy);
    } else {
        // Outside instances one section is swept repeatedly or once, so its id goes in directly
        // and the list stays empty.
        popup = openFastBattleView(ids.Get(0), {}, false, energy);
    }
    if (!popup) return;
    // Old results are cleared before the reply is shown. The other way round, the new result would
    // be wiped.
    popup->cleanBattleResultView();
    popup->handleFightResult(*result);
}

void VillageScene::guideForReceiveMission(int missionId) {
    engine::log("guideForReceiveMission: missionID = %d", missionId);
    constexpr int kMissionButtonMission = 1000;
    // One mission id alone leads to a guide here. For others the call does no more than log.
    if (missionId == kMissionButtonMission) GuideMgr::instance().startGuide(GUIDE_STEP_MISSION_BUTTON_NEW);
}

void VillageScene::guideForCompleteMission(int missionId) {
    engine::log("guideForCompleteMission : missionID = %d", missionId);
    const UnlockReqMgr& unlocks = UnlockReqMgr::instance();
    struct GuideUnlock {
        int system, site, step;
    };
    // Each row reads system, site, step. Completing the mission that unlocks system 2 at site 3,
    // for example, starts step 63.
    static constexpr GuideUnlock kGuides[] = {{10, 1, 84}, {2, 3, 63},  {11, 1, 106}, {33, 1, 13},
                                              {34, 1, 14}, {36, 1, 26}, {43, 1, 108}, {45, 1, 123}};
    // The loop does not stop at the first match. If a mission unlocks several rows, startGuide()
    // is called for each in table order.
    for (const GuideUnlock& guide : kGuides)
        if (unlocks.isSystemUnlockMission(static_cast<SYSTEM_TYPE>(guide.system), guide.site, missionId))
            GuideMgr::instance().startGuide(guide.step);
    // The two skill unlocks show a message instead of a guide step. They are tested apart from the
    // table, so a message can come on top of a guide.
    if (unlocks.isSystemUnlockMission(SYSTEM_TYPE_SKILL, 1, missionId))
        ViewHelper::showToastText(Language::instance()->getText("SKILL_INFO_3", ""));
    if (unlocks.isSystemUnlockMission(SYSTEM_TYPE_SKILL_UPGRADE, 1, missionId))
        ViewHelper::showToastText(Language::instance()->getText("SKILL_INFO_4", ""));
}
