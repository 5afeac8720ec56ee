/*
 * Each action here does its whole work in one update(), which ignores the progress value and,
 * where it changes the node, does nothing without a target. CallFunc also carries state between
 * runs: startWithTarget() takes a strong reference to the object and update() gives it up.
 */
#include "action/InstantActions.h"

#include "scene/Node.h"

namespace engine {

Ref<Place> Place::create(const Point& position) {
    auto action = make<Place>();
    action->position_ = position;
    return action;
}

void Place::update(float) {
    if (Node* target = getTarget()) target->setPosition(position_);
}

Ref<FiniteTimeAction> Place::clone() const { return Place::create(position_); }

Ref<Show> Show::create() { return make<Show>(); }

void Show::update(float) {
    if (Node* target = getTarget()) target->setVisible(true);
}

Ref<FiniteTimeAction> Show::clone() const { return Show::create(); }

Ref<FiniteTimeAction> Show::reverse() const { return Hide::create(); }

Ref<Hide> Hide::create() { return make<Hide>(); }

void Hide::update(float) {
    if (Node* target = getTarget()) target->setVisible(false);
}

Ref<FiniteTimeAction> Hide::clone() const { return Hide::create(); }

Ref<FiniteTimeAction> Hide::reverse() const { return Show::create(); }

Ref<CallFunc> CallFunc::create(std::function<void()> function) { return create(nullptr, std::move(function)); }

Ref<CallFunc> CallFunc::create(Object* holder, std::function<void()> function) {
    return createWithSender(holder, [function = std::move(function)](Node*) {
        // The wrapper itself is never empty, so the test in update() cannot catch an empty
        // function; it has to be tested here.
        if (function) function();
    });
}

Ref<CallFunc> CallFunc::createWithSender(Function function) { return createWithSender(nullptr, std::move(function)); }

Ref<CallFunc> CallFunc::createWithSender(Object* holder, Function function) {
    auto action = make<CallFunc>();
    action->hasHolder_ = holder != nullptr;
    action->watched_ = holder;
    action->held_ = holder;
    action->function_ = std::move(function);
    return action;
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    // The first run still has the reference from creation; later runs take a new one here, which
    // stays null if the object has died.
    if (hasHolder_ && !held_) held_ = watched_.get();
}

void CallFunc::update(float) {
    // The function may stop this action or drop the last other reference to it.
    Ref<CallFunc> keep(this);
    // Moving the reference out keeps the object alive through the call, yet leaves the action
    // holding nothing afterwards.
    Ref<Object> holder = std::move(held_);
    if (hasHolder_ && !holder) return;  // its object died between runs
    if (function_) function_(getTarget());
}

Ref<FiniteTimeAction> CallFunc::clone() const {
    auto copy = createWithSender(watched_.get(), function_);
    // If the object is already dead, the factory got null and recorded no holder. Copying the flag
    // makes the copy skip its call too, instead of running the function on a dead object.
    copy->hasHolder_ = hasHolder_;
    return copy;
}

Ref<RemoveSelf> RemoveSelf::create() { return make<RemoveSelf>(); }

void RemoveSelf::update(float) {
    if (Node* target = getTarget()) target->removeFromParent(true);
}

Ref<FiniteTimeAction> RemoveSelf::clone() const { return RemoveSelf::create(); }

}  // namespace engine
