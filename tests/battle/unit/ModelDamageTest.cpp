#include "UnitTestSupport.h"

namespace {

using namespace unittest;

class BattleDamage : public UnitRules {};

// Where attack does not pass defence, the level floor of the defender decides: m = ln(102 - level) / 3 × 0.01, so
// 0.0153837 at level 1 and 0.0079930 at level 91; 0 from level 101 on, where the logarithm is 0 or has no value.
// A result below 1 is 1.
TEST_F(BattleDamage, TheLevelFloorDecidesWhereAttackDoesNotPassDefence) {
    struct Case {
        int level, kind, attack, defense;
        int expected;
    };
    const Case cases[] = {
        {1, CHARACTER_ATTACK_NORMAL, 1000, 1000, 15},  // int(1000 × 0.0153837)
        {1, CHARACTER_ATTACK_NORMAL, 100, 200, 1},     // int(100 × 0.0153837)
        {91, CHARACTER_ATTACK_NORMAL, 1000, 1000, 7},  // int(1000 × 0.0079930)
        {101, CHARACTER_ATTACK_NORMAL, 1000, 1000, 1}, {102, CHARACTER_ATTACK_NORMAL, 1000, 1000, 1},
        {150, CHARACTER_ATTACK_NORMAL, 1000, 1000, 1}, {1, 7, 1000, 0, 1},  // an unknown kind does no damage
    };
    for (const Case& c : cases) {
        auto attacker = monster(1002, 1, c.attack, 0);
        auto defender = monster(1001, c.level, 0, c.defense);
        HIT_OUTCOME outcome{};
        EXPECT_EQ(defender->getHurtHP(attacker.get(), c.kind, &outcome, HIT_PLAIN), c.expected)
            << c.level << "/" << c.kind;
        EXPECT_EQ(outcome, HIT_LANDED);
    }
    EXPECT_EQ(draws(), 0);  // no pair chances, no draws
}

TEST_F(BattleDamage, CriticalAndSkillHitsHaveFloorsOfTheirOwnAttack) {
    auto attacker = monster(1002, 1, 100, 0);
    attacker->property().csAttack = 500;
    attacker->property().csCoeff = 1.5f;
    attacker->property().csValue = 10;
    attacker->property().skillAttack = 300;
    auto defender = monster(1001, 1, 0, 100);
    defender->property().csDefense = 600;
    defender->property().skillDefense = 400;
    // (500 + 100 - 600 - 100) × 1.5 + 10 < 0: int(500 × 0.0153837) = 7.
    EXPECT_EQ(defender->getHurtHP(attacker.get(), CHARACTER_ATTACK_CRITICAL, nullptr, HIT_PLAIN), 7);
    // 300 + 100 - 400 - 100 < 0: int(300 × 0.0153837) = 4.
    EXPECT_EQ(defender->getHurtHP(attacker.get(), CHARACTER_ATTACK_SKILL, nullptr, HIT_PLAIN), 4);
}

TEST_F(BattleDamage, TheFactorScalesWhatAttackPassesDefence) {
    auto attacker = monster(1002, 1, 1000, 0);
    auto defender = monster(1001, 1, 0, 500);
    // int(500 × 1.0629447) = 531.
    EXPECT_EQ(defender->getHurtHP(attacker.get(), CHARACTER_ATTACK_NORMAL, nullptr, HIT_PLAIN), 531);
    // A hit without attacker does nothing and leaves the outcome as it was.
    HIT_OUTCOME outcome = HIT_BLOCKED;
    EXPECT_EQ(defender->getHurtHP(nullptr, CHARACTER_ATTACK_NORMAL, &outcome, HIT_PLAIN), 0);
    EXPECT_EQ(outcome, HIT_BLOCKED);
}

// Dodge, then block, each drawn only where the pair has a chance; the fight random seeded with 1 draws 2861 first
// and 1476 second, and a chance p succeeds when int(p × 10000) is at least the draw.
TEST_F(BattleDamage, DodgeThenBlockAreDrawnInOrder) {
    struct Case {
        float dodge, block;
        HIT_OUTCOME outcome;
        int damage, draws;
    };
    const Case cases[] = {
        {0.3f, 0.9f, HIT_DODGED, 0, 1},     // 3000 >= 2861: dodged, no block drawn
        {0.2f, 0.2f, HIT_BLOCKED, 255, 2},  // 2000 < 2861, 2000 >= 1476: int(0.5 × 531 - 10)
        {0.1f, 0.1f, HIT_LANDED, 531, 2},   // neither
        {0, 1.0f, HIT_BLOCKED, 255, 0},     // no dodge chance and a certain block: nothing drawn
        {0, 0, HIT_LANDED, 531, 0},
    };
    for (const Case& c : cases) {
        DodgeMgr::instance().clean();
        World::instance()->setRandomSeed(kFightSeed);
        UnitRandom::seed32(kFactorSeed);
        auto attacker = monster(1002, 1, 1000, 0);
        auto defender = monster(1001, 1, 0, 500);
        defender->property().blockCoeff = 0.5f;
        defender->property().blockValue = 10;
        // The record is stored attacker first, so the defender's chances are side 2's.
        setPair(1002, 1001, 0, c.dodge, 0, 0, 0, c.block);
        HIT_OUTCOME outcome{};
        EXPECT_EQ(defender->getHurtHP(attacker.get(), CHARACTER_ATTACK_NORMAL, &outcome, HIT_PLAIN), c.damage)
            << c.dodge << "/" << c.block;
        EXPECT_EQ(outcome, c.outcome) << c.dodge << "/" << c.block;
        EXPECT_EQ(draws(), c.draws) << c.dodge << "/" << c.block;
    }
}

TEST_F(BattleDamage, AFullBlockWithABlockValueLeavesOnePoint) {
    auto attacker = monster(1002, 1, 1000, 0);
    auto defender = monster(1001, 1, 0, 500);
    defender->property().blockCoeff = 1.0f;
    defender->property().blockValue = 5;
    setPair(1001, 1002, 0, 0, 0, 0, 1.0f, 0);
    HIT_OUTCOME outcome{};
    EXPECT_EQ(defender->getHurtHP(attacker.get(), CHARACTER_ATTACK_NORMAL, &outcome, HIT_PLAIN), 1);
    EXPECT_EQ(outcome, HIT_BLOCKED);
}

// An own member is known in the pairs by its job's player model; other units by their monster id.
TEST_F(BattleDamage, AMembersChancesAreThoseOfItsJobsPlayerModel) {
    auto wolf = monster(1004, 1, 1000, 0);
    auto archer = member(2, 1, 0, 500);
    setPair(1004, 60002, 0, 1.0f, 0, 0, 0, 0);
    HIT_OUTCOME outcome{};
    EXPECT_EQ(archer->getHurtHP(wolf.get(), CHARACTER_ATTACK_NORMAL, &outcome, HIT_PLAIN), 0);
    EXPECT_EQ(outcome, HIT_DODGED);
    EXPECT_EQ(DodgeMgr::pairId(*archer), 60002);
    archer->identity().petSequenceId = 77;
    archer->setType(MODEL_TYPE_MONSTER);
    EXPECT_EQ(DodgeMgr::pairId(*archer), 77);
}

// A monster's attack is that of its weapon: the only one, or the one it wears among several; its MP values and
// second skill attack read 0. A player's unknown attribute reads 0.
TEST_F(BattleDamage, AttributesReadTheirSourcesByKindOfUnit) {
    auto unit = monster(1001, 1, 250, 40);
    unit->property().mpPerSecond = 9;
    unit->property().skillAttack2 = 70;
    EXPECT_DOUBLE_EQ(unit->getValue(MODEL_ATTR_ATTACK), 250);
    EXPECT_DOUBLE_EQ(unit->getValue(MODEL_ATTR_WEAPON_ATTACK2), 250);
    EXPECT_DOUBLE_EQ(unit->getValue(MODEL_ATTR_MP_PER_SECOND), 0);
    EXPECT_DOUBLE_EQ(unit->getValue(MODEL_ATTR_SKILL_ATTACK2), 0);
    unit->property().weaponAttacks = {{9001, 100}, {9002, 200}};
    EXPECT_DOUBLE_EQ(unit->getValue(MODEL_ATTR_ATTACK), 0);  // no weapon worn
    unit->property().weaponAttacks.clear();
    EXPECT_DOUBLE_EQ(unit->getValue(MODEL_ATTR_ATTACK), 0);

    auto player = member(1, 1, 300, 40);
    player->property().mpPerSecond = 9;
    player->property().skillAttack2 = 70;
    EXPECT_DOUBLE_EQ(player->getValue(MODEL_ATTR_ATTACK), 300);
    EXPECT_DOUBLE_EQ(player->getValue(MODEL_ATTR_MP_PER_SECOND), 9);
    EXPECT_DOUBLE_EQ(player->getValue(MODEL_ATTR_SKILL_ATTACK2), 70);
    EXPECT_DOUBLE_EQ(player->getValue(22), 0);
    // Weakness takes its share off the defences.
    player->hurt().weakness = 0.25f;
    EXPECT_DOUBLE_EQ(player->getValue(MODEL_ATTR_DEFENSE), 30);
}

// The team skill's damage: the living members' attack against the defence, scaled by the factor, with the object's
// added damage: int((300 + 200 - 100) × 1.0629447 + 50) = 475; a dead member adds nothing.
TEST_F(BattleDamage, TheTeamSkillHitsWithTheLivingMembersAttack) {
    auto knight = member(1, 1, 300, 0), archer = member(2, 1, 200, 0), mage = member(3, 1, 1000, 0);
    mage->setHP(0);
    auto& members = World::instance()->units().members;
    members = {knight, archer, mage};
    auto defender = monster(1001, 1, 0, 100);
    EXPECT_EQ(defender->teamSkillDamage(50), 475);
    // A defence above the attack gives 0, not a heal.
    auto wall = monster(1001, 1, 0, 5000);
    EXPECT_EQ(wall->teamSkillDamage(50), 0);
    members = {};
    EXPECT_EQ(draws(), 0);
}

}  // namespace
