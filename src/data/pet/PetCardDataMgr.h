#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "data/table/DataTable.h"

// Per rarity: start level, star values, level caps per star and the experience formula ("monsterRarity.csv").
struct PetCardRarityData {
    static constexpr int kStars = 6;
    int mRarity = 0;
    int mStartLevel = 0;
    std::array<int, kStars> mStar{};  // the "#starValue" of star counts 1 to 6
    std::string mExpExpression;
    int mStarOn = 0, mStarOff = 0;
    std::array<int, kStars> mStarLevel{};  // the card level cap of star counts 1 to 6
    std::string mEXP_FUNCTION_2;           // tokens #rValue, #starNum, #starValue, #cardLevel, #cardMaxLevel
    static PetCardRarityData fromRow(const TableRow& row);
};

// The experience a card needs at a level and star count, by rarity 1 to 6 ("monsterPetLevel.csv").
struct PetLevelData {
    int mLevel = 0, mStar_num = 0;
    std::array<int, 6> mRarity{};
    static PetLevelData fromRow(const TableRow& row);
};

// A chapter pet section ("chapterPetSection.csv").
struct PetSectionData {
    int mSectionID = 0;
    std::string mSectionDesc;
    int mUnlockLevel = 0, mUseTimes = 0, mCurrencyType = 0, mCurrencyValue = 0;
    int mChannelCount = 0, mChallengesCount = 0;  // not in the table
    static PetSectionData fromRow(const TableRow& row);
};

// A row of "PetChance.csv", kept by level.
struct PetChanceData {
    int mLevel = 0, mDisplay = 0, mCurrencyType = 0, mValue = 0;
    int key() const { return mLevel; }
    int getCurrentType() const { return mCurrencyType; }
    static PetChanceData fromRow(const TableRow& row);
};

// A card's reincarnation values; no table fills it, so look-ups find none.
struct PetCardReincarnateData {
    static constexpr std::size_t kValues = 8;
    int mRarity = 0;
    int mStarNum = 0;
    std::array<int, kValues> mReincarnate{};
    static PetCardReincarnateData fromRow(const TableRow& row);
};

// The static tables of pet cards: level caps, experience and merge chances.
class PetCardDataMgr {
public:
    static PetCardDataMgr& instance();
    bool loadFromFile();
    bool arrayToRarityData(const TableReader::Rows& rows);
    bool arrayToEvolutionData(const TableReader::Rows& rows);
    bool arrayToPetSectionData(const TableReader::Rows& rows);
    bool arrayToPetChanceData(const TableReader::Rows& rows);
    bool arrayToPetLevelData(const TableReader::Rows& rows);

    const PetCardRarityData* getPetCardRarityData(int rarity) const;
    int getPetCarMaxLevelByRarity(int rarity, int starNum) const;
    int getPetExpByLevel(int level, int starNum, int rarity) const;
    // 0 for a star count the table lacks; the query then keeps a 0 entry for it.
    float getEvolutionProbability(int starNum) { return evolution_[starNum]; }
    float getDoubleAttProbability(int starNum) { return doubleAttack_[starNum]; }
    const PetSectionData* getPetSectionData(int sectionId) const;
    const PetChanceData* getPetChanceData(int level) const { return chances_.store().find(level); }
    bool hasEvolutionEntry(int starNum) const { return evolution_.count(starNum) != 0; }
    const PetCardReincarnateData* getPetCardReincarnateData(int, int) const { return nullptr; }
    // A card's experience by its rarity's formula, truncated; nothing for an unknown rarity or a star count outside
    // 1 to 6.
    std::optional<int> evaluateCardExp(int rarity, int starNum, int rValue, int cardLevel) const;

private:
    PetCardDataMgr();
    template <class Table>
    static bool convert(Table& table, const TableReader::Rows& rows, const char* name);

    DataTable<PetCardRarityData> rarities_;
    std::map<int, float> evolution_;
    std::map<int, float> doubleAttack_;
    DataTable<PetSectionData> sections_;
    DataTable<PetChanceData, RowMap<PetChanceData>> chances_;
    DataTable<PetLevelData> levels_;
};
