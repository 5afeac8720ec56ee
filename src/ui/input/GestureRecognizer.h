#pragma once

#include <functional>
#include <vector>

#include "core/Geometry.h"
#include "core/Object.h"

namespace engine {
class Touch;
}

// Tells a one-finger pan, a two-finger pinch and a short tap apart, and gives the pan's translation and velocity and
// the pinch's scale, in window coordinates. A gesture keeps the number of fingers it started with: a gesture begun
// with two fingers and classified with one is none.
class GestureRecognizer : public engine::Object {
public:
    enum Gesture { kNone = 0, kPan = 1, kPinch = 2, kTap = 3 };
    static constexpr float kTapMaxSquaredDistance = 20;
    static constexpr float kTapMaxSeconds = 0.2f;
    static constexpr double kVelocityWindowSeconds = 0.2;
    using Clock = std::function<double()>;
    using Touches = std::vector<engine::Touch*>;

    // The clock gives seconds; the time of day by default.
    explicit GestureRecognizer(Clock clock = {});

    // Nothing for null touches.
    void initWithTouches(const Touches* touches);
    int calcGestureType(const Touches* touches);
    // As calcGestureType; with withTap a short, small one-finger movement answers kTap (not stored).
    int calcGestureTypeExt(const Touches* touches, bool withTap);
    int getGestureType() const { return type_; }
    engine::Point getPanTransation() const { return translation_; }
    // The translation over the time since the start; (0, 0) from kVelocityWindowSeconds on, and for no time at all.
    engine::Point getPanVelocity() const;
    float getPinchScale() const;

    // -1 unless there are exactly two touches.
    static float distanceOf(const Touches* touches);

private:
    int type_ = kNone;
    int startCount_ = 0;
    engine::Point start_;
    engine::Point translation_;
    float startDistance_ = 0;
    float currentDistance_ = 0;
    double startTime_ = 0;
    Clock clock_;
};
