/*
 * Drives a unit's life directly, without running battle frames: losing and regaining HP and MP,
 * dying, being revived and being removed, along with the checks of side and tank role. The units
 * come from the fixture, and the expected HP numbers rest on a maximum of 1000. A deadly hit goes
 * in through changeHP and shows in the unit's state, in the statistics of the shared world and in
 * a notification, so the HP alone does not tell the whole result.
 */
#include <gtest/gtest.h>

#include <climits>

#include "battle/unit/Model.h"
#include "battle/unit/UnitFixture.h"
#include "battle/world/World.h"
#include "core/NotificationCenter.h"

namespace {

class BattleModelLife : public unitfixture::UnitWorld {};

TEST_F(BattleModelLife, HpClampsAtBothEndsAndTheDeathSequenceRunsOnce) {
    auto m = monster(1001, 500);
    m->setMonsterID(7001);
    m->setHP(900);
    int deaths = 0;
    // Counts only notifications about this unit. The lambda refers to locals, so the observer has
    // to be gone before the test returns.
    engine::NotificationCenter::instance().addObserver(this, "NOTIFICATION_NAME_MODEL_DIE",
                                                       [&](engine::Object* payload) { deaths += payload == m.get(); });
    m->changeHP(50);
    EXPECT_EQ(m->getHP(), 950);
    m->changeHP(INT64_MAX);  // saturates, then the maximum
    EXPECT_EQ(m->getHP(), 1000);
    // 1000 - 2500 stops at 0 and sets off the death: state, animation, notification and
    // statistics.
    m->changeHP(-2500);
    EXPECT_EQ(m->getHP(), 0);
    EXPECT_EQ(m->getState(), MODEL_STATE_DIE);
    EXPECT_EQ(m->getCurAni(), MODEL_ANI_DIE);
    // A hit on a unit already dead; the counts of 1 below show that it is neither announced nor
    // listed a second time.
    m->changeHP(-1);
    EXPECT_EQ(deaths, 1);
    const auto& killed = World::instance()->stats().killedMonsters;
    // The kill is listed under the id set above, not under the 1001 the unit was made with.
    EXPECT_EQ(std::count(killed.begin(), killed.end(), 7001), 1);
    EXPECT_TRUE(World::instance()->stats().unitDied);
    engine::NotificationCenter::instance().removeAllObservers(this);
}

// Dragged and falling units keep their state when their HP runs out, yet isDie holds, so the die
// state alone does not find all the dead. Their MP is lost as well: 30 becomes 0.
TEST_F(BattleModelLife, ADraggedOrFallingUnitDiesWithoutEnteringTheDieState) {
    for (int state : {MODEL_STATE_DRAG, MODEL_STATE_FALL}) {
        auto m = monster(1001, 500);
        m->setMP(30);
        m->changeState(state);
        m->changeHP(-5000);
        EXPECT_EQ(m->getState(), state);
        EXPECT_EQ(m->getMP(), 0);
        EXPECT_TRUE(m->isDie());
    }
}

TEST_F(BattleModelLife, OnlyHitsOnPlayerUnitsMarkTheTeamHurt) {
    auto enemy = monster(1001, 500);
    enemy->changeHP(-10);
    enemy->changeHP(10);  // a heal marks nothing either
    EXPECT_FALSE(World::instance()->stats().teamHurt);
    auto hero = member(1, PLAYER_JOB_3, 300);
    hero->changeHP(-10);
    EXPECT_TRUE(World::instance()->stats().teamHurt);
}

TEST_F(BattleModelLife, MpStaysWithinZeroAndTheMaximum) {
    auto m = member(1, PLAYER_JOB_3, 300);
    m->setMaxMP(50);
    m->setMP(45);
    // 45 + 10 = 55 stops at 50; further down, 50 - 60 = -10 stops at 0.
    m->increaseMP(10);
    EXPECT_EQ(m->getMP(), 50);
    m->decreaseMp(60);
    EXPECT_EQ(m->getMP(), 0);
}

TEST_F(BattleModelLife, MpRegainsOncePerSecondAndDropsTheRemainder) {
    auto m = member(1, PLAYER_JOB_3, 300);
    m->setMaxMP(100);
    m->property().mpPerSecond = 7;
    m->vitals().mpTimer = 0.99f;
    // 0.99 + 0.02 = 1.01 passes the second: 7 MP come in and the timer restarts at 0, not at the
    // 0.01 left over.
    m->updateModelMP(0.02f);
    EXPECT_EQ(m->getMP(), 7);
    EXPECT_FLOAT_EQ(m->vitals().mpTimer, 0);
    m->updateModelMP(0.5f);
    EXPECT_EQ(m->getMP(), 7);
    // A dead unit in its die state regains nothing and keeps its timer.
    m->setHP(0);
    m->setState(MODEL_STATE_DIE);
    // Two seconds would bring a living unit MP; here the timer stays at the 0.5 of the call
    // before.
    m->updateModelMP(2.0f);
    EXPECT_EQ(m->getMP(), 7);
    EXPECT_FLOAT_EQ(m->vitals().mpTimer, 0.5f);
}

TEST_F(BattleModelLife, AnNpcOfKindOneNeverDies) {
    auto npc = unit(1001, MODEL_CAMP_MONSTER, MODEL_TYPE_NPC, 500);
    npc->identity().npc = true;
    npc->identity().neverDiesKind = Model::kNeverDiesNpcKind;
    npc->setHP(0);
    EXPECT_FALSE(npc->isDie());
    EXPECT_FALSE(npc->checkDie());
    EXPECT_NE(npc->getState(), MODEL_STATE_DIE);
    // Still at 0 HP and still an NPC: only the kind has changed, so it is the kind that kept it
    // alive.
    npc->identity().neverDiesKind = 2;
    EXPECT_TRUE(npc->isDie());
}

TEST_F(BattleModelLife, OnlyTheTwoSidesAreHostile) {
    const struct {
        int a, b;
        bool hostile;
    } cases[] = {{1, 2, true}, {2, 1, true}, {1, 1, false}, {2, 2, false}, {0, 2, false}, {3, 1, false}};
    for (const auto& c : cases) {
        auto a = unit(1, c.a, MODEL_TYPE_MONSTER, 0, 0, false);
        auto b = unit(2, c.b, MODEL_TYPE_MONSTER, 0, 0, false);
        EXPECT_EQ(a->isEnemy(b), c.hostile) << c.a << " against " << c.b;
    }
}

TEST_F(BattleModelLife, TanksArePlayerUnitsOfFiveJobs) {
    for (int job = 0; job <= 11; ++job) {
        auto m = member(1, job, 0);
        const bool tank = job == 0 || job == 1 || job == 2 || job == 5 || job == 10;
        EXPECT_EQ(m->isTank(), tank) << job;
        // The job stays the same, so losing the role here comes from the type alone.
        m->setType(MODEL_TYPE_MONSTER);
        EXPECT_FALSE(m->isTank()) << job;
    }
}

// Jobs 1000 and 1004 have no model row, so only the id and the job are taken over: there is no
// body, no camp and no standing state, and the sex passed as 1 reads 0.
TEST_F(BattleModelLife, ANewPlayerWithoutItsModelRowKeepsOnlyIdJobAndSex) {
    for (int job : {0, 4}) {
        engine::Ref<Model> m = Model::create();
        m->initNewPlayer(3, static_cast<PLAYER_JOB>(1000 + job), 1);
        EXPECT_EQ(m->getObjId(), 3);
        EXPECT_EQ(m->getJob(), 1000 + job);
        EXPECT_EQ(m->getType(), MODEL_TYPE_MONSTER);
        EXPECT_EQ(m->getCamp(), MODEL_CAMP_NONE);
        EXPECT_EQ(m->getSprite(), nullptr);
        EXPECT_EQ(m->getState(), MODEL_STATE_NONE);
        EXPECT_EQ(m->getSex(), 0);
    }
}

TEST_F(BattleModelLife, ReviveRestoresHpStandAndStartMp) {
    auto m = member(1, PLAYER_JOB_3, 300);
    m->setMaxMP(100);
    m->property().mpAtStart = 20;
    m->changeHP(-5000);
    ASSERT_EQ(m->getState(), MODEL_STATE_DIE);
    m->revive();
    EXPECT_EQ(m->getHP(), 1000);
    EXPECT_EQ(m->getState(), MODEL_STATE_STAND);
    EXPECT_EQ(m->getCurAni(), MODEL_ANI_STAND);
    // The start value, not the maximum of 100.
    EXPECT_EQ(m->getMP(), 20);
}

TEST_F(BattleModelLife, RestoringByShareClampsTheShare) {
    auto m = member(1, PLAYER_JOB_3, 300);
    m->setHP(100);
    const struct {
        float share;
        int64_t hp;
    } cases[] = {{0.25f, 350}, {-1.0f, 350}, {5.0f, 1000}};
    // The cases build on each other: 100 + 0.25 × 1000 = 350, a negative share adds nothing, and 5
    // ends at the maximum.
    for (const auto& c : cases) {
        m->retrieveHPByPercent(c.share);
        EXPECT_EQ(m->getHP(), c.hp) << c.share;
    }
}

TEST_F(BattleModelLife, RemovedUnitsAreFreedThoughTheyHeldEachOther) {
    engine::Weak<Model> heroLeft, monsterLeft;
    {
        auto hero = member(1, PLAYER_JOB_3, 300);
        auto enemy = monster(1001, 400);
        hero->setNearEnemy(enemy);
        enemy->setNearEnemy(hero);
        engine::Ref<Model> self = hero;
        // The callback owns a reference to the very unit it is given to, a ring that removal has
        // to break or the hero would never be freed.
        hero->setMovingTarget(engine::Point(100, 300), CallBackData::create([self] { self->noHurt(); }).get());
        heroLeft = hero.get();
        monsterLeft = enemy.get();
        World::instance()->removeAllModel();
    }
    // The block has dropped the local references, so a weak one is empty only if nothing else
    // still holds its unit.
    EXPECT_FALSE(heroLeft);
    EXPECT_FALSE(monsterLeft);
}

TEST_F(BattleModelLife, DisappearingRemovesTheUnitAndHidesItsBody) {
    auto m = monster(1001, 500);
    m->setSprite(unitfixture::body());
    m->doDisappear();
    EXPECT_EQ(m->getHP(), 0);
    EXPECT_TRUE(m->isRemoved());
    EXPECT_EQ(m->getSprite()->getState(), Sprite::State::kStopped);
}

}  // namespace
