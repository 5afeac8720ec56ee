/*
 * Exercises a monk unit that can ride the eagle she owns, on a field map loaded through the battle
 * fixture with attack rows from the sample data. Set-up empties the shared world and the attack
 * object manager, so a test sees the units it places itself. Mounting is driven by hand: the eagle
 * is put at a chosen overlap, a touch-end notification is posted, and updateEagle() is stepped one
 * frame at a time. Other tests skip that path and call swapPlayerStatus(), or drive the eagle
 * directly through its attack and flight. The world, managers and content scale are process-wide,
 * so tear-down has to put them back.
 */
#include <gtest/gtest.h>

#include "app/startup/ConfigManager.h"
#include "battle/BattleFixture.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/map/Map.h"
#include "battle/unit/Eagle.h"
#include "battle/unit/Lulu.h"
#include "battle/unit/UnitRandom.h"
#include "core/NotificationCenter.h"
#include "data/battle/AttDataMgr.h"
#include "ui/sprite/ResourceManager.h"

namespace {

constexpr float kFrame = 1.0f / 30;
// The sample's monk attacks: strike, riding strike, the eagle's swoop and the monk skill.
constexpr int kStrike = 106, kRidingStrike = 170, kSwoop = 171, kSkill = 156;
// The field's ground starts at row 11, y 528: at y 300 a unit is far above it, at 530 on it.
constexpr float kHigh = 300, kInGround = 530;

class CombatLulu : public testing::Test {
protected:
    void SetUp() override {
        // Sprites read at the content scale start-up sets, so that bodies have their sizes.
        scale = ConfigManager::instance()->getInverseContentScale();
        ConfigManager::instance()->setInverseContentScale(1.0f);
        // Released after the scale is set and before the map is loaded, so that sprites left over
        // from another scale are not picked up again.
        ResourceManager::instance().releaseUnusedResource();
        world = battletest::worldOnMap("field_1.m2");
        world->removeAllModel();
        world->resetGameFlag();
        AttObjMgr::instance().clean();
    }
    // Attack objects go first and the units after them, then the map and the sprites nothing holds
    // any longer. The scale comes last because later tests read the same setting.
    void TearDown() override {
        AttObjMgr::instance().clean();
        world->removeAllModel();
        world->units().map.reset();
        ResourceManager::instance().releaseUnusedResource();
        ConfigManager::instance()->setInverseContentScale(scale);
    }

    // Hands out a copy, so a test can change a unit's attack without touching the table. The id
    // must be one that the table holds.
    static AttProp attack(int id) { return *AttDataMgr::instance().getAttProp(id); }

    // A monk of the team at (x, y) with the sample's attacks; her eagle's swoop and skill are the sample's too.
    engine::Ref<Lulu> monk(int id, float x, float y) {
        engine::Ref<Model> unit = World::allocPlayer(PLAYER_JOB_6);
        // The cast gives null for any job whose class is not Lulu, so the job used here has to
        // stay PLAYER_JOB_6. The new Ref keeps the monk alive once `unit` goes out of scope.
        engine::Ref<Lulu> lulu(engine::cast<Lulu>(unit.get()));
        lulu->initNewPlayer(id, PLAYER_JOB_6);
        lulu->setMonsterID(kPlayerModelBase + PLAYER_JOB_6);
        lulu->setModelMaxHp(1000);
        lulu->attack().normal = attack(kStrike);
        lulu->attack().normal2 = attack(kRidingStrike);
        lulu->attack().critical = attack(kSwoop);
        lulu->attack().skill = attack(kSkill);
        lulu->setPosition(x, y);
        // The eagle is given attack ids where the monk holds whole AttProp values. Both must name
        // the same rows, or the swoop she announces and the one the eagle flies would differ.
        lulu->getEagle()->setEagleAttProp1(kSwoop);
        lulu->getEagle()->setEagleAttProp2(kSkill);
        world->addModel(lulu, false);
        return lulu;
    }

    // Puts the eagle so that its box covers `share` of the monk's box: both stand at her height, shifted sideways.
    static void overlap(Lulu& lulu, double share) {
        Eagle& eagle = *lulu.getEagle();
        const engine::Rect own = lulu.getModelStaticBoundingBox();
        // The eagle goes to her position first, because its box is measured there and the shift
        // below is relative to that place.
        eagle.setPosition(lulu.getPosition());
        const engine::Rect other = eagle.getModelStaticBoundingBox();
        // The lower of the two boxes limits the shared height. With her box 40 × 60 and an eagle
        // 80 high, a share of 0.3 needs 0.3 × 40 × 60 / 60 = 12 points of width; an eagle only 50
        // high needs 14.4.
        const double height = std::min(own.size.height, other.size.height);
        // Overlap width w gives w × height of her width × height.
        const double width = share * own.size.width * own.size.height / height;
        // Brings the eagle's left edge `width` points inside her right edge. With her right edge
        // at 420, a width of 12 and the eagle's left edge at 360, the shift is 48 and the edge
        // lands on 408.
        const float shift = own.maxX() - static_cast<float>(width) - other.minX();
        eagle.setPosition(eagle.getPosition().x + shift, eagle.getPosition().y);
    }

    // The post carries neither sender nor payload, so nothing in it says which monk is meant; the
    // overlap has to decide that.
    static void touchEnds() { engine::NotificationCenter::instance().post(Lulu::kTouchEndNotification); }

    World* world = nullptr;
    // The scale found at set-up, kept until tear-down restores it.
    float scale = 0;
};

// Uses allocPlayer() without the monk() helper, so the eagle's ids and camp seen here come from
// creating the unit and not from the fixture.
TEST_F(CombatLulu, JobSixIsTheRiderOnThePlayersSideWithHerEagle) {
    engine::Ref<Model> unit = World::allocPlayer(PLAYER_JOB_6);
    auto* lulu = engine::cast<Lulu>(unit.get());
    ASSERT_NE(lulu, nullptr);
    ASSERT_NE(lulu->getEagle(), nullptr);
    EXPECT_EQ(lulu->getEagle()->getObjId(), Eagle::kEagleId);
    EXPECT_EQ(lulu->getEagle()->getMonsterID(), Eagle::kEagleMonsterId);
    EXPECT_EQ(lulu->getEagle()->getCamp(), MODEL_CAMP_PLAYER);
    EXPECT_EQ(engine::cast<Lulu>(World::allocPlayer(PLAYER_JOB_5).get()), nullptr);
    // An enemy copy's eagle fights for the enemy.
    lulu->setFaction(MODEL_CAMP_MONSTER);
    EXPECT_EQ(lulu->getEagle()->getCamp(), MODEL_CAMP_MONSTER);
}

TEST_F(CombatLulu, SheMountsWithinASecondOfATouchEndOnceAThirdOfHerOverlaps) {
    // The shares 0.30 and 0.40 lie on either side of a third. Only one touch end is posted, so the
    // second try also shows that a failed frame does not use up the window.
    auto lulu = monk(1, 400, kHigh);
    overlap(*lulu, 0.30);
    touchEnds();
    lulu->updateEagle(kFrame);
    EXPECT_FALSE(lulu->isRiding());
    // Moved onto the eagle while the window lasts, she mounts.
    overlap(*lulu, 0.40);
    lulu->updateEagle(kFrame);
    EXPECT_TRUE(lulu->isRiding());
    EXPECT_EQ(lulu->getEagle()->getEagleState(), EAGLE_STATE_CARRY);
    EXPECT_EQ(lulu->motion().moveType, MODEL_MOVE_RANDOM_FLY);
    EXPECT_EQ(lulu->attack().current.mId, kRidingStrike);
    // While riding, her height follows from the eagle's: the seat offset is added to its y.
    EXPECT_FLOAT_EQ(lulu->getPosition().y, lulu->getEagle()->getPosition().y + Lulu::kSeatOffset);
}

TEST_F(CombatLulu, NoMountWithoutATouchEndOrAfterTheWindow) {
    auto lulu = monk(1, 400, kHigh);
    overlap(*lulu, 0.9);
    // A large overlap alone does nothing, since no touch has ended yet.
    lulu->updateEagle(kFrame);
    EXPECT_FALSE(lulu->isRiding());
    touchEnds();
    // 1.0 s at 1/30 s a frame: 30 frames of a window, overlapping only after it.
    lulu->getEagle()->setPosition(900, 100);
    // One step more than the 30 that make a second, so that rounding in the summed frames cannot
    // leave a sliver of the window open.
    for (int i = 0; i < 31; ++i) lulu->updateEagle(kFrame);
    // Compared exactly: a window that has run out rests at 0 and does not go negative.
    EXPECT_EQ(lulu->getMountWindow(), 0.0f);
    overlap(*lulu, 0.9);
    lulu->updateEagle(kFrame);
    EXPECT_FALSE(lulu->isRiding());
}

TEST_F(CombatLulu, LandingDismountsAndLocksMountingForASecond) {
    auto lulu = monk(1, 400, kHigh);
    overlap(*lulu, 0.9);
    touchEnds();
    lulu->updateEagle(kFrame);
    ASSERT_TRUE(lulu->isRiding());
    // Only her height changes. At 530 she is below the ground's start at 528, which the next
    // update takes as a landing.
    lulu->setPosition(lulu->getPosition().x, kInGround);
    lulu->updateEagle(kFrame);
    EXPECT_FALSE(lulu->isRiding());
    EXPECT_EQ(lulu->motion().moveType, MODEL_MOVE_WALK);
    EXPECT_EQ(lulu->attack().current.mId, kStrike);
    EXPECT_EQ(lulu->getEagle()->getEagleState(), EAGLE_STATE_FLY);
    // A touch that ends during the lock is forgotten.
    lulu->setPosition(400, kHigh);
    overlap(*lulu, 0.9);
    // 20 frames are about 0.67 s, still inside the one-second lock, and a touch ends in every one
    // of them.
    for (int i = 0; i < 20; ++i) {
        touchEnds();
        lulu->updateEagle(kFrame);
    }
    EXPECT_FALSE(lulu->isRiding());
    // With these 11 frames, 31 have passed since the landing, just over a second.
    for (int i = 0; i < 11; ++i) lulu->updateEagle(kFrame);
    EXPECT_LE(lulu->getDismountLock(), 0.0f);
    // The lock is over and the eagle still overlaps her, yet she stays on foot: the 20 earlier
    // touches were not saved up. Only the fresh one below mounts her.
    lulu->updateEagle(kFrame);
    EXPECT_FALSE(lulu->isRiding());
    touchEnds();
    lulu->updateEagle(kFrame);
    EXPECT_TRUE(lulu->isRiding());
}

TEST_F(CombatLulu, RidingChangesHerAttacksAndPoses) {
    auto lulu = monk(1, 400, kHigh);
    // Seats her at once, with no touch, overlap or window involved.
    lulu->swapPlayerStatus(true);
    lulu->changeAni(MODEL_ANI_STAND);
    EXPECT_EQ(lulu->getCurAni(), Lulu::kRidingAni);
    // She counts as moving although a standing pose was asked for.
    EXPECT_TRUE(lulu->isMoving());
    EXPECT_FALSE(lulu->isExtraAttack(nullptr));
    // The kind is set before initAttack(), which starts the attack from it. As she is riding, a
    // normal attack takes its pose and waiting time from the riding strike.
    lulu->attack().curKind = CHARACTER_ATTACK_NORMAL;
    lulu->initAttack();
    EXPECT_EQ(lulu->getCurAni(), Lulu::kRidingAttackAni);
    EXPECT_FLOAT_EQ(lulu->attack().readyTime, attack(kRidingStrike).mAttackFreq);
    // Played once, the riding attack goes on into the riding pose.
    for (int i = 0; i < 60 && lulu->getSprite()->getCurrentAnimationID() == Lulu::kRidingAttackAni; ++i)
        lulu->getSprite()->update(kFrame);
    // The loop above also ends after 60 frames, two seconds, so this check tells a finished attack
    // from one that never ended.
    EXPECT_EQ(lulu->getSprite()->getCurrentAnimationID(), Lulu::kRidingAni);
}

TEST_F(CombatLulu, TheSkillButtonMakesARiderJumpOffAndAWalkerReadyHerSkill) {
    auto lulu = monk(1, 400, kHigh);
    lulu->setMaxMP(100);
    lulu->setMP(100);
    lulu->initializeSkillAbility(2061);
    ASSERT_TRUE(lulu->isPowerAttackReady());
    // Taken before both presses and compared at the end: neither jumping off nor readying the
    // skill counts as a skill used.
    const int used = world->stats().skillCount;
    lulu->swapPlayerStatus(true);
    // First press, while riding: it is spent on the dismount, and the next attack stays a normal
    // one even though the skill is ready.
    lulu->setPowerAttack(true);
    EXPECT_FALSE(lulu->isRiding());
    EXPECT_EQ(lulu->attack().nextKind, CHARACTER_ATTACK_NORMAL);
    EXPECT_EQ(lulu->getEagle()->getEagleState(), EAGLE_STATE_FLY);
    // A wait of 2 is left on purpose, so that the second press can be seen to cut it to 0.
    lulu->attack().readyTime = 2;
    lulu->setPowerAttack(true);
    EXPECT_EQ(lulu->attack().nextKind, CHARACTER_ATTACK_SKILL);
    EXPECT_EQ(lulu->attack().readyTime, 0.0f);
    EXPECT_EQ(world->stats().skillCount, used);
}

TEST_F(CombatLulu, ACriticalAttackAddsTheSwoopAndTheSkillIsTheEaglesAlone) {
    auto lulu = monk(1, 400, kHigh);
    // Counts the objects whose owner is the monk herself; those of the eagle have the eagle as
    // owner and drop out. Both lists are searched because a new object may still be pending.
    const auto ownObjects = [&lulu] {
        int n = 0;
        for (const auto* list : {&AttObjMgr::instance().getAttObjList(), &AttObjMgr::instance().getPendingList()})
            for (const auto& obj : *list) n += obj->getOwner() == lulu.get() ? 1 : 0;
        return n;
    };
    // The power animation's second frame carries the attack point.
    lulu->getSprite()->setCurrentAnimationID(MODEL_ANI_POWER, 1, true);
    // Without a point on this frame no object could be expected from her, and the count of 0
    // further down would prove nothing.
    ASSERT_GT(lulu->getSprite()->getCurrentDirPointCount(), 0);
    lulu->attack().current = attack(kSwoop);
    lulu->attack().curKind = CHARACTER_ATTACK_CRITICAL;
    lulu->handleAttackMountPoint();
    EXPECT_EQ(lulu->getEagle()->getEagleState(), EAGLE_STATE_SWOOP);
    EXPECT_EQ(lulu->getEagle()->attack().current.mId, kSwoop);
    EXPECT_EQ(ownObjects(), 1);

    // Clears the object from the critical attack, so the skill's count starts at 0.
    AttObjMgr::instance().clean();
    lulu->attack().current = attack(kSkill);
    lulu->attack().curKind = CHARACTER_ATTACK_SKILL;
    lulu->handleAttackMountPoint();
    EXPECT_EQ(lulu->getEagle()->getEagleState(), EAGLE_STATE_SKILL);
    EXPECT_EQ(lulu->getEagle()->attack().current.mId, kSkill);
    EXPECT_EQ(ownObjects(), 0);
    // An assistance copy makes her own skill objects as well.
    lulu->identity().assistance = true;
    lulu->handleAttackMountPoint();
    EXPECT_EQ(ownObjects(), 1);
}

TEST_F(CombatLulu, AfterASwoopTheEagleFliesBackFromWhereItsObjectEnded) {
    auto lulu = monk(1, 400, kHigh);
    Eagle& eagle = *lulu->getEagle();
    // This spot is remembered when the attack starts and becomes the target of the flight back.
    eagle.setPosition(300, 120);
    eagle.changeFace(OBJ_DIR_RIGHT);
    eagle.startAttack(0);
    AttObj* swoop = nullptr;
    // The object may take some frames to reach the active list, so the loop allows ten. `swoop` is
    // a bare pointer, valid while the manager keeps the object.
    for (int i = 0; i < 10 && !swoop; ++i) {
        eagle.update(kFrame);
        for (const auto& obj : AttObjMgr::instance().getAttObjList())
            if (obj->getOwner() == &eagle) swoop = obj;
    }
    ASSERT_NE(swoop, nullptr);
    // The eagle is hidden while its attack object is in flight.
    EXPECT_TRUE(eagle.isHidden());
    swoop->setPosition(500, 280);
    // Called by hand to end the object at once at the place set above, instead of flying it there.
    eagle.attObjDidInActive(swoop);
    EXPECT_FALSE(eagle.isHidden());
    EXPECT_EQ(eagle.getEagleState(), EAGLE_STATE_FLY);
    EXPECT_EQ(eagle.getPosition(), engine::Point(500, 280));
    // Back to (300, 120) in half a second: (300 - 500, 120 - 280) × 2.
    EXPECT_EQ(eagle.getVelocity(), engine::Point(-400, -320));
    EXPECT_EQ(eagle.getFlyTarget(), engine::Point(300, 120));
    EXPECT_EQ(eagle.getDir(), OBJ_DIR_LEFT);
    EXPECT_FLOAT_EQ(eagle.getTurnLock(), 1.0f);
    // Within the turn lock a request to face the other way is ignored, so the eagle keeps facing
    // the way it flies.
    eagle.changeFace(OBJ_DIR_RIGHT);
    EXPECT_EQ(eagle.getDir(), OBJ_DIR_LEFT);
}

TEST_F(CombatLulu, AHoveringEagleFliesBehindAndAboveAFarFollower) {
    // The target lies 100 behind and 180 above the follower, but not below 25 on either axis. In
    // the second case (400 - 100, 300 - 180) gives (300, 120), and the velocity covers the way
    // from (700, 100) in one second: (-400, 20).
    const struct {
        engine::Point follower;
        int dir;
        engine::Point eagle;
        int state;
        engine::Point target, velocity;
    } cases[] = {
        // 150² + 200² = 250²: not farther than 250, it stays.
        {{400, 300}, OBJ_DIR_RIGHT, {550, 100}, EAGLE_STATE_HOVER, {}, {}},
        {{400, 300}, OBJ_DIR_RIGHT, {700, 100}, EAGLE_STATE_FLY, {300, 120}, {-400, 20}},
        // Behind a follower facing left is to her right; above the map's top it stops at 25.
        {{50, 150}, OBJ_DIR_LEFT, {600, 400}, EAGLE_STATE_FLY, {150, 25}, {-450, -375}},
        {{10, 150}, OBJ_DIR_RIGHT, {600, 400}, EAGLE_STATE_FLY, {25, 25}, {-575, -375}},
    };
    for (const auto& c : cases) {
        auto lulu = monk(1, c.follower.x, c.follower.y);
        lulu->setDir(c.dir);
        Eagle& eagle = *lulu->getEagle();
        eagle.setPosition(c.eagle);
        eagle.setFlyVelocity({0, 0});
        eagle.handleState(kFrame);
        EXPECT_EQ(eagle.getEagleState(), c.state) << c.eagle.x;
        // A hovering eagle gets no new flight, so that row's empty target and velocity are not
        // compared.
        if (c.state != EAGLE_STATE_FLY) continue;
        EXPECT_EQ(eagle.getFlyTarget(), c.target) << c.eagle.x;
        EXPECT_EQ(eagle.getVelocity(), c.velocity) << c.eagle.x;
    }
}

TEST_F(CombatLulu, DyingWhileRidingDropsHerAndSendsTheEagleUp) {
    auto lulu = monk(1, 400, kHigh);
    lulu->swapPlayerStatus(true);
    // Her riding status and the eagle's carrying are set by separate calls, so both are needed for
    // a complete ride.
    lulu->getEagle()->takeOnEagle(true);
    lulu->getEagle()->setPosition(400, 200);
    // Far more than her maximum of 1000, so the blow is fatal.
    lulu->changeHP(-5000);
    EXPECT_FALSE(lulu->isRiding());
    EXPECT_EQ(lulu->getState(), MODEL_STATE_FALL);
    EXPECT_EQ(lulu->getCurAni(), MODEL_ANI_DIE);
    EXPECT_EQ(lulu->motion().moveType, MODEL_MOVE_NONE);
    EXPECT_EQ(lulu->getEagle()->getEagleState(), EAGLE_STATE_FLY);
    // The eagle climbs 100 points from (400, 200) at 200 a second, which takes half a second.
    EXPECT_EQ(lulu->getEagle()->getFlyTarget(), engine::Point(400, 100));
    EXPECT_EQ(lulu->getEagle()->getVelocity(), engine::Point(0, -200));
}

TEST_F(CombatLulu, AnEnemyRiderMountsItselfAndLeavesTheTeamsMonkAlone) {
    auto own = monk(1, 200, kHigh);
    auto enemy = monk(1001, 700, kHigh);
    enemy->setFaction(MODEL_CAMP_MONSTER);
    // Her own eagle is moved out of reach, so she could mount only if the enemy's overlap were
    // taken for hers.
    own->getEagle()->setPosition(900, 100);
    overlap(*enemy, 0.9);
    touchEnds();
    own->updateEagle(kFrame);
    enemy->updateEagle(kFrame);
    EXPECT_TRUE(enemy->isRiding());
    EXPECT_FALSE(own->isRiding());
}

TEST_F(CombatLulu, TheEaglesHitsCountAsHers) {
    auto lulu = monk(1, 400, kHigh);
    lulu->property().attack = 800;
    engine::Ref<Model> target = Model::create();
    target->setCamp(MODEL_CAMP_MONSTER);
    target->setType(MODEL_TYPE_MONSTER);
    target->setLevel(1);
    target->property().defense = 100;
    target->setModelMaxHp(100000);
    // Both random sources are seeded anew before each hit, so the two hits draw the same numbers
    // and a difference could come only from the attacker.
    const auto hurt = [&target](Model* attacker) {
        World::instance()->setRandomSeed(1);
        UnitRandom::seed32(5489);
        HIT_OUTCOME outcome{};
        return target->getHurtHP(attacker, CHARACTER_ATTACK_NORMAL, &outcome, HIT_PLAIN);
    };
    const int byHer = hurt(lulu);
    // Guards the comparison below, which two hits of 0 would also pass.
    EXPECT_GT(byHer, 0);
    // The eagle was given no attack value here; equal damage means that hers is used.
    EXPECT_EQ(hurt(lulu->getEagle()), byHer);
}

}  // namespace
