#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Geometry.h"

namespace engine {

// RGBA pixels, 4 bytes each, rows from the top down.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at x from the left and y from the top.
    Color4B at(int x, int y) const;
};

// Reads the current frame (before it is swapped) from the GL back buffer. With area empty, the whole drawable;
// otherwise the given rectangle in pixels from the lower left (Director::getViewport() gives the design area).
// Empty when there is no GL context.
PixelImage readFramebuffer(const Rect& area = Rect());
// Writes a PNG through a temporary file and a rename; false with a logged reason on failure.
bool savePng(const PixelImage& image, const std::string& path);

}  // namespace engine
