#pragma once

#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "ui/input/GestureRecognizer.h"

namespace engine {
class Touch;
}

// The camera pan of a battle: a one-finger swipe moves the camera sideways with the finger and a quick one lets it
// drift on. While a map gesture is recorded no unit can be picked; a touch that ends while the world is frozen keeps
// its gesture recorded.
class MapTouchHandler {
public:
    using Touches = std::vector<engine::Touch*>;
    static constexpr double kFlingFactor = 0.4;

    static MapTouchHandler& instance();

    bool hasTouched() const { return gestureRecognizer_ != nullptr; }
    // Not in story mode and not frozen.
    bool canMapTouch() const;
    void mapTouchesBegan(const Touches& touches);
    void mapTouchesMoved(const Touches& touches);
    void mapTouchesEnded(const Touches& touches);
    void cancelCurTouch() { gestureRecognizer_ = nullptr; }

    GestureRecognizer* getGestureRecognizer() const { return gestureRecognizer_.get(); }
    void setGestureRecognizer(GestureRecognizer* gesture) { gestureRecognizer_ = gesture; }
    bool getCanMoveCameraY() const { return canMoveCameraY_; }
    void setCanMoveCameraY(bool can) { canMoveCameraY_ = can; }
    engine::Point getFlingVelocity() const { return flingVelocity_; }
    // The gestures' clock; a test may give its own.
    void setClock(GestureRecognizer::Clock clock) { clock_ = std::move(clock); }

private:
    MapTouchHandler() = default;

    engine::Ref<GestureRecognizer> gestureRecognizer_;
    bool canMoveCameraY_ = false;
    float startX_ = 0;
    float startY_ = 0;
    engine::Point flingVelocity_;
    GestureRecognizer::Clock clock_;
};
