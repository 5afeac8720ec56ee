/*
 * Draws simple shapes in immediate mode, with the geometry worked out by helpers that return plain
 * points and rectangles. The overloads taking a Rect cut it to whole numbers first, while those
 * taking separate floats use them as given. Bars take their boxes from barRects and go out as one
 * list of coloured rectangles.
 */
#include "ui/draw/DrawUtil.h"

#include <cmath>
#include <numbers>

#include "render/DrawPrimitives.h"

namespace {
// Cuts towards zero, so 2.7 becomes 2 and -2.7 becomes -2.
float whole(float v) { return std::trunc(v); }
}  // namespace

// Origin and size are cut separately, so the far edge can move by more than a point: x 1.6 with
// width 2.6 ends at 3, not 4.2.
engine::Rect DrawUtil::wholeRect(const engine::Rect& rect) {
    return engine::Rect(whole(rect.origin.x), whole(rect.origin.y), whole(rect.size.width), whole(rect.size.height));
}

void DrawUtil::drawCross(float x, float y, float r) {
    engine::draw::line(engine::Point(x - r, y), engine::Point(x + r, y));
    engine::draw::line(engine::Point(x, y + r), engine::Point(x, y - r));
}

void DrawUtil::drawRect(float x, float y, float w, float h) {
    engine::draw::rect(engine::Point(x, y), engine::Point(x + w, y + h));
}

void DrawUtil::drawRect(const engine::Rect& rect) {
    const engine::Rect r = wholeRect(rect);
    drawRect(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

std::vector<engine::Point> DrawUtil::rectCorners(float x, float y, float w, float h) {
    return {engine::Point(x, y), engine::Point(x, y + h), engine::Point(x + w, y + h), engine::Point(x + w, y)};
}

void DrawUtil::fillRect(float x, float y, float w, float h, const engine::Color4F& color) {
    engine::draw::setLineWidth(1);
    const std::vector<engine::Point> corners = rectCorners(x, y, w, h);
    engine::draw::solidPoly(corners, color);
}

void DrawUtil::fillRect(const engine::Rect& rect, const engine::Color4F& color) {
    const engine::Rect r = wholeRect(rect);
    fillRect(r.origin.x, r.origin.y, r.size.width, r.size.height, color);
}

// Starts straight above the centre and goes clockwise with y up: of 4 segments, point 0 is (cx, cy
// + r) and point 1 is (cx + r, cy). The first point is not repeated at the end, and a count of
// zero or less gives an empty list.
std::vector<engine::Point> DrawUtil::circlePoints(float cx, float cy, float r, int segments) {
    std::vector<engine::Point> points;
    if (segments <= 0) return points;
    const double step = 2 * std::numbers::pi / segments;
    for (int k = 0; k < segments; ++k) {
        const double theta = k * step;
        points.emplace_back(cx + static_cast<float>(r * std::sin(theta)), cy + static_cast<float>(r * std::cos(theta)));
    }
    return points;
}

void DrawUtil::drawSolidCircle(float cx, float cy, float r, int segments, const engine::Color4F& color) {
    const std::vector<engine::Point> points = circlePoints(cx, cy, r, segments);
    // Fewer than three points enclose no area, so nothing is drawn.
    if (points.size() >= 3) engine::draw::solidPoly(points, color);
}

std::pair<engine::Rect, engine::Rect> DrawUtil::barRects(float fraction, float x, float y, float w, float h) {
    const float bx = whole(x), by = whole(y), bw = whole(w), bh = whole(h);
    // The fill is cut to whole points after the multiplication: width 25.9 becomes 25, and half of
    // that fills 12. The fraction is not clamped, so a value above 1 reaches past the box.
    return {engine::Rect(bx, by, bw, bh), engine::Rect(bx, by, whole(bw * fraction), bh)};
}

void DrawUtil::drawGLBar(float fraction, float x, float y, float w, float h, float, const engine::Color4F& background,
                         const engine::Color4F& foreground, const engine::Color4F& outline) {
    const auto [box, filled] = barRects(fraction, x, y, w, h);
    // One draw call: the box, the fill, then the outline as four one-point strips over the box's edges, which cover
    // the pixels that a one-pixel line loop through its corners covers.
    const float left = box.minX(), bottom = box.minY(), bw = box.size.width, bh = box.size.height;
    // For a box at (10, 20) of 100 by 8, the bottom strip spans x 9.75 to 110.5 and y 19.5 to
    // 20.5.
    const engine::draw::ColouredRect rects[] = {
        {box, background},
        {filled, foreground},
        {engine::Rect(left - 0.25f, bottom - 0.5f, bw + 0.75f, 1), outline},
        {engine::Rect(left - 0.5f, bottom + bh - 0.5f, bw + 1, 1), outline},
        {engine::Rect(left - 0.5f, bottom - 0.25f, 1, bh + 0.75f), outline},
        {engine::Rect(left + bw - 0.5f, bottom - 0.5f, 1, bh + 1), outline},
    };
    engine::draw::solidRects(rects);
}
