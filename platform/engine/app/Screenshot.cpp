/*
 * Copies pixels from the GL framebuffer into memory with the top row first, and writes such an
 * image as a PNG. Reading needs the GL context to be current and the frame drawn but not yet
 * swapped.
 */
#include "app/Screenshot.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstring>

#include "core/Log.h"
#include "scene/Director.h"

namespace engine {

Color4B PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B{0, 0, 0, 0};
    // Four bytes per pixel, row by row: in an image 10 wide, pixel (3, 2) starts at byte (2 * 10 +
    // 3) * 4 = 92.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color4B{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

PixelImage readFramebuffer(const Rect& area) {
    PixelImage image;
    if (!Director::instance().isRenderingEnabled()) return image;
    Rect r = area;
    // An area without a positive size means the whole frame.
    if (r.size.width <= 0 || r.size.height <= 0) {
        const Size frame = Director::instance().getFrameSize();
        r = Rect(0, 0, frame.width, frame.height);
    }
    image.width = static_cast<int>(r.size.width);
    image.height = static_cast<int>(r.size.height);
    // Tested again in whole pixels, since the cast turns a width of 0.5 into 0.
    if (image.empty()) return PixelImage();
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> upsideDown(row * static_cast<size_t>(image.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(r.minX()), static_cast<GLint>(r.minY()), image.width, image.height, GL_RGBA,
                 GL_UNSIGNED_BYTE, upsideDown.data());
    image.rgba.resize(upsideDown.size());
    // GL delivers the bottom row first, so rows are copied in reverse: with a height of 3, row 0
    // comes from row 2.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row],
                    &upsideDown[static_cast<size_t>(image.height - 1 - y) * row], row);
    }
    return image;
}

bool savePng(const PixelImage& image, const std::string& path) {
    if (image.empty()) {
        logError("[Engine]savePng %s: no pixels", path.c_str());
        return false;
    }
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError("[Engine]savePng %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // Written under a temporary name first, so a failed write leaves an earlier file at the path
    // untouched.
    const std::string temporary = path + ".tmp";
    const bool written = IMG_SavePNG(surface, temporary.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        logError("[Engine]savePng %s: %s", path.c_str(), written ? "cannot rename" : IMG_GetError());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
