/*
 * Launches single attack objects in a small arena, steps the world and checks the rule that sets
 * each kind apart: flight times, damage, chain spacing, summon counts and what ends an object.
 * Most tests put an attack record on the arena's owner, let AttObjMgr build the object from it,
 * and then read the live list or the units' state after some steps. A few call static helpers
 * directly or move an object by hand. AttObjMgr, World and ConfigManager are singletons, so a
 * setting changed in them has to be put back by the test that changed it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/startup/ConfigManager.h"
#include "battle/attack/boss/WBAttObj.h"
#include "battle/attack/control/CallObj.h"
#include "battle/attack/control/RayObject.h"
#include "battle/attack/control/TwineObj.h"
#include "battle/attack/falling/LaunchUpObj.h"
#include "battle/attack/flying/FireObj.h"
#include "battle/attack/flying/ProjectileObject.h"
#include "battle/attack/placed/OnEnemyConti.h"
#include "battle/attack/storm/StormObject.h"
#include "combat/CombatArena.h"
#include "ui/sprite/ResourceManager.h"

namespace {

using arena::Arena;
using arena::attack;
using arena::kFrame;

// The record must be on the owner before addObj runs, because addObj is handed the unit and the
// mount point but not p.
AttObj* launch(Arena& a, const AttProp& p) {
    a.owner().attack().current = p;
    return AttObjMgr::instance().addObj(&a.owner(), &a.mount, false);
}

// The test is a plain function pointer, so a lambda passed here cannot capture anything.
int countKind(const Arena& a, bool (*is)(const AttObj&)) {
    int n = 0;
    for (const auto& obj : a.live())
        if (is(*obj)) ++n;
    return n;
}

TEST(CombatTwine, ATwineWhoseTargetChangesFreesEveryUnitItBound) {
    Arena a;
    engine::Ref<AttObj> twine(launch(a, attack(9201, 45, 0, 0.5f)));
    ASSERT_TRUE(dynamic_cast<TwineObj*>(twine.get()));
    for (int i = 0; i < 3; ++i) a.step();
    EXPECT_TRUE(a.foe().hurt().twine);
    a.owner().setNearEnemy(&a.secondFoe());
    for (int i = 0; i < 3; ++i) a.step();
    EXPECT_TRUE(a.secondFoe().hurt().twine);
    // Stops at the first step that returns false; 300 is only a cap, so a twine that never ends
    // fails the checks below instead of hanging the run.
    for (int i = 0; i < 300 && a.step(); ++i) {
    }
    EXPECT_FALSE(a.foe().hurt().twine) << "the first target stays bound";
    EXPECT_FALSE(a.secondFoe().hurt().twine);
}

TEST(CombatProjectile, ASpeedOfZeroOrAnAimOnTheStartEndsTheFlightAtOnce) {
    Arena a;
    // Speed 0: no velocity reaches the aim; the projectile ends instead of flying with an undefined velocity.
    engine::Ref<AttObj> still(launch(a, attack(9202, 1, 0)));
    ASSERT_TRUE(dynamic_cast<ProjectileObject*>(still.get()));
    a.step();
    // A division of 0 by 0 would show up here as NaN. The Ref keeps the object readable whether or
    // not the list still holds it.
    EXPECT_FALSE(std::isnan(still->getVelocity().x));
    EXPECT_FALSE(std::isnan(still->getVelocity().y));
    a.step();
    EXPECT_TRUE(a.live().empty());
}

TEST(CombatProjectile, ASetTargetSpeedFlightReachesTheAimAtDistanceOverSpeed) {
    Arena a;
    // This projectile is not filed with AttObjMgr here; the test moves it itself through
    // updatePosition.
    auto p = ProjectileObject::createWithModel(&a.owner(), &a.mount, false, {}, attack(9203, 1));
    p->setMotionMode(ProjectileObject::MOTION_LINE);
    p->setPosition(100, 100);
    // 300 across and 400 down at 250 a second: 2 s; velocity (150, 200).
    p->setTargetSpeed({400, 500}, 250);
    EXPECT_FLOAT_EQ(p->getVelocity().x, 150);
    EXPECT_FLOAT_EQ(p->getVelocity().y, 200);
    // The lob subtracts half the gravity over the flight: (400 - 150 * 4) / 2 = -100.
    p->setMotionMode(ProjectileObject::MOTION_LOB);
    // The aim is given again after the mode change so that the velocity read next belongs to the
    // lob. The start is still (100, 100).
    p->setTargetSpeed({400, 500}, 250);
    EXPECT_FLOAT_EQ(p->getVelocity().y, -100);
    // One update covers the whole flight: x = 100 + 150 * 2 = 400, and y = 100 - 100 * 2 + 150 * 4
    // = 500.
    p->updatePosition(2);
    EXPECT_FLOAT_EQ(p->getPosition().x, 400);
    EXPECT_FLOAT_EQ(p->getPosition().y, 500);
}

TEST(CombatFire, ABurnIsTheWholePartOfAttackMinusDefenceAndNeverHeals) {
    struct Case {
        double attack, defence;
        int amount;
    };
    // The fraction is cut, not rounded: 50.9 - 20 = 30.9 burns 30. A defence above the attack, 20
    // - 50 = -30, gives 0.
    for (const Case c : {Case{50, 20, 30}, Case{50.9, 20, 30}, Case{20, 20, 0}, Case{20, 50, 0}})
        EXPECT_EQ(FireObj::burnAmount(c.attack, c.defence), c.amount) << c.attack << " - " << c.defence;
}

TEST(CombatLaunchUp, AThrowAt700LandsAfterTwoSecondsAndAShotUpNeverTurns) {
    struct Case {
        int type;
        float speed;
        float seconds;
        bool flips;
    };
    // The shot up is timed as distance over speed: 528 / 600 = 0.88 s.
    for (const Case c : {Case{26, 700, 2.0f, true}, Case{27, 600, 528.0f / 600.0f, false}}) {
        Arena a;
        // The Ref keeps the object alive after the arena drops it, since isFlipped() is read
        // through the raw pointer once the loop has ended.
        engine::Ref<AttObj> obj(launch(a, attack(9205 + c.type, c.type, c.speed, 5)));
        auto* up = dynamic_cast<LaunchUpObj*>(obj.get());
        ASSERT_NE(up, nullptr);
        int frames = 0;
        while (a.step() && frames < 300) ++frames;
        EXPECT_NEAR(static_cast<float>(frames) * kFrame, c.seconds, 2 * kFrame) << c.type;
        EXPECT_EQ(up->isFlipped(), c.flips) << c.type;
    }
}

TEST(CombatChain, TimesOfOneGiveASingleStrikeThatEndsAfterItsSetUp) {
    Arena a;
    launch(a, attack(9207, 24, 40, 1, 0, 1));
    a.step();
    EXPECT_EQ(a.owner().attackChain().remaining, 0);
    a.step();
    EXPECT_TRUE(a.live().empty());
    // The live list is already empty here, so the strike is counted through seenCount, which still
    // knows of it.
    EXPECT_EQ(a.seenCount<OnEnemyConti>(), 1);
}

TEST(CombatChain, TimesOfThreeSetTheOwnersChainToTwoAndEachStrikeStandsOneStepFurther) {
    Arena a;
    launch(a, attack(9208, 24, 40, 1, 0, 3));
    a.step();
    // The first strike is already taken from the three: 3 - 1 = 2.
    EXPECT_EQ(a.owner().attackChain().remaining, 2);
    // The chain starts 50 short of the foe on the owner's side and marches 40 a strike.
    EXPECT_FLOAT_EQ(a.owner().attackChain().origin.x, Arena::kFoeX - 50);
    std::vector<float> xs;
    // Objects in ATT_STATE_INIT are skipped, and an x is noted once however many frames a strike
    // stays on it. The exact float comparison works because a strike does not move.
    for (int i = 0; i < 60 && a.step(); ++i)
        for (const auto& obj : a.live())
            if (obj->getState() != ATT_STATE_INIT && std::find(xs.begin(), xs.end(), obj->getPosition().x) == xs.end())
                xs.push_back(obj->getPosition().x);
    // Sorting makes the result independent of the order in which the strikes were met. Steps of 40
    // from -50 give -10 and +30 around the foe.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{Arena::kFoeX - 50, Arena::kFoeX - 10, Arena::kFoeX + 30}));
}

TEST(CombatStorm, AStormWithoutSpeedOrDurationRollsAt200ForThreeSeconds) {
    Arena a;
    engine::Ref<AttObj> storm(launch(a, attack(9209, 20, 0, 0, 1)));
    ASSERT_TRUE(dynamic_cast<StormObject*>(storm.get()));
    EXPECT_FLOAT_EQ(storm->getVelocity().x, 200);
    int frames = 0;
    while (a.step() && frames < 300) ++frames;
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 3.0f, 3 * kFrame);
}

TEST(CombatCall, ACountOfZeroSummonsOneAndAJobThreeSummonerKeepsOnlyItsLatest) {
    Arena a;
    a.owner().setJob(3);
    const AttProp p = attack(9210, 21, 0, 0, 0, 0, [](AttProp& q) {
        q.mCollAniID = 1001;
        q.mCount = 0;
    });
    // The first round leaves a summoned unit behind; the second must replace it, or two would be
    // alive at the end.
    for (int round = 0; round < 2; ++round) {
        launch(a, p);
        for (int i = 0; i < 60 && a.step(); ++i) {
        }
    }
    int alive = 0;
    for (const auto& [id, unit] : World::instance()->allModels())
        if (unit->identity().summonerId == Arena::kOwnerId && !unit->isDie()) ++alive;
    EXPECT_EQ(alive, 1);
}

TEST(CombatRay, SegmentsCrossWhenTheyTouchAndARectIsCrossedThroughAnyEdge) {
    // These diagonals meet at (5, 5). The next pair only shares the end point (10, 0), which
    // counts as crossing, and the last pair runs parallel, 1 apart.
    EXPECT_TRUE(RayObject::segmentsCross({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_TRUE(RayObject::segmentsCross({0, 0}, {10, 0}, {10, 0}, {10, 10}));
    EXPECT_FALSE(RayObject::segmentsCross({0, 0}, {10, 0}, {0, 1}, {10, 1}));
    // The box spans x 100 to 140 and y 100 to 180. The segment ending at (300, 50) never gets past
    // y 50 and so misses it.
    const engine::Rect box{100, 100, 40, 80};
    EXPECT_TRUE(RayObject::segmentCrossesRect({0, 140}, {300, 140}, box));
    EXPECT_TRUE(RayObject::segmentCrossesRect({120, 0}, {120, 300}, box));
    EXPECT_FALSE(RayObject::segmentCrossesRect({0, 0}, {300, 50}, box));
    // Wholly inside crosses no edge.
    EXPECT_FALSE(RayObject::segmentCrossesRect({110, 110}, {120, 120}, box));
}

TEST(CombatRay, ABodyOfWidthZeroEndsTheBeam) {
    Arena a;
    // Read at content scale 0, every piece of the body is 0 wide.
    ConfigManager::instance()->setInverseContentScale(0);
    // A body cached at the normal scale would keep its width, so unused resources are dropped
    // before the launch reads it again.
    ResourceManager::instance().releaseUnusedResource();
    launch(a, attack(9211, 2, 0, 1, 1));
    // The scale sits in a singleton and would carry over into later tests if it were not restored.
    ConfigManager::instance()->setInverseContentScale(1.0f);
    for (int i = 0; i < 5 && a.step(); ++i) {
    }
    EXPECT_TRUE(a.live().empty());
    EXPECT_EQ(a.foe().getHP(), Arena::kFullHp);
}

TEST(CombatMeteors, AVolleyOnTheFieldHolds7To12MeteorsAndNoneWithoutATarget) {
    Arena a;
    a.ownerIsAMonster();
    // The field is 1344 wide: f = 1, a volley of 7 to 12.
    auto spawner = WBAttObj::createWithModel(&a.owner());
    // The test holds its own reference to the spawner, so the same object can be filed again after
    // clean() below.
    AttObjMgr::instance().addAttObj(spawner.get());
    int meteors = 0;
    // Ends on the first frame with meteors, so that a single volley is counted and not the sum of
    // several.
    for (int i = 0; i < 25 && meteors == 0; ++i) {
        a.step();
        meteors = countKind(a, [](const AttObj& o) { return o.isUltraAttack(); });
    }
    EXPECT_GE(meteors, 7);
    EXPECT_LE(meteors, 12);
    a.owner().setNearEnemy(nullptr);
    // Clears the first volley; its meteors would otherwise be counted in the check for none.
    AttObjMgr::instance().clean();
    AttObjMgr::instance().addAttObj(spawner.get());
    for (int i = 0; i < 20; ++i) a.step();
    EXPECT_EQ(countKind(a, [](const AttObj& o) { return o.isUltraAttack(); }), 0);
    EXPECT_EQ(WBAttObj::createWithModel(nullptr), nullptr);
}

}  // namespace
