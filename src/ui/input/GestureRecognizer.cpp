/*
 * Classifies touches by comparing them with a recorded start. initWithTouches must come first, as
 * it stores the finger count, the time, and the point or finger distance that later calls measure
 * against. The calc methods refresh the translation or the current distance, which getPanVelocity
 * and getPinchScale then read.
 */
#include "ui/input/GestureRecognizer.h"

#include <cmath>

#include "app/util/TimeUtil.h"
#include "core/Log.h"
#include "input/Touch.h"

GestureRecognizer::GestureRecognizer(Clock clock)
    : clock_(clock ? std::move(clock) : Clock([] { return TimeUtil::currentTimeSecond(); })) {}

float GestureRecognizer::distanceOf(const Touches* touches) {
    // Lets callers pass any list: null, a wrong count or a null touch gives -1, which no real
    // distance can be.
    if (!touches || touches->size() != 2 || !(*touches)[0] || !(*touches)[1]) return -1;
    const engine::Point a = (*touches)[0]->getLocationInView(), b = (*touches)[1]->getLocationInView();
    return std::hypot(a.x - b.x, a.y - b.y);
}

void GestureRecognizer::initWithTouches(const Touches* touches) {
    if (!touches) return;
    startCount_ = static_cast<int>(touches->size());
    engine::logDebug("touch Num=%d", startCount_);
    if (startCount_ == 1 && touches->front()) start_ = touches->front()->getLocationInView();
    if (startCount_ == 2) startDistance_ = distanceOf(touches);
    startTime_ = clock_();
}

int GestureRecognizer::calcGestureType(const Touches* touches) {
    type_ = kNone;
    const int count = touches ? static_cast<int>(touches->size()) : 0;
    if (count == 1 && startCount_ == 1 && touches->front()) {
        translation_ = touches->front()->getLocationInView() - start_;
        type_ = kPan;
    } else if (count == 2 && startCount_ == 2) {
        currentDistance_ = distanceOf(touches);
        type_ = kPinch;
    }
    return type_;
}

int GestureRecognizer::calcGestureTypeExt(const Touches* touches, bool withTap) {
    const int count = touches ? static_cast<int>(touches->size()) : 0;
    if (!withTap || count != 1 || startCount_ != 1 || !touches->front()) return calcGestureType(touches);
    // On this path the answer is only returned, and type_ stays kNone.
    type_ = kNone;
    translation_ = touches->front()->getLocationInView() - start_;
    const float squared = translation_.x * translation_.x + translation_.y * translation_.y;
    const auto elapsed = static_cast<float>(clock_() - startTime_);
    engine::logDebug("dis=%f timeDelta=%f", squared, elapsed);
    // Compares squares, which saves the root: after 0.1 seconds a move of (3, 3) gives 18 and is a
    // tap, while (4, 3) gives 25 and is a pan.
    return squared < kTapMaxSquaredDistance && elapsed < kTapMaxSeconds ? kTap : kPan;
}

engine::Point GestureRecognizer::getPanVelocity() const {
    const double elapsed = clock_() - startTime_;
    // The default clock is the time of day, which can be set back, so negative times are caught
    // along with zero. A translation of (30, 0) after 0.1 seconds gives (300, 0).
    if (elapsed >= kVelocityWindowSeconds || elapsed <= 0) return engine::Point(0, 0);
    const auto dt = static_cast<float>(elapsed);
    return engine::Point(translation_.x / dt, translation_.y / dt);
}

// Fingers going from 100 to 150 apart give 1.5. The current distance is set only by
// calcGestureType, so that has to run first.
float GestureRecognizer::getPinchScale() const { return startDistance_ == 0 ? 1 : currentDistance_ / startDistance_; }
