/*
 * Remembers the latest touch position and, when the touch ends, logs it both on the screen and on
 * the battle map.
 */
#include "devtools/battle/TouchLayer.h"

#include "battle/world/Camera.h"
#include "core/Log.h"
#include "input/Touch.h"

engine::Ref<TouchLayer> TouchLayer::create() {
    auto layer = engine::make<TouchLayer>();
    return layer->init() ? layer : nullptr;
}

void TouchLayer::onEnter() {
    Layer::onEnter();
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    // Enabling comes last, once the mode, priority and swallowing are set.
    setTouchEnabled(true);
}

bool TouchLayer::onTouchBegan(engine::Touch* touch) {
    location_ = touch->getLocationInView();
    return true;
}

void TouchLayer::onTouchMoved(engine::Touch* touch) { location_ = touch->getLocationInView(); }

void TouchLayer::onTouchEnded(engine::Touch* touch) {
    location_ = touch->getLocationInView();
    engine::logDebug("Touch position (%f, %f)", location_.x, location_.y);
    // The camera's state at release counts, so one screen position can give different map points
    // after a move.
    const engine::Point onMap = Camera::instance().screenToMap(location_);
    engine::logDebug("Touch mapPoint (%f, %f)", onMap.x, onMap.y);
}
