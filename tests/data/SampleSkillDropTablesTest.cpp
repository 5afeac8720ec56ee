#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/drop/DropDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/skill/AssistantSkillDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"

namespace {

using datatest::LogCapture;
using Rows = TableReader::Rows;
namespace pb = com::zelno::veltrane::kr5::protocol;

// A team skill row of the given cell count: id, level, then numbers.
std::vector<std::string> teamRow(int id, int level, std::size_t cells) {
    std::vector<std::string> row{std::to_string(id), std::to_string(level)};
    for (std::size_t c = 2; c < cells; ++c) row.push_back(std::to_string(level * 100 + static_cast<int>(c)));
    return row;
}

TEST(DataTeamSkill, LevelsIndexTheValueArrays) {
    datatest::useSampleTables();
    TeamSkillDataMgr& team = TeamSkillDataMgr::instance();
    ASSERT_TRUE(team.loadDataFromFile());
    ASSERT_EQ(team.getAllTeamSkill().size(), 12u);
    const TeamSkillData* storm = team.getTeamSkillDataWithID(1);
    ASSERT_NE(storm, nullptr);
    // Three rows, levels 1 to 3: four elements, element 0 stays 0.
    EXPECT_EQ(storm->mLevelCount, 4);
    EXPECT_EQ(storm->mValue2, (std::vector<int>{0, 10, 20, 30}));
    EXPECT_EQ(storm->mAttackIds, (std::vector<int>{0, 151, 151, 151}));
    EXPECT_EQ(storm->mValue10, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f}));
    EXPECT_EQ(storm->mUnlockValue, 5);
    EXPECT_EQ(storm->mName, "Blade Storm");
    EXPECT_EQ(storm->mLevelDescs.back(), "Blades whirl through every foe nearby, at full strength.");
    EXPECT_EQ(team.getTeamSkillDataWithID(13), nullptr);
}

TEST(DataTeamSkill, RowsWithoutAnElementForTheirLevelAreSkipped) {
    LogCapture log;
    // Skill 7 has two rows (four with the bad ones): levels 1 and 2 fit, 9 and -1 do not. A level-1 row needs 18
    // cells (skill 8 has 17 and is skipped), a level-2 row loads with 17.
    const Rows rows{{"heading"},        teamRow(7, 1, 18), teamRow(7, 9, 17), teamRow(7, 2, 17),
                    teamRow(7, -1, 17), teamRow(8, 1, 17), teamRow(8, 2, 17)};
    TeamSkillDataMgr& team = TeamSkillDataMgr::instance();
    ASSERT_TRUE(team.loadFromRows(rows));
    const TeamSkillData* seven = team.getTeamSkillDataWithID(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->mLevelCount, 5);
    EXPECT_EQ(seven->mValue2, (std::vector<int>{0, 102, 202, 0, 0}));
    EXPECT_EQ(seven->mUnlockValue, 117);
    EXPECT_TRUE(log.contains("Load team skill, skill = 7, max = 5, level = 9"));
    EXPECT_TRUE(log.contains("Load team skill, skill = 7, max = 5, level = -1"));
    EXPECT_TRUE(log.contains("Load team skill, i=5 wrong count:17"));
    const TeamSkillData* eight = team.getTeamSkillDataWithID(8);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->mValue2, (std::vector<int>{0, 0, 202}));
}

TEST(DataSupportSkill, EnabledSkillsAndLevelsThatFit) {
    datatest::useSampleTables();
    AssistantSkillDataMgr& support = AssistantSkillDataMgr::instance();
    ASSERT_TRUE(support.loadDataFromFile());
    const AssistantSkillData* knight = support.getAssistantSkillDataWithID(1);
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->mMonsterId, 60001);
    EXPECT_EQ(knight->mAttPower, (std::vector<int>{0, 101, 201}));
    // Jobs 1 to 10 are enabled; the ranger's (job 11) last row has 0.
    EXPECT_EQ(support.getAllAssistantSkill().size(), 10u);

    LogCapture log;
    auto row = [](int job, int level, int enable) {
        return std::vector<std::string>{
            std::to_string(job), "60003", std::to_string(level), "0", "50", "0", "0", "t", std::to_string(enable), "2"};
    };
    // Three rows of levels 1, 2 and 5 give a count of 4: level 5 is skipped; a later row that disables the skill
    // leaves it out of the list.
    ASSERT_TRUE(support.loadFromRows(
        {{"heading"}, row(3, 1, 1), row(3, 2, 1), row(3, 5, 1), row(4, -2, 1), row(4, 1, 1), row(4, 2, 0)}));
    EXPECT_TRUE(log.contains("Load assistant skill, character_id = 3, max = 4, level = 5"));
    EXPECT_TRUE(log.contains("Load assistant skill, character_id = 4, max = 4, level = -2"));
    EXPECT_EQ(support.getAssistantSkillDataWithID(3)->mAttPower, (std::vector<int>{0, 50, 50, 0}));
    ASSERT_EQ(support.getAllAssistantSkill().size(), 1u);
    EXPECT_EQ(support.getAllAssistantSkill()[0].mJob, 3);
}

class DataDrops : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::useSampleTables();
        ASSERT_TRUE(ItemDataMgr::instance().loadFromFile());
        ASSERT_TRUE(drops.loadChapterDropDataFromFile());
    }
    pb::FightInfo fight(int seed, int nextCount, int gemRate) {
        pb::FightInfo info;
        info.set_itemrandom(seed);
        pb::PbSectionDrop* section = info.mutable_sectiondrop();
        section->add_expper(30);
        section->add_expper(45);
        section->add_moneyper(12);
        section->set_gem(7101);
        section->set_gemrate(gemRate);
        section->set_nextcount(nextCount);
        section->set_gemidx(2);
        info.add_monsterdrop()->set_idx(0);
        info.add_monsterdrop()->set_idx(1);
        pb::PbItemCard* box = info.add_randombox();
        box->set_itemid(7001);
        box->set_num(3);
        return info;
    }
    DropDataMgr& drops = DropDataMgr::instance();
};

TEST_F(DataDrops, ChapterDropsAndTheirNames) {
    const ChapterDrop* forest = drops.getChapterDropData(101);
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(forest->mDropItems, (std::array<int, 4>{7001, 3011, 0, 0}));
    EXPECT_EQ(drops.getDropDec(101), "Red potion Knight blade ");
    EXPECT_EQ(drops.getDropDec(106), "Red potion Ruby Brannoc fragment ");
    EXPECT_EQ(drops.getDropDec(999), "");

    // A row of 16 cells has no third and fourth slot: they read empty. 15 cells are too few.
    std::vector<std::string> sixteen(16, "0"), fifteen(15, "0");
    sixteen[0] = "7";
    sixteen[9] = "7001";
    sixteen[13] = "7101";
    fifteen[0] = "8";
    LogCapture log;
    ASSERT_TRUE(drops.arrayToChatperData({sixteen, fifteen}));
    EXPECT_EQ(drops.getChapterDropData(7)->mDropItems, (std::array<int, 4>{7001, 7101, 0, 0}));
    EXPECT_EQ(drops.getChapterDropData(8), nullptr);
    EXPECT_TRUE(log.contains("load chpater drop data error! [array count] = 15"));
}

TEST_F(DataDrops, TheGemRollFollowsTheSeed) {
    // From seed 0 the draws of nextInt(100) are 37, 0, 37 (state = |(s * 2147483353 + 2147483137) mod 2147483629|).
    struct Case {
        int seed, nextCount, gemRate, gem, lastDraw;
    };
    const Case cases[] = {
        {0, 0, 37, 7101, 37},                          // draw <= rate wins
        {0, 0, 36, 0, 37},     {0, 1, 0, 7101, 0},     // rate 0 wins on a draw of 0
        {0, 2, 36, 0, 37},     {0, -1, 0, 7101, 0},    // no draw: the last draw counts as 0
        {-5, 0, 41, 7101, 41},                         // -5 is used sign-extended
        {-5, 0, 40, 0, 41},    {9, 0, 100, 7101, -1},  // rate 100 always wins
    };
    for (const Case& c : cases) {
        const pb::FightInfo info = fight(c.seed, c.nextCount, c.gemRate);
        drops.parseDropDataFrom(&info);
        EXPECT_EQ(drops.getSectionDropGem(), c.gem) << c.seed << " " << c.nextCount << " " << c.gemRate;
        if (c.lastDraw >= 0) {
            EXPECT_EQ(drops.lastDraw(), c.lastDraw) << c.seed << " " << c.nextCount;
        }
        EXPECT_EQ(drops.drawCount(), c.nextCount);
        // A fresh generator every time: asking again gives the same answer.
        EXPECT_EQ(drops.getSectionDropGem(), c.gem);
    }
}

TEST_F(DataDrops, SectionDropsByRoundAndMonster) {
    const pb::FightInfo first = fight(1, 0, 0);
    drops.parseDropDataFrom(&first);
    pb::FightInfo second = fight(2, 0, 0);
    second.mutable_monsterdrop()->RemoveLast();
    drops.parseDropDataFrom(&second);
    EXPECT_EQ(drops.getSectionDropExp(1), 45);
    EXPECT_EQ(drops.getSectionDropMoney(0), 12);
    LogCapture log;
    EXPECT_EQ(drops.getSectionDropExp(-1), 0);
    EXPECT_FALSE(log.contains("error roundIdx!"));
    EXPECT_EQ(drops.getSectionDropExp(2), 0);
    EXPECT_TRUE(log.contains("error roundIdx!"));
    EXPECT_EQ(drops.getSectionDropMoney(1), 0);
    // Only the second fight's drops are left.
    ASSERT_NE(drops.getMonsterDrop(0), nullptr);
    EXPECT_EQ(drops.getMonsterDrop(1), nullptr);
    EXPECT_TRUE(log.contains("###### wrong monster drop index!"));
    EXPECT_EQ(drops.getGemIndex(), 2);
    ASSERT_EQ(drops.getRandomBoxes().size(), 1u);
    EXPECT_EQ(drops.getRandomBoxes()[0].num(), 3);
    drops.cleanSection();
    EXPECT_EQ(drops.getMonsterDrop(0), nullptr);
    EXPECT_TRUE(drops.getRandomBoxes().empty());
    EXPECT_EQ(drops.gemSeed(), -1);
    EXPECT_EQ(drops.lastDraw(), -1);
}

}  // namespace
