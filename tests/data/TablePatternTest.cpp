#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/battle/AttDataMgr.h"
#include "data/character/CharacterHitsDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"

namespace {

using datatest::FixtureTables;
using datatest::LogCapture;

// An attack row of 24 cells: id, name, then 22 numbers counting up from 1.
std::string attackRow(int id, const std::string& name, const std::string& tail = "") {
    std::string row = std::to_string(id) + "\t" + name;
    for (int c = 2; c < 24; ++c) row += "\t" + std::to_string(c);
    return row + tail;
}

const std::string kAttackHeading =
    "id\tname\ttype\trange\tfreq\tspeedX\tduration\ttimes\tpenetration\tcount\tattAni1\tattAni2\tcollAni1\tcollAni2\t"
    "mp\textraType\textraValue\textraDuration\textraLoop\textraType2\textraValue2\textraDuration2\textraLoop2\thitTime";

TEST(DataTablePattern, RowsThatBreakTheCellRuleAreSkippedAndTheRestLoad) {
    FixtureTables tables;
    // Row 2 has 23 cells (its last cell dropped), row 3 is empty, row 4 loads; the later row 5 replaces row 1.
    std::string row2 = attackRow(11, "short");
    row2 = row2.substr(0, row2.rfind('\t'));
    tables
        .add("attack.csv", kAttackHeading + "\n" + attackRow(10, "first") + "\n" + row2 + "\n\n" +
                               attackRow(12, "third") + "\n" + attackRow(10, "again") + "\n")
        .install();
    LogCapture log;
    AttDataMgr& attacks = AttDataMgr::instance();
    ASSERT_TRUE(attacks.loadFromFile());
    EXPECT_TRUE(log.contains("load attdata is error [dataArray count] = 23"));
    EXPECT_TRUE(log.contains("load attdata is error [dataArray count] = 0"));
    EXPECT_EQ(attacks.getAttProp(11), nullptr);
    ASSERT_NE(attacks.getAttProp(12), nullptr);
    ASSERT_NE(attacks.getAttProp(10), nullptr);
    EXPECT_EQ(attacks.getAttProp(10)->mName, "again");
    // Columns in order: c2 type 2, c3 range 3, c4 freq 4, c18 loop flag (18, not 0), c23 hit time 23.
    const AttProp& p = *attacks.getAttProp(12);
    EXPECT_EQ(p.mAttackType, 2);
    EXPECT_EQ(p.mAttackRange, 3);
    EXPECT_FLOAT_EQ(p.mAttackFreq, 4.0f);
    EXPECT_EQ(p.mCollAniID2, 13);
    EXPECT_TRUE(p.mExtraLoop);
    EXPECT_FLOAT_EQ(p.mExtraParam, 23.0f);
    EXPECT_TRUE(log.contains("getAttProp ret id=12, getAttProp id = 12"));
}

TEST(DataTablePattern, CarriageReturnsStayInTextCellsOnly) {
    FixtureTables tables;
    // CRLF line ends: the last cell of each line ends in "\r"; a number there still reads.
    tables.add("CharacterHits.csv", "3\tMage\t1\t2\t4\r\n5\tRogue\t2\t2\t1\r\n").install();
    LogCapture log;
    CharacterHitsDataMgr& hits = CharacterHitsDataMgr::instance();
    ASSERT_TRUE(hits.loadFromFile());
    EXPECT_EQ(hits.getCharacterHitBy(3, CharacterHitsDataMgr::HIT_SKILL), 4);
    EXPECT_EQ(hits.getCharacterHitBy(5, CharacterHitsDataMgr::HIT_ATTACK), 2);

    FixtureTables textLast;
    // A text in the last column keeps its carriage return.
    textLast
        .add("attack.csv", kAttackHeading + "\r\n" + attackRow(7, "x") + "\r\n" +
                               "8\tname\t1\t2\t3\t4\t5\t6\t7\t8\t9\t"
                               "10\t11\t12\t13\t14\t15\t16\t17\t18\t19"
                               "\t20\t21\tlast\r\n")
        .install();
    ASSERT_TRUE(AttDataMgr::instance().loadFromFile());
    ASSERT_NE(AttDataMgr::instance().getAttProp(7), nullptr);
    EXPECT_FLOAT_EQ(AttDataMgr::instance().getAttProp(7)->mExtraParam, 23.0f);
    ASSERT_NE(AttDataMgr::instance().getAttProp(8), nullptr);
    EXPECT_FLOAT_EQ(AttDataMgr::instance().getAttProp(8)->mExtraParam, 0.0f);  // "last\r" reads 0
}

TEST(DataTablePattern, AnEmptyOrMissingTableKeepsTheOldRecordsAndAHeadingAloneClearsThem) {
    FixtureTables first;
    first.add("attack.csv", kAttackHeading + "\n" + attackRow(1, "kept") + "\n").install();
    AttDataMgr& attacks = AttDataMgr::instance();
    ASSERT_TRUE(attacks.loadFromFile());

    FixtureTables missing;
    missing.install();
    LogCapture log;
    EXPECT_FALSE(attacks.loadFromFile());
    EXPECT_TRUE(log.contains("loadAttackProp, no data"));
    ASSERT_NE(attacks.getAttProp(1), nullptr);

    FixtureTables headingOnly;
    headingOnly.add("attack.csv", kAttackHeading + "\n").install();
    EXPECT_TRUE(attacks.loadFromFile());
    EXPECT_EQ(attacks.getAttProp(1), nullptr);
}

TEST(DataTablePattern, AReloadDropsTheRowsABossModeAdded) {
    FixtureTables tables;
    tables.add("attack.csv", kAttackHeading + "\n" + attackRow(5, "table") + "\n").install();
    AttDataMgr& attacks = AttDataMgr::instance();
    ASSERT_TRUE(attacks.loadFromFile());
    AttProp boss;
    boss.initDefault();
    boss.mId = 5;
    boss.mName = "boss";
    attacks.addAttProp(boss);
    boss.mId = 900;
    attacks.addAttProp(boss);
    EXPECT_EQ(attacks.getAttProp(5)->mName, "boss");
    // A fresh record's defaults are those a server attack starts from.
    EXPECT_EQ(attacks.getAttProp(900)->mAttackType, -1);
    EXPECT_EQ(attacks.getAttProp(900)->mAttackRange, 2147483647);
    EXPECT_FLOAT_EQ(attacks.getAttProp(900)->mAttackFreq, 3.4028235e38f);

    ASSERT_TRUE(attacks.loadFromFile());
    EXPECT_EQ(attacks.getAttProp(5)->mName, "table");
    EXPECT_EQ(attacks.getAttProp(900), nullptr);
}

TEST(DataTablePattern, TablesWithoutAHeadingParseTheirFirstLine) {
    FixtureTables tables;
    // monsterItem.csv has no heading: line 0 is data. A row of 11 cells breaks the "exactly 10" rule.
    tables
        .add("monsterItem.csv",
             "3001\t0\t1\t2\t3\t4\t5\t6\t7\t8\n3001\t60001\t11\t12\t13\t14\t15\t16\t17\t18\n"
             "4001\t0\t21\t22\t23\t24\t25\t26\t27\t28\t29\n")
        .install();
    LogCapture log;
    MonsterItemDataMgr& items = MonsterItemDataMgr::instance();
    ASSERT_TRUE(items.loadFromFile());
    EXPECT_TRUE(log.contains("MONSTER ITEM 列数不对 11->10"));
    ASSERT_NE(items.getMonsterItemBy(3001, 7), nullptr);
    EXPECT_EQ(items.getMonsterItemBy(3001, 7)->aniID1, 1);  // the generic row, monster id 0
    // The exact monster's row wins although the generic row comes first.
    EXPECT_EQ(items.getMonsterItemBy(3001, 60001)->aniID1, 11);
    EXPECT_EQ(items.getMonsterItemBy(4001, 0), nullptr);
    // By icon: the first animation first, the third only when no row has it first.
    EXPECT_EQ(items.getMonsterItemByIconId(11)->monsterId, 60001);
    EXPECT_EQ(items.getMonsterItemByIconId(13)->monsterId, 60001);
    EXPECT_EQ(items.getMonsterItemByIconId(99), nullptr);
}

}  // namespace
