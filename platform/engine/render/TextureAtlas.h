#pragma once

#include <span>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "render/Quad.h"
#include "render/QuadBuffer.h"

namespace engine {

class Program;
class Texture;

// A fixed-capacity list of quads of one texture, drawn together in the model-view space of the caller. Custom
// drawing code keeps its quads here; unlike the sprite batch, nothing is transformed on the way in.
class TextureAtlas : public Object {
public:
    static Ref<TextureAtlas> create(Texture* texture, size_t capacity);
    TextureAtlas() = default;
    bool initWithTexture(Texture* texture, size_t capacity);

    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* texture) { texture_ = texture; }
    size_t getTotalQuads() const { return quads_.size(); }
    size_t getCapacity() const { return capacity_; }
    std::span<Quad> getQuads() { return quads_; }

    // Appends a quad; false, with a log line, when the atlas is full.
    bool insertQuad(const Quad& quad);
    // Replaces the quad at the index, or appends when the index is the count; false past that.
    bool updateQuad(const Quad& quad, size_t index);
    void removeAllQuads() { quads_.clear(); }
    // Keeps the first quads when shrinking.
    void resizeCapacity(size_t capacity);

    // Draws all quads: flushes the sprite batch, sets the blend, uses the program (position-texture-colour when
    // null) with the matrix stack's model-view-projection, and binds the texture. Nothing without texture or quads.
    void drawQuads(const BlendFunc& blend = blend::premultiplied, Program* program = nullptr);
    void drawNumberOfQuads(size_t count, size_t start, const BlendFunc& blend = blend::premultiplied,
                           Program* program = nullptr);

private:
    Ref<Texture> texture_;
    size_t capacity_ = 0;
    std::vector<Quad> quads_;
    // The quads of the last draw, moved into world space.
    std::vector<Quad> world_;
};

}  // namespace engine
