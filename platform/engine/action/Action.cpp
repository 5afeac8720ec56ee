/*
 * Tracks an action's target and turns frame times into the progress passed to update();
 * startWithTarget() must come before step(), since it resets that progress.
 */
#include "action/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { originalTarget_ = target_ = target; }

void Action::stop() { target_ = nullptr; }

void ActionInterval::initWithDuration(float duration) { setDuration(duration); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    // The first step after a start ignores dt, so update() sees 0 before any time counts; with no
    // duration it gets 1 at once.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    const float duration = getDuration();
    const float t = duration > 0 ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
    if (duration <= 0) elapsed_ = 0;
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    done_ = true;
    update(1);
}

}  // namespace engine
