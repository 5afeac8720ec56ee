#pragma once

#include "action/Action.h"

namespace engine {

// Runs an inner action with its progress bent by a curve. The inner action is started and stopped with this one.
class EaseAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

protected:
    void initWithAction(FiniteTimeAction* action, float rate);
    virtual float ease(float t) const = 0;
    Ref<FiniteTimeAction> inner_;
    float rate_ = 1;
};

// Starts slowly: progress t becomes t^rate.
class EaseIn : public EaseAction {
public:
    static Ref<EaseIn> create(FiniteTimeAction* action, float rate);
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

protected:
    float ease(float t) const override;
};

// Ends slowly: progress t becomes t^(1/rate).
class EaseOut : public EaseAction {
public:
    static Ref<EaseOut> create(FiniteTimeAction* action, float rate);
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

protected:
    float ease(float t) const override;
};

// Slow at both ends: the first half is an ease-in and the second its mirror image.
class EaseInOut : public EaseAction {
public:
    static Ref<EaseInOut> create(FiniteTimeAction* action, float rate);
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

protected:
    float ease(float t) const override;
};

}  // namespace engine
