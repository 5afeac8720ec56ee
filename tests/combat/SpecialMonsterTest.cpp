/*
 * Tests monsters with a life cycle of their own: a sleeper that wakes, a patrolling blade, a
 * monster that strikes by contact, one that calls a successor and one that dashes. The first
 * fixture places bare units without monster tables and steps their states by calling update(),
 * doMiss(), doAppear() or doAttack(), setting sprite frames by hand to reach the moment of
 * interest. The second loads a real map and adds two monster rows, since a successor is created
 * from the table and a dash is limited by the map's edge.
 */
#include <gtest/gtest.h>

#include "BossFixture.h"
#include "battle/BattleFixture.h"
#include "battle/map/Map.h"
#include "battle/monster/Flower.h"
#include "battle/monster/SawMonster.h"
#include "battle/monster/SecondStateMonster.h"
#include "battle/monster/SprintMonster.h"
#include "battle/monster/SuicideMonster.h"
#include "support/battle/AttackFixtures.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

class CombatSpecialMonster : public unitfixture::UnitWorld {
protected:
    // A monster of that class at (x, 300) on the monsters' side, in the world under id 800.
    template <class T>
    engine::Ref<T> place(engine::Ref<T> m, float x, engine::Ref<Sprite> body = unitfixture::body(3)) {
        // The id is fixed, so a test that places a second monster empties the world first.
        m->initWithID(800, OBJ_TYPE_NONE);
        m->setCamp(MODEL_CAMP_MONSTER);
        m->setType(MODEL_TYPE_MONSTER);
        m->property().maxHp = 1000;
        m->setHP(1000);
        m->setPosition(x, 300);
        m->setOnGround(true);
        m->setSprite(body);
        m->motion().sightRange = 1000;
        AttProp reach = bossfixture::attack(0);
        reach.mAttackType = 1;
        // A reach of 100 against a sight of 1000: an enemy can be seen long before it is close
        // enough to matter.
        reach.mAttackRange = 100;
        m->attack().current = reach;
        World::instance()->addModel(m, false);
        return m;
    }
};

TEST_F(CombatSpecialMonster, AFlowerSleepsUntilAnEnemyComesWithinReachAndFightsOnlyOnceAwake) {
    auto flower = place(Flower::create(), 600);
    auto hero = member(1, PLAYER_JOB_3, 100);  // 500 away
    flower->modelAI(kFrame);
    EXPECT_EQ(flower->getState(), MODEL_STATE_MISS);
    EXPECT_EQ(flower->getCurAni(), Flower::kBudAni);
    // Immunity is brought up to date in update(), not at the change of state, so a frame has to
    // run before it can be checked. The same holds after waking.
    flower->update(kFrame);
    EXPECT_TRUE(flower->hurt().hitImmune) << "a bud cannot be hit";
    flower->doMiss(kFrame);
    EXPECT_EQ(flower->getState(), MODEL_STATE_MISS) << "out of reach: still asleep";
    flower->changeAni(MODEL_ANI_STAND);
    EXPECT_EQ(flower->getCurAni(), Flower::kBudAni) << "a bud on the ground shows only its bud";

    // 50 away, now inside the reach of 100.
    hero->setPosition(550, 300);
    flower->doMiss(kFrame);
    EXPECT_EQ(flower->getState(), MODEL_STATE_APPEAR);
    EXPECT_EQ(flower->getCurAni(), Flower::kWakeAni);
    // The body has frames 0 to 2. Frame 1 is still in the middle of the animation; only the last
    // one completes the waking.
    flower->getSprite()->setCurrentFrameIndex(1);
    flower->doAppear(kFrame);
    EXPECT_FALSE(flower->isAwake()) << "waking takes the whole animation";
    flower->getSprite()->setCurrentFrameIndex(2);
    flower->doAppear(kFrame);
    EXPECT_TRUE(flower->isAwake());
    EXPECT_EQ(flower->getState(), MODEL_STATE_STAND);
    EXPECT_EQ(flower->getCurAni(), MODEL_ANI_STAND);
    flower->update(kFrame);
    EXPECT_FALSE(flower->hurt().hitImmune);
    // Puts it in the hurt state by hand, so that the hurt pose is asked for as after a real hit.
    flower->hurt().hurtTime = 1;
    flower->changeAni(MODEL_ANI_HURT);
    EXPECT_EQ(flower->getCurAni(), Flower::kBudAni) << "awake, it shows its bud when hurt";
    EXPECT_FALSE(flower->canAttackBack());
}

TEST_F(CombatSpecialMonster, ASawPatrolsBetweenItsEndsAndTurnsEarlyAtTheMapEdge) {
    // Without a map the saw falls back on a fixed world width, which the second half of this test
    // needs.
    World::instance()->units().map = nullptr;
    auto saw = place(SawMonster::create(), 500);
    saw->setMoveRange(200);
    saw->setMoveVelocity(100);
    // The range is the whole distance between the ends, half on each side of the start: 500 - 100
    // and 500 + 100. The same call then moves it 100 × 0.5 = 50.
    saw->update(0.5f);  // placed: ends 400 and 600; then 50 to the right
    EXPECT_EQ(saw->getNearEnd().x, 400.0f);
    EXPECT_EQ(saw->getFarEnd().x, 600.0f);
    EXPECT_EQ(saw->getPosition().x, 550.0f);
    saw->update(0.5f);  // 600 reaches the far end: it turns without moving
    EXPECT_EQ(saw->getPosition().x, 550.0f);
    EXPECT_EQ(saw->getDir(), OBJ_DIR_LEFT);
    // After a turn the far end is the one it is heading for, so the two ends have changed places.
    EXPECT_EQ(saw->getFarEnd().x, 400.0f);
    for (int i = 0; i < 2; ++i) saw->update(0.5f);  // 500, 450
    EXPECT_EQ(saw->getPosition().x, 450.0f);
    saw->update(0.5f);  // 400 reaches the end
    EXPECT_EQ(saw->getDir(), OBJ_DIR_RIGHT);

    // Without a map the world is 1066 wide: a saw at 1000 with range 200 turns at 1050, short of its end at 1100.
    auto edge = SawMonster::create();
    // This saw is never added to the world; range, speed, position and a sprite are enough for its
    // patrol.
    edge->setMoveRange(200);
    edge->setMoveVelocity(100);
    edge->setPosition(1000, 300);
    edge->setSprite(unitfixture::body(3));
    edge->update(0.5f);
    EXPECT_EQ(edge->getPosition().x, 1050.0f);
    // Another 50 would bring it to 1100, past the width of 1066, so it turns where it stands, just
    // as at an end of its range.
    edge->update(0.5f);
    EXPECT_EQ(edge->getPosition().x, 1050.0f);
    EXPECT_EQ(edge->getDir(), OBJ_DIR_LEFT);
}

TEST_F(CombatSpecialMonster, ASawFiresEachMountPointCountTimesAndRestartsItsTimerOnlyWhenItFired) {
    spritefixtures::LogCapture log;
    ArtArchive archive;
    archive.pack({{"att_10.spr", builder::writeSpriteFile(attackfixtures::attack({{{0, -10, -10, 20, 20}}}, 4))}});
    AttObjMgr::instance().clean();
    // Two mount points on frame 1 of the standing animation.
    auto saw = place(SawMonster::create(), 500,
                     unitfixture::body(3, MODEL_ANI_STAND, 1, {{0, 0, 0, -40, 0}, {0, 0, 10, -40, 0}}));
    saw->setMoveRange(200);
    AttProp blade = attackfixtures::prop(5, 0, 10);
    // Three objects from each of the two mount points make the six counted below.
    blade.mCount = 3;
    saw->attack().current = blade;
    saw->attack().normal.mAttackFreq = 0.01f;
    saw->getSprite()->setCurrentAnimationID(MODEL_ANI_STAND);
    // A step of no time places the saw and loads the timer without running it down. The interval
    // comes from the normal attack, while the objects are made from the current one.
    saw->update(0);  // placed: the timer is 0.01
    EXPECT_FLOAT_EQ(saw->getAttackTimer(), 0.01f);
    // 0.01 - 0.033 is below zero, so the saw is due to fire. The timer stays run out until a frame
    // with mount points comes up.
    saw->update(kFrame);  // run out, but frame 0 has no mount points
    ASSERT_EQ(saw->getSprite()->getCurrentFrameIndex(), 0);
    EXPECT_LE(saw->getAttackTimer(), 0.0f);
    EXPECT_TRUE(AttObjMgr::instance().getPendingList().empty());
    saw->getSprite()->setCurrentFrameIndex(1);
    saw->update(0);
    // Both lists are added up, because new objects may be pending or already active.
    EXPECT_EQ(AttObjMgr::instance().getPendingList().size() + AttObjMgr::instance().getAttObjList().size(), 6u);
    // Having fired, it waits the full interval again.
    EXPECT_FLOAT_EQ(saw->getAttackTimer(), 0.01f);
    AttObjMgr::instance().clean();
}

TEST_F(CombatSpecialMonster, ASuicideMonsterOfBlastModeTwoDiesWhenItsObjectEnds) {
    auto blast = place(SuicideMonster::create(SuicideMonster::BLAST_VANISHES), 600);
    // Null will do here: what counts is that an object ended, not which one.
    blast->attObjDidInActive(nullptr);
    EXPECT_EQ(blast->getHP(), 0);
    EXPECT_TRUE(blast->isDie());
    // From here on it takes no hits either, so nothing can strike it a second time.
    EXPECT_TRUE(blast->hurt().invulnerable);
    EXPECT_FALSE(blast->haveSkillAttack());
    EXPECT_EQ(blast->getInterruptRate(), 0.0f);

    // The striker is placed under the same id 800, so the first monster has to go.
    World::instance()->removeAllModel();
    auto striker = place(SuicideMonster::create(SuicideMonster::BLAST_KEEPS_STRIKING), 600);
    striker->attObjDidInActive(nullptr);
    EXPECT_EQ(striker->getHP(), 1000) << "blast mode 1 survives its own blow";
}

TEST_F(CombatSpecialMonster, ASuicideMonsterStrikesOnContactAndInBlastModeTwoHoldsItsLastFrame) {
    auto blast = place(SuicideMonster::create(SuicideMonster::BLAST_VANISHES), 600);
    auto hero = member(1, PLAYER_JOB_3, 700);
    hero->setSprite(unitfixture::body(3));
    blast->setNearEnemy(hero);
    // The bodies are where their sprites were last drawn.
    blast->getSprite()->setPosition({600, 300});
    // The sprites are moved and the units are not: contact is judged by the drawn bodies.
    hero->getSprite()->setPosition({700, 300});
    EXPECT_FALSE(blast->canAttack()) << "100 apart, bodies 40 wide";
    // 20 apart with bodies 40 wide, so they overlap.
    hero->getSprite()->setPosition({620, 300});
    EXPECT_TRUE(blast->canAttack());
    blast->changeState(MODEL_STATE_ATTACK);
    // The last of the three frames.
    blast->getSprite()->setCurrentFrameIndex(2);
    blast->doAttack(kFrame);
    // The animation is stopped on that frame instead of starting over.
    EXPECT_EQ(blast->getSprite()->getState(), Sprite::State::kStopped);
    EXPECT_EQ(blast->attack().lastMountFrame, 2);
}

// The sample's first field with its tables and pictures.
class CombatSecondState : public testing::Test {
protected:
    // The first two ids are for the rows added in SetUp(); kSlime is a monster of the sample and
    // serves as template and as successor.
    static constexpr int kFirstState = 9830, kBroken = 9831, kSlime = 1001;
    void SetUp() override {
        world = battletest::worldOnMap("field_1.m2");
        // A copy of the sample's row, so the slime itself keeps its own type and value.
        MonsterData first = *MonsterDataMgr::instance().getMonster(kSlime);
        first.mId = kFirstState;
        // Rows of type 4 are created as SecondStateMonster, with mMonsterValue holding the id of
        // the monster that follows.
        first.mMonsterType = 4;
        first.mMonsterValue = kSlime;
        MonsterDataMgr::instance().addMonsterData(first);
        first.mId = kBroken;
        // An id with no row in the table, so creating the successor fails.
        first.mMonsterValue = 999999;
        MonsterDataMgr::instance().addMonsterData(first);
    }
    void TearDown() override { world->cleanChapter(); }
    World* world = nullptr;
};

TEST_F(CombatSecondState, TheSuccessorComesOnceAtItsPlaceAndOnItsSide) {
    engine::Ref<Model> made = world->createModel(kFirstState, {400, 300}, MODEL_TYPE_MONSTER, 0);
    auto* first = dynamic_cast<SecondStateMonster*>(made.get());
    ASSERT_NE(first, nullptr);
    // Camp and reward are changed after creation, so that finding them on the successor shows they
    // were taken from this unit and not from the table.
    first->setCamp(MODEL_CAMP_PLAYER);
    first->vitals().expReward = 33;
    world->addModel(first);
    EXPECT_TRUE(first->holdsBattleOpen());
    const size_t before = world->allModels().size();
    // Called twice on purpose: the second call must not bring another successor.
    first->callHelper();
    first->callHelper();
    ASSERT_EQ(world->allModels().size(), before + 1);
    Model* successor = world->getMonster(kSlime);
    ASSERT_NE(successor, nullptr);
    EXPECT_EQ(successor->getPosition().x, 400.0f);
    EXPECT_EQ(successor->getCamp(), MODEL_CAMP_PLAYER);
    EXPECT_EQ(successor->vitals().expReward, 33);
    // With the successor in the world, the first state no longer needs to keep the battle going.
    EXPECT_FALSE(first->holdsBattleOpen());
}

TEST_F(CombatSecondState, AMissingSuccessorIsLoggedAndNoLongerHoldsTheBattle) {
    // The capture has to be in place before callHelper(), which writes the message.
    spritefixtures::LogCapture log;
    engine::Ref<Model> made = world->createModel(kBroken, {400, 300}, MODEL_TYPE_MONSTER, 0);
    auto* broken = dynamic_cast<SecondStateMonster*>(made.get());
    ASSERT_NE(broken, nullptr);
    world->addModel(broken);
    const size_t before = world->allModels().size();
    broken->callHelper();
    EXPECT_EQ(world->allModels().size(), before);
    EXPECT_TRUE(log.contains("no successor monster 999999"));
    // The hold is given up even though nobody came, or the battle would wait for a monster that
    // never appears.
    EXPECT_FALSE(broken->holdsBattleOpen());
}

TEST_F(CombatSecondState, ASprintMonsterDashesInsideTheMapAndWalksBackBehindWhereItBegan) {
    auto sprinter = SprintMonster::create();
    sprinter->initWithID(800, OBJ_TYPE_NONE);
    sprinter->setCamp(MODEL_CAMP_MONSTER);
    sprinter->property().maxHp = 1000;
    sprinter->setHP(1000);
    sprinter->setPosition(300, 300);
    sprinter->setSprite(unitfixture::body(3));
    world->addModel(sprinter, false);
    sprinter->setDir(OBJ_DIR_RIGHT);
    // The dash speed comes from the attack row: 600 points a second.
    AttProp dash = bossfixture::attack(0);
    dash.mVelocityX = 600;
    sprinter->attack().current = dash;
    sprinter->attack().curKind = CHARACTER_ATTACK_SKILL;
    // Starting the attack fixes the return point 15 behind the monster. It faces right at 300, so
    // that is 285.
    sprinter->initAttack();
    ASSERT_EQ(sprinter->getCurAni(), MODEL_ANI_POWER);
    EXPECT_EQ(sprinter->getReturnPoint().x, 285.0f);
    EXPECT_FLOAT_EQ(sprinter->getVx(), 600.0f);
    // Frame 0 of the dash: 600 / 30 - 2500 / 900 = 17.2222 points forward.
    sprinter->doAttack(kFrame);
    // The part taken off is 2500 × t² with t = 1/30, so the monster already slows down within the
    // first frame.
    EXPECT_NEAR(sprinter->getPosition().x, 317.2222f, 1e-3);
    // Near the map's left edge the dash stops 100 points inside it.
    sprinter->setDir(OBJ_DIR_LEFT);
    // Five points from the limit, where a step to the left would go past 100.
    sprinter->setPosition(105, 300);
    sprinter->getSprite()->setCurrentFrameIndex(2);
    sprinter->doAttack(kFrame);
    EXPECT_EQ(sprinter->getPosition().x, 100.0f);
    sprinter->setDir(OBJ_DIR_RIGHT);
    sprinter->setPosition(300, 300);
    // Going from frame 2 back to frame 0 is how the end of the animation is recognised, so this
    // call finishes the dash.
    sprinter->getSprite()->setCurrentFrameIndex(0);
    sprinter->doAttack(kFrame);
    EXPECT_TRUE(sprinter->walk().movingToTarget) << "the dash is over: it walks back";
    // Still the point recorded at the start, although the monster has been moved since.
    EXPECT_EQ(sprinter->walk().target.x, 285.0f);
    EXPECT_EQ(sprinter->attack().cycleCount, 1);
}

}  // namespace
