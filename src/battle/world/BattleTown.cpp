#include "battle/world/BattleTown.h"

#include "town/Village.h"

TOWN_KIND battleTownKind() {
    const int type = Village::instance()->getVillageType();
    return type == TOWN_KIND_WORLD_BOSS || type == TOWN_KIND_SINGLE_BOSS ? static_cast<TOWN_KIND>(type)
                                                                         : TOWN_KIND_NORMAL;
}
