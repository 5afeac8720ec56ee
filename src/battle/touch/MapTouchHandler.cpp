/*
 * Drags the battle camera with the finger. A touch start records the camera position and makes a
 * recognizer, moves place the camera relative to that start, and the end passes a leftover speed
 * on to the camera. Without a recognizer, moves and ends do nothing.
 */
#include "battle/touch/MapTouchHandler.h"

#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"

MapTouchHandler& MapTouchHandler::instance() {
    static MapTouchHandler handler;
    return handler;
}

bool MapTouchHandler::canMapTouch() const {
    const World* world = World::instance();
    return !world->isStoryMode() && !(world->getFreezeTimer() > 0);
}

void MapTouchHandler::mapTouchesBegan(const Touches& touches) {
    if (!canMapTouch()) return;
    Camera& camera = Camera::instance();
    camera.stopMove();
    gestureRecognizer_ = engine::make<GestureRecognizer>(clock_);
    gestureRecognizer_->initWithTouches(&touches);
    startX_ = camera.getX();
    startY_ = camera.getY();
}

void MapTouchHandler::mapTouchesMoved(const Touches& touches) {
    if (!canMapTouch() || !gestureRecognizer_) return;
    if (gestureRecognizer_->calcGestureType(&touches) != GestureRecognizer::kPan) return;
    Camera& camera = Camera::instance();
    const engine::Point pan = gestureRecognizer_->getPanTransation();
    const float z = camera.getZ();
    // The offset counts from the recorded start, so moves do not add up, and is divided by the
    // camera's z: a pan of 100 at z 2 shifts x by 50.
    camera.setX(startX_ - pan.x / z);
    camera.setY(canMoveCameraY_ ? startY_ - pan.y / z : startY_);
    camera.checkBound();
}

void MapTouchHandler::mapTouchesEnded(const Touches& /*touches*/) {
    if (!gestureRecognizer_) return;
    // A touch that ends while the world stands still keeps its gesture.
    if (World::instance()->getFreezeTimer() > 0) return;
    if (gestureRecognizer_->getGestureType() == GestureRecognizer::kPan) {
        const engine::Point v = gestureRecognizer_->getPanVelocity();
        // Just the sideways speed survives: 500 gives a fling of 200, with y at 0.
        flingVelocity_ = {static_cast<float>(kFlingFactor * static_cast<double>(v.x)), 0};
        Camera::instance().moveByVelocity(flingVelocity_);
    }
    gestureRecognizer_ = nullptr;
}
