/*
 * Covers union data from three sides: the member lists and funds of a union reply, the cool-downs
 * of its city buildings, and the tables for upgrades, limits and tower bonuses. The first two are
 * built from protocol messages, the tables from rows of text cells as a parsed table would supply
 * them. UnionMgr is shared, so each test that uses it clears what it put in before it ends.
 */
#include <gtest/gtest.h>

#include "player/union/UnionCityData.h"
#include "player/union/UnionData.h"
#include "player/union/UnionMgr.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace {

// Gives each member the same values apart from id and name, so the tests can tell members apart
// only by those two.
void fill(pb::PbPlayerInfos& info, int id, const std::string& name) {
    info.set_playerid(id);
    info.set_characterid(0);
    info.set_playerlevel(10);
    info.set_playername(name);
    info.set_online(true);
    info.set_eququality(1);
    info.set_gender(0);
}

TEST(DataUnion, UnionReplyKeepsMembersAndWideFunds) {
    pb::PbPlayerUnion message;
    message.set_unionid(8);
    message.set_unionname("Ashen Oaks");
    fill(*message.mutable_bangzhu(), 1, "Lead");
    fill(*message.add_fubangzhu(), 2, "Deputy");
    fill(*message.add_bangzhong(), 3, "Member");
    message.set_coin(5000000000LL);  // beyond 32 bits
    // This is 2^32 + 1, which would turn into 1 if it passed through a 32-bit field. The coin
    // value would shrink to 705032704 in the same way.
    message.set_gem(4294967297LL);
    message.set_hadreq(true);
    auto data = engine::make<UnionData>(&message);
    EXPECT_EQ(data->coin, 5000000000LL);
    EXPECT_EQ(data->gem, 4294967297LL);
    EXPECT_TRUE(data->isLeader(1));
    EXPECT_TRUE(data->isDeputyLeader(2));
    EXPECT_TRUE(data->isMember(8, 3));
    // Player 3 is in the list, but the union id must match too: the message is for union 8.
    EXPECT_FALSE(data->isMember(9, 3));
    ASSERT_EQ(data->members.size(), 3u);  // leader, deputies, members
    EXPECT_EQ(data->members[1]->name, "Deputy");
    EXPECT_TRUE(data->hasRequest);

    data->removeMember(data->getMember(2));  // a deputy leaves both lists
    EXPECT_FALSE(data->isDeputyLeader(2));
    EXPECT_EQ(data->getMember(2), nullptr);
    // A null member is ignored, so the count stays at the two left after the deputy's removal.
    data->addMember(nullptr);
    EXPECT_EQ(data->members.size(), 2u);

    pb::PbPlayerContribution record;
    record.set_playerid(3);
    record.set_timetext("0101");
    record.set_contribution(40);
    data->addDailyRecord(&record);
    ASSERT_NE(data->getDailyRecord(0), nullptr);
    EXPECT_EQ(data->getDailyRecord(0)->contribution, 40);
    // The only record has index 0. An index past the end or below zero gives nullptr instead of
    // reading outside the list.
    EXPECT_EQ(data->getDailyRecord(1), nullptr);
    EXPECT_EQ(data->getDailyRecord(-1), nullptr);
}

TEST(DataUnion, CityCoolDownsAndTheirClock) {
    pb::PbUnionCity message;
    message.set_unionid(8);
    message.set_membertype(1);
    message.set_unionname("Ashen Oaks");
    auto* hall = message.add_building();
    hall->set_type(1);
    hall->set_level(2);
    hall->set_cdtime(5);
    // The second argument is the viewer's own union id. It differs from the city's union 8, so the
    // 5 seconds in the message are replaced by 0.
    auto foreign = engine::make<UnionCityData>(&message, 9);
    EXPECT_EQ(foreign->getBuildingData(1)->cdTime, 0);  // another union's city shows no cool-down
    auto own = engine::make<UnionCityData>(&message, 8);
    EXPECT_EQ(own->getBuildingData(1)->cdTime, 5);
    EXPECT_EQ(own->getBuildingData(2), nullptr);

    UnionMgr& mgr = *UnionMgr::instance();
    // The manager counts down the city that is set as current. It is cleared again at the end,
    // before own goes out of scope.
    mgr.setCurUnionData(own.get());
    mgr.updateCdTime(0.4f);
    mgr.updateCdTime(0.4f);
    EXPECT_EQ(own->getBuildingData(1)->cdTime, 5);
    mgr.updateCdTime(0.4f);  // 1.2 s: one second counted
    EXPECT_EQ(own->getBuildingData(1)->cdTime, 4);
    // The clock collects frame time and takes off at most one second per call. The 0.2 left over
    // plus 3.0 gives 3.2, so this call counts one and keeps 2.2. The two calls with 0.0 then take
    // it to 1.2 and 0.2, and the cool-down from 3 to 1.
    mgr.updateCdTime(3.0f);  // a long frame counts one second now
    EXPECT_EQ(own->getBuildingData(1)->cdTime, 3);
    mgr.updateCdTime(0.0f);  // and the rest later
    mgr.updateCdTime(0.0f);
    EXPECT_EQ(own->getBuildingData(1)->cdTime, 1);
    mgr.clearUnionData();
    EXPECT_EQ(mgr.getCurUnionData(), nullptr);
}

TEST(DataUnion, TablesAndTowerBonuses) {
    UnionMgr& mgr = *UnionMgr::instance();
    // The first row holds the column names and is not read as data. A row with too few cells is
    // passed over without making the whole load fail.
    ASSERT_TRUE(mgr.arrayToData({{"building", "level", "gem", "coin", "activity", "cd", "clear"},
                                 {"1", "2", "30", "4000", "5", "600", "12"},
                                 {"1", "3", "40"}}));
    ASSERT_NE(mgr.getUpgradeData(1, 2), nullptr);
    EXPECT_EQ(mgr.getUpgradeData(1, 2)->coin, 4000);
    EXPECT_EQ(mgr.getUpgradeData(1, 3), nullptr);  // short row skipped
    ASSERT_TRUE(mgr.arrayToUnionValueData({{"system", "level", "value"}, {"2", "1", "30"}}));
    EXPECT_EQ(mgr.getMax(2, 1), 30);
    // A missing limit reads -1, which keeps it distinct from a real limit of 0.
    EXPECT_EQ(mgr.getMax(2, 2), -1);
    EXPECT_FALSE(mgr.arrayToUnionValueData({}));
    // After level and honor the cells come in pairs of type and value. Row 1 ends after its third
    // type, so that pair gets the value 0 and the fourth pair has type 0. Short rows are accepted
    // here, unlike in the upgrade table.
    ASSERT_TRUE(mgr.arrayToSacrificeData({{"level", "honor", "t1", "v1", "t2", "v2", "t3"},
                                          {"1", "100", "2", "15", "5", "2.5", "5"},
                                          {"2", "200", "2", "16", "5", "3", "7", "0.5"}}));
    const UnionSacrificeData* first = mgr.getUnionSacrificeData(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bonuses[2].type, 5);
    EXPECT_DOUBLE_EQ(first->bonuses[2].value, 0.0);  // the missing value cell reads 0
    EXPECT_EQ(first->bonuses[3].type, 0);

    struct Case {
        int type;
        double value;
        const char* shown;
    };
    // The type decides the text. Type 2 is multiplied by 7, so 15 becomes 105. Types 5 and 36 are
    // percentages, with two decimals only when the value is not whole. Type 7 is shown as it is,
    // and types 37 and 0 give an empty text.
    for (const Case& c : std::vector<Case>{
             {2, 15, "105"}, {5, 2.5, "2.50%"}, {5, 3, "3%"}, {7, 12, "12"}, {36, 1, "1%"}, {37, 1, ""}, {0, 4, ""}}) {
        EXPECT_EQ(UnionSacrificeData::formatBonus(c.type, c.value), c.shown) << c.type;
    }
    // Gains of level 2 over level 1: type 2 by 1 (shown 7), type 5 by 0.5 (not shown).
    EXPECT_EQ(mgr.getUnionSacrificeData(2)->getPropertyCompareString(first), "+7\n");
    mgr.clearData();
    EXPECT_EQ(mgr.getUpgradeData(1, 2), nullptr);
}

}  // namespace
