/*
 * Checks the battle world's own bookkeeping without a map: the seeded fight random, win and lose
 * flags, the reward box, equipment rules, combo and freeze timers, team queries and the release of
 * units. The world is one object for the whole process, so each test begins by clearing the
 * chapter and initialising again, and ends by clearing once more. Units are built by a fixture
 * helper and take part only after a test puts them into a slot or adds them. Messages logged by
 * the world are captured where they are the sign of a fallback.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/unit/Model.h"
#include "battle/world/HurtStatisticsMgr.h"
#include "battle/world/World.h"
#include "data/DataTestSupport.h"
#include "modes/chapter/ChapterMgr.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace {

// A fresh world state for each test; the world itself lives for the process.
class BattleWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world = World::instance();
        // No chapter is being fought unless a test says so.
        ChapterMgr::instance().setCurChapter(0);
        world->cleanChapter();
        world->initWorld();
    }
    void TearDown() override { world->cleanChapter(); }

    // Builds a living unit with 10 HP at height 100. The world does not know it yet: the caller
    // puts it into a member slot, the reserves or the model list.
    engine::Ref<Model> unit(int id, int type, int camp, float x) {
        engine::Ref<Model> u = Model::create();
        u->initWithID(id, OBJ_TYPE_NONE);
        u->setType(type);
        u->setCamp(camp);
        u->setPosition(x, 100);
        u->setHP(10);
        return u;
    }

    // Points at the process-wide world and does not own it.
    World* world = nullptr;
};

TEST_F(BattleWorld, FightRandomDrawsOnlyStrictlyBetweenZeroAndOne) {
    world->setRandomSeed(7);
    EXPECT_EQ(world->getFightRandomLastResult(), -1);
    EXPECT_TRUE(world->fightRandom(1.0f));
    EXPECT_TRUE(world->fightRandom(1.5f));
    EXPECT_FALSE(world->fightRandom(0));
    EXPECT_FALSE(world->fightRandom(-0.2f));
    // Chances of 1 or more and of 0 or less are answered without a draw. The count matters because
    // a needless draw would shift every later result of the same seed.
    EXPECT_EQ(world->getFightRandomCount(), 0);
    // Seed 7 draws 1205, 8532, 8305 (mod 10000): |(s × 2147483353 + 2147483137) mod 2147483629| step by step.
    EXPECT_TRUE(world->fightRandom(0.5f));
    // A draw succeeds when it lies below the chance times 10000: 1205 is below 5000, 8532 is not
    // below 8500, and 8305 is below 8400.
    EXPECT_EQ(world->getFightRandomLastResult(), 1205);
    EXPECT_FALSE(world->fightRandom(0.85f));
    EXPECT_EQ(world->getFightRandomLastResult(), 8532);
    EXPECT_TRUE(world->fightRandom(0.84f));
    EXPECT_EQ(world->getFightRandomCount(), 3);
    world->setRandomSeed(7);
    EXPECT_EQ(world->getFightRandomCount(), 0);
    // Seeding also clears the last result, and -1 stands for no draw yet, as a draw gives 0 to
    // 9999.
    EXPECT_EQ(world->getFightRandomLastResult(), -1);
}

TEST_F(BattleWorld, TwoWorldsSeededAlikeDrawAlike) {
    // The chance 0.00005 is only half of one step in 10000, but it is above zero and so still uses
    // up a draw. That is why six chances make a count of six.
    const std::vector<float> chances{0.3f, 0.5f, 0.00005f, 0.9f, 0.1f, 0.75f};
    std::vector<bool> first, second;
    // A negative seed has to work and repeat like a positive one.
    world->setRandomSeed(-12345);
    for (float p : chances) first.push_back(world->fightRandom(p));
    const int last = world->getFightRandomLastResult();
    world->setRandomSeed(-12345);
    for (float p : chances) second.push_back(world->fightRandom(p));
    EXPECT_EQ(first, second);
    EXPECT_EQ(world->getFightRandomLastResult(), last);
    EXPECT_EQ(world->getFightRandomCount(), 6);
    // Takes one more draw from the same sequence, raising the count from 6 to 7.
    world->doFinalFightRandom();
    EXPECT_EQ(world->getFightRandomCount(), 7);
}

TEST_F(BattleWorld, PlainRandomOfAnEmptyRangeIsItsStart) {
    world->seedRandom(3);
    EXPECT_EQ(world->random(5, 5), 5);
    // A reversed range counts as empty too, so the start comes back instead of a value between 2
    // and 9.
    EXPECT_EQ(world->random(9, 2), 9);
    for (int i = 0; i < 200; ++i) {
        const int v = world->random(-100, 100);
        ASSERT_GE(v, -100);
        // The end of the range is excluded: 99 is the largest value allowed.
        ASSERT_LT(v, 100);
    }
}

TEST_F(BattleWorld, TheFirstResultStands) {
    world->loseGame(GAME_FAIL_BEATEN);
    // The battle is already lost, so this call must change nothing.
    world->winGame();
    EXPECT_TRUE(world->flags().lost);
    EXPECT_FALSE(world->flags().won);
    EXPECT_EQ(world->flags().failType, GAME_FAIL_BEATEN);
    EXPECT_TRUE(world->flags().loseAniRequest);
    world->resetGameFlag();
    world->winGame();
    world->loseGame(GAME_FAIL_TIME_OUT);
    EXPECT_TRUE(world->flags().won);
    EXPECT_FALSE(world->flags().lost);
    // Still the reason from the first half: resetGameFlag leaves failType alone, and the refused
    // loseGame does not write GAME_FAIL_TIME_OUT over it.
    EXPECT_EQ(world->flags().failType, GAME_FAIL_BEATEN);
    EXPECT_TRUE(world->isGameOver());
}

TEST_F(BattleWorld, WithoutABoxMessageTheClearedBattleIsWon) {
    datatest::LogCapture log;
    // Null stands for a battle without a box message; the drop then logs a line and wins instead
    // of waiting for a box.
    world->setBoxDrop(nullptr);
    world->dropRewardBox();
    EXPECT_TRUE(world->flags().won);
    EXPECT_TRUE(log.contains("没有宝箱可以掉落!"));
}

TEST_F(BattleWorld, AClearedBattleWithABoxMessageIsWonWhateverHoldsTheBoxBack) {
    battletest::useSampleBattleData();
    pb::PbBoxDrop reward;
    // Item ids and amounts are parallel lists: entry 0 of both together means three of item 5001.
    reward.add_itemid(5001);
    reward.add_num(3);
    struct Case {
        int chapter;
        const char* log;
    };
    // A sub-chapter with a next one is won at once; a chapter without data is won with a log line rather than never
    // ending.
    world->units().members[0] = unit(1, MODEL_TYPE_PLAYER, MODEL_CAMP_PLAYER, 300);
    for (const Case& c : {Case{102, nullptr}, Case{999, "关卡数据不存在 , 无法掉落宝箱"}}) {
        // A capture for each case, so a line logged in one round cannot satisfy the check of
        // another.
        datatest::LogCapture log;
        // Takes back the win of the previous case; without it the second case would pass even if
        // its drop did nothing.
        world->resetGameFlag();
        ChapterMgr::instance().setCurChapter(c.chapter);
        world->setBoxDrop(&reward);
        world->dropRewardBox();
        EXPECT_TRUE(world->flags().won) << c.chapter;
        EXPECT_FALSE(world->flags().boxDropped) << c.chapter;
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log)) << c.chapter;
        }
    }
}

TEST_F(BattleWorld, CanEquipByJobBlocks) {
    struct Case {
        int item;
        int job;
        bool can;
    };
    // The pairs probe the edges of id blocks. 1331 and 1360 both suit job 8 while 1361 does not,
    // so that block is 30 ids long. Blocks do not follow the order of the jobs: 1121 to 1150 suit
    // job 9, and 1151 suits job 4.
    for (const Case& c : {Case{2075, 2, true}, Case{3065, 2, false}, Case{1061, 2, true}, Case{1091, 2, false},
                          Case{4090, 2, true}, Case{1331, 8, true}, Case{1360, 8, true}, Case{1361, 8, false},
                          Case{1121, 9, true}, Case{1150, 9, true}, Case{1151, 4, true}, Case{1031, 12, false}}) {
        EXPECT_EQ(world->canEquip(c.item, c.job), c.can) << c.item << " " << c.job;
    }
}

TEST_F(BattleWorld, FailTextsOnlyForTheFourTypes) {
    // 5 and 0 lie just outside the types that have a text, and they give an empty string.
    EXPECT_EQ(world->getFailDescByType(5), "");
    EXPECT_EQ(world->getFailDescByType(0), "");
    EXPECT_FALSE(world->getFailDescByType(1).empty());
}

TEST_F(BattleWorld, MapFileListsAnswerEmptyOutOfRange) {
    world->addMapDataFile("a.m2");
    world->addMapDataFile2("b.m2");
    EXPECT_EQ(world->getMapDataFileBy(0), "a.m2");
    EXPECT_EQ(world->getMapDataFileBy2(0), "b.m2");
    // One past the end and below zero both give an empty string, so callers may ask with any
    // index.
    EXPECT_EQ(world->getMapDataFileBy(1), "");
    EXPECT_EQ(world->getMapDataFileBy(-1), "");
    world->cleanMapDataFiles();
    // After the cleaning even index 0 is out of range.
    EXPECT_EQ(world->getMapDataFileBy(0), "");
}

TEST_F(BattleWorld, DefaultCitiesFromTheLoginReply) {
    pb::User user;
    user.add_defaultcityid(10001);
    user.add_defaultcityid(10005);
    world->parseDefaultCityIds(&user);
    EXPECT_TRUE(world->isInsideDefaultCity(10005));
    EXPECT_FALSE(world->isInsideDefaultCity(10002));
    // The ids keep the order in which the reply lists them.
    EXPECT_EQ(world->getDefaultCity(), (std::vector<int>{10001, 10005}));
}

TEST_F(BattleWorld, PickedItemsAreCountedAndListed) {
    world->collectOneItem(5001);
    world->collectOneItem(5001);
    world->collectOneItem(5002);
    // Lookup with at() throws for an id that was not recorded, so a missing item fails here
    // instead of reading as 0.
    EXPECT_EQ(world->stats().collectedItems.at(5001), 2);
    EXPECT_EQ(world->stats().collectedItems.at(5002), 1);
    world->cleanStatData();
    EXPECT_TRUE(world->stats().collectedItems.empty());
}

TEST_F(BattleWorld, CombosRunInAWindowOfOnePointThreeSeconds) {
    world->comboAddOne();
    // 1.2 s is still inside the window, so the next hit counts as the second of the same combo.
    world->update(1.2f);
    world->comboAddOne();
    EXPECT_EQ(world->timers().comboCount, 2);
    // 1.4 s outlasts the window. The running count falls to 0, but the best combo of 2 is kept in
    // the statistics.
    world->update(1.4f);
    EXPECT_EQ(world->timers().comboCount, 0);
    EXPECT_EQ(world->stats().maxCombo, 2);
    world->comboAddOne();
    world->update(1.4f);
    // A later combo of one hit does not lower the best one.
    EXPECT_EQ(world->stats().maxCombo, 2);
}

TEST_F(BattleWorld, FreezeHoldsTheComboAndEverythingElse) {
    world->comboAddOne();
    world->setFreezeTimer(1.0f);
    world->update(0.5f);
    // The two updates make 1.1 s against a freeze of 1.0 s. The one in which the freeze runs out
    // is still used up whole: the spare 0.1 s does not reach the combo timer, which stays at 1.3.
    world->update(0.6f);
    EXPECT_NEAR(world->timers().comboTimer, 1.3f, 1e-6);
    EXPECT_EQ(world->timers().comboCount, 1);
}

TEST_F(BattleWorld, AddingASecondUnitUnderOneIdLeavesOne) {
    datatest::LogCapture log;
    auto first = unit(1001, MODEL_TYPE_MONSTER, MODEL_CAMP_MONSTER, 100);
    auto second = unit(1001, MODEL_TYPE_MONSTER, MODEL_CAMP_MONSTER, 200);
    world->addModel(first, false);
    world->addModel(second, false);
    // Only the second add logs the message, and the newer unit then takes the place of the older
    // one.
    EXPECT_EQ(log.count("已经存在相同的model id"), 1);
    EXPECT_EQ(world->getModel(1001), second.get());
    EXPECT_EQ(world->allModels().size(), 1u);
}

TEST_F(BattleWorld, TeamQueriesOverTheSlots) {
    auto m1 = unit(1, MODEL_TYPE_PLAYER, MODEL_CAMP_PLAYER, 300);
    auto m2 = unit(2, MODEL_TYPE_PLAYER, MODEL_CAMP_PLAYER, 150);
    // Assigning the list sets all slots at once; the first one gives the header.
    world->units().members = {m1, m2, nullptr};
    EXPECT_EQ(world->getHeader(), m1.get());
    EXPECT_EQ(world->getMinXInsideTeam(), 150);
    EXPECT_EQ(world->getMaxXInsideTeam(), 300);
    // One slot empty: no single survivor even with one of the two dead.
    m2->setHP(0);
    EXPECT_EQ(world->onlyAlivePlayer(), nullptr);
    EXPECT_FALSE(world->isAllPlayerDie());
    m1->setHP(0);
    // With nobody alive, the two queries give their starting values, so the minimum is larger than
    // the maximum. Callers must not take these for positions.
    EXPECT_EQ(world->getMinXInsideTeam(), 99999);
    EXPECT_EQ(world->getMaxXInsideTeam(), -99999);
    EXPECT_TRUE(world->isAllPlayerDie());
    EXPECT_TRUE(world->flags().allPlayersDead);
    // Being a battle player goes by the slot and not by life, so the dead unit still counts.
    EXPECT_TRUE(world->isBattlePlayer(m1));
}

TEST_F(BattleWorld, HpLeftAddsTheExistingMembers) {
    auto m1 = unit(1, MODEL_TYPE_PLAYER, MODEL_CAMP_PLAYER, 300);
    auto m3 = unit(3, MODEL_TYPE_PLAYER, MODEL_CAMP_PLAYER, 150);
    m1->setHP(120);
    m3->setHP(35);
    world->units().members = {m1, nullptr, m3};
    // The sum is written to the statistics only by this call. The empty slot is skipped: 120 + 35
    // = 155.
    world->statisticsPlayerHpLeft();
    EXPECT_EQ(world->stats().hpLeft, 155);
}

TEST_F(BattleWorld, CleanChapterLeavesNoUnit) {
    // Taken before any unit exists, so the comparison at the end notices a single object left
    // over.
    const int before = engine::Object::liveCount();
    {
        auto m1 = unit(1, MODEL_TYPE_PLAYER, MODEL_CAMP_PLAYER, 300);
        world->units().members[0] = m1;
        // The same unit sits in a slot and in the model list, and the chapter's end has to release
        // both.
        world->addModel(m1, false);
        world->addModel(unit(1001, MODEL_TYPE_MONSTER, MODEL_CAMP_MONSTER, 500), false);
        world->units().reserves[1] = unit(5, MODEL_TYPE_PLAYER, MODEL_CAMP_PLAYER, 0);
    }
    world->cleanChapter();
    EXPECT_TRUE(world->allModels().empty());
    EXPECT_EQ(world->getMyModel(1), nullptr);
    EXPECT_EQ(world->getExchangeModel(2), nullptr);
    EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST(BattleHurtStatistics, OnlyTheAttackCountGrows) {
    HurtStatisticsMgr* counters = HurtStatisticsMgr::instance();
    // The counters belong to a singleton, so attacks counted earlier in the process have to be
    // cleared first.
    counters->cleanAtkData();
    counters->addAtk();
    counters->addAtk();
    EXPECT_EQ(counters->getAtkCount(), 2);
    EXPECT_EQ(counters->getAtkHurt(), 0);
    EXPECT_EQ(counters->getAtkBeHurt(), 0);
    // The text is compared as a whole, so the order of the keys and the lack of spaces are part of
    // what is checked.
    EXPECT_EQ(counters->getBattleDataText(), "{\"totalAtk\":0,\"totalBeAtk\":0,\"atkCount\":2}");
}

TEST_F(BattleWorld, AMissingBoxMonsterWinsTheBattle) {
    battletest::useSampleBattleData();
    pb::PbBoxDrop reward;
    reward.add_itemid(5001);
    reward.add_num(3);
    world->units().members[0] = unit(1, MODEL_TYPE_PLAYER, MODEL_CAMP_PLAYER, 300);
    // The last sub-chapter of a chapter of kind 1 drops monster 13105, which the sample does not have.
    ChapterMgr::instance().setCurChapter(101);
    world->setBoxDrop(&reward);
    datatest::LogCapture log;
    world->dropRewardBox();
    EXPECT_TRUE(log.contains("box monster missing 13105"));
    // A box that cannot be made must not leave the battle open, so it is won at once, with
    // boxDropped still false.
    EXPECT_TRUE(world->flags().won);
    EXPECT_FALSE(world->flags().boxDropped);
}

}  // namespace
