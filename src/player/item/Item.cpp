#include "player/item/Item.h"

#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "player/UserData.h"

namespace {
constexpr int kJobWeight = 1000000;
constexpr int kSlotWeight = 100000;
constexpr int kSetWeight = 10000;
constexpr int kQualityWeight = 1000;
constexpr int kTopRank = 10;
constexpr int kLevelTop = 1000;

int slotRank(int kind) {
    switch (kind) {
        case Item::kWeapon:
            return 0;
        case Item::kArmor:
            return 1;
        case Item::kHelmet:
            return 2;
        case Item::kNecklace:
            return 3;
        case Item::kRing:
            return 4;
        case Item::kShoe:
            return 5;
        default:
            return 0;
    }
}
}  // namespace

engine::Ref<Item> Item::initWithItemData(const ItemData* data, int level) {
    if (!data) return {};
    auto item = engine::make<Item>();
    item->itemId = data->itemId;
    item->parentId = data->parentId;
    item->name = data->itemName;
    item->description = data->desc;
    item->jobRestriction = data->weaponType;
    item->kind = data->itemType;
    item->requiredLevel = data->level;
    item->iconId = data->iconId;
    item->extraFlag = data->extraFlag;
    item->sellPrice = data->sellPrice;
    item->setNumber = data->quality;
    item->extraValue = data->extraValue;
    item->frameQuality = data->quality;
    const ItemDataMgr& items = ItemDataMgr::instance();
    if (item->isEquipItem()) {
        if (const EquipQualityData* quality = items.getEquipQualityData(data->itemId)) {
            item->frameQuality = quality->quality;
        }
    }
    if (item->hasItemValue()) {
        item->value = ItemValue::initWithItemValueExpr(items.getItemValueExpr(data->itemId, level), level);
        if (item->value) {
            engine::log("create item level = %d, itemID=%d", level, data->itemId);
        } else {
            engine::log("init mItemValue error itemID = %d, level = %d", data->itemId, level);
        }
    }
    return item;
}

engine::Ref<Item> Item::createItem(int itemId, int level) {
    return initWithItemData(ItemDataMgr::instance().getItemData(itemId), level);
}

std::string Item::getBagIconFile() const { return TextFormat::format("i_%d@2x.png", {static_cast<long long>(iconId)}); }

int Item::getItemPriority() const {
    const EquipQualityData* quality = ItemDataMgr::instance().getEquipQualityData(itemId);
    const int jobIndex = UserData::instance()->getJobIndex(quality ? quality->job : -1);
    const int levelTerm = value ? kLevelTop - value->level : 0;
    const int result = -(kJobWeight * jobIndex + kSlotWeight * slotRank(kind) + kSetWeight * (kTopRank - setNumber) +
                         kQualityWeight * (kTopRank - frameQuality) + levelTerm);
    engine::log("result = %d", result);
    return result;
}
