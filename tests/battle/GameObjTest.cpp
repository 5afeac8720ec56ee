/*
 * Checks facing, movement and ground probing of a game object through a subclass that counts its
 * moves. Positions, velocities and accelerations are set by hand, so the expected values follow
 * from arithmetic alone, with y growing downwards. Velocity and position carry over from one
 * update to the next, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "battle/world/GameObj.h"

namespace {

// A plain object that counts the moves made through the two-float setPosition, as units override it.
class Probed : public GameObj {
public:
    void setPosition(float x, float y) override {
        ++moves;
        GameObj::setPosition(x, y);
    }
    using GameObj::setPosition;
    int moves = 0;
};

TEST(BattleGameObj, CollisionBoxMirrorsByFacing) {
    auto obj = engine::make<Probed>();
    obj->setPosition(engine::Point(100, 50));
    // The offset box starts 10 ahead of the object at x 100. Facing right it begins at 100 + 10 =
    // 110; facing left at 100 - 10 - 20 = 70, because the width comes off as well. A direction
    // that is neither, such as 5, counts as right.
    const struct {
        int dir;
        engine::Rect box;
    } cases[] = {{OBJ_DIR_LEFT, {70, 50, 20, 30}}, {OBJ_DIR_RIGHT, {110, 50, 20, 30}}, {5, {110, 50, 20, 30}}};
    for (const auto& c : cases) {
        obj->setDir(c.dir);
        EXPECT_EQ(obj->getCollBoxByOffset({10, 0, 20, 30}), c.box) << c.dir;
    }
}

TEST(BattleGameObj, StepTakesAccelerationBeforeMoving) {
    auto obj = engine::make<Probed>();
    obj->setPosition(engine::Point(10, 20));
    obj->setAcceleration({0, 10});
    // Velocity first becomes 10 * 0.5 = 5, and that new value moves the object by 5 * 0.5 = 2.5.
    // Moving with the old velocity would leave y at 20.
    obj->update(0.5f);
    EXPECT_FLOAT_EQ(obj->getVelocity().y, 5);
    EXPECT_FLOAT_EQ(obj->getPosition().y, 22.5f);
    obj->setVelocity({4, 0});
    obj->update(0.5f);  // velocity (4, 5), then 2 right and 2.5 down
    EXPECT_FLOAT_EQ(obj->getPosition().x, 12);
    EXPECT_FLOAT_EQ(obj->getPosition().y, 25);
}

TEST(BattleGameObj, PositionFormsMeetInTheOverride) {
    auto obj = engine::make<Probed>();
    obj->setPosition(engine::Point(3, 4));
    // Called on the base type, the point form still ends in the two-float override.
    static_cast<engine::Node*>(obj.get())->setPosition(engine::Point(5, 6));
    EXPECT_EQ(obj->moves, 2);
    EXPECT_FLOAT_EQ(obj->getPosition().x, 5);
    EXPECT_FLOAT_EQ(obj->engine::Node::getPosition().x, 0);  // the node's own position is apart
}

TEST(BattleGameObj, ReverseFacesLeftUnlessAlreadyLeft) {
    auto obj = engine::make<Probed>();
    const struct { int from, to; } cases[] = {{0, 1}, {1, 0}, {7, 1}, {-1, 1}};
    for (const auto& c : cases) {
        obj->setDir(c.from);
        obj->reverse();
        EXPECT_EQ(obj->getDir(), c.to) << c.from;
    }
}

TEST(BattleGameObj, HeightProbeStepsHalfTilesAndPutsTheObjectBack) {
    auto obj = engine::make<Probed>();
    obj->setPosition(engine::Point(40, 100));
    // Placing the object has already counted as a move.
    obj->moves = 0;
    int probes = 0;
    // Ground at y 148: probes at 100 and 124 are free, 148 collides.
    const float height = obj->heightFromGround(100, [&](GameObj& o) {
        ++probes;
        return o.getPosition().y >= 148;
    });
    EXPECT_FLOAT_EQ(height, 48);
    EXPECT_EQ(probes, 3);
    EXPECT_EQ(obj->moves, 3);  // two steps and the way back
    EXPECT_FLOAT_EQ(obj->getPosition().y, 100);
    // No ground: int(100 / 24) = 4 steps of 24.
    EXPECT_FLOAT_EQ(obj->heightFromGround(100, [](GameObj&) { return false; }), 96);
}

TEST(BattleGameObj, HeightProbeWithoutMapTakesNoStep) {
    auto obj = engine::make<Probed>();
    obj->setPosition(engine::Point(40, 100));
    int probes = 0;
    // A limit of 0 gives int(0 / 24) = 0 steps, and then not even the starting position is probed.
    EXPECT_FLOAT_EQ(obj->heightFromGround(0, [&](GameObj&) { return ++probes > 0; }), 0);
    EXPECT_EQ(probes, 0);
    EXPECT_FLOAT_EQ(obj->getModelHeightFromGround(), 0);
}

}  // namespace
