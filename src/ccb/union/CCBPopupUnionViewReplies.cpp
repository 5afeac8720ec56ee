/*
 * Handles the server's replies for the union popup. handleNetworkData picks a branch by the
 * reply's command; a typical branch lets the reply helpers check or parse the result, changes the
 * union held in curUnion_ and then redraws what depends on it. Replies that carry just a player's
 * number share onOfficerChange, which edits the member, deputy and request lists. friendTarget_
 * and pendingDescription_ keep what a request was about until its reply comes, and are emptied
 * here. Leaving or dissolving the union also changes state outside the popup: the user's status,
 * the village and the current scene.
 */
#include "app/scene/SceneMgr.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "ccb/union/CCBPopupUnionView.h"
#include "ccb/union/UnionViewText.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "loading/GotoVillageScene.h"
#include "player/ServerPlayerInfo.h"
#include "player/UserData.h"
#include "player/union/UnionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

using unionui::format;
using unionui::text;

namespace {

constexpr const char* kReceiver = "CCBPopupUnionView";
constexpr int kFriendSoundKey = 2005;
constexpr int kFriendSoundKind = 5;

// An empty optional means that the reply was refused or could not be parsed. It is kept apart from
// the number 0, which is a valid answer for onInviteGems.
std::optional<int> numberOf(const pb::Result& result) {
    pb::NumCmdObj number;
    if (!reply::take(result, number, kReceiver, reply::Busy::kHide)) return std::nullopt;
    return number.numvalue();
}

}  // namespace

void CCBPopupUnionView::handleNetworkData(pb::Result* result) {
    if (!result) return;
    const pb::Result& r = *result;
    switch (r.cmd()) {
        case pb::CmdTypeChangeFriendStatus:
            return onFriendStatus(r);
        case pb::CmdTypeDestroyUnion:
            if (reply::accepted(r, reply::Busy::kHide)) onDissolved();
            return;
        case pb::CmdTypeApplyJoinUnion:
            return onApplied(r, true);
        case pb::CmdTypeCancelApproveUnion:
            return onApplied(r, false);
        case pb::CmdTypeInviteJoinUnion:
        case pb::CmdTypeApproveInvite:
            ViewHelper::stopLoading();
            return;
        case pb::CmdTypeShowPlayerUnion: {
            engine::log("CmdTypeShowPlayerUnion");
            pb::PbPlayerUnionDesInfo info;
            if (!reply::take(r, info, kReceiver, reply::Busy::kHide)) return;
            // The Ref made here ends with this statement, so the new union lives on only if
            // setCurUnion takes a reference of its own.
            setCurUnion(engine::make<UnionData>(&info.playerunion()).get());
            return refreshView();
        }
        case pb::CmdTypeShowUnionReq: {
            pb::PbPlayerInfosList list;
            if (!reply::take(r, list, kReceiver, reply::Busy::kHide) || !curUnion_) return;
            // A page other than 0 is only logged: its players are still added to the open union
            // below.
            if (list.page() != 0) engine::log("CmdTypeShowUnionReq error! mPage=%d, page=%d", 0, list.page());
            for (const pb::PbPlayerInfos& player : list.playerinfos())
                curUnion_->addRequestPlayer(engine::make<ServerPlayerInfo>(&player).get());
            return reload();
        }
        case pb::CmdTypeRefuseJoinUnionReq:
        case pb::CmdTypeApproveJoinUnionReq:
        case pb::CmdTypeAddFubangzhu:
        case pb::CmdTypeDeleteFubangzhu:
        case pb::CmdTypeDeleteMember:
        case pb::CmdTypeChangeUnionLeader:
            return onOfficerChange(r.cmd(), r);
        case pb::CmdTypeLeaveUnion:
            if (reply::accepted(r, reply::Busy::kHide)) onLeft();
            return;
        case pb::CmdTypeEditUnionText:
            // The edited text reaches the view only once the server has accepted it. Emptying
            // pendingDescription_ afterwards makes a repeated reply stop at this test, with no
            // second toast.
            if (!reply::accepted(r, reply::Busy::kHide) || !pendingDescription_) return;
            textView->setString(*pendingDescription_);
            pendingDescription_.reset();
            ViewHelper::showZNToastText(text("UNION_INFO_85"));
            return;
        case pb::CmdTypeSendUnionInvite:
            if (reply::accepted(r, reply::Busy::kHide)) ViewHelper::showZNToastText(text("UNION_INFO_86"));
            return;
        case pb::CmdTypePlayerUnionLog:
            return onContributionLog(r);
        case pb::CmdTypeUnionRaiseFunds:
            return onFundsRaised(r);
        case pb::CmdTypeInviteGem:
            return onInviteGems(r);
        default:
            return;
    }
}

// A refused friend request undoes the mark of the member it was sent for, whether from a row or from the menu.
void CCBPopupUnionView::onFriendStatus(const pb::Result& result) {
    if (!reply::accepted(result, reply::Busy::kHide)) {
        if (friendTarget_) friendTarget_->friendStatus = 0;
        friendTarget_ = nullptr;
        return reload();
    }
    // Forgotten on success too, so that a later refusal cannot undo the mark of a member whose
    // request went through.
    friendTarget_ = nullptr;
    pb::NumCmdObj status;
    if (!reply::parse(result, status, kReceiver)) return;
    // The sound is for a friendship that now exists; the toast below is shown for every status
    // that could be parsed.
    if (status.numvalue() == kFriend)
        GameSound::instance()->playSound(
            static_cast<SOUND_ID>(GameMusic::instance()->getMusicIDBy(kFriendSoundKind, kFriendSoundKey)));
    ViewHelper::showZNToastText(text("BATTLE_INFO_8"));
}

void CCBPopupUnionView::onApplied(const pb::Result& result, bool applied) {
    // kCodeAlreadyApplied has to be caught before reply::accepted sees the result, because it gets
    // a toast of its own. It counts only for an application; the same code on a cancellation goes
    // the general way.
    if (result.code() != pb::CODE_SUCCESS) {
        if (applied) engine::log("code = %d", result.code());
        if (applied && result.code() == kCodeAlreadyApplied) {
            ViewHelper::stopLoading();
            ViewHelper::showZNToastText(text("UNION_INFO_79"));
            return;
        }
        reply::accepted(result, reply::Busy::kHide);
        return;
    }
    ViewHelper::stopLoading();
    // The button then offers the opposite step: after a successful application hasRequest is true
    // and button2 carries ACTION_CANCEL_APPLY, after a cancellation it carries ACTION_APPLY again.
    if (curUnion_) curUnion_->hasRequest = applied;
    if (applied)
        unionui::setButtonTitle(button2, text("UNION_INFO_45"), ACTION_CANCEL_APPLY);
    else
        unionui::setButtonTitle(button2, text("UNION_INFO_46"), ACTION_APPLY);
    ViewHelper::showZNToastText(text(applied ? "UNION_INFO_80" : "UNION_INFO_81"));
}

// The replies that name one player: the player is looked up before the record changes, so the toasts can name him.
void CCBPopupUnionView::onOfficerChange(int command, const pb::Result& result) {
    const std::optional<int> playerId = numberOf(result);
    if (!playerId || !curUnion_) return;
    UnionData& u = *curUnion_;
    auto missing = [&] { engine::log("CmdTypeAddFubangzhu error! 找不到玩家playerID = %d", *playerId); };
    switch (command) {
        case pb::CmdTypeRefuseJoinUnionReq:
            u.removeRequestPlayer(u.getRequestPlayer(*playerId));
            return reload();
        case pb::CmdTypeApproveJoinUnionReq: {
            // The Ref keeps the player alive while he moves from the request list to the member
            // list. If no request is found the method returns before memberCount is raised, so a
            // repeated reply does not count him twice.
            engine::Ref<ServerPlayerInfo> player(u.getRequestPlayer(*playerId));
            if (!player) return;
            u.addMember(player.get());
            u.removeRequestPlayer(player.get());
            // memberCount is a number of its own beside the member list, so it is changed by hand
            // with each approval or removal, for example from 29 to 30 here, before fillNumber
            // runs.
            ++u.memberCount;
            fillNumber();
            return reload();
        }
        case pb::CmdTypeAddFubangzhu: {
            ServerPlayerInfo* member = u.getMember(*playerId);
            if (!member) return missing();
            u.addDeputyLeader(member);
            ViewHelper::showZNToastText(format("UNION_INFO_82", {member->name}));
            return reload();
        }
        case pb::CmdTypeDeleteFubangzhu: {
            // Held by a Ref because the name is still read for the toast after the deputy has left
            // the list. The new deputy above needs none, as he stays in the member list.
            engine::Ref<ServerPlayerInfo> deputy(u.getDeputyLeader(*playerId));
            if (!deputy) return missing();
            u.removeDeputyLeader(deputy.get());
            ViewHelper::showZNToastText(format("UNION_INFO_82", {deputy->name}));
            return reload();
        }
        case pb::CmdTypeDeleteMember: {
            engine::Ref<ServerPlayerInfo> member(u.getMember(*playerId));
            if (!member) return missing();
            const std::string name = member->name;
            u.removeMember(member.get());
            // The selection must not go on pointing to someone who is no longer in the union, or a
            // later menu action would be aimed at him.
            if (selectedMember_ == member) selectedMember_ = nullptr;
            ViewHelper::showZNToastText(format("UNION_INFO_84", {name}));
            --u.memberCount;
            fillNumber();
            return reload();
        }
        case pb::CmdTypeChangeUnionLeader: {
            // The new leader is looked up among the deputies only, so any other player's number
            // ends in the log message. He becomes leader before he is taken off the deputy list,
            // and the popup closes instead of reloading.
            engine::Ref<ServerPlayerInfo> deputy(u.getDeputyLeader(*playerId));
            if (!deputy) return missing();
            u.leader = deputy;
            u.removeDeputyLeader(deputy.get());
            ViewHelper::showZNToastText(format("UNION_INFO_87", {deputy->name}));
            return close();
        }
        default:
            return;
    }
}

// Membership is recorded in three places, and all are cleared: the union city's member type, the
// user's status and the name on the player's figure. The figure's strings are rebuilt after its
// union name is emptied, so that they are made from the new value.
void CCBPopupUnionView::onLeft() {
    if (UnionCityData* city = UnionMgr::instance()->getCurUnionData()) city->memberType = 0;
    UserData::Status& status = UserData::instance()->mutableStatus();
    status.unionId = 0;
    status.unionName.clear();
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) {
        leader->setUnionName("");
        leader->initNameString();
        leader->initUnionNameString();
    }
    close();
}

// The order matters: the player leaves the present village first, then the last city's id is set,
// and the scene changes last, when the village already holds its new id.
void CCBPopupUnionView::onDissolved() {
    close();
    Village* village = Village::instance();
    village->leaveVillage();
    village->setVillageId(UserData::instance()->status().lastCityId);
    SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
}

void CCBPopupUnionView::onContributionLog(const pb::Result& result) {
    pb::PbUnionContribution log;
    if (!reply::take(result, log, kReceiver, reply::Busy::kHide) || !curUnion_) return;
    // curUnion_ may have been replaced by another union since the log was asked for; such a log is
    // dropped whole.
    if (log.unionid() != curUnion_->unionId) {
        engine::log("CmdTypePlayerUnionLog:返回日志错误! unionID = %d != %d", log.unionid(), curUnion_->unionId);
        return;
    }
    engine::log("count = %d", log.logs_size());
    // Entries of players who are not members are skipped. The pointer passed on refers into the
    // local log message, so it is valid only until this method returns.
    for (const pb::PbPlayerContribution& entry : log.logs())
        if (curUnion_->getMember(entry.playerid())) curUnion_->addDailyRecord(&entry);
    reload();
}

void CCBPopupUnionView::onFundsRaised(const pb::Result& result) {
    pb::ObjData raised;
    if (!reply::take(result, raised, kReceiver, reply::Busy::kHide) || !curUnion_) return;
    std::string notice;
    // The reply carries coins in id and gems in num. With 500 and 0 the notice holds just the coin
    // part and the gem funds stay untouched.
    if (raised.id() > 0) {
        notice += format("UNION_INFO_21", {static_cast<long long>(raised.id())});
        curUnion_->coin = unionui::addedFunds(curUnion_->coin, raised.id());
    }
    if (raised.num() > 0) {
        notice += format("UNION_INFO_22", {static_cast<long long>(raised.num())});
        curUnion_->gem = unionui::addedFunds(curUnion_->gem, raised.num());
    }
    ViewHelper::showZNToastText(format("UNION_INFO_21_1", {notice}));
    fillFunds();
}

// Only asks the user to confirm, under CONFIRM_INVITE; no request is sent from here. With 0 gems
// the text is used without a number filled in.
void CCBPopupUnionView::onInviteGems(const pb::Result& result) {
    const std::optional<int> gems = numberOf(result);
    if (!gems) return;
    const std::string message =
        *gems == 0 ? text("UNION_INFO_88") : format("UNION_INFO_88", {static_cast<long long>(*gems)});
    initConfirmView(message.c_str(), CONFIRM_INVITE, text("UNION_INFO_90").c_str());
}
