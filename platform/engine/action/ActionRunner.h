#pragma once

#include <cstddef>
#include <memory>

#include "core/Ref.h"

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes, once a frame after the scheduler. Holds the actions, not their targets: a node
// removes its actions when it dies. Actions may be added and removed, and targets removed from the tree, from inside
// a step. An action runs on one node at a time: running it on a second node while it runs on the first is refused
// with a log line (a clone runs anywhere).
class ActionRunner {
public:
    // Made before main (see Director.cpp), so that it outlives every singleton whose nodes stop their actions as they
    // die at exit.
    static ActionRunner& instance();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    size_t numberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    // Drops every action; an action that held the last reference to a node lets it go, and the node stops its own.
    // The director's end does this at exit.
    void removeAll();
    bool empty() const;

private:
    struct Impl;
    ActionRunner();
    ~ActionRunner();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
