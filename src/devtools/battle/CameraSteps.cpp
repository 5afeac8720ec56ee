/*
 * Moves and zooms the one shared battle camera by fixed steps, so every scene that calls these
 * works on the same camera state.
 */
#include "devtools/battle/CameraSteps.h"

#include "battle/world/Camera.h"

namespace camerasteps {

namespace {
constexpr float kDistance = 200;
constexpr float kSpeed = 400;
constexpr float kZoomStep = 0.1f;
}  // namespace

// Distance and speed carry the same sign; 200 points at 400 a second take half a second.
void moveByX() { Camera::instance().move(kDistance, 0, {kSpeed, 0}); }

void negativeMoveByX() { Camera::instance().move(-kDistance, 0, {-kSpeed, 0}); }

void moveByY() { Camera::instance().move(0, kDistance, {0, kSpeed}); }

void negativeMoveByY() { Camera::instance().move(0, -kDistance, {0, -kSpeed}); }

void zoomIn() { Camera::instance().setZ(Camera::instance().getZ() + kZoomStep); }

void zoomOut() { Camera::instance().setZ(Camera::instance().getZ() - kZoomStep); }

}  // namespace camerasteps
