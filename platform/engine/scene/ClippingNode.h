#pragma once

#include "scene/Node.h"

namespace engine {

// Draws its children only where its stencil node draws (or, inverted, only where it does not). The stencil is
// drawn in the clipping node's space and never shown. With an alpha threshold below 1, only stencil texels of
// greater alpha count, so a sprite's transparent parts do not clip; at 1 (the default) the stencil's whole shapes
// count. Clipping nodes nest up to eight deep (one stencil bit each); deeper ones draw unclipped, logged. A stencil
// test already on when the outermost one begins (a transition's mask, which holds the top bit) stays in force
// inside and after it.
class ClippingNode : public Node {
public:
    static constexpr int kMaxDepth = 8;

    static Ref<ClippingNode> create();
    static Ref<ClippingNode> create(Node* stencil);

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void visit() override;
    // The stencil enters and leaves with the node, so its actions run.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

private:
    void drawStencil(unsigned bit);

    Ref<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
