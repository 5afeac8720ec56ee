#pragma once

#include <vector>

#include "action/Action.h"

namespace engine {

// Runs actions one after another. An action is started when the sequence reaches it and finished (given progress
// 1 and stopped) before the next one starts, so instant actions inside run exactly once, even when a long frame
// passes several of them. Null entries are skipped.
class Sequence : public ActionInterval {
public:
    static Ref<Sequence> create(std::vector<Ref<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;
    // The reversed actions in the opposite order; null when one of them has no reverse.
    Ref<FiniteTimeAction> reverse() const override;

private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions side by side; it lasts as long as the longest. Each finishes once, when its own duration is over.
class Spawn : public ActionInterval {
public:
    static Ref<Spawn> create(std::vector<Ref<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs an action a number of times in a row; the action is restarted from the node's state at each round.
class Repeat : public ActionInterval {
public:
    static Ref<Repeat> create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    Ref<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned round_ = 0;
    bool innerRunning_ = false;
};

// Runs an action again and again until stopped. Time left over at the end of a round goes to the next one.
class RepeatForever : public Action {
public:
    static Ref<RepeatForever> create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    Ref<RepeatForever> clone() const;
    Ref<RepeatForever> reverse() const;
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    Ref<ActionInterval> inner_;
};

}  // namespace engine
