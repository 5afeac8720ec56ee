#pragma once

#include <functional>

#include "action/Action.h"
#include "core/Geometry.h"

namespace engine {

// Sets the position at once.
class Place : public ActionInstant {
public:
    static Ref<Place> create(const Point& position);
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;

private:
    Point position_;
};

class Show : public ActionInstant {
public:
    static Ref<Show> create();
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Ref<Hide> create();
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;
};

// Calls a function once, with the node that runs the action. The forms that take an object keep it alive while the
// call is pending (from creation, and again from each new run, until the call), so a screen that closes while its
// callback is pending is still there when it is called. Between runs of a kept action the object is only watched:
// a kept action does not keep its object alive, and a run after the object died calls nothing.
class CallFunc : public ActionInstant {
public:
    using Function = std::function<void(Node* sender)>;

    static Ref<CallFunc> create(std::function<void()> function);
    static Ref<CallFunc> create(Object* holder, std::function<void()> function);
    // Same, for a function that wants the node running the action.
    static Ref<CallFunc> createWithSender(Function function);
    static Ref<CallFunc> createWithSender(Object* holder, Function function);
    template <class T>
    static Ref<CallFunc> create(T* target, void (T::*method)()) {
        return create(target, [target, method] { (target->*method)(); });
    }
    template <class T>
    static Ref<CallFunc> create(T* target, void (T::*method)(Node*)) {
        return createWithSender(target, [target, method](Node* sender) { (target->*method)(sender); });
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override { return clone(); }

private:
    bool hasHolder_ = false;
    Weak<Object> watched_;
    Ref<Object> held_;
    Function function_;
};

// Removes the node from its parent with clean-up. The node stays alive until the end of the frame.
class RemoveSelf : public ActionInstant {
public:
    static Ref<RemoveSelf> create();
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override { return clone(); }
};

}  // namespace engine
