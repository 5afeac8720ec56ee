/*
 * Passes server replies to the HUD's buttons and popups, and runs the price question of paid
 * refreshes. A forwarder looks up the popup its reply belongs to and, except for the daily tips
 * board, does nothing when that popup is gone. For a refresh, showUseMoney turns the price reply
 * into a confirm dialog whose tag carries the kind; confirmTouched reads the tag back, stores the
 * don't-ask-again choice and acts on the answer. The pending price and name stay in the HUD until
 * sendRefreshCostData reports them or a refusal clears them.
 */
#include <map>

#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/miniGame/CCBPopupCheckInView.h"
#include "ccb/pet/CCBPopupEquipPetView.h"
#include "ccb/pet/CCBPopupMergePetView.h"
#include "ccb/pet/CCBPopupSacrificePetView.h"
#include "ccb/tips/CCBPopupDailyTipsView.h"
#include "ccb/union/CCBPopupUnionCheckIn.h"
#include "ccb/union/CCBPopupUnionList.h"
#include "ccb/union/CCBPopupUnionTrainingHouse.h"
#include "ccb/union/CCBPopupUnionView.h"
#include "ccb/union/CCBPopupUnionWarehouse.h"
#include "ccb/union/CCBPopupUnionWorshipTower.h"
#include "ccb/village/CCBPopupAlchemyView.h"
#include "ccb/village/CCBPopupPowerChargeView.h"
#include "ccb/village/CCBPopupUserInfo.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBWorldBossTopsExt.h"
#include "core/Log.h"
#include "host/Analytics.h"
#include "modes/arena/ArenaMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "net/Network.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "ui/net/Reply.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/view/ViewHelper.h"

namespace {

// What a paid refresh's price question says, and the name its spend is reported under (none: the name stays).
struct RefreshPrice {
    // Both are keys for text(), not texts; the confirm text is a format that takes the price.
    const char* confirmKey;
    const char* itemNameKey;
};

const RefreshPrice* refreshPriceOf(int kind) {
    // The table decides both which price replies get a question and which confirm tags count as
    // refresh answers, so a new kind needs a row here. It is built once and never changed, so the
    // pointers handed out stay valid.
    static const std::map<int, RefreshPrice> prices = {
        {REFRESH_MYSTERY_SHOP, {"VILLAGE_INFO_23", "COST_SHOP_REFRESH"}},
        {REFRESH_CHAPTER, {"VILLAGE_INFO_22", "COST_CHAPTER_REFRESH"}},
        {REFRESH_ARENA_COOLDOWN, {"VILLAGE_INFO_24", "COST_PVP_REFRESH"}},
        {REFRESH_FAST_BATTLE_TIME, {"VILLAGE_INFO_26", "COST_FAST_RUN_TIME"}},
        {REFRESH_ARENA_CHALLENGES, {"VILLAGE_INFO_25", "COST_PVP_CHALLENGE_TIMES"}},
        {REFRESH_EQUIPMENT, {"VILLAGE_INFO_27", "COST_EQUIP_REFRESH"}},
        {REFRESH_KIND_17, {"VILLAGE_INFO_28", nullptr}},
        {REFRESH_KIND_18, {"VILLAGE_INFO_29", nullptr}},
        {REFRESH_SINGLE_BOSS, {"VILLAGE_INFO_55", nullptr}},
    };
    const auto found = prices.find(kind);
    return found == prices.end() ? nullptr : &found->second;
}

// The don't-ask-again flag each confirm stores, by tag.
const GameFlag::Flag* rememberedFlagOf(int tag) {
    // Refresh questions are keyed by base plus kind, the tag showUseMoney gives their dialogs.
    // CONFIRM_RESTART_FAST_BATTLE has no row, so its answer stores no flag.
    static const std::map<int, GameFlag::Flag> flags = {
        {CCBVillage::CONFIRM_CLEAR_BOSS_CD, GameFlag::SKIP_WORLD_BOSS_CLEAR_CD},
        {CCBVillage::CONFIRM_BURN_WITH_REVIVAL, GameFlag::SKIP_BOSS_BURN},
        {CCBVillage::CONFIRM_BURN_WITH_GEMS, GameFlag::SKIP_BOSS_BURN_GEM},
        {CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_MYSTERY_SHOP, GameFlag::SKIP_SHOP_REFRESH},
        {CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_CHAPTER, GameFlag::SKIP_CHAPTER_REFRESH},
        {CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_ARENA_COOLDOWN, GameFlag::SKIP_ARENA_CLEAR_CD},
        {CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_FAST_BATTLE_TIME, GameFlag::SKIP_FAST_BATTLE_REFRESH},
        {CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_ARENA_CHALLENGES, GameFlag::SKIP_ARENA_COUNT},
        {CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_EQUIPMENT, GameFlag::SKIP_EQUIP_CD_CLEAR},
        {CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_KIND_17, GameFlag::SKIP_REFRESH_17},
        {CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_KIND_18, GameFlag::SKIP_REFRESH_18},
        {CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_SINGLE_BOSS, GameFlag::SKIP_SINGLE_BOSS_RESET},
    };
    const auto found = flags.find(tag);
    return found == flags.end() ? nullptr : &found->second;
}

const char* text(const char* key) { return Language::instance()->getText(key, ""); }

// The arena may hold a challenge that waits for more challenge times.
bool arenaHoldsChallenge() { return ArenaMgr::instance()->hasPendingChallenge(); }

}  // namespace

// --- pass-throughs -------------------------------------------------------------------------------------------------

void CCBVillage::refreshMenuAni() {
    if (buttonView_) buttonView_->refreshMenuAni();
}

void CCBVillage::refreshLeftTable() {
    if (buttonView_) buttonView_->refreshLeftTable();
}

void CCBVillage::initTopLeftView() {
    if (buttonView_) buttonView_->refreshTopLeftLabel();
}

void CCBVillage::refreshTeamIcon() {
    if (buttonView_) buttonView_->refreshTeamIcon();
}

void CCBVillage::playCompletedMissionSprite() {
    if (buttonView_) buttonView_->playCompletedMissionSprite();
}

// Without a button view there is no animation to wait for, so the answer is yes.
bool CCBVillage::addNewIconAniCanDo() { return !buttonView_ || buttonView_->addNewIconAniCanDo(); }

// --- forwarders ----------------------------------------------------------------------------------------------------
// Where the popup a reply is for is not built yet, its forwarder is the marker.

void CCBVillage::refreshUnionList(pb::Result* result) {
    // The lookup is by popup type and gives null when no such popup is open, so a late reply is
    // dropped. The other union forwarders work the same way.
    if (auto* list = openPopupOf<CCBPopupUnionList>()) list->handleNetworkData(result);
}

void CCBVillage::refreshUnionView(pb::Result* result) {
    if (auto* view = openPopupOf<CCBPopupUnionView>()) view->handleNetworkData(result);
}

void CCBVillage::refreshUnionCheckInView(pb::Result* result) {
    if (auto* checkIn = openPopupOf<CCBPopupUnionCheckIn>()) checkIn->handleNetworkData(result);
}

void CCBVillage::refreshUnionWarehouseView(pb::Result* result) {
    if (auto* warehouse = openPopupOf<CCBPopupUnionWarehouse>()) warehouse->handleNetworkData(result);
}

void CCBVillage::refreshUnionTrainingHouseView(pb::Result* result) {
    if (auto* house = openPopupOf<CCBPopupUnionTrainingHouse>()) house->handleNetworkData(result);
}

void CCBVillage::refreshUnionWorshipTowerView(pb::Result* result) {
    if (auto* tower = openPopupOf<CCBPopupUnionWorshipTower>()) tower->handleNetworkData(result);
}

// What the leader wears is what follows him in town: the status pushed before the reply names the monsters.
void CCBVillage::refreshPetBag(pb::Result* result) {
    if (!result) return;
    if (auto* view = openPopupOf<CCBPopupEquipPetView>()) view->handleNetworkData(result);
    if (auto* view = openPopupOf<CCBPopupMergePetView>()) view->handleNetworkData(result);
    if (auto* view = openPopupOf<CCBPopupSacrificePetView>()) view->handleNetworkData(result);
    // Putting on a pet card or moving a worn one changes what follows the leader; other replies
    // end with the popups.
    const bool worn = result->cmd() == pb::CmdTypeEquipPetCard || result->cmd() == pb::CmdTypeEquipedPetCardMove;
    if (worn && result->code() == pb::CODE_SUCCESS) {
        // Removed before being built anew, so that the old pets do not stay beside the new ones.
        Village::instance()->removeTeamPet();
        Village::instance()->initTeamPet();
    }
}

void CCBVillage::refreshDailyCheckInView(const pb::PbCheckinStatus& status) {
    if (CCBPopupCheckInView* calendar = openPopupOf<CCBPopupCheckInView>()) calendar->refreshDailyCheckInView(status);
}

void CCBVillage::handleResponsePowerChargeUseGem(const pb::PbEnergyBuyStatus& status) {
    if (auto* view = openPopupOf<CCBPopupPowerChargeView>()) view->handleResponsePowerChargeUseGem(status);
}

void CCBVillage::handleResponsePowerChargeDone(const pb::PbEnergyBuyStatus& status) {
    if (auto* view = openPopupOf<CCBPopupPowerChargeView>()) view->handleResponsePowerChargeDone(status);
}

void CCBVillage::handleResponseAlchemyShow(const pb::PbAlchemyStatus* status, const std::string& message) {
    auto* view = openPopupOf<CCBPopupAlchemyView>();
    if (!view) return;
    // A null status means there are no values to show, and the popup gets the message instead.
    if (status) return view->handleResponseAlchemyShow(*status);
    view->setErrMsg(message);
}

void CCBVillage::handleResponseAlchemyDo(const pb::PbAlchemyStatus& status) {
    if (auto* view = openPopupOf<CCBPopupAlchemyView>()) view->handleResponseAlchemyDo(status);
}

void CCBVillage::refreshDailyTipsView(pb::Result* result) {
    if (tipsView_) return tipsView_->handleNetworkResult(result);
    // The board that asked was closed before its reply came (by a popup that opened meanwhile, or by the one tap that
    // reached both a row of its list and its close drawn over the list's edge): the reply still ends the wait, or
    // nothing would ever take the busy indicator down.
    if (result) ViewHelper::stopLoading();
}

void CCBVillage::refreshUserInfoView() {
    // The slot's type is more general than the popup, hence the cast; an empty slot also gives
    // null, and nothing is refreshed.
    if (auto* view = dynamic_cast<CCBPopupUserInfo*>(userInfo_.get())) view->refreshView();
}

void CCBVillage::refreshTopDesc() {
    if (CCBWorldBossTopsExt* ranking = bossTopsExt_.get()) ranking->refresh();
}

void CCBVillage::openWorldBossTopExt() {
    // Requested before the ranking is built, and sent even if that fails. The ranking opens
    // without waiting, and refreshTopDesc refreshes it later if it is still there.
    Network::instance()->attackDesc();
    engine::Ref<CCBWorldBossTopsExt> ranking = CCBWorldBossTopsExt::createView();
    if (!ranking) return;
    ranking->setPosition(0, 0);
    addChild(ranking.get());
    bossTopsExt_ = ranking.get();
}

// --- paid refreshes ------------------------------------------------------------------------------------------------

void CCBVillage::showUseMoney(const pb::Result& result) {
    // Comes before the early returns, so the wait ends for a failed reply too.
    ViewHelper::stopLoading();
    if (result.code() != pb::CODE_SUCCESS) {
        // A challenge held for a bought challenge time must not be fought later without its price asked.
        ArenaMgr::instance()->clearPendingChallenge();
        ViewHelper::showZNToastText(result.msg());
        return;
    }
    pb::ObjData price;
    if (!reply::parse(result, price, "CCBVillage::showUseMoney")) return;
    const RefreshPrice* row = refreshPriceOf(price.id());
    if (row == nullptr) {
        engine::log("CCBVillage::showUseMoney no question for the refresh kind %d", price.id());
        return;
    }
    if (row->itemNameKey != nullptr) pendingItemName_ = text(row->itemNameKey);
    // Kept until it is reported or declined. For a chapter refresh at 50, pendingSpend_ is 50,
    // pendingItemName_ is the COST_CHAPTER_REFRESH text, and the dialog shows VILLAGE_INFO_22 with
    // 50 filled in, tagged CONFIRM_REFRESH_BASE + REFRESH_CHAPTER.
    pendingSpend_ = price.num();
    addConfirmView(CONFIRM_REFRESH_BASE + price.id(), TextFormat::format(text(row->confirmKey), {price.num()}));
}

void CCBVillage::sendRefreshCostData() {
    // At 0 no price is pending, so there is nothing to report.
    if (pendingSpend_ < 1) return;
    host::AnalyticsItem::onPurchase(pendingItemName_.c_str(), 1, pendingSpend_);
    // Cleared once reported, so a second call does not count the same spend again.
    resetCostData();
}

void CCBVillage::resetCostData() {
    pendingSpend_ = 0;
    pendingItemName_.clear();
}

void CCBVillage::addConfirmView(int tag, const std::string& message) {
    engine::Ref<CCBPopupConfirmView> dialog = CCBPopupConfirmView::createView(message.c_str());
    if (!dialog) return;
    dialog->setDelegate(this);
    // The tag is all that tells confirmTouched which question was answered.
    dialog->setTag(tag);
    // The dialog is added beside the HUD, not to it, or to the running scene when the HUD has no
    // parent; with neither, it is let go unseen.
    engine::Node* scene = getParent() != nullptr ? getParent() : engine::Director::instance().getRunningScene();
    if (scene != nullptr) scene->addChild(dialog.get());
}

void CCBVillage::confirmTouched(int code, CCBPopupConfirmView* view) {
    if (view == nullptr) return;
    // Keeps the dialog alive to the end of this method, as removeFromParent may drop the last
    // other reference while the dialog's own callback is still running.
    engine::Ref<CCBPopupConfirmView> dialog(view);
    const int tag = view->getTag();
    const bool yes = code == kConfirm;
    const GameFlag::Flag* flag = rememberedFlagOf(tag);
    // For the arena's challenge times the tick counts only with a yes. A ticked box and a no leave
    // that flag as it was, but store true for a shop refresh; a yes with the box unticked stores
    // false for either.
    const bool rememberOnYesOnly = tag == CONFIRM_REFRESH_BASE + REFRESH_ARENA_CHALLENGES;
    if (flag != nullptr && (yes || !rememberOnYesOnly)) GameFlag::instance()->set(*flag, view->getSelect());
    switch (tag) {
        case CONFIRM_CLEAR_BOSS_CD:
        case CONFIRM_BURN_WITH_REVIVAL:
        case CONFIRM_BURN_WITH_GEMS:
            view->removeFromParent();
            if (!yes) return;
            if (tag == CONFIRM_CLEAR_BOSS_CD) return WorldBossMgr::instance()->requestClearCD();
            return requestBurn(tag == CONFIRM_BURN_WITH_GEMS);
        case CONFIRM_RESTART_FAST_BATTLE:
            if (yes) {
                ViewHelper::startLoading();
                Network::instance()->restartGameCheckFastFight();
            }
            view->removeFromParent();
            return;
        default:
            break;
    }
    // Taking the base off gives the kind back: if the base were 1000, tag 1005 would be kind 5.
    // Tags up to the base and kinds without a price row are not refresh questions.
    if (tag <= CONFIRM_REFRESH_BASE || refreshPriceOf(tag - CONFIRM_REFRESH_BASE) == nullptr) return;
    answerRefreshConfirm(tag - CONFIRM_REFRESH_BASE, code, yes);
    view->removeFromParent();
}

// Called by confirmTouched after the flag is stored and before the dialog is removed. A no forgets
// the price; a yes picks the request that fits the kind.
void CCBVillage::answerRefreshConfirm(int kind, int code, bool yes) {
    if (!yes) {
        // A declined price must not be reported with a later refresh of another kind.
        resetCostData();
        // A no can come with different codes; the guide and the held challenge are touched for
        // kBack alone.
        if (code != kBack) return;
        if (kind == REFRESH_FAST_BATTLE_TIME && GuideMgr::instance().mNextStep != GUIDE_STEP_NONE)
            GuideMgr::instance().startGuide(GUIDE_STEP_FAST_BATTLE_CONFIRM);
        // The held challenge was waiting for this purchase; if kept, the next yes to challenge
        // times would fight it.
        if (kind == REFRESH_ARENA_CHALLENGES) ArenaMgr::instance()->clearPendingChallenge();
        return;
    }
    switch (kind) {
        case REFRESH_ARENA_COOLDOWN:
            ArenaMgr::instance()->requestClearCD();
            return;
        case REFRESH_ARENA_CHALLENGES:
            // A held challenge is fought at once in place of the plain refresh request; with none
            // held, the yes goes on to the request at the end.
            if (arenaHoldsChallenge()) return ArenaMgr::instance()->pk(ArenaMgr::instance()->getPendingTarget());
            break;
        case REFRESH_KIND_18:
        case REFRESH_SINGLE_BOSS:
            // These two kinds are sent without the busy indicator, unlike the request at the end.
            Network::instance()->refreshUse(static_cast<REFRESH_STATU>(kind));
            return;
        default:
            break;
    }
    // Reached by the remaining kinds and by challenge times with no challenge held. The kind has
    // passed the price table in confirmTouched, so the cast gets a listed value.
    ViewHelper::startLoading();
    Network::instance()->refreshUse(static_cast<REFRESH_STATU>(kind));
}
