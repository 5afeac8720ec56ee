#pragma once

#include <span>

#include "core/Geometry.h"

namespace engine::draw {

// Immediate drawing of points, lines, polygons and circles in the space on top of the matrix stack, in the current
// draw colour (straight alpha; drawn premultiplied). Each call flushes the sprite batch first so that it lands above
// what was queued before it.
void setDrawColor(const Color4F& color);
void setDrawColor(const Color4B& color);
const Color4F& drawColor();
void setLineWidth(float width);
void setPointSize(float size);

void point(const Point& p);
void points(std::span<const Point> ps);
void line(const Point& from, const Point& to);
// The outline of the rectangle with the two opposite corners.
void rect(const Point& origin, const Point& destination);
void solidRect(const Point& origin, const Point& destination, const Color4F& color);
// An outline through the points, closed back to the first when asked.
void poly(std::span<const Point> vertices, bool closed);
// A filled convex polygon.
void solidPoly(std::span<const Point> vertices, const Color4F& color);
// A circle of the segments, starting at the angle (radians, counter-clockwise from the x axis); with lineToCenter a
// radius is drawn from the start point to the centre.
void circle(const Point& center, float radius, float angle, unsigned segments, bool lineToCenter);
void solidCircle(const Point& center, float radius, float angle, unsigned segments, const Color4F& color);
// Filled rectangles, each in its own colour, in one draw call; later ones cover earlier ones.
struct ColouredRect {
    Rect rect;
    Color4F color;
};
void solidRects(std::span<const ColouredRect> rects);

}  // namespace engine::draw
