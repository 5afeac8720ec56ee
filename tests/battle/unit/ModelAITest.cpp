/*
 * Checks how a unit picks a target, when and where a monster flees, how it walks to a point, and
 * when it may attack. The tests place units at chosen positions in the world of the UnitWorld
 * fixture, set the fields a decision depends on, and call the deciding method directly. Only the
 * fleeing test runs a whole step of modelAI, and walks are driven by repeated doMoveTo calls. Most
 * expected values are distances worked out from the positions given.
 */
#include <gtest/gtest.h>

#include "battle/unit/Model.h"
#include "battle/unit/UnitFixture.h"
#include "battle/world/World.h"
#include "data/monster/MonsterDataMgr.h"

namespace {

class BattleModelAI : public unitfixture::UnitWorld {
protected:
    // A monster row that flees 300 points at 50 points a second.
    static constexpr int kFleeingMonster = 9901;
    void SetUp() override {
        UnitWorld::SetUp();
        MonsterData row;
        row.mId = kFleeingMonster;
        row.mVelocityX = 50;
        row.mEscape = 300;
        // Units get this row when a test calls setMonsterID with its id; the 50 and 300 then
        // reappear in the expected speed and escape points.
        MonsterDataMgr::instance().addMonsterData(row);
    }
};

// Both monsters are 100 points from the hero, at 200 and at 0, so only the order in which they
// were added can decide.
TEST_F(BattleModelAI, AmongEquallyNearEnemiesTheLaterOneIsChosen) {
    auto hero = member(1, PLAYER_JOB_3, 100);
    monster(1001, 200);
    auto later = monster(1002, 0);
    EXPECT_EQ(hero->findNearEnemy(), later.get());
}

// The valid monster is 800 points away and the altered one 50, so the far one is chosen only if
// the case's change rules the near one out.
TEST_F(BattleModelAI, DeadHiddenAndFriendlyUnitsAreNoTargets) {
    auto hero = member(1, PLAYER_JOB_3, 100);
    auto far = monster(1009, 900);
    const struct {
        const char* what;
        void (*make)(Model&);
    } cases[] = {
        {"dead", [](Model& m) { m.setHP(0); }},
        {"friend", [](Model& m) { m.setCamp(MODEL_CAMP_PLAYER); }},
        {"assistance", [](Model& m) { m.identity().assistance = true; }},
        {"hit-immune", [](Model& m) { m.hurt().hitImmune = true; }},
        {"invulnerable", [](Model& m) { m.hurt().invulnerable = true; }},
        {"undying npc",
         [](Model& m) {
             m.identity().npc = true;
             m.identity().neverDiesKind = Model::kNeverDiesNpcKind;
         }},
    };
    for (const auto& c : cases) {
        auto near = monster(1001, 150);
        c.make(*near);
        EXPECT_EQ(hero->findNearEnemy(), far.get()) << c.what;
    }
}

// The candidates at 190 and 180 are 90 and 80 points away. Against the held 100 the first gains
// only 10 and is refused, the second gains 20 and takes over. The margin keeps a unit from
// switching back and forth between enemies at almost the same distance.
TEST_F(BattleModelAI, AHeldTargetGivesWayOnlyToOneMoreThanFifteenPointsNearer) {
    auto hero = member(1, PLAYER_JOB_3, 100);
    auto held = monster(1001, 200);  // 100 away
    hero->setNearEnemy(held);
    auto ninety = monster(1002, 190);
    hero->setNearEnemy(ninety);
    EXPECT_EQ(hero->getNearEnemy(), held.get());
    auto eighty = monster(1003, 180);
    hero->setNearEnemy(eighty);
    EXPECT_EQ(hero->getNearEnemy(), eighty.get());
    eighty->setHP(0);  // a dead target is replaced whatever the distance
    hero->setNearEnemy(ninety);
    EXPECT_EQ(hero->getNearEnemy(), ninety.get());
    // Null is not weighed against the held target; it clears it at once.
    hero->setNearEnemy(nullptr);
    EXPECT_EQ(hero->getNearEnemy(), nullptr);
}

// The first check meets all conditions. Each later one breaks a single condition, after the
// previous one was restored: 12 hits instead of 13, a target 250 away instead of 150, a hurt time
// still running, and the noEscape flag.
TEST_F(BattleModelAI, AMonsterHitOftenFleesFromANearTarget) {
    auto hero = member(1, PLAYER_JOB_3, 500);
    auto m = monster(1001, 650);
    m->setMonsterID(kFleeingMonster);
    m->setNearEnemy(hero);
    m->walk().hitCount = 13;
    EXPECT_TRUE(m->shouldEscape());  // 150 away
    m->walk().hitCount = 12;
    EXPECT_FALSE(m->shouldEscape());
    m->walk().hitCount = 13;
    m->setPosition(750, 300);  // 250 away
    EXPECT_FALSE(m->shouldEscape());
    m->setPosition(650, 300);
    m->hurt().hurtTime = 0.2f;
    EXPECT_FALSE(m->shouldEscape());
    m->hurt().hurtTime = 0;
    m->walk().noEscape = true;
    EXPECT_FALSE(m->shouldEscape());
}

TEST_F(BattleModelAI, FleeingWalksAwayAndMayForgetTheAttackCycle) {
    // The fight random seeded with 1 draws 2861 first, within the even chance: the cycle restarts.
    auto hero = member(1, PLAYER_JOB_3, 400);
    auto m = monster(1001, 500);
    m->setMonsterID(kFleeingMonster);
    m->setNearEnemy(hero);
    m->walk().hitCount = 13;
    m->attack().cycleCount = 2;
    // One step takes the whole decision: the target is on the left, so the monster turns right and
    // heads for 500 + 300 = 800. The single random draw decides only whether the attack cycle
    // restarts, here from 2 to 0.
    m->modelAI(1.0f / 30);
    EXPECT_TRUE(m->walk().movingToTarget);
    EXPECT_FLOAT_EQ(m->walk().target.x, 800);
    EXPECT_EQ(m->getDir(), OBJ_DIR_RIGHT);
    EXPECT_FLOAT_EQ(m->walk().velocity.x, 50);  // the row's escape speed
    EXPECT_EQ(World::instance()->getFightRandomCount(), 1);
    EXPECT_EQ(m->attack().cycleCount, 0);
    // Arrived, the hit counter is forgotten.
    for (int i = 0; i < 400 && !m->walk().arrived; ++i) m->doMoveTo(0.1f);
    // At 50 points a second the 300 points take about 6 seconds, or 60 steps of 0.1, so the cap of
    // 400 steps matters only if the unit never arrives.
    EXPECT_TRUE(m->walk().arrived);
    EXPECT_EQ(m->walk().hitCount, 0);
}

TEST_F(BattleModelAI, TheEscapePointStaysInsideTheVisibleAreaLessAHundred) {
    // Visible 0 to 1066, so escape points lie from 100 to 966; the monster runs 300 points away from its target.
    const struct {
        float x, targetX, expected;
    } cases[] = {
        {500, 400, 800},                       // target on the left: away to the right
        {800, 700, 500},                       // to the right would pass 966: turns back to the left
        {500, 600, 200},                       // target on the right: to the left
        {200, 300, 500},                       // to the left would pass 100: the other way
        {950, 1000, 650},  {1400, 1300, 966},  // outside the visible area: clamped after the turn
        {-300, -200, 100},
    };
    // The last two rows need both the turn and the clamp. From 1400, fleeing right gives 1700, the
    // turn gives 1100, and that is cut to 966. From -300, fleeing left gives -600, the turn gives
    // 0, and that is raised to 100.
    for (const auto& c : cases) {
        auto target = member(1, PLAYER_JOB_3, c.targetX);
        auto m = monster(1001, c.x);
        m->setMonsterID(kFleeingMonster);
        m->setNearEnemy(target);
        EXPECT_FLOAT_EQ(m->getEscapePoint().x, c.expected) << c.x << " from " << c.targetX;
    }
}

// The member is 300 points to the left, outside the sight range of 100. Only hit side 1 reveals it
// there; 0 and 2 do not.
TEST_F(BattleModelAI, BeyondSightAMonsterSeesOnlyTheSideItWasHitFrom) {
    auto m = monster(1001, 500);
    m->motion().sightRange = 100;
    auto left = member(1, PLAYER_JOB_3, 200);
    const struct {
        int hitSide;
        bool seen;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        m->hurt().hitSide = c.hitSide;
        EXPECT_EQ(m->findNearEnemy() == left.get(), c.seen) << c.hitSide;
    }
    left->setPosition(450, 300);  // within sight: seen from any side
    m->hurt().hitSide = 2;
    EXPECT_EQ(m->findNearEnemy(), left.get());
}

// The tank is 50 points away and the mage 200, both within sight, so plain distance would pick the
// tank. It is passed over only while another target lives.
TEST_F(BattleModelAI, AFlyerAvoidingTanksStrikesATankOnlyWhenAlone) {
    auto flyer = monster(1001, 500);
    flyer->setMoveType(MODEL_MOVE_FLY_TO_TARGET);
    flyer->motion().avoidTanks = true;
    flyer->motion().sightRange = 1000;
    auto tank = member(1, PLAYER_JOB_0, 450);
    auto mage = member(2, PLAYER_JOB_3, 300);
    EXPECT_EQ(flyer->findNearEnemy(), mage.get());
    mage->setHP(0);
    EXPECT_EQ(flyer->findNearEnemy(), tank.get());
}

TEST_F(BattleModelAI, WalkingToTheSpotOneStandsOnDoesNothing) {
    auto m = member(1, PLAYER_JOB_3, 300, 200);
    // Starting from a known state lets the checks below show that the call changed nothing.
    m->changeState(MODEL_STATE_STAND);
    m->setMovingTarget(engine::Point(300, 200));
    EXPECT_FALSE(m->walk().movingToTarget);
    EXPECT_EQ(m->getState(), MODEL_STATE_STAND);
    m->setMovingTarget(engine::Point(240, 280));  // 60 left, 80 down: velocity (-0.6 x walk speed, 0.8 x 300)
    EXPECT_TRUE(m->walk().movingToTarget);
    EXPECT_EQ(m->getState(), MODEL_STATE_MOVE);
    EXPECT_EQ(m->getDir(), OBJ_DIR_LEFT);
    EXPECT_FLOAT_EQ(m->walk().velocity.x, -0.6f * m->motion().speed.x);
    EXPECT_FLOAT_EQ(m->walk().velocity.y, 240);
    for (int i = 0; i < 200 && !m->walk().arrived; ++i) m->doMoveTo(0.1f);
    EXPECT_TRUE(m->walk().arrived);
    // The unit is not put exactly on the target: its last step carries it a little past 240.
    EXPECT_LT(m->getPosition().x, 240);
    EXPECT_EQ(m->getState(), MODEL_STATE_STAND);
}

// This attack type measures the straight line, not just the horizontal gap. At 161.5 the distance
// is the root of 61.5² + 80², about 100.9, which is already too far for a range of 100.
TEST_F(BattleModelAI, ARangedAttackReachesWithinItsRadius) {
    auto hero = member(1, PLAYER_JOB_3, 100, 300);
    hero->attack().current.mAttackRange = 100;
    hero->attack().current.mAttackType = 5;
    auto target = monster(1001, 160, 380);  // 60 across, 80 down: exactly 100
    hero->setNearEnemy(target);
    EXPECT_TRUE(hero->canAttack());
    target->setPosition(161.5f, 380);
    EXPECT_FALSE(hero->canAttack());
    // forcedAttack overrides the failed range check, while noAttack refuses even a target back at
    // exactly 100.
    hero->attack().forcedAttack = true;
    EXPECT_TRUE(hero->canAttack());
    hero->attack().forcedAttack = false;
    target->setPosition(160, 380);
    hero->attack().noAttack = true;
    EXPECT_FALSE(hero->canAttack());
}

// The hero at 100 looks left. A target at 110 is 10 points behind it and still counts as faced; at
// 111 it no longer does.
TEST_F(BattleModelAI, FacingAllowsTenPointsEitherSide) {
    auto hero = member(1, PLAYER_JOB_3, 100);
    hero->setDir(OBJ_DIR_LEFT);
    const struct {
        float x;
        bool facing;
    } cases[] = {{110, true}, {90, true}, {111, false}, {50, true}};
    for (const auto& c : cases) {
        auto t = monster(1001, c.x);
        EXPECT_EQ(hero->isFaceTo(t), c.facing) << c.x;
    }
}

}  // namespace
