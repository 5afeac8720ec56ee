#pragma once

#include <functional>
#include <optional>
#include <string>

#include "entry/EntryStage.h"
#include "support/journey/JourneyDriver.h"

class CCBPopupSelectPlayer;
namespace standin::world {
struct Role;
}

// The training field, the battle tutorial's chapter, played the way a new role is shown it.
namespace trainingfield {

// From the fight's start to the result screen, doing what the tutorial shows where it draws it: a tap on its first
// tip, a tap where the pointer over the hero's skill is drawn, a tap on the coin's tip, the hero carried as the
// hand shows, pressed where its first step is drawn and let go where its last is (first let go far beyond it and
// put back), the skill again, the map dragged as its hand swipes, the second carry; then nothing is touched until
// the team has won, a card is drawn and the result reached. The tutorial's funnel steps are checked on the way and
// the fight's screenshots taken, their names starting with `shots`. A slow reader reads each tip that waits for him
// `readingSeconds` before he does what it asks; the fight is still on when he does.
void playByItsPointers(journey::Driver& driver, const std::string& shots = "tutorial-fight-", int readingSeconds = 0);

// The fight played by its pointers up to the first carry; then nothing is touched. The other heroes clear the field
// while the first waits to be carried; at the cards no tip, pointer or hand of the tutorial is drawn, a card takes
// a tap and the result is reached.
void leaveTheFirstCarryWaiting(journey::Driver& driver);

// The registered role reads the elder's talk. The town tutorial is switched off: its road is the new-role
// journey's.
void readTheEldersTalk(journey::Driver& driver);

// The role walks to the captain and starts the training field, the first section of the chapter select, with the
// team as it stands, which `atTheTeam` may look at first.
void startTheTrainingField(journey::Driver& driver, const std::function<void(CCBPopupSelectPlayer&)>& atTheTeam = {});

// A new role, registered and saved by a first session that reads the elder's talk, is given the heroes `join` puts
// into its saved role and enters the town again in `session`, with the town tutorial switched off.
void enterWithHeroes(entrytest::EntryStage& stage, std::optional<journey::Driver>& session,
                     const std::function<void(standin::world::Role&)>& join);

}  // namespace trainingfield
