#include "net/ReConnectAction.h"

#include "app/Pending.h"
#include "app/action/ActionType.h"
#include "net/SocketManager.h"

ReConnectAction::ReConnectAction() : Action(ACTION_RECONNECT) {}

void ReConnectAction::execute() {
    pending("ViewHelper::stopLoading");
    SocketManager::instance()->reConnect();
}
