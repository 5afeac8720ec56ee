#pragma once

#include <cstdint>
#include <set>

namespace standin::world {

// What a role has spent on: its alchemy exp and the alchemies and energy purchases of the day, the merchant's offers
// it bought from the current stock (by place), how often the stock was renewed (paid for or on the merchant's
// clock) and the server's second at which the merchant renews it next, 0 until the role first looks at the shop.
// The stand-in has one day.
struct SpendRecord {
    int alchemyExp = 0;
    int alchemiesToday = 0;
    int energyBuysToday = 0;
    std::set<int> mysteryBought;
    int mysteryRefreshes = 0;
    std::int64_t mysteryStockAt = 0;
};

}  // namespace standin::world
