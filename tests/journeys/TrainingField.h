#pragma once

#include <string>

#include "support/journey/JourneyDriver.h"

// The training field, the battle tutorial's chapter, played the way a new role is shown it.
namespace trainingfield {

// From the fight's start to the result screen, doing what the tutorial shows where it draws it: a tap on its first
// tip, a tap where the pointer over the hero's skill is drawn, a tap on the coin's tip, the hero carried as the
// hand shows, pressed where its first step is drawn and let go where its last is (first let go far beyond it and
// put back), the skill again, the map dragged as its hand swipes, the second carry; then nothing is touched until
// the team has won, a card is drawn and the result reached. The tutorial's funnel steps are checked on the way and
// the fight's screenshots taken, their names starting with `shots`.
void playByItsPointers(journey::Driver& driver, const std::string& shots = "tutorial-fight-");

// The fight played by its pointers up to the first carry; then nothing is touched. The other heroes clear the field
// while the first waits to be carried; at the cards no tip, pointer or hand of the tutorial is drawn, a card takes
// a tap and the result is reached.
void leaveTheFirstCarryWaiting(journey::Driver& driver);

}  // namespace trainingfield
