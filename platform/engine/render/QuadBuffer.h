#pragma once

#include <cstdint>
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
    // Corner by corner rather than through a list of them: the drawing walk calls this for every sprite.
    const auto move = [dx = offset.x, dy = offset.y, dz = offset.z](QuadVertex& v) {
        v.x += dx;
        v.y += dy;
        v.z += dz;
    };
    move(q.tl);
    move(q.bl);
    move(q.tr);
    move(q.br);
}

// Moves the quad's corners by the matrix: quads drawn in world space leave the program's matrix at the projection,
// which then stays the same from one draw call to the next.
inline void toWorld(const glm::mat4& m, Quad& q) {
    // Most of what the drawing walk hands over only moves.
    if (m[0] == glm::vec4(1, 0, 0, 0) && m[1] == glm::vec4(0, 1, 0, 0) && m[2] == glm::vec4(0, 0, 1, 0)) {
        moveBy(m[3], q);
        return;
    }
    const auto carry = [&m](QuadVertex& v) {
        const float x = v.x, y = v.y, z = v.z;
        v.x = m[0][0] * x + m[1][0] * y + m[2][0] * z + m[3][0];
        v.y = m[0][1] * x + m[1][1] * y + m[2][1] * z + m[3][1];
        v.z = m[0][2] * x + m[1][2] * y + m[2][2] * z + m[3][2];
    };
    carry(q.tl);
    carry(q.bl);
    carry(q.tr);
    carry(q.br);
}

}  // namespace quads

}  // namespace engine
