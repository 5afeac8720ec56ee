/*
 * Puts single attacks into boundary situations, such as a shooter that dies, a missing target, a
 * zero duration or a zero strike count, and checks how they end, whom they touch and what they
 * leave behind. Most tests go through launch(), where the attack manager builds the object from
 * the owner's current attack; others build the object by hand to set its target, speed or closing
 * point, then file it with the manager. Time moves through Arena::step(), so a state can be
 * checked between two frames. The World and the managers are singletons shared by all tests, which
 * is why some tests clean them midway.
 */
#include <gtest/gtest.h>

#include "battle/attack/control/CallObj.h"
#include "battle/attack/control/DragCloserObj.h"
#include "battle/attack/control/RayObject.h"
#include "battle/attack/control/TimeStopObj.h"
#include "battle/attack/falling/DropObj.h"
#include "battle/attack/falling/LaunchUpObj.h"
#include "battle/attack/falling/RandDropObj.h"
#include "battle/attack/flying/FireObj.h"
#include "battle/attack/flying/ProjectileObject.h"
#include "battle/attack/placed/RangeAttObj.h"
#include "battle/attack/storm/CircleRound.h"
#include "battle/attack/storm/SelfAttOjb.h"
#include "battle/effect/NumObjMgr.h"
#include "battle/unit/Eagle.h"
#include "combat/CombatArena.h"

namespace {

using arena::Arena;
using arena::attack;
using arena::kFrame;

// The property has to be the owner's current attack before addObj runs, as addObj is handed the
// unit and not the property. The result can be null, and a caller that looks at the object after
// further steps wraps it in a Ref so that it outlives its own end.
AttObj* launch(Arena& a, const AttProp& p, bool extra = false) {
    a.owner().attack().current = p;
    return AttObjMgr::instance().addObj(&a.owner(), &a.mount, extra);
}

// Steps until nothing is alive or the frames are used up; 300 frames are 10 seconds. Reaching the
// cap is silent, so a test that needs the end must check live() itself.
void runOut(Arena& a, int frames = 300) {
    for (int i = 0; i < frames && a.step(); ++i) {
    }
}

// The arrow is aimed at a foe sunk 200 below the ground line. Its body is 80 high, so its top is
// at y 528 + 200 - 80 = 648, out of reach of a burst on the ground at 528.
TEST(CombatProjectile, AnExplodingArrowThatLandsBurstsWhereItLandsButItsExtraDoesNot) {
    struct Case {
        bool extra;
        int bursts;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        Arena a;
        // Shot at the ground in front of the owner, short of every unit.
        a.foe().setPosition(Arena::kOwnerX + 150, Arena::kGround + 200);
        // The burst is the owner's current attack made as its extra.
        a.owner().attack().current = attack(9301, 8);
        auto arrow = ProjectileObject::createWithModel(&a.owner(), &a.mount, false, {}, a.owner().attack().current);
        arrow->setTargetM(&a.foe());
        arrow->setMotionMode(ProjectileObject::MOTION_LINE);
        arrow->setSpeed(400);
        // An arrow marked as an extra must not burst again, hence the 0 expected for the second
        // case.
        arrow->setExtraAttack(c.extra);
        AttObjMgr::instance().addAttObj(arrow.get());
        runOut(a);
        int bursts = 0;
        // The typeid comparison is exact: it counts objects that are plain AttObj, which the burst
        // is, and passes over the arrow, whose type is the derived ProjectileObject.
        for (const auto& [obj, kind] : a.seen())
            if (*kind == typeid(AttObj)) ++bursts;
        EXPECT_EQ(bursts, c.bursts) << c.extra;
        EXPECT_EQ(a.foe().getHP(), Arena::kFullHp);
    }
}

// Penetration is the one difference between the two fights. The first foe is hurt in both; the
// second, 100 points further on, loses HP with 1 and keeps its 1000 with 0.
TEST(CombatProjectile, APiercingBoltPassesThroughBothFoesAndAPlainOneStopsAtTheFirst) {
    for (int penetration : {1, 0}) {
        Arena a;
        a.mount.y = -10;
        launch(a, attack(9302, 1, 400, 3, penetration));
        // Aimed level at the feet of the first foe, the bolt flies on over the second.
        runOut(a);
        EXPECT_LT(a.foe().getHP(), Arena::kFullHp) << penetration;
        EXPECT_EQ(a.secondFoe().getHP() < Arena::kFullHp, penetration == 1) << penetration;
    }
}

// A monster far to the right shoots a level arrow at the arena's owner; in one fight it dies and leaves the world
// while the arrow flies, and nothing else holds it. The arrow then ends at its next frame, hitting nobody, where the
// arrow of a living shooter flies on and strikes.
TEST(CombatProjectile, AnArrowWhoseShooterDiesInFlightEndsWithoutItsShooter) {
    // The fight in which the shooter lives is the control: it shows that the same arrow does
    // strike the owner when nothing interferes.
    for (const bool shooterDies : {false, true}) {
        SCOPED_TRACE(shooterDies ? "the shooter dies" : "the shooter lives");
        Arena a;
        const AttProp arrowProp = attack(9305, 1, 400, 3);
        // Weak handles watch without keeping alive. The strong Refs end with the inner block,
        // after which the World holds the monster and the manager holds the arrow.
        engine::Weak<Model> shooter;
        engine::Weak<AttObj> arrow;
        {
            engine::Ref<Model> monster = Model::create();
            monster->initWithID(1003, OBJ_TYPE_NONE);
            monster->setCamp(MODEL_CAMP_MONSTER);
            monster->setType(MODEL_TYPE_MONSTER);
            monster->property().maxHp = Arena::kFullHp;
            monster->setHP(Arena::kFullHp);
            // At x 1300 the shooter stands beyond both foes, which are on its own side, so the
            // arrow has to pass them to reach the owner at 750.
            monster->setPosition(Arena::kOwnerX + 550, Arena::kGround);
            monster->setDir(OBJ_DIR_LEFT);
            monster->setSprite(unitfixture::body());
            World::instance()->addModel(monster, false);
            DirectedPosition mount;
            // 40 above the feet is the middle of a body 80 high, so a level arrow meets the
            // owner's body.
            mount.y = -40;
            auto shot = ProjectileObject::createWithModel(monster, &mount, false, {}, arrowProp);
            ASSERT_TRUE(shot);
            shot->setTargetM(&a.owner());
            shot->setMotionMode(ProjectileObject::MOTION_LINE);
            AttObjMgr::instance().addAttObj(shot);
            shooter = monster.get();
            arrow = shot.get();
        }
        // Launched, and a few frames on its way: it has not reached anyone yet.
        for (int frame = 0; frame < 4; ++frame) a.step();
        ASSERT_TRUE(arrow);
        EXPECT_EQ(arrow->getState(), ATT_STATE_CHECK);
        EXPECT_EQ(a.owner().getHP(), Arena::kFullHp);
        if (shooterDies) {
            shooter->setHP(0);
            World::instance()->removeModel(shooter);
            // An assertion that stops the test, since the steps below mean nothing if some strong
            // reference still holds the shooter.
            ASSERT_FALSE(shooter);
            // The arrow already knows that its owner is gone but is still alive here; it is the
            // next step that ends it.
            EXPECT_TRUE(arrow->isOwnerGone());
            a.step();
            EXPECT_FALSE(arrow);
            EXPECT_TRUE(a.live().empty());
        }
        runOut(a);
        // One line serves both fights: the owner is hurt exactly when the shooter lived.
        EXPECT_EQ(a.owner().getHP() < Arena::kFullHp, !shooterDies);
        EXPECT_TRUE(a.live().empty());
    }
}

// No tweak is passed to attack(), so mAttAniID2, the field through which a dash names its fire,
// keeps its default. The dash must still move its owner and clear the sprinting flag when it ends.
TEST(CombatSprint, ADashWhoseRecordNamesNoFireLeavesNone) {
    Arena a;
    launch(a, attack(9303, 18, 300));
    runOut(a);
    EXPECT_EQ(a.seenCount<FireObj>(), 0);
    EXPECT_GT(a.owner().getPosition().x, Arena::kOwnerX);
    EXPECT_FALSE(a.owner().motion().sprinting);
}

TEST(CombatTimeStop, ADurationOfZeroReleasesTheEnemiesOnTheFirstUpdate) {
    Arena a;
    launch(a, attack(9304, 22, 0, 0));
    // The hold starts with the launch itself, before any step, so even a stop of zero duration is
    // seen to pause the foe once.
    EXPECT_TRUE(a.foe().isPauseAni());
    EXPECT_FALSE(a.ally().isPauseAni());
    a.step();
    EXPECT_FALSE(a.foe().isPauseAni());
    EXPECT_FALSE(World::instance()->flags().blackBackground);
    EXPECT_TRUE(a.live().empty());
}

// A monster's stop holds the players' side; the monster is freed while it holds, and the stop lets them go at its
// next frame.
TEST(CombatTimeStop, AStopWhoseOwnerIsFreedReleasesTheEnemies) {
    Arena a;
    // Five seconds are far more than the two frames stepped below, so the release cannot come from
    // the duration running out.
    const AttProp stop = attack(9306, 22, 0, 5);
    engine::Weak<Model> stopper;
    {
        engine::Ref<Model> monster = Model::create();
        monster->initWithID(1004, OBJ_TYPE_NONE);
        monster->setCamp(MODEL_CAMP_MONSTER);
        monster->setType(MODEL_TYPE_MONSTER);
        monster->setPosition(Arena::kOwnerX + 300, Arena::kGround);
        monster->setSprite(unitfixture::body());
        World::instance()->addModel(monster, false);
        monster->attack().current = stop;
        ASSERT_TRUE(AttObjMgr::instance().addObj(monster, &a.mount, false));
        stopper = monster.get();
    }
    a.step();
    // Being held first is a precondition: without it the release checks at the end would pass for
    // units that were never paused.
    ASSERT_TRUE(a.owner().isPauseAni());
    EXPECT_TRUE(a.ally().isPauseAni());
    EXPECT_FALSE(a.foe().isPauseAni());
    World::instance()->removeModel(stopper);
    // Shows that the running stop does not keep its owner alive.
    ASSERT_FALSE(stopper);
    a.step();
    EXPECT_TRUE(a.live().empty());
    EXPECT_FALSE(a.owner().isPauseAni());
    EXPECT_FALSE(a.ally().isPauseAni());
    EXPECT_FALSE(World::instance()->flags().blackBackground);
}

TEST(CombatPull, UnitsOnEitherSideComeTenPointsAFrameAndOneCloseBySettlesPastThePoint) {
    Arena a;
    auto pull = DragCloserObj::create();
    // initWithModel is given no property, so the current attack is set before it.
    a.owner().attack().current = attack(9305, 33);
    pull->initWithModel(&a.owner(), &a.mount);
    // Replaces the kind's own point with x 900, which puts one foe 100 to its right and the other
    // 100 to its left.
    pull->setClosingPoint({900, Arena::kGround});
    a.foe().setPosition(1000, Arena::kGround);
    a.secondFoe().setPosition(800, Arena::kGround);
    AttObjMgr::instance().addAttObj(pull.get());
    a.step();  // filed
    a.step();  // set-up
    a.step();  // the first pull
    EXPECT_FLOAT_EQ(a.foe().getPosition().x, 990);
    EXPECT_FLOAT_EQ(a.secondFoe().getPosition().x, 810);
    // 5 right of the point: moved 10 left, then 10 right again, as the second test sees the moved x.
    a.foe().setPosition(905, Arena::kGround);
    a.step();
    EXPECT_FLOAT_EQ(a.foe().getPosition().x, 905);
    // 5 left of it: comes to rest 5 right of it.
    a.secondFoe().setPosition(895, Arena::kGround);
    // At 895 the test for units right of 900 does not apply and the one for units left of it does,
    // so the foe moves once, to 905. From there it behaves like the first foe and stays.
    a.step();
    EXPECT_FLOAT_EQ(a.secondFoe().getPosition().x, 905);
    EXPECT_FLOAT_EQ(a.ally().getPosition().x, Arena::kAllyX);
}

// The retrieve value is a percentage of the maximum: 20 of 1000 HP is 200, so the owner goes from
// 400 to 600. A dead ally that was not skipped would show 200 instead of 0.
TEST(CombatRetrieve, AHealSkipsTheDeadAndRestoresTheOwnerAndAnEmptyManaRestoreShowsNothing) {
    Arena a;
    a.owner().setHP(400);
    a.ally().setHP(0);
    // The value can still be set after the launch because the healing happens in the following
    // step.
    if (AttObj* heal = launch(a, attack(9306, 19))) heal->setRetrieveValue(20);
    a.step();
    EXPECT_EQ(a.owner().getHP(), 600);
    EXPECT_EQ(a.ally().getHP(), 0);
    EXPECT_EQ(a.foe().getHP(), Arena::kFullHp);

    Arena b;
    b.ally().setMaxMP(100);
    // The number manager is shared, so the numbers of the heal above must go before the list can
    // be expected to be empty.
    NumObjMgr::instance().clean();
    // No retrieve value is set this time, so there is nothing to restore, and neither a number nor
    // a spark may appear.
    launch(b, attack(9307, 42));
    b.step();
    EXPECT_EQ(b.ally().getMP(), 0);
    EXPECT_TRUE(NumObjMgr::instance().getNumbers().empty());
    EXPECT_TRUE(CollObjMgr::instance().getSparks().empty());
}

TEST(CombatRetrieve, AnEaglesManaRestoreSkipsItsRider) {
    Arena a;
    a.owner().setMaxMP(100);
    a.ally().setMaxMP(100);
    engine::Ref<Eagle> eagle = Eagle::initWithSprID("att_500.spr");
    ASSERT_TRUE(eagle);
    eagle->setCamp(MODEL_CAMP_PLAYER);
    eagle->setType(MODEL_TYPE_PLAYER);
    // Makes the owner the eagle's rider. Owner and ally have the same side and the same empty mana
    // of 100, so this tie is what sets them apart.
    eagle->setFollower(&a.owner());
    eagle->attack().current = attack(9320, 42);
    if (AttObj* restore = AttObjMgr::instance().addObj(eagle.get(), &a.mount, false)) restore->setRetrieveValue(15);
    a.step();
    EXPECT_EQ(a.ally().getMP(), 15);
    EXPECT_EQ(a.owner().getMP(), 0);
}

TEST(CombatRandDrop, AChainOfTwoFurtherObjectsDropsThreeOnConsecutiveFrames) {
    Arena a;
    launch(a, attack(9308, 34, 600, 1, 0, 2));
    // The launch makes the first; each set-up makes the next, which is first updated in the following frame.
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        a.step();
        counts.push_back(a.seenCount<RandDropObj>());
    }
    // Step 1 sets up the first rock, which makes the second (2 seen); step 2 does the same for the
    // second (3 seen); the third makes no more. Rocks that have ended still count as seen.
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 3, 3}));
}

TEST(CombatDrop, ARockThatHitsEndsUnlessItPierces) {
    for (int penetration : {0, 1}) {
        Arena a;
        auto rock = DropObj::createWithModel(&a.owner(), attack(9309, 0, 0, 1, penetration),
                                             {Arena::kFoeX, Arena::kGround - 200});
        AttObjMgr::instance().addAttObj(rock.get());
        bool idle = false;
        for (int i = 0; i < 60 && !idle; ++i) {
            a.step();
            // The hit leaves the rock idle for a frame, and the step after that decides: without
            // penetration it is gone, with it the rock lives on. The emptiness test must come
            // before front().
            idle = !a.live().empty() && a.live().front()->getState() == ATT_STATE_IDLE;
        }
        ASSERT_TRUE(idle) << penetration;
        EXPECT_LT(a.foe().getHP(), Arena::kFullHp) << penetration;
        a.step();
        EXPECT_EQ(a.live().empty(), penetration == 0) << penetration;
    }
}

TEST(CombatBoomerang, WithoutATargetItNeverStartsAndWithDurationTwoItTurnsAtOneSecond) {
    Arena a;
    a.owner().setNearEnemy(nullptr);
    engine::Ref<AttObj> idle(launch(a, attack(9310, 39, 400, 2)));
    for (int i = 0; i < 30; ++i) a.step();
    EXPECT_EQ(idle->getState(), ATT_STATE_INIT);
    EXPECT_EQ(a.foe().getHP(), Arena::kFullHp);
    // The waiting boomerang never leaves its initial state, so it would stay alive and spoil the
    // frame count below.
    AttObjMgr::instance().clean();

    a.owner().setNearEnemy(&a.foe());
    engine::Ref<AttObj> obj(launch(a, attack(9311, 39, 400, 2)));
    auto* boomerang = dynamic_cast<CircleRound*>(obj.get());
    ASSERT_NE(boomerang, nullptr);
    int turned = -1, frames = 0;
    // Counts the steps that leave something alive and notes the first one seen in the returning
    // phase.
    for (; frames < 120 && a.step(); ++frames)
        if (turned < 0 && boomerang->getPhase() == CircleRound::PHASE_BACK) turned = frames;
    // Duration 2 gives one second out and one back, so the turn is due near frame 30 and the end
    // near frame 60. If no turn was seen, -1 fails here.
    EXPECT_NEAR(static_cast<float>(turned) * kFrame, 1.0f, 2 * kFrame);
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 2.0f, 2 * kFrame);
}

// The owner starts 130 points from x 0 facing left, so a third of a second is enough to meet the
// margin, past which the storm must not carry it.
TEST(CombatSelfStorm, ReachingTheLeftMarginTurnsItsOwnerRight) {
    Arena a;
    a.owner().setDir(OBJ_DIR_LEFT);
    a.owner().setPosition(130, Arena::kGround);
    engine::Ref<AttObj> storm(launch(a, attack(9312, 38, 600, 1, 1)));
    for (int i = 0; i < 10; ++i) a.step();
    EXPECT_EQ(a.owner().getDir(), OBJ_DIR_RIGHT);
    EXPECT_GE(a.owner().getPosition().x, SelfAttOjb::kEdgeMargin);
}

TEST(CombatCall, ASummonStoppedFromOutsideStillCallsOnce) {
    Arena a;
    const AttProp p = attack(9313, 21, 0, 0, 0, 0, [](AttProp& q) { q.mCollAniID = 1001; });
    engine::Ref<AttObj> call(launch(a, p));
    a.step();
    // Stopped after one frame. The two further steps show that the call is neither lost nor
    // repeated.
    call->inactive();
    a.step();
    a.step();
    EXPECT_EQ(a.summonedCount(), 1);
    EXPECT_TRUE(a.live().empty());
}

// This kind takes its strike count from the penetration argument, here 0, which the launch raises
// to 1. The first step spends that strike, at a point scattered around the foe's feet.
TEST(CombatRange, AStrikeCountOfZeroStillStrikesOnce) {
    Arena a;
    engine::Ref<AttObj> obj(launch(a, attack(9314, 11, 400, 1, 0)));
    auto* range = dynamic_cast<RangeAttObj*>(obj.get());
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->getStrikeCount(), 1);
    EXPECT_FLOAT_EQ(range->getRangePoint().x, Arena::kFoeX);
    EXPECT_FLOAT_EQ(range->getRangePoint().y, Arena::kGround);
    a.step();
    EXPECT_EQ(range->getStrikeCount(), 0);
    EXPECT_LE(std::abs(obj->getPosition().x - Arena::kFoeX), RangeAttObj::kHalfSpread);
    runOut(a);
    EXPECT_TRUE(a.live().empty());
    // Without a target the owner makes no range attack.
    a.owner().setNearEnemy(nullptr);
    EXPECT_EQ(launch(a, attack(9315, 11)), nullptr);
}

TEST(CombatRay, ASweepFacingRightTurnsFromSixtyPastTenInAboutOneAndAQuarterSeconds) {
    Arena a;
    engine::Ref<AttObj> obj(launch(a, attack(9316, 30, 0, 5)));
    auto* ray = dynamic_cast<RayObject*>(obj.get());
    ASSERT_NE(ray, nullptr);
    a.step();
    EXPECT_FLOAT_EQ(ray->getSweepAngle(), RayObject::kSweepStartRight);
    // Starts at 1 for the step already taken. The cap of 120 frames is 4 seconds, below the
    // duration of 5, so a sweep that finishes here did so by its angle.
    int frames = 1;
    while (a.step() && frames < 120) ++frames;
    EXPECT_TRUE(ray->isFinished());
    // 1.25 seconds are 37.5 frames; the tolerance accepts 36 to 39.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 1.25f, 2 * kFrame);
}

TEST(CombatMissingRecord, KindsThatReadTheAttackTableFallBackOnTheirOwnCopy) {
    Arena a;
    // Not in the table: a launch at 300 falls back to its start after 600 / 700 s.
    AttProp p = attack(9317, 26, 300, 5);
    // attack() has registered the property under 9317; changing the id afterwards makes the lookup
    // miss.
    p.mId = 9399;
    engine::Ref<AttObj> obj(launch(a, p));
    auto* up = dynamic_cast<LaunchUpObj*>(obj.get());
    ASSERT_NE(up, nullptr);
    a.step();
    EXPECT_FLOAT_EQ(up->getLaunchSpeed(), 300);
}

TEST(CombatRetrieve, AHealOfTheTargetWithoutATargetHealsNobody) {
    Arena a;
    a.owner().setNearEnemy(nullptr);
    a.owner().setHP(400);
    if (AttObj* heal = launch(a, attack(9318, 41))) heal->setRetrieveValue(20);
    a.step();
    // Falling back on the owner would have shown 600.
    EXPECT_EQ(a.owner().getHP(), 400);
    EXPECT_EQ(a.ally().getHP(), Arena::kHurtHp);
}

TEST(CombatCall, ASummonWithoutATargetCallsBesideItsOwner) {
    Arena a;
    a.owner().setNearEnemy(nullptr);
    launch(a, attack(9319, 21, 0, 0, 0, 0, [](AttProp& q) { q.mCollAniID = 1001; }));
    runOut(a);
    // Stops the test if nothing was called, as the loop below would then check nothing.
    ASSERT_EQ(a.summonedCount(), 1);
    for (const auto& [id, unit] : World::instance()->allModels()) {
        if (unit->identity().summonerId != Arena::kOwnerId) continue;
        EXPECT_LE(std::abs(unit->getPosition().x - Arena::kOwnerX), CallObj::kMonsterScatter);
    }
}

}  // namespace
