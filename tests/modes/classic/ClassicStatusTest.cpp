/*
 * Feeds battle lists to the battle manager and checks what it then knows of each map: name, type,
 * the group map it opens, a battle to restore and whether a single play is left. The static data
 * gives names and premises, the reply gives counts and log ids, and the manager joins them by map
 * id. The tables must therefore be loaded before a list is handled.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataTestSupport.h"
#include "data/classic/BattleDataMgr.h"
#include "modes/classic/BattleMgr.h"
#include "modes/classic/BattleStatus.h"
#include "protocol/FightProto.pb.h"

namespace {

namespace pb = com::zelno::veltrane::kr5::protocol;
using datatest::LogCapture;

// The sample's maps: 1 and 2 for one player, 3 a group map whose premise is map 1.
class ModesClassicStatus : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::useSampleTables();
        ASSERT_TRUE(BattleDataMgr::instance().loadFromFile());
    }
    // The battle manager outlives the test, so the battle is left after each one.
    void TearDown() override { BattleMgr::instance()->leaveBattle(); }

    // The play count of each map equals its id and map 2 alone has a log id, so one list serves
    // both the restore and the availability tests.
    static pb::PbClassicBattleList list(const std::vector<int>& maps, int singleTimes) {
        pb::PbClassicBattleList reply;
        for (int id : maps) {
            pb::PbClassicBattleStatus* status = reply.add_classicbattlestatus();
            status->set_mapid(id);
            status->set_opentype(1);
            status->set_times(id);
            if (id == 2) status->set_lastlogid("log-2");
        }
        reply.set_singletimes(singleTimes);
        reply.set_singlemaxuse(2);
        reply.set_multimaxuse(3);
        reply.set_singlemaxtimes(5);
        return reply;
    }
};

TEST_F(ModesClassicStatus, TheListNamesItsMapsAndTellsASingleMapWhichGroupMapItOpens) {
    BattleMgr& battle = *BattleMgr::instance();
    const pb::PbClassicBattleList reply = list({1, 2, 3}, 4);
    battle.handleResponseBattleShow(&reply);
    ASSERT_EQ(battle.getBattleList().size(), 3u);
    EXPECT_EQ(battle.getBattleStatus(1)->getName(), "Old road");
    EXPECT_EQ(battle.getBattleStatus(3)->getBattleType(), BattleStatus::kMulti);
    // The link is stored on the premise: map 3 names map 1, so map 1 answers 3, while map 2 is
    // nobody's premise and answers 0.
    EXPECT_EQ(battle.getBattleStatus(1)->getBattleMultiMapId(), 3);
    EXPECT_EQ(battle.getBattleStatus(2)->getBattleMultiMapId(), 0);
    EXPECT_EQ(battle.getSingleTimes(), 4);
    EXPECT_EQ(battle.getSingleMaxTimes(), 5);
    // There are three answers: the log id, an empty string for a listed map without one, and null
    // for a map that is not listed. Callers have to test for null before they read the text.
    EXPECT_STREQ(battle.isBattleCanRestore(2), "log-2");
    EXPECT_STREQ(battle.isBattleCanRestore(1), "");
    EXPECT_EQ(battle.isBattleCanRestore(9), nullptr);

    // A group map whose premise has no status only logs; a new list replaces the old one whole.
    LogCapture log;
    const pb::PbClassicBattleList without = list({2, 3}, 4);
    battle.handleResponseBattleShow(&without);
    EXPECT_TRUE(log.contains("BattleStatus is nil 1 handleResponseBattleShow"));
    EXPECT_EQ(battle.getBattleList().size(), 2u);
    EXPECT_EQ(battle.getBattleStatus(1), nullptr);
}

TEST_F(ModesClassicStatus, PlaysAreAvailableWhileSingleTimesAreLeftAndTheMapIsBelowItsUse) {
    BattleMgr& battle = *BattleMgr::instance();
    const pb::PbClassicBattleList reply = list({1, 2}, 4);
    battle.handleResponseBattleShow(&reply);
    LogCapture log;
    EXPECT_EQ(battle.getUseTimesWithMap(9), BattleMgr::kUnknownUseTimes);
    EXPECT_TRUE(log.contains("getUseTimesWithMap error mapid=9"));
    struct Case {
        int mapId;
        bool available;
    };
    // Single max use 2: map 1 was used once, map 2 twice, map 9 counts -99 uses.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{9, true}})
        EXPECT_EQ(battle.isBattleSingleTimesAvailable(c.mapId), c.available) << c.mapId;
    // With no single times left even the -99 uses of an unlisted map do not help: both conditions
    // have to hold.
    const pb::PbClassicBattleList none = list({1, 2}, 0);
    battle.handleResponseBattleShow(&none);
    EXPECT_FALSE(battle.isBattleSingleTimesAvailable(9));
}

}  // namespace
