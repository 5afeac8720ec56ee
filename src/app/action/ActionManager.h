#pragma once

#include <memory>

#include "app/action/Action.h"
#include "app/action/Queue.h"

class ActionListener;

// Carries actions from any thread to the running scene. Two queues, each under its own mutex: the network queue is
// drained first, then the general one. Received server replies use the general queue, so the network queue stays
// empty in practice. The manager owns an action from addAction until a scene has received it.
class ActionManager {
public:
    static ActionManager* instance();

    void addAction(std::unique_ptr<Action> action);
    void addAction(int type);
    void addNetworkAction(std::unique_ptr<Action> action);
    bool hasAction() const { return !actionQueue.empty(); }
    bool hasNetworkAction() const { return !networkActionQueue.empty(); }
    std::unique_ptr<Action> getFirstAction();
    std::unique_ptr<Action> getFirstNetworkAction();

    // Once a frame on the main thread: execute and offer every queued action. An action that no scene takes goes
    // to the back of its queue and ends that queue's drain for this frame; while the running scene is being
    // replaced, the actions wait in their queues for the next scene.
    void executeAllActions();
    // The running scene as a listener; null during a transition or with no scene.
    ActionListener* getCurrentListener() const;
    bool notifyActionDidExecute(Action* action);

private:
    using ActionQueue = Queue<std::unique_ptr<Action>>;
    void drain(ActionQueue& queue);

    ActionQueue actionQueue;
    ActionQueue networkActionQueue;
};
