#pragma once

#include "standin/CommandRouter.h"
#include "world/TownCrowd.h"

namespace standin {

// Town position sync: the own player's position upload (1041), the other players' positions (1049) and their infos
// (1060). The other players are the sample crowd, which walks a leg each poll; the own player is never listed.
void addTownSyncHandlers(CommandRouter& router);

// The crowd the handlers answer from; tests read what was uploaded.
world::TownCrowd& townCrowd();

}  // namespace standin
