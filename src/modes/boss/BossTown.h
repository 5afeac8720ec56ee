#pragma once

#include <memory>

// The town as the boss modes see it: which kind of town the player is in, the leader they lay down during the
// cool-down and raise after it, and the tables the town is to read again once the boss's rows replaced some. The
// town installs it when the game starts; without one the player is in no boss town and nothing is changed.
class BossTown {
public:
    enum Kind { kOtherTown, kWorldBossTown, kSingleBossTown };

    virtual ~BossTown() = default;

    static void install(std::unique_ptr<BossTown> town);
    // The installed town, or null.
    static BossTown* installed();

    virtual Kind kind() = 0;
    // The normal town to load on the way back.
    virtual void setTownId(int townId) = 0;
    // The town reads its tables again before it is shown next.
    virtual void reloadTables() = 0;
    virtual void layLeaderDown() = 0;
    // Stands the leader up with the revival's flash.
    virtual void raiseLeader() = 0;
};
