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

// Moves the quad's corners by the matrix: quads drawn in world space leave the program's matrix at the projection,
// which then stays the same from one draw call to the next.
void toWorld(const glm::mat4& matrix, Quad& quad);

}  // namespace quads

}  // namespace engine
