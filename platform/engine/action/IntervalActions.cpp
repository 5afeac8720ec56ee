/*
 * Actions that change a node's position, scale, rotation or opacity over time, plus a plain delay.
 * Where an action depends on the node's current state, startWithTarget() records it, and update()
 * then computes the value for progress t from that record, so starting must come before updating.
 * Moves re-read the position on every update and so add to outside changes, while the other
 * actions write absolute values over them. A clone is built from the creation parameters, not from
 * the state of a run, so it measures its own start.
 */
#include "action/IntervalActions.h"

#include <cmath>

#include "scene/Node.h"

namespace engine {

namespace {

// Rounds to the nearest step, so 0 to 255 at t = 0.5 gives 128. The clamp comes before the cast
// because t may lie outside 0..1: 255 to 0 at t = 1.2 gives -51, which would wrap to 205 instead
// of stopping at 0.
uint8_t opacityAt(float from, float to, float t) {
    const float value = from + (to - from) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

// --- move -------------------------------------------------------------------------------------------------------

Ref<MoveBy> MoveBy::create(float duration, const Point& delta) {
    auto action = make<MoveBy>();
    action->initWithDuration(duration);
    action->delta_ = delta;
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the same point, so the first update() counts only movement that happened after
    // the start.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    const Point current = target->getPosition();
    // Whatever moved the node since the last update shifts the start point as well. With a start
    // of 0 and a delta of 100, update(0.5) sets 50; if something else then moves the node to 70,
    // the start becomes 20 and update(1) sets 120.
    start_ = start_ + (current - previous_);
    previous_ = start_ + delta_ * t;
    target->setPosition(previous_);
}

Ref<FiniteTimeAction> MoveBy::clone() const { return MoveBy::create(getDuration(), delta_); }

Ref<FiniteTimeAction> MoveBy::reverse() const { return MoveBy::create(getDuration(), Point() - delta_); }

Ref<MoveTo> MoveTo::create(float duration, const Point& position) {
    auto action = make<MoveTo>();
    action->initWithDuration(duration);
    action->end_ = position;
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // MoveBy::update() does the moving, so an outside push is kept here too: going from 40 to 100
    // gives a delta of 60, and a push of 10 on the way ends the move at 110, not at 100.
    delta_ = end_ - target->getPosition();
}

Ref<FiniteTimeAction> MoveTo::clone() const { return MoveTo::create(getDuration(), end_); }

// --- scale ------------------------------------------------------------------------------------------------------

Ref<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto action = make<ScaleTo>();
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

// Start and delta stay fixed for the run, so a scale set from outside is overwritten by the next
// update.
void ScaleTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    target->setScaleX(startX_ + deltaX_ * t);
    target->setScaleY(startY_ + deltaY_ * t);
}

Ref<FiniteTimeAction> ScaleTo::clone() const { return ScaleTo::create(getDuration(), endX_, endY_); }

Ref<ScaleBy> ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

Ref<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto action = make<ScaleBy>();
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // For this class endX_ and endY_ hold factors, not final scales, so the deltas the base class
    // has just computed are replaced. A start of 2 with a factor of 3 gives a delta of 4 and ends
    // at 6. The base call must come first because it records the start scale.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

Ref<FiniteTimeAction> ScaleBy::clone() const { return ScaleBy::create(getDuration(), endX_, endY_); }

Ref<FiniteTimeAction> ScaleBy::reverse() const {
    // A factor of 0 has no inverse, so there is no reverse action and callers must be ready for
    // null. Otherwise a factor of 4 is undone by 0.25.
    if (endX_ == 0 || endY_ == 0) return nullptr;
    return ScaleBy::create(getDuration(), 1 / endX_, 1 / endY_);
}

// --- rotate -----------------------------------------------------------------------------------------------------

Ref<RotateTo> RotateTo::create(float duration, float degrees) {
    auto action = make<RotateTo>();
    action->initWithDuration(duration);
    action->end_ = degrees;
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod keeps the sign, so 370 becomes 10 and -370 becomes -10.
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = end_ - start_;
    // From 350 to 10 the difference is -340, which becomes +20: the node turns on to 370, the same
    // direction as 10, rather than back through almost a full circle.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (Node* target = getTarget()) target->setRotation(start_ + delta_ * t);
}

Ref<FiniteTimeAction> RotateTo::clone() const { return RotateTo::create(getDuration(), end_); }

Ref<RotateBy> RotateBy::create(float duration, float degrees) {
    auto action = make<RotateBy>();
    action->initWithDuration(duration);
    action->delta_ = degrees;
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The angle is taken as it is, without a modulo, and the delta is not shortened, so turning by
    // 720 makes two full turns.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* target = getTarget()) target->setRotation(start_ + delta_ * t);
}

Ref<FiniteTimeAction> RotateBy::clone() const { return RotateBy::create(getDuration(), delta_); }

Ref<FiniteTimeAction> RotateBy::reverse() const { return RotateBy::create(getDuration(), -delta_); }

// --- fade -------------------------------------------------------------------------------------------------------

Ref<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    auto action = make<FadeTo>();
    action->initWithDuration(duration);
    action->end_ = opacity;
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* target = getTarget()) target->setOpacity(opacityAt(start_, end_, t));
}

Ref<FiniteTimeAction> FadeTo::clone() const { return FadeTo::create(getDuration(), end_); }

Ref<FadeIn> FadeIn::create(float duration) {
    auto action = make<FadeIn>();
    action->initWithDuration(duration);
    return action;
}

// Nothing is read from the node, so a half-transparent one jumps to the computed value at the
// first update.
void FadeIn::update(float t) {
    if (Node* target = getTarget()) target->setOpacity(opacityAt(0, 255, t));
}

Ref<FiniteTimeAction> FadeIn::clone() const { return FadeIn::create(getDuration()); }

Ref<FiniteTimeAction> FadeIn::reverse() const { return FadeOut::create(getDuration()); }

Ref<FadeOut> FadeOut::create(float duration) {
    auto action = make<FadeOut>();
    action->initWithDuration(duration);
    return action;
}

void FadeOut::update(float t) {
    if (Node* target = getTarget()) target->setOpacity(opacityAt(255, 0, t));
}

Ref<FiniteTimeAction> FadeOut::clone() const { return FadeOut::create(getDuration()); }

Ref<FiniteTimeAction> FadeOut::reverse() const { return FadeIn::create(getDuration()); }

// --- delay ------------------------------------------------------------------------------------------------------

Ref<DelayTime> DelayTime::create(float duration) {
    auto action = make<DelayTime>();
    action->initWithDuration(duration);
    return action;
}

Ref<FiniteTimeAction> DelayTime::clone() const { return DelayTime::create(getDuration()); }

}  // namespace engine
