#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Geometry.h"
#include "entry/EntryStage.h"
#include "support/journey/JourneyDriver.h"
#include "world/GameState.h"

class CCBFragmentSection;
namespace engine {
class Node;
}
namespace standin::world {
struct Role;
}

// The town tutorial as a new role meets it: its steps' pointers, followed by tapping exactly where they point, and
// the town road from the elder's first talk into the training field and back, which the tutorial journeys share.
namespace tutorialroad {

// The step that runs.
int step();

// The node's box on the screen.
engine::Rect worldBox(const engine::Node* node);
void tapCentre(journey::Driver& driver, const engine::Node* node);

// The step runs, with no request awaiting its reply and no busy indicator, and the screen has had a moment to rest.
bool settled(journey::Driver& driver, int expected);
// A layout step's tips window waits for its "next" button, which stands where the game drew it: the screenshot, a
// tap at the button, and the step that follows comes.
void tapNext(journey::Driver& driver, int expected, int next, const std::string& name);

// The town with no dialog, busy indicator or touch cover over it.
bool townAtRest(journey::Driver& driver);

// Where the town tutorial's pointer has come to rest, as drawn in the last frame; (-1, -1) while it flies, or
// without a pointer drawn.
engine::Point pointer();

// The step runs, its pointer has come to rest on the screen over the node that is to take the tap (when one is
// named), and the tap goes exactly there, after the screenshot.
void tapThePointer(journey::Driver& driver, int expected, const char* target, const std::string& shot);
// As tapThePointer, for a node that shares its name with others.
void tapThePointerOn(journey::Driver& driver, int expected, const engine::Node* target, const std::string& shot);

// The town tutorial's hand as drawn in the last frame: where its fingertip is and the way from the tip back up the
// finger, a unit vector; empty while the hand flies or is not drawn.
struct Hand {
    engine::Point tip;
    engine::Point back;
};
std::optional<Hand> hand();
// The screen rectangle the town tutorial's hand covers as drawn in the last frame; empty while it flies or is not
// drawn.
std::optional<engine::Rect> handPicture();
// Through the hand's bob its picture leaves the node's box free, so that what the node says stays readable beside
// the finger; a failure names the node as `what`.
void expectTheHandLeaves(journey::Driver& driver, const engine::Node* node, const std::string& what);
// The hand over a lucky box's draw button leaves the button's title, the box's line and its price readable.
void expectTheHandLeavesTheBox(journey::Driver& driver, const CCBFragmentSection& box);

// A hand is on its target when the target, kept kFingerEdge inside its edges, holds the fingertip and the point
// kFingerSlack up the finger from it: a player who taps the finger's end as he sees it hits the target.
constexpr float kFingerEdge = 6;
constexpr float kFingerSlack = 12;

// The hand bobs along its finger, about kFingerSlack back and forth; it is judged where its fingertip reaches
// furthest, so that the fingertip drawn at any moment of the bob lies between that tip and the point kFingerSlack up
// the finger. kBobFrames hold the sprite arrow's bob and the pulsing image's four pictures. Empty when no hand is
// drawn meanwhile.
constexpr int kBobFrames = 24;
std::optional<Hand> handAtFullReach(journey::Driver& driver);

// The step runs and its hand rests on the node that is to take the tap; the screenshot, then the tap goes where the
// fingertip is drawn.
void tapTheFingertip(journey::Driver& driver, int expected, const engine::Node* target, const std::string& shot);

// As tapTheFingertip, then the step that follows comes (or none remains) while the replies it waits for come in.
void followTheFingertip(journey::Driver& driver, int expected, const engine::Node* target, int next,
                        const std::string& shot);

// The bag's slot that holds the bag lesson's pouch, or null.
const engine::Node* tutorialPouch(const journey::Driver& driver);

// The step comes within a few seconds, its pointer is tapped (after the screen has come to rest), and the next
// step follows (or none remains) while the replies it waits for come in.
void follow(journey::Driver& driver, int expected, const char* target, int next, const std::string& shot);

// From a fight's start: the fight played to its end, the first reward card picked, the result saved as resultShot
// and closed, and the town at rest again.
void winTheFight(journey::Driver& driver, const std::string& resultShot);

// Taps through the NPC's lines until the dialog waits for nothing more.
void readDialog(journey::Driver& driver);
// In an open dialog: the mission's row, its lines, then the button that takes or hands it in.
void actOnMission(journey::Driver& driver, int missionId);

// For a role that has just entered the town: the elder's first-meeting talk read to its end; then the first step
// points at the mission button, whose tip stands clear of the chat strip, and every other touch is refused.
void meetTheElder(journey::Driver& driver, const std::string& shots);

// From the elder's talk: the pointer at the mission button, the first mission taken from Old Tobin and handed in
// to Mara, the captain's chapter select pointing at the training field, its section info pointing at the team,
// which, with no second hero yet, sends the player to the pub; the pub's lesson; the captain's training field
// again, whose team points at its second place's unlock, its confirm and the pub's hero's card, then at the fight;
// the fight with the two heroes by its own pointers, the result and the town again with no step left running.
// Only where a pointer points is tapped, once a touch beside it is refused.
void followTheRoadIntoTheTrainingFieldAndBack(journey::Driver& driver, const std::string& shots);

// The pub's lesson from its button's step: the button, the first card's find button, which opens the draw at its
// first card; the card turned, its first box drawn (which brings the pub's hero), the reveal confirmed and the
// draw's back button; then the mission button's step, whose list ends the lesson, and the list closed.
void playThePubsLesson(journey::Driver& driver, const std::string& shots);

// A saved role as the tutorial's team lessons leave it: the pub's hero in the second fighter place and the drawn
// hero in the third, both places open, each new hero as the role's own hero stands.
void joinTheTutorialsHeroes(standin::world::Role& role);

// The HUD's bars at rest: no busy indicator, touch lock, new button waiting or its introduction playing.
bool barsQuiet(const journey::Driver& driver);

// A step that points down at a button of the HUD's bar: the pointer stands on the button, just inside its top edge;
// the tap goes to the button, after the screenshot.
void tapTheBarButtonUnderThePointer(journey::Driver& driver, int expected, const engine::Node* button,
                                    const std::string& shot);

// A pointer stands beside what it points at, within this reach of its box; a slanted one, as a close button's,
// stands further off, pointing at the button's corner.
constexpr float kPointerReach = 60;
constexpr float kSlantedPointerReach = 120;

// The step runs and its pointer has come to rest beside the node that is to take its tap; the screenshot, then the
// tap on the node's centre.
void tapBesideThePointer(journey::Driver& driver, int expected, const engine::Node* target, const std::string& shot,
                         float reach = kPointerReach);

// The NPC's dialog opened by a tap on him, the mission taken or handed in there.
void actOnMissionAt(journey::Driver& driver, int npcId, int missionId, const std::string& shot);

// A role as a segment of the road before leaves it: its team level and experience, the missions handed in up to one
// and the next open to take.
struct SavedRole {
    int level;
    int experience;
    int nextLevelExperience;
    int handedInUpTo;
    int openMission;
};
// What else a saved role holds (worn pieces, bag goods), changed on the server's record of it.
using Outfit = std::function<void(standin::world::Role&)>;

// The role of the account the last session's commands came from, changed on the server's record of it.
void changeTheRole(entrytest::EntryStage& stage, const Outfit& change);

// A first session saves the role as `change` leaves it; the guest logs in again and stands in his town at rest, with
// no step running.
void enterChanged(entrytest::EntryStage& stage, std::optional<journey::Driver>& driver, const Outfit& change);

// A first session saves the role as given, standing in Emberhold, its outfit changed; the guest logs in again and
// stands there with no step running.
void enterSaved(entrytest::EntryStage& stage, std::optional<journey::Driver>& driver, const SavedRole& saved,
                const Outfit& outfit = {});

// The errand taken from one NPC and handed in to the other (screenshots named from `shots`); its experience raises the
// team to `level`, whose new buttons are introduced one after the other, or its hand-in opens a lesson; the step
// awaited starts.
void errandUpToTheStep(journey::Driver& driver, int from, int to, int mission, int level, int expected,
                       const std::string& shots);

// The HUD's world map button, and the town's icon on the map; the town then loads and comes to rest. The map is saved
// as `mapShot`.
void travelTo(journey::Driver& driver, int cityId, const std::string& mapShot);

}  // namespace tutorialroad
