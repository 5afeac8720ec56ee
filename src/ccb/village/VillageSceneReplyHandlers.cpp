// What the town scene does itself with the replies its table routes to it.
#include <algorithm>

#include "app/scene/SceneMgr.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/world/World.h"
#include "ccb/campaign/CampaignMapScene.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/chat/CCBPopupChatMain.h"
#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/friend/CCBPopupFriendCompare.h"
#include "ccb/friend/CCBPopupFriendGive.h"
#include "ccb/friend/CCBPopupFriendInfo.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/shop/CCBPopupMysteryShop.h"
#include "ccb/shop/CCBPopupNormalShop.h"
#include "ccb/shop/ShopGoods.h"
#include "ccb/union/CCBPopupUnionTrainingHouse.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBMissionList.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/TownPopups.h"
#include "ccb/village/VillageScene.h"
#include "core/Log.h"
#include "data/character/SummonerDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "host/Analytics.h"
#include "loading/GotoChapterScene.h"
#include "loading/GotoSingleBossScene.h"
#include "modes/arena/ArenaMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "modes/campaign/CampaignMgr.h"
#include "modes/chapter/ChapterFightRules.h"
#include "modes/chapter/ChapterMgr.h"
#include "modes/pvp/PVPMgr.h"
#include "net/Network.h"
#include "net/NetworkAction.h"
#include "player/PlayerAbilityMgr.h"
#include "player/PlayerExtraAttMgr.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/chat/ChatMgr.h"
#include "player/fight/AmuletMgr.h"
#include "player/item/Item.h"
#include "player/mission/MissionMgr.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ChapterProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ShopProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "story/StoryScene.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

namespace {

using namespace town;

// Passed to each parse and take call below, so all the handlers report under the same receiver
// name.
constexpr const char* kReceiver = "VillageScene";
// The shop id of the travelling merchant's list; any other is an NPC's shop.
constexpr int kMysteryShopId = -1;

// The analytics service's name of a mission.
std::string analyticsMissionKey(int missionId) { return "mission_" + std::to_string(missionId); }

// The HUD's NPC mission dialog, when one is open, sees the replies of what it asked for.
void toMissionDialog(VillageScene& scene, pb::Result& result) {
    // Both callers get here after their own parse has succeeded, so a reply that does not parse
    // never reaches the dialog. It is handed the raw result and has to unpack the mission info for
    // itself.
    if (CCBMissionDialog* dialog = scene.getVillageView()->getMissionDialog()) dialog->handleNetworkData(&result);
}

}  // namespace

void VillageScene::onDebug(pb::Result& result) {
    ViewHelper::showToastText(TextFormat::format("deug成功：%s", {result.msg()}));
}

// Serves two commands: the chapter fight and, for any other command routed here, the teaching
// fight. The ability, extra attribute, summoner and amulet data are emptied before the reply is
// looked at, so they are gone even when the reply carries no fight or does not parse.
void VillageScene::onStartFight(pb::Result& result) {
    PlayerAbilityMgr::instance()->clean();
    PlayerExtraAttMgr::instance()->clean();
    SummonerDataMgr::instance().clean();
    AmuletMgr::instance().clean();
    // Without a fight the town stays, and so must stay usable.
    ViewHelper::stopLoading();
    if (!result.has_obj()) return;
    pb::FightInfo fight;
    if (!reply::parse(result, fight, kReceiver)) return;
    // The fight message lives on this handler's stack, so the pointer given to the village is good
    // only until the handler returns.
    Village::instance()->handelFightInfo(&fight);
    Village::instance()->leaveVillage();
    World* world = World::instance();
    if (result.cmd() == pb::CmdTypeStartBattle) {
        world->setBattleMode(kBattleModeChapter);
        // Has to come before the story type is set, because the next statement reads this flag
        // back from the world.
        world->setStartStory(ChapterMgr::instance().didCurSubChapterHasStartStory());
        // A fight that opens with a story loads its story map first.
        world->setStoryType(world->getStartStory() ? StoryScene::kStartStory : 0);
        BattleGuideMgr& tutorial = BattleGuideMgr::instance();
        // The flag works once: it is lowered before the guide starts, so the next chapter fight
        // takes the other branch unless something raises it again. That other branch clears the
        // battle guide, so a chapter fight not started for the tutorial does not begin with guide
        // state left from an earlier one.
        if (tutorial.mStartGuideFight) {
            tutorial.mStartGuideFight = false;
            tutorial.startGuideBy(ChapterMgr::instance().getCurChapter());
        } else {
            engine::logDebug("BattleGuideMgr::instance().clean");
            tutorial.cleanBattleGuide();
        }
    } else {
        world->setBattleMode(kBattleModeTeaching);
    }
    // Both battle modes get the same rules. From here on the handler is committed: the village has
    // been left, and the scene is marked as replaced before the loading scene is asked for.
    world->setRules(ChapterFightRules::make());
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(GotoChapterScene::create().get());
}

// Works from two parts of the reply: the mission array, which refreshes the leader's whole list,
// and the id of the mission just received, which drives the analytics, the guide and the unlock
// check. A reply that does not parse changes none of these.
void VillageScene::onMissionReceived(pb::Result& result) {
    pb::PbMissionInfo info;
    if (!reply::parse(result, info, kReceiver)) return;
    const int id = info.opmissionid();
    // The leader can be missing. Then only the leader's own list is skipped; the analytics, NPC
    // marks, dialog and guide still run.
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) {
        leader->refreshAllMissionListWithArray(info.mission());
        leader->missionDidReceive(id);
    }
    const std::string key = analyticsMissionKey(id);
    host::AnalyticsMission::onBegin(key.c_str());
    engine::logDebug("开始任务%s", key.c_str());
    Village::instance()->refreshAllNpcStatus();
    toMissionDialog(*this, result);
    if (id == kFirstMission) GuideMgr::instance().sendAnalyticsGuideEventAfterRegister("接第一个任务", "Step_011");
    if (id == kColdstoneMission)
        GuideMgr::instance().sendAnalyticsGuideEventAfterRegister("进入寒石堡之前", "Step_040");
    // Receiving the mission that opens the world map, the mail or the daily rewards makes that button beckon.
    for (const int site : {kWorldMapSite, 34, 7}) {
        // The unlock entry of a button holds the id of the mission that opens it. If, say, mission
        // 12 is received and the entry of site 34 has the value 12, the menu animation is
        // refreshed for that site, while a site with no entry or another value is passed over. Two
        // sites sharing the mission would both match, since the loop does not stop at the first.
        const UnlockReqData* unlock = UnlockReqMgr::instance().getUnlockData(SYSTEM_TYPE_TOWN_BUTTON, site);
        if (unlock == nullptr || unlock->unlockValue != id) continue;
        villageView_->refreshMenuAni();
        if (site == kWorldMapSite)
            GuideMgr::instance().sendAnalyticsGuideEventAfterRegister("弹出世界地图", "Step_039");
    }
    // Comes last, when the leader's list, the NPC marks, the dialog and the menu buttons already
    // reflect the new mission.
    guideForReceiveMission(id);
}

// Mirrors the receipt of a mission, with additional steps: the reward display, the completion in
// MissionMgr, the reset of the leader's current mission and the completion sprite.
void VillageScene::onMissionCompleted(pb::Result& result) {
    pb::PbMissionInfo info;
    if (!reply::parse(result, info, kReceiver)) return;
    const int id = info.opmissionid();
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) {
        leader->refreshAllMissionListWithArray(info.mission());
        leader->missionDidCompleted(id);
    }
    // An id without mission data loses only its reward display; the rest of the completion goes
    // on.
    if (MissionData* mission = MissionMgr::instance()->getMissionData(id))
        villageView_->refreshRewardWithMission(mission);
    // The mission is recorded as completed before the menu is refreshed, the step that the log
    // line ties to newly unlocked functions.
    MissionMgr::instance()->completedMission(id);
    engine::logDebug("完成任务：%d, 检查是否有新功能解锁", id);
    villageView_->refreshMenuAni();
    host::AnalyticsMission::onCompleted(analyticsMissionKey(id).c_str());
    GuideMgr& guide = GuideMgr::instance();
    if (id == kSecondMission) guide.sendAnalyticsGuideEventAfterRegister("完成第二个任务", "Step_020");
    if (id == kSecondTownMission) guide.sendAnalyticsGuideEventAfterRegister("进入第二条村", "Step_038");
    if (id == kColdstoneMission) guide.sendAnalyticsGuideEventAfterRegister("进入寒石堡", "Step_031");
    Village::instance()->refreshAllNpcStatus();
    // The current mission is reset after the leader's list has been refreshed and the completion
    // noted, so the choice is not made from the list as it was before this reply.
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->resetCurMission();
    toMissionDialog(*this, result);
    villageView_->playCompletedMissionSprite();
    guideForCompleteMission(id);
}

void VillageScene::onMissionList(pb::Result& result) {
    // A refused list must not empty the leader's missions; the open list still hears the refusal.
    if (result.code() == pb::CODE_SUCCESS) {
        pb::PbMissionList list;
        // A reply marked successful that does not parse ends the handler here, so unlike a refusal
        // it does not reach the open list.
        if (!reply::parse(result, list, kReceiver)) return;
        if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->refreshReceiveMissionList(&list);
        Village::instance()->refreshAllNpcStatus();
        if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->resetCurMission();
    }
    if (auto* view = getChildByTag<CCBMissionList>(kTagMissionList)) view->handleNetworkData(&result);
}

// Follows the pattern of onMissionList: a refusal changes no data but is still passed to the open
// list, and an unreadable success stops early. What changes is the leader's receivable missions;
// the NPC marks and the current mission are left as they are.
void VillageScene::onCanReceiveMissions(pb::Result& result) {
    if (result.code() == pb::CODE_SUCCESS) {
        pb::PbMissionList list;
        if (!reply::parse(result, list, kReceiver)) return;
        if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->refreshCanReceiveMission(&list);
    }
    if (auto* view = getChildByTag<CCBMissionList>(kTagMissionList)) view->handleNetworkData(&result);
}

// One reply carries three things: the other players' positions, an optional boss start and new
// chat lines. The first two are applied before the chat is looked at, so the early return further
// down skips nothing but the chat window.
void VillageScene::onPositionSync(pb::Result& result) {
    pb::PbPlayerLocList list;
    if (!reply::parse(result, list, kReceiver)) return;
    Village* village = Village::instance();
    village->handleSynchronousData(&list);
    // Presence counts, not the value. A reply with bossstart set to 0 stores 0 and marks the boss
    // as started, while a reply without the field clears the mark and leaves the stored number
    // alone.
    if (list.has_bossstart()) {
        village->setBossStart(list.bossstart());
        village->setBossHasStart(true);
        engine::logDebug("response bosstart =%d", list.bossstart());
    } else {
        village->setBossHasStart(false);
    }
    // ChatMgr gets the list even when the chat window is closed or the reply has no lines; the
    // window below is only updated on top of that.
    ChatMgr::instance()->handleChatData(&list);
    // Any one of the four channels is enough. With all of them empty an open chat window is not
    // redrawn for a mere position update.
    const bool chatted = list.playerchat_size() > 0 || list.unionchat_size() > 0 || list.citychat_size() > 0 ||
                         list.worldchat_size() > 0;
    CCBPopupChatMain* chat = town::popupOf<CCBPopupChatMain>(*this);
    if (!chatted || !chat) return;
    chat->handelFriendChat(list);
    chat->refreshChatMsgLayer();
    chat->showNewChatIcon(list);
}

namespace {

// The popups of the friends screens that the town keeps without a tag: the first of the class among the scene's
// children, or among the children of another player's information.
template <class Popup>
Popup* friendPopupOf(engine::Node& scene) {
    // Looks at two levels at most. Each child is tested itself, and if it is a player's
    // information its own children are searched before the next sibling. With the children A, an
    // information holding a gift popup, and a second gift popup, a search for the gift popup
    // returns the one inside the information. Asked for the information itself, the first test
    // already finds it.
    for (engine::Node* child : scene.getChildren()) {
        if (auto* popup = dynamic_cast<Popup*>(child)) return popup;
        if (auto* info = dynamic_cast<CCBPopupFriendInfo*>(child)) {
            for (engine::Node* inner : info->getChildren())
                if (auto* popup = dynamic_cast<Popup*>(inner)) return popup;
        }
    }
    // Callers must test for null: a reply may arrive after the popup it concerns has been closed.
    return nullptr;
}

}  // namespace

void VillageScene::onOtherPlayerInfo(pb::Result& result) {
    pb::PbOtherPlayerData data;
    if (!reply::parse(result, data, kReceiver)) return;
    PlayerInfoMgr* roster = PlayerInfoMgr::instance();
    // The roster holds one set of other players' characters, which onOtherPlayerBuffer also fills.
    // It is emptied first so that characters of the player viewed before do not stay among the new
    // ones.
    roster->cleanOtherPlayerInfo();
    for (const auto& character : data.characterinfo()) roster->initOtherPlayerInfoBy(&character);
    engine::Ref<CCBPopupFriendInfo> info = CCBPopupFriendInfo::createView();
    // The HUD is hidden only after this check, so a view that could not be created does not leave
    // the town without its menus.
    if (!info) return;
    if (!getshowArenaPlayerInfo()) villageView_->setAllMenuHide(true);
    addChild(info.get());
    info->refreshView(&data.otherinfo());
}

void VillageScene::onOtherPlayerBuffer(pb::Result& result) {
    pb::PbCharacterCompare compare;
    if (!reply::parse(result, compare, kReceiver)) return;
    PlayerInfoMgr* roster = PlayerInfoMgr::instance();
    // The player's own characters are updated without a clean beforehand, whereas the other
    // player's are replaced as a set.
    for (const auto& mine : compare.mycharacter()) roster->updatePlayerInfoBy(&mine);
    roster->cleanOtherPlayerInfo();
    for (const auto& other : compare.othercharacter()) roster->initOtherPlayerInfoBy(&other);
    // An open friends window shows the comparison itself; the separate popup is for when there is
    // none. Both calls take no data, so the roster has to be filled before this line.
    if (auto* friends = town::popupOf<CCBPopupFriend>(*this)) return friends->showCompareView();
    engine::Ref<CCBPopupFriendCompare> popup = CCBPopupFriendCompare::createView();
    if (!popup) return;
    popup->refreshView();
    addChild(popup.get());
}

// A relation change of the friends screens: a refusal is toasted once, the friends window asks for its list again
// and the player's information puts the relation back.
void VillageScene::onFriendStatus(pb::Result& result) {
    auto* friends = town::popupOf<CCBPopupFriend>(*this);
    auto* info = friendPopupOf<CCBPopupFriendInfo>(*this);
    // With neither view open the reply is dropped without even a toast.
    if (!friends && !info) return;
    // Called for its toast, not its answer, since the code is already known to be a refusal. Doing
    // it here, ahead of the two views, is what keeps the message to one when both are open.
    if (result.code() != pb::CODE_SUCCESS) reply::accepted(result);
    if (friends) friends->handleFriendStatusReply(result);
    if (info) info->handleFriendStatusReply(result);
}

void VillageScene::onShopData(pb::Result& result) {
    pb::ShopInfo shop;
    if (!reply::parse(result, shop, kReceiver)) return;
    const std::vector<engine::Ref<Item>> goods = shopGoodsOf(shop);
    // An open shop is refilled in place.
    villageView_->closeView(nullptr);
    const Opening inPlace{.closeHud = false, .replace = false, .scaleIn = false};
    // Both branches reuse the open popup of their kind or open one, then fill it. The merchant's
    // popup is given the refresh seconds, an NPC's popup the shop id. Opening can yield null,
    // hence the second test in each branch.
    if (shop.shopid() == kMysteryShopId) {
        auto* mystery = popupOf<CCBPopupMysteryShop>(*this);
        if (!mystery) mystery = openPopup<CCBPopupMysteryShop>(*this, inPlace);
        if (mystery) mystery->initShopItemView(goods, shop.freshsecond());
    } else {
        auto* normal = popupOf<CCBPopupNormalShop>(*this);
        if (!normal) normal = openPopup<CCBPopupNormalShop>(*this, inPlace);
        // The purchases name the shop this list is of.
        if (normal) normal->initShopItemView(goods, shop.shopid());
    }
    GuideMgr& guide = GuideMgr::instance();
    // Any pending step is taken as the sign to start the shop introduction, whichever step it is.
    // Clearing it keeps the next shop list from starting the introduction again. As the clearing
    // follows startGuide, a next step set during that call is cleared too.
    if (guide.mNextStep != GUIDE_STEP_NONE) {
        guide.startGuide(GUIDE_STEP_SHOP_INTRO);
        guide.mNextStep = GUIDE_STEP_NONE;
    }
}

// A chapter status replaces the open chapter select whole.
// The town opening the chapter select hid the HUD: a refused or unreadable status opens nothing and brings it back.
void VillageScene::onChapterStatus(pb::Result& result) {
    pb::ChapterInfo info;
    if (!reply::take(result, info, kReceiver, reply::Busy::kHide)) {
        showHudHiddenForAReply();
        return;
    }
    // The lambda holds info by reference, and info ends with this handler. The popup must
    // therefore be filled during the call and must not keep the lambda for later.
    openPopup<CCBPopupSelectChapter>(*this, {.replace = true},
                                     [&](CCBPopupSelectChapter& popup) { popup.initChapterView(info); });
}

void VillageScene::onDonateLife(pb::Result& result) {
    const bool given = reply::accepted(result, reply::Busy::kHide);
    // The gift popup hears the reply whether or not the gift went through; the sound, toast and
    // guide below are for a gift that was accepted.
    if (auto* give = friendPopupOf<CCBPopupFriendGive>(*this)) give->handleDonateReply(result);
    if (!given) return;
    const int sound = GameMusic::instance()->getMusicIDBy(kMusicTableKind, kDonateSoundKey);
    GameSound::instance()->playSound(static_cast<SOUND_ID>(sound));
    ViewHelper::showToastText(Language::instance()->getText("BATTLE_INFO_9", ""));
    GuideMgr& guide = GuideMgr::instance();
    // The guide moves on only if it is waiting at the gift step, while the analytics event is sent
    // for each accepted gift.
    if (guide.mGuideStep == GUIDE_STEP_FRIEND_GIFT) guide.startGuide(GUIDE_STEP_FRIEND_GIFT_CLOSE);
    guide.sendAnalyticsGuideEventAll("赠送珠宝成功");
}

// A reply without an object is ignored quietly. The list goes to the village alone; the arena is
// merely told that records have come, so the names have to be stored before that call.
void VillageScene::onPlayerInfos(pb::Result& result) {
    if (!result.has_obj()) return;
    pb::PbPlayerInfosList list;
    if (!reply::parse(result, list, kReceiver)) return;
    Village::instance()->setOtherPlayerName(&list);
    ArenaMgr::instance()->didReceivePlayerInfo();
}

void VillageScene::onArenaStatus(pb::Result& result) {
    // The busy indicator goes at once: a status that does not parse brings no refresh, and the arena asks for the
    // missing player records on its own.
    ViewHelper::stopLoading();
    pb::PbPvpStatus status;
    if (!reply::parse(result, status, kReceiver)) return;
    // Cleared only once the new status has parsed, so an unreadable reply leaves the arena data of
    // the last good one in place.
    ArenaMgr::instance()->clean();
    ArenaMgr::instance()->parseFormData(&status);
}

void VillageScene::onArenaFight(pb::Result& result) {
    pb::PbPvpResult fight;
    if (!reply::parse(result, fight, kReceiver)) return;
    // The arena status is optional in a fight reply. If present it replaces the arena data just as
    // onArenaStatus does; if absent the data stays.
    if (fight.has_pvpstatus()) {
        ArenaMgr::instance()->clean();
        ArenaMgr::instance()->parseFormData(&fight.pvpstatus());
    }
    // The fight view's refreshView takes no arguments, so PVPMgr must hold the result before the
    // view is opened and refreshed.
    PVPMgr::instance()->parseFormData(&fight);
    GuideMgr::instance().stopGuide();
    openPopup<CCBPVPView>(*this, {.closeHud = false, .scaleIn = false}, [](CCBPVPView& view) { view.refreshView(); });
}

void VillageScene::onDonateCount(pb::Result& result) {
    pb::NumCmdObj count;
    if (reply::parse(result, count, kReceiver)) UserData::instance()->setDonateTimesLeft(count.numvalue());
}

void VillageScene::onBossBurn(pb::Result& result) {
    pb::NumCmdObj burn;
    if (!reply::parse(result, burn, kReceiver)) return;
    BossFightState* boss = BossFightState::current();
    // True only when there is a boss state and setBurn reports success. Without a boss state
    // setBurn is not called, and the toast and animation are those of a burn that did not grow.
    const bool grew = boss != nullptr && boss->setBurn(&burn);
    ViewHelper::showToastText(Language::instance()->getText(grew ? "VILLAGE_INFO_10" : "VILLAGE_INFO_11", ""));
    villageView_->startBurnLifeAni(grew);
}

// The start story and the current chapter are set before the reply is parsed. An unreadable reply
// therefore ends with both changed, but with the town still in place.
void VillageScene::onBossFightStart(pb::Result& result) {
    World::instance()->setStartStory(false);
    Village* village = Village::instance();
    const BossFightState* boss = BossFightState::current();
    // Without a boss state the section falls back to 0, and that 0 becomes the current chapter.
    const int section = boss ? boss->getBossSectionId() : 0;
    ChapterMgr::instance().setCurChapter(section);
    engine::logDebug("=========  boss chapter=%d", section);
    pb::PbBossFightInfo info;
    if (!reply::parse(result, info, kReceiver)) return;
    village->parseBossFightInfo(&info);
    engine::logDebug("直接进入boss战斗");
    village->leaveVillage();
    World::instance()->setRules(ChapterFightRules::make());
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(GotoChapterScene::create().get());
}

void VillageScene::onChangeTeamLeader(pb::Result& result) {
    pb::NumCmdObj leader;
    if (!reply::parse(result, leader, kReceiver)) return;
    ViewHelper::showToastText("更換隊長成功");
    // The new id is stored first because changeTeamLeader takes none. The HUD's icon and user info
    // are refreshed after the change, so that they are not drawn for the old leader.
    UserData::instance()->setTeamLeaderId(leader.numvalue());
    Village::instance()->changeTeamLeader();
    villageView_->refreshTeamIcon();
    villageView_->refreshUserInfoView();
}

void VillageScene::onRefreshUse(pb::Result& result) {
    ViewHelper::stopLoading();
    // A refusal shows the reply's own message and resets the HUD's cost data; no refresh is
    // carried out.
    if (result.code() != pb::CODE_SUCCESS) {
        ViewHelper::showFadeToastText(result.msg());
        villageView_->resetCostData();
        return;
    }
    pb::PbRefreshRet refresh;
    if (!reply::parse(result, refresh, kReceiver)) return;
    // How a case ends matters: those that break go on to the request for new cost data after the
    // switch, those that return do not. A new case has to choose between the two.
    switch (refresh.system()) {
        case REFRESH_MYSTERY_SHOP:
            GuideMgr::instance().sendAnalyticsGuideEventAll("谜之商人,刷新成功");
            // The -1 is the value of kMysteryShopId, the id for which onShopData fills the
            // travelling merchant's popup.
            Network::instance()->loadShopData(-1);
            break;
        case REFRESH_CHAPTER:
            // Asks for the status again only if the chapter select is still open; onChapterStatus
            // then replaces that popup.
            if (auto* chapters = popupOf<CCBPopupSelectChapter>(*this)) chapters->loadChapterStatu();
            break;
        case REFRESH_ARENA_COOLDOWN:
            ArenaMgr::instance()->didSuccessClearCD();
            villageView_->refreshLeftTable();
            break;
        case REFRESH_FAST_BATTLE_TIME:
            if (auto* sweep = popupOf<CCBPopupFastBattle>(*this)) {
                sweep->checkFastFight();
                // With the tutorial's pending step 88, its step 89 starts at (0, 0).
                if (GuideMgr::instance().mNextStep == GUIDE_STEP_FAST_BATTLE_CONFIRM)
                    GuideMgr::instance().startGuide(GUIDE_STEP_FAST_BATTLE_CLOSE);
            }
            break;
        case REFRESH_ARENA_CHALLENGES:
            ArenaMgr::instance()->addChallengeTimes(1);
            ViewHelper::showToastText(Language::instance()->getText("VILLAGE_INFO_30", ""));
            // This case requests the cost data itself and then returns, so the request after the
            // switch is not sent a second time.
            villageView_->sendRefreshCostData();
            if (auto* arena = popupOf<CCBPopupPVPMain>(*this))
                arena->refreshInfo();
            else
                engine::logDebug("success add pvp count");
            return;
        case REFRESH_EQUIPMENT:
            villageView_->refreshLeftTable();
            break;
        case REFRESH_SINGLE_BOSS:
            // Leaves the town for the single boss, so no cost data is requested for its HUD.
            SceneMgr::instance()->gotoScene(GotoSingleBossScene::create().get());
            return;
        case REFRESH_TRAINING_ROOM_CHALLENGES:
            // A bought challenge of the union's training house counts on the open house at once.
            if (auto* house = villageView_->openPopupOf<CCBPopupUnionTrainingHouse>()) house->addChallengeCount(1);
            return;
        default:
            return;
    }
    villageView_->sendRefreshCostData();
}

void VillageScene::onFastBattleRestart(pb::Result& result) {
    // Both senders show the modal busy indicator: every reply takes it down, whatever it holds.
    if (!reply::accepted(result, reply::Busy::kHide)) return;
    pb::PbFastFightItemList list;
    // A missing object, an unreadable list and an empty one all end here with the same log line.
    // Past this point the list holds at least one section, which the access to the first id below
    // relies on.
    if (!result.has_obj() || !reply::parse(result, list, kReceiver) || list.sectionidlist().empty()) {
        engine::log("重新打开扫荡界面错误，没有要扫荡的关卡");
        return;
    }
    // The default applies only when the field is absent; an energy of 0 that was sent stays 0.
    const int energy = list.has_useenergy() ? list.useenergy() : kDefaultEnergy;
    const auto& ids = list.sectionidlist();
    CCBPopupFastBattle* popup = nullptr;
    if (list.instance()) {
        // Clamping keeps the start within the list. With the sections 11, 12, 13, an index of 1
        // leaves 12 and 13, a negative index keeps all three, and an index of 5 becomes 3, which
        // gives an empty vector instead of reading past the end.
        const int from = std::clamp(list.idx(), 0, ids.size());
        popup = openFastBattleView(-1, std::vector<int>(ids.begin() + from, ids.end()), energy);
    } else {
        // Outside an instance the first section alone is swept, and the vector stays empty.
        popup = openFastBattleView(ids.Get(0), {}, energy);
    }
    if (!popup) return;
    // Results already on the view are cleared before this reply's are handled, so the two rounds
    // do not mix. The popup gets the whole reply, not the list parsed here.
    popup->cleanBattleResultView();
    popup->handleFightResult(result);
}
