/*
 * Builds a layer that takes touches in whole batches and forwards began, moved and ended batches
 * unchanged to its handler.
 */
#include "town/VillageTouchLayer.h"

#include "town/TouchHandlerPro.h"

engine::Ref<VillageTouchLayer> VillageTouchLayer::create(TouchHandlerPro* handler) {
    auto layer = engine::make<VillageTouchLayer>(handler);
    // A layer whose init() fails is released here and the caller gets null, so the result needs
    // checking.
    return layer->init() ? layer : nullptr;
}

bool VillageTouchLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchMode(engine::TouchMode::AllAtOnce);
    setTouchPriority(0);
    setTouchEnabled(true);
    return true;
}

void VillageTouchLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (handler_) handler_->touchBegan(touches);
}

void VillageTouchLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (handler_) handler_->touchMoved(touches);
}

void VillageTouchLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (handler_) handler_->touchEnded(touches);
}
