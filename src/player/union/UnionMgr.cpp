/*
 * Loads the upgrade, value and sacrifice tables, looks their rows up by level, and writes tower
 * bonuses as display text. Each table goes through its own converter, which empties the old rows,
 * passes over the first line and drops rows that are too short. The text methods send each bonus
 * through formatBonus, which picks the number form from the attribute type. Separately, a clock
 * adds up frame times and ticks the current city's cool-downs.
 */
#include "player/union/UnionMgr.h"

#include <cmath>

#include "app/archive/RandomReaderMgr.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"

namespace {
constexpr const char* kUpgradeTable = "unionUpgrade.csv";
constexpr const char* kValueTable = "unionValue.csv";
constexpr const char* kSacrificeTable = "unionSacrifice.csv";
constexpr std::size_t kFirstDataRow = 1;
// Columns 0 and 1 hold level and honour; the type and value pairs start here.
constexpr std::size_t kFirstPairColumn = 2;
constexpr float kSecond = 1.0f;
constexpr double kSevenfold = 7.0;
constexpr double kFractionEpsilon = 0.0001;
constexpr int kLastBonusType = 36;

// A missing cell reads as 0, which lets the sacrifice loop ask for columns past the end of a row.
int cellInt(const std::vector<std::string>& row, std::size_t i) {
    return i < row.size() ? StringUtil::intValue(row[i].c_str(), 0) : 0;
}

double cellDouble(const std::vector<std::string>& row, std::size_t i) {
    return i < row.size() ? std::strtod(row[i].c_str(), nullptr) : 0.0;
}

bool isSevenfold(int t) {
    for (int each : {1, 2, 3, 4, 6, 10, 24, 25, 26, 27, 30, 31, 32}) {
        if (each == t) return true;
    }
    return false;
}

bool isPlain(int t) { return (t >= 7 && t <= 8) || (t >= 11 && t <= 14); }

std::string bonusName(int type) { return Language::instance()->text("PLAYER_BUFFER_" + std::to_string(type), ""); }

bool shortRow(const char* table, std::size_t index, std::size_t cells, std::size_t needed) {
    if (cells >= needed) return false;
    engine::log("%s: row %lu has %lu cells, needs %lu", table, static_cast<unsigned long>(index),
                static_cast<unsigned long>(cells), static_cast<unsigned long>(needed));
    return true;
}
}  // namespace

std::string UnionSacrificeData::formatBonus(int type, double value) {
    using Args = std::vector<TextFormat::Arg>;
    if (type < 1 || type > kLastBonusType) return {};
    // Type 1 with value 10 shows 70, while type 7, a plain one, shows 10.
    if (isSevenfold(type)) return TextFormat::format("%.f", Args{value * kSevenfold});
    if (isPlain(type)) return TextFormat::format("%.f", Args{value});
    // Type 5 ends up here as a percentage: 2.5 shows as 2.50% and 3 as 3%.
    const bool fraction = value - std::trunc(value) > kFractionEpsilon;
    return TextFormat::format(fraction ? "%.2f%%" : "%.f%%", Args{value});
}

std::string UnionSacrificeData::getDec(bool current) const {
    std::string out = Language::instance()->text(current ? "UNION_MGR_01" : "UNION_MGR_02", "");
    for (const Bonus& bonus : bonuses) {
        // Unused slots hold 0 and drop out here, as does any bonus below 1.
        if (bonus.value >= 1) out += bonusName(bonus.type) + "+" + formatBonus(bonus.type, bonus.value) + "\n";
    }
    return out;
}

std::string UnionSacrificeData::getPropertyCompareString(const UnionSacrificeData* other) const {
    std::string out;
    for (int i = 0; i < kPairs; ++i) {
        // Slots are compared by position without a look at the other side's type, so both levels
        // must list their attributes in the same order. Type 1 going from 10 to 12 gains 2 and
        // shows +14; against null the whole value is the gain.
        const double gain = bonuses[i].value - (other ? other->bonuses[i].value : 0.0);
        if (gain >= 1) out += bonusName(bonuses[i].type) + "+" + formatBonus(bonuses[i].type, gain) + "\n";
    }
    return out;
}

UnionMgr* UnionMgr::instance() {
    static UnionMgr mgr;
    return &mgr;
}

bool UnionMgr::loadFromFile() {
    // upgrades_ alone tells whether loading is done. clearData empties just that list, which is
    // enough to make the next call read all three tables again.
    if (!upgrades_.empty()) return true;
    const RandomReaderMgr& reader = RandomReaderMgr::instance();
    arrayToData(reader.readTable2DArray(kUpgradeTable));
    arrayToUnionValueData(reader.readTable2DArray(kValueTable));
    arrayToSacrificeData(reader.readTable2DArray(kSacrificeTable));
    return true;
}

bool UnionMgr::arrayToData(const CSVReader::Table& rows) {
    upgrades_.clear();
    if (rows.empty()) {
        engine::log("Load union upgrade data, no datas");
        return false;
    }
    for (std::size_t i = kFirstDataRow; i < rows.size(); ++i) {
        const auto& r = rows[i];
        if (shortRow(kUpgradeTable, i, r.size(), kUpgradeColumns)) continue;
        upgrades_.push_back(
            {cellInt(r, 0), cellInt(r, 1), cellInt(r, 2), cellInt(r, 3), cellInt(r, 4), cellInt(r, 5), cellInt(r, 6)});
    }
    return true;
}

bool UnionMgr::arrayToUnionValueData(const CSVReader::Table& rows) {
    values_.clear();
    if (rows.empty()) {
        engine::log("Load union value data, no datas");
        return false;
    }
    for (std::size_t i = kFirstDataRow; i < rows.size(); ++i) {
        const auto& r = rows[i];
        if (shortRow(kValueTable, i, r.size(), kValueColumns)) continue;
        values_.push_back({cellInt(r, 0), cellInt(r, 1), cellInt(r, 2)});
    }
    return true;
}

bool UnionMgr::arrayToSacrificeData(const CSVReader::Table& rows) {
    towers_.clear();
    if (rows.empty()) {
        engine::log("Load sacrifice data, no datas");
        return false;
    }
    for (std::size_t i = kFirstDataRow; i < rows.size(); ++i) {
        const auto& r = rows[i];
        if (shortRow(kSacrificeTable, i, r.size(), kSacrificeColumns)) continue;
        auto tower = engine::make<UnionSacrificeData>();
        tower->level = cellInt(r, 0);
        tower->honor = cellInt(r, 1);
        for (int p = 0; p < UnionSacrificeData::kPairs; ++p) {
            // Pair 0 uses columns 2 and 3, pair 5 columns 12 and 13. A row passes with 7 cells,
            // and pairs beyond its end become type 0 with value 0.
            const std::size_t at = kFirstPairColumn + 2 * static_cast<std::size_t>(p);
            tower->bonuses[p] = {cellInt(r, at), cellDouble(r, at + 1)};
        }
        // A later row with the same level replaces the earlier one.
        towers_[tower->level] = tower;
    }
    return true;
}

// The result points into upgrades_, so it must not be kept across clearData or a reload.
const BuildingUpgradeData* UnionMgr::getUpgradeData(int building, int level) const {
    for (const auto& row : upgrades_) {
        if (row.buildingId == building && row.level == level) return &row;
    }
    return nullptr;
}

int UnionMgr::getMax(int systemType, int level) const {
    for (const auto& row : values_) {
        engine::logDebug("========UnionValueData:: system = %d level = %d value = %d", row.systemType, row.level,
                         row.value);
        if (row.systemType == systemType && row.level == level) return row.value;
    }
    // -1 sets a missing row apart from a stored maximum of 0.
    return -1;
}

UnionSacrificeData* UnionMgr::getUnionSacrificeData(int level) const {
    auto at = towers_.find(level);
    return at == towers_.end() ? nullptr : at->second.get();
}

void UnionMgr::updateCdTime(float dt) {
    cdClock_ += dt;
    if (cdClock_ < kSecond) return;
    // Subtracting rather than zeroing keeps the remainder: 0.7 + 0.5 makes 1.2, which gives one
    // tick and carries 0.2 over.
    cdClock_ -= kSecond;
    // The clock also runs without a city, so the first tick may come less than a second after one
    // is set.
    if (city_) city_->refreshCDTime();
}
