#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The player's team: saving the three fighters and three reserves (1019). A team is taken when every job in it is
// one of the role's characters, none stands twice, at least one fights, and every filled place is open to the role;
// the characters then carry their new team status and position. The unlock command (1048) opens a team place.
void addTeamHandlers(CommandRouter& router);

}  // namespace standin
