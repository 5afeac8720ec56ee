/*
 * Gathers sprite quads in world space and sends them out together when their shared state changes.
 * add() either extends the current batch or has startBatch() flush it and take the new state;
 * flush() then sets program, projection, blend and texture before drawing. Because the projection
 * is read at flush time, code that changes it must flush first.
 */
#include "render/QuadBatch.h"

#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/Program.h"
#include "render/QuadBuffer.h"
#include "render/Texture.h"

namespace engine {

namespace {

Program* defaultProgram() {
    static Program* program = ProgramCache::instance().programForKey(ProgramCache::kPositionTextureColor);
    return program;
}

}  // namespace

QuadBatch& QuadBatch::instance() {
    static QuadBatch batch;
    return batch;
}

QuadBatch::QuadBatch() { quads_.reserve(1024); }

void QuadBatch::startBatch(Texture* texture, const BlendFunc& blend, Program* program) {
    flush();
    texture_ = texture;
    blend_ = blend;
    program_ = program;
}

void QuadBatch::add(Texture* texture, const BlendFunc& blend, Program* program, const Quad& quad) {
    if (!texture) return;
    if (!program) program = defaultProgram();
    // After a flush texture_ is null, so the next quad always differs and sets the state afresh;
    // the flush inside startBatch() then finds nothing to draw.
    if (!sameState(texture, blend, program)) startBatch(texture, blend, program);
    const MatrixStack& stack = MatrixStack::instance();
    Quad& added = quads_.emplace_back(quad);
    if (stack.topOnlyMoves()) {
        // Column 3 of the matrix holds the translation, which is all a moving-only matrix adds.
        quads::moveBy(stack.top()[3], added);
    } else {
        quads::toWorld(stack.top(), added);
    }
}

void QuadBatch::flush() {
    if (quads_.empty()) return;
    if (!gl::hasContext()) {
        quads_.clear();
        texture_ = nullptr;
        program_ = nullptr;
        return;
    }
    Program* program = program_.get();
    if (alphaTest_ >= 0) program = ProgramCache::instance().programForKey(ProgramCache::kPositionTextureColorAlphaTest);
    if (program && program->use()) {
        program->setMatrix(MatrixStack::instance().projection());
        if (alphaTest_ >= 0) program->setAlphaThreshold(alphaTest_);
        gl::setBlend(blend_);
        texture_->bind();
        quads::draw(quads_);
    }
    quads_.clear();
    // Holding nothing between batches lets a purge right after drawing drop the last texture drawn.
    texture_ = nullptr;
    program_ = nullptr;
}

void QuadBatch::setAlphaTest(float threshold) {
    if (threshold == alphaTest_) return;
    // Queued quads are drawn under the old threshold before it changes. Zero is a valid threshold;
    // any negative value is stored as -1.
    flush();
    alphaTest_ = threshold < 0 ? -1 : threshold;
}

}  // namespace engine
