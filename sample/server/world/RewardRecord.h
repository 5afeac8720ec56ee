#pragma once

#include <map>
#include <set>

namespace standin::world {

// A role's standing rewards: the catalogue rewards it has taken (by reward id) and its achievements (id to status:
// 0 open, 1 finished and not taken, 2 taken). The online rewards and level packs live in the role's status; they
// start when the role first opens its rewards.
struct RewardRecord {
    bool started = false;
    std::set<int> takenPromotions;
    std::map<int, int> achievements;
};

}  // namespace standin::world
