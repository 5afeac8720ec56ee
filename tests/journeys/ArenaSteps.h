#pragma once

#include <string>

#include "ccb/pvp/CCBPVPResult.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "support/journey/JourneyDriver.h"

// The steps the arena's journeys share.
namespace arenajourney {

// The replay takes some seconds of game time; a frame is a sixtieth of one.
inline constexpr int kReplayFrames = 60 * 60;

// The arena popup of the town, its fight view and the fight's result banner; null while not up.
CCBPopupPVPMain* arena(const journey::Driver& driver);
CCBPVPView* fight(const journey::Driver& driver);
CCBPVPResult* result(const journey::Driver& driver);

// From the arena, opened as its NPC opens it, the challenge of the ranked player of the name, as her row shows her,
// to the team choice; and the same challenge through the team choice's start to the fight.
void chooseTheTeamAgainst(journey::Driver& driver, const std::string& name);
void challenge(journey::Driver& driver, const std::string& name);
// The same for Fiora, the player just above a new one.
void chooseTheTeamAgainstFiora(journey::Driver& driver);
void challengeFiora(journey::Driver& driver);

}  // namespace arenajourney
