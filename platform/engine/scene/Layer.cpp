/*
 * Keeps a layer's registration with the touch dispatcher in step with its touch flag and its time
 * on stage. The setters store their value and touch the dispatcher only while the layer runs;
 * otherwise onEnter() registers with whatever was stored.
 */
#include "scene/Layer.h"

#include "scene/Director.h"

namespace engine {

Ref<Layer> Layer::create() {
    auto layer = make<Layer>();
    return layer->init() ? layer : nullptr;
}

Layer::~Layer() { unregister(); }

bool Layer::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    // Scaling and rotation turn around the centre although the position places the lower-left
    // corner.
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregister();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reregister();
}

void Layer::setTouchPriority(int priority) {
    // Setting the same value again returns early, so the layer keeps its place among equals.
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    reregister();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    reregister();
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher::instance().addDelegate(this, touchMode_, touchPriority_, swallowsTouches_);
}

void Layer::reregister() {
    if (!touchEnabled_ || !isRunning()) return;
    unregister();
    // Goes through the virtual method, so a subclass's own registration is used here too.
    registerWithTouchDispatcher();
}

void Layer::unregister() { TouchDispatcher::instance().removeDelegate(this); }

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregister();
    Node::onExit();
}

}  // namespace engine
