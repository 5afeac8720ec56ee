/*
 * Changes the pace of an inner action without changing its duration. The outer action keeps the
 * time; update() passes t through ease() and hands the result to the inner action, whose own
 * step() is not used. With a positive rate the curves map 0 to 0 and 1 to 1, so only the way
 * between start and end differs.
 */
#include "action/EaseActions.h"

#include <cmath>

namespace engine {

void EaseAction::initWithAction(FiniteTimeAction* action, float rate) {
    // The action is used here without a check, so each create() has to reject null first.
    initWithDuration(action->getDuration());
    inner_ = action;
    rate_ = rate;
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t) { inner_->update(ease(t)); }

Ref<EaseIn> EaseIn::create(FiniteTimeAction* action, float rate) {
    if (!action) return nullptr;
    auto ease = make<EaseIn>();
    ease->initWithAction(action, rate);
    return ease;
}

// At rate 2, t = 0.5 gives 0.25, a slow start; rate 1 is linear.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

Ref<FiniteTimeAction> EaseIn::clone() const { return EaseIn::create(inner_->clone(), rate_); }

Ref<FiniteTimeAction> EaseIn::reverse() const {
    Ref<FiniteTimeAction> reversed = inner_->reverse();
    // Rate 2 becomes 0.5, which turns the slow start into a fast one: t = 0.5 now gives about
    // 0.71.
    return reversed ? EaseIn::create(reversed, 1 / rate_) : nullptr;
}

Ref<EaseOut> EaseOut::create(FiniteTimeAction* action, float rate) {
    if (!action) return nullptr;
    auto ease = make<EaseOut>();
    ease->initWithAction(action, rate);
    return ease;
}

float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }

Ref<FiniteTimeAction> EaseOut::clone() const { return EaseOut::create(inner_->clone(), rate_); }

Ref<FiniteTimeAction> EaseOut::reverse() const {
    Ref<FiniteTimeAction> reversed = inner_->reverse();
    return reversed ? EaseOut::create(reversed, 1 / rate_) : nullptr;
}

Ref<EaseInOut> EaseInOut::create(FiniteTimeAction* action, float rate) {
    if (!action) return nullptr;
    auto ease = make<EaseInOut>();
    ease->initWithAction(action, rate);
    return ease;
}

float EaseInOut::ease(float t) const {
    const float doubled = t * 2;
    // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The halves mirror each other, so
    // reverse() can keep the rate.
    if (doubled < 1) return 0.5f * std::pow(doubled, rate_);
    return 1 - 0.5f * std::pow(2 - doubled, rate_);
}

Ref<FiniteTimeAction> EaseInOut::clone() const { return EaseInOut::create(inner_->clone(), rate_); }

Ref<FiniteTimeAction> EaseInOut::reverse() const {
    Ref<FiniteTimeAction> reversed = inner_->reverse();
    return reversed ? EaseInOut::create(reversed, rate_) : nullptr;
}

}  // namespace engine
