#pragma once

#include <string>

#include "support/journey/JourneyDriver.h"

// The training field, the battle tutorial's chapter, played the way a new role is shown it.
namespace trainingfield {

// From the fight's start to the result screen, doing what the tutorial shows: a tap on its first tip, the hero's
// skill where the pointer stands, a tap on the coin's tip, the hero carried to the mark (first dropped too far and
// put back), the skill again, the map dragged to its mark, the second carry; then the fight is won by the team,
// a card drawn and the result reached. The tutorial's funnel steps are checked on the way and the fight's
// screenshots taken, their names starting with `shots`.
void playByItsPointers(journey::Driver& driver, const std::string& shots = "tutorial-fight-");

}  // namespace trainingfield
