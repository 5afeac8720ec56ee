#include <gtest/gtest.h>

#include "BossFixture.h"
#include "battle/BattleFixture.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/boss/Dragon.h"
#include "battle/boss/DragonAttObj.h"
#include "battle/boss/Samurai.h"
#include "battle/boss/Zombie.h"
#include "battle/map/Map.h"

namespace {

constexpr float kFrame = 1.0f / 30;

class CombatChosenAtStart : public bossfixture::BossWorld {
protected:
    void SetUp() override {
        BossWorld::SetUp();
        // No map: the right edge is 916.
        World::instance()->units().map.reset();
    }
    void TearDown() override {
        AttObjMgr::instance().clean();
        for (auto& m : World::instance()->units().members) m.reset();
        BossWorld::TearDown();
    }
    engine::Ref<Model> target(float x, int job = PLAYER_JOB_3) { return member(1, job, x); }
};

TEST_F(CombatChosenAtStart, TheDragonChoosesByItsQueueTheDragAndTheSideOfItsTarget) {
    auto dragon = boss<Dragon>(600);
    dragon->setDir(OBJ_DIR_LEFT);
    auto hero = target(700);
    dragon->setNearEnemy(hero);
    const struct {
        float x;
        bool dragged;
        std::initializer_list<long> draws;
        int attack;
    } steps[] = {
        {700, false, {5}, 2},  // r 5 > 4, the target on the right: attack 2
        {700, false, {3}, 3},  // r 3
        {500, false, {6}, 3},  // r 6 > 4, the target on the left: attack 3
        {500, false, {}, 4},   // 3 twice in a row: attack 4
        {500, true, {1}, 4},   // dragged, Roll(3) = 1
        {500, true, {}, 2},    // 4 twice in a row: attack 2
        {500, true, {2}, 1},   // dragged, Roll(3) = 2
    };
    for (const auto& step : steps) {
        hero->setPosition(step.x, 300);
        hero->setState(step.dragged ? MODEL_STATE_DRAG : MODEL_STATE_STAND);
        script(step.draws);
        dragon->updateAttProp();
        EXPECT_EQ(dragon->getAttackNumber(), step.attack);
        EXPECT_EQ(dragon->attack().current.mId, 100 + step.attack);
    }
    EXPECT_TRUE(allDrawn());
    // A dragged unit stays a target; without one the choice stays.
    EXPECT_EQ(dragon->findNearEnemy(), hero.get());
    dragon->setNearEnemy(nullptr);
    dragon->updateAttProp();
    EXPECT_EQ(dragon->getAttackNumber(), 1);
    EXPECT_TRUE(dragon->isFaceTo(hero));
    EXPECT_FALSE(dragon->canMove());
}

TEST_F(CombatChosenAtStart, TheDragonsSecondAttackPullsTheTeamToItsMouth) {
    auto dragon = boss<Dragon>(850);
    dragon->setDir(OBJ_DIR_LEFT);
    // The mouth is 150 points in front: x 700.
    auto left = member(1, PLAYER_JOB_3, 650), mouth = member(2, PLAYER_JOB_4, 700),
         right = member(3, PLAYER_JOB_5, 800);
    auto& members = World::instance()->units().members;
    members = {left, mouth, right};
    auto far = member(4, PLAYER_JOB_3, 900);
    dragon->setNearEnemy(far);
    dragon->attack().readyTime = 0;
    script({5});  // r 5, the target on the right: attack 2
    dragon->doAttack(kFrame);
    ASSERT_EQ(dragon->getCurAni(), 4);
    dragon->doAttack(kFrame);
    const float step = 400 * kFrame;
    EXPECT_FLOAT_EQ(left->getPosition().x, 650 + step);
    EXPECT_FLOAT_EQ(mouth->getPosition().x, 700 + step);
    EXPECT_FLOAT_EQ(right->getPosition().x, 800 - step);
    // The end: standing, ready after attack 2's frequency, and no new choice until the next start.
    dragon->getSprite()->setCurrentFrameIndex(2);
    dragon->doAttack(kFrame);
    dragon->getSprite()->setCurrentFrameIndex(0);
    dragon->doAttack(kFrame);
    EXPECT_EQ(dragon->getCurAni(), MODEL_ANI_STAND);
    EXPECT_FLOAT_EQ(dragon->attack().readyTime, 3.0f);
    EXPECT_EQ(dragon->getAttackNumber(), 2);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatChosenAtStart, ADragonBlastAddsOneSuccessor150PointsToTheLeftAndNoneLeftOfTheMap) {
    battletest::useSampleArt();
    const struct {
        float ownerX;
        int mountX;
        std::size_t successors;
    } cases[] = {
        {850, 100, 1},  // the blast at 750, its successor at 600
        {100, 0, 0},    // the blast at 100: the next would lie at -50
    };
    for (const auto& c : cases) {
        AttObjMgr::instance().clean();
        auto dragon = boss<Dragon>(c.ownerX);
        dragon->setDir(OBJ_DIR_LEFT);
        AttProp blast = bossfixture::attack(1);
        blast.mAttackType = EAT_BOSS_DRAGON;
        blast.mAttAniID = 500;  // four frames of a sixteenth: the fourth lasts two updates
        dragon->attack().current = blast;
        DirectedPosition point;
        point.x = static_cast<int16_t>(c.mountX);
        point.y = -40;
        auto obj = DragonAttObj::create();
        obj->initWithModel(dragon, &point, false, {}, blast);
        for (int i = 0; i < 12; ++i) obj->update(kFrame);
        EXPECT_TRUE(obj->hasSpawned());
        // The dragon's objects wait a frame in the pending list.
        const auto& made = AttObjMgr::instance().getPendingList();
        ASSERT_EQ(made.size(), c.successors) << c.ownerX;
        if (c.successors == 0) continue;
        ASSERT_NE(made[0]->getMountPoint(), nullptr);
        EXPECT_EQ(made[0]->getMountPoint()->x, 250);  // 850 - 600, as the owner faces left
        EXPECT_EQ(made[0]->getMountPoint()->y, -40);
    }
}

TEST_F(CombatChosenAtStart, TheZombieMeasuresItsTargetAndAvoidsRepeats) {
    auto zombie = boss<Zombie>(600);
    auto hero = target(0);
    zombie->setNearEnemy(hero);
    const struct {
        float x;
        int job;
        std::initializer_list<long> draws;
        int attack;
    } steps[] = {
        {0, PLAYER_JOB_3, {}, 1},     // 600 away: attack 1
        {0, PLAYER_JOB_3, {}, 1},     // again
        {0, PLAYER_JOB_3, {}, 3},     // 1 twice: the charge
        {400, PLAYER_JOB_0, {}, 3},   // 200 away, job 0: the charge
        {400, PLAYER_JOB_0, {2}, 2},  // 3 twice: 1 + (1 mod 2)
        {400, PLAYER_JOB_3, {}, 2},   // near, another job: attack 2
        {400, PLAYER_JOB_3, {}, 3},   // 2 twice: the charge
        {101, PLAYER_JOB_3, {}, 2},   // 499 away is near still
    };
    for (const auto& step : steps) {
        hero->setPosition(step.x, 300);
        hero->setJob(step.job);
        script(step.draws);
        zombie->updateAttProp();
        EXPECT_EQ(zombie->getAttackNumber(), step.attack) << step.x;
    }
    EXPECT_TRUE(allDrawn());
    zombie->setNearEnemy(nullptr);
    zombie->updateAttProp();
    EXPECT_EQ(zombie->getAttackNumber(), 2);
}

TEST_F(CombatChosenAtStart, AZombieChargeStartedAtTheRightEdgeTurnsLeftAndRunsToTheViewsEdge) {
    auto zombie = boss<Zombie>(950);
    zombie->setDir(OBJ_DIR_RIGHT);
    auto hero = target(700, PLAYER_JOB_0);
    zombie->setNearEnemy(hero);
    zombie->attack().readyTime = 0;
    zombie->doAttack(kFrame);  // 250 away, job 0: the charge's wind-up
    ASSERT_EQ(zombie->getCurAni(), Zombie::kWindUpAni);
    finishAnimation(*zombie);
    ASSERT_EQ(zombie->getCurAni(), Zombie::kChargeAni);
    EXPECT_EQ(zombie->getDir(), OBJ_DIR_LEFT);  // x 950 is at least 916 without a map
    zombie->doAttack(kFrame);
    EXPECT_FLOAT_EQ(zombie->getPosition().x, 950 - 500 * kFrame);
    zombie->setPosition(1, 300);
    zombie->doAttack(kFrame);
    EXPECT_EQ(zombie->getCurAni(), Zombie::kChargeEndAni);
    finishAnimation(*zombie);
    EXPECT_EQ(zombie->getCurAni(), MODEL_ANI_STAND);
    EXPECT_FLOAT_EQ(zombie->attack().readyTime, 4.0f);
}

// The test body has no pictures, so its drawn bounds are 0 wide while its body is 40 wide: the world holds its feet
// 20 inside the view, short of the charge's own bound at the view's edge.
TEST_F(CombatChosenAtStart, AZombieChargeEndsWhereTheWorldsBoundCheckHoldsItBack) {
    auto zombie = boss<Zombie>(300);
    zombie->setDir(OBJ_DIR_LEFT);
    auto hero = target(500, PLAYER_JOB_0);
    zombie->setNearEnemy(hero);
    zombie->attack().readyTime = 0;
    zombie->doAttack(kFrame);
    finishAnimation(*zombie);
    ASSERT_EQ(zombie->getCurAni(), Zombie::kChargeAni);
    // 280 points at 500 a second take 17 frames; the charge may not outlast that by much.
    for (int frame = 0; frame < 30 && zombie->getCurAni() == Zombie::kChargeAni; ++frame) {
        zombie->doAttack(kFrame);
        World::instance()->modelBoundCheck(zombie.get());
    }
    EXPECT_EQ(zombie->getCurAni(), Zombie::kChargeEndAni);
    EXPECT_FLOAT_EQ(zombie->getPosition().x, 20);
}

TEST_F(CombatChosenAtStart, TheSamuraiLeapsAfterThreeAttacksThenEveryFourToSix) {
    auto samurai = boss<Samurai>(300);
    const struct {
        std::initializer_list<long> draws;
        int attack;
        int countdown;
    } steps[] = {
        {{1}, 1, 2},     // few monsters: r = range(1, 5) = 1
        {{4}, 3, 1},     // r 4 > 3: attack 3
        {{2}, 2, 0},     // r 2
        {{2, 3}, 4, 4},  // below 0: the leap, a countdown of 3 + 1 and mode 1 + 2
        {{3}, 3, 3},
    };
    for (const auto& step : steps) {
        script(step.draws);
        samurai->updateAttProp();
        EXPECT_EQ(samurai->getAttackNumber(), step.attack);
        EXPECT_EQ(samurai->getLeapCountdown(), step.countdown);
    }
    EXPECT_EQ(samurai->getLeapMode(), Samurai::kModeDouble);
    EXPECT_TRUE(allDrawn());
    // With six to seventeen monsters alive the choice needs a target; without one it stays.
    for (int i = 0; i < 6; ++i) monster(2000 + i, 900);
    samurai->updateAttProp();
    EXPECT_EQ(samurai->getAttackNumber(), 3);
}

TEST_F(CombatChosenAtStart, ASamuraiLeapOfMode2LandsAheadAndLeapsBackToWhereItBegan) {
    auto samurai = boss<Samurai>(300);
    samurai->setDir(OBJ_DIR_RIGHT);
    for (int i = 0; i < 3; ++i) {
        script({1});
        samurai->updateAttProp();
    }
    script({1, 2});  // the leap, countdown 3, mode 1 + 1
    samurai->attack().readyTime = 0;
    samurai->doAttack(kFrame);
    ASSERT_EQ(samurai->getCurAni(), Samurai::kLeapAni);
    ASSERT_EQ(samurai->getLeapMode(), Samurai::kModeReturn);
    finishAnimation(*samurai);
    // One attack range (500) ahead.
    EXPECT_EQ(samurai->getCurAni(), Samurai::kLandAni);
    EXPECT_EQ(samurai->getDir(), OBJ_DIR_LEFT);
    EXPECT_FLOAT_EQ(samurai->getPosition().x, 800);
    EXPECT_EQ(samurai->getSavedPoint(), engine::Point(300, 300));
    finishAnimation(*samurai);
    EXPECT_EQ(samurai->getCurAni(), Samurai::kLeapBackAni);
    finishAnimation(*samurai);
    EXPECT_EQ(samurai->getCurAni(), MODEL_ANI_STAND);
    EXPECT_EQ(samurai->getDir(), OBJ_DIR_RIGHT);
    EXPECT_FLOAT_EQ(samurai->getPosition().x, 300);
    EXPECT_FLOAT_EQ(samurai->attack().readyTime, 5.0f);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatChosenAtStart, ASamuraiLeapOfMode3SendsItsSecondFigureToStrikeWithTheLeapsAttack) {
    battletest::useSampleArt();
    auto samurai = boss<Samurai>(300);
    ASSERT_NE(samurai->getSecondFigure(), nullptr);
    samurai->setDir(OBJ_DIR_RIGHT);
    for (int i = 0; i < 3; ++i) {
        script({1});
        samurai->updateAttProp();
    }
    script({1, 3});  // the leap, countdown 3, mode 1 + 2
    samurai->attack().readyTime = 0;
    samurai->doAttack(kFrame);
    finishAnimation(*samurai);
    ASSERT_EQ(samurai->getCurAni(), Samurai::kLandAni);
    Sprite& figure = *samurai->getSecondFigure();
    // The boss stays; its figure lands one range ahead, facing back towards it.
    EXPECT_FLOAT_EQ(samurai->getPosition().x, 300);
    EXPECT_EQ(figure.getPosition(), engine::Point(800, 300));
    EXPECT_TRUE(figure.getFlipX());
    EXPECT_EQ(figure.getCurrentAnimationID(), Samurai::kLandAni);
    // The figure's strike frame: its point, mirrored, at 800 - x, made by the boss with the leap's attack.
    figure.setCurrentFrameIndex(1);
    const DirectedPosition* point = figure.getCurrentDirPointByIndex(0);
    ASSERT_NE(point, nullptr);
    samurai->doAttack(kFrame);
    const auto& made = AttObjMgr::instance().getAttObjList();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getAttPropId(), 104);
    EXPECT_EQ(made[0]->getMountPoint()->x, 800 - point->x - 300);
    finishAnimation(*samurai);
    EXPECT_EQ(samurai->getCurAni(), MODEL_ANI_STAND);
    EXPECT_EQ(figure.getCurrentAnimationID(), Samurai::kLeapBackAni);
    EXPECT_TRUE(allDrawn());
}

}  // namespace
