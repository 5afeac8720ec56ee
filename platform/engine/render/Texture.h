#pragma once

#include <cstdint>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace engine {

class Image;

// A GL texture with premultiplied alpha. It keeps the picture it came from, uploads on first use and uploads again
// after a lost context, so a texture held across a context loss still draws. A render target's texture has no
// picture and comes back transparent.
class Texture : public Object {
public:
    // Null for a null picture.
    static Ref<Texture> create(const Image* image);
    // The same from a picture that nothing else holds: its pixels move into the texture instead of being copied, and
    // the picture is left empty. A picture held elsewhere is copied as create() does.
    static Ref<Texture> adopt(Ref<Image> image);
    // An empty texture of the size, for render targets.
    static Ref<Texture> createEmpty(int width, int height);
    // A shared opaque white 1 × 1 texture; colour layers draw through it so they batch like sprites.
    static Texture* white();

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool hasPremultipliedAlpha() const { return true; }
    // The alpha of a pixel of the picture, top row first; opaque where the texture keeps no picture (a render
    // target) and transparent outside it.
    uint8_t alphaAt(int x, int y) const;
    // Linear filtering by default; pixel art and tests may want nearest.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    // The GL name, uploading first when needed; binds the texture.
    uint32_t bind();
    uint32_t name();

    Texture(int width, int height, std::vector<uint8_t> premultiplied);
    ~Texture() override;

private:
    void upload();
    void applyFilter();

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint32_t id_ = 0;
    unsigned generation_ = 0;
    bool linear_ = true;
};

}  // namespace engine
