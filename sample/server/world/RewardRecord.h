#pragma once

#include <cstdint>
#include <map>
#include <set>

namespace standin::world {

// A role's standing rewards: the catalogue rewards it has taken (by reward id), its achievements (id to status; only
// 2, taken, is kept for good, as finished follows from the progress), the fights it has won and the kills that count
// towards an achievement (by achievement id). The online rewards and level packs live in the role's status; they
// start when the role first opens its rewards. The next online reward may be taken from the server's second
// onlineRewardAt (0: at once), of which the status tells the seconds left at each look.
struct RewardRecord {
    bool started = false;
    std::int64_t onlineRewardAt = 0;
    std::set<int> takenPromotions;
    std::map<int, int> achievements;
    int fightsWon = 0;
    std::map<int, int> kills;
};

}  // namespace standin::world
