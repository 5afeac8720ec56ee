/*
 * Checks an LvBu boss's attack queue, choice of target, range test, ready time and attack cycle.
 * The tests never update the world: they set positions, HP, ready time and the sprite's frame
 * themselves and call the boss's methods directly. Only the test that ends an attack scripts a
 * draw; an unexpected draw anywhere else fails in the fixture's source.
 */
#include <gtest/gtest.h>

#include "BossFixture.h"
#include "battle/boss/LvBu.h"

namespace {

class CombatBoss : public bossfixture::BossWorld {};

// addToQueue puts the newest number at index 0 and moves the one before it to index 1. checkRepeat
// returns the number both places share; the starting pair of zeros gives 0, the same answer as no
// repeat.
TEST_F(CombatBoss, TheQueueReportsASpecialAttackChosenTwiceInARow) {
    auto lvbu = boss<LvBu>();
    EXPECT_EQ(lvbu->checkRepeat(), 0);  // (0, 0)
    lvbu->addToQueue(3);
    EXPECT_EQ(lvbu->checkRepeat(), 0);  // (3, 0)
    lvbu->addToQueue(3);
    EXPECT_EQ(lvbu->checkRepeat(), 3);  // (3, 3)
    lvbu->addToQueue(1);
    EXPECT_EQ(lvbu->checkRepeat(), 0);  // (1, 3)
    EXPECT_EQ(lvbu->attackQueue()[0], 1);
    EXPECT_EQ(lvbu->attackQueue()[1], 3);
}

TEST_F(CombatBoss, TheLastLivingMemberIsTheTargetWhateverIsNearer) {
    auto lvbu = boss<LvBu>(600);
    auto a = member(1, PLAYER_JOB_3, 100);
    auto b = member(2, PLAYER_JOB_3, 120);
    auto c = member(3, PLAYER_JOB_3, 50);
    World::instance()->units().members = {a, b, c};
    // The NPC is 10 points from the boss and member c is 550 away, so distance alone would go on
    // choosing the NPC.
    auto npc = unit(4, MODEL_CAMP_PLAYER, MODEL_TYPE_NPC, 590);
    EXPECT_EQ(lvbu->findNearEnemy(), npc.get());
    a->setHP(0);
    EXPECT_EQ(lvbu->findNearEnemy(), npc.get()) << "one dead member changes nothing";
    b->setHP(0);
    EXPECT_EQ(lvbu->findNearEnemy(), c.get());
    World::instance()->units().members = {};
}

TEST_F(CombatBoss, TheNearestEnemySkipsDraggedUnitsAndTheLaterOfEqualDistancesWins) {
    auto lvbu = boss<LvBu>(600);
    auto left = member(1, PLAYER_JOB_3, 400);      // 200 away
    auto right = member(2, PLAYER_JOB_3, 800.9f);  // 200.9, truncated to 200
    // Both distances count as 200 and the tie goes to the second member. Without the truncation,
    // 200.9 would lose to 200.
    EXPECT_EQ(lvbu->findNearEnemy(), right.get());
    auto dragged = member(3, PLAYER_JOB_3, 650);
    dragged->changeState(MODEL_STATE_DRAG);
    EXPECT_EQ(lvbu->findNearEnemy(), right.get());
    dragged->changeState(MODEL_STATE_STAND);
    EXPECT_EQ(lvbu->findNearEnemy(), dragged.get());
}

TEST_F(CombatBoss, TheRangeTestTruncatesTheOffsets) {
    auto lvbu = boss<LvBu>(600);
    EXPECT_FALSE(lvbu->canAttack()) << "no target";
    // The reach is cut from the fixture's 500 to 100 so that the cases sit right at its edge; a
    // distance equal to the reach still counts.
    AttProp reach = bossfixture::attack(0);
    reach.mAttackRange = 100;
    lvbu->attack().current = reach;
    const struct {
        float x, y;
        bool reaches;
    } cases[] = {
        {700.9f, 300, true},   // dx 100
        {701.0f, 300, false},  // dx 101
        {660, 380.9f, true},   // 60² + 80² = 100²
        {660, 381.0f, false},  // 60² + 81²
    };
    auto target = member(1, PLAYER_JOB_3, 0);
    for (const auto& c : cases) {
        target->setPosition(c.x, c.y);
        lvbu->setNearEnemy(target);
        EXPECT_EQ(lvbu->canAttack(), c.reaches) << c.x << "," << c.y;
    }
}

TEST_F(CombatBoss, TheReadyTimeRunsFasterAsTheBossWeakensAndTwiceInTheAttackState) {
    auto lvbu = boss<LvBu>();
    // Each row takes one step of 0.1 from 1.0, multiplied by the speed for its share of the 1000
    // HP: at 50 HP, 1.0 - 4 * 0.1 = 0.6.
    const struct {
        int64_t hp;
        float left;
    } cases[] = {
        {1000, 0.9f},  // full: 1 - 0.1
        {500, 0.9f},   // exactly half is not below half
        {400, 0.8f},   // 40 %: twice as fast
        {100, 0.8f},   // exactly a tenth is not below a tenth
        {50, 0.6f},    // 5 %: four times
    };
    for (const auto& c : cases) {
        lvbu->setHP(c.hp);
        lvbu->attack().readyTime = 1.0f;
        lvbu->updateAttReadyTime(0.1f);
        EXPECT_FLOAT_EQ(lvbu->attack().readyTime, c.left) << c.hp;
    }
    // Not clamped at 0.
    lvbu->setHP(1000);
    // At full HP this is a plain step, 0.05 - 0.1 = -0.05; with the 50 HP left by the loop it
    // would be 0.05 - 0.4.
    lvbu->attack().readyTime = 0.05f;
    lvbu->updateAttReadyTime(0.1f);
    EXPECT_FLOAT_EQ(lvbu->attack().readyTime, -0.05f);
    // In the attack state the boss runs it once more: ready 1.0 minus 0.1 here.
    lvbu->changeAni(MODEL_ANI_STAND);
    lvbu->attack().readyTime = 1.0f;
    lvbu->doAttack(0.1f);
    EXPECT_FLOAT_EQ(lvbu->attack().readyTime, 0.9f);
}

TEST_F(CombatBoss, AnAttackAnimationHandlesEachFrameOnceAndItsEndChoosesTheNext) {
    auto lvbu = boss<LvBu>();
    lvbu->setAttackNumber(1);
    lvbu->attack().current = bossfixture::attack(1);
    lvbu->attack().readyTime = 0;
    lvbu->doAttack(0);  // ready: attack 1 starts, animation 4 with weapon 0
    EXPECT_EQ(lvbu->getCurAni(), 4);
    EXPECT_TRUE(lvbu->isAttacking());
    Sprite* body = lvbu->getSprite();
    lvbu->doAttack(0);
    EXPECT_EQ(lvbu->attack().lastMountFrame, 0);
    body->setCurrentFrameIndex(2);
    lvbu->doAttack(0);
    // The mark holds the last frame handled, so the repeated call on frame 2 leaves it alone.
    // Going back from 2 to 0 is what ends the animation further down.
    EXPECT_EQ(lvbu->attack().lastMountFrame, 2);
    lvbu->doAttack(0);
    EXPECT_EQ(lvbu->attack().lastMountFrame, 2);
    // The animation wraps: back to standing, ready again in attack 1's 2 s, and the next choice is made (the last
    // attack was 1, so the pick: r = 60 gives attack 3).
    script({60});
    body->setCurrentFrameIndex(0);
    lvbu->doAttack(0);
    EXPECT_EQ(lvbu->getCurAni(), MODEL_ANI_STAND);
    EXPECT_EQ(lvbu->attack().lastMountFrame, -1);
    // The wait belongs to the attack just finished: attack 1 gives 1 + 1 = 2 s, while the newly
    // chosen attack 3 would give 4 s.
    EXPECT_FLOAT_EQ(lvbu->attack().readyTime, 2.0f);
    EXPECT_EQ(lvbu->getAttackNumber(), 3);
    EXPECT_EQ(lvbu->attack().current.mId, 103);
    EXPECT_EQ(lvbu->attack().curKind, CHARACTER_ATTACK_NORMAL);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatBoss, AFaceAnimationWithTheNormalAttackTakesTheStoredNormalAttackAndANewTarget) {
    auto lvbu = boss<LvBu>(600);
    auto near = member(1, PLAYER_JOB_3, 500);
    // Attack 102 is in place beforehand, so the id 100 expected below shows that the face
    // animation swapped in attack 0.
    lvbu->attack().current = bossfixture::attack(2);
    lvbu->showFace(4, 0, 0);
    EXPECT_EQ(lvbu->getNearEnemy(), nullptr) << "no loops: nothing happens";
    lvbu->showFace(MODEL_ANI_ATTACK, MODEL_ANI_STAND, 1);
    EXPECT_EQ(lvbu->attack().current.mId, 100);
    EXPECT_EQ(lvbu->getNearEnemy(), near.get());
    EXPECT_EQ(lvbu->getSprite()->getCurrentAnimationID(), MODEL_ANI_ATTACK);
    EXPECT_EQ(lvbu->getState(), MODEL_STATE_NONE) << "the state is left as it was";
}

}  // namespace
