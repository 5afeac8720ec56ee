/*
 * Loads the sample board-game, union and mission-name tables through their managers and
 * spot-checks single rows, so a changed column or a lost row shows up here. The managers are
 * singletons that outlive the test, so the union data and mission names are dropped again once
 * checked.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "minigame/RunningsDataMgr.h"
#include "player/mission/MissionMgr.h"
#include "player/union/UnionMgr.h"

namespace {

// The sample's board-game, union and mission-name tables through the real table archive.
class DataSamplePlayerTables : public ::testing::Test {
protected:
    void SetUp() override { datatest::useSampleTables(); }
};

TEST_F(DataSamplePlayerTables, BoardUnionAndMissionNames) {
    RunningsDataMgr& board = *RunningsDataMgr::instance();
    // Loading is asserted because the lines below dereference looked-up rows without a null check.
    ASSERT_TRUE(board.loadFromFile());
    EXPECT_EQ(board.getAllRunningsData().size(), 20u);
    EXPECT_EQ(board.getRunningsData(2)->getMissionName(), "Duelist");
    EXPECT_EQ(board.getRunningsData(4)->getTypeBgImageFile(), "runnings_bottom_2@2x.png");
    EXPECT_EQ(board.getLastRunningsReward()->rewardGem, 10);

    UnionMgr& unions = *UnionMgr::instance();
    // Rows left by another test would blend with the sample's values, so the manager is emptied
    // before loading as well as afterwards.
    unions.clearData();
    ASSERT_TRUE(unions.loadFromFile());
    EXPECT_EQ(unions.getUpgradeData(1, 2)->coin, 5000);
    // The arguments are system and level, in that order; the result is the value cell of that row.
    EXPECT_EQ(unions.getMax(1, 2), 30);
    // Level 2 over level 1: attack +10 (seven times: 70), hit points +20 (140), type 5 +1.5 (a percentage).
    EXPECT_EQ(unions.getUnionSacrificeData(2)->getPropertyCompareString(unions.getUnionSacrificeData(1)),
              "+70\n+140\n+1.50%\n");
    unions.clearData();

    MissionMgr& missions = *MissionMgr::instance();
    ASSERT_TRUE(missions.loadMissionNameFromFile());
    EXPECT_EQ(missions.getMissionName(2)->desc, "The Ferryman");
    EXPECT_EQ(missions.getMissionName(4)->desc, "Ash on the Wind");
    EXPECT_EQ(missions.getMissionName(6)->desc, "The Valve Delivered");
    EXPECT_EQ(missions.getMissionName(8)->desc, "The Springs Mended");
    EXPECT_EQ(missions.getMissionName(13)->desc, "Refining Stones");
    // Id 14 lies just past the last name checked. A missing name comes back as nullptr, not as an
    // empty record.
    EXPECT_EQ(missions.getMissionName(14), nullptr);
    missions.cleanMissionName();
}

}  // namespace
