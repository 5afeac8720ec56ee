#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include <glm/mat4x4.hpp>

#include "render/Quad.h"

namespace engine {

// Sends quads to GL through one shared stream vertex buffer and a fixed index buffer, built on first use and again
// after a lost context. The program and texture must already be in use.
namespace quads {

// Most quads one draw call takes (16-bit indices).
inline constexpr size_t kMaxQuads = 16383;

// Draws the quads; one draw call per kMaxQuads quads.
void draw(std::span<const Quad> quads);

// Moves the quad's corners by the offset (its x, y and z): toWorld for a matrix that only moves.
inline void moveBy(const glm::vec4& offset, Quad& q) {
    const float dx = offset.x, dy = offset.y, dz = offset.z;
    for (QuadVertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
        v->x += dx;
        v->y += dy;
        v->z += dz;
    }
}

// Moves the quad's corners by the matrix: quads drawn in world space leave the program's matrix at the projection,
// which then stays the same from one draw call to the next.
inline void toWorld(const glm::mat4& m, Quad& q) {
    // Most of what the drawing walk hands over only moves.
    if (m[0] == glm::vec4(1, 0, 0, 0) && m[1] == glm::vec4(0, 1, 0, 0) && m[2] == glm::vec4(0, 0, 1, 0)) {
        moveBy(m[3], q);
        return;
    }
    for (QuadVertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
        const float x = v->x, y = v->y, z = v->z;
        v->x = m[0][0] * x + m[1][0] * y + m[2][0] * z + m[3][0];
        v->y = m[0][1] * x + m[1][1] * y + m[2][1] * z + m[3][1];
        v->z = m[0][2] * x + m[1][2] * y + m[2][2] * z + m[3][2];
    }
}

}  // namespace quads

}  // namespace engine
