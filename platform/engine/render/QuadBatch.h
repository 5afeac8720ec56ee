#pragma once

#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "render/Quad.h"
#include "render/QuadBuffer.h"

namespace engine {

class Program;
class Texture;

// Collects the quads of consecutive sprites that share texture, blend and program, and draws them in one call.
// Quads are moved into world space as they arrive (the model-view matrix differs from sprite to sprite), so a
// flush needs only the projection. A flush happens when texture, blend or program change, and at the frame's end;
// any code that draws by other means calls flush() first so that what came before is drawn before it. Without a
// current GL context a flush drops the quads.
class QuadBatch {
public:
    static QuadBatch& instance();

    // Queues a quad given in the space of the node on top of the matrix stack. A null program means the
    // position-texture-colour one.
    void add(Texture* texture, const BlendFunc& blend, Program* program, const Quad& quad);
    void flush();
    size_t queued() const { return quads_.size(); }

    // While set, every quad is drawn with the alpha-test program and the threshold instead of its own program:
    // stencils of clipping nodes are drawn that way. A negative threshold ends it.
    void setAlphaTest(float threshold);
    float alphaTest() const { return alphaTest_; }

private:
    QuadBatch();
    bool sameState(const Texture* texture, const BlendFunc& blend, const Program* program) const {
        return texture == texture_.get() && program == program_.get() && blend == blend_;
    }
    // Draws what is queued and starts a batch of the new state.
    void startBatch(Texture* texture, const BlendFunc& blend, Program* program);

    std::vector<Quad> quads_;
    Ref<Texture> texture_;
    Ref<Program> program_;
    BlendFunc blend_;
    float alphaTest_ = -1;
};

}  // namespace engine
