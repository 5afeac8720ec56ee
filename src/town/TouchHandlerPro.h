#pragma once

#include <vector>

namespace engine {
class Touch;
}

// Receives the town's multi-touch events as whole sets, from the layer that covers the town map.
class TouchHandlerPro {
public:
    virtual ~TouchHandlerPro() = default;
    virtual void touchBegan(const std::vector<engine::Touch*>& touches) = 0;
    virtual void touchMoved(const std::vector<engine::Touch*>& touches) = 0;
    virtual void touchEnded(const std::vector<engine::Touch*>& touches) = 0;
    virtual void touchCanceled(const std::vector<engine::Touch*>& touches) = 0;
};
