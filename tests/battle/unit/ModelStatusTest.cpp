#include "UnitTestSupport.h"
#include "battle/attack/AttObj.h"
#include "battle/skill/Skill.h"
#include "battle/unit/ChapterBuffer.h"
#include "battle/unit/ExtraStatusMgr.h"
#include "core/Object.h"
#include "player/fight/AmuletMgr.h"

namespace {

using namespace unittest;

class BattleStatus : public UnitRules {
protected:
    // Runs the unit's statuses for the seconds given in steps of 1/8 s, which add up exactly.
    static void run(Model& unit, float seconds) {
        for (float t = 0; t < seconds; t += kStep) unit.getStatusMgr()->update(kStep);
    }
    static constexpr float kStep = 0.125f;
};

// The tick restarts at 0 each time it passes 0.5 s, so a 2 s burn hurts after 0.625, 1.25 and 1.875 s: three times.
TEST_F(BattleStatus, DamageOverTimeTicksWhenItsTimerPassesHalfASecond) {
    auto unit = monster(1001, 1, 0, 0, 1000);
    unit->addExtStatus(EXTRA_STATUS_BURN, 50, 2.0f);
    run(*unit, 0.5f);
    EXPECT_EQ(unit->getHP(), 1000);
    run(*unit, 0.125f);
    EXPECT_EQ(unit->getHP(), 950);
    run(*unit, 1.375f);
    EXPECT_EQ(unit->getHP(), 850);
    EXPECT_TRUE(unit->getStatusMgr()->getStatuses().empty());
    run(*unit, 1.0f);
    EXPECT_EQ(unit->getHP(), 850);
}

TEST_F(BattleStatus, ASlowKeepsItsScaleWhenRenewedAndEndsAtFullSpeed) {
    struct Case {
        float value, scale;
    };
    // A slow of 100 % or more leaves the smallest scale, never a negative one.
    for (const Case& c : {Case{30, 0.7f}, Case{120, 0.01f}, Case{-20, 1.2f}}) {
        auto unit = monster(1001, 1, 0, 0);
        unit->addExtStatus(EXTRA_STATUS_SLOW, c.value, 1.0f);
        EXPECT_TRUE(unit->hurt().slowed);
        EXPECT_FLOAT_EQ(unit->hurt().speedScale, c.scale) << c.value;
    }
    auto unit = monster(1001, 1, 0, 0);
    unit->addExtStatus(EXTRA_STATUS_SLOW, 30, 1.0f);
    run(*unit, 0.5f);
    unit->addExtStatus(EXTRA_STATUS_SLOW, 60, 1.0f);
    ASSERT_EQ(unit->getStatusMgr()->getStatuses().size(), 1u);
    EXPECT_FLOAT_EQ(unit->getStatusMgr()->getLastStatus()->getValue(), 60);
    EXPECT_FLOAT_EQ(unit->getStatusMgr()->getLastStatus()->getRemaining(), 1.0f);
    EXPECT_FLOAT_EQ(unit->hurt().speedScale, 0.7f);
    run(*unit, 1.0f);
    EXPECT_FALSE(unit->hurt().slowed);
    EXPECT_FLOAT_EQ(unit->hurt().speedScale, 1.0f);
}

TEST_F(BattleStatus, RootAndWeaknessComeAndGoWithTheirStatus) {
    auto unit = monster(1001, 1, 0, 0);
    unit->addExtStatus(EXTRA_STATUS_FREEZE, 0, 0.5f);
    unit->addExtStatus(EXTRA_STATUS_WEAK, 40, 1.0f);
    EXPECT_TRUE(unit->hurt().root);
    EXPECT_FLOAT_EQ(unit->hurt().weakness, 0.4f);
    // A weakness of 0 is ignored; one above 100 % is 100 %.
    unit->setWeakPercent(0);
    EXPECT_FLOAT_EQ(unit->hurt().weakness, 0.4f);
    unit->setWeakPercent(3);
    EXPECT_FLOAT_EQ(unit->hurt().weakness, 1.0f);
    run(*unit, 0.5f);
    EXPECT_FALSE(unit->hurt().root);
    run(*unit, 0.5f);
    EXPECT_FLOAT_EQ(unit->hurt().weakness, 0);
    // Instant kinds are never kept, and a dead unit takes no new status.
    unit->addExtStatus(EXTRA_STATUS_DIRECT_DAMAGE, 10, 1.0f);
    EXPECT_TRUE(unit->getStatusMgr()->getStatuses().empty());
    unit->setHP(0);
    unit->addExtStatus(EXTRA_STATUS_ROOT, 0, 1.0f);
    EXPECT_TRUE(unit->getStatusMgr()->getStatuses().empty());
}

TEST_F(BattleStatus, ClearingEndsEveryStatusAndItsEffect) {
    auto unit = monster(1001, 1, 0, 0);
    unit->addExtStatus(EXTRA_STATUS_ROOT, 0, 5.0f);
    unit->addExtStatus(EXTRA_STATUS_CHILL, 50, 5.0f);
    unit->clearAllStatus();
    EXPECT_FALSE(unit->hurt().root);
    EXPECT_FALSE(unit->hurt().slowed);
    EXPECT_TRUE(unit->getStatusMgr()->getStatuses().empty());
}

// The statuses and buffers hold their unit without counting it, so a unit that goes frees everything it held.
TEST_F(BattleStatus, AUnitWithStatusesIsFreedWithThem) {
    const int before = engine::Object::liveCount();
    {
        auto unit = monster(1001, 1, 0, 0);
        unit->addExtStatus(EXTRA_STATUS_BURN, 5, 5.0f);
        unit->addChapterBuffer(CHAPTER_BUFFER_NORMAL_BONUS, 20, 1.0f);
        unit->addChapterBuffer(CHAPTER_BUFFER_SKILL_BONUS, 30, 1.0f);
        EXPECT_EQ(unit->referenceCount(), 1);
    }
    EXPECT_EQ(engine::Object::liveCount(), before);
}

// The skill's chance is a fight draw (seed 1 draws 2861): slow and weak values are percentages, other values a
// share of the damage, less a member's amulet resistance.
TEST_F(BattleStatus, AttackersSkillsPutStatusesByChanceAndHitKind) {
    auto knight = member(1, 1, 0, 0);
    auto extra = ExtraAttSkill::initWithSkillId(2001);
    ASSERT_TRUE(extra);
    extra->mExtraAtt = 1;  // on normal hits
    extra->mExtraType = EXTRA_STATUS_BURN;
    extra->setExtraRate(30);
    extra->setExtraValue(10);
    extra->setExtraDuration(2);
    auto obj = AttObj::create();
    obj->setOwner(knight.get());
    obj->setOwnerAtkId(CHARACTER_ATTACK_NORMAL);
    auto target = member(3, 1, 0, 0);
    pb::PbAmuletEffect amulet;
    amulet.set_effecttype(EXTRA_STATUS_BURN);
    amulet.set_effectvalue(4);
    AmuletMgr::instance().addAmulet(&amulet, 3);
    target->addExtraStatusNew(knight.get(), obj.get(), 200, extra.get());
    AmuletMgr::instance().clean();
    EXPECT_EQ(draws(), 1);
    ASSERT_NE(target->getStatusMgr()->getLastStatus(), nullptr);
    // 10 % of 200, less the amulet's 4.
    EXPECT_FLOAT_EQ(target->getStatusMgr()->getLastStatus()->getValue(), 16);

    // A skill for critical hits does nothing on a normal one, and draws nothing.
    extra->mExtraAtt = 2;
    auto other = monster(1001, 1, 0, 0);
    other->addExtraStatusNew(knight.get(), obj.get(), 200, extra.get());
    EXPECT_EQ(draws(), 1);
    EXPECT_TRUE(other->getStatusMgr()->getStatuses().empty());
}

TEST_F(BattleStatus, TeamSkillEffectsPutTheirKindsWithoutFightDraws) {
    struct Case {
        int type;
        int kind;  // 0: none
    };
    const Case cases[] = {{1, EXTRA_STATUS_FREEZE}, {2, 0},
                          {3, EXTRA_STATUS_WITHER}, {4, 0},
                          {5, EXTRA_STATUS_VENOM},  {6, EXTRA_STATUS_STUN},
                          {7, EXTRA_STATUS_WITHER}, {0, 0}};
    for (const Case& c : cases) {
        auto unit = monster(1001, 1, 0, 0);
        unit->handleTeamSkillEffectWithType(c.type, 100, 1.0f, 5);
        const ExtraStatus* status = unit->getStatusMgr()->getLastStatus();
        EXPECT_EQ(status ? status->getKind() : 0, c.kind) << c.type;
    }
    auto unit = monster(1001, 1, 0, 0);
    unit->handleTeamSkillEffectWithType(1, 0, 1.0f, 5);
    EXPECT_EQ(unit->getStatusMgr()->getLastStatus(), nullptr);
    EXPECT_EQ(draws(), 0);
}

// Bonus buffers set the unit's bonus while they last; an interval below half a second ticks every half second.
TEST_F(BattleStatus, ChapterBuffersGiveBonusesAndTickNoFasterThanHalfASecond) {
    auto unit = monster(1001, 1, 0, 0, 1000);
    unit->addChapterBuffer(CHAPTER_BUFFER_CRITICAL_BONUS, 25, 1.0f);
    EXPECT_FLOAT_EQ(unit->vitals().criticalBonus, 25);
    unit->addChapterBuffer(CHAPTER_BUFFER_HP_LOSS, 10, 0.2f);
    ChapterBuffer* buffer = unit->getChapterBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_FLOAT_EQ(buffer->getInterval(), 0.5f);
    for (int i = 0; i < 4; ++i) buffer->update(0.125f);
    EXPECT_EQ(unit->getHP(), 1000);
    buffer->update(0.125f);
    EXPECT_EQ(unit->getHP(), 900);  // ceil(1000 × 10 %)
    EXPECT_EQ(ChapterBuffer::initWithType(CHAPTER_BUFFER_HP_CUT, 70, 1, 1, unit.get()), nullptr);
    EXPECT_EQ(ChapterBuffer::initWithType(CHAPTER_BUFFER_NONE, 70, 1, 1, unit.get()), nullptr);
}

}  // namespace
