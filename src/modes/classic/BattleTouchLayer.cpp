/*
 * Passes touches on to a handler it holds weakly.
 */
#include "modes/classic/BattleTouchLayer.h"

engine::Ref<BattleTouchLayer> BattleTouchLayer::create() {
    auto layer = engine::make<BattleTouchLayer>();
    // A layer whose init fails is released here and the caller gets null.
    return layer->init() ? layer : nullptr;
}

bool BattleTouchLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchMode(engine::TouchMode::AllAtOnce);
    setTouchPriority(0);
    setTouchEnabled(true);
    return true;
}

void BattleTouchLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // The weak reference is read once into a local, so the check and the call use the same
    // pointer.
    if (engine::Layer* handler = handler_.get()) handler->onTouchesBegan(touches);
}

void BattleTouchLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (engine::Layer* handler = handler_.get()) handler->onTouchesMoved(touches);
}

void BattleTouchLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (engine::Layer* handler = handler_.get()) handler->onTouchesEnded(touches);
}
