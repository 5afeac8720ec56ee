/*
 * Checks how a pet card is filled from a server message joined with a monster row, and the
 * experience values worked out from it. The fixture puts one monster, one rarity row and one level
 * row into the shared data managers; the card's rarity comes from the monster, and that rarity
 * then selects the star values, the level caps and the column of the level table. When the monster
 * is unknown, the card keeps its defaults and the calculations answer -1.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/pet/PetCardDataMgr.h"
#include "player/pet/PetCard.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace {

using datatest::LogCapture;
using Rows = TableReader::Rows;

constexpr int kPetMonster = 91001;
// Never added to the monster table by these tests, which is what makes the lookup fail.
constexpr int kUnknownMonster = 91999;

// Rarity 2: star values 20 to 120, level caps 10 to 60, a formula that uses every token.
const Rows kRarityRows{
    {"rarity"},
    {"2", "1", "0", "20", "40", "60", "80", "100", "120", "", "1", "0", "10", "20", "30", "40", "50", "60",
     "(#rValue*#starValue)+(#cardLevel*#starNum)-#cardMaxLevel"},
};
// The first row is a header. At level 7 rarity 2 reads 71, the second of the six values that close
// the row.
const Rows kLevelRows{{"level"}, {"7", "3", "70", "71", "72", "73", "74", "75"}};

class DataPetCard : public ::testing::Test {
protected:
    void SetUp() override {
        MonsterData monster;
        monster.mId = kPetMonster;
        monster.mName = "Moss Toad";
        monster.mAniId = 412;
        // Must match the rarity in kRarityRows, or the card finds neither star values nor a
        // formula.
        monster.mRarity = 2;
        monster.mPetExpValue = 5;
        monster.mPetKind = PetCard::kBossType;
        // There is no TearDown: the row stays in the manager, and the next test adds it again with
        // the same content.
        MonsterDataMgr::instance().addMonsterData(monster);
        ASSERT_TRUE(PetCardDataMgr::instance().arrayToRarityData(kRarityRows));
        ASSERT_TRUE(PetCardDataMgr::instance().arrayToPetLevelData(kLevelRows));
    }

    static pb::PbPetCard message(int monster, int star, int level) {
        pb::PbPetCard card;
        card.set_monsterid(monster);
        card.set_star(star);
        card.set_level(level);
        card.set_exp(33);
        card.set_seqid(8080);
        // One effect for star 1 and two for star 3, so selecting by star and matching by type give
        // different results.
        for (const auto& [starNum, type] : {std::pair{1, 5}, {3, 1}, {3, 9}}) {
            pb::PbPetStarEffect* effect = card.add_petstareffect();
            effect->set_starnum(starNum);
            effect->set_effecttype(type);
        }
        return card;
    }
};

TEST_F(DataPetCard, FilledFromTheMessageAndTheMonsterRow) {
    PetCard card;
    // Set beforehand to show that initWith puts the character id back to -1.
    card.mCharacterId = 3;
    ASSERT_TRUE(card.initWith(message(kPetMonster, 3, 7)));
    EXPECT_EQ(card.mCharacterId, -1);
    EXPECT_EQ(card.mName, "Moss Toad");
    EXPECT_EQ(card.mRarity, 2);
    EXPECT_EQ(card.mPicture, 412);
    EXPECT_TRUE(card.isBoss());
    EXPECT_EQ(card.mLevel, 7);
    EXPECT_EQ(card.mStar, 3);
    EXPECT_EQ(card.mExp, 33);
    EXPECT_EQ(card.mSeqId, 8080);
    ASSERT_EQ(card.mStarEffects.size(), 3u);
    // Only the star-3 entries, in list order; the match on a type ignores the star count.
    const std::vector<PetStarEffice> three = card.getSarEffice(3);
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0].effectType, 1);
    EXPECT_EQ(three[1].effectType, 9);
    // Type 5 belongs to the star-1 entry, yet it matches on this 3-star card.
    EXPECT_TRUE(card.hasMatchingEff(5));
    EXPECT_FALSE(card.hasMatchingEff(2));
}

TEST_F(DataPetCard, UnknownMonsterKeepsTheDefaults) {
    LogCapture log;
    PetCard card;
    EXPECT_FALSE(card.initWith(message(kUnknownMonster, 3, 7)));
    EXPECT_TRUE(log.contains("init pet card error monster data is nil, ID = 91999"));
    // Even though initWith fails, the monster id and the seq id are taken from the message; level,
    // star and experience are not.
    EXPECT_EQ(card.mID, kUnknownMonster);
    for (int value : {card.mLevel, card.mStar, card.mExp, card.mRarity, card.mType, card.mPicture})
        EXPECT_EQ(value, -1);
    EXPECT_EQ(card.mSeqId, 8080) << "the seq id names the card in every request, whatever its monster";
    EXPECT_TRUE(card.mStarEffects.empty());
    EXPECT_FALSE(card.getIsPlayerCard());
    EXPECT_EQ(card.getJobId(), -1);
    EXPECT_EQ(card.calculatePetExp(), -1);
}

TEST_F(DataPetCard, ExperienceYieldedAndNeeded) {
    struct Case {
        int star, level, expected;
    };
    // r = 5; star 3: s = 60, cap 30: 300 + 21 - 30; star 1: s = 20, cap 10: 100 + 7 - 10; star 6: 600 + 42 - 60.
    const Case cases[] = {{3, 7, 291}, {1, 7, 97}, {6, 7, 582}, {7, 7, -1}, {0, 7, -1}};
    for (const Case& c : cases) {
        // A new card for each case, so a failing one cannot reuse values from the case before.
        PetCard card;
        card.initWith(message(kPetMonster, c.star, c.level));
        EXPECT_EQ(card.calculatePetExp(), c.expected) << "star " << c.star;
    }
    PetCard card;
    card.initWith(message(kPetMonster, 3, 7));
    // Level 7 at 3 stars, in the column of rarity 2; no row for level 8.
    EXPECT_EQ(card.calculatePetMaxExp(7), 71);
    EXPECT_EQ(card.calculatePetMaxExp(8), -1);
}

TEST(DataPetCardTexts, PropertyValuesAsTheirTypeShowsThem) {
    struct Case {
        int type;
        float value;
        const char* expected;
    };
    // Type 1 is shown sevenfold, so 3 becomes 21, while type 7 is shown as it is. Types 5 and 34
    // get a percent sign and keep only the decimals they need. Type 40 has no text.
    const Case cases[] = {{1, 3, "21"}, {7, 3, "3"}, {5, 12, "12%"}, {5, 1.25f, "1.25%"}, {34, 2, "2%"}, {40, 9, ""}};
    for (const Case& c : cases) EXPECT_EQ(PetCard::propertyValueText(c.type, c.value), c.expected) << c.type;
}

}  // namespace
