// The equipment screen's replies: its own commands and those of its three pages.
#include <optional>

#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupChangeEquipAni.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/equip/CCBRefiningEquip.h"
#include "ccb/equip/CCBUpdateEquip.h"
#include "ccb/equip/CCBUpgradeEquip.h"
#include "core/Log.h"
#include "net/NetworkAction.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/item/Bag.h"
#include "player/item/Equip.h"
#include "player/item/EquipUpgradeData.h"
#include "player/item/Item.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/LayerColor.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kReceiver = "CCBPopupEquip";
constexpr float kTabGuideRise = 60;
constexpr float kBagGuideRise = 80;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// These four fields alone decide whether finishUpgrade shows the change of look; icons that agree
// in them count as the same look.
bool differs(const Icon& a, const Icon& b) {
    return a.helmet != b.helmet || a.armor != b.armor || a.weapon1 != b.weapon1 || a.weapon2 != b.weapon2;
}

}  // namespace

// Every non-null reply, whatever its command, first stops the loading indicator and ends a drag;
// only then does the switch pick a handler. A command not listed returns without touching the
// combat power label.
void CCBPopupEquip::handleNetworkData(Result* result) {
    if (!result) return;
    ViewHelper::stopLoading();
    // The reply may redraw the slots: the dragged view goes back first.
    if (dragging_) clearDragingItem();
    // A refused level-up is the one handled reply that leaves the combat power label alone; other
    // refusals still refresh it.
    const bool levelUpFailed = result->cmd() == pb::CmdTypeUpgradeEqu && result->code() != pb::CODE_SUCCESS;
    switch (result->cmd()) {
        case pb::CmdTypeSellItem:
            onSold(*result);
            break;
        case pb::CmdTypeEquChange:
            onEquipChanged(*result);
            break;
        case pb::CmdTypeOpenItem:
            onItemUsed(*result);
            break;
        case pb::CmdTypeShowUpdateItem:
            onUpgradeInfo(*result);
            break;
        case pb::CmdTypeUpgradeEqu:
            onLevelUp(*result);
            break;
        case pb::CmdTypeEquQualityUpgradeShow:
            onRefiningOptions(*result);
            break;
        case pb::CmdTypeEquQualityUpgradeDo:
            onRefined(*result);
            break;
        case pb::CmdTypeEquBagShow:
            onEquipBag(*result);
            break;
        default:
            return;
    }
    // This comes after the handler, so showChangeToast has already asked for its power change text
    // by the time the label is refreshed here.
    if (!levelUpFailed) refreshCombatPowerLabel();
}

void CCBPopupEquip::toastMessage(const Result& result) { ViewHelper::showToastText(result.msg()); }

void CCBPopupEquip::showChangeToast(const std::string& head) {
    ViewHelper::showZNToastText(head + "\n" + getCombatPowerChangeDesc());
}

// Handlers that change the bag or the worn pieces call this, because stored upgrade data describes
// the state before the change. Without an upgrade page there is nothing to drop.
void CCBPopupEquip::dropUpgradeData() {
    if (upgrade_) upgrade_->removeAllUpgradeEquipData();
}

void CCBPopupEquip::dropRefiningOptions() {
    if (refining_) refining_->remvoeAllEquQualityUpgradeData();
}

// Options are looked up by the job shown at the moment; the result is null while there is no
// refining page, so callers must check it.
const EquQualityUpgradeList* CCBPopupEquip::refiningOptions() const {
    return refining_ ? refining_->getEquQualityUpgradeData(job_) : nullptr;
}

// Only the team leader's figure is redressed here, and only if it has the job shown on this
// screen; changes to another character's gear leave it alone.
void CCBPopupEquip::changeLeaderLook() {
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    if (leader && leader->getJob() == job_) leader->changeEquip();
}

// sellItem_ was set when the confirmation opened. Both outcomes clear it, so one sale can be
// announced once at most.
void CCBPopupEquip::onSold(const Result& result) {
    if (result.code() != pb::CODE_SUCCESS) {
        setSellItem(nullptr);
        return toastMessage(result);
    }
    GameSound::instance()->playSound(SOUND_BAG_RESULT);
    // The bag takes in the reply before the slot views are built again, so the views show the new
    // contents.
    bag_->updateBagItem(result.obj());
    addBagItemView();
    if (sellItem_) {
        // The product is computed in 64 bits: 3 pieces at a price of 200 are announced as 3 and
        // 600, and a large stack does not overflow an int.
        const long long count = sellItem_->count;
        ViewHelper::showToastText(TextFormat::format(
            text("EQUIP_INFO_8"), {sellItem_->name, count, count * static_cast<long long>(sellItem_->sellPrice)}));
        setSellItem(nullptr);
    }
    dropUpgradeData();
    dropRefiningOptions();
}

// Handles both putting on and taking off. The bag is updated first, then the slots, the character
// and the selection, and the toast comes after them.
void CCBPopupEquip::onEquipChanged(const Result& result) {
    if (result.code() != pb::CODE_SUCCESS) {
        // The id was stored when the request was sent; -1 clears it so that no later redraw takes
        // the refused piece for a newly equipped one.
        fadeInItemId_ = -1;
        return toastMessage(result);
    }
    bag_->updateBagItem(result.obj());
    bag_->resetBagPage();
    addBagItemView();
    GameSound::instance()->playSound(SOUND_EQUIP_RESULT);
    // The slot number is read before refreshPlayer and the item is looked up again afterwards, so
    // the selection follows the slot and not the old Item object. With slot 1002 selected, the
    // piece now in 1002 becomes current; with nothing selected, -1 skips the lookup.
    const int slot = curItem_ ? curItem_->slot : -1;
    refreshPlayer(job_);
    if (slot >= 0) setCurItem(equip_->getItemBySlot(slot));
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mGuideStep == GUIDE_STEP_EQUIP_ITEM_INFO) {
        // The guide works in world coordinates while the tab button's position is relative to
        // playerInfoLayer, so it is converted before being raised.
        engine::Point at = playerInfoLayer->convertToWorldSpace(getTabButton(kTabLevelUp)->getPosition());
        at.y += kTabGuideRise;
        guide.startGuide(GUIDE_STEP_EQUIP_ENHANCE, at);
    }
    changeLeaderLook();
    showChangeToast(text("UPDATE_ITEM_INFO_27"));
    dropUpgradeData();
    dropRefiningOptions();
}

// The bag is updated whichever tab is open. The bag tab then only redraws its slots, the upgrade
// tab goes on with the whole upgrade sequence, and other tabs stop there.
void CCBPopupEquip::onItemUsed(const Result& result) {
    if (result.code() != pb::CODE_SUCCESS) return toastMessage(result);
    pb::MoveBagItem move;
    if (!reply::parse(result, move, kReceiver)) return;
    bag_->updateBag(&move);
    // Upgraded items have new ids and slots: options kept for the old ones would name items no longer there.
    dropRefiningOptions();
    if (tab_ == kTabBag) {
        addBagItemView();
        return;
    }
    if (tab_ != kTabUpgrade) return;
    dropUpgradeData();
    refreshPlayer(job_);
    refreshRightView();
    changeLeaderLook();
    // The animation does not play yet: this flag makes finishUpgrade run once, either from the
    // next upgrade information reply or at the end of this method.
    upgradeAniPending_ = true;
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mGuideStep == GUIDE_STEP_UPGRADE_BUTTON) {
        guide.mNextStep = GUIDE_STEP_EQUIP_CLOSE;
        guide.stopGuide();
    }
    std::string head;
    // Returned coins get a line of their own above the success text, and only when the reply
    // carries that field.
    if (move.has_retcoin())
        head = TextFormat::format(text("UPDATE_ITEM_INFO_18"), {static_cast<long long>(move.retcoin())}) + "\n";
    showChangeToast(head + text("UPDATE_ITEM_INFO_30"));
    // A piece at the end of its line brings no upgrade information: the upgrade finishes now.
    if (upgrade_ && !upgrade_->isAskingInformation()) finishUpgrade();
}

// A reply that cannot be parsed still yields a record, marked as having no upgrade information and
// not enough materials, so the page has something to show for the current item. Item id 0 stands
// for no selection.
void CCBPopupEquip::onUpgradeInfo(const Result& result) {
    if (result.code() != pb::CODE_SUCCESS) return toastMessage(result);
    pb::UpdateItemInfo update;
    engine::Ref<UpgradeEquipData> data = engine::make<UpgradeEquipData>();
    if (reply::parse(result, update, kReceiver)) {
        data->initWith(&update);
    } else {
        data->itemId = curItem_ ? curItem_->itemId : 0;
        data->noUpgradeInfo = true;
        data->enoughMaterials = false;
    }
    if (upgrade_) {
        upgrade_->addUpgradeEquipData(data.get());
        upgrade_->refreshUpgradeEquipView(data.get());
    }
    // Harmless when no upgrade is waiting: finishUpgrade returns at once unless the pending flag
    // is set.
    finishUpgrade();
}

// Ends an upgrade in one of two ways. If the look changed, a popup shows the old and the new icon
// and the method returns, leaving the guide's next step as it is. Otherwise the screen's own
// effect follows after a delay and the closing step of the guide starts.
void CCBPopupEquip::finishUpgrade() {
    if (!upgradeAniPending_) return;
    upgradeAniPending_ = false;
    if (upgrade_) upgrade_->playUpdateAni();
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    const std::optional<Icon> before = iconBeforeUpgrade();
    // Without player data or a kept icon there is nothing to compare, so the upgrade ends the
    // second way, with the delayed effect.
    if (info && before && differs(*before, info->getModelIcon())) {
        if (engine::Ref<CCBPopupChangeEquipAni> change = CCBPopupChangeEquipAni::createView()) {
            change->initWithIcon(job_, *before, info->getModelIcon());
            addChild(change.get());
        }
        return;
    }
    // The screen may be gone before the delay is over; the weak reference turns the callback into
    // a no-op then.
    engine::Weak<CCBPopupEquip> self(this);
    scheduleOnce(
        "playUpdateAni",
        [self](float) {
            if (self) self->playUpdateAni();
        },
        kEffectDelay);
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mNextStep == GUIDE_STEP_EQUIP_CLOSE) {
        guide.startGuide(GUIDE_STEP_EQUIP_CLOSE, {0, 0});
        guide.mNextStep = GUIDE_STEP_NONE;
    }
}

std::optional<Icon> CCBPopupEquip::iconBeforeUpgrade() const {
    // The upgrade page keeps the look of the moment it sent the upgrade.
    return upgrade_ ? upgrade_->getModelIcon() : std::nullopt;
}

void CCBPopupEquip::onLevelUp(const Result& result) {
    if (result.code() != pb::CODE_SUCCESS) {
        toastMessage(result);
        // A refusal also disables the level-up button and stops the guide, which would otherwise
        // wait on a step that did not succeed.
        if (update_) update_->setUpdateButtonEnabled(false);
        GuideMgr::instance().stopGuide();
        return;
    }
    pb::PlayerCharacterStatus status;
    if (!reply::parse(result, status, kReceiver)) return;
    // The reply can carry several characters. All of them are stored before refreshPlayer reads
    // the one shown here.
    for (const pb::PlayerCharacterInfo& info : status.infos()) PlayerInfoMgr::instance()->updatePlayerInfoBy(&info);
    refreshPlayer(job_);
    refreshRightView();
    if (update_) update_->playUpdateAni();
    GuideMgr::instance().sendAnalyticsGuideEventAll("精炼成功");
    showChangeToast(text("UPDATE_ITEM_INFO_29"));
    dropUpgradeData();
    dropRefiningOptions();
}

void CCBPopupEquip::onRefiningOptions(const Result& result) {
    if (result.code() != pb::CODE_SUCCESS) {
        toastMessage(result);
        engine::log("error conde = %d", result.code());
        return;
    }
    pb::PbEquQualityUpgradeList list;
    if (!reply::parse(result, list, kReceiver)) return;
    engine::Ref<EquQualityUpgradeList> options = engine::make<EquQualityUpgradeList>();
    options->initWith(&list);
    if (refining_) {
        // The options are stored first and the current item is loaded after, so the page finds the
        // new list when it fills itself.
        refining_->addEquQualityUpgradeData(options.get());
        refining_->loadItemRefiningData(curItem_.get(), job_);
    }
    addSignSprite();
}

// A success code only says that the request was carried out. Whether the refining worked is judged
// by the item id in the same slot: 5001 turning into 5002 is a success, 5001 staying 5001 is a
// failure.
void CCBPopupEquip::onRefined(const Result& result) {
    if (result.code() != pb::CODE_SUCCESS) return toastMessage(result);
    // The old options must go before the list in this reply is added below; the other way round
    // the fresh list would be thrown away too.
    dropUpgradeData();
    dropRefiningOptions();
    if (refining_) refining_->remvoeAllUseItem();
    const int slot = curItem_ ? curItem_->slot : -1;
    // The old id is taken now, because curItem_ is replaced by setCurItem further down and the
    // comparison needs the value from before.
    const int before = curItem_ ? curItem_->itemId : 0;
    refreshPlayer(job_);
    Item* now = slot >= 0 ? equip_->getItemBySlot(slot) : nullptr;
    setCurItem(now);
    pb::PbEquQualityUpgradeList list;
    if (reply::parse(result, list, kReceiver)) {
        engine::Ref<EquQualityUpgradeList> options = engine::make<EquQualityUpgradeList>();
        options->initWith(&list);
        if (refining_) {
            refining_->addEquQualityUpgradeData(options.get());
            refining_->loadItemRefiningData(curItem_.get(), job_);
        }
    }
    addSignSprite();
    // An empty slot or no selection also counts as not refined, since there is no piece to
    // compare.
    const bool success = now && now->itemId != before;
    if (refining_) refining_->playUpdateAni(success);
    bag_->resetAllFlag();
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mGuideStep == GUIDE_STEP_REFINE_BUTTON) guide.startGuide(GUIDE_STEP_EQUIP_CLOSE, {0, 0});
    if (success)
        showChangeToast(text("UPDATE_ITEM_INFO_31"));
    else
        ViewHelper::showToastText(text("UPDATE_ITEM_INFO_32"));
}

void CCBPopupEquip::onEquipBag(const Result& result) {
    if (result.code() != pb::CODE_SUCCESS) return toastMessage(result);
    bag_->initTmpBagByData(result.obj());
    bag_->setAllBagRefreshFlag();
    addBagItemView();
    // Records that the slots have been filled, one of the conditions for the item guide.
    bagShown_ = true;
    startItemGuideAtRest();
}

// Called both when the bag arrives and when the opening animation ends; whichever comes last
// passes the checks and starts the guide.
void CCBPopupEquip::startItemGuideAtRest() {
    GuideMgr& guide = GuideMgr::instance();
    // While the popup is still scaled below 1, a converted position would be off: at scale 0.5 a
    // slot lies only half its final distance from the popup's anchor.
    if (guide.mNextStep != GUIDE_STEP_EQUIP_ITEM || !bagShown_ || getScale() < 1.0f) return;
    if (!guideItemPlace_) {
        guide.stopGuide();
    } else {
        engine::Point at = bagView->convertToWorldSpace(*guideItemPlace_);
        at.y += kBagGuideRise;
        guide.startGuide(GUIDE_STEP_EQUIP_ITEM, at);
    }
    // Cleared in either case, so the guide is started or stopped once and later calls return
    // early.
    guide.mNextStep = GUIDE_STEP_NONE;
}

void CCBPopupEquip::doEnterActionEnd(engine::Node* node) {
    CCBBasePopup::doEnterActionEnd(node);
    startItemGuideAtRest();
}
