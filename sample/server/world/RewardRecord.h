#pragma once

#include <map>
#include <set>

namespace standin::world {

// A role's standing rewards: the catalogue rewards it has taken (by reward id), its achievements (id to status; only
// 2, taken, is kept for good, as finished follows from the progress), the fights it has won and the kills that count
// towards an achievement (by achievement id). The online rewards and level packs live in the role's status; they
// start when the role first opens its rewards.
struct RewardRecord {
    bool started = false;
    std::set<int> takenPromotions;
    std::map<int, int> achievements;
    int fightsWon = 0;
    std::map<int, int> kills;
};

}  // namespace standin::world
