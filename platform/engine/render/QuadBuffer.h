#pragma once

#include <cstdint>
#include <span>

#include "render/Quad.h"

namespace engine {

// Sends quads to GL through one shared stream vertex buffer and a fixed index buffer, built on first use and again
// after a lost context. The program and texture must already be in use.
namespace quads {

// Most quads one draw call takes (16-bit indices).
inline constexpr size_t kMaxQuads = 16383;

// Draws the quads; one draw call per kMaxQuads quads.
void draw(std::span<const Quad> quads);

}  // namespace quads

}  // namespace engine
