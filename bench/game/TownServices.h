#pragma once

#include <string>
#include <vector>

#include "support/journey/JourneyDriver.h"

// The town's services as a player goes through them in a round: each opened from its own control in the town (a
// button of the HUD's bars, its top row or panels, the leader head, the chat strip, the pet menu or an NPC), a cheap
// act where the service has one (a tab, a dialog's row), and its close or back button, until the town stands as it
// stood before. The bench plays them in every round, so that a service that keeps something alive after it closes shows
// as growth between rounds.
namespace townservices {

// The names of the services a round goes through, in their order.
std::vector<std::string> names();

// Opens, acts in and closes every service once, starting and ending in a town at rest; false with the reason (the
// service and what the screen showed) at the first that does not open or does not leave the town as it was.
bool visitEvery(journey::Driver& driver, std::string& reason);

}  // namespace townservices
