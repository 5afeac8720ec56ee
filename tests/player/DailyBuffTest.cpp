/*
 * Checks that DailyBuffMgr keeps two sources apart: buff definitions parsed from table rows, and
 * the granted and claimable buffs from a server report. Both tests use one singleton, so the first
 * clears its rows at the end and the second releases them before it finishes.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "player/DailyBuffMgr.h"
#include "protocol/MissionProto.pb.h"

namespace {

TEST(DataDailyBuff, RowsAndTexts) {
    DailyBuffMgr& mgr = *DailyBuffMgr::instance();
    // Cells in order: id, type, day type, start day, level, return value, return times, text. Row
    // 3 lacks the text.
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

// The server's report fills the two lists and leaves the table's definitions in place.
TEST(DataDailyBuff, ServerReportKeepsTheDefinitions) {
    DailyBuffMgr& mgr = *DailyBuffMgr::instance();
    ASSERT_TRUE(mgr.arrayToData({{"1", "4", "0", "1", "10", "5", "2", "Double coins"}}));
    com::zelno::veltrane::kr5::protocol::PbPlayerDailyBuff report;
    report.add_cangetbuff(1);
    report.add_cangetbuff(3);
    auto* granted = report.add_dailybuff();
    granted->set_bufftype(4);
    granted->set_count(2);
    granted->set_buffvalue(50);
    // The capture has to exist before parseFromData, whose log line is checked below.
    datatest::LogCapture log;
    mgr.parseFromData(&report);
    EXPECT_EQ(mgr.getCanGetBuffs(), (std::vector<int>{1, 3}));
    ASSERT_EQ(mgr.getDailyBuffs().size(), 1u);
    EXPECT_EQ(mgr.getDailyBuffs()[0]->buffValue, 50);
    EXPECT_TRUE(log.contains("buffType=4, count=2, buffValue=50"));
    EXPECT_EQ(mgr.getBuffTextById(1), "Double coins");
    // A null report leaves the claimable list alone; the empty report at the end clears it.
    mgr.parseFromData(nullptr);
    EXPECT_EQ(mgr.getCanGetBuffs().size(), 2u);

    mgr.requestDailyBuffGet(3);
    EXPECT_TRUE(log.contains("领取buff3 ...."));
    mgr.debug();
    EXPECT_TRUE(
        log.contains(" BuffID=1 BuffType=4 DayType=0 StartDay=1 Level=10 ReturnValue=5 ReturnTimes=2 "
                     "BuffText=Double coins"));
    mgr.releaseDailyBuffs();
    // Drops the earlier debug output, so the match below comes from the call after the release.
    log.clear();
    mgr.debug();
    EXPECT_TRUE(log.contains("mDailyBuffDatas empty...."));
    mgr.parseFromData(&com::zelno::veltrane::kr5::protocol::PbPlayerDailyBuff::default_instance());
    EXPECT_TRUE(mgr.getCanGetBuffs().empty());
}

}  // namespace
