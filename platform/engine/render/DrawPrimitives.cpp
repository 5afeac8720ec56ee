/*
 * Draws simple shapes at once, in two ways. Points, outlines and single-colour fills all end in
 * drawArrays, which feeds the caller's points to GL with one uniform colour. solidRects instead
 * builds quads in world space with a colour at each corner and hands them to the quad path in one
 * go. Both flush the sprite batch first and return without drawing when there is no GL context or
 * no usable program. The draw colour, line width and point size are shared by all callers and stay
 * until set again.
 */
#include "render/DrawPrimitives.h"

#include <cmath>
#include <vector>

#include "render/GL.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/Program.h"
#include "render/Quad.h"
#include "render/QuadBatch.h"
#include "render/QuadBuffer.h"

namespace engine::draw {

namespace {

struct State {
    Color4F color{1, 1, 1, 1};
    float lineWidth = 1;
    float pointSize = 1;
};

State& state() {
    static State s;
    return s;
}

// A texture coordinate far before the picture (at most -4), which the textured program reads as a plain colour.
constexpr float kSolidTexCoord = -8.0f;

// Scales the colour by its alpha, as the premultiplied blend expects: red at half alpha, {1, 0, 0,
// 0.5}, becomes {0.5, 0, 0, 0.5}.
Color4F premultiplied(const Color4F& c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

void drawArrays(GLenum mode, std::span<const Point> vertices, const Color4F& color) {
    if (vertices.empty()) return;
    // Comes before the set-up below, so that nothing the batch binds while drawing can replace the
    // program or blend chosen here.
    QuadBatch::instance().flush();
    if (!gl::hasContext()) return;
    Program* program = ProgramCache::instance().programForKey(ProgramCache::kPositionUColor);
    if (!program || !program->use()) return;
    program->setUniformsForBuiltins();
    program->setUniformColor(premultiplied(color));
    program->setPointSize(state().pointSize);
    gl::setBlend(blend::premultiplied);
    // The pointers set below replace those of the quad path; forgetting the layout makes its next
    // useVertexLayout() answer true, so that it sets its own again.
    gl::forgetVertexLayout();
    // With no buffer bound, GL takes the last argument of glVertexAttribPointer as an address in
    // memory; with one bound it would be read as an offset into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // An attribute array left enabled by an earlier draw would be fetched through its old pointer,
    // so the two this program is not fed are switched off.
    glDisableVertexAttribArray(Program::kColor);
    glDisableVertexAttribArray(Program::kTexCoord);
    glEnableVertexAttribArray(Program::kPosition);
    // GL reads the points during glDrawArrays, so the caller's span need only last for this call.
    glVertexAttribPointer(Program::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Point), vertices.data());
    if (mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP) glLineWidth(state().lineWidth);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    gl::countDrawCall();
}

// With 4 segments and angle 0 the step is a quarter turn, giving the right, top, left and bottom
// points. The start is not repeated, so the caller closes the ring. Segments must not be 0, since
// the step divides by it.
std::vector<Point> circlePoints(const Point& center, float radius, float angle, unsigned segments) {
    std::vector<Point> out;
    // Two more than the ring, for the points circle() appends when it draws the radius.
    out.reserve(segments + 2);
    const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float a = angle + step * static_cast<float>(i);
        out.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    return out;
}

}  // namespace

void setDrawColor(const Color4F& color) { state().color = color; }
void setDrawColor(const Color4B& c) { state().color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
const Color4F& drawColor() { return state().color; }
void setLineWidth(float width) { state().lineWidth = width; }
void setPointSize(float size) { state().pointSize = size; }

void point(const Point& p) { drawArrays(GL_POINTS, std::span<const Point>(&p, 1), state().color); }

void points(std::span<const Point> ps) { drawArrays(GL_POINTS, ps, state().color); }

void line(const Point& from, const Point& to) {
    const Point ends[2] = {from, to};
    drawArrays(GL_LINES, ends, state().color);
}

void rect(const Point& origin, const Point& destination) {
    // The corners go round the rectangle, since the loop joins each to the next; listed row by row
    // they would draw a crossed shape.
    const Point corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    poly(corners, true);
}

void solidRect(const Point& origin, const Point& destination, const Color4F& color) {
    const Point corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    solidPoly(corners, color);
}

void poly(std::span<const Point> vertices, bool closed) {
    drawArrays(closed ? GL_LINE_LOOP : GL_LINE_STRIP, vertices, state().color);
}

void solidPoly(std::span<const Point> vertices, const Color4F& color) {
    if (vertices.size() < 3) return;
    // The fan joins every triangle to the first point, which is why the polygon must be convex:
    // four corners give the triangles 0-1-2 and 0-2-3.
    drawArrays(GL_TRIANGLE_FAN, vertices, color);
}

void circle(const Point& center, float radius, float angle, unsigned segments, bool lineToCenter) {
    if (segments == 0) return;
    std::vector<Point> ring = circlePoints(center, radius, angle, segments);
    if (lineToCenter) {
        // A strip does not close itself, so the first point is repeated before the centre: 4
        // segments give 6 points, that is 4 sides and one radius. A loop would draw the radius
        // twice.
        ring.push_back(ring.front());
        ring.push_back(center);
    }
    drawArrays(lineToCenter ? GL_LINE_STRIP : GL_LINE_LOOP, ring, state().color);
}

void solidCircle(const Point& center, float radius, float angle, unsigned segments, const Color4F& color) {
    if (segments < 3) return;
    solidPoly(circlePoints(center, radius, angle, segments), color);
}

void solidRects(std::span<const ColouredRect> rects) {
    if (rects.empty()) return;
    QuadBatch::instance().flush();
    if (!gl::hasContext()) return;
    Program* program = ProgramCache::instance().programForKey(ProgramCache::kPositionTextureColor);
    if (!program || !program->use()) return;
    // When straight-alpha blending is already in force it is kept and the colours stay straight;
    // under any other blend they are premultiplied and the blend is changed to match. Read after
    // the flush, so that it is the blend in force for these quads.
    const bool straight = gl::currentBlend() == blend::alphaNonPremultiplied;
    // In world space, as the atlases and the node tree's batch draw, so that the program's matrix stays the
    // projection between a sprite and its bars.
    const MatrixStack& stack = MatrixStack::instance();
    std::vector<Quad> quads;
    quads.reserve(rects.size());
    for (const ColouredRect& r : rects) {
        const Color4F c = straight ? r.color : premultiplied(r.color);
        // Rounds to the nearest byte: 0.5 becomes 128, where plain truncation would give 127.
        // Components are expected within 0 to 1, as a byte holds no more.
        const Color4B color{static_cast<uint8_t>(std::lround(c.r * 255)), static_cast<uint8_t>(std::lround(c.g * 255)),
                            static_cast<uint8_t>(std::lround(c.b * 255)), static_cast<uint8_t>(std::lround(c.a * 255))};
        const float l = r.rect.minX(), rt = r.rect.maxX(), b = r.rect.minY(), t = r.rect.maxY();
        auto corner = [&](float x, float y) { return QuadVertex{x, y, 0, color, kSolidTexCoord, kSolidTexCoord}; };
        quads.push_back({corner(l, t), corner(l, b), corner(rt, t), corner(rt, b)});
        quads::toWorld(stack.top(), quads.back());
    }
    // Only the projection, because toWorld has already applied the top of the stack to the
    // corners; the combined matrix would apply it twice.
    program->setMatrix(stack.projection());
    if (!straight) gl::setBlend(blend::premultiplied);
    quads::draw(quads);
}

}  // namespace engine::draw
