#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The developer cheat command (999): its code names what to change, and the stand-in does it to the role as the
// name says (the commands are in DebugHeroes.cpp and DebugProgress.cpp). What the game shows of the change reaches
// it before the answer, as the player status and the characters' record. "resetData" starts the role over. Every
// answer is an English text that names the command and its numbers and says what was done, or why nothing was; a
// code this server does not know is answered so and logged.
void addDebugHandlers(CommandRouter& router);

}  // namespace standin
