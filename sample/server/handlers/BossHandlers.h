#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The boss modes. The world boss (1096 to 1104): the Frost Dragon of Frostfell, whose other fighters the stand-in
// plays itself: each boss info (1098) finds the boss some HP lower, each damage poll (1103) brings two of their hits,
// and the ranking names two of the arena's players above the role. A fight's result (1100) takes the role's damage
// from the boss and starts a cool-down of 15 seconds, which runs on the server's clock, also while the role is away,
// each poll taking at least five seconds off it, or is cleared for the town's 20 gems (1104). The event's town closes
// half an hour after the event opened, however often the role leaves and comes back; the first join after that opens
// the next. The single boss (1982 to 1986): the Warlord of the Warlord Keep, whose HP only the role's own results
// lower. Both send their boss's monster, values and weapon as boss data, with two start delays for the section's two
// spawn channels, and a burn of either (1099, 1985) takes the price its town shows, in hearts or in gems.
void addBossHandlers(CommandRouter& router);

}  // namespace standin
