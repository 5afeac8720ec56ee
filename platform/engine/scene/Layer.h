#pragma once

#include "input/TouchDispatcher.h"
#include "scene/Node.h"

namespace engine {

// A node that covers the design area and can receive touches. Placed by its lower-left corner like a scene.
//
// While touch is enabled and the layer is on stage it is registered with the touch dispatcher. It registers before
// its children enter, so children of equal priority (registered later) are asked first. Changing the priority or
// the mode while registered registers again, which also makes the layer the latest among its equals.
class Layer : public Node, public TouchDelegate {
public:
    static constexpr int kDefaultTouchPriority = 0;

    static Ref<Layer> create();
    ~Layer() override;
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // One-by-one only: a claimed touch is hidden from every receiver after this one. On by default.
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers with the dispatcher using the current mode, priority and swallowing.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

private:
    void reregister();
    void unregister();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = kDefaultTouchPriority;
    bool swallowsTouches_ = true;
};

}  // namespace engine
