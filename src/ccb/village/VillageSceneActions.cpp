// The action routing of the town scene: one row for each action type the town acts on, and the openers of the town
// popups that other code asks the scene for. They live with the screens, as they name the screens' classes.
#include <algorithm>

#include "app/action/Action.h"
#include "app/action/ActionType.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/chat/CCBPopupChatMain.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/pub/CCBPopupPubView.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "ccb/title/CCBPopupGameBulletinView.h"
#include "ccb/village/CCBMissionList.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/TownPopups.h"
#include "ccb/village/VillageScene.h"
#include "core/Log.h"
#include "modes/boss/WorldBossMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "net/Network.h"
#include "net/update/ServerMgr.h"
#include "player/UserData.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/view/CCBPopupCoverView.h"
#include "ui/view/CCBPopupUILoadingView.h"
#include "ui/view/ViewHelper.h"

namespace {

using namespace town;
using Row = VillageScene::ActionRoute;

void openArena(VillageScene& scene, const Action& action) {
    if (!openPopup<CCBPopupPVPMain>(scene)) return;
    ViewHelper::startLoading();
    Network::instance()->requestOpenArenaView();
    if (action.hasGuideStep()) GuideMgr::instance().mNextStep = action.guideStep();
}

// The arena's status came: the open arena shows it, or an arena opens to show it.
void refreshArena(VillageScene& scene) {
    ViewHelper::stopLoading();
    CCBPopupPVPMain* arena = popupOf<CCBPopupPVPMain>(scene);
    if (!arena) arena = openPopup<CCBPopupPVPMain>(scene);
    if (arena) arena->refreshView();
}

// The team choice for a fight of the mode in arg 1 (the section or boss in arg 2); only the town's own team choice
// closes the HUD's popup.
void openTeamSelect(VillageScene& scene, const Action& action) {
    const int mode = action.iParam1;
    auto* popup =
        openPopup<CCBPopupSelectPlayer>(scene, {.closeHud = mode == CCBPopupSelectPlayer::kModeNormal},
                                        [&](CCBPopupSelectPlayer& team) { team.initWith(mode, action.iParam2); });
    if (popup) popup->setGuideInSelectPlayer(action.guideStep());
}

// The team choice leaves as it came: only the town's own team choice closes the HUD's popup with it, so that the
// popup that asked for a fight (the training house) stays to hear the fight's reply.
void closeTeamSelect(VillageScene& scene, const Action&) {
    auto* popup = popupOf<CCBPopupSelectPlayer>(scene);
    if (!popup) return;
    if (popup->getViewMode() == CCBPopupSelectPlayer::kModeNormal) return closePopup<CCBPopupSelectPlayer>(scene);
    popup->doScaleActionOnExit();
}

// The lucky-box screen asks for its boxes as it opens; the step the action carries starts with it.
void openFragmentDraw(VillageScene& scene, const Action& action) {
    auto* draw = openPopup<CCBFragmentGetView>(scene, {}, [](CCBFragmentGetView& view) { view.initView(); });
    if (draw && action.hasGuideStep()) GuideMgr::instance().startGuide(action.guideStep());
}

// The pub asks for its list as it loads; a tutorial step the action carries waits for that list.
void openPub(VillageScene& scene, const Action& action) {
    if (action.hasGuideStep()) {
        GuideMgr::instance().stopGuide();
        GuideMgr::instance().mNextStep = action.guideStep();
    }
    openPopup<CCBPopupPubView>(scene);
}

void refreshPub(VillageScene& scene, const Action&) {
    if (!popupOf<CCBPopupPubView>(scene)) return;
    ViewHelper::startLoading();
    Network::instance()->requestPubView();
}

void openFastBattle(VillageScene& scene, const Action& action) {
    scene.getVillageView()->closeView(nullptr);
    scene.openFastBattleView(action.iParam1, action.idList, action.iParam2);
    if (action.hasGuideStep()) GuideMgr::instance().startGuide(action.guideStep());
}

// The bag asks for its first page as it opens; a tutorial step the action carries waits for the bag's entrance.
void openBag(VillageScene& scene, const Action& action) {
    if (action.hasGuideStep()) {
        GuideMgr::instance().stopGuide();
        GuideMgr::instance().mNextStep = action.guideStep();
    }
    if (!openPopup<CCBPopupBag>(scene)) return;
    ViewHelper::startLoading();
    Network::instance()->loadPlayerBagData(0);
}

// The equipment of the character the action names (the leader's when none) on the tab it names (the bag when
// none); a tutorial step the action carries starts first.
void openEquipment(VillageScene& scene, const Action& action) {
    if (action.hasGuideStep()) GuideMgr::instance().startGuide(action.guideStep());
    int job = action.iParam1;
    if (job == -1) {
        VillagePlayer* leader = Village::instance()->getTeamLeader();
        job = leader ? leader->getJob() : UserData::instance()->status().teamLeaderId;
    }
    const int tab = action.iParam2 == -1 ? CCBPopupEquip::kTabBag : action.iParam2;
    openPopup<CCBPopupEquip>(scene, {}, [&](CCBPopupEquip& equip) { equip.initWith(job, tab); });
}

// The HUD's chat strip opens the chat window on its world tab, or closes the open one.
void toggleChat(VillageScene& scene, const Action&) {
    scene.getVillageView()->setAllMenuHide(true);
    if (auto* open = popupOf<CCBPopupChatMain>(scene)) return open->removeFromParent();
    if (auto* chat = openPopup<CCBPopupChatMain>(scene, {.closeHud = false, .scaleIn = false}))
        chat->setSelectedIndex(0);
}

// A click in a chat bubble or on a popup message: the window leaves unless the player's information opens over it.
void chatClicked(VillageScene& scene, const Action& action) {
    if (action.iParam1 != VillageScene::kChatPlayer) {
        if (auto* chat = popupOf<CCBPopupChatMain>(scene)) chat->removeFromParent();
    }
    scene.didReceiveChatViewClickEvent(action.iParam1, action.sParam1);
}

// The friends window asks for the friends as it loads; a tutorial step the action carries starts with it.
void openFriends(VillageScene& scene, const Action& action) {
    if (openPopup<CCBPopupFriend>(scene) && action.hasGuideStep()) GuideMgr::instance().startGuide(action.guideStep());
}

// The character screen of the team's leader on the status and tab the action names; opened for a tutorial step, it
// shows the first character and starts the step.
void openCharacterView(VillageScene& scene, const Action& action) {
    const int job = action.hasGuideStep() ? 0 : UserData::instance()->status().teamLeaderId;
    auto* view = openPopup<CCBPopupPlayerView>(
        scene, {}, [&](CCBPopupPlayerView& popup) { popup.initWith(action.iParam1, action.iParam2, job); });
    if (view && action.hasGuideStep()) GuideMgr::instance().startGuide(action.guideStep(), {0, 0});
}

// Closed by its pages' close buttons; a tutorial step other than the screen's last keeps it open.
void closeCharacterView(VillageScene& scene, const Action&) {
    GuideMgr& guide = GuideMgr::instance();
    if (guide.isRunning() && guide.mGuideStep != GUIDE_STEP_PLAYER_VIEW_CLOSE) return;
    guide.stopGuide();
    closePopup<CCBPopupPlayerView>(scene);
}

// The daily rewards open over the shown HUD and ask for the server's catalogue.
void openDailyRewards(VillageScene& scene, const Action&) {
    if (!openPopup<CCBPopupDailyReward>(scene, {.closeHud = false, .scaleIn = false})) return;
    ViewHelper::startLoading();
    Network::instance()->requestPromotionList(-1);
}

// The skill window starts on the leader's tree; the step the action carries starts once it is open.
void openSkills(VillageScene& scene, const Action& action) {
    if (openPopup<CCBPopupSkill>(scene) && action.hasGuideStep()) GuideMgr::instance().startGuide(action.guideStep());
}

// A screen stands over the town: one of the scene's or a popup of the HUD's own.
bool screenOverTown(VillageScene& scene) {
    if (scene.hasScreenOverHud()) return true;
    for (engine::Node* child : scene.getVillageView()->getChildren()) {
        if (dynamic_cast<CCBBasePopup*>(child)) return true;
    }
    return false;
}

// The connection is gone, and with it the reply of every request under way.
void reconnecting(VillageScene& scene, const Action&) {
    scene.armReconnectToast();
    scene.showHudHiddenForAReply();
}

}  // namespace

bool VillageScene::hasScreenOverHud() const {
    const CCBVillage* hud = getVillageView();
    for (const engine::Node* child : getChildren()) {
        if (child != hud && dynamic_cast<const CCBBase*>(child) && !dynamic_cast<const CCBPopupUILoadingView*>(child) &&
            !dynamic_cast<const CCBPopupCoverView*>(child))
            return true;
    }
    return false;
}

void VillageScene::showHudHiddenForAReply() {
    CCBVillage* hud = getVillageView();
    if (hud && hud->getIsHidingAll() && !GuideMgr::instance().isRunning() && !screenOverTown(*this)) {
        hud->setAllMenuHide(false);
    }
}

const std::vector<VillageScene::ActionRoute>& VillageScene::actionRoutes() {
    static const std::vector<Row> rows = {
        {ACTION_NETWORK, [](VillageScene& s, Action& a) { s.handleResponse(&a); }},
        {ACTION_TITLE_FLOW, [](VillageScene& s, Action& a) { s.handleAction(&a); }},
        {ACTION_OPEN_ARENA, openArena},
        {ACTION_CLOSE_ARENA, closes<CCBPopupPVPMain>()},
        {ACTION_REFRESH_ARENA, [](VillageScene& s, Action&) { refreshArena(s); }},
        {ACTION_FINISH_ARENA_BATTLE,
         [](VillageScene& s, Action&) {
             if (auto* fight = popupOf<CCBPVPView>(s)) fight->finishBattle();
         }},
        {ACTION_OPEN_CHAT, toggleChat},
        {ACTION_CHAT_LINK_PRESSED, chatClicked},
        {ACTION_REFRESH_CHAT,
         [](VillageScene& s, Action&) {
             if (auto* chat = popupOf<CCBPopupChatMain>(s)) chat->refreshChatMsgLayer();
         }},
        {ACTION_OPEN_FRIENDS, openFriends},
        {ACTION_CLOSE_FRIENDS, closes<CCBPopupFriend>()},
        {ACTION_OPEN_CHAPTER_SELECT,
         [](VillageScene& s, Action& a) {
             s.getVillageView()->closeView(nullptr);
             s.openSelectChapterView(a.iParam1, a.iParam2);
         }},
        {ACTION_CLOSE_CHAPTER_SELECT, closes<CCBPopupSelectChapter>()},
        {ACTION_OPEN_EQUIPMENT, openEquipment},
        {ACTION_CLOSE_EQUIPMENT, closes<CCBPopupEquip>()},
        {ACTION_OPEN_TEAM_SELECT, openTeamSelect},
        {ACTION_CLOSE_TEAM_SELECT, closeTeamSelect},
        {ACTION_OPEN_BAG, openBag},
        {ACTION_CLOSE_BAG, closes<CCBPopupBag>()},
        {ACTION_OPEN_FAST_BATTLE, openFastBattle},
        {ACTION_CLOSE_FAST_BATTLE, closes<CCBPopupFastBattle>()},
        {ACTION_OPEN_MISSION_LIST,
         opens<CCBMissionList>({.scaleIn = false}, [](CCBMissionList& list, Action& a) { list.swapPage(a.iParam1); })},
        {ACTION_CLOSE_MISSION_LIST, closes<CCBMissionList>()},
        {ACTION_OPEN_PUB, openPub},
        {ACTION_REFRESH_PUB, refreshPub},
        {ACTION_CLOSE_PUB, closes<CCBPopupPubView>()},
        {ACTION_OPEN_FRAGMENT_DRAW, openFragmentDraw},
        {ACTION_CLOSE_FRAGMENT_DRAW, closes<CCBFragmentGetView>()},
        {ACTION_OPEN_CHARACTER_VIEW, openCharacterView},
        {ACTION_CLOSE_CHARACTER_VIEW, closeCharacterView},
        {ACTION_OPEN_SKILLS, openSkills},
        {ACTION_CLOSE_SKILLS, closes<CCBPopupSkill>()},
        {ACTION_OPEN_ALCHEMY, toHud(&CCBVillage::openAlchemyView)},
        {ACTION_OPEN_VIP, toHud(&CCBVillage::openVipView)},
        {ACTION_OPEN_POWER_CHARGE, toHud(&CCBVillage::openPowerChargeView)},
        {ACTION_OPEN_BULLETIN, [](VillageScene& s, Action&) { s.openBulletin(); }},
        {ACTION_OPEN_DAILY_REWARDS, openDailyRewards},
        {ACTION_OPEN_PENDING_VIEW, [](VillageScene& s, Action&) { s.openViewByOpenViewID(); }},
        {ACTION_RECONNECT, reconnecting},
        {ACTION_SHOW_TOWN_MENUS, [](VillageScene& s, Action&) { s.getVillageView()->setAllMenuHide(false); }},
        {ACTION_REFRESH_PLAYER_INFO, toHud(&CCBVillage::refreshUserInfoView)},
        {ACTION_LOGOUT,
         [](VillageScene& s, Action&) {
             WorldBossMgr::instance()->clean();
             s.getVillageView()->handleActionByTag(CCBVillage::TAG_LOGOUT);
         }},
    };
    return rows;
}

namespace {

std::vector<const VillageScene::AddedRoutes*>& addedRoutes() {
    static std::vector<const VillageScene::AddedRoutes*> added;
    return added;
}

}  // namespace

VillageScene::AddedRoutes::AddedRoutes(std::vector<ActionRoute> actions, std::vector<ReplyRoute> replies)
    : actions_(std::move(actions)), replies_(std::move(replies)) {
    addedRoutes().push_back(this);
}

VillageScene::AddedRoutes::~AddedRoutes() { std::erase(addedRoutes(), this); }

const VillageScene::ActionHandler* VillageScene::findActionHandler(int type) {
    const auto is = [type](const ActionRoute& row) { return row.type == type; };
    const auto& own = actionRoutes();
    if (auto it = std::find_if(own.begin(), own.end(), is); it != own.end()) return &it->handler;
    for (const AddedRoutes* added : addedRoutes()) {
        const auto& rows = added->actions();
        if (auto it = std::find_if(rows.begin(), rows.end(), is); it != rows.end()) return &it->handler;
    }
    return nullptr;
}

const VillageScene::ReplyRoute* VillageScene::findReplyRoute(int cmd) {
    const auto has = [cmd](const ReplyRoute& row) {
        return std::find(row.commands.begin(), row.commands.end(), cmd) != row.commands.end();
    };
    const auto& own = replyRoutes();
    if (auto it = std::find_if(own.begin(), own.end(), has); it != own.end()) return &*it;
    for (const AddedRoutes* added : addedRoutes()) {
        const auto& rows = added->replies();
        if (auto it = std::find_if(rows.begin(), rows.end(), has); it != rows.end()) return &*it;
    }
    return nullptr;
}

void VillageScene::actionDidExecute(Action* action) {
    if (action == nullptr) return;
    if (const ActionHandler* handler = findActionHandler(action->type)) (*handler)(*this, *action);
}

// --- openers the scene offers -------------------------------------------------------------------------------

void VillageScene::openBulletin() {
    const pb::PbServerInfo* server = ServerMgr::instance().getSereverInfo(ServerMgr::instance().getCurServerID());
    if (server == nullptr) {
        engine::log("VillageScene::openBulletin: no entry for server %d", ServerMgr::instance().getCurServerID());
        return;
    }
    if (auto* bulletin = town::openPopup<CCBPopupGameBulletinView>(*this, {.closeHud = false, .scaleIn = false}))
        bulletin->initBulletinView(server->requrl());
}

CCBPopupFastBattle* VillageScene::openFastBattleView(int sectionId, const std::vector<int>& sections, int energy) {
    ChapterMgr::instance().setCurChapter(sectionId);
    engine::logDebug("============== sectionID = %d", sectionId);
    return town::openPopup<CCBPopupFastBattle>(
        *this, {.closeHud = false}, [&](CCBPopupFastBattle& popup) { popup.initWithParent(sections, energy); });
}
