#pragma once

#include "core/Ref.h"

namespace engine {

class Node;

// A timed change of a node, run by the ActionRunner. An action may be kept and run again: startWithTarget() resets
// its progress.
class Action : public Object {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds; called once a frame while the action runs.
    virtual void step(float dt) {}
    // Applies progress t in [0, 1].
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

private:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // A new action that undoes this one; null for actions that have no reverse.
    virtual Ref<FiniteTimeAction> reverse() const { return nullptr; }
    // A fresh copy with the same parameters, for composite actions and reversal.
    virtual Ref<FiniteTimeAction> clone() const = 0;

private:
    float duration_ = 0;
};

// Progress over time: update() receives elapsed / duration, clamped to [0, 1].
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= getDuration(); }
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }

protected:
    void initWithDuration(float duration);

private:
    float elapsed_ = 0;
    bool firstTick_ = true;
};

// Done on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

private:
    bool done_ = false;
};

}  // namespace engine
