/*
 * Tests the managers of the two boss modes, the world boss shared by many players and the single
 * boss, by feeding them server messages and frame times. A city reply opens the world event, later
 * infos and damage messages move its HP, and update runs the countdowns and polls for news. Boss
 * data and round ids are written into the same tables a normal chapter uses, which the fixture
 * therefore loads again afterwards. Outgoing requests are read from the socket queue and damage
 * numbers from a notification observer. The single-boss fixture builds on the world-boss one and
 * differs in the town type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/world/World.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "data/DataTestSupport.h"
#include "data/battle/AttDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "modes/arena/ArenaFixture.h"
#include "modes/boss/SingleBossMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "protocol/BossProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "town/Village.h"

namespace {

using arenatest::cachePlayer;
using arenatest::payloadOf;
using arenatest::takeQueued;

// A sample chapter whose first sub-chapter has two spawn channels.
constexpr int kTwoChannelSection = 105;

// Leaves the end flag unset, which the manager takes as a running event; a test that needs a
// finished one sets it itself.
pb::PbBossInfo info(std::int64_t hp, int monsterId, std::vector<int> tops = {}) {
    pb::PbBossInfo message;
    message.set_bosscolsetime(600);
    message.set_bossnowhp(hp);
    message.set_cdtimevalue(0);
    message.set_playercount(7);
    message.set_monsterid(monsterId);
    for (int id : tops) message.add_tops(id);
    return message;
}

// Gives the number fields values that differ from one another, so a field copied into the wrong
// member shows up in the checks. Callers change single fields on the returned message.
pb::PbBossCity city(std::int64_t hp, int monsterId) {
    pb::PbBossCity message;
    message.set_bossborntime(10);
    message.set_bossmaxhp(1'000'000);
    *message.mutable_bossinfo() = info(hp, monsterId);
    message.set_cityid(90001);
    message.set_burnlife(120);
    message.set_bossdatakey("key-1");
    message.set_citym2name("city_boss.m2");
    message.set_burnlifeuseheart(5);
    message.set_clearcduse(30);
    message.set_burnlifeusegem(12);
    message.set_sectionid(kTwoChannelSection);
    message.set_bosslevel(40);
    return message;
}

std::vector<int> commandsOf(const std::vector<pb::Command>& queued) {
    std::vector<int> ids;
    for (const pb::Command& command : queued) ids.push_back(command.cmd());
    return ids;
}

// A world-boss town with a fresh boss manager, the sample tables and nothing queued; put back afterwards.
class ModesWorldBoss : public ::testing::Test {
protected:
    void SetUp() override {
        // The sample tables have to be in place before the two chapter loads, which read from
        // them.
        datatest::useSampleTables();
        ASSERT_TRUE(ChapterMgr::instance().loadChapterDataFromFile());
        ASSERT_TRUE(ChapterMgr::instance().loadRoundDataFromFile());
        Village::instance()->setVillageType(Village::kWorldBossVillage);
        Village::instance()->setNeedReloadTable(false);
        boss.clean();
        boss.cleanBattleResult();
        // Forgetting the key makes the first city reply of a test count as a changed key, whatever
        // an earlier test loaded.
        boss.cleanBossDataKey();
        boss.resetBattleHurt();
        World::instance()->stats() = BattleStatistics{};
        // Collects the damage numbers the manager asks the screens to show. The lambda holds a
        // pointer to this fixture, so TearDown has to remove it before the object is gone.
        engine::NotificationCenter::instance().addObserver(this, WorldBossMgr::kDamageNotification,
                                                           [this](engine::Object* payload) {
                                                               if (auto* n = dynamic_cast<engine::Integer*>(payload))
                                                                   effects.push_back(n->value());
                                                           });
        takeQueued();
    }
    void TearDown() override {
        engine::NotificationCenter::instance().removeAllObservers(this);
        boss.clean();
        Village::instance()->setVillageType(Village::kNormalVillage);
        // The boss chapter tests overwrite channels and add rounds in the shared chapter tables;
        // loading both tables again removes those changes.
        ChapterMgr::instance().loadChapterDataFromFile();
        ChapterMgr::instance().loadRoundDataFromFile();
        ChapterMgr::instance().reset();
    }

    // Built before SetUp runs and destroyed after TearDown, so the socket and its cipher are there
    // for the whole test.
    arenatest::ArenaState state;
    WorldBossMgr& boss = *WorldBossMgr::instance();
    std::vector<std::int64_t> effects;
};

TEST_F(ModesWorldBoss, EnteringTheTownTakesTheCityAndItsFirstInfo) {
    const pb::PbBossCity reply = city(800'000, 1012);
    boss.loadBossCityWith(&reply);
    EXPECT_EQ(boss.getBossBornTime(), 10);
    EXPECT_EQ(boss.getBossMaxHp(), 1'000'000);
    EXPECT_EQ(boss.getBossNowHp(), 800'000);
    EXPECT_EQ(boss.getCityId(), 90001);
    EXPECT_EQ(boss.getBurn(), 120);
    EXPECT_EQ(boss.getBurnLifeUse(), 5);
    EXPECT_EQ(boss.getBurnLifeUseGem(), 12);
    EXPECT_EQ(boss.getClearCdUse(), 30);
    EXPECT_EQ(boss.getBossSectionId(), kTwoChannelSection);
    EXPECT_EQ(boss.getBossLevel(), 40);
    EXPECT_EQ(boss.getBossId(), 1012);
    EXPECT_EQ(boss.getPlayerCount(), 7);
    EXPECT_TRUE(boss.isDataKeyChanged());
    // The first info is no news of other players: no damage, no boss change.
    EXPECT_TRUE(boss.getDamageList().empty());
    EXPECT_FALSE(boss.isCurBossDeadth());
    EXPECT_FALSE(boss.isStart());

    // Sending the request also settles the changed key, so the data is not asked for again until a
    // reply brings another key.
    boss.requestBossData();
    EXPECT_FALSE(boss.isDataKeyChanged());
    EXPECT_EQ(commandsOf(takeQueued()), std::vector<int>{pb::CmdTypeBossData});

    // The same key again is no change; a negative level keeps the old one.
    pb::PbBossCity again = city(800'000, 1012);
    again.set_bosslevel(-1);
    boss.loadBossCityWith(&again);
    EXPECT_FALSE(boss.isDataKeyChanged());
    EXPECT_EQ(boss.getBossLevel(), 40);
    // A null reply leaves the state as it was; the city id from the reply before is still there.
    boss.loadBossCityWith(nullptr);
    EXPECT_EQ(boss.getCityId(), 90001);
}

TEST_F(ModesWorldBoss, CountdownsTakeAtMostOneSecondPerFrame) {
    const pb::PbBossCity reply = city(800'000, 1012);
    boss.loadBossCityWith(&reply);
    // Both countdowns give up one second although 2.5 have passed: 10 becomes 9 and 600 becomes
    // 599. The other 1.5 stay on the timer and are worked off by the next frames.
    boss.update(2.5f);
    EXPECT_EQ(boss.getBossBornTime(), 9);
    EXPECT_EQ(boss.getBossCloseTime(), 599);
    boss.update(0.1f);  // 1.5 left over, plus 0.1
    EXPECT_EQ(boss.getBossBornTime(), 8);
    boss.update(0.5f);  // 0.6 + 0.5
    EXPECT_EQ(boss.getBossBornTime(), 7);
    boss.update(0.5f);  // 0.1 + 0.5
    EXPECT_EQ(boss.getBossBornTime(), 7);
}

TEST_F(ModesWorldBoss, TheCoolDownRunsOutIntoARevival) {
    pb::PbBossCity reply = city(800'000, 1012);
    // With the opening countdown at 0, the cool-down is what keeps the battle from starting.
    reply.set_bossborntime(0);
    reply.mutable_bossinfo()->set_cdtimevalue(2);
    boss.loadBossCityWith(&reply);
    EXPECT_FALSE(boss.canStartBossBattle());
    // 1.1 takes one second off the 2 and leaves 0.1. The next 1.0 makes 1.1 again, which brings
    // the cool-down to 0 and the player back to life in the same frame.
    boss.update(1.1f);
    EXPECT_TRUE(boss.isDeadInTown());
    EXPECT_EQ(boss.getCDTime(), 1);
    boss.update(1.0f);
    EXPECT_EQ(boss.getCDTime(), 0);
    EXPECT_FALSE(boss.isDeadInTown()) << "the last second revives at once";
    EXPECT_TRUE(boss.canStartBossBattle());
    // Time that passes after the revival must not push the cool-down below 0.
    boss.update(1.5f);
    EXPECT_EQ(boss.getCDTime(), 0);
}

TEST_F(ModesWorldBoss, BossInfoQueuesTheOtherPlayersDamageAndNoticesANewBoss) {
    pb::PbBossCity reply = city(6'000'000'000, 1012);
    boss.loadBossCityWith(&reply);
    cachePlayer(41, "Ana");

    // A rise in HP is no damage, yet the new HP is kept. That is why the next drop is measured
    // from 6000000100 and comes to 5000000100.
    pb::PbBossInfo higher = info(6'000'000'100, 1012, {41});
    boss.refreshBossInfoWith(&higher);
    EXPECT_TRUE(boss.getDamageList().empty());
    EXPECT_EQ(boss.getTops(), std::vector<int>{41});
    EXPECT_TRUE(boss.isInfoRefreshed());
    // Player 41, the one entry of the ranking, is cached, so no record has to be fetched. Adding
    // the unknown 42 below changes that.
    EXPECT_FALSE(boss.needsTopsRefresh());

    // A drop above 32 bits stays whole.
    pb::PbBossInfo lower = info(1'000'000'000, 1012, {41, 42});
    boss.refreshBossInfoWith(&lower);
    EXPECT_EQ(boss.getDamageList(), std::vector<std::int64_t>{5'000'000'100});
    EXPECT_EQ(boss.getTops(), (std::vector<int>{41, 42})) << "each info replaces the ranking";
    EXPECT_TRUE(boss.needsTopsRefresh());
    EXPECT_FALSE(boss.isCurBossDeadth());

    // Only the uncached player is asked for.
    boss.refreshTops();
    const std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(commandsOf(sent), std::vector<int>{pb::CmdTypePlayerInfoList});
    const auto ids = payloadOf<pb::PbNumArray>(sent[0]);
    ASSERT_EQ(ids.num_size(), 1);
    EXPECT_EQ(ids.num(0), 42);
    cachePlayer(42, "Bo");
    boss.refreshTops();
    EXPECT_TRUE(takeQueued().empty());

    // The HP is unchanged and only the monster id differs; a new id alone means that the boss
    // before it is dead.
    pb::PbBossInfo next = info(1'000'000'000, 1013);
    boss.refreshBossInfoWith(&next);
    EXPECT_TRUE(boss.isCurBossDeadth());
}

TEST_F(ModesWorldBoss, TheDamageQueueIsReplayedEveryTwoSeconds) {
    const pb::PbBossCity reply = city(10'000, 1012);
    boss.loadBossCityWith(&reply);
    pb::PbAttackNums nums;
    nums.set_seqid(7'000'000'000);
    nums.add_attack(100);
    nums.add_attack(250);
    nums.set_monsterid(1012);

    // In the fight: one number for the sum, and the kept HP drops by it.
    boss.handleBossDamageList(5.0f, false);  // quiet: the timer does not run
    boss.loadBossDamage(&nums);
    EXPECT_EQ(boss.getSeqId(), 7'000'000'000) << "the sequence id keeps its 64 bits";
    EXPECT_FALSE(boss.bossHaveIsEnd());
    boss.handleBossDamageList(1.5f, false);
    EXPECT_TRUE(effects.empty());
    boss.handleBossDamageList(0.6f, false);
    // The two hits are shown as one negative number, 100 + 250 = 350, and 10000 - 350 leaves 9650.
    EXPECT_EQ(effects, std::vector<std::int64_t>{-350});
    EXPECT_EQ(boss.getBossNowHp(), 9'650);
    EXPECT_TRUE(boss.getDamageList().empty());

    // In town: the number only; the HP comes from the next info.
    boss.loadBossDamage(&nums);
    // The second argument stands for the town. The HP is left alone there, since the next info
    // brings the server's value and would otherwise count the same damage again.
    boss.handleBossDamageList(2.1f, true);
    EXPECT_EQ(effects, (std::vector<std::int64_t>{-350, -350}));
    EXPECT_EQ(boss.getBossNowHp(), 9'650);

    nums.set_isend(true);
    nums.set_monsterid(1013);
    boss.loadBossDamage(&nums);
    EXPECT_TRUE(boss.bossHaveIsEnd());
    EXPECT_TRUE(boss.isCurBossDeadth());
    // Nothing is compared after the null message; the call just has to return.
    boss.loadBossDamage(nullptr);
}

TEST_F(ModesWorldBoss, CleanEndsTheEventSoTheNextOneOpensAlive) {
    pb::PbBossCity reply = city(0, 1012);
    reply.mutable_bossinfo()->set_isend(true);
    boss.loadBossCityWith(&reply);
    ASSERT_TRUE(boss.bossHaveIsEnd());
    boss.clean();
    EXPECT_FALSE(boss.bossHaveIsEnd());
    EXPECT_EQ(boss.getBossId(), -1);
    // The cleaned cool-down is INT_MAX and not 0, so a manager without a reply does not look ready
    // for a fight.
    EXPECT_EQ(boss.getCDTime(), INT_MAX);
    EXPECT_EQ(boss.getCityId(), 0);
    EXPECT_TRUE(boss.getTops().empty());
    // A next event whose reply leaves the flag out is running.
    const pb::PbBossCity next = city(500, 1014);
    boss.loadBossCityWith(&next);
    EXPECT_FALSE(boss.bossHaveIsEnd());
}

TEST_F(ModesWorldBoss, TheFullRankingKeepsWholeValuesAndShares) {
    pb::PbAttackDesc desc;
    auto add = [&desc](int id, const char* name, std::int64_t value) {
        pb::PbAttackCount* row = desc.add_attackcount();
        row->set_playerid(id);
        row->set_name(name);
        row->set_attackvalue(value);
    };
    add(1, "Ana", 5'000'000'000);
    add(2, "Bo", 250);
    boss.refreshTopDesc(&desc);
    ASSERT_EQ(boss.getTopDesc().size(), 2u);
    // With a maximum of 0 the share is set to 0 instead of being divided.
    EXPECT_FLOAT_EQ(boss.getTopDesc()[0].percent, 0.0f) << "no maximum yet";

    boss.setBossMaxHp(10'000'000'000);
    // The shares are worked out when the rows are stored, so the same message is loaded again once
    // the maximum is known: 5000000000 of 10000000000 is 50 percent, and 250 is 0.0000025 percent.
    // The size stays at 2 because the rows are replaced, not added.
    boss.refreshTopDesc(&desc);
    ASSERT_EQ(boss.getTopDesc().size(), 2u);
    EXPECT_EQ(boss.getTopDesc()[0].name, "Ana");
    EXPECT_EQ(boss.getTopDesc()[0].attackValue, 5'000'000'000);
    EXPECT_FLOAT_EQ(boss.getTopDesc()[0].percent, 50.0f);
    EXPECT_FLOAT_EQ(boss.getTopDesc()[1].percent, 0.0000025f);
    // A null message keeps the old rows; it takes cleanTopDesc to empty the list.
    boss.refreshTopDesc(nullptr);
    EXPECT_EQ(boss.getTopDesc().size(), 2u);
    boss.cleanTopDesc();
    EXPECT_TRUE(boss.getTopDesc().empty());
}

TEST_F(ModesWorldBoss, TheBossSectionGetsOneChannelAndRoundPerStartDelay) {
    const pb::PbBossCity reply = city(500, 1012);
    boss.loadBossCityWith(&reply);
    pb::PbBossData data;
    // Three delays against two channels and, further down, two monster ids: the uneven numbers
    // show what happens when each list runs out.
    for (int delay : {0, 5, 9}) data.add_monstertimes(delay);
    data.set_superattack(321);
    // Has to come before handleWorldBossChapterData, which builds one round for each delay stored
    // here.
    boss.handleWorldBossData(data);
    EXPECT_EQ(boss.getSuperAttack(), 321);

    google::protobuf::RepeatedField<std::int32_t> ids;
    ids.Add(1011);
    ids.Add(1021);
    boss.handleWorldBossChapterData(&ids);

    ChapterMgr& chapters = ChapterMgr::instance();
    EXPECT_EQ(chapters.getCurChapter(), kTwoChannelSection);
    EXPECT_TRUE(Village::instance()->getNeedReloadTable());
    const SubChapter* sub = chapters.getSubChapterData(kTwoChannelSection, 0);
    ASSERT_NE(sub, nullptr);
    // The section had two channels: both are reset to the boss's rounds; the third delay has no channel.
    ASSERT_EQ(sub->mChannels.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const RoundChannelData& channel = sub->mChannels.at(i);
        EXPECT_EQ(channel.mState, RoundChannelData::kWaiting);
        EXPECT_EQ(channel.mCurRoundIndex, -1);
        EXPECT_EQ(channel.mStartDelay, i == 0 ? 0 : 5);
        EXPECT_EQ(channel.mLocationIds, std::vector<std::string>{"b"});
        // Channel i plays just the round 30000 + i, so the rounds the channel had in the table are
        // gone.
        EXPECT_EQ(channel.mRoundIds, std::vector<int>{30000 + i});
    }
    // Round i takes the id at place i. The third round has no id and gets 0, but it is still
    // created, although no channel refers to it.
    const int expected[] = {1011, 1021, 0};
    for (int i = 0; i < 3; ++i) {
        const RoundData* round = chapters.getRoundData(30000 + i);
        ASSERT_NE(round, nullptr) << i;
        EXPECT_EQ(round->mMonsterIds, std::vector<int>{expected[i]});
        EXPECT_EQ(round->mMonsterCounts, std::vector<int>{1});
    }

    // A table load, as a normal town does after a boss fight, drops every trace of it.
    ASSERT_TRUE(chapters.loadChapterDataFromFile());
    ASSERT_TRUE(chapters.loadRoundDataFromFile());
    EXPECT_EQ(chapters.getRoundData(30000), nullptr);
    // Looking up round 30000 alone would not show whether the channels were restored too, so the
    // first channel's round list is checked as well.
    EXPECT_NE(chapters.getSubChapterData(kTwoChannelSection, 0)->mChannels.at(0).mRoundIds, std::vector<int>{30000});
}

TEST_F(ModesWorldBoss, AMissingSectionLeavesTheChannelsAlone) {
    pb::PbBossCity reply = city(500, 1012);
    // The sample tables have no section 999, so there are no channels to reset. No round is made
    // then, and no reload of the tables is asked for.
    reply.set_sectionid(999);
    boss.loadBossCityWith(&reply);
    pb::PbBossData data;
    // One delay is given, so that an empty list is not the reason for the absent round.
    data.add_monstertimes(3);
    data.set_superattack(0);
    boss.handleWorldBossData(data);
    boss.handleWorldBossChapterData(nullptr);
    EXPECT_EQ(ChapterMgr::instance().getRoundData(30000), nullptr);
    EXPECT_FALSE(Village::instance()->getNeedReloadTable());
    EXPECT_EQ(boss.getBattleStyleId(), 0);
}

TEST_F(ModesWorldBoss, BossDataStandsInForTableRows) {
    pb::PbBossData data;
    pb::PbBossMonster* monster = data.add_monster();
    monster->set_id(9101);
    monster->set_name("Frost Giant");
    monster->set_passiveskills("3|4");
    // A monster's name and its values arrive in separate lists joined by id. This one has no row
    // among the values, so it never becomes a monster, while 9101 gets its name from one list and
    // its level and HP from the other.
    pb::PbBossMonster* orphan = data.add_monster();
    orphan->set_id(9102);
    orphan->set_name("No values");
    pb::PbBossMonsterValue* value = data.add_monstervalue();
    value->set_id(9101);
    value->set_monsterlevel(45);
    // Beyond 32 bits, so a narrowed HP would fail the check below.
    value->set_hpbasic(7'000'000'000);
    pb::PbBossItem* item = data.add_item();
    item->set_itemid(88001);
    item->set_itemname("Frost Shard");
    pb::PbBossAttack* attack = data.add_attack();
    attack->set_id(77001);
    attack->set_name("Frost Breath");
    pb::PbBossSkill* skill = data.add_skill();
    skill->set_skillid(66001);
    // A negative value is stored as it comes, not raised to 0.
    data.set_superattack(-5);
    data.add_monstertimes(4);
    data.add_monstertimes(8);
    boss.handleWorldBossData(data);

    const MonsterData* giant = MonsterDataMgr::instance().getMonster(9101);
    ASSERT_NE(giant, nullptr);
    EXPECT_EQ(giant->mName, "Frost Giant");
    EXPECT_EQ(giant->mLevel, 45);
    EXPECT_EQ(giant->mHp, 7'000'000'000);
    EXPECT_EQ(MonsterDataMgr::instance().getMonster(9102), nullptr);
    ASSERT_NE(ItemDataMgr::instance().getItemData(88001), nullptr);
    EXPECT_EQ(ItemDataMgr::instance().getItemData(88001)->itemName, "Frost Shard");
    ASSERT_NE(AttDataMgr::instance().getAttProp(77001), nullptr);
    EXPECT_NE(SkillDataMgr::instance().getSkillData(66001), nullptr);
    EXPECT_EQ(boss.getSuperAttack(), -5);
    EXPECT_EQ(boss.getMonsterTimes(), (std::vector<int>{4, 8}));
}

TEST_F(ModesWorldBoss, AFightStartsWithItsOwnDropsDamageAndUltraAttack) {
    pb::PbBossFightInfo first;
    first.add_itemdrops(501);
    first.add_itemdrops(502);
    boss.handleWorldBossItemDrops(&first);
    pb::PbBossFightInfo second;
    second.add_itemdrops(503);
    boss.handleWorldBossItemDrops(&second);
    EXPECT_EQ(boss.getItemDrops(), std::vector<int>{503}) << "the last fight's drops are gone";

    // Only positive damage is added up: 40 counts, while -5 and 0 leave the sum at 40.
    boss.addBattleHurt(40);
    boss.addBattleHurt(-5);
    boss.addBattleHurt(0);
    EXPECT_EQ(boss.getHurt(), 40);
    Village::instance()->setVillageType(Village::kNormalVillage);
    boss.addBattleHurt(40);
    EXPECT_EQ(boss.getHurt(), 40) << "only a boss town counts";
    Village::instance()->setVillageType(Village::kWorldBossVillage);

    for (int fight = 0; fight < 3; ++fight) {
        // Picks a new delay and clears the fired mark. If the mark stayed set, the second and
        // third fights would see no change from unfired to fired and count 0.
        boss.resetBossUltraAtt();
        const float delay = boss.getUltraAttTime();
        EXPECT_GE(delay, 30.0f);
        EXPECT_LE(delay, 39.0f);
        float elapsed = 0;
        int fired = 0;
        // 900 frames of 0.05 make 45 seconds, more than the longest delay of 39, so the attack
        // falls inside the loop and there is time left to catch a second one.
        for (int frame = 0; frame < 900; ++frame) {
            const bool before = boss.isUltraAttFired();
            boss.handleWorldBossUltraAtt(0.05f);
            elapsed += 0.05f;
            if (!before && boss.isUltraAttFired()) {
                ++fired;
                // The attack can come only on a frame, up to 0.05 after the delay; the rest of the
                // tolerance absorbs rounding in the summed time.
                EXPECT_NEAR(elapsed, delay, 0.06f);
            }
        }
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(ModesWorldBoss, TheResultCarriesKeyDamageSecondsAndPickedItems) {
    boss.setBossBattleKey("log-77");
    boss.addBattleHurt(1234);
    // The seconds are sent as a whole number with the fraction cut off, so 61.9 becomes 61, not
    // 62.
    World::instance()->stats().playTime = 61.9f;
    World::instance()->stats().pickedItemIds = {501, 503};
    boss.sendBattleHurtToServer();
    const std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(commandsOf(sent), std::vector<int>{pb::CmdTypeBossFightResult});
    const auto result = payloadOf<pb::PbBossResult>(sent[0]);
    EXPECT_EQ(result.fightvalue(), "log-77");
    EXPECT_EQ(result.attacknum(), 1234);
    EXPECT_EQ(result.attacksecond(), 61);
    EXPECT_EQ(std::vector<int>(result.dropitemids().begin(), result.dropitemids().end()), (std::vector<int>{501, 503}));

    pb::PbAttackBossLog log;
    log.set_attackvalue(1234);
    log.set_coinvalue(50);
    log.set_faithvalue(3);
    log.set_expvalue(80);
    boss.setBattleResult(&log);
    // The sequence id belongs to the damage messages of one fight. cleanBattleResult sets it back
    // to -1 together with the rewards.
    boss.setSeqId(9);
    EXPECT_EQ(boss.getCoinValue(), 50);
    EXPECT_EQ(boss.getReputationValue(), 3);
    boss.cleanBattleResult();
    EXPECT_EQ(boss.getAttackValue(), 0);
    EXPECT_EQ(boss.getExpValue(), 0);
    EXPECT_EQ(boss.getSeqId(), -1);
}

TEST_F(ModesWorldBoss, TheTownPollsEveryFiveSecondsUntilTheBossDies) {
    const pb::PbBossCity reply = city(500, 1012);
    boss.loadBossCityWith(&reply);
    boss.update(5.1f);  // whatever the last test left on the timer, this frame polls
    takeQueued();
    // 4.0 and 0.9 make 4.9, just short of the five seconds; the following 0.2 goes past them and
    // sends one request.
    boss.update(4.0f);
    boss.update(0.9f);
    EXPECT_TRUE(takeQueued().empty());
    boss.update(0.2f);
    EXPECT_EQ(commandsOf(takeQueued()), std::vector<int>{pb::CmdTypeBossInfo});
    boss.setCurBossDeadth(true);
    // Eight seconds are more than a full polling period, so silence here comes from the dead boss
    // and not from the timer.
    for (int i = 0; i < 4; ++i) boss.update(2.0f);
    EXPECT_TRUE(takeQueued().empty());
}

// Runs the world-boss setup first and then changes the town. The other way round, the base would
// put the world-boss town back, and BossFightState::current would not give the single boss.
class ModesSingleBoss : public ModesWorldBoss {
protected:
    void SetUp() override {
        ModesWorldBoss::SetUp();
        Village::instance()->setVillageType(Village::kSingleBossVillage);
    }
    SingleBossMgr& single = *SingleBossMgr::instance();
};

// The fallen characters are the one part that varies between calls. The gem price of 50 differs on
// purpose from the 88 that the manager reports.
pb::PbSBossInfo enter(std::vector<int> dead) {
    pb::PbSBossInfo message;
    message.set_bosslevel(30);
    message.set_bosshp(90'000);
    message.set_burnheart(110);
    message.set_nowhp(45'000);
    message.set_monsterid(1101);
    for (int job : dead) message.add_deadcharacter(job);
    message.set_sbosscityid(90002);
    message.set_styleid(1);
    message.set_citym2name("city_sboss.m2");
    message.set_sectionid(kTwoChannelSection);
    message.set_burnheartgem(50);
    return message;
}

TEST_F(ModesSingleBoss, TheEnterReplyOverwritesTheBossAndItsFallenCharacters) {
    const pb::PbSBossInfo first = enter({2, 3});
    single.handleBossEnter(&first);
    EXPECT_EQ(single.getCityId(), 90002);
    EXPECT_EQ(single.getBossId(), 1101);
    EXPECT_EQ(single.getBossLevel(), 30);
    EXPECT_EQ(single.getBossMaxHp(), 90'000);
    EXPECT_EQ(single.getBossNowHp(), 45'000);
    EXPECT_EQ(single.getBurn(), 110);
    EXPECT_EQ(single.getCityM2Name(), "city_sboss.m2");
    EXPECT_EQ(single.getBossSectionId(), kTwoChannelSection);
    EXPECT_EQ(single.getBurnLifeUse(), 88);
    EXPECT_EQ(single.getBurnLifeUseGem(), 88) << "whatever the reply says";
    EXPECT_TRUE(single.isCharacterDead(2));
    EXPECT_FALSE(single.isCharacterDead(1));
    ASSERT_NE(single.getEnterInfo(), nullptr);
    // The reply itself is kept as received, so its own gem price of 50 can still be read here.
    EXPECT_EQ(single.getEnterInfo()->burnheartgem(), 50);

    single.clean();
    EXPECT_EQ(single.getBossId(), 1101) << "clean keeps the boss until the next reply";
    // A null reply changes nothing, so the characters that fell in the first reply are still
    // marked.
    single.handleBossEnter(nullptr);
    EXPECT_TRUE(single.isCharacterDead(3));
    const pb::PbSBossInfo second = enter({3});
    // The list of fallen characters is replaced, not merged: 2 was in the first reply only and is
    // free again, while 3 is in both.
    single.handleBossEnter(&second);
    EXPECT_FALSE(single.isCharacterDead(2));
    EXPECT_TRUE(single.isCharacterDead(3));
    EXPECT_EQ(BossFightState::current(), &single);
}

TEST_F(ModesSingleBoss, OwnHitsAloneMoveTheHpAndTheUltraAttackComesAtSixSeconds) {
    const pb::PbSBossInfo reply = enter({});
    single.handleBossEnter(&reply);
    // 45000 - 50000 gives -5000. The manager does not stop at 0; the HP bar limits the share it
    // draws by itself.
    single.decreaseBossHp(50'000, false);
    EXPECT_EQ(single.getBossNowHp(), -5'000) << "the HP may go below zero";
    single.resetBattleHurt();
    single.addBattleHurt(70);
    EXPECT_EQ(single.getHurt(), 70);
    for (int fight = 0; fight < 2; ++fight) {
        single.resetBossUltraAtt();
        // 5.9 seconds are not enough and 0.1 more brings the six. The ten seconds after that leave
        // the mark set, and the second round shows that resetBossUltraAtt clears both the mark and
        // the elapsed time.
        single.updateInGameStage(5.9f);
        EXPECT_FALSE(single.isUltraAttFired());
        single.updateInGameStage(0.1f);
        EXPECT_TRUE(single.isUltraAttFired());
        single.updateInGameStage(10.0f);
        EXPECT_TRUE(single.isUltraAttFired());
    }

    single.setBossBattleKey("s-log");
    single.sendBattleHurtToServer();
    const std::vector<pb::Command> sent = takeQueued();
    // The result has the same message type as in the world-boss fight, but it goes out under its
    // own command.
    ASSERT_EQ(commandsOf(sent), std::vector<int>{pb::CmdTypeSingleBossFinish});
    EXPECT_EQ(payloadOf<pb::PbBossResult>(sent[0]).attacknum(), 70);

    pb::NumCmdObj burn;
    burn.set_numvalue(130);
    // The return value tells whether the burn has risen: 110 to 130 does, 130 again does not, and
    // the drop to 100 does not either. The new value is taken in each case, as the last check
    // shows.
    EXPECT_TRUE(single.setBurn(&burn));
    EXPECT_FALSE(single.setBurn(&burn));
    burn.set_numvalue(100);
    EXPECT_FALSE(single.setBurn(&burn));
    EXPECT_EQ(single.getBurn(), 100);
}

}  // namespace
