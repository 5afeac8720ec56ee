/*
 * Turns straight-alpha pictures into premultiplied bytes and hands them to GL lazily. The
 * factories only fill memory; name() compares the stored context generation with the current one
 * and uploads when they differ, and bind() goes through it. The bytes stay in memory after an
 * upload, so a new context can be served without reading the picture again.
 */
#include "render/Texture.h"

#include <vector>

#include "render/GL.h"
#include "render/GLState.h"
#include "render/Image.h"

namespace engine {

namespace {

std::vector<uint8_t> premultiplied(std::vector<uint8_t> pixels) {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        for (size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
    }
    return pixels;
}

}  // namespace

Ref<Texture> Texture::create(const Image* image) {
    if (!image) return nullptr;
    const std::span<const uint8_t> straight = image->data();
    return make<Texture>(image->width(), image->height(),
                         premultiplied(std::vector<uint8_t>(straight.begin(), straight.end())));
}

Ref<Texture> Texture::adopt(Ref<Image> image) {
    // A count of 1 means this parameter is the sole holder, so a caller has to move its reference
    // in to avoid the copy. Null also goes this way and comes back as null.
    if (!image || image->referenceCount() > 1) return create(image.get());
    // The size is read first because takePixels() leaves the picture empty.
    const int width = image->width(), height = image->height();
    return make<Texture>(width, height, premultiplied(image->takePixels()));
}

Ref<Texture> Texture::createEmpty(int width, int height) {
    if (width < 1 || height < 1) return nullptr;
    return make<Texture>(width, height, std::vector<uint8_t>{});
}

Texture* Texture::white() {
    static Ref<Texture> texture = make<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    return texture.get();
}

Texture::Texture(int width, int height, std::vector<uint8_t> premultiplied)
    : width_(width), height_(height), pixels_(std::move(premultiplied)) {}

uint8_t Texture::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const auto index = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4 + 3;
    return index < pixels_.size() ? pixels_[index] : 255;
}

Texture::~Texture() {
    // After a context loss the same number may name another texture in the new context, so only a
    // name of the current generation is deleted.
    if (id_ && generation_ == gl::contextGeneration() && gl::hasContext()) {
        glDeleteTextures(1, &id_);
        // GL may hand the deleted name out again, and a remembered binding would then skip a bind
        // that is needed.
        gl::invalidateState();
    }
}

void Texture::upload() {
    generation_ = gl::contextGeneration();
    glGenTextures(1, &id_);
    gl::bindTexture(id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.empty() ? nullptr : pixels_.data());
    // OpenGL ES 2 samples a texture whose sides are not powers of two only with edge clamping and
    // a filter without mipmaps; the default minifying filter expects mipmaps, so applyFilter() has
    // to run here too.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilter();
}

void Texture::applyFilter() {
    const GLint filter = linear_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

uint32_t Texture::name() {
    if (generation_ != gl::contextGeneration()) upload();
    return id_;
}

uint32_t Texture::bind() {
    const uint32_t id = name();
    gl::bindTexture(id);
    return id;
}

void Texture::setAntiAliasTexParameters() {
    linear_ = true;
    // Before the first upload only the flag changes, and upload() applies it later.
    if (generation_ == gl::contextGeneration()) {
        bind();
        applyFilter();
    }
}

void Texture::setAliasTexParameters() {
    linear_ = false;
    if (generation_ == gl::contextGeneration()) {
        bind();
        applyFilter();
    }
}

}  // namespace engine
