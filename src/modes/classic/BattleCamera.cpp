/*
 * Applies a battle camera's offset and zoom to the matrix stack and converts screen positions back
 * to map positions.
 */
#include "modes/classic/BattleCamera.h"

#include "render/MatrixStack.h"

BattleCamera& BattleCamera::instance() {
    static BattleCamera camera;
    return camera;
}

void BattleCamera::cameraGLBegin() const {
    auto& stack = engine::MatrixStack::instance();
    stack.push();
    stack.translate(-x_, -y_, 0);
    stack.scale(z_, z_, 0);
}

void BattleCamera::cameraGLEnd() const { engine::MatrixStack::instance().pop(); }

// Undoes the zoom and offset: with x_ 100 and z_ 2, screen 50 is map 75.
engine::Point BattleCamera::screenToMap(engine::Point p) const { return {(p.x + x_) / z_, (p.y + y_) / z_}; }

engine::Rect BattleCamera::getViewRect() const {
    return {x_ / z_, y_ / z_, screenSize_.width / z_, screenSize_.height / z_};
}
