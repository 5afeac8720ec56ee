#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "ccb/ScreenCatalog.h"
#include "ccb/ScreenCatalogFixtures.h"
#include "ccb/player/CharacterValues.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "scene/Node.h"

class Item;

namespace google::protobuf {
class MessageLite;
}

// The pieces every fixture of the screen catalogue is made of.
namespace catalogfixtures {

// The sample's ids that fixtures share: the player and another player; the knight and the wanderer; the knight's
// blade, a cap anyone may wear and the weapon's slot; a potion and a ruby; the slime and the wolf of the pet table.
inline constexpr int kSelf = 10001;
inline constexpr int kOther = 90001;
inline constexpr int kKnight = 1;
inline constexpr int kWanderer = 0;
inline constexpr int kKnightBlade = 3011;
inline constexpr int kLeatherCap = 1001;
inline constexpr int kWeaponSlot = 1003;
inline constexpr int kPotion = 7001;
inline constexpr int kRuby = 7101;
inline constexpr int kSlime = 1001;
inline constexpr int kWolf = 1004;
// The first city's first section, the meadow path, and the first classic map, the old road.
inline constexpr int kMeadowPath = 101;
inline constexpr int kOldRoad = 1;
// The first of the team skills, the blade storm.
inline constexpr int kFirstTeamSkill = 1;
// The first group of a character's re-rollable values, and the rows a page of it shows.
inline constexpr int kFirstGroup = 1;
inline constexpr std::size_t kFirstGroupRows = 3;
// The rewards window's event entry, and the state of a reward that can be claimed.
inline constexpr int kEvent = 501;
inline constexpr int kClaimable = 2;

template <class Row>
std::size_t countOf(engine::Node& node) {
    std::size_t count = dynamic_cast<Row*>(&node) != nullptr;
    for (const auto& child : node.getChildren()) count += countOf<Row>(*child);
    return count;
}

// A screen opened as the game opens it, then handed its rows, which it shows as the count says. What it reads as it
// loads (the roster, the player's own data) is set up first.
template <class Screen>
FilledScreen filledAndCounted(void (*fill)(Screen&), std::size_t (*shown)(Screen&), std::size_t rows,
                              void (*before)() = nullptr) {
    ScreenEntry entry = screenEntry<Screen>();
    entry.open = [fill, before] {
        if (before) before();
        engine::Ref<Screen> screen = Screen::createView();
        if (!screen) return engine::Ref<CCBBase>();
        fill(*screen);
        return engine::Ref<CCBBase>(screen);
    };
    return {entry, [shown](engine::Node& screen) { return shown(dynamic_cast<Screen&>(screen)); }, rows};
}

// The same for a screen whose rows are views of their own, counted in its tree.
template <class Screen, class Row, std::size_t kRows>
FilledScreen filled(void (*fill)(Screen&), void (*before)() = nullptr) {
    return filledAndCounted<Screen>(
        fill, [](Screen& screen) { return countOf<Row>(screen); }, kRows, before);
}

// A screen that reads all it shows as it loads.
template <class Screen>
void asLoaded(Screen&) {}

// A screen that is handed nothing, opened as the game opens it, and why.
template <class Screen>
FilledScreen bare(std::string because) {
    FilledScreen screen{screenEntry<Screen>(), [](engine::Node&) { return std::size_t{0}; }, 0};
    screen.bareBecause = std::move(because);
    return screen;
}

// A successful reply of the command, carrying the message.
pb::Result reply(int cmd, const google::protobuf::MessageLite& message);

// Another player as the server describes one: a knight of level 10, online.
void player(pb::PbPlayerInfos& info, int id, const std::string& name);

// The knight and the wanderer in the roster, the knight leading the team.
void twoHeroes();

// A mission of Old Tobin's in the first city, as the city's reply lists it: mission 1 is a talk mission to hand in
// at the smith, any other one he gives and takes back himself.
pb::PbMissionData missionOfTobin(int id);

// The filled screens of the item, equipment, shop, arena and hero folders, listed before the others.
std::vector<FilledScreen> itemScreens();

// Empties what the item, equipment, shop, arena and hero fixtures filled beyond the roster and the player's own data.
void forgetItemScreensState();

// The filled screens of the town, mission, union, boss, fight, map and board-game folders, listed after the others.
std::vector<FilledScreen> worldScreens();

// The rows of the fight, map, stat, town and board-game screens, each opened alone and handed one row's data.
std::vector<FilledScreen> worldRowScreens();

// The rows of the bag, equipment, shop, pet, skill, pub, draw, friend, chat and union screens, each opened alone and
// handed one row's data.
std::vector<FilledScreen> itemRowScreens();

// The title's, login's, loading, test and developer screens, and the others that are handed nothing.
std::vector<FilledScreen> plainScreens();

// Puts back the settings and the remembered account that the title's and the login's fixtures set up.
void forgetPlainScreensState();

// The knight's blade in the weapon's slot, held for the process as a screen holds the piece it shows.
Item* knightsBladeHeld();

// The labels of a node's tree that read the text.
std::size_t labelsReading(engine::Node& node, const std::string& text);

// Another player's knight and wanderer, as the reply that shows a player lists them; the viewer has both jobs.
void othersTwoCharacters();

// The knight's re-rollable values, each raised by the step, and two re-rolls of them that change some.
character::Values knightsValues(int step = 0);
character::ValuesList twoRerolls();

// The knight leading, and of the town's reminders only two due: a sweep to collect and an achievement to claim.
void twoReminders();

// How many of the texts the screen's labels show, each label counted for one.
std::size_t textsShown(const engine::Node& screen, const std::vector<std::string>& expected);

}  // namespace catalogfixtures
