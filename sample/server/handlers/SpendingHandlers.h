#pragma once

#include <optional>

#include "standin/CommandRouter.h"

namespace standin {

// Gem spends and the shops. Alchemy (1527 status, 1528 one or a group of alchemies) and energy purchases (1534
// status, 1535 a purchase) are limited per day by the role's VIP level as the sample's limit table has it, and
// refused without the gems. The travelling merchant (1014 with shop -1) offers six goods that change with each
// paid renewal (its price asked with 1056 kind 1, paid with 1055 kind 1) and on its own clock, which starts at the
// role's first look and renews the stock every 3725 seconds, also while the role is away; its reply tells the seconds
// left. The smith's shop (1014 with shop 5) offers four. A purchase (1015) names the shop and the place, is refused
// for an unknown shop, a sold place, a merchant's stock that was renewed since it was shown, short coins or gems or a
// full bag, and pays from the role for the offer's items, which go into the bag. Every change of
// currencies is pushed as the player status before its reply.
void addSpendingHandlers(CommandRouter& router);

// The merchant's paid renewal (1055 of kind 1), which the refresh command of the rewards hands on.
std::optional<Reply> renewMysteryShop(RequestContext& context);

}  // namespace standin
