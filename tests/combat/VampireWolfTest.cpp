/*
 * Drives the Vampire and Wolf bosses and the attack objects they make, one choice, frame or
 * finished animation at a time. Random draws are queued with script() before the call that uses
 * them, and allDrawn() then shows that the code took as many as expected. The world's members, the
 * attack object list and the wolf's rush duration are shared by all tests, so the fixture clears
 * them around each one. Tables of steps are sequences: a boss's choice depends on its earlier
 * attacks, so rows can't be reordered alone.
 */
#include <gtest/gtest.h>

#include "BossFixture.h"
#include "battle/BattleFixture.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/boss/Vampire.h"
#include "battle/boss/VampireObj.h"
#include "battle/boss/Wolf.h"
#include "battle/boss/WolfAttObj.h"
#include "battle/map/Map.h"
#include "data/monster/MonsterDataMgr.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kVampireRow = 990045, kHelper = 1001;

class CombatOwnObjects : public bossfixture::BossWorld {
protected:
    void SetUp() override {
        BossWorld::SetUp();
        World::instance()->units().map.reset();
        AttObjMgr::instance().clean();
    }
    // Undoes the test's state before the base fixture takes its own down. The rush duration is
    // static, so the 0.5 set by the rush test would otherwise reach the wolves of later tests.
    void TearDown() override {
        AttObjMgr::instance().clean();
        for (auto& m : World::instance()->units().members) m.reset();
        Wolf::resetRushDuration();
        BossWorld::TearDown();
    }
    engine::Ref<Vampire> vampire(float x = 600) {
        auto v = boss<Vampire>(x);
        v->setSprite(unitfixture::body(3, -1, 0, {}, 14));
        return v;
    }
};

TEST_F(CombatOwnObjects, TheVampireChoosesByItsHpItsQueueAndItsTarget) {
    auto v = vampire();
    auto hero = member(1, PLAYER_JOB_3, 700);
    v->setNearEnemy(hero);
    // A scripted draw d lands on low + d - 1, so a draw of 3 gives 3 in range(1, 6) and 4 in
    // range(2, 6). An empty list marks a step where the repeat rule decides without drawing.
    const struct {
        float x;
        bool dragged;
        int64_t hp;
        std::initializer_list<long> draws;
        int attack;
    } steps[] = {
        {700, false, 1000, {3}, 1},                              // near: range(1, 6) = 3, which becomes 1
        {700, false, 1000, {5}, 5}, {900, false, 1000, {3}, 4},  // 300 away: range(2, 6) = 2 + 2
        {900, false, 1000, {2}, 3}, {900, false, 1000, {2}, 3}, {900, false, 1000, {}, 2},  // 3 twice: 2
        {900, true, 1000, {2}, 2},  // dragged: range(1, 7) = 2, not above 2
        {900, true, 1000, {}, 3},   // 2 twice: 3
        {900, true, 1000, {3}, 3},  // dragged, 3 > 2
        {700, false, 99, {2}, 2},   // weak: range(2, 6) = 3, which becomes 2, before the repeat rule
    };
    for (const auto& step : steps) {
        hero->setPosition(step.x, 300);
        hero->setState(step.dragged ? MODEL_STATE_DRAG : MODEL_STATE_STAND);
        v->setHP(step.hp);
        script(step.draws);
        v->nextAttProp();
        EXPECT_EQ(v->getAttackNumber(), step.attack) << step.x << " " << step.hp;
    }
    // The last step follows two 3s, so the repeat rule would also answer 2, but without a draw.
    // Only this check shows that the weak rule came first and used its draw.
    EXPECT_TRUE(allDrawn());
    const auto queue = v->attackQueue();
    v->setHP(1000);
    // Without a target the choice does nothing: the attack stays at the last step's 2 and the
    // queue doesn't grow.
    v->setNearEnemy(nullptr);
    v->nextAttProp();
    EXPECT_EQ(v->getAttackNumber(), 2);
    EXPECT_EQ(v->attackQueue(), queue);
}

TEST_F(CombatOwnObjects, TheVampiresFlightRepeatsOnceForACountOfTwo) {
    // At x 10 the vampire is already beyond the left bound of 50, so a single doAttack ends each
    // pass.
    auto v = vampire(10);
    v->setDir(OBJ_DIR_LEFT);
    auto hero = member(1, PLAYER_JOB_3, 700);
    v->setNearEnemy(hero);
    v->attack().readyTime = 0;
    script({3, 2});  // 690 away: attack 2 + 2, then a repeat count of 1 + 1
    v->doAttack(kFrame);
    ASSERT_EQ(v->getCurAni(), Vampire::kFlightStart);
    EXPECT_EQ(v->getFlightRepeat(), 2);
    std::vector<int> shown;
    // Eight steps are enough; the limit of 12 makes a flight that never ends fail the test instead
    // of hanging it.
    for (int i = 0; i < 12 && v->getCurAni() != MODEL_ANI_STAND; ++i) {
        if (v->getCurAni() == Vampire::kFlight) {
            // At the left bound of the view (0 + 50) the pass ends.
            v->doAttack(kFrame);
        } else {
            finishAnimation(*v);
        }
        shown.push_back(v->getCurAni());
    }
    // Two passes of 11, 12, 13 match the repeat count of 2, then 10 and the stand animation close
    // the attack. The opening kFlightStart isn't in the list's head, as each entry is taken after
    // a step.
    EXPECT_EQ(shown, (std::vector<int>{11, 12, 13, 11, 12, 13, 10, 0}));
    EXPECT_EQ(v->getDir(), OBJ_DIR_RIGHT);  // turned away from the left edge
    EXPECT_FLOAT_EQ(v->attack().readyTime, 5.0f);
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatOwnObjects, AVampireHitFromFullTo20PercentCallsAllThreeWavesAtOnce) {
    battletest::useSampleBattleData();
    MonsterData row;
    row.mId = kVampireRow;
    // Names the monster the waves call; the vampire finds this row through the monster id set
    // below.
    row.mMonsterValue = kHelper;
    MonsterDataMgr::instance().addMonsterData(row);
    auto v = vampire(600);
    v->setMonsterID(kVampireRow);
    // Slot 1 is empty: the second wave comes to the leading member (slot 2), the third to the vampire.
    auto second = member(2, PLAYER_JOB_3, 200);
    World::instance()->units().members = {nullptr, second, nullptr};
    // The drop happens between two updates, so one update has to pass the thresholds of all three
    // waves.
    v->setHP(200);
    v->update(kFrame);
    for (int wave = 0; wave < Vampire::kWaves; ++wave) EXPECT_TRUE(v->isWaveCalled(wave));
    std::map<int, int> byX;
    for (const auto& [id, unit] : World::instance()->allModels())
        if (unit->getMonsterID() == kHelper) ++byX[static_cast<int>(unit->getPosition().x)];
    // The 4 at 200 are the second wave at the member; the 8 at 600 are the first and third waves
    // at the vampire.
    EXPECT_EQ(byX, (std::map<int, int>{{200, 4}, {600, 8}}));
    // A wave is called once.
    v->setHP(100);
    v->update(kFrame);
    int helpers = 0;
    for (const auto& [id, unit] : World::instance()->allModels()) helpers += unit->getMonsterID() == kHelper;
    EXPECT_EQ(helpers, 12);
}

// A target that records the strength of the status it is given.
class StatusTarget : public Model {
public:
    static engine::Ref<StatusTarget> make() { return engine::Ref<StatusTarget>(new StatusTarget()); }
    // Records the strength without calling the base, so no status is applied. Declaring this
    // overload hides the inherited ones of the same name, which the using line brings back.
    void addExtStatus(Model*, AttObj*, int strength) override { given = strength; }
    using Model::addExtStatus;
    // Starts at -1 to tell "no status given" from a strength of 0, which the second case expects.
    int given = -1;
};

TEST_F(CombatOwnObjects, TheVampiresBiteDrainsItsTargetAndNeverHealsItThroughTheStatus) {
    // Strength is attack less defence, with a floor of 0: 500 - 100 = 400, while 500 - 800 = -300
    // becomes 0.
    const struct { int defence, strength; } cases[] = {{100, 400}, {800, 0}};
    for (const auto& c : cases) {
        auto owner = member(1, PLAYER_JOB_3, 400);
        owner->property().attack = 500;
        owner->setHP(100);
        auto target = StatusTarget::make();
        target->setCamp(MODEL_CAMP_MONSTER);
        target->property().defense = c.defence;
        target->setModelMaxHp(1000);
        owner->setNearEnemy(target);
        AttProp bite = bossfixture::attack(3);
        bite.mAttackType = 35;
        owner->attack().current = bite;
        DirectedPosition point;
        auto obj = VampireObj::create();
        obj->initWithModel(owner, &point);
        obj->doInitAttack();
        EXPECT_EQ(owner->getHP(), 600);   // + 500
        // The same 850 holds for both defences, so this damage doesn't depend on defence.
        EXPECT_EQ(target->getHP(), 850);  // - 150, three tenths of 500
        EXPECT_EQ(target->given, c.strength);
    }
}

TEST_F(CombatOwnObjects, TheWolfNeverUsesOneAttackThreeTimesRunning) {
    auto wolf = boss<Wolf>();
    const struct {
        std::initializer_list<long> draws;
        int attack;
    } steps[] = {
        {{33}, 2},                       // 33 each: r 33 is past the first
        {{1}, 1},  {{1}, 1},  {{1}, 2},  // 1 twice: its weight is 0, r 1 falls to 2
        {{70}, 3},                       // 2 and 1: (33, 33, 33)
        {{70}, 3}, {{49}, 1},            // 3 twice: (50, 50, 0)
    };
    // The draw r goes to the first attack whose running total of weights exceeds it. With 33 each,
    // 70 passes 33 and 66 and lands on 3; with (50, 50, 0), 49 is below 50 and gives 1.
    for (const auto& step : steps) {
        script(step.draws);
        wolf->updateAttProp();
        EXPECT_EQ(wolf->getAttackNumber(), step.attack);
        EXPECT_EQ(wolf->attack().current.mId, 100 + step.attack);
    }
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatOwnObjects, TheWolfsRushRunsForTheFirstWolfsDurationWithOneObjectStuckToIt) {
    battletest::useSampleArt();
    // The wind-up's first frame carries an attack point.
    auto wolf = boss<Wolf>(300);
    wolf->setSprite(unitfixture::body(3, Wolf::kRushStart, 0, {{0, 0, 30, -40, 0}}));
    AttProp rush = bossfixture::attack(3);
    rush.mDuration = 0.5f;
    rush.mVelocityX = 300;
    rush.mAttAniID = 500;
    wolf->setAttackPropOf(3, rush);
    script({50});  // the first choice at load: r 50 gives 2
    // Has to come after attack 3 is set, because the shared rush duration is taken from it here.
    // It also makes a first choice, which uses up the draw queued above.
    wolf->initAttackProp();
    EXPECT_FLOAT_EQ(Wolf::getRushDuration(), 0.5f);
    script({70});  // (33, 33, 33): r 70 gives the rush
    wolf->updateAttProp();
    ASSERT_EQ(wolf->getAttackNumber(), Wolf::kRushAttack);
    wolf->setDir(OBJ_DIR_RIGHT);
    wolf->attack().readyTime = 0;
    wolf->doAttack(kFrame);
    ASSERT_EQ(wolf->getCurAni(), Wolf::kRushStart);
    EXPECT_FLOAT_EQ(wolf->getRushTimeLeft(), 0.5f);
    finishAnimation(*wolf);
    ASSERT_EQ(wolf->getCurAni(), Wolf::kRush);
    EXPECT_EQ(AttObjMgr::instance().getAttObjList().size(), 1u);
    AttObj* stuck = AttObjMgr::instance().getAttObjList()[0];
    EXPECT_EQ(stuck->getAttackType(), WolfAttObj::kRushAttackType);
    EXPECT_FLOAT_EQ(stuck->getDuration(), 0.5f);
    // 0.5 s at 300 points a second, in steps of an eighth: 150 points, then the rush's end.
    for (int i = 0; i < 3; ++i) wolf->doAttack(0.125f);
    EXPECT_EQ(wolf->getCurAni(), Wolf::kRush);
    wolf->doAttack(0.125f);
    EXPECT_FLOAT_EQ(wolf->getPosition().x, 450);
    EXPECT_EQ(wolf->getCurAni(), Wolf::kRushEnd);
    // The end of the animation picks the next attack, so its draw must be queued first. After 2
    // and 3 the weights are 33 each, and 10 gives attack 1.
    script({10});
    finishAnimation(*wolf);
    EXPECT_EQ(wolf->getCurAni(), MODEL_ANI_STAND);
    EXPECT_FLOAT_EQ(wolf->attack().readyTime, 4.0f);
    EXPECT_EQ(wolf->getAttackNumber(), 1);
    EXPECT_EQ(AttObjMgr::instance().getAttObjList().size(), 1u) << "one frame's points serve the whole attack";
    EXPECT_TRUE(allDrawn());
}

TEST_F(CombatOwnObjects, AWolfsRushObjectEndsAsSoonAsItsWolfDies) {
    battletest::useSampleArt();
    auto wolf = boss<Wolf>(300);
    AttProp rush = bossfixture::attack(3);
    rush.mAttackType = WolfAttObj::kRushAttackType;
    // Far longer than the three frames run here, so the object's end can only come from the wolf's
    // death.
    rush.mDuration = 5;
    rush.mAttAniID = 500;
    wolf->attack().current = rush;
    DirectedPosition point;
    point.x = 30;
    AttObj* obj = AttObjMgr::instance().addObj(wolf, &point, false);
    ASSERT_NE(obj, nullptr);
    AttObjMgr::instance().update(kFrame);
    EXPECT_TRUE(obj->isActive());
    EXPECT_FLOAT_EQ(obj->getPosition().x, 330);
    // The object keeps its offset of 30 from the wolf: 300 + 30 = 330 before the move, 400 + 30 =
    // 430 after.
    wolf->setPosition(400, 300);
    AttObjMgr::instance().update(kFrame);
    EXPECT_FLOAT_EQ(obj->getPosition().x, 430);
    wolf->setHP(0);
    AttObjMgr::instance().update(kFrame);
    // The object has left the list, so the test looks at the list and no longer at obj.
    EXPECT_TRUE(AttObjMgr::instance().getAttObjList().empty());
}

}  // namespace
