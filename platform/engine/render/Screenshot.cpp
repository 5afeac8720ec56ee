/*
 * Flushes the queued sprites, reads the bound framebuffer in one block, then stores each pixel
 * flipped vertically and with its alpha divided back out.
 */
#include "render/Screenshot.h"

#include <algorithm>
#include <vector>

#include "render/GL.h"
#include "render/GLState.h"
#include "render/Image.h"
#include "render/QuadBatch.h"

namespace engine {

namespace {

// Straight alpha back from premultiplied bytes.
Color4B unpremultiply(const uint8_t* p) {
    if (p[3] == 0) return {0, 0, 0, 0};
    // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
    // matters where a blend left a channel above its alpha.
    const auto channel = [a = p[3]](uint8_t c) { return static_cast<uint8_t>(std::min(255, (c * 255 + a / 2) / a)); };
    return {channel(p[0]), channel(p[1]), channel(p[2]), p[3]};
}

}  // namespace

Ref<Image> captureFramebuffer(int x, int y, int width, int height) {
    if (!gl::hasContext()) return nullptr;
    Ref<Image> image = Image::create(width, height);
    if (!image) return nullptr;
    QuadBatch::instance().flush();
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const uint8_t* p = &rows[(static_cast<size_t>(row) * width + column) * 4];
            // GL's row 0 is the bottom one; at height 4 it lands in picture row 3.
            image->setPixel(column, height - 1 - row, unpremultiply(p));
        }
    }
    return image;
}

}  // namespace engine
