/*
 * Checks the temporary abilities a unit can hold: how they run out, replace each other, add to
 * attack, defense and HP, and are granted by a skill. Abilities are added directly to the unit's
 * AbilityMgr, or through a skill set on the unit, in which case the world's fight random decides.
 * The number of draws is checked along with the result, since each draw moves the shared sequence
 * on. The fixture adds its own skills to the skill data singleton.
 */
#include <gtest/gtest.h>

#include "battle/skill/AbilityMgr.h"
#include "battle/skill/Skill.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitFixture.h"
#include "data/skill/SkillDataMgr.h"
#include "data/skill/SkillRecords.h"

namespace {

class BattleAbility : public unitfixture::UnitWorld {
protected:
    // Skills granting an HP gain (type 3) of 500 for 2.9 s: at a chance of one half, of one fifth, and one lasting
    // no time. The fight random seeded with 1 draws 2861 first (of 0 to 9999): the half succeeds, the fifth fails.
    static constexpr int kHpGainSkill = 990101, kNoTimeSkill = 990102, kUnluckySkill = 990103;
    // The base SetUp runs first. The other two skills are copies of the first with one field
    // changed, so a different outcome can only come from that field. Rate, value and duration are
    // given as text.
    void SetUp() override {
        UnitWorld::SetUp();
        SkillData gain;
        gain.mSkillId = kHpGainSkill;
        gain.mAbilityType = TEMP_ABILITY_HP_GAIN;
        gain.mAbilityRate = "0.5";
        gain.mAbilityValue = "500";
        gain.mAbilityDuration = "2.9";
        SkillDataMgr::instance().addSkillData(gain);
        SkillData none = gain;
        none.mSkillId = kNoTimeSkill;
        none.mAbilityDuration = "0";
        SkillDataMgr::instance().addSkillData(none);
        SkillData unlucky = gain;
        unlucky.mSkillId = kUnluckySkill;
        unlucky.mAbilityRate = "0.2";
        SkillDataMgr::instance().addSkillData(unlucky);
    }
};

TEST_F(BattleAbility, ASecondAbilityOfATypeReplacesTheFirstAndRestartsItsTime) {
    auto m = member(1, PLAYER_JOB_3, 300);
    AbilityMgr& abilities = *m->getAbilityMgr();
    abilities.addTempAbilityWithType(TEMP_ABILITY_ATTACK, 3, 100, false, m, 0);
    abilities.update(1.0f);
    // Of the 3 s, one has passed.
    EXPECT_FLOAT_EQ(abilities.getTempAbility(TEMP_ABILITY_ATTACK)->getRemaining(), 2.0f);
    // The newer ability wins even though it is weaker: the value becomes 40, neither the larger
    // 100 nor the sum of 140.
    abilities.addTempAbilityWithType(TEMP_ABILITY_ATTACK, 3, 40, false, m, 0);
    EXPECT_FLOAT_EQ(abilities.getTempAbility(TEMP_ABILITY_ATTACK)->getRemaining(), 3.0f);
    EXPECT_EQ(abilities.getAbilityValue(TEMP_ABILITY_ATTACK), 40);
    abilities.update(3.0f);  // runs out; taken out at the next update
    abilities.update(0);
    EXPECT_TRUE(abilities.isEmpty());
}

TEST_F(BattleAbility, FlatAndPercentAttackAddUpOnTheRawAttack) {
    auto m = member(1, PLAYER_JOB_3, 300);
    m->property().attack = 500;
    m->property().defense = 200;
    AbilityMgr& abilities = *m->getAbilityMgr();
    abilities.addTempAbilityWithType(TEMP_ABILITY_ATTACK, 5, 100, false, m, 0);
    // The percentage is taken from the raw attack of 500 and not from 600 with the flat bonus,
    // which would give 160 in all.
    abilities.addTempAbilityWithType(TEMP_ABILITY_ATTACK_PERCENT, 5, 10, false, m, 0);
    abilities.addTempAbilityWithType(TEMP_ABILITY_DEFENSE_PERCENT, 5, 25, false, m, 0);
    abilities.addTempAbilityWithType(TEMP_ABILITY_MAX_HP_PERCENT, 5, 15, false, m, 0);
    EXPECT_EQ(abilities.getAbilityAtt(), 150);  // 100 + 10 % of 500
    EXPECT_EQ(abilities.getAbilityDef(), 50);   // 25 % of 200
    EXPECT_EQ(abilities.getAbilityHp(), 150);   // 15 % of 1000
    EXPECT_EQ(abilities.getAbilityPowerAtt(), 0);
    EXPECT_EQ(abilities.getAbilityCS(), 0);
}

TEST_F(BattleAbility, AnHpGainHealsAboveTheMaximumOnlyWhileNoneIsActive) {
    auto m = member(1, PLAYER_JOB_3, 300);
    m->initializeSkillAbility(kHpGainSkill);
    ASSERT_NE(m->getSkillAbility(), nullptr);
    // Draws are counted from here, so the checks below do not depend on how many came before.
    const int draws = World::instance()->getFightRandomCount();
    m->addTempAbility(m);
    EXPECT_EQ(m->getHP(), 1500);  // no cap at 1000
    EXPECT_EQ(World::instance()->getFightRandomCount(), draws + 1);
    const TempAbility* gained = m->getAbilityMgr()->getTempAbility(TEMP_ABILITY_HP_GAIN);
    ASSERT_NE(gained, nullptr);
    EXPECT_FLOAT_EQ(gained->getRemaining(), 2.0f);  // 2.9 s truncated
    m->addTempAbility(m);
    // The second draw does not fail: the sequence of seed 1 goes on with 1476, below the 5000 of
    // one half. The HP stays at 1500 because the first gain is still active.
    EXPECT_EQ(m->getHP(), 1500);
    // The draw is made even though the active gain rules out a second one; leaving it out would
    // shift the results that follow.
    EXPECT_EQ(World::instance()->getFightRandomCount(), draws + 2);
}

TEST_F(BattleAbility, AFailedDrawGrantsNothing) {
    auto m = member(1, PLAYER_JOB_3, 300);
    m->initializeSkillAbility(kUnluckySkill);
    m->addTempAbility(m);
    EXPECT_EQ(World::instance()->getFightRandomCount(), 1);
    // 2861 is not below the 2000 of a chance of one fifth, so nothing is granted, yet the draw is
    // used up.
    EXPECT_EQ(World::instance()->getFightRandomLastResult(), 2861);
    EXPECT_TRUE(m->getAbilityMgr()->isEmpty());
    EXPECT_EQ(m->getHP(), 1000);
}

TEST_F(BattleAbility, ASkillLastingNoTimeGrantsNothingAndDrawsNothing) {
    auto m = member(1, PLAYER_JOB_3, 300);
    m->initializeSkillAbility(kNoTimeSkill);
    const int draws = World::instance()->getFightRandomCount();
    m->addTempAbility(m);
    EXPECT_TRUE(m->getAbilityMgr()->isEmpty());
    EXPECT_EQ(m->getHP(), 1000);
    // The duration is looked at before the chance, so a skill without time leaves the random
    // sequence as it was.
    EXPECT_EQ(World::instance()->getFightRandomCount(), draws);
}

TEST_F(BattleAbility, AnEndingAbilityCalmsAJobOneUnit) {
    auto m = member(1, PLAYER_JOB_1, 300);
    m->life().bossLowHp = true;
    m->getAbilityMgr()->addTempAbilityWithType(TEMP_ABILITY_DEFENSE, 1, 5, false, m, 0);
    // Ends the ability by hand instead of waiting out its second. For a unit of job 1 this also
    // clears the low HP flag set above.
    m->getAbilityMgr()->removeAbility(TEMP_ABILITY_DEFENSE);
    EXPECT_FALSE(m->life().bossLowHp);
    EXPECT_TRUE(m->getAbilityMgr()->isEmpty());
}

TEST_F(BattleAbility, OnlyTheTableKindsAreTemporaryAbilities) {
    // Runs from 0 to 30, past both ends of the list, so the gaps from 4 to 14 and from 18 to 27
    // are checked too.
    for (int type = 0; type <= 30; ++type) {
        const bool expected =
            type == 1 || type == 2 || type == 3 || type == 15 || type == 16 || type == 17 || type == 28 || type == 29;
        EXPECT_EQ(TempAbility::isTempAbility(type), expected) << type;
    }
}

}  // namespace
