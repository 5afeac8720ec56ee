#pragma once

#include "ccb/lucky/CCBFragmentGetView.h"
#include "support/journey/JourneyDriver.h"

// The steps the lucky-box journeys share.
namespace luckyjourney {

// The open lucky-box screen of the town, or null.
CCBFragmentGetView* drawScreen(const journey::Driver& driver);
// The screen's section of a box, or null.
CCBFragmentSection* sectionOf(const CCBFragmentGetView* screen, int boxId);
// Through the open reveal: each card is waited for, a celebration closed with its back button, OK tapped where it
// shows, until the reveal has gone; the screenshot (when named) once every card is filed, and the detail screenshot
// (when named) the first time a card's detail line shows under it.
void confirmEveryCard(journey::Driver& driver, const char* shot, const char* detailShot = nullptr);
// A tap on open ground sends the leader walking.
void expectTheTownWalks(journey::Driver& driver);

}  // namespace luckyjourney
