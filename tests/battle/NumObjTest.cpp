/*
 * Runs the floating battle numbers without drawing them: their random launch, start values, the
 * way each kind ends, and the list NumObjMgr keeps of them. Single numbers are stepped by hand
 * with updateObj, which returns true once the number has finished. The manager is a singleton, so
 * the fixture empties it before and after each test.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "battle/effect/BossHurtHpNumObj.h"
#include "battle/effect/NumObjMgr.h"
#include "battle/map/TileMap.h"
#include "support/battle/AttackFixtures.h"

namespace {

using attackfixtures::TestUnit;
using engine::Point;

constexpr float kFrame = 1.0f / 30.0f;

class BattleNumObj : public ::testing::Test {
protected:
    void SetUp() override {
        // A grid left by an earlier test could give a falling number ground to meet.
        TileMap::instance().clearMap();
        NumObjMgr::instance().clean();
    }
    void TearDown() override { NumObjMgr::instance().clean(); }
    spritefixtures::LogCapture log;
    NumObjMgr& numbers = NumObjMgr::instance();
};

TEST_F(BattleNumObj, ADamageNumberJumpsOutWithinItsRandomRanges) {
    auto unit = TestUnit::make(1, MODEL_CAMP_MONSTER, {300, 400});
    for (unsigned seed = 1; seed <= 50; ++seed) {
        NumObj::seedRandom(seed);
        for (int dir : {NUM_DIR_RIGHT, NUM_DIR_LEFT}) {
            auto number = NumObj::initWithNumber(12, unit.get(), dir, 0);
            const Point v = number->getVelocity();
            // Leftward jumps are mirrored, so flipping the sign lets one range serve both
            // directions. Y grows downwards, which makes the upward launch negative.
            const float vx = dir == NUM_DIR_LEFT ? -v.x : v.x;
            EXPECT_GE(vx, 30);
            EXPECT_LT(vx, 50);
            EXPECT_LE(v.y, -250);
            EXPECT_GT(v.y, -350);
            EXPECT_EQ(number->getAcceleration().x, 0);
            EXPECT_GE(number->getAcceleration().y, 450);
            EXPECT_LT(number->getAcceleration().y, 600);
            EXPECT_EQ(number->getStartVelocity(), v);
        }
    }
    // The same seed gives the same jump.
    NumObj::seedRandom(7);
    const Point first = NumObj::initWithNumber(1, nullptr, 0, 0)->getVelocity();
    NumObj::seedRandom(7);
    EXPECT_EQ(NumObj::initWithNumber(1, nullptr, 0, 0)->getVelocity(), first);
}

TEST_F(BattleNumObj, StartPointStyleAndLife) {
    auto monster = TestUnit::make(1, MODEL_CAMP_MONSTER, {300, 400});
    auto member = TestUnit::make(2, MODEL_CAMP_PLAYER, {300, 400});
    auto near = NumObj::initWithNumber(5, monster.get(), 0, 0);
    EXPECT_EQ(near->getPosition(), Point(280, 360));
    EXPECT_FLOAT_EQ(near->getLife(), 1.3f);
    EXPECT_EQ(NumObj::initWithNumber(5, monster.get(), {10, 20}, 0, 0)->getPosition(), Point(10, 20));
    struct Case {
        Model* unit;
        int kind;
        int style;
    };
    // The unit's camp picks the style only for kind 0, where no unit counts like a monster; kind 4
    // gives style 4 even for a player's unit.
    const Case cases[] = {{monster.get(), 0, 1}, {member.get(), 0, 2}, {nullptr, 0, 1}, {member.get(), 4, 4}};
    for (const Case& c : cases) EXPECT_EQ(NumObj::initWithNumber(1, c.unit, 0, c.kind)->digitStyle(), c.style);
    auto block = NumObj::initWithModel(member.get(), 1, {50, 60});
    EXPECT_TRUE(block->isUseTexture());
    EXPECT_EQ(block->getNumber(), 0);
}

TEST_F(BattleNumObj, ANumberThatMeetsNoGroundFinishesBelowTheMap) {
    // No grid and no map: the design height is the bottom.
    auto number = NumObj::initWithNumber(9, nullptr, {100, 600}, 0, 0);
    // The bound of 300 frames is ten seconds at kFrame; it turns a number that never finishes into
    // a failure instead of an endless loop.
    int frames = 0;
    while (!number->updateObj(kFrame) && frames < 300) ++frames;
    EXPECT_LT(frames, 300);
    const float mapHeight = World::instance()->getCurMapHeight();
    EXPECT_GT(number->getPosition().y, mapHeight > 0 ? mapHeight : 640);
}

TEST_F(BattleNumObj, TheBossNumberDriftsOneHundredAndFiftyPoints) {
    // The formula below fits a speed of 100 and an acceleration of 20, with the speed raised
    // before each move. The count starts at 1 so that it names the update that returned true.
    auto number = BossHurtHpNumObj::initWithNumber(300, nullptr, 0, {100, 100});
    EXPECT_EQ(number->getVelocity(), Point(100, 0));
    // x after n frames: 100 + 10n/3 + n(n + 1)/90, past 250 at the fortieth frame (251.6; 247.3 at the 39th).
    int frames = 1;
    while (!number->updateObj(kFrame) && frames < 100) ++frames;
    EXPECT_EQ(frames, 40);
}

TEST_F(BattleNumObj, FinishedNumbersLeaveInOrderWithoutSkippingTheNext) {
    auto unit = TestUnit::make(1, MODEL_CAMP_MONSTER, {300, 400});
    // Experience numbers without a unit are empty and finish at their first update.
    numbers.addExpEffObj(10, nullptr);
    // Two finished numbers stand side by side here, at indexes 0 and 1. A removal loop that
    // stepped on after erasing the first would leave the second in the list.
    numbers.addExpEffObj(20, nullptr);
    numbers.addObj(30, unit.get(), {300, 100}, 0, 0);
    numbers.addExpEffObj(40, nullptr);
    ASSERT_EQ(numbers.getNumbers().size(), 4u);
    numbers.update(kFrame);
    ASSERT_EQ(numbers.getNumbers().size(), 1u);
    EXPECT_EQ(numbers.getNumbers()[0]->getNumber(), 30);

    // A heal or MP number for no unit is not made.
    numbers.addAuraHPEffObj(5, nullptr);
    numbers.addMPEffObj(5, nullptr);
    EXPECT_EQ(numbers.getNumbers().size(), 1u);
    numbers.addAuraHPEffObj(5, unit.get());
    numbers.addBossHurtEffObj(7, unit.get(), {1, 2}, {2, 2});
    ASSERT_EQ(numbers.getNumbers().size(), 3u);
    // The boss number was added last, so it sits at index 2 and the static_cast names its real
    // type.
    EXPECT_EQ(static_cast<BossHurtHpNumObj*>(numbers.getNumbers()[2].get())->getScale(), Point(2, 2));
    numbers.clean();
    EXPECT_TRUE(numbers.getNumbers().empty());
}

}  // namespace
