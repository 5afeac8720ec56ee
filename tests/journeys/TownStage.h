#pragma once

#include <functional>
#include <string>
#include <vector>

#include "entry/EntryStage.h"
#include "support/journey/JourneyDriver.h"
#include "world/GameState.h"

namespace engine {
class Layer;
class Node;
}  // namespace engine

// Helpers of the town journeys: the game from its first start against the stand-in server, logged in as a guest
// with the sample role and walked into the town the way a player gets there.
namespace townjourney {

// From the first scene through the title to the guest login and the server pick, which logs in. The stand-in gives
// every account the sample role, so no registration comes between.
void loginAsGuest(journey::Driver& driver);
// The login, then the town loading up to the running town scene.
void enterTown(journey::Driver& driver);

// For a stage whose server makes new accounts register: the guest login, the role registration screen (the gender
// of the button named, a man unless told, tapped at once under the screen's tip, and the drawn name), the opening
// seen until its skip button shows and skipped, and the town loading up to the running town scene. The registration
// marks the role new, so the town greets it with the elder's first-meeting talk.
void registerAndEnterTown(journey::Driver& driver, const char* genderButton = "bt_man");
// Its part after the guest's login has gone out.
void registerTheGuestAndEnterTown(journey::Driver& driver, const char* genderButton = "bt_man");

// Closes what lies over the scene as a player does: the popup that takes the touches first, by its own close, back
// or cancel control (the one drawn on top of its others), until none is left and the town's HUD, where there is one,
// takes touches again. A popup that offers no such control, or that stays open after a few taps on it, fails the test
// with its name: a player could not get past it. The team line-up, which keeps its last fighter, gets one back from
// its list first.
void closePopups(journey::Driver& driver);

// The popups that take every touch over the running scene (and the layers that do so without being popups: the help
// page, a draw's celebration), in the order a touch reaches them: the first takes it. The busy indicator and the
// touch cover, which go by themselves, are not among them.
std::vector<engine::Layer*> popupsOnTop(const journey::Driver& driver);

// Whether the node is a shown popup's control that closes or leaves it: an enabled button whose name speaks of
// closing, going back, cancelling or leaving, or a button without a name titled so.
bool isCloseControl(const engine::Node* node);

// The last shown close control in drawing order below the node (see isCloseControl): of a popup, the one drawn
// over its others, which a player taps first. Null when there is none.
engine::Node* topmostCloseControl(engine::Node* node);

// The close control of the popup on top once it shows (a celebration shows its back button when it has played), or
// null when none shows in a while or the popup is no longer on top by then.
engine::Node* awaitCloseControl(journey::Driver& driver, engine::Layer* popup);

// Where the node is the team line-up, taps the first card of its list, which puts that fighter back into the team;
// false where it is not or shows no card.
bool putAFighterBack(journey::Driver& driver, engine::Node* lineUp);

// The popup's class, and the name it was given, for a failure message.
std::string popupName(const engine::Node& popup);

// From the town by touch to the captain's chapter select, shown with no busy indicator left.
void openChapters(journey::Driver& driver);

// From the town: Captain Ilse's chapter select, the section's sweep badge, one round swept by the start button and
// shown, and the sweep closed by its close button.
void sweepOnce(journey::Driver& driver, int sectionId);

// From the town by touch to a fight: the captain's chapter select, Meadow Path's info, the team line-up as
// it stands and its fight button, up to the battle's HUD.
void enterChapterFight(journey::Driver& driver);

// Whether no touch cover lies over the running scene: the one the HUD holds while its bars slide in or out, which
// takes every touch, has gone.
bool uncovered(const journey::Driver& driver);

// What the screen shows, for a failure message: the running scene's class, whether the busy indicator is up, the
// toasts, and the names of the visible named nodes.
std::string describeScreen(const journey::Driver& driver);

// The ids of the commands the server received, in arrival order.
std::vector<int> receivedCommands(entrytest::EntryStage& stage);

// The commands among `wanted` in the order the server received them, each as often as it came.
std::vector<int> receivedAmong(entrytest::EntryStage& stage, const std::vector<int>& wanted);

// Changes the role of the account that last sent a command with a session on the stage's server, as a journey sets
// up what the game is to find there; false when no such account is known.
bool changeRole(entrytest::EntryStage& stage, const std::function<void(standin::world::Role&)>& change);

// Whether the tutorial's analytics reported the step, given as "Step_nnn=name".
bool sentGuideEvent(const std::string& step);

// Ends the session and empties the town, so that the next journey starts logged out.
using entrytest::endSession;

}  // namespace townjourney
