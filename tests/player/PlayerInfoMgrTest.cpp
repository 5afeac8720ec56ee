/*
 * Follows the character roster from locked defaults through server updates to team queries, the
 * viewed player and the battle buffers. Jobs listed in UserData become rows in PlayerInfoMgr, the
 * locked rows are filled with defaults, and server messages then update the rows by job. The order
 * matters: jobs first, then the rows, then the defaults. These managers are singletons, so what a
 * test fills must be emptied again. The last test takes the defaults from monster models instead
 * of a source supplied by the test.
 */
#include <gtest/gtest.h>

#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterRecords.h"
#include "player/PlayerAbilityMgr.h"
#include "player/PlayerExtraAttMgr.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

namespace {

// Builds a server message for one job. Status and index place the character in a team, and power
// is the combat power that later updates are compared with.
pb::PlayerCharacterInfo character(int job, int level, int status, int index, int power) {
    pb::PlayerCharacterInfo c;
    c.set_characherid(job);
    c.set_exp(50);
    c.set_nextlevelreqexp(400);
    c.set_level(level);
    c.set_status(status);
    c.set_idx(index);
    // Walks over pointers to the setters, so the ten equipment fields are explicitly present with
    // 0 and only the weapon gets an id and level.
    for (auto set : {&pb::PlayerCharacterInfo::set_helmentid, &pb::PlayerCharacterInfo::set_helmentlevel,
                     &pb::PlayerCharacterInfo::set_necklaceid, &pb::PlayerCharacterInfo::set_necklacelevel,
                     &pb::PlayerCharacterInfo::set_armorid, &pb::PlayerCharacterInfo::set_armorlevel,
                     &pb::PlayerCharacterInfo::set_ringid, &pb::PlayerCharacterInfo::set_ringlevel,
                     &pb::PlayerCharacterInfo::set_shoeid, &pb::PlayerCharacterInfo::set_shoelevel}) {
        (c.*set)(0);
    }
    c.set_weaponid(3100 + job);
    c.set_weaponlevel(level);
    c.set_hp(900);
    c.set_blockvalue(7);
    c.set_charactervalue(power);
    c.set_eququality(3);
    return c;
}

// Three jobs, listed 0, 1, 2; job 2 is never unlocked by the server.
class DataRoster : public ::testing::Test {
protected:
    void SetUp() override {
        UserData::instance()->clean();
        // The jobs must be known before createNewPlayerInfo, which makes one row for each of them.
        for (int job : {0, 1, 2}) UserData::instance()->addJob(job);
        // Stands in for the player models, so the expected numbers do not depend on a monster
        // table. HP and weapon include the position, which shows that each row got its own
        // defaults.
        mgr.setDefaultsSource([](int position, PlayerInfo::LockedDefaults& out) {
            out.level = 1;
            out.hp = 100 + position;
            out.velocityX = 180;
            out.gravity = 650.0f;
            out.weapon = 3000 + position;
            out.attack = 21;
            out.defenseBasic = 8;
            out.hasSkillAttack = position != 1;  // the model of position 1 names an unknown skill
            out.skillAttack = 44;
            out.blockValue = 3;
            return true;
        });
        mgr.createNewPlayerInfo();
        mgr.initDefaultInfoForlockedPlayer();
    }
    void TearDown() override {
        // Removes the test's source; otherwise the model test at the end would get these numbers
        // instead of the models' own.
        mgr.setDefaultsSource(nullptr);
        mgr.cleanPlayerInfo();
        mgr.cleanOtherPlayerInfo();
        UserData::instance()->clean();
    }
    PlayerInfoMgr& mgr = *PlayerInfoMgr::instance();
};

TEST_F(DataRoster, LockedCharactersShowTheirModelDefaults) {
    EXPECT_EQ(mgr.getCount(), 3);
    EXPECT_TRUE(mgr.needsRebuild());
    const PlayerInfo& locked = *mgr.getPlayerInfo(2);
    EXPECT_FALSE(locked.unlocked);
    EXPECT_FALSE(mgr.isJobUnlocked(2));
    EXPECT_FALSE(mgr.isJobUnlocked(9));
    // Not supplied by the source above, so 200 comes from the roster's own defaults; the same goes
    // for the four mp values below.
    EXPECT_EQ(locked.nextLevelReqExp, 200);
    // 100 + position 2.
    EXPECT_EQ(locked.hp, 102);
    EXPECT_EQ(locked.weapon.id, 3002);
    EXPECT_EQ(locked.weapon.level, 1);
    EXPECT_EQ(locked.attack, 21);
    EXPECT_EQ(locked.attackSkill, 44);
    EXPECT_EQ(mgr.getPlayerInfo(1)->attackSkill, 0);  // unknown skill keeps the member
    // The model's horizontal velocity becomes the character's move speed.
    EXPECT_FLOAT_EQ(locked.moveSpeed, 180.0f);
    EXPECT_EQ(std::vector<int>({locked.mpResume, locked.mpAttack, locked.mpDefense, locked.mpAddOnStart}),
              std::vector<int>({12, 1, 2, 20}));
}

TEST_F(DataRoster, ServerUpdatesUnlockAndReportLevelUpsAfterTheFirst) {
    auto first = character(0, 5, 1, 0, 0);
    mgr.updatePlayerInfoBy(&first);
    // The reference stays in use across the updates below, which change the row in place.
    PlayerInfo& info = *mgr.getPlayerInfo(0);
    EXPECT_TRUE(info.unlocked);
    EXPECT_FALSE(info.levelUp);  // the first update never reports one
    EXPECT_EQ(info.combatPowerChange, 0);
    EXPECT_EQ(info.weapon.id, 3100);
    EXPECT_EQ(info.equipQuality, 3);
    EXPECT_FLOAT_EQ(info.moveSpeed, 180.0f);  // never overwritten by the server
    EXPECT_EQ(info.mpResume, 12);

    // Raises the power from 0 to 1000. No change is reported, because a difference counts only
    // when the old power was not 0.
    auto powered = character(0, 5, 1, 0, 1000);
    mgr.updatePlayerInfoBy(&powered);
    EXPECT_EQ(info.combatPowerChange, 0);  // the old power was 0
    // Level 5 to 7 reports a level-up, and the power change is 1250 - 1000 = 250.
    auto second = character(0, 7, 1, 0, 1250);
    mgr.updatePlayerInfoBy(&second);
    EXPECT_TRUE(info.levelUp);
    EXPECT_EQ(info.combatPowerChange, 250);

    auto stranger = character(8, 1, 1, 0, 1);
    mgr.updatePlayerInfoBy(&stranger);  // not in the roster: logged, nothing added
    EXPECT_EQ(mgr.getPlayerInfo(8), nullptr);
}

TEST_F(DataRoster, TeamQueriesPartnersAndCombatPower) {
    // Jobs 0 and 1 share index 2 but have statuses 1 and 2; that shared index is what makes them
    // partners.
    auto a = character(0, 5, 1, 2, 300);
    auto b = character(1, 5, 2, 2, 500);
    mgr.updatePlayerInfoBy(&a);
    mgr.updatePlayerInfoBy(&b);
    EXPECT_EQ(mgr.getPartner(0, true), 1);
    EXPECT_EQ(mgr.getPartner(1, true), 0);
    EXPECT_EQ(mgr.getPartner(2, true), -1);  // team status 0
    EXPECT_EQ(mgr.getPartner(5, true), -1);
    // Only the character with status 1 is listed here, while the unlocked list holds both.
    EXPECT_EQ(mgr.getTeamJob(), std::vector<int>{0});
    EXPECT_EQ(mgr.getUnlockedJobs(), std::vector<int>({0, 1}));
    EXPECT_EQ(mgr.getPlayerInfo(2, 2)->job, 1);
    EXPECT_EQ(mgr.getPlayerInfo(1, 0), nullptr);

    // A value no job has, so the check after the call proves that the job of the strongest
    // character was written to it.
    int job = -7;
    EXPECT_EQ(UserData::instance()->getMaxCombatPower(job), 500);
    EXPECT_EQ(job, 1);
    // 300 + 500: both team members count, whether their status is 1 or 2.
    EXPECT_EQ(UserData::instance()->getTeamCombatPower(), 800);
}

TEST_F(DataRoster, ViewedPlayerAndBattleBuffers) {
    auto viewed = character(1, 9, 1, 0, 10);
    // The viewed player goes into a roster of its own, which is queried through separate calls.
    mgr.initOtherPlayerInfoBy(&viewed);
    EXPECT_TRUE(mgr.getOtherPlayerInfo(1)->unlocked);
    EXPECT_EQ(mgr.getOtherPlayerInfo(1)->level, 9);
    EXPECT_EQ(mgr.getPartner(1, false), -1);  // its partner slot is empty in the viewed roster

    pb::FightInfo fight;
    auto* buffer = fight.add_characterbuffer();
    buffer->set_id(1);
    buffer->set_attackbasic(70);
    buffer->add_extraatt()->set_extratype(4);
    mgr.setBattlePlayerBuffer(&fight);
    fight.mutable_characterbuffer(0)->set_attackbasic(1);  // the held copy is independent
    ASSERT_NE(mgr.getBattlePlayerBuffer(1), nullptr);
    EXPECT_EQ(mgr.getBattlePlayerBuffer(1)->attackbasic(), 70);
    EXPECT_EQ(mgr.getBattlePlayerBuffer(2), nullptr);

    // Cleaning does not leave the abilities empty: it brings back built-in ones, which the next
    // checks read for job 1.
    PlayerAbilityMgr::instance()->clean();
    ASSERT_NE(PlayerAbilityMgr::instance()->getAbilityData(1), nullptr);
    EXPECT_EQ(PlayerAbilityMgr::instance()->getAbilityData(1)->skillId, 2002102);
    EXPECT_FLOAT_EQ(PlayerAbilityMgr::instance()->getAbilityData(1)->abilityValue, 240.0f);
    PlayerExtraAttMgr::instance()->clean();
    // Passes the fight's buffer on to both managers, the ability to one and the extra attributes
    // to the other.
    mgr.updatePlayerBuffer(mgr.getBattlePlayerBuffer(1));
    // The fight message carried no ability, so the built-in skill gives way to 0.
    EXPECT_EQ(PlayerAbilityMgr::instance()->getAbilityData(1)->skillId, 0);  // replaced by the fight's
    ASSERT_EQ(PlayerExtraAttMgr::instance()->getPlayerExtraAtt(1).size(), 1u);
    EXPECT_EQ(PlayerExtraAttMgr::instance()->getPlayerExtraAtt(1)[0]->extraType, 4);
    // The fixture's TearDown does not touch these two managers, so they are cleaned here.
    PlayerAbilityMgr::instance()->clean();
    PlayerExtraAttMgr::instance()->clean();
}

}  // namespace

namespace {

// Without a test source the defaults come from the job's own player model (60000 + job): its first attack entry
// truncated, and a model without attacks shows attack 0.
TEST(DataRosterModels, LockedDefaultsComeFromTheJobsPlayerModel) {
    MonsterData model;
    model.mId = MonsterDataMgr::kPlayerModelBase + 4;
    model.mLevel = 3;
    // Larger than 32 bits can hold, so the check below fails if the HP is narrowed on the way.
    model.mHp = 5000000000LL;
    model.mVelocityX = 170;
    model.mWeapon = 3104;
    // The first entry counts, cut to a whole number: 33.9 becomes 33, not 34, and the 50 is
    // ignored.
    model.mAttack = {{3104, 33.9f}, {3105, 50.0f}};
    model.mDefenseBasic = 9;
    model.mSkill = -7;  // no such skill: the skill attack keeps its value
    MonsterDataMgr::instance().addMonsterData(model);
    // Only the id is set, so its attack list is empty and job 5 must show attack 0.
    MonsterData bare;
    bare.mId = MonsterDataMgr::kPlayerModelBase + 5;
    MonsterDataMgr::instance().addMonsterData(bare);

    UserData::instance()->clean();
    for (int job : {5, 4}) UserData::instance()->addJob(job);  // listed out of order: rows follow the job
    PlayerInfoMgr& mgr = *PlayerInfoMgr::instance();
    mgr.createNewPlayerInfo();
    // No source is set at this point, so the defaults are read from the two models added above.
    // Both must be in the table before this call.
    mgr.initDefaultInfoForlockedPlayer();
    const PlayerInfo& four = *mgr.getPlayerInfo(4);
    EXPECT_EQ(four.level, 3);
    EXPECT_EQ(four.hp, 5000000000LL);
    EXPECT_EQ(four.weapon.id, 3104);
    EXPECT_EQ(four.attack, 33);
    EXPECT_EQ(four.attackSkill, 0);
    EXPECT_FLOAT_EQ(four.moveSpeed, 170.0f);
    EXPECT_EQ(mgr.getPlayerInfo(5)->attack, 0);
    // There is no fixture here, so the test empties the roster and the job list itself.
    mgr.cleanPlayerInfo();
    UserData::instance()->clean();
}

}  // namespace
