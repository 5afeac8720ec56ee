#pragma once

#include <cstddef>
#include <span>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "render/Quad.h"

namespace engine {
class Texture;
class TextureAtlas;
}  // namespace engine

// The one batcher of textured, coloured, rotated and scaled rectangles drawn outside the node tree: sprite-file
// pieces, frame animations, floating numbers and bars. Consecutive quads of one texture and blend go out in one draw
// call, up to kCapacity at a time; a change of texture, a full batch or an explicit flush sends them. Every user
// flushes at the end of its own drawing, so the batch is empty between users.
//
// Quads are given in the space of the matrix stack's top at flush time, so callers flush before they pop.
class BatchRenderer {
public:
    static constexpr std::size_t kCapacity = 50;
    // Source alpha, one minus source alpha.
    static constexpr engine::BlendFunc kDefaultBlend{770, 771};

    static BatchRenderer& instance();

    // Queues one quad centred on (x, y): the source rectangle of the texture in pixels counted from the picture's
    // top-left, turned by angle (radians, counter-clockwise), then scaled, so a negative scale mirrors the turned
    // picture. A missing texture flushes what is queued and draws nothing.
    void renderImage(engine::Texture* texture, float x, float y, float scaleX, float scaleY, float angle, int srcX,
                     int srcY, int srcW, int srcH, float alpha, engine::Color3B colour);
    void renderImage(engine::Texture* texture, float x, float y, float scaleX, float scaleY, float angle, int srcX,
                     int srcY, int srcW, int srcH, float alpha);
    // The whole texture.
    void renderImage(engine::Texture* texture, float x, float y, float scaleX, float scaleY, float angle, float alpha,
                     engine::Color3B colour);
    void renderImage(engine::Texture* texture, float x, float y, float scaleX, float scaleY, float angle, float alpha);
    void renderImage(engine::Texture* texture, float x, float y);
    // The whole texture with (x, y) as its top-left corner; the offset to the centre is half the unscaled size.
    void renderImageTopLeft(engine::Texture* texture, float x, float y, float scaleX, float scaleY, float angle,
                            float alpha);
    void renderImageTopLeft(engine::Texture* texture, float x, float y, float scaleX, float scaleY, float angle);
    void renderImageTopLeft(engine::Texture* texture, float x, float y, float angle);
    void renderImageTopLeft(engine::Texture* texture, float x, float y);

    // Draws every queued quad with the stored blend and empties the batch.
    void drawQuads();
    // Stores the blend; with flush set and a blend other than the stored one, draws what is queued first.
    void setBlendFunc(engine::BlendFunc blend, bool flush);
    engine::BlendFunc getBlendFunc() const { return blend_; }

    // The quads waiting for the next flush.
    std::span<const engine::Quad> queuedQuads() const;

private:
    BatchRenderer();
    // Binds the texture, flushing first when it differs; false for a missing texture.
    bool setImage(engine::Texture* texture);
    void insertQuad();

    engine::Ref<engine::TextureAtlas> atlas_;
    bool atlasReady_ = false;
    engine::Quad quad_;
    engine::BlendFunc blend_ = kDefaultBlend;
};
