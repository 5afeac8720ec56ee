/*
 * Loads the reward and text tables of the sample data and compares what their managers answer with
 * literal values taken from the rows, so a change to those tables must be matched here. The
 * fixture selects the sample tables before each test, and each test then has its managers load
 * what it reads. The managers are shared instances that keep their rows between calls. Hand-made
 * rows passed to arrayToData take the place of the sample's rows, which is why those steps stand
 * at the end of their tests.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/reward/AchievementDataMgr.h"
#include "data/reward/AlchemyDataMgr.h"
#include "data/reward/DonateDataMgr.h"
#include "data/reward/LuckyBoxDataMgr.h"
#include "data/reward/RefreshDataMgr.h"
#include "data/text/LoadingDataMgr.h"
#include "data/text/PostMessageDataMgr.h"
#include "data/text/TipsDataMgr.h"

namespace {

using datatest::LogCapture;

class DataSampleRewards : public ::testing::Test {
protected:
    void SetUp() override { datatest::useSampleTables(); }
};

TEST_F(DataSampleRewards, AlchemyLevelsCoinsAndNextLevel) {
    AlchemyDataMgr& alchemy = AlchemyDataMgr::instance();
    ASSERT_TRUE(alchemy.loadFromFile());
    // The file lists levels 3, 1, 2, 4; kept as 1 (exp 0, 1000 coins), 2 (100, 1200), 3 (300, 1500), 4 (700, 2000).
    EXPECT_EQ(alchemy.getAlchemydata(1)->exp, 0);
    struct Case {
        int exp, level, coins, nextExp;
    };
    // A level starts exactly at its own experience and lasts until the next row's. So 150 lies
    // between 100 and 300: level 2, 1200 coins, and a next value of 300, which is the next row's
    // total and not the 150 still to gain.
    const Case cases[] = {
        {0, 1, 1000, 100},   {100, 2, 1200, 300}, {150, 2, 1200, 300},
        {300, 3, 1500, 700}, {700, 4, 2000, 0},  // the top level
        {900, 4, 2000, 0},                       // past the last row: the last row
        {-5, 0, 0, 0},                           // below the first row: nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alchemy.getAlchemyLevelByExp(c.exp), c.level) << c.exp;
        EXPECT_EQ(alchemy.getAlchemyCostCoins(c.exp), c.coins) << c.exp;
        // The row for -5 is left out here, so the 0 in its last column is only a filler that
        // nothing compares.
        if (c.exp >= 0) {
            EXPECT_EQ(alchemy.getAlchemyLevelUpExp(c.exp), c.nextExp) << c.exp;
        }
    }
}

TEST_F(DataSampleRewards, AchievementsDonationsRefreshAndBoxes) {
    AchievementDataMgr& achievements = AchievementDataMgr::instance();
    ASSERT_TRUE(achievements.loadFromFile());
    ASSERT_EQ(achievements.getFristChapterReward(101).size(), 1u);
    EXPECT_EQ(achievements.getFristChapterReward(101)[0].rewardItemId, 7001);
    EXPECT_TRUE(achievements.getFristChapterReward(999).empty());
    EXPECT_EQ(achievements.getAchievementByTargetId(1, 60)->id, 3);
    EXPECT_EQ(achievements.getAchievementDataWithID(2)->title, "Bridge breaker");

    ASSERT_TRUE(DonateDataMgr::instance().loadFromFile());
    EXPECT_EQ(DonateDataMgr::instance().getDonateData(1, 2)->getValue, 50);
    // The order of the two arguments matters: 1, 2 finds a row, while the swapped pair gives null.
    EXPECT_EQ(DonateDataMgr::instance().getDonateData(2, 1), nullptr);

    ASSERT_TRUE(RefreshDataMgr::instance().loadFromFile());
    ASSERT_EQ(RefreshDataMgr::instance().getListBy(1).size(), 2u);
    EXPECT_EQ(RefreshDataMgr::instance().getListBy(1)[1].rewardItemId(), 7101);
    // An unknown group gives an empty list, which callers can walk without a check.
    EXPECT_TRUE(RefreshDataMgr::instance().getListBy(9).empty());

    // The box table loads on its first look-up.
    ASSERT_NE(LuckyBoxDataMgr::instance().getLuckyBoxDataBy(2), nullptr);
    EXPECT_TRUE(LuckyBoxDataMgr::instance().loaded());
    EXPECT_EQ(LuckyBoxDataMgr::instance().getLuckyBoxDataBy(2)->texts[0], "Silver box");
}

TEST_F(DataSampleRewards, LoadingGroupsTurnInOrderAfterARandomStart) {
    LoadingDataMgr& loading = LoadingDataMgr::instance();
    ASSERT_TRUE(loading.loadFromFile());
    ASSERT_TRUE(loading.loadMessage());
    EXPECT_EQ(loading.maxGroup(), 3);  // groups 1, 1, 2, 3
    // Each call moves on to the next group, so the result is kept in a copy; a second call just to
    // read it would skip a group.
    const std::vector<LoadingData> first = loading.getGroundArray();
    ASSERT_FALSE(first.empty());
    int group = first[0].groupID;
    // Four turns over three groups pass the wrap from 3 back to 1 whatever the start: from 2 they
    // give 3, 1, 2, 3.
    for (int turn = 0; turn < 4; ++turn) {
        const std::vector<LoadingData> next = loading.getGroundArray();
        ASSERT_FALSE(next.empty());
        group = group % 3 + 1;
        EXPECT_EQ(next[0].groupID, group);
    }
    EXPECT_EQ(loading.getLoadingMessage(3, 101)->messageID, 1);
    EXPECT_EQ(loading.getLoadingMessagesWithType(3, 105).size(), 1u);
    EXPECT_EQ(loading.getLoadingMessage(6, 2), nullptr);

    // A group that comes back after another counts again; a table of only bad rows has no group at all.
    ASSERT_TRUE(loading.arrayToData({{"1", "1", "a", "0", "m"}, {"2", "1", "a", "0", "m"}, {"1", "2", "a", "0", "m"}}));
    // The first column holds the group, and runs are counted rather than distinct numbers: 1, 2, 1
    // makes three.
    EXPECT_EQ(loading.maxGroup(), 3);
    LogCapture log;
    // The load reports success even though its only row is too short to keep, so true does not
    // mean that there are groups.
    ASSERT_TRUE(loading.arrayToData({{"1", "1"}}));
    EXPECT_TRUE(loading.getGroundArray().empty());
    EXPECT_TRUE(log.contains("getGroundArray empty"));
}

TEST_F(DataSampleRewards, TipsByCatalogue) {
    TipsDataMgr& tips = TipsDataMgr::instance();
    ASSERT_TRUE(tips.loadFromFile());
    EXPECT_EQ(tips.getAllTipsCatalogy().size(), 5u);
    EXPECT_EQ(tips.getDailyCatelogyByID(2)->catalogue_name, "Where to go");
    EXPECT_EQ(tips.getDailyCatelogyByID(3)->type(), 3);
    EXPECT_EQ(tips.getDailyCatelogyByID(4)->iconNumber(), 4);
    ASSERT_TRUE(tips.getAllTipsDataByCatalogyID(2).has_value());
    const std::vector<TipsData> where = tips.getAllTipsDataByCatalogyID(2).value_or(std::vector<TipsData>{});
    ASSERT_EQ(where.size(), 8u);
    EXPECT_EQ(where[1].jumpId(), 6);
    EXPECT_EQ(where[1].name(), "Equipment");
    EXPECT_EQ(where[5].kind(), 3);
    EXPECT_EQ(where[5].address(), "http://127.0.0.1:14163/guide/");
    EXPECT_EQ(where[6].jumpId(), 28);
    EXPECT_EQ(where[7].name(), "Board game");
    // The board game's catalogue is a picture tip whose one tip jumps to the board.
    EXPECT_EQ(tips.getDailyCatelogyByID(6)->type(), 4);
    const std::vector<TipsData> board = tips.getAllTipsDataByCatalogyID(6).value_or(std::vector<TipsData>{});
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].jumpId(), 17);
    // A catalogue without tips gives no value at all, unlike the empty lists of the refresh table.
    EXPECT_FALSE(tips.getAllTipsDataByCatalogyID(1).has_value());
}

TEST_F(DataSampleRewards, PostsByIdAndDate) {
    PostMessageDataMgr& posts = PostMessageDataMgr::instance();
    ASSERT_TRUE(posts.loadFromFile());
    std::vector<int> ids;
    for (const PostMssage& post : posts.getAllPostMessage()) ids.push_back(post.id);
    // The order is compared too, and the description check below relies on post 7 coming first.
    EXPECT_EQ(ids, (std::vector<int>{7, 5, 3}));
    // Post 7 runs 20261201 to 20270131, post 5 ended in 2020, post 3 runs through 2026.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"20261215", {7, 3}}, {"20261231", {7, 3}}, {"20270101", {7}}, {"20261130", {3}}, {"20261201", {7, 3}},
    };
    // The day is passed in, so the clock plays no part. Both ends of a run count: post 7 shows on
    // 20261201 but not on 20261130, and post 3 on 20261231 but not on 20270101.
    for (const auto& [today, expected] : cases) {
        std::vector<int> current;
        for (const PostMssage& post : posts.getAvilabePostMessage(today)) current.push_back(post.id);
        EXPECT_EQ(current, expected) << today;
    }
    EXPECT_EQ(posts.getAllPostMessage()[0].description(),
              "7 ：：2026120120270131http://127.0.0.1:14163/news/winteractivity_7.png");
    // A row shorter than a post is logged and skipped.
    LogCapture log;
    ASSERT_TRUE(posts.arrayToData({{"heading"}, {"9", "20260101"}, {"4", "20260101", "20261231", "a", "b"}}));
    // Only post 4 has enough columns; the three posts loaded before are gone.
    EXPECT_EQ(posts.getAllPostMessage().size(), 1u);
    // The logged index counts from 0 over the rows passed in, so i=1 is the row of post 9 with its
    // two columns.
    EXPECT_TRUE(log.contains("load postMessage, i=1 wrong count:2"));
}

}  // namespace
