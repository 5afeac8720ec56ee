/*
 * Does the corner arithmetic for a quad that is built in place around the origin. rotateQuad
 * overwrites the positions, so it comes first; scaleQuad and offsetQuad then change what it left.
 */
#include "ui/batch/QuadHelpers.h"

#include <cmath>

namespace quadhelpers {

namespace {

// Standard rotation about the origin: a quarter turn takes (2, 0) to (0, 2).
void rotateCorner(engine::QuadVertex& vertex, float x, float y, float cosine, float sine) {
    setQuadVertices(vertex, x * cosine - y * sine, x * sine + y * cosine);
}

template <class Step>
void eachCorner(engine::Quad& quad, Step step) {
    step(quad.tl);
    step(quad.bl);
    step(quad.tr);
    step(quad.br);
}

}  // namespace

void setQuadVertices(engine::QuadVertex& vertex, float x, float y) {
    vertex.x = x;
    vertex.y = y;
    vertex.z = 0;
}

void setQuadTexCoords(engine::QuadVertex& vertex, float u, float v) {
    vertex.u = u;
    vertex.v = v;
}

void setQuadColors(engine::Color4B& colour4, engine::Color3B colour3, float alpha) {
    colour4.r = colour3.r;
    colour4.g = colour3.g;
    colour4.b = colour3.b;
    const float scaled = alpha * 255.0f;
    // Clamped before the cast, because converting a float outside the byte's range is undefined.
    // An alpha of 0.5 gives 127.5 and is stored as 127.
    colour4.a = scaled <= 0 ? 0 : scaled >= 255 ? 255 : static_cast<uint8_t>(scaled);
}

void rotateQuad(engine::Quad& quad, float angle, float left, float bottom, float right, float top) {
    const float cosine = std::cos(angle), sine = std::sin(angle);
    rotateCorner(quad.tl, left, top, cosine, sine);
    rotateCorner(quad.bl, left, bottom, cosine, sine);
    rotateCorner(quad.tr, right, top, cosine, sine);
    rotateCorner(quad.br, right, bottom, cosine, sine);
}

// Multiplies distances from the origin, so the quad keeps its centre only while that centre is the
// origin.
void scaleQuad(engine::Quad& quad, float scaleX, float scaleY) {
    eachCorner(quad, [&](engine::QuadVertex& v) {
        v.x *= scaleX;
        v.y *= scaleY;
    });
}

void offsetQuad(engine::Quad& quad, float dx, float dy) {
    eachCorner(quad, [&](engine::QuadVertex& v) {
        v.x += dx;
        v.y += dy;
    });
}

}  // namespace quadhelpers
