/*
 * Checks how the UserData singleton takes in server status messages and answers questions about
 * them. A test usually fills a message from bareStatus, adds the optional fields it cares about,
 * parses it and reads the stored status back. The main rule under test is what happens to a field
 * the message leaves out: depending on the field it becomes unknown, keeps its old value or takes
 * the protocol default. The data outlives each test, so the fixture cleans it on both sides.
 */
#include <gtest/gtest.h>

#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

namespace {

// A status with every required field set and the optional ones left out.
pb::PlayerStatus bareStatus() {
    pb::PlayerStatus s;
    s.set_playerid(77);
    s.set_basicenergy(30);
    s.set_extraenergy(5);
    s.set_revivalnum(2);
    s.set_chargegem(100);
    s.set_coin(5000);
    s.set_level(12);
    s.set_teamleaderid(1);
    s.set_lastcityid(2);
    // The two experience values lie beyond the 32-bit range, so a narrowing anywhere on their way
    // into the stored status would be noticed.
    s.set_teamexp(1234567890123LL);
    s.set_viplevel(3);
    s.set_nextlevelreqexp(9000000000LL);
    s.set_faithnum(40);
    s.set_honor(60);
    s.set_updateequcd(15);
    s.set_updateequallow(false);
    s.set_donatetimesleft(4);
    s.set_pvptimesleft(6);
    s.set_giftgem(25);
    s.set_enerybuytimes(1);
    s.set_alchemytimes(2);
    s.set_maxenergy(80);
    s.set_luckboxfreetime(300);
    s.set_achievement(true);
    s.set_maxcharacterlevel(40);
    return s;
}

class DataUserData : public ::testing::Test {
protected:
    void SetUp() override { UserData::instance()->clean(); }
    void TearDown() override { UserData::instance()->clean(); }
    // Refers to the singleton itself, so a change made through it remains until the next clean.
    UserData& data = *UserData::instance();
};

TEST_F(DataUserData, CleanGivesTheLoggedOutValues) {
    pb::PlayerStatus s = bareStatus();
    // Fields are first given values that differ from the cleaned ones. Without that, the checks
    // below would also pass if clean did nothing.
    s.set_transportrobbery(3);
    s.set_dailycheckflag(true);
    data.parseUserData(&s);
    data.setName("Ayla");
    data.addJob(0);
    data.clean();
    const auto& st = data.status();
    EXPECT_EQ(st.playerId, -1);
    EXPECT_EQ(st.coin, 0);
    EXPECT_EQ(st.transportRobbery, 0);
    EXPECT_EQ(st.undeadTowerFreeReward, 0);
    // The cleaned value depends on the field: counts such as coin go to 0, while others go to -1,
    // and updateEquAllow becomes true.
    EXPECT_EQ(st.nextOLReward, -1);
    EXPECT_EQ(st.updateEquCd, -1);
    EXPECT_TRUE(st.updateEquAllow);
    EXPECT_FALSE(st.dailyCheckFlag);
    EXPECT_EQ(data.getName(), "");
    EXPECT_TRUE(data.getJobArray().empty());
    EXPECT_EQ(data.getTeamSlot(0), -1);
    EXPECT_EQ(data.getTeamSlot(5), -1);
    // After a clean the points up to 7 are open and point 8 is locked, until a troop status
    // arrives.
    EXPECT_TRUE(data.isUnlockPoint(7));
    EXPECT_FALSE(data.isUnlockPoint(8));
}

TEST_F(DataUserData, AbsentFieldsAreCopiedUnknownOrKept) {
    pb::PlayerStatus first = bareStatus();
    // The first message sets optional fields that the second leaves out, so each stored value
    // afterwards shows which rule its field follows.
    first.set_nextolreward(9);
    first.set_dailycheckflag(true);
    first.set_nextvipreqgem(500);
    first.set_transportrobberycd(70);
    first.set_classicbattle(4);
    first.add_followmonsterid(11);
    first.add_followmonsterid(12);
    first.add_trainingcharacter(2);
    data.parseUserData(&first);
    EXPECT_EQ(data.status().nextOLReward, 9);
    EXPECT_EQ(data.status().teamExp, 1234567890123LL);
    EXPECT_EQ(data.status().nextLevelReqExp, 9000000000LL);

    pb::PlayerStatus second = bareStatus();
    // The list fields follow the newest message entirely: followers 11 and 12 give way to 13, and
    // the training list, which is not sent this time, becomes empty.
    second.add_followmonsterid(13);
    data.parseUserData(&second);
    const auto& st = data.status();
    EXPECT_EQ(st.nextOLReward, -1);      // unknown
    EXPECT_EQ(st.transportRobbery, -1);  // unknown, though clean gave 0
    EXPECT_EQ(st.undeadTowerFreeReward, -1);
    EXPECT_TRUE(st.dailyCheckFlag);  // kept
    EXPECT_EQ(st.nextVipReqGem, 500);
    EXPECT_EQ(st.transportRobberyCd, 70);
    EXPECT_EQ(st.classicBattle, 4);
    EXPECT_EQ(st.unionId, 0);                                     // copied default
    EXPECT_EQ(data.getFollowMonsterIds(), std::vector<int>{13});  // replaced, not merged
    EXPECT_TRUE(st.trainingList.empty());
    EXPECT_FALSE(data.isInTraining(2));
}

TEST_F(DataUserData, CurrenciesAndGems) {
    const pb::PlayerStatus status = bareStatus();
    data.parseUserData(&status);
    struct Case {
        int type;
        int value;
    };
    // Each value in bareStatus behind a supported type is different, so a mix-up of two currencies
    // would show. Types without a stored amount, including negative ones, read 0 instead of
    // failing.
    for (const Case& c : std::vector<Case>{{1, 5000},
                                           {2, 100},
                                           {3, 40},
                                           {10, 2},
                                           {11, 60},
                                           {13, 30},
                                           {99, 25},
                                           {4, 0},
                                           {12, 0},
                                           {20, 0},
                                           {26, 0},
                                           {-3, 0}}) {
        EXPECT_EQ(data.getCurrencyValue(c.type), c.value) << c.type;
    }
    EXPECT_EQ(data.getAllGem(), 125);
    EXPECT_EQ(data.getGem(), 125);
    // getGiftGem returns the sum of 100 charged and 25 gift gems, just like the two getters above.
    // The gift part alone is read through currency type 99.
    EXPECT_EQ(data.getGiftGem(), 125);
    EXPECT_TRUE(data.hasEnoughCurrency(2, 125));  // charged and gift together
    // Type 2 is checked against the sum of 125, although getCurrencyValue gives 100 for it. An
    // amount equal to the balance is enough; one more is not.
    EXPECT_FALSE(data.hasEnoughCurrency(2, 126));
    EXPECT_TRUE(data.hasEnoughCurrency(1, 5000));
    EXPECT_FALSE(data.hasEnoughCurrency(10, 1));  // revival is no payment currency
    // Basic and extra energy added up: 30 + 5.
    EXPECT_EQ(data.getTotalEnergy(), 35);
}

TEST_F(DataUserData, TroopPointsTeamSlotsAndTransport) {
    EXPECT_TRUE(data.isUnlockPoint(0));
    EXPECT_FALSE(data.isUnlockPoint(-1));
    EXPECT_FALSE(data.isUnlockPoint(9));
    pb::PlayerCharacterStatus troop;
    // Point n reads entry n - 1. The first entry is false, so point 1 is locked, while the second
    // and eighth open points 2 and 8. The list holds more entries than there are points checked
    // here.
    for (bool b : {false, true, false, false, false, false, false, true, true, true}) troop.add_troopstatus(b);
    data.setTroopStatus(troop);
    EXPECT_FALSE(data.isUnlockPoint(1));
    EXPECT_TRUE(data.isUnlockPoint(2));
    EXPECT_TRUE(data.isUnlockPoint(8));
    pb::PlayerCharacterStatus shortTroop;
    shortTroop.add_troopstatus(true);
    data.setTroopStatus(shortTroop);  // the missing entries are locked
    EXPECT_TRUE(data.isUnlockPoint(1));
    EXPECT_FALSE(data.isUnlockPoint(2));

    // Fighters fill the slots from 0 and reserves from 3. With two fighters and one reserve, slots
    // 2 and 4 stay at -1. Zero is a valid character, so it cannot mark an empty slot.
    pb::CharacterStatus team;
    team.add_fights(2);
    team.add_fights(0);
    team.add_reserve(1);
    data.setTeamList(team);
    EXPECT_EQ(data.getTeamSlot(0), 2);
    EXPECT_EQ(data.getTeamSlot(1), 0);
    EXPECT_EQ(data.getTeamSlot(2), -1);
    EXPECT_EQ(data.getTeamSlot(3), 1);
    EXPECT_EQ(data.getTeamSlot(4), -1);

    EXPECT_FALSE(data.canTransportMission());  // -1 after clean
    pb::PlayerStatus s = bareStatus();
    s.set_transportmission(0);
    s.set_transportrobbery(0);
    data.parseUserData(&s);
    EXPECT_FALSE(data.canTransportMission());
    // One remaining robbery is enough even with no missions left. Counts of 0 and the unknown -1
    // both mean that nothing can be started.
    s.set_transportrobbery(1);
    data.parseUserData(&s);
    EXPECT_TRUE(data.canTransportMission());
}

TEST_F(DataUserData, TownEntryAndDebugText) {
    pb::PlayerStatus s = bareStatus();
    s.set_transporttime(8);
    s.set_unionname("Ash");
    data.parseUserData(&s);
    // The town message sets only some fields. The online reward still reads -1 afterwards, and the
    // transport time from the earlier status is untouched.
    pb::PbPlayerCityInfo city;
    city.set_updateequcd(3);
    city.set_updateequallow(true);
    city.set_fastbattlesecond(42);
    city.set_opitemshowopen(true);
    data.refreshDataGotoVillage(&city);
    EXPECT_EQ(data.status().nextOLReward, -1);
    EXPECT_EQ(data.status().transportTime, 8);  // kept here
    EXPECT_FLOAT_EQ(data.status().fastBattleSecond, 42.0f);
    EXPECT_TRUE(data.status().opItemShowOpen);

    pb::PlayerStatus next = bareStatus();
    next.set_coin(4900);
    next.set_unionname("Oak");
    // Compares the stored status with the given message without a parse in between, so the old
    // values stand left of the arrow.
    const std::string desc = data.getPlayerStatusDesc(&next);
    // The 13 characters cover the whole id line, its line break and the first letter of the next
    // line. The id is printed once, without an arrow.
    EXPECT_EQ(desc.substr(0, 13), "playerID:77\nB");
    EXPECT_NE(desc.find("Coin:5000->4900\n"), std::string::npos);
    // An unchanged value is listed too, with the same number on both sides.
    EXPECT_NE(desc.find("TeamExp:1234567890123->1234567890123\n"), std::string::npos);
    EXPECT_NE(desc.find("UnionName:Ash->Oak\n"), std::string::npos);
}

}  // namespace
