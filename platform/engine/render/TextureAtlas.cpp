/*
 * Keeps quads in the caller's own space and transforms a copy of them at draw time. Both draw
 * calls end in drawNumberOfQuads(), which moves the chosen range into world space by the matrix
 * stack's top and sends it with the projection. The stored list is left unchanged, so it can be
 * drawn again under another matrix.
 */
#include "render/TextureAtlas.h"

#include "core/Log.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/Program.h"
#include "render/QuadBatch.h"
#include "render/QuadBuffer.h"
#include "render/Texture.h"

namespace engine {

Ref<TextureAtlas> TextureAtlas::create(Texture* texture, size_t capacity) {
    auto atlas = make<TextureAtlas>();
    return atlas->initWithTexture(texture, capacity) ? atlas : nullptr;
}

bool TextureAtlas::initWithTexture(Texture* texture, size_t capacity) {
    texture_ = texture;
    quads_.clear();
    resizeCapacity(capacity);
    return true;
}

bool TextureAtlas::insertQuad(const Quad& quad) {
    if (quads_.size() >= capacity_) {
        logError("[Engine]TextureAtlas::insertQuad: the atlas is full (%zu quads)", capacity_);
        return false;
    }
    quads_.push_back(quad);
    return true;
}

bool TextureAtlas::updateQuad(const Quad& quad, size_t index) {
    if (index < quads_.size()) {
        quads_[index] = quad;
        return true;
    }
    return index == quads_.size() && insertQuad(quad);
}

void TextureAtlas::resizeCapacity(size_t capacity) {
    capacity_ = capacity;
    if (quads_.size() > capacity) quads_.resize(capacity);
    // Reserving up front means that appending up to the capacity does not move the quads, so a
    // span from getQuads() is not left dangling by insertQuad().
    quads_.reserve(capacity);
}

void TextureAtlas::drawQuads(const BlendFunc& blend, Program* program) {
    drawNumberOfQuads(quads_.size(), 0, blend, program);
}

void TextureAtlas::drawNumberOfQuads(size_t count, size_t start, const BlendFunc& blend, Program* program) {
    if (!texture_ || start >= quads_.size() || count == 0) return;
    // With 10 quads, start 8 and count 5 this draws 2. The check on start above keeps the
    // subtraction from wrapping.
    count = std::min(count, quads_.size() - start);
    // Sprites queued earlier must reach GL first, or they would be drawn over these quads.
    QuadBatch::instance().flush();
    if (!program) program = ProgramCache::instance().programForKey(ProgramCache::kPositionTextureColor);
    if (!program || !program->use()) return;
    // In world space, so that the program's matrix stays the projection from one atlas to the next.
    const MatrixStack& stack = MatrixStack::instance();
    const glm::mat4& model = stack.top();
    world_.assign(quads_.begin() + static_cast<std::ptrdiff_t>(start),
                  quads_.begin() + static_cast<std::ptrdiff_t>(start + count));
    for (Quad& quad : world_) quads::toWorld(model, quad);
    program->setMatrix(stack.projection());
    gl::setBlend(blend);
    texture_->bind();
    quads::draw(world_);
}

}  // namespace engine
