/*
 * Moves the view by changing its offset and zoom, then derives from them the map rectangle it
 * shows. The placement calls set the offset at once, while the move, drift and zoom calls only
 * store a velocity and a goal that update then works off frame by frame. The conversions read the
 * same offset, zoom and map height, so the map and screen sizes, and the visual area for the
 * limits, have to be set before any of this gives useful numbers.
 */
#include "battle/world/Camera.h"

#include <algorithm>

#include "core/Log.h"
#include "render/MatrixStack.h"
#include "ui/sprite/SpriteCamera.h"

namespace {
// The speed of a timed horizontal move that was given no time: it arrives within one 1/30-second frame.
constexpr float kShortestMove = 1.0f / 30.0f;

// The sprites that follow the camera draw their map points through the one camera.
const bool spritesFollowTheCamera = [] {
    // Runs during static initialisation; the bool exists only to make that happen. The camera is
    // fetched inside the callback, so it is not created before a sprite first needs it.
    sprite_camera::install([](engine::Point p) { return Camera::instance().toDraw(p); });
    return true;
}();
}  // namespace

Camera& Camera::instance() {
    static Camera camera;
    return camera;
}

// Undoes mapToScreen. With map height 1000, offset (200, 100) and zoom 2, screen centre (533, 320)
// gives map (366.5, 790), and mapToScreen brings that back to (533, 320).
engine::Point Camera::screenToMap(engine::Point p) const {
    return {(p.x + x_) / z_, mapHeight() - ((kDesignHeight - p.y) + y_) / z_};
}

engine::Point Camera::mapToScreen(engine::Point p) const {
    return {z_ * p.x - x_, (y_ + kDesignHeight) - (mapHeight() - p.y) * z_};
}

engine::Point Camera::mapToDraw(engine::Point p) const { return {p.x, mapHeight() - p.y}; }

engine::Point Camera::screenToDraw(engine::Point p) const { return {p.x, screenSize_.height - p.y}; }

engine::Point Camera::toDraw(engine::Point p) const {
    if (cameraMode_ == CAMERA_MODE_MAP) return mapToDraw(p);
    if (cameraMode_ == CAMERA_MODE_SCREEN) return screenToDraw(p);
    return p;
}

// Pushes a matrix that cameraGLEnd pops, so the two must be called in pairs. The scale comes after
// the translation so that the offset itself is not zoomed.
void Camera::cameraGLBegin() const {
    auto& stack = engine::MatrixStack::instance();
    stack.push();
    stack.translate(-x_, -y_, 0);
    stack.scale(z_, z_, 0);
}

void Camera::cameraGLEnd() const { engine::MatrixStack::instance().pop(); }

// The rectangle is in unzoomed map units with y at its top edge. For a 1066 by 640 screen, map
// height 1000, offset (200, 100) and zoom 2, it starts at (100, 630) and measures 533 by 320.
// Whoever changes offset or zoom through the setters must call this before reading the rectangle.
void Camera::updateViewRect() {
    viewRect_ =
        engine::Rect(x_ / z_, mapHeight() - (y_ + kDesignHeight) / z_, screenSize_.width / z_, screenSize_.height / z_);
}

engine::Rect Camera::getCameraAABB() const {
    return engine::Rect(viewRect_.minX(), viewRect_.minY(), viewRect_.maxX(), viewRect_.maxY());
}

void Camera::setMapCamera(float x0, float y0, float zoom) {
    x_ = x0;
    y_ = mapHeight() - (y0 + kDesignHeight);
    z_ = zoom;
    updateViewRect();
}

// Solves the offset that puts the point at the screen centre, then lets the limits push it back,
// so a point near an edge ends up off centre.
void Camera::focusAtMapPoint(engine::Point p) {
    x_ = p.x * z_ - kHalfDesignWidth;
    y_ = (mapHeight() - p.y) * z_ - kHalfDesignHeight;
    checkBound();
}

// Returns true when the view touches or passes a limit, which the moves use to stop that axis. A
// 2400 wide battle map has its area from 192 to 2208, so at zoom 1 a 1066 wide screen keeps x
// between 192 and 1142.
bool Camera::checkBoundX() {
    if (!needBoundCheck_) return false;
    if (x_ <= left_ * z_) {
        x_ = left_ * z_;
        return true;
    }
    if (x_ >= right_ * z_ - screenSize_.width) {
        x_ = right_ * z_ - screenSize_.width;
        return true;
    }
    return false;
}

bool Camera::checkBoundY() {
    if (!needBoundCheck_) return false;
    if (y_ <= 0) {
        y_ = 0;
        return true;
    }
    // The highest offset puts the view's top at the area's top: map height 1000 and top 96 give
    // 904 - 640 = 264 at zoom 1 on a 640 high screen.
    if (y_ >= (bottom_ - top_) * z_ - screenSize_.height) {
        y_ = (bottom_ - top_) * z_ - screenSize_.height;
        return true;
    }
    return false;
}

void Camera::checkBound() {
    checkBoundX();
    checkBoundY();
    updateViewRect();
}

void Camera::limitToBattleArea(engine::Size mapSize) {
    left_ = kBattleSideMargin;
    right_ = mapSize.width - kBattleSideMargin;
    top_ = kBattleTopMargin;
    bottom_ = mapSize.height;
}

void Camera::startMove(engine::Point v, int type) {
    velocity_ = v;
    moveType_ = type;
    moving_ = true;
}

void Camera::finishMove() {
    moveType_ = MOVE_NONE;
    moving_ = false;
}

void Camera::move(float dx, float dy, engine::Point v) {
    target_ = {dx + x_, dy + y_};
    startMove(v, MOVE_TO_TARGET);
}

void Camera::moveCameraToX(float tx, float seconds) {
    const float t = seconds == 0 ? kShortestMove : seconds;
    target_ = {tx, y_};
    // The move stops where the view's x is z·tx - 533 (tx is the map x brought to the screen centre), and x advances
    // by the velocity times z: this velocity gets it there in t, from either side.
    const float arrival = z_ * tx - kHalfDesignWidth;
    // Divided by the zoom because updateMoveToPosition multiplies by it. At zoom 1 from x 200, tx
    // 1000 and 2 seconds give (467 - 200) / 2 = 133.5 per second.
    startMove({(arrival - x_) / (z_ * t), 0}, MOVE_TO_TARGET);
    engine::logDebug("moveCameraToX x= %f, %f, v = %f", tx, x_, velocity_.x);
}

void Camera::moveTo(engine::Point mapPoint, engine::Point v) {
    engine::logDebug("moveTo %f,%f %f,%f", mapPoint.x, mapPoint.y, v.x, v.y);
    target_ = {mapPoint.x, mapHeight() - mapPoint.y};
    startMove(v, MOVE_TO_TARGET);
}

void Camera::focusAtMapPointWithVelocity(engine::Point p, engine::Point v) {
    target_ = p;
    startMove(v, MOVE_TO_TARGET);
}

void Camera::moveByVelocity(engine::Point v) { startMove(v, MOVE_DRIFT); }

void Camera::stopMove() {
    moveType_ = MOVE_NONE;
    updateViewRect();
    moving_ = false;
}

void Camera::zoomWith(float zoom, float duration) {
    zoomV_ = (zoom - z_) / duration;
    targetZoomZ_ = zoom;
    zoomMode_ = ZOOM_RUNNING;
    // Remembers the map point under the screen centre, which updateZoom keeps there while the zoom
    // changes.
    focus_ = screenToMap({kHalfDesignWidth, kHalfDesignHeight});
    engine::logDebug("mapPoint=%f,%f v=%f deltaZ=%f", focus_.x, focus_.y, zoomV_, zoom - z_);
}

void Camera::update(float dt) {
    if (moveType_ == MOVE_TO_TARGET)
        updateMoveToPosition(dt);
    else if (moveType_ == MOVE_DRIFT)
        updateMoveByVelocity(dt);
    else if (zoomMode_ == ZOOM_RUNNING)
        updateZoom(dt);
    updateViewRect();
}

void Camera::updateMoveToPosition(float dt) {
    x_ += dt * velocity_.x * z_;
    y_ += dt * velocity_.y * z_;
    if (checkBoundX()) velocity_.x = 0;
    if (checkBoundY()) velocity_.y = 0;
    if (checkReachTarget()) {
        engine::logDebug("camera stop!");
        finishMove();
    }
    if (velocity_.x == 0 && velocity_.y == 0) finishMove();
    updateViewRect();
}

// The sign of the velocity tells from which side the goal is approached, so an overshoot is pulled
// back onto it. An axis without velocity cannot arrive, and arrival on one axis is enough to end
// the move.
bool Camera::checkReachTarget() {
    const float ax = z_ * target_.x - kHalfDesignWidth;
    const float ay = z_ * target_.y;
    bool arrived = false;
    if ((velocity_.x > 0 && x_ >= ax) || (velocity_.x < 0 && x_ <= ax)) {
        velocity_.x = 0;
        x_ = ax;
        arrived = true;
    }
    if ((velocity_.y > 0 && y_ >= ay) || (velocity_.y < 0 && y_ <= ay)) {
        velocity_.y = 0;
        y_ = ay;
        arrived = true;
    }
    return arrived;
}

void Camera::updateMoveByVelocity(float dt) {
    velocity_.x = static_cast<float>(static_cast<double>(velocity_.x) * kDriftDecay);
    velocity_.y = static_cast<float>(static_cast<double>(velocity_.y) * kDriftDecay);
    // Subtracted, so the view slides against the velocity and the map appears to move with it.
    x_ -= velocity_.x * dt * z_;
    y_ -= velocity_.y * dt * z_;
    if (checkBoundX()) velocity_.x = 0;
    if (checkBoundY()) velocity_.y = 0;
    if (velocity_.x == 0 && velocity_.y == 0) finishMove();
    updateViewRect();
}

void Camera::updateZoom(float dt) {
    const float delta = zoomV_ * dt;
    float nz = delta + z_;
    engine::logDebug("deltaz=%f z=%f", delta, z_);
    // Stops on the exact target when a step would pass it, in either direction.
    if ((zoomV_ > 0 && nz > targetZoomZ_) || (zoomV_ < 0 && nz < targetZoomZ_)) {
        nz = targetZoomZ_;
        zoomMode_ = ZOOM_NONE;
    }
    z_ = nz;
    // The offset is solved again for each new zoom, otherwise the picture would grow from the
    // map's lower-left corner instead of the focus.
    x_ = focus_.x * z_ - kHalfDesignWidth;
    y_ = (mapHeight() - focus_.y) * z_ - kHalfDesignHeight;
}
