#pragma once

#include "modes/boss/BossTown.h"

// The boss modes' view of the current town: the town model and its leader.
class VillageBossTown : public BossTown {
public:
    Kind kind() override;
    void setTownId(int townId) override;
    void reloadTables() override;
    void layLeaderDown() override;
    void raiseLeader() override;
};
