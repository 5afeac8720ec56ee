#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// Login (1001), role registration (1105), logout (1002), heartbeat (1005) and the character list (1012).
//
// An account is known by the outside-account token of its login when there is one, else by the device's MAC
// address. A token of this server's account service (login kind 4) must be one the service gave out; a channel session
// (kind 3) and tokens of other kinds are taken as they come, since the channel is not part of this server. After a
// login or registration the account service lists this server among the login's played servers. The token is never
// logged.
void addAccountHandlers(CommandRouter& router);

}  // namespace standin
