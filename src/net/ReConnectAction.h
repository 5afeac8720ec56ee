#pragma once

#include "app/action/Action.h"

// Posted once by the connection when the server has gone away; on the main thread it hides the busy indicator and
// starts the reconnect. The scenes that take it start counting towards the reconnecting toast. Executed again when
// no scene took it, which starts the reconnect afresh.
class ReConnectAction : public Action {
public:
    ReConnectAction();
    void execute() override;
};
