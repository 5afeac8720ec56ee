/*
 * Checks the arithmetic of a collision box: how its corners are ordered, when boxes and points
 * count as touching, and how overlaps and moved copies are truncated. The constructor takes both x
 * values and then both y values, while fromBounds takes left, top, right, bottom; arguments in the
 * wrong order still compile but describe another box.
 */
#include <gtest/gtest.h>

#include "battle/attack/CollisionBox.h"

namespace {

// The sizes are fields of their own beside the corners, so they are checked against the corners
// each time.
void expectCorners(const CollisionBox& box, float x, float y, float x2, float y2) {
    EXPECT_FLOAT_EQ(box.mX, x);
    EXPECT_FLOAT_EQ(box.mY, y);
    EXPECT_FLOAT_EQ(box.mX2, x2);
    EXPECT_FLOAT_EQ(box.mY2, y2);
    EXPECT_FLOAT_EQ(box.mWidth, x2 - x);
    EXPECT_FLOAT_EQ(box.mHeight, y2 - y);
}

TEST(BattleCollisionBox, CornersAreSortedAndSizesAreDistances) {
    const CollisionBox box(10, 2, 7, 3);
    expectCorners(box, 2, 3, 10, 7);
    EXPECT_EQ(box.mType, 0);
    EXPECT_FLOAT_EQ(box.getArea(), 32);
    EXPECT_EQ(box.getCenterPoint(), engine::Point(6, 5));
    EXPECT_EQ(box.description(), "2.000000,3.000000,10.000000,7.000000");
}

TEST(BattleCollisionBox, SharedEdgesOverlapButEdgePointsAreOutside) {
    const CollisionBox box(0, 10, 0, 10);
    struct Case {
        CollisionBox other;
        bool overlaps;
    };
    const Case cases[] = {
        {CollisionBox(10, 20, 0, 10), true},   // right edge shared
        {CollisionBox(-5, 0, 10, 15), true},   // corner shared
        {CollisionBox(11, 20, 0, 10), false},  // one point apart
        {CollisionBox(0, 10, -9, -1), false},  // above
        {CollisionBox(2, 3, 2, 3), true},      // inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.isCollideWith(&c.other), c.overlaps) << c.other.description();
        EXPECT_EQ(c.other.isCollideWith(&box), c.overlaps) << c.other.description();
    }
    EXPECT_FALSE(box.isCollideWith(nullptr));
    EXPECT_TRUE(box.isCollideWithPoint({5, 5}));
    EXPECT_FALSE(box.isCollideWithPoint({10, 5}));
    EXPECT_FALSE(box.isCollideWithPoint({5, 0}));
}

TEST(BattleCollisionBox, OverlapsAndMovesTruncateTheirCorners) {
    auto a = CollisionBox::fromBounds(0.5f, 0, 10.7f, 5);
    auto b = CollisionBox::fromBounds(2, 1.9f, 20, 3.2f);
    // The inner edges are 2, 1.9, 10.7 and 3.2; dropping the fractions gives 2, 1, 10 and 3.
    auto overlap = a->getCollidedBox(b.get());
    ASSERT_TRUE(overlap);
    expectCorners(*overlap, 2, 1, 10, 3);

    const CollisionBox far(30, 40, 30, 40);
    EXPECT_FALSE(a->getCollidedBox(&far));

    // Each moved corner is truncated toward zero by itself: y 0 - 1.5 becomes -1 and 10 - 1.5
    // becomes 8, so the height goes from 10 to 9.
    auto moved = CollisionBox(0, 10, 0, 10).makeTransfer({2.7f, -1.5f});
    expectCorners(*moved, 2, -1, 12, 8);
}

}  // namespace
