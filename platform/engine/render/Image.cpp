/*
 * Turns PNG or JPEG bytes into RGBA pixels, reads and writes single pixels, and saves a picture as
 * PNG. createWithBytes picks the decoder from the leading bytes, decodes into an SDL surface and
 * converts that into the picture's own buffer, so no SDL memory outlives the call. All pixel
 * addressing relies on the buffer holding width × height × 4 bytes with no padding between rows.
 */
#include "render/Image.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include "core/Log.h"

namespace engine {

namespace {

// At this limit a square picture takes 16384 × 16384 × 4 bytes, which is 1 GiB.
constexpr int kMaxSide = 16384;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

enum class Format { Unknown, Png, Jpeg };

// The length is tested before the bytes, so short or empty input ends as Unknown without a read
// past its end.
Format recognise(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), bytes.begin())) return Format::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return Format::Jpeg;
    return Format::Unknown;
}

Surface decode(std::span<const uint8_t> bytes, Format format) {
    // Reads the caller's bytes in place. The length is an int here, which is why createWithBytes
    // refuses anything above INT32_MAX first.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The loaders leave the stream open, so it is closed here whether or not decoding worked.
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    Surface decoded(raw);
    // A picture with a palette needs the surface conversion; any other converts row by row into the picture.
    if (decoded->format->palette == nullptr) return decoded;
    // Palette pixels are only indices, and SDL_ConvertPixels is given a format but no palette, so
    // the colours must be looked up while the surface is at hand. A failed conversion gives null,
    // which the caller checks.
    return Surface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

Ref<Image> Image::create(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        logError("[Engine]Image::create: no picture of %d x %d", width, height);
        return nullptr;
    }
    return make<Image>(width, height);
}

Ref<Image> Image::createWithBytes(std::span<const uint8_t> bytes, const std::string& name) {
    const Format format = recognise(bytes);
    if (format == Format::Unknown || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        logError("[Engine]Image: %s is no PNG or JPEG picture", name.c_str());
        return nullptr;
    }
    Surface surface = decode(bytes, format);
    // The size is checked before the picture's buffer is allocated from it.
    if (!surface || surface->w < 1 || surface->h < 1 || surface->w > kMaxSide || surface->h > kMaxSide) {
        logError("[Engine]Image: %s does not decode: %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    auto image = make<Image>(surface->w, surface->h);
    // The source rows may be padded, so their pitch comes from the surface; the target rows are
    // exactly width × 4 bytes.
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, image->pixels_.data(), surface->w * 4) != 0) {
        logError("[Engine]Image: %s does not convert: %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    return image;
}

std::vector<uint8_t> Image::takePixels() {
    // The size goes to zero with the pixels, so that pixel() and setPixel() find every position
    // outside instead of indexing an empty buffer.
    width_ = height_ = 0;
    return std::exchange(pixels_, {});
}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // In a picture 10 wide, the pixel at (3, 2) starts at byte (2 × 10 + 3) × 4 = 92.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

bool Image::savePng(const std::string& path) const {
    // The surface borrows the pixels and does not free them. The cast is there because SDL takes a
    // non-const pointer, though saving only reads.
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                       width_ * 4, SDL_PIXELFORMAT_RGBA32));
    // The temporary name is the writing process's own: two programs saving the same picture at once (two tests
    // taking the same screenshot) each rename a whole file of their own, and the later one stays.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    // A surface that could not be made takes the same way out as a failed write; removing a
    // temporary file that does not exist does no harm.
    if (!surface || IMG_SavePNG(surface.get(), temporary.c_str()) != 0) {
        logError("[Engine]Image: cannot write %s: %s", path.c_str(), SDL_GetError());
        std::remove(temporary.c_str());
        return false;
    }
    // The temporary file lies in the target's own directory, so the rename stays within one file
    // system and replaces an older picture in one step.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        logError("[Engine]Image: cannot rename %s", temporary.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
