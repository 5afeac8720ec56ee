/*
 * Turns the reply to a bag item's use into the popup that shows its result. The use has to be
 * noted before reveal is called; reveal consumes it, picks the egg or the box by the item's type,
 * and for a box has boxContents work out what to show. boxContents depends only on its arguments
 * and the item tables, so it can be called without opening a popup or touching the noted use.
 */
#include "ccb/bag/BagUseReveal.h"

#include "ccb/bag/CCBPopupOpenBoxAnimation.h"
#include "ccb/bag/CCBPopupSmashEggs.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace {

// The use-effect row of the item, else of its base item.
const ItemUpgrade* useEffectOf(int itemId) {
    const ItemDataMgr& items = ItemDataMgr::instance();
    // The item's own row wins; the base item is looked up only when there is none. Null means
    // neither has a row, which boxContents reports as no box.
    if (const ItemUpgrade* row = items.getItemUpgrade(itemId)) return row;
    if (const EquipQualityData* equip = items.getEquipQualityData(itemId))
        return items.getItemUpgrade(equip->baseItemId);
    return nullptr;
}

}  // namespace

BagUseReveal& BagUseReveal::instance() {
    static BagUseReveal reveal;
    return reveal;
}

bool BagUseReveal::isPetEgg(int itemId) {
    const ItemData* data = ItemDataMgr::instance().getItemData(itemId);
    return data && (data->itemType == kPetEgg || data->itemType == kBigPetEgg);
}

std::optional<BagUseReveal::Contents> BagUseReveal::boxContents(const Use& use, const pb::MoveBagItem& reply) {
    const ItemDataMgr& items = ItemDataMgr::instance();
    const ItemUpgrade* row = useEffectOf(use.itemId);
    if (!row) {
        engine::logDebug("no use effect for item %d", use.itemId);
        return std::nullopt;
    }
    Contents contents;
    const ItemData* used = items.getItemData(use.itemId);
    contents.quality = used ? used->quality : 0;
    if (row->upgradeType == kReturnedItems) {
        for (const pb::ObjData& item : reply.retitem()) {
            contents.itemIds.push_back(item.id());
            contents.itemCounts.push_back(item.num());
        }
    } else {
        // Every item used pays its row once: the currency and the items alike.
        const int times = use.useAll ? use.countBefore : 1;
        // With value5 = 50 and a stack of 3, using all of it gives 150 and using one gives 50. An
        // amount below 1 adds no currency entry.
        const int amount = row->value5 * times;
        if (amount >= 1) {
            contents.currencyTypes.push_back(row->value4);
            contents.currencyAmounts.push_back(amount);
        }
        for (std::size_t i = 0; i < ItemUpgrade::kMaterials; ++i) {
            const int id = row->materialId[i];
            // Skips unused slots and ids the item table does not know. Id and count are pushed
            // together, so the two lists stay parallel.
            if (id <= 0 || !items.getItemData(id)) continue;
            contents.itemIds.push_back(id);
            contents.itemCounts.push_back(row->materialCount[i] * times);
        }
    }
    if (contents.itemIds.empty()) return std::nullopt;
    return contents;
}

bool BagUseReveal::reveal(const pb::MoveBagItem& reply, engine::Node* parent) {
    const std::optional<Use> use = use_;
    // Cleared before any check, so a reveal that fails also uses up the note, and a second reply
    // cannot show the same use again.
    use_.reset();
    if (!use || !parent) return false;
    if (isPetEgg(use->itemId)) {
        // A pet egg never falls through to the box: without pets in the reply it reveals nothing.
        if (!reply.has_petcardarray()) return false;
        engine::Ref<CCBPopupSmashEggs> eggs = CCBPopupSmashEggs::createView();
        if (!eggs) return false;
        eggs->initWith(&reply.petcardarray());
        parent->addChild(eggs.get());
        return true;
    }
    const std::optional<Contents> contents = boxContents(*use, reply);
    if (!contents) return false;
    engine::Ref<CCBPopupOpenBoxAnimation> box = CCBPopupOpenBoxAnimation::createView();
    if (!box) return false;
    if (!contents->currencyTypes.empty()) box->addCurrencyArray(contents->currencyTypes, contents->currencyAmounts);
    box->initWithItemArray(contents->itemIds, contents->itemCounts, contents->quality);
    parent->addChild(box.get());
    return true;
}
