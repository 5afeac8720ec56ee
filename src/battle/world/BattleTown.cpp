/*
 * Asks the current world's rules on every call, so nothing is cached here.
 */
#include "battle/world/BattleTown.h"

#include "battle/world/FightRules.h"
#include "battle/world/World.h"

TOWN_KIND battleTownKind() { return World::instance()->rules().townKind(); }
