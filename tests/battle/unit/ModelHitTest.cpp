#include "UnitTestSupport.h"
#include "battle/attack/AttObj.h"
#include "battle/skill/Skill.h"
#include "battle/unit/ExtraStatus.h"

namespace {

using namespace unittest;

// A hit of the Knight (job 1, whose normal attack counts 2 hits and whose skill 3) at x 100 on a monster at x 200
// with 500 defence: 531 before the split (see UnitTestSupport.h).
class BattleHit : public UnitRules {
protected:
    void SetUp() override {
        UnitRules::SetUp();
        knight = member(1, 1, 1000, 0);
        knight->setPosition(100, 300);
        target = monster(1001, 1, 0, 500);
        target->setPosition(200, 300);
        target->setState(MODEL_STATE_STAND);
        World::instance()->timers().comboCount = 0;
        World::instance()->stats().monsterDamage = 0;
        interruptPercent(0);
    }
    engine::Ref<AttObj> attack(int kind) {
        engine::Ref<AttObj> obj = AttObj::create();
        obj->setOwner(knight.get());
        obj->setOwnerAtkId(kind);
        return obj;
    }
    // The sample's Slime (1001) with an interrupt percentage.
    void interruptPercent(int percent) {
        MonsterData row = *MonsterDataMgr::instance().getMonster(1001);
        row.mInterruptRate = percent;
        MonsterDataMgr::instance().addMonsterData(row);
    }
    engine::Ref<Model> knight, target;
};

TEST_F(BattleHit, ALandedHitIsSplitShownTakenAndMayInterrupt) {
    interruptPercent(50);
    target->underAttack(attack(CHARACTER_ATTACK_NORMAL).get());
    // 531 over the Knight's 2 hits.
    EXPECT_EQ(target->getHP(), 10000 - 265);
    EXPECT_EQ(World::instance()->stats().monsterDamage, 265);
    EXPECT_EQ(World::instance()->timers().comboCount, 1);
    EXPECT_FLOAT_EQ(target->hurt().hitPause, 0.1f);
    // The interrupt draws twice (2861, 1476) and the first decides: 5000 >= 2861.
    EXPECT_EQ(draws(), 2);
    EXPECT_EQ(lastDraw(), 1476);
    EXPECT_FLOAT_EQ(target->hurt().hurtTime, 0.5f);
    EXPECT_EQ(target->walk().hitCount, 1);
    // Struck from the left while standing.
    EXPECT_EQ(target->hurt().hitSide, 1);
}

TEST_F(BattleHit, ADodgedHitOnlyGivesMpAndCountsTheHit) {
    auto defender = member(2, 1, 0, 500);
    defender->property().mpWhenHit = 7;
    defender->setMaxMP(100);
    defender->setPosition(200, 300);
    auto wolf = monster(1004, 1, 1000, 0);
    setPair(60002, 1004, 0.5f, 0, 0, 0, 0, 0);
    auto obj = AttObj::create();
    obj->setOwner(wolf.get());
    defender->underAttack(obj.get());
    EXPECT_EQ(defender->getHP(), 10000);
    EXPECT_EQ(defender->getMP(), 7);
    EXPECT_EQ(defender->walk().hitCount, 1);
    EXPECT_EQ(World::instance()->timers().comboCount, 0);
    EXPECT_EQ(draws(), 1);  // the dodge only: 5000 >= 2861
}

// A mirrored hit sends its share back and ends: no split, no interrupt, no statuses.
TEST_F(BattleHit, AMirroredHitSendsItsShareBackAndEnds) {
    interruptPercent(50);
    target->vitals().mirrorRate = 50;
    target->vitals().mirrorAttack = 20;
    target->underAttack(attack(CHARACTER_ATTACK_NORMAL).get());
    // 5000 >= 2861: int(531 × 0.2) = 106 back, 425 taken.
    EXPECT_EQ(knight->getHP(), 10000 - 106);
    EXPECT_EQ(target->getHP(), 10000 - 425);
    EXPECT_EQ(draws(), 1);
    EXPECT_FLOAT_EQ(target->hurt().hurtTime, 0);
    EXPECT_EQ(World::instance()->stats().monsterDamage, 0);
}

// The attacker's bonus and damage percentage come before the split: 531 + ceil(531 × 10 %) = 585, then 50 %.
TEST_F(BattleHit, BonusAndDamagePercentageComeBeforeTheSplit) {
    knight->vitals().normalBonus = 10;
    knight->vitals().damagePercent = 50;
    target->underAttack(attack(CHARACTER_ATTACK_NORMAL).get());
    EXPECT_EQ(target->getHP(), 10000 - 292 / 2);
    EXPECT_EQ(draws(), 0);
}

TEST_F(BattleHit, UnhittableDefendersAreLeftAlone) {
    struct Case {
        const char* what;
        void (*make)(Model&);
    };
    const Case cases[] = {
        {"hit-immune", [](Model& m) { m.hurt().hitImmune = true; }},
        {"invulnerable", [](Model& m) { m.hurt().invulnerable = true; }},
        {"no hurt time", [](Model& m) { m.hurt().noHurtTime = 1; }},
        {"assistance", [](Model& m) { m.identity().assistance = true; }},
    };
    for (const Case& c : cases) {
        auto defender = monster(1001, 1, 0, 500);
        c.make(*defender);
        defender->underAttack(attack(CHARACTER_ATTACK_NORMAL).get());
        EXPECT_EQ(defender->getHP(), 10000) << c.what;
    }
    target->underAttack(static_cast<AttObj*>(nullptr));
    auto ownerless = AttObj::create();
    target->underAttack(ownerless.get());
    EXPECT_EQ(target->getHP(), 10000);
}

// A skill hit with an active skill draws its boost; the extra attack skill of the Knight puts its status on the
// unit hit, drawn after the hit's own draws.
TEST_F(BattleHit, ASkillHitDrawsItsBoostAndStatusesFollowTheHit) {
    knight->initializeSkillAbility(2011);
    AbilitySkill* skill = knight->getSkillAbility();
    ASSERT_NE(skill, nullptr);
    skill->setIncrementRate(30);         // 3000 >= 2861
    skill->setIncrementAttPercent(100);  // doubled
    auto extra = ExtraAttSkill::initWithSkillId(2001);
    ASSERT_TRUE(extra);
    extra->mExtraAtt = 3;  // on skill hits
    extra->mExtraType = EXTRA_STATUS_ROOT;
    extra->setExtraRate(20);  // 2000 >= 1476
    extra->setExtraValue(5);
    extra->setExtraDuration(2);
    knight->addExtraAttSkill(extra.get());
    // Skill attack 0 + attack 1000 against 500 defence: 531, boosted to 1062, over the Knight's 3 skill hits.
    target->underAttack(attack(CHARACTER_ATTACK_SKILL).get());
    EXPECT_EQ(target->getHP(), 10000 - 354);
    EXPECT_EQ(draws(), 2);
    EXPECT_TRUE(target->hurt().root);
}

// A hit without an attack object goes through a bare one that holds the attacker only while the hit lasts.
TEST_F(BattleHit, ADirectHitIsAHitOfABareObject) {
    target->underAttack(knight.get(), 100, CHARACTER_ATTACK_NORMAL);
    EXPECT_EQ(target->getHP(), 10000 - 265);
    EXPECT_EQ(knight->referenceCount(), 1);
}

// An effect-only object puts the attacker's statuses with damage 1 and does nothing else; a never-dying NPC is not
// hit at all.
TEST_F(BattleHit, EffectOnlyHitsPutStatusesAndNeverDyingNpcsAreLeftAlone) {
    auto extra = ExtraAttSkill::initWithSkillId(2001);
    ASSERT_TRUE(extra);
    extra->mExtraAtt = 1;
    extra->mExtraType = EXTRA_STATUS_WEAK;
    extra->setExtraRate(100);
    extra->setExtraValue(30);
    knight->addExtraAttSkill(extra.get());
    auto obj = attack(CHARACTER_ATTACK_NORMAL);
    obj->setEffectHit(true);
    target->underAttack(obj.get());
    EXPECT_EQ(target->getHP(), 10000);
    EXPECT_FLOAT_EQ(target->hurt().weakness, 0.3f);
    EXPECT_EQ(target->walk().hitCount, 0);

    auto npc = monster(1001, 1, 0, 0);
    npc->setType(MODEL_TYPE_NPC);
    npc->identity().npc = true;
    npc->identity().neverDiesKind = 1;
    npc->underAttack(attack(CHARACTER_ATTACK_NORMAL).get());
    EXPECT_EQ(npc->getHP(), 10000);
    EXPECT_EQ(npc->walk().hitCount, 0);
}

}  // namespace
