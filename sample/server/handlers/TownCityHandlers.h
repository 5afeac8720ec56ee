#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// Entering a town: the city (1044), which names the city file of the builder, lists the player's mission states and
// carries the online reward the role waits for, the sample union's town (1157) with its buildings, and the missions
// the player has received (1045). Entering a town makes it the player's last city.
void addTownCityHandlers(CommandRouter& router);

}  // namespace standin
