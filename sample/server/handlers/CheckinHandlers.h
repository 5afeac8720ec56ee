#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The daily check-in: the month's calendar (1143) and a check-in (1144, type 1 signs today, type 2 takes the reward
// for five days signed in a row). The calendar is the server's current month (GameState::today) with the grid's
// first cell numbered from the month before. A sign pays today's weekday reward, coins and team experience; the
// row's reward pays gems; each raises the role's currency, and the reply carries the rewards with the new calendar.
void addCheckinHandlers(CommandRouter& router);

}  // namespace standin
