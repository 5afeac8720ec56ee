// The bag's replies and what a use of an item says and opens.
#include <cstdlib>

#include "app/common/GameCommon.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/bag/BagUseReveal.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/bag/CCBPopupOpenBoxAnimation.h"
#include "ccb/bag/CCBPopupSmashEggs.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "core/Log.h"
#include "data/character/CharacterFragmentDataMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/item/Bag.h"
#include "player/item/Item.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kReceiver = "CCBPopupBag";
// Character ids sit above this base, so subtracting it gives the job number: id 60003 is job 3.
constexpr int kCharacterIdBase = 60000;
// Kind and key that onRestored looks up together to find the sound of a restored bag.
constexpr int kRestoreMusicKind = 5, kRestoreMusicKey = 2002;
// The currency type whose amount has a text of its own in getItemUpgradeSuccessDec; other types go
// through getCurrencyType.
constexpr int kGemCurrency = 2;

const char* text(const char* key) { return Language::instance()->getText(key, ""); }

std::string format(const char* key, const std::vector<TextFormat::Arg>& args) {
    return TextFormat::format(text(key), args);
}

// The row of the exact item wins; the base item's row serves items that have none of their own.
// The result is null when neither exists, so callers must check it.
const ItemUpgrade* useEffectOf(const Item& item) {
    const ItemDataMgr& items = ItemDataMgr::instance();
    if (const ItemUpgrade* row = items.getItemUpgrade(item.itemId)) return row;
    return items.getItemUpgrade(item.getBaseItemID());
}

}  // namespace

// Entry point for the bag's replies. It ends the loading state and any drag, then picks a handler
// by command. Accepted replies change the bag data, while refused ones only drop the state that
// was waiting for the answer. Commands not listed here are ignored.
void CCBPopupBag::handleNetworkData(pb::Result* result) {
    if (!result) return;
    ViewHelper::stopLoading();
    // What is dragged goes home first: the redraw below frees the page's slots and may free their items.
    cancelDrag();
    const bool ok = reply::accepted(*result);
    switch (result->cmd()) {
        case pb::CmdTypeSellItem:
            if (ok) return onSold(*result);
            // A refused sale sells nothing: neither the pending item nor the marked ones wait for a later sale.
            setSellItem(nullptr);
            selection_.clear();
            return;
        case pb::CmdTypePlayerBagShow:
            if (ok) onBagPage(*result);
            return;
        case pb::CmdTypeMoveItemInPlayerbag:
            if (ok) return onMoved(*result);
            // The bag data has not changed, so redrawing from it puts the dragged item back where
            // it was.
            engine::log("move item refused: code %d", result->code());
            addBagItemView();
            return;
        case pb::CmdTypeRestoreBag:
            if (ok) onRestored(*result);
            return;
        case pb::CmdTypeOpenItem:
            if (ok) return onUsed(*result);
            // The pending use is forgotten together with its unlock mark; left set, the mark would
            // make the next successful use report an unlocked character.
            setCurItem(nullptr);
            unlocksCharacter_ = false;
            return;
        case pb::CmdTypeExpandBagShow:
            if (ok) onExpansionPrice(*result);
            return;
        case pb::CmdTypeExpandBagDo:
            if (ok) return onExpanded(*result);
            // With the price cleared, a later expansion cannot be reported to analytics at this
            // refused price.
            expansionPrice_ = 0;
            return;
        default:
            return;
    }
}

// Serves both a single sale (sellItem_) and a sale of marked items (selection_). The reply only
// updates the bag; names, counts and earnings in the toasts come from the items remembered when
// the sale was asked for, which are released once they have been read.
void CCBPopupBag::onSold(const pb::Result& result) {
    GameSound::instance()->playSound(SOUND_BAG_RESULT);
    bag_->updateBagItem(result.obj());
    addBagItemView();
    if (sellItem_) {
        // The last value is the money earned: 3 pieces at 20 each show 60.
        ViewHelper::showToastText(
            format("EQUIP_INFO_8", {sellItem_->name, sellItem_->count, sellItem_->count * sellItem_->sellPrice}));
        setSellItem(nullptr);
    }
    if (selection_.empty()) return;
    std::string toast = text("EQUIP_INFO_27");
    int total = 0;
    // Each marked stack adds its name and count to one line and its worth to the total: 2 at 50
    // and 3 at 10 give 130.
    for (const engine::Ref<Item>& item : selection_) {
        toast += TextFormat::format("%s X %d ", {item->name, item->count});
        total += item->count * item->sellPrice;
    }
    toast += format("EQUIP_INFO_28", {total});
    ViewHelper::showToastText(toast);
    selection_.clear();
}

// The data is filled before the view is drawn from it, and the pending lesson starts last, when
// the page is drawn and pageShown_ is set.
void CCBPopupBag::onBagPage(const pb::Result& result) {
    bag_->initBagByData(result.obj());
    bag_->setAllBagRefreshFlag();
    addBagItemView();
    pageShown_ = true;
    startPendingLesson();
}

void CCBPopupBag::onMoved(const pb::Result& result) {
    bag_->updateBagItem(result.obj());
    GameSound::instance()->playSound(SOUND_EQUIP_RESULT);
    addBagItemView();
}

// Replaces the whole bag with the sorted one, redraws, then asks the server for the current page
// again.
void CCBPopupBag::onRestored(const pb::Result& result) {
    bag_->initBagByData(result.obj());
    // The sorted bag has new items: the page's slots let go of the old ones before anything can touch them.
    addBagItemView();
    ViewHelper::showToastText(text("EQUIP_INFO_9"));
    bag_->resetFlagBy(bag_->currentPage);
    Network::instance()->loadPlayerBagData(bag_->currentPage);
    // The lookup may give no usable id; zero or less plays nothing.
    const int sound = GameMusic::instance()->getMusicIDBy(kRestoreMusicKind, kRestoreMusicKey);
    if (sound > 0) GameSound::instance()->playSound(static_cast<SOUND_ID>(sound));
}

// Applies the result of using an item, then shows it in one of two ways: pet eggs open the egg
// popup, anything else goes to showUserItemSuccess. A reply that does not parse changes neither
// the bag nor the view.
void CCBPopupBag::onUsed(const pb::Result& result) {
    pb::MoveBagItem move;
    if (!reply::parse(result, move, kReceiver)) return;
    bag_->updateBag(&move);
    addBagItemView();
    Item* item = curItem_.get();
    // A level-up item may have raised the character whose head was tapped, so its label is
    // refreshed from the player data. Without a tapped head or data for its job the label stays as
    // it is.
    if (tappedHead_ && item && item->kind == kKindLevelUp)
        if (PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(tappedHead_->getJob()))
            tappedHead_->refreshLevelLabel(info->level);
    if (item && (item->kind == kKindPetEgg || item->kind == kKindBigPetEgg)) {
        // The popup is added to the bag's parent, not to the bag itself. It receives a pointer
        // into the local message, which is valid only until this method returns.
        if (move.has_petcardarray() && getParent()) {
            if (engine::Ref<CCBPopupSmashEggs> eggs = CCBPopupSmashEggs::createView()) {
                eggs->initWith(&move.petcardarray());
                getParent()->addChild(eggs.get());
            }
        }
        // Eggs show no toast, so the used item is released here; the other branch releases it
        // inside showUserItemSuccess.
        setCurItem(nullptr);
    } else {
        showUserItemSuccess(move);
    }
    GuideMgr& guide = GuideMgr::instance();
    // The closing step is stored before stopGuide runs, so it is already in place when the current
    // step ends.
    if (guide.mGuideStep == GUIDE_STEP_BAG_USE) {
        guide.mNextStep = GUIDE_STEP_BAG_CLOSE;
        guide.stopGuide();
    }
}

// Gives the power followed by its last change in colour: a change of 30 adds a green "(+30)", -30
// a red "(-30)". The minus sign is part of the format, hence the absolute value. No change, or no
// player data, counts as zero and shows a green "(+0)".
std::string CCBPopupBag::combatPowerText(int job) const {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
    const int power = info ? info->combatPower : 0;
    const int change = info ? info->combatPowerChange : 0;
    const std::string delta =
        change >= 0 ? GameCommon::createColorString(TextFormat::format("(+%d)", {change}), "0x00ff00")
                    : GameCommon::createColorString(TextFormat::format("(-%d)", {std::abs(change)}), "0xFF0000");
    return format("PLAYER_COMBAT_POWER_INFO", {power}) + delta;
}

// Builds the toast for the used item and ends the use by clearing curItem_. An unlocked character
// has its own text; other items are described by getItemUpgradeSuccessDec, whose empty answer
// means there is nothing to say here.
void CCBPopupBag::showUserItemSuccess(const pb::MoveBagItem& reply) {
    // This reference keeps the item alive to the end of the method, even after setCurItem releases
    // the bag's own.
    engine::Ref<Item> item = curItem_;
    if (!item) return;
    std::string toast;
    if (unlocksCharacter_) {
        const int job = CharacterFragmentDataMgr::instance().getCharacterIdByPerfectId(item->itemId) - kCharacterIdBase;
        toast = format("BAG_INFO_11", {item->name, CharacterInfoDataMgr::instance().getJobName(job, true)});
        // The mark belongs to one use only, so it is cleared as soon as its text is built.
        unlocksCharacter_ = false;
        addPlayerHeader(selectedJob_);
    } else {
        toast = getItemUpgradeSuccessDec(*item, reply);
    }
    PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(selectedJob_);
    // A level gained adds the job's name and its new combat power on separate lines. The levelUp
    // flag is cleared after the toast, so one gain is announced once.
    if (item->kind == kKindLevelUp && info && info->levelUp) {
        toast += "\n" + format("EQUIP_INFO_22", {CharacterInfoDataMgr::instance().getJobName(selectedJob_, true)}) +
                 "\n" + combatPowerText(selectedJob_);
        ViewHelper::showZNToastText(toast);
        info->levelUp = false;
    } else if (!toast.empty()) {
        ViewHelper::showToastText(toast);
    }
    setCurItem(nullptr);
}

// Describes what a use gave, and also opens the box popup when the item was a box. In that case it
// returns an empty text, because the cards show the contents. An item without a use effect is
// logged and gives an empty text too.
std::string CCBPopupBag::getItemUpgradeSuccessDec(const Item& item, const pb::MoveBagItem& reply) {
    const ItemUpgrade* row = useEffectOf(item);
    if (!row) {
        engine::log("getItemUpgradeSuccessDec: no use effect for item %d", item.itemId);
        return "";
    }
    const ItemDataMgr& items = ItemDataMgr::instance();
    std::string out;
    if (row->upgradeType == BagUseReveal::kReturnedItems) {
        out = format("EQUIP_INFO_13", {item.name});
        // A flag rather than the index decides the line break: entries without item data are
        // skipped, and the first one shown must not start with a break.
        bool first = true;
        for (const pb::ObjData& entry : reply.retitem()) {
            if (!items.getItemData(entry.id())) continue;
            out += TextFormat::format(first ? "%sX%d" : "\n%sX%d", {items.getItemName(entry.id()), entry.num()});
            first = false;
        }
    } else {
        // Types 1 and 2 bring an opening sentence; with other types the text starts directly with
        // the amount.
        if (row->upgradeType == 1) out = format("EQUIP_INFO_11", {items.getItemName(row->targetItemId)});
        if (row->upgradeType == 2) out = format("EQUIP_INFO_12", {item.name});
        // Using a whole stack multiplies the currency and the materials alike: value5 of 50 with 3
        // items gives 150, and a material count of 2 gives 6.
        const int times = useAll_ ? item.count : 1;
        const int amount = row->value5 * times;
        if (amount < 1) {
            out += text("EQUIP_INFO_15");
        } else {
            out +=
                row->value4 == kGemCurrency ? format("EQUIP_INFO_14", {amount}) : getCurrencyType(row->value4, amount);
        }
        out += " ";
        for (std::size_t i = 0; i < ItemUpgrade::kMaterials; ++i) {
            const int id = row->materialId[i];
            // Empty material slots hold an id of zero or less; ids without item data are left out
            // as well.
            if (id <= 0 || !items.getItemData(id)) continue;
            out += TextFormat::format(i == 0 ? "%sX%d" : ", %sX%d",
                                      {items.getItemName(id), row->materialCount[i] * times});
        }
    }
    const BagUseReveal::Use use{item.itemId, item.count, useAll_};
    if (const std::optional<BagUseReveal::Contents> box = BagUseReveal::boxContents(use, reply)) {
        if (engine::Ref<CCBPopupOpenBoxAnimation> popup = CCBPopupOpenBoxAnimation::createView()) {
            // Currency must go in before the items: initWithItemArray lays out the cards present
            // at that moment and starts the box, so cards added later would get no place.
            if (!box->currencyTypes.empty()) popup->addCurrencyArray(box->currencyTypes, box->currencyAmounts);
            popup->initWithItemArray(box->itemIds, box->itemCounts, box->quality);
            addChild(popup.get());
        }
        return "";
    }
    return out;
}

std::string CCBPopupBag::currencyName(int type) { return UnlockReqMgr::getCurrencyName(type); }

// Words a currency gain by its type. Types 14 to 16 name the currency without an amount, and 17
// uses a fixed text. The order of the arguments differs between the cases and has to match the
// placeholders of each text.
std::string CCBPopupBag::getCurrencyType(int type, int amount) {
    switch (type) {
        case 14:
        case 15:
        case 16:
            return format("EQUIP_INFO_16", {currencyName(type)});
        case 17:
            return text("EQUIP_INFO_17");
        case 22:
            return format("EQUIP_INFO_18", {amount, currencyName(type)});
        case 23:
        case 25:
            return format("EQUIP_INFO_19", {amount, currencyName(type)});
        default:
            return format("EQUIP_INFO_20", {currencyName(type), amount});
    }
}

// Asks the player to confirm the expansion at the price the server sent. An item without data is
// logged and leaves the name empty, but the question is still asked.
void CCBPopupBag::onExpansionPrice(const pb::Result& result) {
    pb::ObjData price;
    if (!reply::parse(result, price, kReceiver)) return;
    const ItemDataMgr& items = ItemDataMgr::instance();
    std::string name;
    if (items.getItemData(price.id())) {
        name = items.getItemName(price.id());
    } else {
        engine::log("onExpansionPrice: no item data for %d", price.id());
    }
    expansionIndex_ = price.index();
    std::string message;
    // Only a value of at least 1 is remembered as a price for onExpanded to report; the other text
    // leaves this value out.
    if (price.times() >= 1) {
        message =
            format("EQUIP_INFO_4", {price.index(), price.totaltype(), price.num(), name, price.times(), price.total()});
        expansionPrice_ = price.times();
        expansionName_ = text("COST_EXPAN_BAG");
    } else {
        message = format("EQUIP_INFO_4_1", {price.index(), price.totaltype(), price.num(), name, price.total()});
    }
    confirm(kConfirmExpand, message, "EQUIP_INFO_6");
}

// The reply carries the bag data anew, so the unlock button and the slots are redrawn from it.
void CCBPopupBag::onExpanded(const pb::Result& result) {
    bag_->initBagByData(result.obj());
    refreshUnlockButton();
    addBagItemView();
    ViewHelper::showToastText(text("EQUIP_INFO_7"));
    // Without a remembered price there is no purchase to report. Clearing it after the report
    // keeps one expansion from being counted twice.
    if (expansionPrice_ <= 0) return;
    host::AnalyticsItem::onPurchase(expansionName_.c_str(), 1, expansionPrice_);
    expansionPrice_ = 0;
}
