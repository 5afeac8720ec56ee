#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The developer cheat command (999): its code names what to change. "addMoney" and "addGemNum" add their first
// number to the role's coins or gems (a negative number is refused) and push the new player status; every other
// code is answered with a text saying this server does not offer it. Each answer's message names what was done.
void addDebugHandlers(CommandRouter& router);

}  // namespace standin
