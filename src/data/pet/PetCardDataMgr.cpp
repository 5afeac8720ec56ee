/*
 * Loads five pet card tables and answers questions about level caps, experience and merge chances
 * from them. Four tables are kept as DataTable records; the evolution table goes into two maps
 * keyed by star count. The look-ups read what the last load stored, so loadFromFile or the arrayTo
 * functions have to run first. Star counts and rarities start at 1 in the queries but at 0 in the
 * arrays, which is why the queries check the range before they subtract 1.
 */
#include "data/pet/PetCardDataMgr.h"

#include "app/util/MathParser.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "data/table/Truncate.h"

namespace {

constexpr const char* kBadRow = "arrayToData error count = %lu != %d";
// Builds the description shared by these tables. The cell count is passed twice, once as the
// minimum a row must have and once as the number the bad row message prints, so both stay equal.
constexpr TableSpec spec(const char* file, std::size_t cells, const char* name) {
    return {file,
            TableRead::HeaderDropped,
            0,
            CellCount::atLeast(cells),
            "array nil %s",
            name,
            kBadRow,
            BadRowArgs::CountAndNeeded,
            static_cast<int>(cells)};
}
// The count has to cover the highest column that fromRow reads: 19 cells are columns 0 to 18, and
// the formula sits in 18.
const TableSpec kRarityTable = spec("monsterRarity.csv", 19, "arrayToRarityData");
const TableSpec kEvolutionTable = spec("monsterEvolution.csv", 3, "arrayToEvolutionData");
const TableSpec kSectionTable = spec("chapterPetSection.csv", 6, "arrayToPetSectionData");
const TableSpec kChanceTable = spec("PetChance.csv", 8, "arrayToPetChanceData");
const TableSpec kLevelTable = spec("monsterPetLevel.csv", 8, "arrayToPetLevelData");

void banner(const char* name, const char* edge) {
    engine::logDebug(" ======================== PetCardDataMgr %s %s ======================== ", name, edge);
}

}  // namespace

PetCardRarityData PetCardRarityData::fromRow(const TableRow& row) {
    PetCardRarityData r;
    r.mRarity = row.integer(0);
    r.mStartLevel = row.integer(1);
    // Six star values fill columns 3 to 8 and six level caps fill 12 to 17, so another value for
    // kStars would make these ranges run into the columns that follow. Column 2 is not read.
    for (std::size_t s = 0; s < kStars; ++s) r.mStar[s] = row.integer(3 + s);
    r.mExpExpression = row.text(9);
    r.mStarOn = row.integer(10);
    r.mStarOff = row.integer(11);
    for (std::size_t s = 0; s < kStars; ++s) r.mStarLevel[s] = row.integer(12 + s);
    r.mEXP_FUNCTION_2 = row.text(18);
    return r;
}

PetCardReincarnateData PetCardReincarnateData::fromRow(const TableRow& row) {
    PetCardReincarnateData r;
    r.mRarity = row.integer(0);
    r.mStarNum = row.integer(1);
    for (std::size_t i = 0; i < kValues; ++i) r.mReincarnate[i] = row.integer(2 + i);
    return r;
}

PetLevelData PetLevelData::fromRow(const TableRow& row) {
    PetLevelData l;
    l.mLevel = row.integer(0);
    l.mStar_num = row.integer(1);
    // Rarity 1 is in column 2 and rarity 6 in column 7, the last of the eight required cells.
    for (std::size_t r = 0; r < l.mRarity.size(); ++r) l.mRarity[r] = row.integer(2 + r);
    return l;
}

PetSectionData PetSectionData::fromRow(const TableRow& row) {
    PetSectionData s;
    s.mSectionID = row.integer(0);
    s.mSectionDesc = row.text(1);
    s.mUnlockLevel = row.integer(2);
    s.mUseTimes = row.integer(3);
    s.mCurrencyType = row.integer(4);
    s.mCurrencyValue = row.integer(5);
    return s;
}

PetChanceData PetChanceData::fromRow(const TableRow& row) {
    // Columns 2 and 3 are skipped: currency type and value come from 4 and 5. The order here has
    // to follow the order of the struct's members.
    return {row.integer(0), row.integer(1), row.integer(4), row.integer(5)};
}

PetCardDataMgr& PetCardDataMgr::instance() {
    static PetCardDataMgr manager;
    return manager;
}

PetCardDataMgr::PetCardDataMgr()
    : rarities_(kRarityTable), sections_(kSectionTable), chances_(kChanceTable), levels_(kLevelTable) {}

// Wraps a table's conversion in debug lines. The start line is left out for empty rows and the end
// line appears on success alone, so a start without an end in the log marks a table that failed.
template <class Table>
bool PetCardDataMgr::convert(Table& table, const TableReader::Rows& rows, const char* name) {
    if (!rows.empty()) banner(name, "start");
    const bool loaded = table.arrayToData(rows);
    if (loaded) banner(name, "end");
    return loaded;
}

bool PetCardDataMgr::arrayToRarityData(const TableReader::Rows& rows) {
    return convert(rarities_, rows, "arrayToRarityData");
}

bool PetCardDataMgr::arrayToPetSectionData(const TableReader::Rows& rows) {
    return convert(sections_, rows, "arrayToPetSectionData");
}

bool PetCardDataMgr::arrayToPetChanceData(const TableReader::Rows& rows) {
    return convert(chances_, rows, "arrayToPetChanceData");
}

bool PetCardDataMgr::arrayToPetLevelData(const TableReader::Rows& rows) {
    return convert(levels_, rows, "arrayToPetLevelData");
}

bool PetCardDataMgr::loadFromFile() {
    arrayToRarityData(TableReader::read(kRarityTable));
    arrayToEvolutionData(TableReader::read(kEvolutionTable));
    arrayToPetSectionData(TableReader::read(kSectionTable));
    arrayToPetChanceData(TableReader::read(kChanceTable));
    return arrayToPetLevelData(TableReader::read(kLevelTable));
}

bool PetCardDataMgr::arrayToEvolutionData(const TableReader::Rows& rows) {
    if (!rows.empty()) banner("arrayToEvolutionData", "start");
    const bool loaded = TableReader::convert(
        rows, kEvolutionTable,
        [this] {
            // Both maps are emptied together, which also drops the 0 entries that the probability
            // getters add for unknown star counts.
            evolution_.clear();
            doubleAttack_.clear();
        },
        [this](const TableRow& row, int) {
            const int star = row.integer(0);
            // Both maps get the same star key; a repeated star count keeps its later row.
            evolution_[star] = row.real(1);
            doubleAttack_[star] = row.real(2);
            engine::logDebug("star=%d evolution=%f doubleAtt = %f", star, static_cast<double>(row.real(1)),
                             static_cast<double>(row.real(2)));
        });
    if (loaded) banner("arrayToEvolutionData", "end");
    return loaded;
}

const PetCardRarityData* PetCardDataMgr::getPetCardRarityData(int rarity) const {
    return rarities_.store().first([rarity](const PetCardRarityData& r) { return r.mRarity == rarity; });
}

int PetCardDataMgr::getPetCarMaxLevelByRarity(int rarity, int starNum) const {
    const PetCardRarityData* row = getPetCardRarityData(rarity);
    // Star count 1 reads index 0 and 6 reads index 5. Anything outside, or an unknown rarity,
    // gives a cap of 0.
    if (row == nullptr || starNum < 1 || starNum > PetCardRarityData::kStars) return 0;
    return row->mStarLevel[static_cast<std::size_t>(starNum - 1)];
}

int PetCardDataMgr::getPetExpByLevel(int level, int starNum, int rarity) const {
    const PetLevelData* row =
        levels_.store().first([&](const PetLevelData& l) { return l.mLevel == level && l.mStar_num == starNum; });
    // The missing case is -1 here and not 0, so callers can tell it from a table value of 0.
    // Rarity 3 reads mRarity[2], which came from column 4.
    if (row == nullptr || rarity < 1 || rarity > 6) return -1;
    return row->mRarity[static_cast<std::size_t>(rarity - 1)];
}

const PetSectionData* PetCardDataMgr::getPetSectionData(int sectionId) const {
    return sections_.store().first([sectionId](const PetSectionData& s) { return s.mSectionID == sectionId; });
}

std::optional<int> PetCardDataMgr::evaluateCardExp(int rarity, int starNum, int rValue, int cardLevel) const {
    const PetCardRarityData* row = getPetCardRarityData(rarity);
    if (row == nullptr || starNum < 1 || starNum > PetCardRarityData::kStars) return std::nullopt;
    // A copy, so that the substitution leaves the stored formula intact for the next call.
    std::string formula = row->mEXP_FUNCTION_2;
    const std::pair<const char*, int> tokens[] = {
        {"#rValue", rValue},
        {"#starNum", starNum},
        {"#starValue", row->mStar[static_cast<std::size_t>(starNum - 1)]},
        {"#cardLevel", cardLevel},
        {"#cardMaxLevel", getPetCarMaxLevelByRarity(rarity, starNum)},
    };
    // Values go in as plain text: with a star value of 3 and level 10, "#starValue*#cardLevel"
    // becomes "3*10". No token is the beginning of another, so the order does not matter; a new
    // token such as "#star" would break that.
    for (const auto& [token, value] : tokens) formula = StringUtil::replaceStr(formula, token, std::to_string(value));
    return truncateToward0<int>(MathParser::parseString(formula, 0));
}
