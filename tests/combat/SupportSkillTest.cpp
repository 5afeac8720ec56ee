#include <gtest/gtest.h>

#include "combat/TeamStage.h"
#include "player/UserData.h"

namespace {

using namespace teamstage;

// A chapter id the sample has not: its sub-chapter brings no monsters.
constexpr int kNoChapter = 9999;
// Support jobs of the sample and where they enter: 1 at the strongest enemy (and stays longer), 2 at the
// screen's middle, 3 behind the first living member, 5 at the weakest enemy.
constexpr int kKnight = 1, kArcher = 2, kMage = 3, kRogue = 5;

class CombatSupportSkill : public Stage {
protected:
    void SetUp() override {
        Stage::SetUp();
        for (int job : {1, 2, 3, 4, 5})
            if (!UserData::instance()->isLegal(job)) UserData::instance()->addJob(job);
        Camera::instance().setLeft(0);
        Camera::instance().setRight(1066);
        SupportSkillMgr::instance()->clean();
    }
    void TearDown() override {
        SupportSkillMgr::instance()->clean();
        Stage::TearDown();
    }
    SupportSkillMgr& support() { return *SupportSkillMgr::instance(); }
    // The fight's support skills (job, level) and p.
    void fight(int percent, std::vector<std::pair<int, int>> skills) {
        pb::FightInfo info;
        info.set_sectionhppercent(percent);
        for (auto [job, level] : skills) {
            pb::ObjData* entry = info.add_supportskillstatus();
            entry->set_id(job);
            entry->set_num(level);
        }
        support().setSkillStatus(&info);
    }
    // Members of those HPs, and a reserve when given.
    void members(std::vector<int64_t> hps, int64_t reserveHp = 0) {
        for (int slot = 1; slot <= static_cast<int>(hps.size()); ++slot) {
            member(slot, 0, 600)->setHP(hps[static_cast<std::size_t>(slot - 1)]);
        }
        if (reserveHp > 0) {
            engine::Ref<Model> reserve = unit(9, MODEL_CAMP_PLAYER, 50, reserveHp);
            world->removeModel(reserve);
            world->units().reserves[0] = reserve;
        }
    }
    int calledUnits() const {
        int n = 0;
        for (const auto& [id, unit] : World::instance()->allModels()) n += unit->isAssistance() ? 1 : 0;
        return n;
    }
};

TEST_F(CombatSupportSkill, TheGaugeSetsTheLevelAtThreeTwoAndOneShareOfTheTotal) {
    // p = 30, T = 4000 + 3000 + 2000 and the reserve's 1000: ceiling 9000, thresholds 9000, 6000, 3000.
    members({4000, 3000, 2000}, 1000);
    fight(30, {});
    support().startFight(kNoChapter, 0);
    EXPECT_EQ(support().getTotalHp(), 10000);
    EXPECT_EQ(support().getMaxRunOffHp(), 9000);
    EXPECT_EQ(support().getLevelThresholds(), (std::vector<int64_t>{9000, 6000, 3000}));
    struct Step {
        int64_t add;
        int64_t gauge;
        int level;
    };
    const Step walk[] = {{2999, 2999, 0}, {1, 3000, 1},    {2999, 5999, 1},  {1, 6000, 2},  {2999, 8999, 2},
                         {1, 9000, 3},    {5000, 9000, 3}, {-3001, 5999, 1}, {-20000, 0, 0}};
    for (const Step& s : walk) {
        support().addRunOffHp(s.add);
        EXPECT_EQ(support().getRunOffHp(), s.gauge) << s.add;
        EXPECT_EQ(support().getSupportLevel(), s.level) << s.add;
    }
}

TEST_F(CombatSupportSkill, TheTotalCountsTheSubChaptersMonstersAndPassesTheIntRange) {
    // Members of 2e9, 3e9 and 3e9 HP: 8e9, past 32 bits. p = 50: 1.5, 1.0 and 0.5 of it, all exact in floats.
    members({2000000000, 3000000000, 3000000000});
    fight(50, {});
    support().startFight(kNoChapter, 0);
    EXPECT_EQ(support().getTotalHp(), 8000000000);
    EXPECT_EQ(support().getLevelThresholds(), (std::vector<int64_t>{12000000000, 8000000000, 4000000000}));

    // The first sample chapter's first sub-chapter: rounds of 2 monsters 1001, then 2 of 1001 and one 1002.
    world->removeAllModel();
    world->units().members = {};
    members({100});
    support().startFight(101, 0);
    const int64_t hp1001 = MonsterDataMgr::instance().getMonster(1001)->mHp;
    const int64_t hp1002 = MonsterDataMgr::instance().getMonster(1002)->mHp;
    ASSERT_GT(hp1001, 0);
    EXPECT_EQ(support().getTotalHp(), 4 * hp1001 + hp1002 + 100);
}

TEST_F(CombatSupportSkill, WithNoShareEveryThresholdIsZeroAndBeforeTheFightNoneIsReached) {
    members({1000, 1000, 1000});
    fight(0, {{kArcher, 1}});
    support().addRunOffHp(500);
    EXPECT_EQ(support().getSupportLevel(), 0);  // no thresholds yet
    support().callAssistance();
    EXPECT_EQ(calledUnits(), 0);
    support().startFight(kNoChapter, 0);
    support().addRunOffHp(5);
    EXPECT_EQ(support().getRunOffHp(), 0);
    EXPECT_EQ(support().getSupportLevel(), 3);
    support().callAssistance();
    EXPECT_EQ(calledUnits(), 1);
    EXPECT_EQ(support().getSupportLevel(), 3);
}

TEST_F(CombatSupportSkill, ALevelCallsThatManySkillsAndEachArrivalCostsOneShare) {
    // p = 10 of T = 9000: a share is 900; the ceiling and level 3 are at 2700.
    members({3000, 3000, 3000});
    fight(10, {{kArcher, 1}, {kMage, 2}});
    support().startFight(kNoChapter, 0);
    support().addRunOffHp(2700);
    ASSERT_EQ(support().getSupportLevel(), 3);
    support().callAssistance();  // level 3 with two skills calls both
    EXPECT_EQ(calledUnits(), 2);
    EXPECT_EQ(support().getRunOffHp(), 900);
    ASSERT_EQ(support().getAssistances().size(), 2u);
    Model* archer = world->getModel(support().getAssistances()[0]->getId());
    Model* mage = world->getModel(support().getAssistances()[1]->getId());
    ASSERT_TRUE(archer && mage);
    EXPECT_EQ(archer->getCamp(), MODEL_CAMP_PLAYER);
    EXPECT_EQ(archer->getJob(), kArcher);
    EXPECT_EQ(archer->getPosition().x, 533);      // the screen's middle
    EXPECT_EQ(mage->getPosition().x, 600 - 300);  // behind member 1
    EXPECT_EQ(mage->getAssistantSkillLevel(), 2);
    EXPECT_EQ(MonsterDataMgr::instance().getMonster(60003)->mAttackPower, 203);

    world->removeAssistance(archer);
    world->removeAssistance(mage);
    support().addRunOffHp(900);  // 1800 is level 2, which calls two skills, or as many as there are
    ASSERT_EQ(support().getSupportLevel(), 2);
    fight(10, {{kArcher, 1}});
    support().callAssistance();
    EXPECT_EQ(calledUnits(), 1);
    EXPECT_EQ(support().getRunOffHp(), 900);
}

TEST_F(CombatSupportSkill, CallsThatPlaceNoUnitCostNothingAndTheOthersStillCome) {
    members({3000, 3000, 3000});
    // No row for job 99, a level the row has not (5), no enemy in sight for the rogue; the archer comes.
    fight(10, {{99, 1}, {kMage, 5}, {kRogue, 1}, {kArcher, 1}});
    support().startFight(kNoChapter, 0);
    support().addRunOffHp(2700);
    support().callAssistance();
    EXPECT_EQ(calledUnits(), 0);  // level 3 calls the first three, none of which can come
    EXPECT_EQ(support().getRunOffHp(), 2700);
    EXPECT_EQ(support().getJobList(), (std::vector<int>{kMage, kRogue, kArcher}));

    // With an enemy in sight the rogue enters at the weakest monster, the first of equals in unit order.
    engine::Ref<Model> strong = unit(40, MODEL_CAMP_MONSTER, 700, 500);
    engine::Ref<Model> weak = unit(41, MODEL_CAMP_MONSTER, 800, 200);
    engine::Ref<Model> alsoWeak = unit(42, MODEL_CAMP_MONSTER, 900, 200);
    world->getMyModel(2)->setNearEnemy(strong);
    fight(10, {{kRogue, 1}});
    support().callAssistance();
    ASSERT_EQ(calledUnits(), 1);
    EXPECT_EQ(world->getModel(support().getAssistances()[0]->getId())->getPosition().x, 800);
    EXPECT_EQ(support().getRunOffHp(), 1800);
}

TEST_F(CombatSupportSkill, ALivingBossDrawsEveryCallInsideTheVisualArea) {
    members({3000, 3000, 3000});
    engine::Ref<Model> boss = unit(50, MODEL_CAMP_MONSTER, 1040);
    world->setWorldBoss(boss);
    fight(10, {{kArcher, 1}, {kMage, 1}});
    support().startFight(kNoChapter, 0);
    support().addRunOffHp(2700);
    support().callAssistance();
    ASSERT_EQ(support().getAssistances().size(), 2u);
    for (const auto& record : support().getAssistances())
        EXPECT_EQ(world->getModel(record->getId())->getPosition().x, 1066 - 100);
}

TEST_F(CombatSupportSkill, AKnightStaysTwelveSecondsTheOthersEight) {
    members({3000, 3000, 3000});
    engine::Ref<Model> enemy = unit(40, MODEL_CAMP_MONSTER, 700);
    world->getMyModel(1)->setNearEnemy(enemy);
    fight(0, {{kKnight, 1}, {kArcher, 1}});
    support().startFight(kNoChapter, 0);
    support().addRunOffHp(1);
    support().callAssistance();
    ASSERT_EQ(support().getAssistances().size(), 2u);
    const int knight = support().getAssistances()[0]->getId();
    const int archer = support().getAssistances()[1]->getId();
    EXPECT_EQ(support().getAssistances()[0]->getTimeDeltaToRemove(), 12.0f);
    EXPECT_EQ(support().getAssistances()[1]->getTimeDeltaToRemove(), 8.0f);
    world->setBlackBackground(true);
    support().update(7.9f);
    EXPECT_TRUE(world->getModel(archer));
    EXPECT_TRUE(world->getBlackBackground());
    support().update(0.2f);
    EXPECT_FALSE(world->getModel(archer));
    EXPECT_TRUE(world->getModel(knight));
    EXPECT_FALSE(world->getBlackBackground());
    // A unit already gone is only forgotten.
    world->removeModel(world->getModel(knight));
    support().update(4.0f);
    EXPECT_TRUE(support().getAssistances().empty());

    support().clean();
    EXPECT_EQ(support().getSupportLevel(), 0);
    EXPECT_EQ(support().getRunOffHp(), 0);
    EXPECT_TRUE(support().getSkills().empty() && support().getLevelThresholds().empty());
}

}  // namespace
