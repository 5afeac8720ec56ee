#include "render/QuadBatch.h"

#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/Program.h"
#include "render/QuadBuffer.h"
#include "render/Texture.h"

namespace engine {

namespace {

void toWorld(const glm::mat4& m, QuadVertex& v) {
    const float x = v.x, y = v.y, z = v.z;
    v.x = m[0][0] * x + m[1][0] * y + m[2][0] * z + m[3][0];
    v.y = m[0][1] * x + m[1][1] * y + m[2][1] * z + m[3][1];
    v.z = m[0][2] * x + m[1][2] * y + m[2][2] * z + m[3][2];
}

// Whether the matrix only moves: most of what the drawing walk hands over.
bool isTranslation(const glm::mat4& m) {
    return m[0] == glm::vec4(1, 0, 0, 0) && m[1] == glm::vec4(0, 1, 0, 0) && m[2] == glm::vec4(0, 0, 1, 0);
}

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

bool QuadBatch::sameState(Texture* texture, const BlendFunc& blend, Program* program) const {
    return texture == texture_.get() && blend == blend_ && program == program_.get();
}

void QuadBatch::add(Texture* texture, const BlendFunc& blend, Program* program, const Quad& quad) {
    if (!texture) return;
    if (!program) program = defaultProgram();
    if (!sameState(texture, blend, program)) {
        flush();
        texture_ = texture;
        blend_ = blend;
        program_ = program;
    }
    const glm::mat4& m = MatrixStack::instance().top();
    Quad& q = quads_.emplace_back(quad);
    if (isTranslation(m)) {
        const float dx = m[3][0], dy = m[3][1], dz = m[3][2];
        for (QuadVertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
            v->x += dx;
            v->y += dy;
            v->z += dz;
        }
        return;
    }
    toWorld(m, q.tl);
    toWorld(m, q.bl);
    toWorld(m, q.tr);
    toWorld(m, q.br);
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
    flush();
    alphaTest_ = threshold < 0 ? -1 : threshold;
}

}  // namespace engine
