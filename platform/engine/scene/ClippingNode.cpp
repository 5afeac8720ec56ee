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

std::vector<Layer>& activeLayers() {
    static std::vector<Layer> layers;
    return layers;
}

// Sets the stencil test that passes where every active layer lets drawing through.
void applyTest() {
    const auto& layers = activeLayers();
    if (layers.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    GLuint ref = 0, mask = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        mask |= 1u << i;
        if (!layers[i].inverted) ref |= 1u << i;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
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
    auto& layers = activeLayers();
    if (!stencil_ || !gl::hasContext()) {
        Node::visit();
        return;
    }
    QuadBatch::instance().flush();
    const int bits = std::min(stencilBits(), kMaxDepth);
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
