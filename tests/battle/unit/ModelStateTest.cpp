/*
 * Takes single units through their states and checks the timers, flags, speeds and positions that
 * each step leaves. A test places units in the fixture's clean world, writes the unit's hurt,
 * attack, motion or life fields by hand, then runs a whole update or one handler such as doFall or
 * doDie. Order matters: entering a new state resets fields, so most are written after changeState,
 * while a fall target must be there before it. World is one shared object that outlives each test.
 */
#include <gtest/gtest.h>

#include "battle/unit/Model.h"
#include "battle/unit/UnitFixture.h"
#include "battle/world/World.h"
#include "support/ui/SpriteFixtures.h"

namespace {

constexpr float kFrame = 1.0f / 30;

class BattleModelState : public unitfixture::UnitWorld {};

TEST_F(BattleModelState, EnteringTheSameStateAgainChangesNothing) {
    // All three values differ from what a reset leaves (0, -1 and 0), so a reset on re-entry would
    // show. Only the detour through the stand state brings them back.
    auto m = monster(1001, 500);
    m->changeState(MODEL_STATE_ATTACK);
    m->attack().readyTime = 0.7f;
    m->attack().lastMountFrame = 3;
    m->hurt().hitSide = 2;
    m->changeState(MODEL_STATE_ATTACK);
    EXPECT_FLOAT_EQ(m->attack().readyTime, 0.7f);
    EXPECT_EQ(m->attack().lastMountFrame, 3);
    EXPECT_EQ(m->hurt().hitSide, 2);
    m->changeState(MODEL_STATE_STAND);
    m->changeState(MODEL_STATE_ATTACK);
    EXPECT_FLOAT_EQ(m->attack().readyTime, 0);
    EXPECT_EQ(m->attack().lastMountFrame, -1);
    EXPECT_EQ(m->hurt().hitSide, 0);
}

TEST_F(BattleModelState, RootedOrTwinedWhileDraggedTheUnitFalls) {
    // Each round makes a fresh unit, so the flag of the first round cannot cause the fall in the
    // second.
    for (bool twine : {false, true}) {
        auto m = monster(1001, 500, 100);
        m->changeState(MODEL_STATE_DRAG);
        (twine ? m->hurt().twine : m->hurt().root) = true;
        m->update(kFrame);
        EXPECT_EQ(m->getState(), MODEL_STATE_FALL) << twine;
    }
}

TEST_F(BattleModelState, TheKnockBackSlideWaitsForTheHitPause) {
    auto m = monster(1001, 500);
    m->changeState(MODEL_STATE_STAND);
    m->hurt().hitPause = 0.1f;
    // The pause of 0.1 s fills two steps of 0.05 s and must not use up the slide's time: otherwise
    // 0.05 s would be left, too little for the two slides checked below.
    m->hurt().backTime = 0.15f;
    m->hurt().backDir = OBJ_DIR_LEFT;
    m->update(0.05f);
    m->update(0.05f);
    EXPECT_FLOAT_EQ(m->getPosition().x, 500);
    m->update(0.05f);  // 800 points a second for 0.05 s, to the left
    EXPECT_FLOAT_EQ(m->getPosition().x, 460);
    // The direction is read in each step, so turning it in mid-slide brings the unit back by the
    // same 40 points.
    m->hurt().backDir = OBJ_DIR_RIGHT;
    m->update(0.05f);
    EXPECT_FLOAT_EQ(m->getPosition().x, 500);
}

TEST_F(BattleModelState, AHurtMonsterKeepsItsHurtPoseButMayStrike) {
    auto m = monster(1001, 500);
    m->changeAni(MODEL_ANI_HURT);
    EXPECT_NE(m->getCurAni(), MODEL_ANI_HURT);  // refused without hurt time
    m->hurt().hurtTime = 0.5f;
    m->changeAni(MODEL_ANI_HURT);
    EXPECT_EQ(m->getCurAni(), MODEL_ANI_HURT);
    m->changeAni(MODEL_ANI_STAND);
    m->changeAni(MODEL_ANI_MOVE);
    EXPECT_EQ(m->getCurAni(), MODEL_ANI_HURT);
    m->changeAni(MODEL_ANI_ATTACK);
    EXPECT_EQ(m->getCurAni(), MODEL_ANI_ATTACK);
    // Player units take any animation.
    auto hero = member(1, PLAYER_JOB_3, 300);
    hero->hurt().hurtTime = 0.5f;
    hero->changeAni(MODEL_ANI_HURT);
    hero->changeAni(MODEL_ANI_STAND);
    EXPECT_EQ(hero->getCurAni(), MODEL_ANI_STAND);
}

TEST_F(BattleModelState, AFrozenUnitCountsNothingElseDown) {
    auto m = monster(1001, 500);
    m->hurt().freezingTime = 1.0f;
    m->hurt().noHurtTime = 3.0f;
    m->hurt().hurtTime = 0.5f;
    m->attack().skillCoolTime = 2.0f;
    m->update(0.5f);
    EXPECT_FLOAT_EQ(m->hurt().freezingTime, 0.5f);
    EXPECT_FLOAT_EQ(m->hurt().noHurtTime, 3.0f);
    EXPECT_FLOAT_EQ(m->hurt().hurtTime, 0.5f);
    EXPECT_FLOAT_EQ(m->attack().skillCoolTime, 2.0f);
    // This step uses up the last 0.5 s of freezing and still counts nothing else down; only the
    // next one takes 0.25 s off the 3 s.
    m->update(0.5f);
    m->update(0.25f);
    EXPECT_FLOAT_EQ(m->hurt().noHurtTime, 2.75f);
}

TEST_F(BattleModelState, ABossTurnsDesperateStrictlyBelowThreeTenths) {
    auto boss = monster(1001, 500);
    boss->identity().isBoss = true;
    boss->changeState(MODEL_STATE_STAND);
    // The fixture's maximum is 1000, so 300 is exactly three tenths and not yet low.
    boss->setHP(300);
    boss->update(kFrame);
    EXPECT_FALSE(boss->life().bossLowHp);
    boss->setHP(299);
    boss->update(kFrame);
    EXPECT_TRUE(boss->life().bossLowHp);
}

TEST_F(BattleModelState, AFallFollowsGravityAndIsCutAtAHundredPointsAFrame) {
    auto m = member(1, PLAYER_JOB_3, 500, 100);
    m->changeState(MODEL_STATE_FALL);  // no target: falls from (0, 400)
    m->doFall(0.1f);                   // 100 + 400 * 0.1 + 600 * 0.5 * 0.01
    EXPECT_NEAR(m->getPosition().y, 143, 1e-3);
    m->doFall(0.1f);  // 100 + 80 + 12
    EXPECT_NEAR(m->getPosition().y, 192, 1e-3);
    // The fall has now lasted 0.7 s: 400 * 0.7 + 300 * 0.49 = 427 points from the start at 100.
    // From 192 that would be a step of 335.
    m->doFall(0.5f);  // would reach 527: cut to 95 points
    EXPECT_NEAR(m->getPosition().y, 287, 1e-3);
    EXPECT_NEAR(m->motion().fallDeltaY, 427, 1e-2);  // the uncut fall
    EXPECT_TRUE(m->canDoSquat());
    m->setType(MODEL_TYPE_MONSTER);
    EXPECT_FALSE(m->canDoSquat());
}

TEST_F(BattleModelState, ALaunchedUnitFallsWithItsTargetOrDragVelocity) {
    auto m = monster(1001, 100, 200);
    // Entering the fall reads this target and then sets its x to -1, so the later fall takes the
    // launch velocity instead. The way is (40, -20), which gives (60, -30).
    m->motion().fallTarget = {140, 180};
    m->changeState(MODEL_STATE_FALL);
    EXPECT_FLOAT_EQ(m->getVelocity().x, 60);  // 1.5 times the way to the target
    EXPECT_FLOAT_EQ(m->getVelocity().y, -30);
    EXPECT_FLOAT_EQ(m->motion().fallTarget.x, -1);
    m->changeState(MODEL_STATE_STAND);
    m->setStartBacking(OBJ_DIR_LEFT);
    const float vx = m->motion().launchVelocity.x;
    EXPECT_LE(vx, -2400);
    EXPECT_GE(vx, -2999);
    EXPECT_GE(m->motion().parallelAcceleration, 700);  // pushes back toward higher x
    EXPECT_LE(m->motion().parallelAcceleration, 900);
    // Up is towards lower y: from 200 the lift ends between 121 and 170.
    EXPECT_NEAR(m->getPosition().y, 145, 25);  // lifted 30 to 79 points
    m->changeState(MODEL_STATE_FALL);
    EXPECT_FLOAT_EQ(m->getVelocity().x, vx);
    EXPECT_FLOAT_EQ(m->getVelocity().y, -400);
}

TEST_F(BattleModelState, AnUnknownStateIsLoggedEachFrame) {
    auto m = monster(1001, 500);
    m->setState(42);
    spritefixtures::LogCapture log;
    m->updateState(kFrame);
    m->updateState(kFrame);
    EXPECT_EQ(log.count("model update, unknown state = 42"), 2);
}

TEST_F(BattleModelState, DeathBookkeepingHappensInTheFirstDieFrame) {
    auto hero = member(1, PLAYER_JOB_3, 300);
    hero->setSprite(unitfixture::body());
    auto summoned = monster(1001, 500);
    summoned->identity().summonerId = 1;
    // Taken before the blow, so the death counts once whichever call records it.
    const int deaths = World::instance()->stats().deathCount;
    hero->changeHP(-5000);
    ASSERT_EQ(hero->getState(), MODEL_STATE_DIE);
    hero->life().dieTimer = 1.5f;
    hero->doDie(kFrame);
    EXPECT_TRUE(hero->life().dieHandled);
    EXPECT_TRUE(summoned->isDie());
    EXPECT_EQ(World::instance()->stats().deathCount, deaths + 1);
    EXPECT_FALSE(hero->isRemoved());
    hero->doDie(kFrame);
    EXPECT_EQ(World::instance()->stats().deathCount, deaths + 1);
}

TEST_F(BattleModelState, TheWinPoseEndsOnItsLastFrameOnce) {
    auto hero = member(1, PLAYER_JOB_3, 300);
    hero->setSprite(unitfixture::body(3));
    hero->changeState(MODEL_STATE_WIN);
    // The limit of 40 updates, about 1.3 s, makes a pose that never ends fail the test instead of
    // hanging it.
    for (int i = 0; i < 40 && hero->getState() == MODEL_STATE_WIN; ++i) hero->update(kFrame);
    EXPECT_EQ(hero->getState(), MODEL_STATE_STAND);
    EXPECT_TRUE(hero->life().winPose);
    // Even when the world calls for the win pose, a unit with winPose set stays standing.
    World::instance()->setIsTimeToAniWin(true);
    hero->doNoEnemy();
    EXPECT_EQ(hero->getState(), MODEL_STATE_STAND);
    World::instance()->setIsTimeToAniWin(false);
}

}  // namespace
