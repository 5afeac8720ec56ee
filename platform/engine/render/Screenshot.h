#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"

namespace engine {

class Image;

// Reads a rectangle of the bound framebuffer (pixels from the lower left) into a picture, top row first and with
// straight alpha, after drawing what the sprite batch still holds. Null without a GL context or for an empty
// rectangle. The journeys save their screenshots with it; RenderTexture reads itself back the same way.
Ref<Image> captureFramebuffer(int x, int y, int width, int height);

}  // namespace engine
