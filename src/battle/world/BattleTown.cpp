#include "battle/world/BattleTown.h"

#include "app/Pending.h"

TOWN_KIND battleTownKind() {
    pending("Village::getVillageType");
    return TOWN_KIND_NORMAL;
}
