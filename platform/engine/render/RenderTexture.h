#pragma once

#include <string>

#include <glm/mat4x4.hpp>

#include "scene/Node.h"

namespace engine {

class Image;
class Sprite;
class Texture;

// An offscreen picture that nodes are drawn into between begin() and end(), in a space of its own size with the
// origin at the lower left. It shows itself through a sprite (flipped, as GL rows run upwards), and can be read
// back for screenshots and tests. Its colour and stencil buffers are built on first use and again after a lost
// context; the content is lost with the context.
class RenderTexture : public Node {
public:
    // Null for a size below 1.
    static Ref<RenderTexture> create(int width, int height);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(const Color4F& color);
    void end();
    // Clears to the colour outside begin() and end().
    void clear(const Color4F& color);

    // The picture, top row first, straight alpha as an Image holds it.
    Ref<Image> newImage();
    // Writes a PNG (through a temporary name); false, logged, on failure.
    bool saveToFile(const std::string& path);

    Texture* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_.get(); }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }

    void visit() override;

    RenderTexture(int width, int height);

private:
    bool ensureBuffers();

    int width_, height_;
    Ref<Texture> texture_;
    Ref<Sprite> sprite_;
    uint32_t framebuffer_ = 0, stencil_ = 0;
    unsigned generation_ = 0;
    int previousFramebuffer_ = 0;
    int previousViewport_[4] = {};
    glm::mat4 previousProjection_{1.0f};
    bool active_ = false;
};

}  // namespace engine
