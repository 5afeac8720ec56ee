/*
 * Loads four item tables, covering items, level-dependent values, upgrades and equipment
 * qualities, and answers lookups over them. Names, icons and frames all start from the item's own
 * record; the frame of equipment also needs its quality entry, which comes from another table.
 * Unknown items are logged and yield an empty text, so callers must be ready for an empty file
 * name.
 */
#include "data/item/ItemDataMgr.h"

#include "app/text/TextFormat.h"
#include "core/Log.h"

namespace {

const TableSpec kValueTable{"itemValue.csv",
                            TableRead::Whole,
                            1,
                            CellCount::atLeast(18),
                            "arrayToItemValue error: no data",
                            nullptr,
                            "Load item value Data, i=%d wrong count:%ld",
                            BadRowArgs::IndexAndCount,
                            18};
const TableSpec kItemTable{"item.csv",
                           TableRead::Whole,
                           1,
                           CellCount::atLeast(12),
                           "Load item Data, no data",
                           nullptr,
                           "Load item Data, i=%d wrong count:%ld",
                           BadRowArgs::IndexAndCount,
                           12};
const TableSpec kUpgradeTable{"itemUpdate.csv",
                              TableRead::Whole,
                              1,
                              CellCount::atLeast(46),
                              "arrayToItemUpgrade error: no data",
                              nullptr,
                              "arrayToItemUpgrade error: count=%ld, index=%d",
                              BadRowArgs::CountAndIndex,
                              46};
// 7 cells are needed because the item ids of the four qualities fill columns 3 to 6.
const TableSpec kQualityTable{"equQualityMap.csv",
                              TableRead::Whole,
                              1,
                              CellCount::atLeast(7),
                              "arrayToEquipQuality error: no data",
                              nullptr,
                              "arrayToEquipQuality error: count=%ld, index=%d",
                              BadRowArgs::CountAndIndex,
                              7};

constexpr int kQualities = 4;
constexpr std::size_t kFirstQualityColumn = 3;
const char* const kThirdStyleFrame = "ccb/ccbResources/item/3rd_icon_lv%d.png";
const char* const kBagFrame = "ccb/ccbResources/item/b_icon_lv%d.png";
// Applies to items that are not equipment: their plainest quality is drawn without a frame.
constexpr int kNoFrameQuality = 1;

// The frame level of an equipment quality; -1 for none.
int equipFrameLevel(int quality) {
    // The levels 0, 2, 4 and 5 follow no even step, so each quality is mapped by hand. Quality 1
    // does get a frame here, unlike for other items.
    switch (quality) {
        case 1:
            return 0;
        case 2:
            return 2;
        case 3:
            return 4;
        case 4:
            return 5;
        default:
            return -1;
    }
}

}  // namespace

ItemDataMgr& ItemDataMgr::instance() {
    static ItemDataMgr manager;
    return manager;
}

// The qualities have no table of their own here, since one row of theirs makes several entries;
// arrayToEquipQuality() fills them directly.
ItemDataMgr::ItemDataMgr() : items_(kItemTable), values_(kValueTable), upgrades_(kUpgradeTable) {}

// Each table is read regardless of how the others went, and the answer is true in every case, so
// it does not tell whether the data arrived.
bool ItemDataMgr::loadFromFile() {
    arrayToItemValue(TableReader::read(kValueTable));
    arrayToItemData(TableReader::read(kItemTable));
    arrayToItemUpgrade(TableReader::read(kUpgradeTable));
    arrayToEquipQuality(TableReader::read(kQualityTable));
    return true;
}

bool ItemDataMgr::arrayToItemData(const TableReader::Rows& rows) {
    return items_.arrayToData(rows, [](const TableRow& row, int) {
        ItemData d = ItemData::fromRow(row);
        engine::logDebug("ItemData={%d,%d,%s,%s,%d,%d,%d,%d,%d}", d.itemId, d.parentId, d.itemName.c_str(),
                         d.desc.c_str(), d.weaponType, d.itemType, d.iconId, d.extraFlag, d.sellPrice);
        // The record is moved out only after the log line above has used its texts; the other way
        // round the line could print emptied strings.
        return std::optional<ItemData>(std::move(d));
    });
}

// Spreads each row into four entries, one for each quality, so that an item can be found from its
// base item and quality. The first callback drops the old entries, so loading again does not pile
// up duplicates.
bool ItemDataMgr::arrayToEquipQuality(const TableReader::Rows& rows) {
    return TableReader::convert(
        rows, kQualityTable, [this] { qualities_.clear(); },
        [this](const TableRow& row, int) {
            // Qualities count from 1 but the columns from 3, hence k - 1: quality 1 reads column 3
            // and quality 4 reads column 6. A row starting with base item 100 and holding 101 to
            // 104 there makes 103 the item of quality 3.
            for (int k = 1; k <= kQualities; ++k) {
                const int itemId = row.integer(kFirstQualityColumn + static_cast<std::size_t>(k - 1));
                qualities_.add({itemId, row.integer(1), k, row.integer(0)});
            }
        });
}

// Finds the first item of a type and quality. The job matters for weapons only; for other types it
// is ignored.
const ItemData* ItemDataMgr::getItemData(int job, int itemType, int quality) const {
    return items_.store().first([&](const ItemData& d) {
        if (d.itemType != itemType || d.quality != quality) return false;
        // Weapon types are numbered one above the jobs, so job 0 takes weapon type 1.
        return itemType != ITEM_TYPE_WEAPON || d.weaponType == job + 1;
    });
}

// Both ends of the level range belong to it: with ranges 1 to 10 and 11 to 20, level 10 takes the
// first and 11 the second. Null when no range of the item covers the level.
const ItemValueExpr* ItemDataMgr::getItemValueExpr(int itemId, int level) const {
    return values_.store().first(
        [&](const ItemValueExpr& e) { return e.itemId == itemId && e.mLevelStart <= level && level <= e.mLevelEnd; });
}

// Ignores the upgrade type and takes the item's first row; use the overload below when the type
// matters.
const ItemUpgrade* ItemDataMgr::getItemUpgrade(int itemId) const {
    return upgrades_.store().first([&](const ItemUpgrade& u) { return u.itemId == itemId; });
}

const ItemUpgrade* ItemDataMgr::getItemUpgrade(int itemId, int upgradeType) const {
    return upgrades_.store().first(
        [&](const ItemUpgrade& u) { return u.itemId == itemId && u.upgradeType == upgradeType; });
}

int ItemDataMgr::getEquipQualityItemID(int baseItemId, int quality) const {
    const EquipQualityData* entry =
        qualities_.first([&](const EquipQualityData& q) { return q.baseItemId == baseItemId && q.quality == quality; });
    // Without an entry the base item stands for itself, so the caller gets an id back even for
    // items that have no qualities.
    return entry != nullptr ? entry->itemId : baseItemId;
}

// Returns copies keyed by item id, so the result stays valid when the tables are loaded again. No
// match gives an empty map.
std::map<int, ItemData> ItemDataMgr::getItemDatasByParentId(int parentId) const {
    std::map<int, ItemData> group;
    for (const auto& [id, data] : items_.store().all())
        if (data.parentId == parentId) group.emplace(id, data);
    return group;
}

std::string ItemDataMgr::getItemName(int itemId) const {
    const ItemData* data = getItemData(itemId);
    if (data == nullptr) {
        engine::log("getItemName: error data is nil itemId = %d", itemId);
        return {};
    }
    return data->itemName;
}

std::string ItemDataMgr::getItemIconFile(int itemId) const {
    const ItemData* data = getItemData(itemId);
    if (data == nullptr) {
        engine::log("getItemIconFile: error data is nil itemId = %d", itemId);
        return {};
    }
    return "i_" + std::to_string(data->iconId) + "@2x.png";
}

std::string ItemDataMgr::getBagIconBgFile(int itemId, bool thirdStyle) const {
    const ItemData* data = getItemData(itemId);
    if (data == nullptr) {
        engine::log("getItemIconFile: error data is nil itemId = %d", itemId);
        return {};
    }
    // Other items carry the quality in their own record, while equipment takes it from the quality
    // table.
    if (!isEquipItem(data->itemType)) return qualityFrameFile(false, data->quality, thirdStyle);
    // Equipment without a quality entry has no frame.
    const EquipQualityData* quality = getEquipQualityData(itemId);
    if (quality == nullptr) return {};
    engine::logDebug("getBagIconBgFile mID = %d, mQuality = %d", itemId, quality->quality);
    return qualityFrameFile(true, quality->quality, thirdStyle);
}

// Picks the frame picture, or an empty text when there is none. The two kinds of item read the
// same number differently: quality 3 is level 4 for equipment but level 3 for others, and quality
// 1 is level 0 for equipment but no frame for others.
std::string ItemDataMgr::qualityFrameFile(bool equipment, int quality, bool thirdStyle) {
    const int level = equipment ? equipFrameLevel(quality) : (quality == kNoFrameQuality ? -1 : quality);
    // Catches both the -1 of a quality without a frame and a negative quality taken over as it is.
    if (level < 0) return {};
    // Level 4 in the third style gives "ccb/ccbResources/item/3rd_icon_lv4.png".
    return TextFormat::format(thirdStyle ? kThirdStyleFrame : kBagFrame, {static_cast<long long>(level)});
}

void ItemDataMgr::printAllItemValue() const {
    // The number in brackets is the store's key, printed beside the item id because one item can
    // have a row for each level range.
    for (const auto& [id, value] : values_.store().all()) engine::logDebug("[%d], itemId=%d", id, value.itemId);
}

void ItemDataMgr::printAllEquipQuality() const {
    for (const auto& [id, q] : qualities_.all())
        engine::logDebug("EquipQualityData(%d, %d, %d, %d)", q.itemId, q.quality, q.job, q.baseItemId);
}
