#pragma once

#include "core/Geometry.h"

namespace engine {

// One corner of a textured quad: position, premultiplied colour, texture coordinate.
struct QuadVertex {
    float x = 0, y = 0, z = 0;
    Color4B color;
    float u = 0, v = 0;
};

// A textured, coloured rectangle as two triangles (tl, bl, tr) and (tr, bl, br).
struct Quad {
    QuadVertex tl, bl, tr, br;
};

// The colour of a vertex for a tint and an opacity, premultiplied as the textures are.
constexpr Color4B premultipliedColor(Color3B color, uint8_t opacity) {
    return {static_cast<uint8_t>(color.r * opacity / 255), static_cast<uint8_t>(color.g * opacity / 255),
            static_cast<uint8_t>(color.b * opacity / 255), opacity};
}

}  // namespace engine
