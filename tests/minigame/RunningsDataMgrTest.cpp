/*
 * Loads the three tables of RunningsDataMgr from rows of strings and checks what its lookups make
 * of them. The tests share one manager instance, so SetUp resets all tables first. Names and
 * pictures join a point to the mission row of its type.
 */
#include <gtest/gtest.h>

#include "app/text/Language.h"
#include "minigame/RunningsDataMgr.h"

namespace {

class DataRunnings : public ::testing::Test {
protected:
    // A lone header row empties a table. A list without any rows would not do, since loading it
    // fails and keeps the old content.
    void SetUp() override {
        mgr.arrayToData({{"header"}});
        mgr.arrayToRewardData({{"header"}});
        mgr.arrayToMissionData({{"header"}});
    }
    RunningsDataMgr& mgr = *RunningsDataMgr::instance();
};

TEST_F(DataRunnings, TablesSkipShortRowsAndLookupsTakeTheFirst) {
    ASSERT_TRUE(mgr.arrayToData({{"point", "type", "value", "a", "b", "c", "d"},
                                 {"1", "3", "20", "", "", "", ""},
                                 {"2", "4", "5", "", "", ""},  // six cells: skipped
                                 {"1", "0", "9", "", "", "", ""},
                                 {"4", "3", "7", "", "", "", ""},
                                 {"5", "10", "1", "", "", "", ""}}));
    // Five rows follow the header and the short one is dropped. Both rows for point 1 stay, but
    // lookups return the first, hence 20 and not 9.
    EXPECT_EQ(mgr.getAllRunningsData().size(), 4u);
    EXPECT_EQ(mgr.getRunningsData(2), nullptr);
    EXPECT_EQ(mgr.getRunningsData(1)->missionValue, 20);
    EXPECT_EQ(mgr.getRunningsDataByType(3)->pointID, 1);

    ASSERT_TRUE(mgr.arrayToMissionData({{"type", "desc", "name", "bg"}, {"4", "Win a fight", "Fighter", "2"}}));
    EXPECT_EQ(mgr.getRunningsMission(4)->missionName, "Fighter");
    EXPECT_EQ(mgr.getRunningsMission(4)->missionDesc, "Win a fight");

    Language::instance()->loadFromText("\"RUNNINGS_DATA_MGR_03\" = \"Collector\";\n");
    // Without a mission row the name comes from the language text whose key ends in the type.
    EXPECT_EQ(mgr.getRunningsData(1)->getMissionName(), "Collector");  // type 3 has no row
    EXPECT_EQ(mgr.getRunningsData(5)->getMissionName(), "");           // type 10
    EXPECT_EQ(mgr.getRunningsDataByType(0)->getMissionName(), "");
    EXPECT_EQ(mgr.getRunningsData(1)->getTypeImageFile(), "runnings_type_3@2x.png");
    EXPECT_EQ(mgr.getRunningsData(1)->getTypeBgImageFile(), "");  // no type row: no picture
    Language::instance()->loadFromText("");

    EXPECT_EQ(mgr.getLastRunningsReward(), nullptr);
    ASSERT_TRUE(mgr.arrayToRewardData(
        {{"point", "heart", "energy", "item", "gem"}, {"3", "1", "2", "0", "5"}, {"8", "x", "4", "1201", "0"}}));
    // A cell that is not a number reads as 0 and its row still counts.
    EXPECT_EQ(mgr.getRunningsRewardCount(), 2u);
    EXPECT_EQ(mgr.getLastRunningsReward()->itemID, 1201);
    EXPECT_EQ(mgr.getRunningsReward(8)->rewardHeart, 0);  // not a number
    EXPECT_FALSE(mgr.arrayToRewardData({}));              // no rows at all: kept
    EXPECT_EQ(mgr.getRunningsRewardCount(), 2u);
}

TEST_F(DataRunnings, PointPicturesFollowTheirType) {
    mgr.arrayToData({{"h"}, {"6", "4", "1", "", "", "", ""}});
    mgr.arrayToMissionData({{"h"}, {"4", "d", "n", "2"}});
    // The 2 comes from the mission row's last column, not from the type, which is 4.
    EXPECT_EQ(mgr.getRunningsData(6)->getTypeBgImageFile(), "runnings_bottom_2@2x.png");
}

}  // namespace
