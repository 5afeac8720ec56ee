/*
 * Reads the server's upgrade messages into objects that hold the options, gems and materials, and
 * works out whether the materials suffice. The list reader builds one option per entry through
 * EquQualityUpgrade::initWith. The two kinds of upgrade judge their materials differently: quality
 * upgrades count the entries, level upgrades compare amounts. A null message leaves the object
 * unchanged.
 */
#include "player/item/EquipUpgradeData.h"

#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "protocol/UserProto.pb.h"

namespace pb = com::zelno::veltrane::kr5::protocol;

void EquQualityUpgrade::initWith(const pb::PbEquQualityUpgrade* message) {
    if (message == nullptr) return;
    itemId = message->itemid();
    becomeItemId = message->becomeitemid();
    becomeItemLevel = message->becomeitemlevel();
    rate = message->rate();
    requiredSize = message->requiredsize();
    nowItem = message->nowitem();
    // Emptied so that reading a second message does not add to the first one's materials.
    materials.clear();
    for (const pb::ObjData& entry : message->destroyitem()) {
        engine::logDebug("initWith itemID = %d, slot = %d, level=%d", entry.id(), entry.index(), entry.level());
        engine::Ref<Item> material = Item::createItem(entry.id(), entry.level());
        if (!material) {
            engine::log("load item is error! itemID = %d", entry.id());
            continue;
        }
        // The new item takes its bag slot and amount from the entry, as createItem is given only
        // id and level.
        material->slot = entry.index();
        material->count = entry.num();
        materials.push_back(material);
    }
    // Compares the number of entries, not their amounts: with 3 required and one of 3 ids unknown,
    // 2 remain and the result is false, while a single entry with an amount of 5 counts once.
    enoughMaterials = static_cast<int>(materials.size()) >= requiredSize;
}

void EquQualityUpgradeList::initWith(const pb::PbEquQualityUpgradeList* message) {
    if (message == nullptr) return;
    characterId = message->characterid();
    options.clear();
    for (const pb::PbEquQualityUpgrade& entry : message->data()) {
        auto option = engine::make<EquQualityUpgrade>();
        option->initWith(&entry);
        options.push_back(option);
    }
    gems.clear();
    for (const pb::ObjData& entry : message->addvalue()) {
        // The icon comes from the local item table, so a gem without a row there is left out.
        const ItemData* row = ItemDataMgr::instance().getItemData(entry.id());
        if (row == nullptr) {
            engine::log("init use item error itemID = %d", entry.id());
            continue;
        }
        auto gem = engine::make<UseItemData>();
        gem->itemId = entry.id();
        gem->count = entry.num();
        gem->iconId = row->iconId;
        // For gems the entry's index carries the percent, not a slot as it does for materials.
        gem->percent = entry.index();
        engine::logDebug("====== gemID = %d", gem->itemId);
        engine::logDebug("222222 ====== mPercent = %d, num = %d", gem->percent, gem->count);
        gems.push_back(gem);
    }
}

// The list owns the result; reading a new message releases its reference.
EquQualityUpgrade* EquQualityUpgradeList::getEquQualityData(int id) const {
    for (const auto& option : options)
        if (option->itemId == id) return option.get();
    return nullptr;
}

// Leaves job and noUpgradeInfo alone, so whoever uses the object must set them separately.
void UpgradeEquipData::initWith(const pb::UpdateItemInfo* message) {
    if (message == nullptr) return;
    itemId = message->itemid();
    currencyType = message->currencytype();
    cost = message->num();
    total = message->totalnum();
    upgradeType = message->itemupdatetype();
    recasting = message->recastingitemflag();
    recastingGemNum = message->recastinggemnum();
    mNextEquLevel = message->nextequlevel();
    engine::logDebug("======== mNextEquLevel = %d", mNextEquLevel);
    materials.assign(message->updateuse().begin(), message->updateuse().end());
    // Starts true, so an item that needs no materials counts as having enough; one material with 2
    // held of 3 needed makes it false.
    enoughMaterials = true;
    for (const PbItemStatus& material : materials)
        if (material.num() < material.total()) enoughMaterials = false;
}
