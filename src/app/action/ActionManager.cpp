/*
 * Takes actions out of the two queues, runs them and passes them to the running scene. For each
 * action drain calls execute, checks isDropped and offers the rest through notifyActionDidExecute,
 * whose false result sends the action back to its queue.
 */
#include "app/action/ActionManager.h"

#include "app/action/ActionListener.h"
#include "core/Log.h"
#include "scene/Director.h"
#include "scene/Scene.h"

std::string Action::toString() const { return "type=" + std::to_string(type); }

ActionManager* ActionManager::instance() {
    static ActionManager manager;
    return &manager;
}

void ActionManager::addAction(std::unique_ptr<Action> action) {
    if (action) actionQueue.push(std::move(action));
}

void ActionManager::addAction(int type) { addAction(std::make_unique<Action>(type)); }

void ActionManager::addNetworkAction(std::unique_ptr<Action> action) {
    if (action) networkActionQueue.push(std::move(action));
}

std::unique_ptr<Action> ActionManager::getFirstAction() { return actionQueue.readAndPop().value_or(nullptr); }

std::unique_ptr<Action> ActionManager::getFirstNetworkAction() {
    engine::logDebug("============== getFirstNetworkAction: size = %d", static_cast<int>(networkActionQueue.size()));
    return networkActionQueue.readAndPop().value_or(nullptr);
}

void ActionManager::executeAllActions() {
    drain(networkActionQueue);
    drain(actionQueue);
}

void ActionManager::drain(ActionQueue& queue) {
    // A scene being replaced takes no more actions: a reply to what the next scene asked while it was being built
    // may come before the switch, and would be lost to the scene on its way out.
    while (!engine::Director::instance().getNextScene()) {
        // The loop looks for a next scene again before each action, as the last one may have asked
        // for a change. Actions pushed to this queue meanwhile run in the same drain.
        std::unique_ptr<Action> action = queue.readAndPop().value_or(nullptr);
        if (!action) return;
        action->execute();
        if (action->isDropped()) continue;
        if (!notifyActionDidExecute(action.get())) {
            queue.push(std::move(action));
            // Without this return the loop would take the same action again and again while no
            // listener is there.
            return;
        }
    }
}

ActionListener* ActionManager::getCurrentListener() const {
    return dynamic_cast<ActionListener*>(engine::Director::instance().getRunningScene());
}

bool ActionManager::notifyActionDidExecute(Action* action) {
    ActionListener* listener = getCurrentListener();
    if (!listener) {
        engine::log("notifyActionDidExecute: listerner is nil");
        return false;
    }
    // drain deletes the action soon after this call, so a listener must not keep the pointer.
    listener->actionDidExecute(action);
    return true;
}
