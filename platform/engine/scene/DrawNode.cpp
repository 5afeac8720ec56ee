/*
 * Collects shapes as coloured triangles in one list and sends the list to GL each time the node is
 * drawn. Dots, segments and polygons all reduce to triangle(), which appends three vertices, so
 * later shapes cover earlier ones. The list stays until clear().
 */
#include "scene/DrawNode.h"

#include <cmath>

#include "render/GL.h"
#include "render/GLState.h"
#include "render/Program.h"
#include "render/QuadBatch.h"

namespace engine {

namespace {

constexpr unsigned kDotSegments = 24;

// Multiplies before clamping and rounding, so (1, 0.5, 0, 0.5) becomes the bytes (128, 64, 0,
// 128).
Color4B premultipliedBytes(const Color4F& c) {
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r * c.a), byte(c.g * c.a), byte(c.b * c.a), byte(c.a)};
}

}  // namespace

Ref<DrawNode> DrawNode::create() {
    auto node = make<DrawNode>();
    return node->init() ? node : nullptr;
}

void DrawNode::triangle(const Point& a, const Point& b, const Point& c, const Color4F& color) {
    const Color4B bytes = premultipliedBytes(color);
    vertices_.push_back({a.x, a.y, bytes});
    vertices_.push_back({b.x, b.y, bytes});
    vertices_.push_back({c.x, c.y, bytes});
}

void DrawNode::drawDot(const Point& center, float radius, const Color4F& color) {
    const float step = 2.0f * static_cast<float>(M_PI) / kDotSegments;
    for (unsigned i = 0; i < kDotSegments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        triangle(center, center + Point(std::cos(a0), std::sin(a0)) * radius,
                 center + Point(std::cos(a1), std::sin(a1)) * radius, color);
    }
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
    const Point d = to - from;
    const float length = d.length();
    // A zero length would divide by zero below, so the segment becomes a dot.
    if (length <= 0) {
        drawDot(from, radius, color);
        return;
    }
    // Perpendicular to the segment and as long as the radius: (0,0) to (10,0) with radius 2 gives
    // (0,2), a flat-ended rectangle from y -2 to 2.
    const Point n = Point(-d.y, d.x) * (radius / length);
    triangle(from + n, from - n, to + n, color);
    triangle(to + n, from - n, to - n, color);
}

void DrawNode::drawPolygon(std::span<const Point> vertices, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (vertices.size() < 3) return;
    if (fill.a > 0) {
        // A fan around the first vertex, which is why the polygon must be convex.
        for (size_t i = 1; i + 1 < vertices.size(); ++i) triangle(vertices[0], vertices[i], vertices[i + 1], fill);
    }
    if (borderWidth <= 0) return;
    for (size_t i = 0; i < vertices.size(); ++i) {
        // The modulo closes the outline; half the border lies on each side of the edge.
        drawSegment(vertices[i], vertices[(i + 1) % vertices.size()], borderWidth / 2, border);
    }
}

void DrawNode::clear() { vertices_.clear(); }

void DrawNode::draw() {
    if (vertices_.empty()) return;
    // Quads batched earlier must reach GL first, or they would cover these shapes.
    QuadBatch::instance().flush();
    if (!gl::hasContext()) return;
    Program* program = ProgramCache::instance().programForKey(ProgramCache::kPositionColor);
    if (!program || !program->use()) return;
    program->setUniformsForBuiltins();
    gl::setBlend(blend_);
    // The attribute setup below bypasses the cached layout.
    gl::forgetVertexLayout();
    // With no buffer bound, the attribute pointers are read from vertices_ itself.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableVertexAttribArray(Program::kTexCoord);
    glEnableVertexAttribArray(Program::kPosition);
    glEnableVertexAttribArray(Program::kColor);
    glVertexAttribPointer(Program::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices_[0].x);
    glVertexAttribPointer(Program::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &vertices_[0].color);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl::countDrawCall();
}

}  // namespace engine
