// The reply routing of the town scene: one row for each command the town acts on.
#include "app/scene/SceneMgr.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "ccb/bag/BagUseReveal.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/campaign/CampaignMapScene.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/chat/CCBPopupChatMain.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/pub/CCBPopupPubView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/shop/CCBPopupMysteryShop.h"
#include "ccb/shop/CCBPopupNormalShop.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/TownPopups.h"
#include "ccb/village/VillageScene.h"
#include "core/Log.h"
#include "modes/boss/WorldBossMgr.h"
#include "modes/campaign/CampaignMgr.h"
#include "net/NetworkAction.h"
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
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

namespace {

using namespace town;
using Gate = VillageScene::ReplyGate;

// Passed as the receiver's name to every reply::parse call in this file, so each payload read here
// carries the same label.
constexpr const char* kReceiver = "VillageScene";

// The HUD's NPC mission dialog, when one is open, sees the replies of what it asked for.
void toMissionDialog(VillageScene& scene, pb::Result& result) {
    // With no dialog open the reply is simply dropped. That is normal, since the rows that name
    // this receiver hand it their replies whether or not the player still has the dialog up.
    if (CCBMissionDialog* dialog = scene.getVillageView()->getMissionDialog()) dialog->handleNetworkData(&result);
}

// The equipment screen and the character view, which several replies reach.
const VillageScene::ReplyHandler& toEquipViews() {
    // Built once, on the first call. Being a function-local static, it is ready whenever the route
    // table below is being built, whatever the order of static initialisation. Four rows share it:
    // selling, opening, the equipment changes and the equipment upgrade.
    static const VillageScene::ReplyHandler views = each({toPopup<CCBPopupEquip>(), toPopup<CCBPopupPlayerView>()});
    return views;
}

// The mystery shop when it is open, else the NPC's shop.
void toShopViews(VillageScene& scene, pb::Result& result) {
    // Only one shop gets the reply. With the mystery shop open the function returns here and the
    // normal shop never sees it; with neither open the reply goes nowhere. The bag rows for
    // restoring and expanding use this receiver too, beside the bag itself.
    if (auto* mystery = popupOf<CCBPopupMysteryShop>(scene)) return mystery->handleNetworkData(&result);
    if (auto* shop = popupOf<CCBPopupNormalShop>(scene)) shop->handleNetworkData(&result);
}

// What a used egg or box reveals opens over the HUD, for the use that was noted when it was sent.
void toItemUseReveal(VillageScene& scene, pb::Result& result) {
    // A shared object, because the use is noted when the request is sent and read only now, when
    // the reply comes.
    BagUseReveal& reveal = BagUseReveal::instance();
    pb::MoveBagItem move;
    // The code is tested first, so the payload of a refused reply is not parsed. Either failure
    // ends in forget(): the noted use belonged to this reply, and must not stay behind to be
    // paired with the reply of a later use.
    if (result.code() != pb::CODE_SUCCESS || !reply::parse(result, move, kReceiver)) return reveal.forget();
    reveal.reveal(move, scene.getVillageView());
}

// A status for a HUD forwarder: read from the payload, then handed on.
template <class Status>
VillageScene::ReplyHandler statusToHud(void (CCBVillage::*forwarder)(const Status&)) {
    // Status is deduced from the forwarder's parameter, so a row names only the HUD method and the
    // matching message type follows. The member pointer is captured by value, as the handler
    // outlives this call inside the static table. A payload that cannot be read stops here and the
    // HUD method is not called.
    return [forwarder](VillageScene& scene, pb::Result& result) {
        Status status;
        if (reply::parse(result, status, kReceiver)) (scene.getVillageView()->*forwarder)(status);
    };
}

// The check-in calendar opens on the HUD. Its status comes without a busy indicator, so the player may have opened
// a screen of the scene meanwhile; the calendar would then lie under that screen and, opened last, take every touch
// meant for it, its close among them. Such a late status is let go; the check-in button asks for it again.
void toCheckInCalendar(VillageScene& scene, pb::Result& result) {
    // Tested before the payload is read, since a late status is dropped whatever it holds. The
    // busy indicator and the touch cover do not count as screens here, so they do not keep the
    // calendar from opening.
    if (scene.hasScreenOverHud()) {
        engine::logDebug("VillageScene: the check-in status came with a screen over the HUD; not shown");
        return;
    }
    pb::PbCheckinStatus status;
    if (reply::parse(result, status, kReceiver)) scene.getVillageView()->showDailyCheckInView(status);
}

}  // namespace

// A lookup returns the first row that lists the command, so a command written in two rows reaches
// only the upper one. Where several screens need the same reply, join their receivers with each()
// in a single row, as the friend status row does for the union view and onFriendStatus. These rows
// are also asked before those of AddedRoutes, which therefore cannot override a command listed
// here.
const std::vector<VillageScene::ReplyRoute>& VillageScene::replyRoutes() {
    // Built on the first call and constant from then on, so the row pointers findReplyRoute hands
    // out stay valid. Handlers receive the scene as an argument and must not capture one, because
    // the table outlives each town scene.
    static const std::vector<ReplyRoute> routes = {
        passOn({pb::CmdTypePlayerCharacterStatus, pb::CmdTypePubViewShow}, toPopup<CCBPopupPubView>()),
        passOn({pb::CmdTypeFastBattleOnTimerNotice, pb::CmdTypeFastBattleOnTimer, pb::CmdTypeFastBattleOnTimerCheck,
                pb::CmdTypeFastBattleOnTimerStop, pb::CmdTypeFastCardCount},
               toPopup<CCBPopupFastBattle>()),
        passOn({pb::CmdTypeBuyItem}, toShopViews),
        passOn({pb::CmdTypeSellItem}, each({toEquipViews(), toPopup<CCBPopupBag>()})),
        passOn({pb::CmdTypeOpenItem},
               each({toEquipViews(), toPopup<CCBPopupBag>(), toItemUseReveal})),
        passOn({pb::CmdTypePlayerBagShow, pb::CmdTypeMoveItemInPlayerbag}, toPopup<CCBPopupBag>()),
        passOn({pb::CmdTypeTeamChange, pb::CmdTypeUnlockRes},
               each({toPopup<CCBPopupSelectPlayer>(), toPopup<CCBPopupPubView>(),
                     toPopup<CCBPopupSkill>(), toHud(&CCBVillage::refreshPetBag)})),
        passOn({pb::CmdTypeRestoreBag, pb::CmdTypeExpandBagShow, pb::CmdTypeExpandBagDo},
               each({toPopup<CCBPopupBag>(), toShopViews})),
        passOn({pb::CmdTypeEquChange, pb::CmdTypeShowUpdateItem, pb::CmdTypeEquQualityUpgradeShow,
                pb::CmdTypeEquQualityUpgradeDo, pb::CmdTypeEquBagShow},
               toEquipViews()),
        passOn({pb::CmdTypeUpgradeEqu}, each({toEquipViews(), [](VillageScene& s, pb::Result&) {
                                                  s.getVillageView()->refreshLeftTable();
                                              }})),
        passOn({pb::CmdTypeChangeFriendStatus},
               each({toHud(&CCBVillage::refreshUnionView), member<&VillageScene::onFriendStatus>})),
        passOn({pb::CmdTypeDestroyUnion, pb::CmdTypeInviteJoinUnion,
                pb::CmdTypeShowPlayerUnion, pb::CmdTypeApproveInvite, pb::CmdTypeShowUnionReq,
                pb::CmdTypeRefuseJoinUnionReq, pb::CmdTypeApproveJoinUnionReq, pb::CmdTypeLeaveUnion,
                pb::CmdTypeAddFubangzhu, pb::CmdTypeDeleteFubangzhu, pb::CmdTypeDeleteMember,
                pb::CmdTypeEditUnionText, pb::CmdTypeSendUnionInvite, pb::CmdTypeChangeUnionLeader,
                pb::CmdTypePlayerUnionLog, pb::CmdTypeInviteGem},
               toHud(&CCBVillage::refreshUnionView)),
        passOn({pb::CmdTypeRefreshUse},
               each({member<&VillageScene::onRefreshUse>, toPopup<CCBPopupDailyReward>()})),
        passOn({pb::CmdTypeRefreshUseMoney},
               [](VillageScene& s, pb::Result& r) { s.getVillageView()->showUseMoney(r); }),
        passOn({pb::CmdTypeUnionList, pb::CmdTypeCreateUnion, pb::CmdTypeApplyJoinUnion,
                pb::CmdTypeCancelApproveUnion, pb::CmdTypeSearchUnion, pb::CmdTypeMyUnionRequestList},
               each({toHud(&CCBVillage::refreshUnionList), toHud(&CCBVillage::refreshUnionView)})),
        passOn({pb::CmdTypeFastBattleRestartCheck}, member<&VillageScene::onFastBattleRestart>),
        passOn({pb::CmdTypeSkillUpgrade, pb::CmdTypeSkillShow, pb::CmdTypeSupportSkillGetUpgrade,
                pb::CmdTypeTeamSkillLearn, pb::CmdTypeTeamSkillShow, pb::CmdTypeTeamSkillReset,
                pb::CmdTypeSupportSkillShow, pb::CmdTypeSupportSkillLearn, pb::CmdTypeSupportSkillSave,
                pb::CmdTypeTeamSkillSave},
               toPopup<CCBPopupSkill>()),
        passOn({pb::CmdTypePromoteCodeCheck, pb::CmdTypePlayerMailBoxShow, pb::CmdTypePlayerMailBoxGet},
               each({toMissionDialog, toPopup<CCBPopupDailyReward>()})),
        // 1152 is a pet card command that the protocol's enumeration knows only by its number.
        passOn({pb::CmdTypePetBag, pb::CmdTypeMergePet, pb::CmdTypeSacrificePet, pb::CmdTypeEquipPetCard,
                pb::CmdTypeEquipedPetCard, 1152, pb::CmdTypeEquipedPetCardMove, pb::CmdTypePetProperty},
               toHud(&CCBVillage::refreshPetBag)),
        passOn({pb::CmdTypeUnionBuildingUpgrade, pb::CmdTypeUnionBuildingClearCD},
               each({toHud(&CCBVillage::refreshUnionWarehouseView), toMissionDialog})),
        passOn({pb::CmdTypeUnionRaiseFunds, pb::CmdTypeUnionBagData, pb::CmdTypeUnionBagUse,
                pb::CmdTypeUnionPlayerList, pb::CmdTypeUnionBagAutoUse},
               each({toHud(&CCBVillage::refreshUnionWarehouseView), toHud(&CCBVillage::refreshUnionView)})),
        passOn({pb::CmdTypeTrainingRoomList, pb::CmdTypeTrainingRoomGoout, pb::CmdTypeTrainingRoomPvp,
                pb::CmdTypeTrainingRoomType},
               toHud(&CCBVillage::refreshUnionTrainingHouseView)),
        passOn({pb::CmdTypeUnionCheckinShow, pb::CmdTypeUnionCheckinDo}, toHud(&CCBVillage::refreshUnionCheckInView)),
        passOn({pb::CmdTypeUnionSacificeShow, pb::CmdTypeUnionSacificeUpgrade},
               toHud(&CCBVillage::refreshUnionWorshipTowerView)),
        passOn({pb::CmdTypeAchievementList, pb::CmdTypeAchievementReward, pb::CmdTypeTeamRanking,
                pb::CmdTypeCharacterRanking},
               each({toHud(&CCBVillage::refreshDailyTipsView), toPopup<CCBPopupDailyReward>()})),
        passOn({pb::CmdTypeCharacterFragmentStatus, pb::CmdTypeCharacterGradeAdd, pb::CmdTypeCharacterUpgradeShow,
                pb::CmdTypeCharacterUpgradeRandom, pb::CmdTypeCharacterUpgradeSave},
               toPopup<CCBPopupPlayerView>()),
        passOn({pb::CmdTypeLuckyBoxShow, pb::CmdTypeLuckyBoxDo},
               each({toPopup<CCBFragmentGetView>(),
                     [](VillageScene& s, pb::Result&) { s.getVillageView()->refreshLeftTable(); }})),
        passOn({pb::CmdTypePromotionList, pb::CmdTypePromotionDo},
               toPopup<CCBPopupDailyReward>()),

        {{pb::CmdTypeDebug}, Gate::kToast, member<&VillageScene::onDebug>},
        {{pb::CmdTypeSendChatMessage}, Gate::kHideBusyToast,
         [](VillageScene&, pb::Result&) { GuideMgr::instance().sendAnalyticsGuideEventAll("聊天"); }},
        {{pb::CmdTypeStartBattle, pb::CmdTypeTeachingSection}, Gate::kFailHideBusyToast,
         member<&VillageScene::onStartFight>},
        {{pb::CmdTypeShopShow}, Gate::kHideBusyToast, member<&VillageScene::onShopData>},
        // Hides busy and toasts a refusal as its neighbours, in its handler, which brings back the HUD then.
        {{pb::CmdTypeChapterStatus}, Gate::kNone, member<&VillageScene::onChapterStatus>},
        {{pb::CmdTypeReceiveMission}, Gate::kHideBusyToast, member<&VillageScene::onMissionReceived>},
        {{pb::CmdTypeCompleteMission}, Gate::kHideBusyToast, member<&VillageScene::onMissionCompleted>},
        {{pb::CmdTypeMissionUpdate}, Gate::kToast,
         [](VillageScene&, pb::Result& r) {
             // The gate has already turned away refusals, so only a successful reply is parsed. An
             // unreadable one leaves both the mission list and the NPC marks as they were.
             pb::PbMissionInfo info;
             if (!reply::parse(r, info, kReceiver)) return;
             // The town may have no team leader at this moment. Only the leader's list is skipped
             // then; the NPC refresh below still runs.
             if (VillagePlayer* leader = Village::instance()->getTeamLeader())
                 leader->refreshAllMissionListWithArray(info.mission());
             Village::instance()->refreshAllNpcStatus();
         }},
        {{pb::CmdTypePlayerMissionList}, Gate::kNone, member<&VillageScene::onMissionList>},
        {{pb::CmdTypeOtherPlayerLocation}, Gate::kToast, member<&VillageScene::onPositionSync>},
        {{pb::CmdTypeSocietyList}, Gate::kHideBusyToast,
         [](VillageScene& s, pb::Result& r) {
             // Parsed before the window is looked for, so an unreadable list opens no empty
             // window.
             pb::PbFriendList list;
             if (!reply::parse(r, list, kReceiver)) return;
             auto* friends = popupOf<CCBPopupFriend>(s);
             // The friends window need not be open when its list arrives: it is opened here,
             // leaving the HUD's popup alone. The result is tested again below because openPopup
             // can give null.
             if (!friends) friends = openPopup<CCBPopupFriend>(s, {.closeHud = false});
             if (friends) friends->refreshByPBFriendList(list);
         }},
        {{pb::CmdTypeFriendChat}, Gate::kHideBusyToast,
         [](VillageScene& s, pb::Result& r) {
             pb::PbChatMessageList list;
             if (!reply::parse(r, list, kReceiver)) return;
             auto* chat = popupOf<CCBPopupChatMain>(s);
             // Opened with the same options as the chat strip uses, so the window looks the same
             // whether the player or a reply brings it up. Unlike the chat strip's opener, this
             // one selects no tab itself.
             if (!chat) chat = openPopup<CCBPopupChatMain>(s, {.closeHud = false, .scaleIn = false});
             // The list is a local of this handler, so the pointer is good only during the call.
             if (chat) chat->refreshFriendChat(&list);
         }},
        {{pb::CmdTypePlayerCanRecMission}, Gate::kNone, member<&VillageScene::onCanReceiveMissions>},
        {{pb::CmdTypeDonateLife}, Gate::kNone, member<&VillageScene::onDonateLife>},
        {{pb::CmdTypePlayerInfoList}, Gate::kFailHideBusyToast, member<&VillageScene::onPlayerInfos>},
        {{pb::CmdTypeAddFriendByName}, Gate::kHideBusyToast,
         [](VillageScene&, pb::Result&) {
             ViewHelper::showToastText(Language::instance()->getText("VILLAGE_INFO_9", ""));
         }},
        {{pb::CmdTypeOtherPlayerInfo}, Gate::kHideBusyToast, member<&VillageScene::onOtherPlayerInfo>},
        {{pb::CmdTypeOtherPlayerBuffer}, Gate::kHideBusyToast, member<&VillageScene::onOtherPlayerBuffer>},
        // A refused page is asked again at the player's next scroll or tab press.
        {{pb::CmdTypeSysMessage}, Gate::kNone,
         [](VillageScene& s, pb::Result& r) {
             // Looked up before the reply is judged, as both outcomes need it: a refusal is
             // reported to the window and a page is shown in it. It may be null, and unlike the
             // friend chat above, system messages never open a window that the player has closed.
             auto* chat = popupOf<CCBPopupChatMain>(s);
             // The row's gate is kNone because a gate that returned on failure would keep the
             // refusal from the chat. This call therefore does the work of kHideBusyToast: it
             // hides the busy indicator on either outcome and toasts a failure.
             if (!reply::accepted(r, reply::Busy::kHide)) {
                 if (chat) chat->sysMessageRefused();
                 return;
             }
             pb::PbChatMessageList list;
             if (reply::parse(r, list, kReceiver) && chat) chat->refreshSysMessage(list);
         }},
        {{pb::CmdTypeStartBossBattle, pb::CmdTypeSingleBossStart}, Gate::kHideBusyToast,
         member<&VillageScene::onBossFightStart>},
        {{pb::CmdTypeBossInfo}, Gate::kToast,
         [](VillageScene&, pb::Result& r) {
             pb::PbBossInfo info;
             if (reply::parse(r, info, kReceiver)) WorldBossMgr::instance()->refreshBossInfoWith(&info);
         }},
        {{pb::CmdTypeBossBurnUseGem, pb::CmdTypeSingleBossBurnUseGem}, Gate::kHideBusyToast,
         member<&VillageScene::onBossBurn>},
        {{pb::CmdTypeBossAttackDesc}, Gate::kToast,
         [](VillageScene& s, pb::Result& r) {
             pb::PbAttackDesc desc;
             if (!reply::parse(r, desc, kReceiver)) return;
             // The manager takes the description before the HUD is told to refresh, because the
             // HUD call carries no data of its own.
             WorldBossMgr::instance()->refreshTopDesc(&desc);
             s.getVillageView()->refreshTopDesc();
         }},
        {{pb::CmdTypeClearBossBattleCD}, Gate::kHideBusyToast,
         [](VillageScene&, pb::Result&) { WorldBossMgr::instance()->clearCD(); }},
        {{pb::CmdTypeArenaShow}, Gate::kFailHideBusyToast, member<&VillageScene::onArenaStatus>},
        {{pb::CmdTypeStartPvpBattle}, Gate::kHideBusyToast, member<&VillageScene::onArenaFight>},
        {{pb::CmdTypeDonateLifeCount}, Gate::kHideBusyToast, member<&VillageScene::onDonateCount>},
        {{pb::CmdTypeDailyCheckInShow}, Gate::kToast, toCheckInCalendar},
        {{pb::CmdTypeDailyCheckInDo}, Gate::kToast,
         [](VillageScene& s, pb::Result& r) {
             pb::PbCheckinStatus status;
             if (!reply::parse(r, status, kReceiver)) return;
             // Refreshes the calendar rather than opening it, so this reply needs no test for a
             // screen over the HUD. The analytics event follows only once the status has been
             // read, and so counts no refused or unreadable check-in.
             s.getVillageView()->refreshDailyCheckInView(status);
             GuideMgr::instance().sendAnalyticsGuideEventAll("每日签到成功");
         }},
        {{pb::CmdTypeAlchemyShow}, Gate::kNone,
         [](VillageScene& s, pb::Result& r) {
             // Ungated because the HUD must hear of a refusal as well: it then gets a null status
             // with the server's message, while a success brings the parsed status.
             CCBVillage* hud = s.getVillageView();
             if (r.code() != pb::CODE_SUCCESS) {
                 // The failure is already known, so the return value is ignored; the call is made
                 // for its effects, hiding the busy indicator and toasting. On success it is not
                 // made, and this handler leaves the indicator alone.
                 reply::accepted(r, reply::Busy::kHide);
                 return hud->handleResponseAlchemyShow(nullptr, r.msg());
             }
             pb::PbAlchemyStatus status;
             if (reply::parse(r, status, kReceiver)) hud->handleResponseAlchemyShow(&status, r.msg());
         }},
        {{pb::CmdTypeAlchemyDo}, Gate::kFailHideBusyToast, statusToHud(&CCBVillage::handleResponseAlchemyDo)},
        {{pb::CmdTypeEnergyBuyShow}, Gate::kFailHideBusyToast,
         statusToHud(&CCBVillage::handleResponsePowerChargeUseGem)},
        {{pb::CmdTypeEnergyBuyDo}, Gate::kFailHideBusyToast,
         each({[](VillageScene&, pb::Result&) { GameSound::instance()->playSound(SOUND_ENERGY_BOUGHT); },
               statusToHud(&CCBVillage::handleResponsePowerChargeDone)})},
        {{pb::CmdTypeVipLearnDo}, Gate::kNone,
         [](VillageScene&, pb::Result& r) {
             // Success needs nothing more here; a refusal is also written to the debug log with
             // its command and message.
             if (reply::accepted(r)) return;
             engine::logDebug("cmd = %d msg = %s", r.cmd(), r.msg().c_str());
         }},
        {{pb::CmdTypeCampaignShow}, Gate::kHideBusyToast,
         [](VillageScene&, pb::Result& r) {
             pb::PbPlayerCampaignStatus status;
             if (!reply::parse(r, status, kReceiver)) return;
             // The manager is given the status and reloaded before the map scene is created, so
             // the new scene starts with the campaign's current state.
             CampaignMgr::instance()->setCampaignStatus(status);
             CampaignMgr::instance()->reload();
             // The reference returned by create() lives until the end of this statement, which
             // keeps the scene alive while gotoScene receives the raw pointer.
             SceneMgr::instance()->gotoScene(CampaignMapScene::create().get());
         }},
        {{pb::CmdTypeChangeTeamLeader}, Gate::kHideBusyToast, member<&VillageScene::onChangeTeamLeader>},
    };
    return routes;
}

// Entry point for server replies, reached from the ACTION_NETWORK row of actionRoutes. The common
// handling of the base scene comes first and the town's own table second.
void VillageScene::handleResponse(Action* action) {
    // The cast is unchecked, so an action passed here must be null or really a NetworkAction. A
    // null action takes the same early return as one without a Result.
    pb::Result* result = action ? static_cast<NetworkAction*>(action)->getResult() : nullptr;
    // A frame that did not decipher carries no Result: there is nothing to route.
    if (result == nullptr) return;
    handleCommonNetworkResponse(result);
    // Has to be asked after the common handling, which may itself have led to another scene. The
    // town's handlers would otherwise open popups and change the HUD of a scene that has been
    // replaced.
    if (getHasBeenReplaced()) return;
    route(*result);
}

// Finds the command's row, lets its gate judge the result code, and runs the handler only if the
// gate lets the reply through. For example, a refused CmdTypeStartPvpBattle meets kHideBusyToast:
// accepted() hides the busy indicator, toasts and returns false, so onArenaFight is not called.
void VillageScene::route(pb::Result& result) {
    const ReplyRoute* row = findReplyRoute(result.cmd());
    // A command without a row is no error: the common handling has already seen it, and the town
    // does nothing further, not even to the busy indicator.
    if (row == nullptr) return;
    switch (row->gate) {
        case Gate::kToast:
            // Called without Busy::kHide, so the indicator stays as it is even when the reply
            // failed.
            if (!reply::accepted(result)) return;
            break;
        case Gate::kHideBusyToast:
            if (!reply::accepted(result, reply::Busy::kHide)) return;
            break;
        case Gate::kFailHideBusyToast:
            // The code is compared directly because accepted() with kHide would take the indicator
            // down on success too. In this gate a successful reply, such as the start of a fight,
            // reaches its handler with the indicator still up. The cast to void lets the result be
            // discarded in the return.
            if (result.code() != pb::CODE_SUCCESS) return (void)reply::accepted(result, reply::Busy::kHide);
            break;
        case Gate::kNone:
            // Refusals pass as well, so a handler under this gate must test the code itself before
            // it trusts the payload.
            break;
    }
    row->handler(*this, result);
}
