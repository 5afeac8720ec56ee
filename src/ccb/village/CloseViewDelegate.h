#pragma once

namespace engine {
class Node;
}

// Hears that a popup of the town HUD closes. The HUD closes every popup it holds in answer and shows itself again;
// a null node means that a new popup is about to open, so the HUD hides instead.
class CloseViewDelegate {
public:
    virtual ~CloseViewDelegate() = default;
    virtual void closeView(engine::Node* node) = 0;
};
