/*
 * Checks how the attack object manager turns an owner's current attack property into attack
 * objects, steps them and drops them. The tests set owner->attack().current, call addObj or
 * addAttObj, and then read the manager's two lists. Plain kinds stand in getAttObjList at once,
 * while multi-shots, the object placed at a point and objects given to addAttObj wait in
 * getPendingList until an update files them. The manager, the world and the pvp switch are
 * singletons, so whatever a test leaves in them can reach the next one.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "modes/pvp/PVPMgr.h"
#include "support/battle/AttackFixtures.h"

namespace {

using attackfixtures::Battlefield;
using attackfixtures::TestUnit;
using engine::Point;

// One step is about 0.033 s, so the 60-step limit used further down covers two seconds of battle.
constexpr float kFrame = 1.0f / 30.0f;

// The owner stands at (100, 300) and the mount point is (+100, -40), so objects start at (200,
// 260). That is inside the body of a target standing at (200, 300), and a shot hits it without
// having to fly.
class BattleAttObjMgr : public ::testing::Test {
protected:
    void SetUp() override {
        // The archive is filled before any unit or attack object needs a sprite from it. att_10
        // has a hit box in its first frame only; att_11 has none, so an explosion drawn with it
        // cannot add hits of its own.
        archive.pack({
            {"body_900.spr", builder::writeSpriteFile(attackfixtures::body({{0, -20, -80, 40, 80}}))},
            {"att_10.spr", builder::writeSpriteFile(attackfixtures::attack({{{0, -10, -10, 20, 20}}, {}}, 4))},
            {"att_11.spr", builder::writeSpriteFile(attackfixtures::attack({{}, {}}))},
        });
        owner = TestUnit::make(1, MODEL_CAMP_PLAYER, {100, 300});
        field.add(owner.get());
        mount.x = 100;
        mount.y = -40;
    }

    spritefixtures::LogCapture log;
    ArtArchive archive;
    Battlefield field;
    AttObjMgr& mgr = AttObjMgr::instance();
    engine::Ref<TestUnit> owner;
    DirectedPosition mount;
};

TEST_F(BattleAttObjMgr, KindsThatMakeNothingAndMissingArgumentsGiveNull) {
    // A property that does make an object is set first, so the two null results below can only
    // come from the missing arguments.
    owner->attack().current = attackfixtures::prop(5, 0, 10);
    EXPECT_EQ(mgr.addObj(nullptr, &mount, false), nullptr);
    EXPECT_EQ(mgr.addObj(owner.get(), nullptr, false), nullptr);
    for (int type : {5, 6, 12, 31, 47, -1}) {
        owner->attack().current = attackfixtures::prop(5, type, 10);
        EXPECT_EQ(mgr.addObj(owner.get(), &mount, false), nullptr) << type;
    }
    EXPECT_TRUE(mgr.getAttObjList().empty());

    // The transfiguration makes no object; an id outside the player models is refused with its log line.
    owner->attack().current = attackfixtures::prop(5, EAT_TRANSFIGURATION, 1234);
    // For this kind the helper's third argument, a sprite id elsewhere, is read as the monster id:
    // 1234 comes back in both log lines.
    EXPECT_EQ(mgr.addObj(owner.get(), &mount, false), nullptr);
    EXPECT_TRUE(log.contains("EAT_TRANSFIGURATION! mosnterId=1234"));
    EXPECT_TRUE(log.contains("illegal monster id=1234"));
}

TEST_F(BattleAttObjMgr, PlainKindsTakeTheirExtraSettings) {
    auto p = attackfixtures::prop(5, ATT_TYPE_FOLLOW_OWNER, 10);
    owner->attack().current = p;
    AttObj* follower = mgr.addObj(owner.get(), &mount, false);
    ASSERT_NE(follower, nullptr);
    EXPECT_TRUE(follower->isFollowOwner());
    EXPECT_EQ(mgr.getAttObjIndex(follower), 0u);
    // An object that is not found gives the list's size, one past the last index, so the result
    // has to be compared with the size before it is used as an index.
    EXPECT_EQ(mgr.getAttObjIndex(nullptr), mgr.getAttObjList().size());

    // The object follows the owner's mount point on screen while its hit area stays.
    follower->update(kFrame);
    // The first update has set the object up at (200, 260). Moving the owner by 50 shifts the
    // drawn sprite to x 250, while getPosition still gives 200.
    owner->setPosition(150, 300);
    follower->update(kFrame);
    EXPECT_EQ(follower->getPosition(), Point(200, 260));
    EXPECT_EQ(follower->getSprite()->getPosition(), Point(250, 260));
}

// Type 40 shoots at the target and at monsters drawn at random; a replayed duel has one enemy, so one shot, which
// is handed back.
TEST_F(BattleAttObjMgr, TheMultiShotAimsAtEveryDrawnMonsterOrAtTheOneEnemyOfADuel) {
    auto target = TestUnit::make(10, MODEL_CAMP_MONSTER, {200, 300});
    auto other = TestUnit::make(11, MODEL_CAMP_MONSTER, {260, 300});
    field.add(target.get());
    field.add(other.get());
    owner->setNearEnemy(target.get());
    auto p = attackfixtures::prop(5, 40, 10);
    // Three shots for two monsters: the draw may pick a monster again, so at least one of them is
    // aimed at more than once.
    p.mCount = 3;
    owner->attack().current = p;

    // Null does not mean failure for this kind: the shots are queued although no single object is
    // handed back.
    EXPECT_EQ(mgr.addObj(owner.get(), &mount, false), nullptr);
    EXPECT_EQ(mgr.getPendingList().size(), 3u);  // the target and two drawn monsters
    EXPECT_FALSE(log.contains("pvp"));
    // Emptied here so that the duel's count of one is not mixed with these three shots.
    mgr.clean();

    PVPMgr::instance()->setIsPVPMode(true);
    AttObj* shot = mgr.addObj(owner.get(), &mount, false);
    // Switched back before the assertions, because a failing ASSERT leaves the test at once and
    // would keep pvp mode on for later tests.
    PVPMgr::instance()->setIsPVPMode(false);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(mgr.getPendingList().size(), 1u);
    EXPECT_EQ(mgr.getPendingList()[0].get(), shot);
    EXPECT_TRUE(log.contains("如果是pvp战斗则只有一个敌人"));
    EXPECT_FALSE(log.contains("attObj is nil"));
    mgr.clean();
}

TEST_F(BattleAttObjMgr, ObjectsMadeDuringTheUpdateWaitForTheNextFrame) {
    // A projectile's explosion is made by its hit while the list is walked.
    auto target = TestUnit::make(10, MODEL_CAMP_MONSTER, {200, 300});
    field.add(target.get());
    owner->attack().current = attackfixtures::prop(5, ATT_TYPE_EXPLODE_2, 10, 11);
    auto shot = AttObj::create();
    shot->initWithModel(owner.get(), &mount);
    mgr.addAttObj(shot.get());
    // A null object is ignored, which is why the pending list still holds one entry.
    mgr.addAttObj(nullptr);
    ASSERT_EQ(mgr.getPendingList().size(), 1u);
    // The manager walks its list before it files the pending objects, so a new object gets no
    // update in the frame that files it and is still in its initial state.
    mgr.update(kFrame);  // filed
    ASSERT_EQ(mgr.getAttObjList().size(), 1u);
    EXPECT_EQ(shot->getState(), ATT_STATE_INIT);
    mgr.update(kFrame);  // set up
    mgr.update(kFrame);  // hits, and the explosion is made
    ASSERT_EQ(target->hits.size(), 1u);
    // The explosion was queued during the walk and filed at the end of the same update. It
    // therefore stands in the list already but is set up only by the next update.
    ASSERT_EQ(mgr.getAttObjList().size(), 2u);
    AttObj* explosion = mgr.getAttObjList()[1].get();
    EXPECT_TRUE(explosion->isExtraAttack());
    EXPECT_EQ(explosion->getState(), ATT_STATE_INIT);
    mgr.update(kFrame);
    EXPECT_EQ(explosion->getState(), ATT_STATE_CHECK);
}

TEST_F(BattleAttObjMgr, EndedObjectsAreReportedToTheirOwnerAndRemovedInOrder) {
    owner->attack().current = attackfixtures::prop(5, 0, 10);
    // The three objects differ in owner or kind, so a stop that looked at only one of the two
    // would also take the second or the third.
    AttObj* first = mgr.addObj(owner.get(), &mount, false);
    auto other = TestUnit::make(2, MODEL_CAMP_PLAYER, {100, 300});
    other->attack().current = attackfixtures::prop(6, 0, 10);
    AttObj* second = mgr.addObj(other.get(), &mount, false);
    owner->attack().current = attackfixtures::prop(7, 16, 10);
    AttObj* third = mgr.addObj(owner.get(), &mount, false);
    ASSERT_EQ(mgr.getAttObjList().size(), 3u);

    // The owner's plain attacks are stopped; its push-back (type 16) and the other unit's stay.
    mgr.stopAllNormalAttObj(owner.get());
    mgr.update(kFrame);
    // The manager has dropped the object by now, so the raw pointer serves only for comparing
    // addresses and must not be dereferenced.
    EXPECT_EQ(owner->ended, std::vector<AttObj*>{first});
    ASSERT_EQ(mgr.getAttObjList().size(), 2u);
    EXPECT_EQ(mgr.getAttObjList()[0].get(), second);
    EXPECT_EQ(mgr.getAttObjList()[1].get(), third);

    // A single play of the animation ends the object by itself.
    for (int i = 0; i < 60 && !mgr.getAttObjList().empty(); ++i) mgr.update(kFrame);
    EXPECT_TRUE(mgr.getAttObjList().empty());
    EXPECT_EQ(other->ended.size(), 1u);
    mgr.clean();
}

}  // namespace

namespace {

// The summoning projectile's explosion calls up a monster of the sample tables beside the plain object.
TEST(BattleAttObjSummon, TheExplosionSummonsAMonsterOfTheOwnersSideOrLogsAFailure) {
    World* world = battletest::worldOnMap("field_1.m2");
    spritefixtures::LogCapture log;
    auto owner = TestUnit::make(7, MODEL_CAMP_MONSTER, {300, 400});
    world->units().units[owner->getObjId()] = owner.get();
    DirectedPosition mount;
    for (int monster : {1001, 99999}) {
        // Clears the object queued by the previous pass, so that exactly one is pending after
        // addObj.
        AttObjMgr::instance().clean();
        // Read again in each pass, because the monster summoned in the first pass stays in the
        // world.
        const std::size_t before = world->allModels().size();
        auto p = attackfixtures::prop(5, ATT_TYPE_SUMMON_PROJECTILE, 10);
        // The summoning kind takes the monster's id from this field: 1001 can be made, 99999
        // cannot.
        p.mCollAniID = monster;
        owner->attack().current = p;
        AttObj* obj = AttObjMgr::instance().addObj(owner.get(), &mount, true, {320, 380});
        // The plain object is made in both passes; a summon that fails does not take it away.
        ASSERT_NE(obj, nullptr) << monster;
        EXPECT_EQ(obj->getAttackType(), ATT_TYPE_NORMAL);
        EXPECT_EQ(obj->getPosition(), Point(320, 380));
        EXPECT_EQ(AttObjMgr::instance().getPendingList().size(), 1u);
        if (monster == 99999) {
            EXPECT_EQ(world->allModels().size(), before);
            EXPECT_TRUE(log.contains("summoned monster 99999 is not made"));
            continue;
        }
        ASSERT_EQ(world->allModels().size(), before + 1);
        // Relies on the new unit having the highest key, so that it is the last entry of the map.
        Model* summoned = world->allModels().rbegin()->second.get();
        EXPECT_EQ(summoned->getMonsterID(), 1001);
        EXPECT_EQ(summoned->getCamp(), MODEL_CAMP_MONSTER);
        EXPECT_EQ(summoned->identity().summonerId, 7);
    }
    AttObjMgr::instance().clean();
    world->cleanChapter();
}

}  // namespace
