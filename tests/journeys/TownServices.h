#pragma once

#include <string>
#include <vector>

#include "support/game/TownServiceTable.h"
#include "support/journey/JourneyDriver.h"

// The town's services as a player opens them, each from its own control of the town HUD: a button of the bars
// (opened from the menu button first), of the pet menu, of the top panels or of the chat strip, the postman, a row
// of the reminder list, or the title's developer button after a logout. A service whose control the town does not
// show (a site still locked, a reward that is not due) is asked for through the HUD's dispatcher by the tag its
// control carries, which is what the control does; the dispatcher then shows the service or its refusal. So are
// the user info of the leader head and the arena, whose control is the last row of the warden's dialog.
namespace townservices {

// Opens the service from its control, as above. The developer menu logs out by the settings and opens the menu from
// the title (the developer build must be on). False when neither its control nor its tag can open it.
bool open(journey::Driver& driver, const Service& service);

// Whether the busy indicator stands over the running scene, taking the player's touches.
bool busyShown(const journey::Driver& driver);

// Whether the running scene is one of the developer menu's, which speaks to no game server.
bool inDeveloperMenu(const journey::Driver& driver);

enum class Back { Town, Title, Stuck };

// From wherever the player stands after a service (a popup over another, the board game, the world map, the union's
// or a boss's town, the developer menu) back to the town the tour started in with nothing open, the way a player
// goes: the topmost back or close button each time, and the boss or union town's own back button. The developer
// menu goes back to the title, a test scene by its own back button, where the caller logs in again. Stuck, with
// what the screen shows, when neither is reached so.
Back backToTown(journey::Driver& driver, int homeVillageId, std::string& where);

}  // namespace townservices
