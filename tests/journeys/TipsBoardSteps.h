#pragma once

#include <string>

#include "support/journey/JourneyDriver.h"

// The steps that go somewhere by the tips board.
namespace tipsjourney {

// The tips board from the town's top row, its second catalogue, and the go button of the tip of that name, scrolled
// into the list's view and tapped where it stands.
void goByTheTipsBoard(journey::Driver& driver, const std::string& name);

}  // namespace tipsjourney
