/*
 * Follows a single attack object through its states: the first update sets it up, the next one
 * tests its boxes against the units on the field, and after a hit it idles before testing again.
 * The tests call update on the object themselves instead of going through the manager. They read
 * the outcome from what the test units record and from the spark and pending lists. Between cases
 * field.reset empties the field, after which the owner has to be added again.
 */
#include <gtest/gtest.h>

#include "support/battle/AttackFixtures.h"

namespace {

using attackfixtures::Battlefield;
using attackfixtures::TestUnit;
using builder::SprBox;
using engine::Point;

// One step is about 0.033 s, so a wait of 0.05 s needs two steps to run out; the idle and delay
// tests count on this.
constexpr float kFrame = 1.0f / 30.0f;

// The owner stands at (100, 300) facing right and launches at (+100, -40): the object's origin is (200, 260).
// A target at (200, 300) has its body 40 wide and 80 high above its feet: x 180 to 220, y 220 to 300.
class BattleAttObj : public ::testing::Test {
protected:
    void SetUp() override {
        // At the origin (200, 260) the 20 by 20 attack box covers x 190 to 210 and y 250 to 270.
        // Body 901 splits the same outline at y 260, so that one attack box overlaps both halves.
        // The smaller box of att_11 lies inside the larger, so both reach the same unit. att_12
        // can hit in its first frame only.
        archive.pack({
            {"body_900.spr", builder::writeSpriteFile(attackfixtures::body({{0, -20, -80, 40, 80}}))},
            {"body_901.spr",
             builder::writeSpriteFile(attackfixtures::body({{0, -20, -80, 40, 40}, {0, -20, -40, 40, 40}}))},
            {"att_10.spr",
             builder::writeSpriteFile(attackfixtures::attack({{{0, -10, -10, 20, 20}}, {{0, -10, -10, 20, 20}}}))},
            {"att_11.spr",
             builder::writeSpriteFile(attackfixtures::attack({{{0, -10, -10, 20, 20}, {0, -5, -5, 10, 10}}}))},
            {"att_12.spr", builder::writeSpriteFile(attackfixtures::attack({{{0, -10, -10, 20, 20}}, {}}, 8))},
        });
        owner = TestUnit::make(1, MODEL_CAMP_PLAYER, {100, 300});
        field.add(owner.get());
        mount.x = 100;
        mount.y = -40;
    }

    // The property goes into the owner's current attack as well as into initWithModel. One update
    // only sets the object up; two include the first hit test. The object is not handed to the
    // manager, so the caller has to keep the reference for as long as it wants to update it.
    engine::Ref<AttObj> launch(const AttProp& p, int updates = 1) {
        owner->attack().current = p;
        auto obj = AttObj::create();
        obj->initWithModel(owner.get(), &mount, false, {}, p);
        for (int i = 0; i < updates; ++i) obj->update(kFrame);
        return obj;
    }

    // Ids must differ within a case, because the object remembers the last unit it hit by its id.
    engine::Ref<TestUnit> enemy(int id, Point at, int body = 900) {
        auto unit = TestUnit::make(id, MODEL_CAMP_MONSTER, at, body);
        field.add(unit.get());
        return unit;
    }

    spritefixtures::LogCapture log;
    ArtArchive archive;
    Battlefield field;
    engine::Ref<TestUnit> owner;
    DirectedPosition mount;
};

TEST_F(BattleAttObj, SetUpTakesTheOwnersFacingAndPlacesTheObjectAtTheMountPoint) {
    auto p = attackfixtures::prop(5, 0, 10);
    p.mVelocityX = 30;
    p.mPenetration = 2;
    auto obj = launch(p);
    EXPECT_EQ(obj->getPosition(), Point(200, 260));
    EXPECT_EQ(obj->getVelocity(), Point(30, 0));
    EXPECT_EQ(obj->getState(), ATT_STATE_CHECK);
    EXPECT_EQ(obj->getAttPropId(), 5);
    EXPECT_EQ(obj->getPenetration(), 2);
    EXPECT_EQ(obj->getCollSpriteId(), 77);
    EXPECT_EQ(obj->getExtCollSpriteId(), 77);
    EXPECT_TRUE(log.contains("mountpoint (100,-40)"));

    owner->setDir(OBJ_DIR_LEFT);
    // Only x is mirrored: 100 - 100 = 0 and the speed becomes -30, while y stays 300 - 40 = 260.
    auto mirrored = launch(p);
    EXPECT_EQ(mirrored->getPosition(), Point(0, 260));
    EXPECT_EQ(mirrored->getVelocity(), Point(-30, 0));
    EXPECT_TRUE(mirrored->getSprite()->getFlipX());

    // Made at a point, the object is a plain attack whatever its property says, and stays there.
    auto placed = AttObj::create();
    placed->initWithModel(owner.get(), &mount, true, {500, 400}, attackfixtures::prop(6, 18, 10));
    EXPECT_EQ(placed->getAttackType(), ATT_TYPE_NORMAL);
    // This update runs the set-up, which must not move the object to the mount point, now at (0,
    // 260) as the owner still faces left.
    placed->update(kFrame);
    EXPECT_EQ(placed->getPosition(), Point(500, 400));

    // Without an owner or a mount point nothing is set up, and the first update ends the object.
    auto bare = AttObj::create();
    bare->initWithModel(nullptr, &mount);
    bare->initWithModel(owner.get(), nullptr);
    EXPECT_EQ(bare->getSprite(), nullptr);
    bare->update(kFrame);
    EXPECT_FALSE(bare->isActive());
}

TEST_F(BattleAttObj, OneHitTestHitsOncePerOverlappingBodyBoxAndRemembersOnlyTheLastUnit) {
    struct Case {
        const char* what;
        int attackSprite;
        std::vector<int> bodies;
        std::vector<int> expectedHits;
    };
    // Each attack box goes over all units and skips the one hit last. With units A and B, the
    // first box hits A, then B; the second finds B remembered, so it hits A again, then B again,
    // two hits each. With A alone the second box is skipped. The guard works per unit and not per
    // body box, so body 901 takes two hits from one attack box.
    const Case cases[] = {
        {"two attack boxes, one unit: the second box meets the guard", 11, {900}, {1}},
        {"two body boxes under one attack box", 10, {901}, {2}},
        {"two units: the guard holds only the second", 11, {900, 900}, {2, 2}},
    };
    for (const Case& c : cases) {
        field.reset();
        field.add(owner.get());
        std::vector<engine::Ref<TestUnit>> units;
        for (std::size_t i = 0; i < c.bodies.size(); ++i)
            units.push_back(enemy(10 + static_cast<int>(i), {200, 300}, c.bodies[i]));
        // The first update sets the object up and the second makes the one hit test that is
        // counted here.
        auto obj = launch(attackfixtures::prop(5, 0, c.attackSprite), 2);
        for (std::size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(units[i]->hits.size(), static_cast<std::size_t>(c.expectedHits[i])) << c.what << " unit " << i;
        EXPECT_EQ(obj->getState(), ATT_STATE_IDLE) << c.what;
        EXPECT_EQ(obj->getLastHitModelId(), units.back()->getObjId()) << c.what;
    }
}

TEST_F(BattleAttObj, OnlyLivingHittableEnemiesAreHitAndHitsResumeAfterTheIdleTime) {
    auto target = enemy(10, {200, 300});
    auto friendUnit = TestUnit::make(11, MODEL_CAMP_PLAYER, {200, 300});
    field.add(friendUnit.get());
    auto ghost = enemy(12, {200, 300});
    ghost->hurt().invulnerable = true;
    auto dead = enemy(13, {200, 300});
    dead->setHP(0);
    auto npc = enemy(14, {200, 300});
    npc->setType(MODEL_TYPE_NPC);
    npc->identity().neverDiesKind = Model::kNeverDiesNpcKind;
    // The other four bystanders stand exactly where the target does, so only the rules on camp,
    // health and kind spare them. This one has its body at x 380 to 420, out of reach of the box.
    auto away = enemy(15, {400, 300});

    auto obj = launch(attackfixtures::prop(5, 0, 12));
    obj->setIntervalCheckTime(0.05f);
    obj->update(kFrame);
    EXPECT_EQ(target->hits.size(), 1u);
    for (auto* other : {friendUnit.get(), ghost.get(), dead.get(), npc.get(), away.get()})
        EXPECT_TRUE(other->hits.empty()) << other->getObjId();
    // One spark per hit, at the overlap's centre, with the property's spark.
    ASSERT_EQ(CollObjMgr::instance().getSparks().size(), 1u);
    // The attack box lies wholly within the body, so the overlap is the box itself and its centre
    // is the object's origin.
    EXPECT_EQ(CollObjMgr::instance().getSparks()[0]->getPosition(), Point(200, 260));

    // An idle time of 0.05 s runs out in the second frame; the third tests again and hits the same frame again.
    obj->update(kFrame);
    EXPECT_EQ(obj->getState(), ATT_STATE_IDLE);
    obj->update(kFrame);
    EXPECT_EQ(obj->getState(), ATT_STATE_CHECK);
    EXPECT_EQ(target->hits.size(), 1u);
    // The same unit is hit again, so the memory of the last unit hit does not outlast the idle
    // time.
    obj->update(kFrame);
    EXPECT_EQ(target->hits.size(), 2u);
}

TEST_F(BattleAttObj, PushBackFreezingAndFollowUpChangeWhatAHitDoes) {
    // A push-back hit moves a pushable unit away from the owner and hurts it; an unpushable one takes nothing.
    auto p = attackfixtures::prop(5, 16, 10);
    // The distance is the size of this value without its sign. The direction comes from the
    // owner's side, so the unit goes from x 200 to 225 and not to 175.
    p.mVelocityX = -25;
    owner->attack().current = p;
    auto pushed = enemy(10, {200, 300});
    // The manager holds this object and the test has only a raw pointer, so a new one is fetched
    // after the field is reset.
    AttObj* obj = AttObjMgr::instance().addObj(owner.get(), &mount, false);
    ASSERT_NE(obj, nullptr);
    EXPECT_FLOAT_EQ(obj->getKnockBackDistance(), 25);
    obj->update(kFrame);
    obj->update(kFrame);
    EXPECT_EQ(pushed->getPosition(), Point(225, 300));
    EXPECT_EQ(pushed->hits.size(), 1u);

    field.reset();
    field.add(owner.get());
    auto anchored = enemy(11, {200, 300});
    anchored->pushable = false;
    obj = AttObjMgr::instance().addObj(owner.get(), &mount, false);
    obj->update(kFrame);
    obj->update(kFrame);
    EXPECT_EQ(anchored->getPosition(), Point(200, 300));
    EXPECT_TRUE(anchored->hits.empty());

    // A freezing owner only freezes: no damage and no spark.
    field.reset();
    field.add(owner.get());
    auto frozen = enemy(12, {200, 300});
    // The flag belongs to the owner and not to the property, so it has to be set before the hit
    // test and taken back afterwards.
    owner->attack().freezingAttack = true;
    launch(attackfixtures::prop(5, 0, 10), 2);
    EXPECT_FLOAT_EQ(frozen->frozenFor, 1.0f);
    EXPECT_TRUE(frozen->hits.empty());
    EXPECT_TRUE(CollObjMgr::instance().getSparks().empty());
    owner->attack().freezingAttack = false;
}

TEST_F(BattleAttObj, ExplodingHitsLeaveAnExplosionExceptOnTheDragon) {
    // Makes the hit push its target as well; the direction is recorded in the target's backing
    // list.
    owner->attack().knockBackAttack = true;
    for (bool dragon : {false, true}) {
        field.reset();
        field.add(owner.get());
        auto target = enemy(10, {200, 300});
        target->dragon = dragon;
        // The returned reference is dropped at once, so the explosion has to live on in the
        // manager's pending list without the projectile that made it.
        launch(attackfixtures::prop(5, ATT_TYPE_EXPLODE_1, 10, 11), 2);
        EXPECT_EQ(target->hits.size(), 1u);
        const auto& pending = AttObjMgr::instance().getPendingList();
        if (dragon) {
            // The pass before left an explosion pending, so this also relies on field.reset
            // clearing the manager's list.
            EXPECT_TRUE(pending.empty());
            EXPECT_TRUE(target->backing.empty());
            continue;
        }
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_TRUE(pending[0]->isExtraAttack());
        EXPECT_TRUE(pending[0]->isFixedPosition());
        // The explosion is placed at the target's own position, its feet, and not at the
        // projectile's (200, 260).
        EXPECT_EQ(pending[0]->getPosition(), Point(200, 300));
        EXPECT_EQ(pending[0]->getSprite(), pending[0]->getExtSprite());
        // Pushed away to the right of the overlap.
        EXPECT_EQ(target->backing, std::vector<int>{OBJ_DIR_RIGHT});
    }
}

TEST_F(BattleAttObj, ADelayedObjectWaitsBeforeItsSetUp) {
    owner->attack().current = attackfixtures::prop(5, 0, 10);
    auto obj = AttObj::create();
    obj->initWithModel(owner.get(), &mount);
    // After the first update about 0.017 s is left and the second uses it up, yet the object is
    // still not set up. The set-up takes an update of its own, the third, which writes no more
    // delay lines.
    obj->setDelay(0.05f);
    obj->update(kFrame);
    obj->update(kFrame);
    EXPECT_EQ(obj->getState(), ATT_STATE_INIT);
    EXPECT_EQ(log.count("mDelay="), 2);
    obj->update(kFrame);
    EXPECT_EQ(obj->getState(), ATT_STATE_CHECK);
}

}  // namespace
