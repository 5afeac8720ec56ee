#pragma once

#include <string>
#include <vector>

#include "support/journey/JourneyDriver.h"

// The town's services as a player goes through them in a round: each opened from its own control in the town (a
// button of the HUD's bars, its top row or panels, the leader head, the chat strip, the pet menu, the reminder list
// or an NPC), or by the tag of the HUD's dispatcher where the town shows no control for it (the check-in, the
// bosses), a cheap act where the service has one (a tab, a dialog's row, the union's buildings), and its close or
// back button, until the town stands as it stood before. The bench plays them in every round, so that a service that
// keeps something alive after it closes shows as growth between rounds.
namespace townservices {

// The names of the services a round goes through, in their order.
std::vector<std::string> names();

// Founds a union for the player from the union list of the town's union button, as a member's round goes through
// the union's town and its buildings, and comes back to the town; false with the reason when that cannot be done.
bool foundAUnion(journey::Driver& driver, std::string& reason);

// Opens, acts in and closes every service once, starting and ending in a town at rest; false with the reason (the
// service and what the screen showed) at the first that does not open or does not leave the town as it was.
bool visitEvery(journey::Driver& driver, std::string& reason);

}  // namespace townservices
