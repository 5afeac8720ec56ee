/*
 * Stops the current scene's loading state, then has SocketManager replace its connector and arm
 * the tries; connecting itself happens later, in doReConnectLogic.
 */
#include "net/ReConnectAction.h"

#include "app/action/ActionType.h"
#include "app/scene/SceneServices.h"
#include "net/SocketManager.h"

ReConnectAction::ReConnectAction() : Action(ACTION_RECONNECT) {}

void ReConnectAction::execute() {
    SceneServices::current().stopLoading();
    SocketManager::instance()->reConnect();
}
