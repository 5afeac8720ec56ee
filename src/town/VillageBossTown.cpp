/*
 * Lets the boss modes read and change the current town; each call goes straight to the Village
 * singleton, so no state is kept here. The leader calls do nothing while the town has no leader.
 */
#include "town/VillageBossTown.h"

#include "town/Village.h"
#include "town/VillagePlayer.h"

BossTown::Kind VillageBossTown::kind() {
    switch (Village::instance()->getVillageType()) {
        case Village::kWorldBossVillage:
            return kWorldBossTown;
        case Village::kSingleBossVillage:
            return kSingleBossTown;
        default:
            return kOtherTown;
    }
}

void VillageBossTown::setTownId(int townId) { Village::instance()->setVillageId(townId); }

void VillageBossTown::reloadTables() { Village::instance()->setNeedReloadTable(true); }

void VillageBossTown::layLeaderDown() {
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->changeState(VillagePlayer::kStateDead);
}

void VillageBossTown::raiseLeader() {
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) {
        // Ends the kStateDead set by layLeaderDown before the revive effect plays.
        leader->changeState(VillagePlayer::kStateStand);
        leader->playReviveSpr();
    }
}
