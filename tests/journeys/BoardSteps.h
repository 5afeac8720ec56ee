#pragma once

#include "ccb/runnings/CCBRunnings.h"
#include "ccb/village/LeftViewCell.h"
#include "support/journey/JourneyDriver.h"

// The steps the board game's journeys share.
namespace boardjourney {

// The board of the running scene, or null.
CCBRunnings* boardView(const journey::Driver& driver);
// The sample town keeps the board's site closed below its level; this opens it at the first level, as a higher level
// would, so that the reminder list offers the board.
void openBoardSite();
// The board's cell of the town's reminder list, or null.
LeftViewCell* boardCell(const journey::Driver& driver);
// From the town: the site opened, the reminder list unfolded by its button, the board's cell tapped, and the board
// awaited with its status come.
void enterBoard(journey::Driver& driver);

}  // namespace boardjourney
