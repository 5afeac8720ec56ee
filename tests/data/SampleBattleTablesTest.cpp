/*
 * Checks the battle tables of the sample world through the managers that load them: monsters,
 * pets, categories, looks and skills. The managers are singletons whose stores outlive a test, and
 * some tests replace a store with a few handmade rows. The fixture therefore loads its tables
 * again before each of its tests, so these do not depend on the order they run in. The two plain
 * tests at the end need no sample data, because they call static text helpers or pass rows
 * straight to the parser.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/battle/AttDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterCategoryMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "data/skill/SkillDataMgr.h"

namespace {

class DataSampleBattle : public ::testing::Test {
protected:
    // Unpacking the package happens once per process, but the loads are repeated for every test. A
    // failed ASSERT here makes GoogleTest skip the test body, so lookups are not compared against
    // a half-loaded set of tables.
    void SetUp() override {
        datatest::useSampleTables();
        ASSERT_TRUE(AttDataMgr::instance().loadFromFile());
        ASSERT_TRUE(MonsterDataMgr::instance().loadMonsterDataFromFile());
        ASSERT_TRUE(MonsterCategoryMgr::instance().loadFromFile());
        ASSERT_TRUE(MonsterItemDataMgr::instance().loadFromFile());
        ASSERT_TRUE(ItemDataMgr::instance().loadFromFile());
        ASSERT_TRUE(SkillDataMgr::instance().loadSkillDataFromFile());
        ASSERT_TRUE(SkillDataMgr::instance().loadSkillUpgradeDataFromFile());
    }
};

// The expected numbers are the standard of the monster's level times the monster's own multiplier,
// so a change to either sample table moves them.
TEST_F(DataSampleBattle, MonstersAreJoinedWithTheirCoefficientAndLevelStandard) {
    // Level standards: hp 100L, attack 10L, defence 5L, critical attack 2L, critical defence L, skill defence 3L,
    // critical coefficient 1.5, critical value 10L, block coefficient 0.5, block value 4L.
    struct Case {
        int id;
        int level;
        int64_t hp;
        int defense, attackCs, csValue, blockValue;
        float csCoeff, blockCoeff;
    };
    // Monster multipliers: hp 1.2, defence 2, critical value 0.5, block coefficient 2, block value 1.5.
    const Case cases[] = {
        {1001, 1, 120, 10, 2, 5, 6, 1.5f, 1.0f},
        {1005, 3, 360, 30, 6, 15, 18, 1.5f, 1.0f},
        {1012, 6, 720, 60, 12, 30, 36, 1.5f, 1.0f},
        {60002, 1, 100, 5, 2, 10, 4, 1.5f, 0.5f},  // a player model: every multiplier 1
    };
    // Worked for 1005 at level 3: hp 100 * 3 * 1.2 = 360, defence 5 * 3 * 2 = 30, critical attack
    // 2 * 3 = 6, critical value 10 * 3 * 0.5 = 15, block value 4 * 3 * 1.5 = 18 and block
    // coefficient 0.5 * 2 = 1.
    for (const Case& c : cases) {
        const MonsterData* m = MonsterDataMgr::instance().getMonster(c.id);
        ASSERT_NE(m, nullptr) << c.id;
        EXPECT_EQ(m->mLevel, c.level) << c.id;
        EXPECT_EQ(m->mHp, c.hp) << c.id;
        EXPECT_EQ(m->mDefenseBasic, c.defense) << c.id;
        EXPECT_EQ(m->mAttackCs, c.attackCs) << c.id;
        EXPECT_EQ(m->mCsValue, c.csValue) << c.id;
        EXPECT_EQ(m->mBlockValue, c.blockValue) << c.id;
        EXPECT_FLOAT_EQ(m->mCsCoeff, c.csCoeff) << c.id;
        EXPECT_FLOAT_EQ(m->mBlockCoeff, c.blockCoeff) << c.id;
        EXPECT_EQ(m->mAttackPower, 0) << c.id;
    }
    // A bare attack multiplier is kept under -1; the dragon's lists two weapons.
    EXPECT_EQ(MonsterDataMgr::instance().getMonster(1001)->mAttack, (std::map<int32_t, float>{{-1, 15.0f}}));
    // The attack standard at level 6 is 60, so the two weapons carry the multipliers 2 and 3. For
    // 1001 at level 1 it is 10, and 10 * 1.5 gives the 15 above.
    EXPECT_EQ(MonsterDataMgr::instance().getMonster(1012)->mAttack,
              (std::map<int32_t, float>{{9012, 120.0f}, {9013, 180.0f}}));
    EXPECT_EQ(MonsterDataMgr::instance().getMonster(1001)->mPassiveSkills, (std::vector<int32_t>{2901, 2902}));
    EXPECT_EQ(MonsterDataMgr::instance().getMonsterName(1004), "Wolf");
    // Unknown ids are answered without a failure: an empty name here, and -1 for an item that
    // belongs to no monster.
    EXPECT_EQ(MonsterDataMgr::instance().getMonsterName(4242), "");
    EXPECT_EQ(MonsterDataMgr::instance().findMonsterIDByItem(9004), 1004);
    EXPECT_EQ(MonsterDataMgr::instance().findMonsterIDByItem(1), -1);
    ASSERT_NE(MonsterDataMgr::instance().getPetData(1004, 70), nullptr);
    EXPECT_EQ(MonsterDataMgr::instance().getPetData(1004, 70)->values[25], 250);
}

// The cases sit on both edges of the range, 60000 and 69999 inside, 59999 and 70000 outside. A
// job's model id is 60000 plus the job id, so job 11 has 60011.
TEST_F(DataSampleBattle, PlayerModelIdsAreTheTenThousandFromSixtyThousand) {
    const std::pair<int, bool> cases[] = {{60000, true}, {69999, true}, {59999, false}, {70000, false}, {-5, false}};
    for (const auto& [id, legal] : cases) EXPECT_EQ(MonsterDataMgr::isLegalPlayerMonsterId(id), legal) << id;
    EXPECT_EQ(MonsterDataMgr::getMonsterIdByJobId(11), 60011);
}

TEST_F(DataSampleBattle, AMonsterWithoutCoefficientOrStandardIsDropped) {
    datatest::LogCapture log;
    // The first row is taken as the heading and skipped. Apart from its id the second row is all
    // zeros, and no coefficient is found for it. It is logged and left out, yet the call returns
    // true, so the return value does not tell whether every row was kept.
    EXPECT_TRUE(MonsterDataMgr::instance().arrayToMonsterData({{"heading"}, [] {
                                                                   std::vector<std::string> row(30, "0");
                                                                   row[0] = "5555";
                                                                   return row;
                                                               }()}));
    EXPECT_TRUE(log.contains("monster coeff is nil, id=5555"));
    EXPECT_EQ(MonsterDataMgr::instance().getMonster(5555), nullptr);
    // The store was cleared first: the sample monsters are gone until the next load.
    EXPECT_EQ(MonsterDataMgr::instance().getMonster(1001), nullptr);
}

// Twenty-five cells fill the indexes 0 to 24, so index 25 has no cell to read and must come out as
// 0 instead of rejecting the row.
TEST_F(DataSampleBattle, APetRowOfTwentyFiveCellsReadsItsLastColumnAsZero) {
    std::vector<std::string> row(25, "4");
    row[0] = "1001";
    // Cell 7 is the second half of the lookup key: together with the id in cell 0 it makes this
    // row the answer to getPetData(1001, 9).
    row[7] = "9";
    ASSERT_TRUE(MonsterDataMgr::instance().arrayToPetData({{"heading"}, row}));
    const PetData* pet = MonsterDataMgr::instance().getPetData(1001, 9);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->values[24], 4);
    EXPECT_EQ(pet->values[25], 0);
    EXPECT_FLOAT_EQ(pet->mC22, 4.0f);
}

// The order of the arguments matters: 1 against 2 gives 120, while 2 against 1 gives 100.
TEST_F(DataSampleBattle, CategoriesGiveTheirPercentAndOtherwiseAHundred) {
    EXPECT_EQ(MonsterCategoryMgr::instance().getMonsterAttackEffectWithAttacker(1, 2), 120);
    EXPECT_EQ(MonsterCategoryMgr::instance().getMonsterAttackEffectWithAttacker(2, 3), 150);
    EXPECT_EQ(MonsterCategoryMgr::instance().getMonsterAttackEffectWithAttacker(2, 1), 100);
}

// getIconBy returns a result code and hands the look back through its last argument. Each call
// gets a fresh Icon, so values from an earlier call cannot make a later check pass.
TEST_F(DataSampleBattle, AJobsLookComesFromItsDefaultEquipment) {
    Icon icon;
    // Archer (job 2): weapon 3021 has its own row; helmet 1001 and armour 4001 use the rows for every monster.
    EXPECT_EQ(MonsterItemDataMgr::instance().getIconBy(2, 0, 7, 1, icon), MonsterItemDataMgr::RESULT_OK);
    EXPECT_EQ(icon.weapon1, 3102);
    EXPECT_EQ(icon.weapon2, 3202);
    EXPECT_EQ(icon.helmet, 1100);
    EXPECT_EQ(icon.armor, 4100);
    // The own character (job 0) in its second form takes the alternative animations.
    Icon alternative;
    EXPECT_EQ(MonsterItemDataMgr::instance().getIconBy(0, 1, 7, 1, alternative), MonsterItemDataMgr::RESULT_OK);
    EXPECT_EQ(alternative.weapon1, 3300);
    EXPECT_EQ(alternative.weapon2, 3400);
    EXPECT_EQ(alternative.helmet, 1300);
    EXPECT_EQ(alternative.armor, 4300);
    // No weapon of quality 2 exists: the weapon part fails first.
    Icon none;
    EXPECT_EQ(MonsterItemDataMgr::instance().getIconBy(2, 0, 7, 2, none), MonsterItemDataMgr::RESULT_NO_WEAPON);
    // The third argument is a set of bits for the parts wanted. 7 asks for weapon, helmet and
    // armour; 6 leaves out the weapon, so the missing helmet is the first failure.
    EXPECT_EQ(MonsterItemDataMgr::instance().getIconBy(2, 0, 6, 2, none), MonsterItemDataMgr::RESULT_NO_HELMET);
}

TEST_F(DataSampleBattle, SkillChainsPricesAndDescriptions) {
    SkillDataMgr& skills = SkillDataMgr::instance();
    EXPECT_EQ(skills.getAllSkillID(3), (std::vector<int>{2031, 2032}));
    EXPECT_TRUE(skills.getAllSkillID(42).empty());
    EXPECT_FLOAT_EQ(skills.getSkillPrice(2031, 4), 400.0f);  // #value*100
    EXPECT_FLOAT_EQ(skills.getSkillPrice(2032, 2), 350.0f);  // #value*150+50
    // A skill that is not in the table costs 0, and a null skill further down has an empty
    // description.
    EXPECT_FLOAT_EQ(skills.getSkillPrice(99, 2), 0.0f);
    // "10+#value" at level 2 is 12; "#value*2.5" at level 3 is 7.5 and at level 2 is 5.
    EXPECT_EQ(skills.getSkillDesc(skills.getSkillData(2031), 2), "Deals 12% extra damage");
    EXPECT_EQ(skills.getSkillDesc(skills.getSkillData(2032), 3), "Raises defence by 7.5 for a while");
    EXPECT_EQ(skills.getSkillDesc(skills.getSkillData(2032), 2), "Raises defence by 5 for a while");
    EXPECT_EQ(skills.getSkillDesc(skills.getSkillData(2901), 1), "Takes less damage");
    EXPECT_EQ(skills.getSkillDesc(nullptr, 1), "");

    const SkillUpgradeData* upgrade = skills.getSkillUpgradeData(2032);
    // The checks below read through this pointer, so the test must stop if the row is missing.
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->mNeedPlayerLevel, 10);
    // Skill 2032 requires 2031 at level 3. A skill that is not among the requirements gives 0,
    // which reads as no level needed.
    EXPECT_EQ(SkillDataMgr::getNeedLevel(upgrade, 2031), 3);
    EXPECT_EQ(SkillDataMgr::getNeedLevel(upgrade, 2011), 0);
    EXPECT_EQ(SkillDataMgr::getActiveSkillID(upgrade), std::vector<int>{2031});
}

TEST(DataSkillText, DescriptionNumbersKeepOnlyTheDecimalsTheyNeed) {
    // Two decimals are kept when the tenth is not zero, as in 12.34, and a trailing zero goes.
    // 12.05 has a zero tenth and is rounded to one decimal; its float lies just above 12.05, which
    // gives 12.1. A negative value is shown without decimals, so -1.25 becomes "-1".
    const std::pair<float, const char*> cases[] = {
        {0.15f, "0.15"},   {0.10f, "0.1"},  {0.05f, "0.1"},   {3.0f, "3"},   {-1.25f, "-1"},
        {12.34f, "12.34"}, {12.5f, "12.5"}, {12.05f, "12.1"}, {12.0f, "12"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(SkillDataMgr::formatValue(value), text) << value;
    EXPECT_EQ(SkillDataMgr::replaceString("a #X b #X", "#X", 2.5f), "a 2.5 b 2.5");
    // An empty key must leave the text alone: std::string::find matches it at every position, so a
    // loop that replaces until nothing is found would not end.
    EXPECT_EQ(SkillDataMgr::replaceString("a #X", "", 2.5f), "a #X");
}

// A skill row needs exactly 35 cells; one fewer or one more drops that row alone, and the load
// still returns true. This replaces the shared skill store, which stays that way until the next
// load.
TEST(DataSkillTable, OnlyRowsOfExactlyTheirCellCountLoad) {
    SkillDataMgr& skills = SkillDataMgr::instance();
    std::vector<std::string> row34(34, "1"), row35(35, "2"), row36(36, "3");
    row34[0] = "1";
    row35[0] = "2";
    row36[0] = "3";
    datatest::LogCapture log;
    ASSERT_TRUE(skills.arrayToSkillData({{"heading"}, row34, row35, row36}));
    EXPECT_EQ(skills.getSkillData(1), nullptr);
    EXPECT_NE(skills.getSkillData(2), nullptr);
    EXPECT_EQ(skills.getSkillData(3), nullptr);
    // The i counts from the heading at 0, so i=1 is the row of 34 cells. The 4 is the number of
    // rows passed in, heading included, not the number of cells.
    EXPECT_TRUE(log.contains("Load skill data, i=1 wrong count:4"));

    // Two upgrade rows of one skill: the one with the smaller second key is found.
    std::vector<std::string> upgradeA(17, "0"), upgradeB(17, "0");
    // The row with the larger second key is passed first and needs player level 20, so finding 10
    // shows that the key decides and not the order of the rows.
    upgradeA[0] = upgradeB[0] = "7";
    upgradeA[1] = "2";
    upgradeA[2] = "20";
    upgradeB[1] = "1";
    upgradeB[2] = "10";
    ASSERT_TRUE(skills.arrayToSkillUpgradeData({{"heading"}, upgradeA, upgradeB}));
    EXPECT_EQ(skills.getSkillUpgradeData(7)->mNeedPlayerLevel, 10);
}

}  // namespace
