#pragma once

#include <set>

namespace standin::world {

// What a role has spent on: its alchemy exp and the alchemies and energy purchases of the day, the merchant's offers
// it bought from the current stock (by place) and how often it paid to renew the stock. The stand-in has one day.
struct SpendRecord {
    int alchemyExp = 0;
    int alchemiesToday = 0;
    int energyBuysToday = 0;
    std::set<int> mysteryBought;
    int mysteryRefreshes = 0;
};

}  // namespace standin::world
