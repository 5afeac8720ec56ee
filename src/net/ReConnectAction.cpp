#include "net/ReConnectAction.h"

#include "app/action/ActionType.h"
#include "net/SocketManager.h"
#include "ui/view/ViewHelper.h"

ReConnectAction::ReConnectAction() : Action(ACTION_RECONNECT) {}

void ReConnectAction::execute() {
    ViewHelper::stopLoading();
    SocketManager::instance()->reConnect();
}
