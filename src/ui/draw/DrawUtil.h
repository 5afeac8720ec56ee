#pragma once

#include <vector>

#include "core/Geometry.h"

// Outlines, filled rectangles, circles and progress bars drawn straight away with the engine's primitives, in the
// space on top of the matrix stack: health bars and debug boxes. The shapes are also offered as points, so that
// what is drawn can be checked without drawing.
class DrawUtil {
public:
    static void drawCross(float x, float y, float r);
    // The outline from corner (x, y) to corner (x + w, y + h) in the current draw colour.
    static void drawRect(float x, float y, float w, float h);
    static void drawRect(const engine::Rect& rect);
    static void fillRect(float x, float y, float w, float h, const engine::Color4F& color);
    static void fillRect(const engine::Rect& rect, const engine::Color4F& color);
    static void drawSolidCircle(float cx, float cy, float r, int segments, const engine::Color4F& color);
    // Background box, the filled fraction over it, then the outline, in one draw call; positions and sizes are whole
    // points. The sixth number is not used.
    static void drawGLBar(float fraction, float x, float y, float w, float h, float spare,
                          const engine::Color4F& background, const engine::Color4F& foreground,
                          const engine::Color4F& outline);

    // Corners in drawing order: (x, y), (x, y + h), (x + w, y + h), (x + w, y).
    static std::vector<engine::Point> rectCorners(float x, float y, float w, float h);
    // Point k at angle k * 2 pi / segments: (cx + r sin, cy + r cos).
    static std::vector<engine::Point> circlePoints(float cx, float cy, float r, int segments);
    // The background box and the filled part of a bar, as drawGLBar draws them.
    static std::pair<engine::Rect, engine::Rect> barRects(float fraction, float x, float y, float w, float h);

private:
    static engine::Rect wholeRect(const engine::Rect& rect);
};
