/*
 * Loads the set bonus and accessory set tables, finds rows by job, and builds the text that shows
 * a bonus to the player. Set rows are keyed by model id, so a job is first converted through
 * MonsterDataMgr, while accessory rows hold the job itself. For display, getSetRowDesc calls
 * getTypeDesc for each bonus, which calls getTypeValueText, and bonusForm decides there how the
 * number is written. The text functions use no table state, so they work before any load.
 */
#include "data/item/ItemSetMgr.h"

#include <cmath>
#include <cstdio>

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "data/monster/MonsterDataMgr.h"

namespace {

// The eight cells required are columns 0 to 7, which ItemSetData::fromRow reads; reading a further
// column there means raising the count here.
const TableSpec kSetTable{"itemSet.csv",
                          TableRead::HeaderDropped,
                          0,
                          CellCount::atLeast(8),
                          "load item set data is error! array is nil",
                          nullptr,
                          "load item set: array count = %lu",
                          BadRowArgs::Count,
                          8};
const TableSpec kAccessoryTable{"itemJewelerySet.csv",
                                TableRead::HeaderDropped,
                                0,
                                CellCount::atLeast(9),
                                "load arrayToAccessoriesData is error! array is nil",
                                nullptr,
                                "load arrayToAccessoriesData: array count = %lu",
                                BadRowArgs::Count,
                                9};

using BonusForm = ItemSetMgr::BonusForm;

}  // namespace

// Scaled values carry the factor 7 of the value tables; percentages are shown as written.
ItemSetMgr::BonusForm ItemSetMgr::bonusForm(int type) {
    // Types 1 to 36 all have a form; 0, negative types and those from 37 up give None, which
    // getTypeValueText turns into an empty text. A new type has to be added here before its value
    // can be shown.
    switch (type) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 10:
        case 24:
        case 25:
        case 26:
        case 27:
        case 30:
        case 31:
        case 32:
            return BonusForm::Scaled;
        case 7:
        case 8:
        case 11:
        case 12:
        case 13:
        case 14:
            return BonusForm::Plain;
        case 5:
        case 9:
        case 28:
        case 29:
            return BonusForm::Percent;
        default:
            if ((type >= 15 && type <= 23) || (type >= 33 && type <= 36)) return BonusForm::Percent;
            return BonusForm::None;
    }
}

namespace {

// A percentage shows decimals only if its fraction exceeds this, so a float a hair above a whole
// number, such as 5.00005, still prints as "5%".
constexpr float kFractionShown = 0.0001f;

// The callers pass values that were floats, at most 39 digits before the point, so the 64
// characters hold the sign, two decimals and the percent sign as well.
std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// The values are matched to the fields by position, so the member order of ItemSetData must stay
// equal to the column order. The piece count (column 2) comes before the quality (column 3).
ItemSetData ItemSetData::fromRow(const TableRow& row) {
    return {row.text(0),    row.integer(1), row.integer(2), row.integer(3),
            row.integer(4), row.real(5),    row.integer(6), row.real(7)};
}

AccessoriesSetData AccessoriesSetData::fromRow(const TableRow& row) {
    AccessoriesSetData a;
    for (int c = 0; c < 9; ++c) a.values[c] = row.integer(static_cast<std::size_t>(c));
    return a;
}

ItemSetMgr& ItemSetMgr::instance() {
    static ItemSetMgr manager;
    return manager;
}

ItemSetMgr::ItemSetMgr() : sets_(kSetTable), accessories_(kAccessoryTable) {}

bool ItemSetMgr::loadFromFile() {
    const bool sets = arrayToData(TableReader::read(kSetTable));
    engine::logDebug("ItemSetMgr::loadFromFile arrayToData:%d", sets ? 1 : 0);
    const bool accessories = arrayToAccessoriesData(TableReader::read(kAccessoryTable));
    engine::logDebug("ItemSetMgr::loadFromFile arrayToAccessoriesData:%d", accessories ? 1 : 0);
    // The result is that of the accessory table alone; the outcome for the set table appears only
    // in the debug log.
    return accessories;
}

bool ItemSetMgr::arrayToData(const TableReader::Rows& rows) {
    return sets_.arrayToData(rows, [](const TableRow& row, int) {
        ItemSetData d = ItemSetData::fromRow(row);
        engine::logDebug("ItemSetData#### %s, %d, %d, %d, %d, %.1f, %d, %.1f", d.name.c_str(), d.modelID,
                         d.qualityLevel, d.mPiece, d.type1, static_cast<double>(d.value1), d.type2,
                         static_cast<double>(d.value2));
        return std::optional<ItemSetData>(std::move(d));
    });
}

// Gives the first matching row in table order. A job and quality can have several rows with
// different piece counts; getListBy returns them all.
const ItemSetData* ItemSetMgr::getItemSetData(int job, int qualityLevel) const {
    const int model = MonsterDataMgr::getMonsterIdByJobId(job);
    engine::logDebug("a======= modelID = %d, qualityLevel = %d", model, qualityLevel);
    return sets_.store().first(
        [&](const ItemSetData& d) { return d.modelID == model && d.qualityLevel == qualityLevel; });
}

std::vector<ItemSetData> ItemSetMgr::getListBy(int job, int qualityLevel) const {
    const int model = MonsterDataMgr::getMonsterIdByJobId(job);
    return sets_.store().every(
        [&](const ItemSetData& d) { return d.modelID == model && d.qualityLevel == qualityLevel; });
}

// firstItem chooses which of the row's two item ids is compared: column 1 when true, column 2 when
// false. An item listed only in the other column is not found.
const AccessoriesSetData* ItemSetMgr::getAccessoriesSetData(int job, int itemId, bool firstItem) const {
    if (firstItem)
        engine::logDebug("a======= job = %d, itemID = %d", job, itemId);
    else
        engine::logDebug("b======= job = %d, itemID = %d", job, itemId);
    return accessories_.store().first([&](const AccessoriesSetData& a) {
        return a.job() == job && (firstItem ? a.values[1] : a.values[2]) == itemId;
    });
}

// For type 5 and value 3 the result is the text of "PLAYER_BUFFER_5" followed by "+3%". A type
// without a form leaves the name and a bare "+".
std::string ItemSetMgr::getTypeDesc(int type, float value) {
    const std::string key = "PLAYER_BUFFER_" + std::to_string(type);
    const std::string name = Language::instance()->getText(key.c_str(), nullptr);
    return name + "+" + getTypeValueText(type, value);
}

std::string ItemSetMgr::getTypeValueText(int type, float value) {
    switch (bonusForm(type)) {
        case BonusForm::Scaled:
            // "%.f" rounds to the nearest whole number, whereas ItemValue cuts the fraction: 2.4
            // becomes 16.8 and is shown as 17, but would be stored as 16 there.
            return printed("%.f", static_cast<double>(value * 7.0f));
        case BonusForm::Plain:
            return printed("%.f", static_cast<double>(value));
        case BonusForm::Percent:
            return value - std::trunc(value) > kFractionShown ? printed("%.2f%%", static_cast<double>(value))
                                                              : printed("%.f%%", static_cast<double>(value));
        case BonusForm::None:
            break;
    }
    return {};
}

// Every line ends with a line break, the last one too, so rows can be joined directly. With 2 of 3
// pieces worn the head reads "name(2/3)" in grey; the bonus lines are added whether or not the
// count is reached.
std::string ItemSetMgr::getSetRowDesc(const ItemSetData& row, int piecesWorn) {
    constexpr const char* kReached = "0x26ff43";
    constexpr const char* kShort = "0x6f6f6f";
    const std::string head = TextFormat::format(
        "%s(%d/%d)", {row.name, static_cast<long long>(piecesWorn), static_cast<long long>(row.mPiece)});
    std::string desc = GameCommon::createColorString(head, piecesWorn >= row.mPiece ? kReached : kShort) + "\n";
    if (row.type1 >= 1) desc += getTypeDesc(row.type1, row.value1) + "\n";
    if (row.type2 >= 1) desc += getTypeDesc(row.type2, row.value2) + "\n";
    return desc;
}
