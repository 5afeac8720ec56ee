/*
 * Combines actions into one and hands each inner action its share of the progress. For Sequence,
 * Spawn and Repeat, ActionInterval::step() turns time into update(t), and they convert t into
 * local progress, calling start, update and stop on their inner actions but not step().
 * RepeatForever has no total duration, so it forwards step() and restarts its inner action itself.
 * An inner update may stop the whole action, which clears the target; the loops therefore check
 * the target again before going on.
 */
#include "action/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"

namespace engine {

namespace {

std::vector<Ref<FiniteTimeAction>> withoutNulls(std::vector<Ref<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](const Ref<FiniteTimeAction>& a) { return !a; });
    return actions;
}

std::vector<Ref<FiniteTimeAction>> cloneAll(const std::vector<Ref<FiniteTimeAction>>& actions) {
    std::vector<Ref<FiniteTimeAction>> copies;
    for (const auto& a : actions) copies.push_back(a->clone());
    return copies;
}

// Reverses each action; empty when one of them cannot be reversed.
std::vector<Ref<FiniteTimeAction>> reverseAll(const std::vector<Ref<FiniteTimeAction>>& actions) {
    std::vector<Ref<FiniteTimeAction>> reversed;
    for (const auto& a : actions) {
        Ref<FiniteTimeAction> r = a->reverse();
        if (!r) return {};
        reversed.push_back(r);
    }
    return reversed;
}

}  // namespace

// --- sequence ---------------------------------------------------------------------------------------------------

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteTimeAction>> actions) {
    auto sequence = make<Sequence>();
    sequence->actions_ = withoutNulls(std::move(actions));
    float duration = 0;
    for (const auto& a : sequence->actions_) duration += a->getDuration();
    sequence->initWithDuration(duration);
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the action in progress needs a stop: earlier ones were stopped as they finished, and
    // later ones have not started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float now = t * getDuration();
    float begin = 0;
    // Adds up the finished actions, so begin is the time at which the current one starts.
    for (size_t i = 0; i < current_; ++i) begin += actions_[i]->getDuration();
    // With durations 1, 0 and 2, t = 0.5 is time 1.5: the first action ends, the instant one
    // starts, gets 1 and stops, and the third receives (1.5 - 1) / 2 = 0.25.
    while (current_ < actions_.size()) {
        Node* target = getTarget();
        if (!target) return;  // stopped from inside one of the actions
        FiniteTimeAction* action = actions_[current_].get();
        const float duration = action->getDuration();
        // Progress that falls back before the current action leaves it untouched; finished actions
        // are not reopened.
        if (t < 1 && now < begin) return;
        if (!currentStarted_) {
            action->startWithTarget(target);
            currentStarted_ = true;
        }
        // At t = 1 this branch is skipped, so the remaining actions are finished whatever rounding
        // did to now.
        if (t < 1 && duration > 0 && now < begin + duration) {
            action->update((now - begin) / duration);
            return;
        }
        action->update(1);
        action->stop();
        currentStarted_ = false;
        begin += duration;
        ++current_;
    }
}

Ref<FiniteTimeAction> Sequence::clone() const { return Sequence::create(cloneAll(actions_)); }

Ref<FiniteTimeAction> Sequence::reverse() const {
    std::vector<Ref<FiniteTimeAction>> reversed = reverseAll(actions_);
    // reverseAll() returns an empty list on failure; comparing sizes tells that apart from an
    // empty sequence, which reverses to another empty one.
    if (reversed.size() != actions_.size()) return nullptr;
    std::reverse(reversed.begin(), reversed.end());
    return Sequence::create(std::move(reversed));
}

// --- spawn ------------------------------------------------------------------------------------------------------

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteTimeAction>> actions) {
    auto spawn = make<Spawn>();
    spawn->actions_ = withoutNulls(std::move(actions));
    float duration = 0;
    for (const auto& a : spawn->actions_) duration = std::max(duration, a->getDuration());
    spawn->initWithDuration(duration);
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // finished_ is empty until the first start, so a stop before that reaches no inner action.
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    }
    // Marking them all finished keeps a second stop() from stopping the inner actions again.
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * getDuration();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!getTarget()) return;  // stopped from inside one of the actions
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const float duration = action->getDuration();
        // With durations 1 and 2, t = 0.75 is time 1.5: the first action finishes and the second
        // gets 0.75.
        if (t < 1 && duration > 0 && now < duration) {
            action->update(now / duration);
            continue;
        }
        // Set before update(1): if that call stops the spawn, Spawn::stop() skips this action and
        // only the stop below reaches it.
        finished_[i] = true;
        action->update(1);
        action->stop();
    }
}

Ref<FiniteTimeAction> Spawn::clone() const { return Spawn::create(cloneAll(actions_)); }

Ref<FiniteTimeAction> Spawn::reverse() const {
    std::vector<Ref<FiniteTimeAction>> reversed = reverseAll(actions_);
    if (reversed.size() != actions_.size()) return nullptr;
    return Spawn::create(std::move(reversed));
}

// --- repeat -----------------------------------------------------------------------------------------------------

Ref<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto repeat = make<Repeat>();
    repeat->inner_ = action;
    repeat->times_ = times;
    // With times 0 the duration is 0 and update() runs no round, so the action is done on its
    // first step.
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    round_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float rounds = t * static_cast<float>(times_);
    while (round_ < times_) {
        Node* target = getTarget();
        if (!target) return;  // stopped from inside the action
        if (!innerRunning_) {
            inner_->startWithTarget(target);
            innerRunning_ = true;
        }
        // With 3 times and t = 0.5, rounds is 1.5: round 0 sees 1.5 and finishes, round 1 gets
        // 0.5. At t = 1 all rounds left are finished in this one call.
        const float local = rounds - static_cast<float>(round_);
        if (t < 1 && local < 1) {
            inner_->update(std::max(local, 0.0f));
            return;
        }
        inner_->update(1);
        inner_->stop();
        innerRunning_ = false;
        ++round_;
    }
}

Ref<FiniteTimeAction> Repeat::clone() const { return Repeat::create(inner_->clone(), times_); }

Ref<FiniteTimeAction> Repeat::reverse() const {
    Ref<FiniteTimeAction> reversed = inner_->reverse();
    return reversed ? Repeat::create(reversed, times_) : nullptr;
}

// --- repeat forever ---------------------------------------------------------------------------------------------

Ref<RepeatForever> RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto repeat = make<RepeatForever>();
    repeat->inner_ = action;
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = getTarget();
    if (!target) return;
    inner_->step(dt);
    if (!getTarget() || !inner_->isDone()) return;
    // Read before the restart, which sets elapsed back to 0. A 1 s action at 0.9 with dt 0.3
    // reaches 1.2, so 0.2 is left over.
    const float over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target);
    // The first step after a start ignores its dt; this zero step uses it up, so that the leftover
    // time counts in full.
    inner_->step(0);
    // One call restarts the action at most once; leftover time longer than a whole round stays in
    // the elapsed time and is carried on by the next step.
    if (over > 0) inner_->step(over);
}

Ref<RepeatForever> RepeatForever::clone() const {
    Ref<FiniteTimeAction> copy = inner_->clone();
    return RepeatForever::create(dynamic_cast<ActionInterval*>(copy.get()));
}

Ref<RepeatForever> RepeatForever::reverse() const {
    Ref<FiniteTimeAction> reversed = inner_->reverse();
    // The cast gives null when the inner action has no reverse or the reverse is not an interval,
    // and create() then returns null.
    return RepeatForever::create(dynamic_cast<ActionInterval*>(reversed.get()));
}

}  // namespace engine
