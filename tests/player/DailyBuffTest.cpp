#include <gtest/gtest.h>

#include "player/DailyBuffMgr.h"

namespace {

TEST(DataDailyBuff, RowsAndTexts) {
    DailyBuffMgr& mgr = *DailyBuffMgr::instance();
    ASSERT_TRUE(mgr.arrayToData({{"1", "4", "0", "1", "10", "5", "2", "Double coins"},
                                 {"2", "4", "0", "1", "10", "5", "2", "Triple coins"},
                                 {"3", "5", "0", "1", "10", "5", "2"}}));  // seven cells: skipped
    EXPECT_EQ(mgr.getBuffTextByType(4), "Double coins");                   // the first of the type
    EXPECT_EQ(mgr.getBuffTextById(2), "Triple coins");
    EXPECT_EQ(mgr.getDailyBuffData(3), nullptr);
    EXPECT_EQ(mgr.getDailyBuffData(1)->level, 10);
    EXPECT_FALSE(mgr.arrayToData({}));  // a header-only table reads as no rows: the old rows stay
    EXPECT_EQ(mgr.getBuffTextById(1), "Double coins");
    mgr.clear();
    EXPECT_EQ(mgr.getBuffTextById(1), "");
}

}  // namespace
