#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ccb/ScreenCatalog.h"

// The smallest data that fills a screen which shows lists or values: a row or two of what it shows, handed to it as
// the game hands it (a reply, the managers it reads), so that opening it also builds its rows, and a row's unbound
// member or missing picture shows as the bare screen's would.
namespace catalogfixtures {

struct FilledScreen {
    // The screen, opened and filled.
    ScreenEntry entry;
    // How many rows of its list the open screen shows, and how many the fixture gives it.
    std::function<std::size_t(engine::Node& screen)> rowsShown;
    std::size_t rows;
    // Set where nothing is handed to the screen (it reads all it shows itself, or shows nothing that varies): why it
    // opens as it is.
    std::string bareBecause = {};
};

// The sample's item, character, skill, mission and chapter tables, which the filled screens read as the game does;
// read once for the process.
void loadSampleTables();

// Empties the roster, the player's own data and what else the fixtures filled, for whatever runs next.
void forgetFilledState();

// One line to a screen, the largest first.
const std::vector<FilledScreen>& filledScreens();

// The filled form of the screen, or null where it has none.
const FilledScreen* filledScreen(const ScreenEntry& screen);

}  // namespace catalogfixtures
