/*
 * Checks the plain geometry behind DrawUtil's bars, circles and rectangles, with nothing drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/draw/DrawUtil.h"

namespace {

using engine::Point;
using engine::Rect;

TEST(UiDrawUtil, BarsFillTheirFractionOfTheWholePointBox) {
    const auto [box, filled] = DrawUtil::barRects(0.25f, 10, 20, 100, 8);
    EXPECT_EQ(box, Rect(10, 20, 100, 8));
    EXPECT_EQ(filled, Rect(10, 20, 25, 8));
    // The box is truncated before the fraction is applied, so the fill comes from 99 and not from
    // 99.9.
    const auto [cut, part] = DrawUtil::barRects(0.5f, 10.7f, 20.2f, 99.9f, 8.9f);
    EXPECT_EQ(cut, Rect(10, 20, 99, 8));
    EXPECT_EQ(part, Rect(10, 20, 49, 8));  // 99 x 0.5 = 49.5, truncated
}

TEST(UiDrawUtil, CirclesStartAtTheTopAndGoClockwise) {
    const std::vector<Point> square = DrawUtil::circlePoints(0, 0, 10, 4);
    const Point expected[] = {{0, 10}, {10, 0}, {0, -10}, {-10, 0}};
    ASSERT_EQ(square.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(square[i].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(square[i].y, expected[i].y, 1e-4) << i;
    }
    // Zero segments give an empty list. Rectangle corners run from (x, y) up, across and down: 1 +
    // 3 = 4 and 2 + 4 = 6.
    EXPECT_TRUE(DrawUtil::circlePoints(0, 0, 10, 0).empty());
    EXPECT_EQ(DrawUtil::rectCorners(1, 2, 3, 4), (std::vector<Point>{{1, 2}, {1, 6}, {4, 6}, {4, 2}}));
}

}  // namespace
