/*
 * Drives the behaviour of several NPC classes by calling findNearEnemy() and modelAI() directly on
 * units placed at known distances. The tests cover how a target is chosen and kept, and the
 * marching, wandering and following that go on without one. News of deaths and of replaced players
 * reaches the NPCs as notifications, so the tests post these themselves. State carries over from
 * call to call, which makes the order and number of the modelAI() calls part of what is tested.
 */
#include <gtest/gtest.h>

#include "battle/npc/Npc1.h"
#include "battle/npc/Npc4.h"
#include "battle/npc/Npc7.h"
#include "battle/unit/UnitFixture.h"
#include "battle/unit/UnitRandom.h"
#include "core/NotificationCenter.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

class CombatNpc : public unitfixture::UnitWorld {
protected:
    // An NPC unit of that class at (x, 300) on the player's side, under id 50.
    template <class T>
    engine::Ref<T> npc(engine::Ref<T> n, float x, int id = 50) {
        // Two NPCs in one test need different ids, which is why the second one is placed as 51.
        n->initWithID(id, OBJ_TYPE_NONE);
        n->setCamp(MODEL_CAMP_PLAYER);
        n->setType(MODEL_TYPE_NPC);
        n->property().maxHp = 1000;
        n->setHP(1000);
        n->setPosition(x, 300);
        n->setOnGround(true);
        n->setSprite(unitfixture::body(3));
        // Sight covers the enemies in these tests, the farthest being 800 away, while the reach of
        // 100 below separates seeing a target from striking it.
        n->motion().sightRange = 1000;
        AttProp reach;
        reach.mId = 1;
        reach.mAttackType = 1;
        reach.mAttackRange = 100;
        n->attack().current = reach;
        World::instance()->addModel(n, false);
        return n;
    }
    static void dies(Model* unit) {
        // HP falls before the post, so that listeners find the unit already dead. Setting HP alone
        // announces nothing.
        unit->setHP(0);
        engine::NotificationCenter::instance().post("NOTIFICATION_NAME_MODEL_DIE", unit);
    }
};

TEST_F(CombatNpc, Npc1KeepsItsTargetUntilItsDeathIsAnnounced) {
    auto fighter = npc(Npc1::create(), 100);
    auto first = monster(101, 400);
    // The search only returns a unit; it has to be stored as the target before the NPC can hold on
    // to it.
    fighter->setNearEnemy(fighter->findNearEnemy());
    ASSERT_EQ(fighter->getNearEnemy(), first.get());
    // 50 away against 300 for the first, yet the stored target is kept.
    auto nearer = monster(102, 150);
    EXPECT_EQ(fighter->findNearEnemy(), first.get());
    dies(nearer);
    EXPECT_EQ(fighter->getNearEnemy(), first.get()) << "another unit's death changes nothing";
    // Revived, so that a living enemy is left to be found once the first one dies.
    nearer->setHP(1000);
    dies(first);
    EXPECT_EQ(fighter->getNearEnemy(), nullptr);
    EXPECT_EQ(fighter->findNearEnemy(), nearer.get());
    EXPECT_FALSE(fighter->shouldEscape());
    EXPECT_TRUE(fighter->isNpc());
}

TEST_F(CombatNpc, Npc2TakesTheStrongestAndNpc3TheWeakestEnemyAndEqualHpGoesToTheLater) {
    auto strong = npc(Npc2::create(), 100);
    auto weak = npc(Npc3::create(), 100, 51);
    // The stronger enemy is the farther one, so a choice by distance would pick b both times and
    // fail the first check.
    auto a = monster(101, 900), b = monster(102, 200);
    a->setHP(800);
    b->setHP(500);
    EXPECT_EQ(strong->findNearEnemy(), a.get());
    EXPECT_EQ(weak->findNearEnemy(), b.get());
    // Both now have 500, and the later one wins in either search.
    a->setHP(500);
    EXPECT_EQ(strong->findNearEnemy(), b.get());
    EXPECT_EQ(weak->findNearEnemy(), b.get());

    // A dead target: Npc3 chooses anew at once, Npc2 only once the death is announced.
    b->setHP(0);
    strong->setNearEnemy(b);
    weak->setNearEnemy(b);
    EXPECT_EQ(strong->findNearEnemy(), b.get());
    EXPECT_EQ(weak->findNearEnemy(), a.get());
    dies(b);
    EXPECT_EQ(strong->findNearEnemy(), a.get());
}

TEST_F(CombatNpc, Npc4MarchesRightUntilSomethingIsWithinReach) {
    auto marcher = npc(Npc4::create(), 100);
    // Faces the wrong way at first, so the march has to turn it.
    marcher->setDir(OBJ_DIR_LEFT);
    marcher->modelAI(kFrame);
    EXPECT_EQ(marcher->getState(), MODEL_STATE_MOVE);
    EXPECT_EQ(marcher->getDir(), OBJ_DIR_RIGHT);
    // 50 away, inside the reach of 100.
    auto foe = monster(101, 150);
    marcher->modelAI(kFrame);
    EXPECT_EQ(marcher->getState(), MODEL_STATE_ATTACK);
}

TEST_F(CombatNpc, Npc6RestsTwoSecondsBetweenWalksOfOneToThreeHundredPoints) {
    auto wanderer = npc(Npc6::create(), 100);
    // The uniform source seeded with 5489 first gives 3499211612: 100 + 200 × 0.8147237 = 262.94 points.
    UnitRandom::seed32(5489);
    wanderer->modelAI(kFrame);  // no state yet: it sets off at once
    EXPECT_EQ(wanderer->getState(), MODEL_STATE_MOVE);
    EXPECT_EQ(wanderer->getCurAni(), MODEL_ANI_MOVE);
    EXPECT_NEAR(wanderer->getWalkDistance(), 262.94f, 0.01f);
    wanderer->setPosition(362, 300);
    wanderer->modelAI(kFrame);
    EXPECT_EQ(wanderer->getState(), MODEL_STATE_MOVE) << "262 points walked, 262.94 to go";
    wanderer->setPosition(363, 300);
    wanderer->modelAI(kFrame);
    EXPECT_EQ(wanderer->getState(), MODEL_STATE_STAND);
    // 59 / 30 is 1.97 s of the two-second rest.
    for (int i = 0; i < 59; ++i) wanderer->modelAI(kFrame);
    EXPECT_EQ(wanderer->getState(), MODEL_STATE_STAND) << "59 frames are less than 2.0 s";
    // The extra millisecond keeps rounding in the 60 added frames from ending just short of 2.0 s.
    wanderer->modelAI(kFrame + 0.001f);
    EXPECT_EQ(wanderer->getState(), MODEL_STATE_MOVE);
    // The second walk draws a new length, so only its range is checked.
    EXPECT_GE(wanderer->getWalkDistance(), 100.0f);
    EXPECT_LE(wanderer->getWalkDistance(), 300.0f);
}

TEST_F(CombatNpc, Npc7FollowsMemberOneAndItsSuccessorAndFightsWhenNear) {
    auto companion = npc(Npc7::create(), 100);
    auto leader = member(1, PLAYER_JOB_3, 350);
    // The companion looks up its leader here. The list belongs to the shared world and is emptied
    // at the end, so that these units do not stay on into later tests.
    World::instance()->units().members = {leader, nullptr, nullptr};
    companion->modelAI(kFrame);
    EXPECT_EQ(companion->getFllower(), leader.get()) << "the first frame only finds member 1";
    EXPECT_EQ(companion->getState(), MODEL_STATE_NONE);
    companion->modelAI(kFrame);  // 250 behind
    EXPECT_EQ(companion->getState(), MODEL_STATE_MOVE);
    EXPECT_EQ(companion->getCurAni(), MODEL_ANI_MOVE);
    EXPECT_EQ(companion->getDir(), OBJ_DIR_RIGHT);
    leader->setPosition(300, 300);  // 200: near enough
    companion->modelAI(kFrame);
    EXPECT_EQ(companion->getState(), MODEL_STATE_STAND);
    // 40 to the left, within reach: fighting takes over from standing beside the leader.
    auto foe = monster(101, 60);
    companion->modelAI(kFrame);
    EXPECT_EQ(companion->getState(), MODEL_STATE_ATTACK);
    EXPECT_EQ(companion->getDir(), OBJ_DIR_LEFT) << "it turned to its target";

    auto newcomer = member(2, PLAYER_JOB_3, 700);
    // The exchange names the unit that leaves and the one that replaces it. The companion was
    // following the old one, so it moves on to the new one.
    auto exchange = engine::make<ExChangeModelData>();
    exchange->oldModel = leader;
    exchange->newModel = newcomer;
    engine::NotificationCenter::instance().post("NOTIFICATION_REFRESH_PLAYER", exchange);
    EXPECT_EQ(companion->getFllower(), newcomer.get());
    World::instance()->units().members = {};
}

TEST_F(CombatNpc, Npc8FollowsButNeverFights) {
    auto companion = npc(Npc8::create(), 100);
    auto leader = member(1, PLAYER_JOB_3, 150);
    // Set directly, so no frame is spent on finding a leader.
    companion->setFllower(leader);
    // Only 10 away, where an NPC that fights would strike.
    auto foe = monster(101, 110);
    for (int i = 0; i < 3; ++i) companion->modelAI(kFrame);
    EXPECT_EQ(companion->getState(), MODEL_STATE_STAND);
    EXPECT_FALSE(companion->canAttack());
    EXPECT_EQ(companion->getNearEnemy(), nullptr);
    // 300 away, beyond the 200 at which a companion still stands.
    leader->setPosition(400, 300);
    companion->modelAI(kFrame);
    EXPECT_EQ(companion->getState(), MODEL_STATE_MOVE);
}

}  // namespace
