#include "scene/ClippingNode.h"

#include <vector>

#include "core/Log.h"
#include "render/GL.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/QuadBatch.h"

namespace engine {

namespace {

// The clipping nodes being drawn, outermost first; each owns the stencil bit of its depth.
struct Layer {
    bool inverted;
};

// A stencil test that was on before the outermost clipping node began (a transition's mask); it is kept in every
// test and restored afterwards. Only an equality test can be combined, and its bits are not used for layers.
struct OuterTest {
    bool enabled = false;
    GLint func = GL_ALWAYS, ref = 0, mask = 0;
};

struct Stack {
    std::vector<Layer> layers;
    OuterTest outer;
};

Stack& stack() {
    static Stack s;
    return s;
}

OuterTest readOuterTest() {
    OuterTest outer;
    outer.enabled = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
    if (!outer.enabled) return outer;
    glGetIntegerv(GL_STENCIL_FUNC, &outer.func);
    glGetIntegerv(GL_STENCIL_REF, &outer.ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &outer.mask);
    if (outer.func != GL_EQUAL) outer.mask = 0;
    return outer;
}

// Sets the stencil test that passes where the outer test and every active layer let drawing through.
void applyTest() {
    const Stack& s = stack();
    if (s.layers.empty() && !s.outer.enabled) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (s.layers.empty()) {
        glStencilFunc(static_cast<GLenum>(s.outer.func), s.outer.ref, static_cast<GLuint>(s.outer.mask));
        return;
    }
    auto mask = static_cast<GLuint>(s.outer.mask);
    GLuint ref = static_cast<GLuint>(s.outer.ref) & mask;
    for (size_t i = 0; i < s.layers.size(); ++i) {
        mask |= 1u << i;
        if (!s.layers[i].inverted) ref |= 1u << i;
    }
    glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
}

// Stencil bits free for layers: those below the lowest bit of the outer test.
int freeBits(int bits, GLint outerMask) {
    for (int i = 0; i < bits; ++i) {
        if (outerMask & (1 << i)) return i;
    }
    return bits;
}

int stencilBits() {
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits;
}

}  // namespace

Ref<ClippingNode> ClippingNode::create() {
    auto node = make<ClippingNode>();
    return node->init() ? node : nullptr;
}

Ref<ClippingNode> ClippingNode::create(Node* stencil) {
    auto node = create();
    if (node) node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ && isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::drawStencil(unsigned bit) {
    const GLuint mask = 1u << bit;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(mask);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Every fragment of the stencil fails the test and so writes the bit, whatever was drawn before.
    glStencilFunc(GL_NEVER, static_cast<GLint>(mask), mask);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    QuadBatch& batch = QuadBatch::instance();
    const float outerAlphaTest = batch.alphaTest();
    batch.setAlphaTest(alphaThreshold_ < 1 ? alphaThreshold_ : -1);
    MatrixStack& stack = MatrixStack::instance();
    stack.push();
    stack.multiply(nodeToParentTransform());
    stencil_->visit();
    stack.pop();
    batch.flush();
    batch.setAlphaTest(outerAlphaTest);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void ClippingNode::visit() {
    if (!isVisible()) return;
    Stack& s = stack();
    auto& layers = s.layers;
    if (!stencil_ || !gl::hasContext()) {
        Node::visit();
        return;
    }
    QuadBatch::instance().flush();
    if (layers.empty()) s.outer = readOuterTest();
    const int bits = freeBits(std::min(stencilBits(), kMaxDepth), s.outer.mask);
    if (static_cast<int>(layers.size()) >= bits) {
        logError("[Engine]ClippingNode: no stencil bit left (%d in use), drawing unclipped", bits);
        Node::visit();
        return;
    }
    drawStencil(static_cast<unsigned>(layers.size()));
    layers.push_back({inverted_});
    applyTest();
    Node::visit();
    QuadBatch::instance().flush();
    layers.pop_back();
    applyTest();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

}  // namespace engine
