#pragma once

#include <string_view>
#include <vector>

// The town's services, once for every program that goes through them (the journeys under server faults, the game
// bench's rounds): each with the control the player opens it from in the town at rest and the tag the HUD's
// dispatcher knows it by. Each program decides how it taps a control and which rows it goes through.
namespace townservices {

// Where the player finds a service's control.
enum class Way {
    // A button of the bottom row or the right column, which the menu button slides out: by its site.
    Bars,
    // An entry of the pet menu, which the pets' button of the bars opens: by its name.
    PetMenu,
    // A button of the HUD's top row, top panels or chat strip: by its name.
    Hud,
    // The leader's head at the top left.
    LeaderHead,
    // A townsman of the sample's first town, tapped on his body: by his id.
    Npc,
    // Its row of the reminder list, or the HUD's own way in where the list does not offer it.
    Reminder,
    // The title's developer button, after a logout from the settings (the developer build must be on).
    Title,
    // No control of the town at rest: asked for by the tag, as the control that leads to it does.
    Dispatcher,
};

struct Service {
    const char* name;
    Way way;
    // The site of the bars (Bars, and the pets' site for PetMenu), or 0.
    int site = 0;
    // The name of the control (PetMenu, Hud), or null.
    const char* control = nullptr;
    // The townsman's id (Npc), or 0.
    int npc = 0;
    // The tag the HUD's dispatcher knows the service by, or 0.
    int tag = 0;
    // Buttons tapped in turn once the service shows, where that is cheap: its tabs, first away and then back.
    std::vector<const char*> tabs = {};
};

// Every service of the town, roughly in the order of the HUD: the bars, the pet menu, the top panels, then the chat
// strip, the leader head, the dispatcher's own and the townsmen, the board game and the developer menu last.
const std::vector<Service>& services();

// The row of that name, or null.
const Service* find(std::string_view name);

}  // namespace townservices
