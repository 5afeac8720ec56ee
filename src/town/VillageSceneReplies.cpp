// The reply routing of the town scene: one row for each command the town acts on.
#include "app/Pending.h"
#include "app/scene/GotoChapterScene.h"
#include "app/scene/SceneMgr.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/world/World.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBMissionList.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "data/character/SummonerDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "host/Analytics.h"
#include "modes/arena/ArenaMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "modes/campaign/CampaignMapScene.h"
#include "modes/campaign/CampaignMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "modes/pvp/PVPMgr.h"
#include "net/NetworkAction.h"
#include "player/PlayerAbilityMgr.h"
#include "player/PlayerExtraAttMgr.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/chat/ChatMgr.h"
#include "player/fight/AmuletMgr.h"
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
#include "town/VillageScene.h"
#include "ui/view/ViewHelper.h"

namespace {

using Gate = VillageScene::ReplyGate;

// The analytics service's name of a mission.
std::string analyticsMissionKey(int missionId) { return "mission_" + std::to_string(missionId); }

// Replies only passed on to the view that owns them; the view tests the code itself.
VillageScene::ReplyRoute passOn(std::vector<int> commands, VillageScene::ReplyHandler handler) {
    // kNone makes route() run the handler whatever the result code, so refusals reach the view
    // too. Both parameters are taken by value and moved, which saves copying the command list and
    // the handler once more.
    return {std::move(commands), Gate::kNone, std::move(handler)};
}

// The HUD's NPC mission dialog, when one is open, sees the replies of what it asked for.
void toMissionDialog(VillageScene& scene, pb::Result& result) {
    // A missing HUD and a closed dialog both end as a null dialog, and the reply is then skipped
    // without a trace. The result code is not looked at here, so a caller whose gate lets refusals
    // through hands those to the dialog as well.
    CCBVillage* hud = scene.getVillageView();
    if (CCBMissionDialog* dialog = hud ? hud->getMissionDialog() : nullptr) dialog->handleNetworkData(&result);
}

// The handler is a template argument, so each use yields a plain function with the signature a
// route needs and no captured state. That lets the table name member functions although it is
// built without any scene at hand.
template <void (VillageScene::*Handler)(pb::Result&)>
void member(VillageScene& scene, pb::Result& result) {
    (scene.*Handler)(result);
}

}  // namespace

// Order matters when adding a row: findReplyRoute() takes the first row that lists a command, so a
// second row with the same command would never run. The handlers capture nothing and get the scene
// on each call, which is why one table can serve whichever scene is current.
const std::vector<VillageScene::ReplyRoute>& VillageScene::replyRoutes() {
    // Built on the first call and kept until the program ends. findReplyRoute() hands out pointers
    // into this vector, so it has to stay a constant object that is neither rebuilt nor resized.
    static const std::vector<ReplyRoute> routes = {
        passOn({pb::CmdTypePlayerCharacterStatus, pb::CmdTypePubViewShow},
               [](VillageScene&, pb::Result&) { pending("CCBPopupPubView::handleNetworkData"); }),
        passOn({pb::CmdTypeFastBattleOnTimerNotice, pb::CmdTypeFastBattleOnTimer, pb::CmdTypeFastBattleOnTimerCheck,
                pb::CmdTypeFastBattleOnTimerStop, pb::CmdTypeFastCardCount},
               [](VillageScene& s, pb::Result& r) {
                   // The popup is looked up by tag at the moment the reply arrives, because it may
                   // have been closed since the request went out. With no such child the reply is
                   // dropped.
                   if (auto* sweep = s.getChildByTag<CCBPopupFastBattle>(VillageScene::kTagFastBattle))
                       sweep->handleFightResult(r);
               }),
        passOn({pb::CmdTypeBuyItem}, [](VillageScene& s, pb::Result& r) { s.refreshShopViewWithData(&r); }),
        passOn({pb::CmdTypeSellItem, pb::CmdTypeOpenItem},
               [](VillageScene& s, pb::Result& r) {
                   s.refreshUpdateEquipView(&r);
                   pending("CCBPopupBag::handleNetworkData");
               }),
        passOn({pb::CmdTypePlayerBagShow, pb::CmdTypeMoveItemInPlayerbag},
               [](VillageScene&, pb::Result&) { pending("CCBPopupBag::handleNetworkData"); }),
        passOn({pb::CmdTypeTeamChange, pb::CmdTypeUnlockRes},
               [](VillageScene& s, pb::Result& r) {
                   // Two receivers share these commands: the team popup, if it is open, and the
                   // HUD's pet bag. Each is tested on its own, so a closed popup does not keep the
                   // pet bag from refreshing.
                   if (auto* team = s.getChildByTag<CCBPopupSelectPlayer>(kTagSelectPlayer))
                       team->handleNetworkData(&r);
                   pending("CCBPopupPubView::handleNetworkData");
                   pending("CCBPopupSkill::handleNetworkData");
                   if (CCBVillage* hud = s.getVillageView()) hud->refreshPetBag(&r);
               }),
        passOn({pb::CmdTypeRestoreBag, pb::CmdTypeExpandBagShow, pb::CmdTypeExpandBagDo},
               [](VillageScene& s, pb::Result& r) {
                   pending("CCBPopupBag::handleNetworkData");
                   s.refreshShopViewWithData(&r);
               }),
        passOn({pb::CmdTypeEquChange, pb::CmdTypeShowUpdateItem, pb::CmdTypeEquQualityUpgradeShow,
                pb::CmdTypeEquQualityUpgradeDo, pb::CmdTypeEquBagShow},
               [](VillageScene& s, pb::Result& r) { s.refreshUpdateEquipView(&r); }),
        passOn({pb::CmdTypeUpgradeEqu},
               [](VillageScene& s, pb::Result& r) {
                   s.refreshUpdateEquipView(&r);
                   // An upgrade reply refreshes the HUD's left table besides the equipment view;
                   // the row above, for the other equipment commands, refreshes the equipment view
                   // alone.
                   if (CCBVillage* hud = s.getVillageView()) hud->refreshLeftTable();
               }),
        passOn({pb::CmdTypeChangeFriendStatus, pb::CmdTypeDestroyUnion, pb::CmdTypeInviteJoinUnion,
                pb::CmdTypeShowPlayerUnion, pb::CmdTypeApproveInvite, 1075, 1076, 1077, 1078, 1079, 1080, 1081, 1082,
                1083, 1084, 1085, pb::CmdTypeInviteGem},
               [](VillageScene& s, pb::Result& r) {
                   // The bare numbers in this row are command ids on the same footing as the
                   // enumerators: the list holds plain ints, and findReplyRoute() compares each
                   // with result.cmd().
                   if (CCBVillage* hud = s.getVillageView()) hud->refreshUnionView(&r);
               }),
        passOn({pb::CmdTypeRefreshUse},
               [](VillageScene& s, pb::Result& r) {
                   s.refreshSuccess(&r);
                   pending("CCBPopupDailyReward::handleNetworkResult");
               }),
        passOn({pb::CmdTypeRefreshUseMoney},
               [](VillageScene& s, pb::Result& r) {
                   if (CCBVillage* hud = s.getVillageView()) hud->showUseMoney(r);
               }),
        passOn({pb::CmdTypeUnionList, pb::CmdTypeCreateUnion, pb::CmdTypeApplyJoinUnion,
                pb::CmdTypeCancelApproveUnion, pb::CmdTypeSearchUnion, pb::CmdTypeMyUnionRequestList},
               [](VillageScene& s, pb::Result& r) {
                   if (CCBVillage* hud = s.getVillageView()) {
                       // The list and the union view both get the same reply, list first. Neither
                       // call depends on the result code here, so both views have to cope with a
                       // refusal.
                       hud->refreshUnionList(&r);
                       hud->refreshUnionView(&r);
                   }
               }),
        passOn({pb::CmdTypeFastBattleRestartCheck},
               [](VillageScene& s, pb::Result& r) { s.openFastBattleViewByRestartGame(&r); }),
        passOn({pb::CmdTypeSkillUpgrade, pb::CmdTypeSkillShow, 1553, 1555, 1556, 1560, 1561, 1562, 1563, 1564},
               [](VillageScene&, pb::Result&) { pending("CCBPopupSkill::handleNetworkData"); }),
        passOn({pb::CmdTypePromoteCodeCheck, pb::CmdTypePlayerMailBoxShow, pb::CmdTypePlayerMailBoxGet},
               [](VillageScene& s, pb::Result& r) {
                   toMissionDialog(s, r);
                   pending("CCBPopupDailyReward::handleNetworkResult");
               }),
        passOn({1147, 1148, 1149, 1150, 1151, 1152, 1154, 1155},
               [](VillageScene& s, pb::Result& r) {
                   if (CCBVillage* hud = s.getVillageView()) hud->refreshPetBag(&r);
               }),
        passOn({pb::CmdTypeUnionBuildingUpgrade, pb::CmdTypeUnionBuildingClearCD},
               [](VillageScene& s, pb::Result& r) {
                   if (CCBVillage* hud = s.getVillageView()) hud->refreshUnionWarehouseView(&r);
                   toMissionDialog(s, r);
               }),
        passOn({pb::CmdTypeUnionRaiseFunds, pb::CmdTypeUnionBagData, pb::CmdTypeUnionBagUse,
                pb::CmdTypeUnionPlayerList, pb::CmdTypeUnionBagAutoUse},
               [](VillageScene& s, pb::Result& r) {
                   if (CCBVillage* hud = s.getVillageView()) {
                       // Warehouse and union view both receive these replies, while the building
                       // commands in the row above go to the warehouse and the mission dialog
                       // instead.
                       hud->refreshUnionWarehouseView(&r);
                       hud->refreshUnionView(&r);
                   }
               }),
        passOn({1166, 1167, 1168, 1169},
               [](VillageScene& s, pb::Result& r) {
                   if (CCBVillage* hud = s.getVillageView()) hud->refreshUnionTrainingHouseView(&r);
               }),
        passOn({pb::CmdTypeUnionCheckinShow, pb::CmdTypeUnionCheckinDo},
               [](VillageScene& s, pb::Result& r) {
                   if (CCBVillage* hud = s.getVillageView()) hud->refreshUnionCheckInView(&r);
               }),
        passOn({pb::CmdTypeUnionSacificeShow, pb::CmdTypeUnionSacificeUpgrade},
               [](VillageScene& s, pb::Result& r) {
                   if (CCBVillage* hud = s.getVillageView()) hud->refreshUnionWorshipTowerView(&r);
               }),
        passOn({pb::CmdTypeAchievementList, pb::CmdTypeAchievementReward, pb::CmdTypeTeamRanking,
                pb::CmdTypeCharacterRanking},
               [](VillageScene& s, pb::Result& r) {
                   if (CCBVillage* hud = s.getVillageView()) hud->refreshDailyTipsView(&r);
                   pending("CCBPopupDailyReward::handleNetworkResult");
               }),
        passOn({pb::CmdTypeCharacterFragmentStatus, pb::CmdTypeCharacterGradeAdd, 1557, 1558, 1559},
               [](VillageScene&, pb::Result&) { pending("CCBPopupPlayerView::handleNetworkData"); }),
        passOn({pb::CmdTypeLuckyBoxShow, pb::CmdTypeLuckyBoxDo},
               [](VillageScene& s, pb::Result&) {
                   pending("CCBFragmentGetView::handleNetworkData");
                   if (CCBVillage* hud = s.getVillageView()) hud->refreshLeftTable();
               }),
        passOn({pb::CmdTypePromotionList, pb::CmdTypePromotionDo},
               [](VillageScene&, pb::Result&) { pending("CCBPopupDailyReward::handleNetworkResult"); }),

        {{pb::CmdTypeDebug}, Gate::kToast, member<&VillageScene::onDebug>},
        {{pb::CmdTypeSendChatMessage}, Gate::kHideBusyToast,
         [](VillageScene&, pb::Result&) { GuideMgr::instance().sendAnalyticsGuideEventAll("聊天"); }},
        {{pb::CmdTypeStartBattle, pb::CmdTypeTeachingSection}, Gate::kFailHideBusyToast,
         member<&VillageScene::onStartFight>},
        {{pb::CmdTypeShopShow}, Gate::kHideBusyToast, member<&VillageScene::onShopData>},
        {{pb::CmdTypeChapterStatus}, Gate::kHideBusyToast, member<&VillageScene::onChapterStatus>},
        {{pb::CmdTypeReceiveMission}, Gate::kHideBusyToast, member<&VillageScene::onMissionReceived>},
        {{pb::CmdTypeCompleteMission}, Gate::kHideBusyToast, member<&VillageScene::onMissionCompleted>},
        {{pb::CmdTypeMissionUpdate}, Gate::kToast,
         [](VillageScene& s, pb::Result& r) {
             // Refusals were already turned into a toast by the gate, so the payload is expected
             // here. One that does not parse changes nothing in the town.
             pb::PbMissionInfo info;
             if (!s.parseOrDrop(info, r)) return;
             if (VillagePlayer* leader = Village::instance()->getTeamLeader())
                 leader->refreshAllMissionListWithArray(info.mission());
             // Runs after the leader's list has been replaced, the same order as in
             // onMissionReceived() and onMissionCompleted(), and also when there is no leader.
             Village::instance()->refreshAllNpcStatus();
         }},
        {{pb::CmdTypePlayerMissionList}, Gate::kNone, member<&VillageScene::onMissionList>},
        {{pb::CmdTypeOtherPlayerLocation}, Gate::kToast, member<&VillageScene::onPositionSync>},
        {{pb::CmdTypeSocietyList}, Gate::kHideBusyToast,
         [](VillageScene&, pb::Result&) { pending("CCBPopupFriend::refreshByPBFriendList"); }},
        {{pb::CmdTypeFriendChat}, Gate::kHideBusyToast,
         [](VillageScene&, pb::Result&) { pending("CCBPopupChatMain::refreshFriendChat"); }},
        {{pb::CmdTypePlayerCanRecMission}, Gate::kNone, member<&VillageScene::onCanReceiveMissions>},
        {{pb::CmdTypeDonateLife}, Gate::kHideBusyToast, member<&VillageScene::onDonateLife>},
        {{pb::CmdTypePlayerInfoList}, Gate::kFailHideBusyToast, member<&VillageScene::onPlayerInfos>},
        {{pb::CmdTypeAddFriendByName}, Gate::kHideBusyToast,
         [](VillageScene&, pb::Result&) {
             ViewHelper::showToastText(Language::instance()->getText("VILLAGE_INFO_9", ""));
         }},
        {{pb::CmdTypeOtherPlayerInfo}, Gate::kHideBusyToast, member<&VillageScene::onOtherPlayerInfo>},
        {{pb::CmdTypeOtherPlayerBuffer}, Gate::kHideBusyToast, member<&VillageScene::onOtherPlayerBuffer>},
        {{pb::CmdTypeSysMessage}, Gate::kHideBusyToast,
         [](VillageScene&, pb::Result&) { pending("CCBPopupChatMain::refreshSysMessage"); }},
        {{pb::CmdTypeStartBossBattle, pb::CmdTypeSingleBossStart}, Gate::kHideBusyToast,
         member<&VillageScene::onBossFightStart>},
        {{pb::CmdTypeBossInfo}, Gate::kToast,
         [](VillageScene& s, pb::Result& r) {
             pb::PbBossInfo info;
             // The message is a local, so the pointer handed over is good only until this handler
             // returns. The same holds for the other handlers that pass the address of a parsed
             // message.
             if (s.parseOrDrop(info, r)) WorldBossMgr::instance()->refreshBossInfoWith(&info);
         }},
        {{pb::CmdTypeBossBurnUseGem, pb::CmdTypeSingleBossBurnUseGem}, Gate::kHideBusyToast,
         member<&VillageScene::onBossBurn>},
        {{pb::CmdTypeBossAttackDesc}, Gate::kToast,
         [](VillageScene& s, pb::Result& r) {
             pb::PbAttackDesc desc;
             if (!s.parseOrDrop(desc, r)) return;
             // The manager takes the new description first; refreshTopDesc() on the HUD gets no
             // data of its own, so calling it earlier would come before the update.
             WorldBossMgr::instance()->refreshTopDesc(&desc);
             if (CCBVillage* hud = s.getVillageView()) hud->refreshTopDesc();
         }},
        {{pb::CmdTypeClearBossBattleCD}, Gate::kHideBusyToast,
         [](VillageScene&, pb::Result&) { WorldBossMgr::instance()->clearCD(); }},
        {{pb::CmdTypeArenaShow}, Gate::kFailHideBusyToast,
         member<&VillageScene::onArenaStatus>},
        {{pb::CmdTypeStartPvpBattle}, Gate::kHideBusyToast, member<&VillageScene::onArenaFight>},
        {{pb::CmdTypeDonateLifeCount}, Gate::kHideBusyToast, member<&VillageScene::onDonateCount>},
        {{pb::CmdTypeDailyCheckInShow}, Gate::kToast,
         [](VillageScene& s, pb::Result& r) {
             pb::PbCheckinStatus status;
             if (!s.parseOrDrop(status, r)) return;
             // The show reply opens the check-in view, whereas the reply to the check-in itself,
             // in the next row, refreshes it and reports an analytics event.
             if (CCBVillage* hud = s.getVillageView()) hud->showDailyCheckInView(status);
         }},
        {{pb::CmdTypeDailyCheckInDo}, Gate::kToast,
         [](VillageScene& s, pb::Result& r) {
             pb::PbCheckinStatus status;
             if (!s.parseOrDrop(status, r)) return;
             if (CCBVillage* hud = s.getVillageView()) hud->refreshDailyCheckInView(status);
             GuideMgr::instance().sendAnalyticsGuideEventAll("每日签到成功");
         }},
        {{pb::CmdTypeAlchemyShow}, Gate::kNone,
         [](VillageScene& s, pb::Result& r) {
             // The row is ungated because a refusal needs more than the gate's toast: the HUD must
             // also hear of it. There are three outcomes: a refusal gives a null status plus the
             // message, a good payload gives the status plus the message, and a payload that does
             // not parse gives the HUD nothing, with parseOrDrop() removing the busy indicator.
             CCBVillage* hud = s.getVillageView();
             if (r.code() != pb::CODE_SUCCESS) {
                 ViewHelper::stopLoading();
                 ViewHelper::showToastText(r.msg());
                 if (hud) hud->handleResponseAlchemyShow(nullptr, r.msg());
                 return;
             }
             pb::PbAlchemyStatus status;
             if (s.parseOrDrop(status, r) && hud) hud->handleResponseAlchemyShow(&status, r.msg());
         }},
        {{pb::CmdTypeAlchemyDo}, Gate::kFailHideBusyToast,
         [](VillageScene& s, pb::Result& r) {
             pb::PbAlchemyStatus status;
             // With this gate a success leaves the busy indicator untouched; only a refusal or a
             // payload that does not parse takes it away before the HUD is involved.
             if (!s.parseOrDrop(status, r)) return;
             if (CCBVillage* hud = s.getVillageView()) hud->handleResponseAlchemyDo(status);
         }},
        {{pb::CmdTypeEnergyBuyShow}, Gate::kFailHideBusyToast,
         [](VillageScene& s, pb::Result& r) {
             pb::PbEnergyBuyStatus status;
             if (!s.parseOrDrop(status, r)) return;
             if (CCBVillage* hud = s.getVillageView()) hud->handleResponsePowerChargeUseGem(status);
         }},
        {{pb::CmdTypeEnergyBuyDo}, Gate::kFailHideBusyToast,
         [](VillageScene& s, pb::Result& r) {
             // The gate has already returned for a refused purchase, so the sound is heard for
             // success replies alone.
             GameSound::instance()->playSound(SOUND_ENERGY_BOUGHT);
             pb::PbEnergyBuyStatus status;
             if (!s.parseOrDrop(status, r)) return;
             if (CCBVillage* hud = s.getVillageView()) hud->handleResponsePowerChargeDone(status);
         }},
        {{pb::CmdTypeVipLearnDo}, Gate::kNone,
         [](VillageScene&, pb::Result& r) {
             // Success needs no action here. The row is ungated so that the refusal can be logged
             // with its command as well as shown; the gate would only show it.
             if (r.code() == pb::CODE_SUCCESS) return;
             ViewHelper::showToastText(r.msg());
             engine::log("cmd = %d msg = %s", r.cmd(), r.msg().c_str());
         }},
        {{pb::CmdTypeCampaignShow}, Gate::kHideBusyToast,
         [](VillageScene& s, pb::Result& r) {
             pb::PbPlayerCampaignStatus status;
             if (!s.parseOrDrop(status, r)) return;
             // The status has to be stored and reloaded before the map scene is created, so that
             // the scene is built after the manager holds the new data.
             CampaignMgr::instance()->setCampaignStatus(status);
             CampaignMgr::instance()->reload();
             SceneMgr::instance()->gotoScene(CampaignMapScene::create().get());
         }},
        {{pb::CmdTypeChangeTeamLeader}, Gate::kHideBusyToast, member<&VillageScene::onChangeTeamLeader>},
    };
    return routes;
}

// A linear scan that returns the first matching row, or null for a command the town does not act
// on. The pointer refers to the static table and stays valid, so the caller must not free it.
const VillageScene::ReplyRoute* VillageScene::findReplyRoute(int cmd) {
    for (const ReplyRoute& route : replyRoutes())
        if (std::find(route.commands.begin(), route.commands.end(), cmd) != route.commands.end()) return &route;
    return nullptr;
}

// Entry point for a network reply: common handling first, then the town's own routing. The result
// stays owned by the action; handlers work on it by reference during this call.
void VillageScene::handleResponse(Action* action) {
    // The cast is unchecked, so any non-null action passed in must really be a NetworkAction. A
    // null action is treated like a reply without a Result.
    pb::Result* result = action ? static_cast<NetworkAction*>(action)->getResult() : nullptr;
    // A frame that did not decipher carries no Result: there is nothing to route.
    if (result == nullptr) return;
    handleCommonNetworkResponse(result);
    // The common handling may already have moved on to another scene. Routing after that would let
    // a handler change a town that is being left, or start a second scene change.
    if (getHasBeenReplaced()) return;
    route(*result);
}

// Applies the row's gate, then the handler. For a refused reply, kHideBusyToast and
// kFailHideBusyToast both remove the busy indicator, show the message and stop; kToast does the
// same but leaves the indicator; kNone runs the handler regardless. For a success the handler runs
// under each of the four gates, and kHideBusyToast alone clears the indicator first.
void VillageScene::route(pb::Result& result) {
    const ReplyRoute* row = findReplyRoute(result.cmd());
    // A command without a row is ignored silently, and its busy indicator, if there is one, is not
    // touched here.
    if (row == nullptr) return;
    const bool failed = result.code() != pb::CODE_SUCCESS;
    switch (row->gate) {
        case Gate::kHideBusyToast:
            ViewHelper::stopLoading();
            // Deliberate: this gate is kToast with the indicator removed beforehand, for success
            // and refusal alike.
            [[fallthrough]];
        case Gate::kToast:
            if (failed) return ViewHelper::showToastText(result.msg());
            break;
        case Gate::kFailHideBusyToast:
            // On success the indicator stays up, so a handler behind this gate must remove it
            // itself if the town remains on screen. onStartFight() and onArenaStatus() do so.
            if (!failed) break;
            ViewHelper::stopLoading();
            return ViewHelper::showToastText(result.msg());
        case Gate::kNone:
            break;
    }
    row->handler(*this, result);
}

// Common guard for payloads: true means the message is filled and may be used. On false the
// failure is logged and the busy indicator removed, so the caller just returns; it should not
// apply the message, which may be partly filled.
bool VillageScene::parseOrDrop(google::protobuf::MessageLite& message, const pb::Result& result) {
    if (protocol::parsePartial(message, result.obj())) return true;
    engine::log("VillageScene cmd = %d: payload does not parse, dropped", result.cmd());
    ViewHelper::stopLoading();
    return false;
}

// --- the replies the scene handles itself ------------------------------------------------------------------------

void VillageScene::onDebug(pb::Result& result) {
    ViewHelper::showToastText(TextFormat::format("deug成功：%s", {result.msg()}));
}

void VillageScene::onStartFight(pb::Result& result) {
    // These four calls come before the payload is looked at, so they take effect even when the
    // reply turns out to carry no fight.
    PlayerAbilityMgr::instance()->clean();
    PlayerExtraAttMgr::instance()->clean();
    SummonerDataMgr::instance().clean();
    AmuletMgr::instance().clean();
    // Without a fight the town stays, and so must stay usable.
    ViewHelper::stopLoading();
    // A success without a payload is accepted quietly: no log and no toast, and the town stays as
    // it is. A payload that is present but does not parse is logged by parseOrDrop().
    if (!result.has_obj()) return;
    pb::FightInfo fight;
    if (!parseOrDrop(fight, result)) return;
    // The fight data is handed over before leaveVillage(), and both happen only once the payload
    // has parsed, so a bad reply does not take the player out of town.
    Village::instance()->handelFightInfo(&fight);
    Village::instance()->leaveVillage();
    World* world = World::instance();
    if (result.cmd() == pb::CmdTypeStartBattle) {
        world->setBattleMode(kBattleModeChapter);
        // The flag is set on the world first because the next statement reads it back to choose
        // the story type: kStartStory when the sub-chapter has a start story, otherwise 0.
        world->setStartStory(ChapterMgr::instance().didCurSubChapterHasStartStory());
        // A fight that opens with a story loads its story map first.
        world->setStoryType(world->getStartStory() ? StoryScene::kStartStory : 0);
        BattleGuideMgr& tutorial = BattleGuideMgr::instance();
        // A one-shot request: the flag is cleared before the guide starts, so the next chapter
        // fight takes the other branch and cleans the guide, unless the flag has been set again in
        // between.
        if (tutorial.mStartGuideFight) {
            tutorial.mStartGuideFight = false;
            tutorial.startGuideBy(ChapterMgr::instance().getCurChapter());
        } else {
            engine::log("BattleGuideMgr::instance().clean");
            tutorial.cleanBattleGuide();
        }
    } else {
        world->setBattleMode(kBattleModeTeaching);
    }
    // Set before the scene change, so a reply that still reaches this scene stops in
    // handleResponse() after the common handling.
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(GotoChapterScene::create().get());
}

void VillageScene::onMissionReceived(pb::Result& result) {
    pb::PbMissionInfo info;
    if (!parseOrDrop(info, result)) return;
    const int id = info.opmissionid();
    // There may be no leader yet. In that case only the leader's own lists are skipped; analytics,
    // NPC states, dialog and guide still run. The list is replaced before missionDidReceive(), so
    // that call comes when the new mission list is in place.
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) {
        leader->refreshAllMissionListWithArray(info.mission());
        leader->missionDidReceive(id);
    }
    const std::string key = analyticsMissionKey(id);
    host::AnalyticsMission::onBegin(key.c_str());
    engine::log("开始任务%s", key.c_str());
    Village::instance()->refreshAllNpcStatus();
    // The row's gate stops refusals, so the dialog hears of an accepted mission only. It is told
    // after the leader and the NPCs have been refreshed.
    toMissionDialog(*this, result);
    if (id == kFirstMission) GuideMgr::instance().sendAnalyticsGuideEventAfterRegister("接第一个任务", "Step_011");
    if (id == kColdstoneMission)
        GuideMgr::instance().sendAnalyticsGuideEventAfterRegister("进入寒石堡之前", "Step_040");
    // Receiving the mission that opens the world map, the mail or the daily rewards makes that button beckon.
    for (const int site : {kWorldMapSite, 34, 7}) {
        // The mission is compared with each button's unlock value. If site 34 unlocked at mission
        // 12, receiving mission 12 would refresh the menu animation without sending the world map
        // event, and receiving mission 13 would pass it by. A site without unlock data is skipped.
        const UnlockReqData* unlock = UnlockReqMgr::instance().getUnlockData(SYSTEM_TYPE_TOWN_BUTTON, site);
        if (unlock == nullptr || unlock->unlockValue != id) continue;
        if (villageView_) villageView_->refreshMenuAni();
        if (site == kWorldMapSite)
            GuideMgr::instance().sendAnalyticsGuideEventAfterRegister("弹出世界地图", "Step_039");
    }
    // Kept last, so the guide starts on a town whose mission lists, NPC states and menu are
    // already up to date.
    guideForReceiveMission(id);
}

// Works in stages: leader, reward display, mission manager, menu, analytics, NPC states, dialog,
// and the guide at the end. Without a HUD the display steps fall away and the rest still runs.
void VillageScene::onMissionCompleted(pb::Result& result) {
    pb::PbMissionInfo info;
    if (!parseOrDrop(info, result)) return;
    const int id = info.opmissionid();
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) {
        leader->refreshAllMissionListWithArray(info.mission());
        leader->missionDidCompleted(id);
    }
    // An id without mission data shows no reward, yet the mission is still marked completed below.
    // The pointer is used only here, ahead of completedMission(), so nothing relies on it after
    // the manager has changed.
    if (MissionData* mission = MissionMgr::instance()->getMissionData(id); mission && villageView_)
        villageView_->refreshRewardWithMission(mission);
    MissionMgr::instance()->completedMission(id);
    engine::log("完成任务：%d, 检查是否有新功能解锁", id);
    // Unlike onMissionReceived(), which refreshes the menu only for a matching unlock value,
    // completion refreshes it for whatever mission was finished.
    if (villageView_) villageView_->refreshMenuAni();
    host::AnalyticsMission::onCompleted(analyticsMissionKey(id).c_str());
    GuideMgr& guide = GuideMgr::instance();
    if (id == kSecondMission) guide.sendAnalyticsGuideEventAfterRegister("完成第二个任务", "Step_020");
    if (id == kSecondTownMission) guide.sendAnalyticsGuideEventAfterRegister("进入第二条村", "Step_038");
    if (id == kColdstoneMission) guide.sendAnalyticsGuideEventAfterRegister("进入寒石堡", "Step_031");
    Village::instance()->refreshAllNpcStatus();
    // The current mission is reset once the completed one has been taken out through the new list
    // and the NPC states refreshed. onMissionList() follows the same order.
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->resetCurMission();
    toMissionDialog(*this, result);
    if (villageView_) villageView_->playCompletedMissionSprite();
    guideForCompleteMission(id);
}

void VillageScene::onMissionList(pb::Result& result) {
    // A refused list must not empty the leader's missions; the open list still hears the refusal.
    if (result.code() == pb::CODE_SUCCESS) {
        // A success that does not parse returns from the whole handler, so the open list is not
        // notified either; only a refusal or a parsed list gets that far.
        pb::PbMissionList list;
        if (!parseOrDrop(list, result)) return;
        if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->refreshReceiveMissionList(&list);
        Village::instance()->refreshAllNpcStatus();
        if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->resetCurMission();
    }
    // The view receives the raw result rather than the parsed list, since on a refusal there is no
    // list and the code and message are what matter.
    if (auto* view = getChildByTag<CCBMissionList>(kTagMissionList)) view->handleNetworkData(&result);
}

// Ungated for the same reason as onMissionList(): a refusal leaves the leader's receivable
// missions alone but still reaches the open list. NPC states and the current mission are not
// refreshed here.
void VillageScene::onCanReceiveMissions(pb::Result& result) {
    if (result.code() == pb::CODE_SUCCESS) {
        pb::PbMissionList list;
        if (!parseOrDrop(list, result)) return;
        if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->refreshCanReceiveMission(&list);
    }
    if (auto* view = getChildByTag<CCBMissionList>(kTagMissionList)) view->handleNetworkData(&result);
}

// One reply carries player positions, the boss start and chat lines, and each part is handled
// separately. Its gate is kToast, so a successful sync leaves the busy indicator of some other
// request alone.
void VillageScene::onPositionSync(pb::Result& result) {
    pb::PbPlayerLocList list;
    if (!parseOrDrop(list, result)) return;
    Village* village = Village::instance();
    village->handleSynchronousData(&list);
    // Presence of the field is the signal, not its value: a bossstart of 0 that was sent still
    // sets the flag to true. When the field is absent the flag becomes false and the last start
    // value is left as it was.
    if (list.has_bossstart()) {
        village->setBossStart(list.bossstart());
        village->setBossHasStart(true);
        engine::log("response bosstart =%d", list.bossstart());
    } else {
        village->setBossHasStart(false);
    }
    ChatMgr::instance()->handleChatData(&list);
    // One line in any of the four channels is enough: sizes 0, 1, 0, 0 count as chatted. The chat
    // manager above is given the reply in either case.
    const bool chatted = list.playerchat_size() > 0 || list.unionchat_size() > 0 || list.citychat_size() > 0 ||
                         list.worldchat_size() > 0;
    if (!chatted) return;
    pending("CCBPopupChatMain::handelFriendChat");
    pending("CCBPopupChatMain::refreshChatMsgLayer");
    pending("CCBPopupChatMain::showNewChatIcon");
}

void VillageScene::onOtherPlayerInfo(pb::Result& result) {
    pb::PbOtherPlayerData data;
    if (!parseOrDrop(data, result)) return;
    PlayerInfoMgr* roster = PlayerInfoMgr::instance();
    // The roster is emptied first so that characters of a player viewed earlier do not mix with
    // the new ones. This follows the parse, so a bad payload leaves the previous player's data in
    // place.
    roster->cleanOtherPlayerInfo();
    for (const auto& character : data.characterinfo()) roster->initOtherPlayerInfoBy(&character);
    pending("CCBPopupFriendInfo::createView");
    // The menus stay visible when the player information was asked for from the arena.
    if (!showArenaPlayerInfo_ && villageView_) villageView_->setAllMenuHide(true);
}

void VillageScene::onOtherPlayerBuffer(pb::Result& result) {
    pb::PbCharacterCompare compare;
    if (!parseOrDrop(compare, result)) return;
    PlayerInfoMgr* roster = PlayerInfoMgr::instance();
    // The player's own characters are updated in place, while the other side is cleared and built
    // anew. Only the other side belongs to a player who may differ from one reply to the next.
    for (const auto& mine : compare.mycharacter()) roster->updatePlayerInfoBy(&mine);
    roster->cleanOtherPlayerInfo();
    for (const auto& other : compare.othercharacter()) roster->initOtherPlayerInfoBy(&other);
    pending("CCBPopupFriend::showCompareView");
}

void VillageScene::onShopData(pb::Result& result) {
    pb::ShopInfo shop;
    if (parseOrDrop(shop, result)) initShopItemView(shop);
}

void VillageScene::onChapterStatus(pb::Result& result) {
    // The info lives on this function's stack, so refreshSelectChapterView() can use the pointer
    // only for the duration of the call.
    pb::ChapterInfo info;
    if (parseOrDrop(info, result)) refreshSelectChapterView(&info);
}

void VillageScene::onDonateLife(pb::Result&) {
    // The sound id comes from the music table as a plain int and is cast to the type playSound()
    // takes. The reply's payload is not read; its success alone is enough.
    const int sound = GameMusic::instance()->getMusicIDBy(kMusicTableKind, kDonateSoundKey);
    GameSound::instance()->playSound(static_cast<SOUND_ID>(sound));
    ViewHelper::showToastText(Language::instance()->getText("BATTLE_INFO_9", ""));
    GuideMgr& guide = GuideMgr::instance();
    // The guide moves on only if it is waiting at exactly this step; a gift sent at another time
    // leaves the guide where it is.
    if (guide.mGuideStep == GUIDE_STEP_FRIEND_GIFT) guide.startGuide(GUIDE_STEP_FRIEND_GIFT_CLOSE);
    guide.sendAnalyticsGuideEventAll("赠送珠宝成功");
}

void VillageScene::onPlayerInfos(pb::Result& result) {
    if (!result.has_obj()) return;
    pb::PbPlayerInfosList list;
    if (!parseOrDrop(list, result)) return;
    // Names are stored before the arena is told that the player records have arrived, since
    // didReceivePlayerInfo() gets no data with the call.
    Village::instance()->setOtherPlayerName(&list);
    ArenaMgr::instance()->didReceivePlayerInfo();
}

void VillageScene::onArenaStatus(pb::Result& result) {
    // The busy indicator goes at once: a status that does not parse brings no refresh, and the arena asks for the
    // missing player records on its own.
    ViewHelper::stopLoading();
    pb::PbPvpStatus status;
    if (!parseOrDrop(status, result)) return;
    // Cleaning follows a successful parse, so the old arena data survives a bad payload, and comes
    // before parseFormData(), so old and new entries do not mix.
    ArenaMgr::instance()->clean();
    ArenaMgr::instance()->parseFormData(&status);
}

void VillageScene::onArenaFight(pb::Result& result) {
    pb::PbPvpResult fight;
    if (!parseOrDrop(fight, result)) return;
    // The arena status is an optional part of a fight reply. When it is missing, the arena data
    // already held stays; when present, it replaces that data just as in onArenaStatus().
    if (fight.has_pvpstatus()) {
        ArenaMgr::instance()->clean();
        ArenaMgr::instance()->parseFormData(&fight.pvpstatus());
    }
    PVPMgr::instance()->parseFormData(&fight);
    GuideMgr::instance().stopGuide();
    engine::Ref<CCBPVPView> view = CCBPVPView::createView();
    // If no view could be created, the town stays on screen; the fight result has been stored and
    // the guide stopped by then.
    if (!view) return;
    // Tag and contents are set before the view joins the scene, so it can be found by its tag and
    // is already filled when it appears.
    view->setTag(kTagArenaFight);
    view->refreshView();
    addChild(view.get());
}

void VillageScene::onDonateCount(pb::Result& result) {
    pb::NumCmdObj count;
    // A payload that does not parse leaves the old count of donations, rather than setting it to
    // zero.
    if (parseOrDrop(count, result)) UserData::instance()->setDonateTimesLeft(count.numvalue());
}

void VillageScene::onBossBurn(pb::Result& result) {
    pb::NumCmdObj burn;
    if (!parseOrDrop(burn, result)) return;
    BossFightState* boss = BossFightState::current();
    // The null test comes first, so without a current boss fight setBurn() is not called and the
    // result counts as not grown. That one value then chooses both the text and the animation.
    const bool grew = boss != nullptr && boss->setBurn(&burn);
    ViewHelper::showToastText(Language::instance()->getText(grew ? "VILLAGE_INFO_10" : "VILLAGE_INFO_11", ""));
    if (villageView_) villageView_->startBurnLifeAni(grew);
}

void VillageScene::onBossFightStart(pb::Result& result) {
    // Clears a start story that an earlier chapter fight may have left set in the shared world
    // object.
    World::instance()->setStartStory(false);
    Village* village = Village::instance();
    const BossFightState* boss = BossFightState::current();
    // Section 0 is used when there is no current boss fight, and the chapter is set to it just the
    // same.
    const int section = boss ? boss->getBossSectionId() : 0;
    ChapterMgr::instance().setCurChapter(section);
    engine::log("=========  boss chapter=%d", section);
    pb::PbBossFightInfo info;
    if (!parseOrDrop(info, result)) return;
    // The same order as in onStartFight(): hand over the fight data, leave the town, mark the
    // scene replaced, then change scene. A payload that does not parse returns before any of
    // these, so the town stays.
    village->parseBossFightInfo(&info);
    engine::log("直接进入boss战斗");
    village->leaveVillage();
    setHasBeenReplaced(true);
    SceneMgr::instance()->gotoScene(GotoChapterScene::create().get());
}

void VillageScene::onChangeTeamLeader(pb::Result& result) {
    pb::NumCmdObj leader;
    if (!parseOrDrop(leader, result)) return;
    ViewHelper::showToastText("更換隊長成功");
    // The new id must be stored first: changeTeamLeader() takes no argument, so it is not told
    // whom to switch to.
    UserData::instance()->setTeamLeaderId(leader.numvalue());
    Village::instance()->changeTeamLeader();
    // The HUD is refreshed last, after both the stored id and the town's leader have changed;
    // without a HUD the switch itself is still complete.
    if (villageView_) {
        villageView_->refreshTeamIcon();
        villageView_->refreshUserInfoView();
    }
}
