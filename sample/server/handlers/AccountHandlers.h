#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// Login (1001), role registration (1105), logout (1002), heartbeat (1005) and the character list (1012).
//
// An account is known by the outside-account token of its login when there is one, else by the device's MAC
// address; the token is taken as it comes, since the account service that would vouch for it is not part of
// this server. The token is never logged.
void addAccountHandlers(CommandRouter& router);

}  // namespace standin
