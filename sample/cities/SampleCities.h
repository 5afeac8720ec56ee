#pragma once

#include <string>
#include <vector>

#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"

// The towns of the sample world as their city files hold them: NPCs, dialog lines, missions and the crossing table.
// The builder writes each into the table archive under cityFileName(id); the stand-in server answers the town's
// mission requests from the same missions, so the two always agree. Ids must agree with the sample tables
// ("world.csv", "npc.csv", "chapter.csv").
namespace samplecities {

enum CityId : int {
    kBrightwater = 10001,
    kEmberhold = 10002,
    kLanternHall = 10003,
    // The boss towns: the world boss's, shared by every player, and the player's own single boss's.
    kFrostfell = 10004,
    kWarlordKeep = 10005,
};

// The start points of a boss town, as NPC records of its city file: the leader's and the boss's.
enum BossTownPoint : int { kLeaderStart = 1, kBossStart = 11 };

// The sample union, whose town is the Lantern Hall; its buildings stand as NPCs of type 15.
constexpr int kSampleUnionId = 1;
constexpr const char* kSampleUnionName = "Lanternguard";

// Town tiles are 48 points square; every sample town is 18 rows deep.
constexpr int kTileSize = 48;
constexpr int kRows = 18;

// Mission states as the server reports them for a player. A mission handed in leaves the states and joins the
// player's completed missions.
enum MissionState : int { kCanReceive = 0, kReceived = 1, kReadyToHandIn = 2 };

// The pouch a mission pays into the bag; the bag's lesson opens it.
constexpr int kTravellersPouch = 191312;
// The coat a mission pays into the bag; the equipment's lesson has it worn.
constexpr int kPaddedCoat = 4001;

// The sample missions, by id.
enum MissionId : int {
    kWolfAtTheMill = 1,
    kTheFerryman = 2,
    kEmbersOfAshford = 3,
    // Hale's word to Old Tobin opens the sweep's lesson.
    kAshOnTheWind = 4,
    // Emberhold's errands: the first pays a traveller's pouch and opens the daily tips' lesson, the second opens the
    // shop's.
    kValveForTheBellows = 5,
    kTheValveDelivered = 6,
    // The tinker's springs and the forgemaster's thanks, whose experience carries the team to the board game's level
    // and then to the friends'.
    kAshInTheSprings = 7,
    kTheSpringsMended = 8,
    // The forge's errands after the friends: the whetstone opens the property points' lesson, the cracked stone the
    // grade's; the coat (which the tinker hands on) carries the team to the equipment's level and the coat's fit to
    // the forge's; the refining stones open the refining.
    kTheWhetstone = 9,
    kTheCrackedStone = 10,
    kACoatForOdo = 11,
    kTheCoatFits = 12,
    kRefiningStones = 13,
};

// The sample NPCs, by id.
enum NpcId : int {
    kMaraTheSmith = 501,
    kOldTobin = 502,
    kCaptainIlse = 503,
    kBrightwaterGate = 504,
    kHeraldPim = 505,
    kPostmanIvo = 506,
    // The arena's warden, whose row opens the arena.
    kWardenSela = 507,
    // The elder who greets a new role on its first visit (the first-meeting NPC of the town's tutorial).
    kElderBram = 1021,
    kForgemasterHale = 601,
    kScoutPell = 602,
    kEmberholdGate = 603,
    kTinkerOdo = 604,
    // The keeper of Emberhold's instance chapter, the depths below the forge.
    kDepthsWarden = 605,
    kHallSteward = 701,
    kHallQuartermaster = 702,
    kHallGate = 703,
    kHallDrillMaster = 704,
    kHallBellKeeper = 705,
    kHallTowerWarden = 706,
};

// A union building of the sample union: its type (the building NPC's value) and level.
struct UnionBuilding {
    int type;
    int level;
};
std::vector<UnionBuilding> unionBuildings();

// Every sample town with a city file; the union's town among them.
std::vector<int> cityIds();
// Whether the town is a union's, entered only through the union.
bool isUnionTown(int cityId);
// Whether the town is a boss town, entered only through its boss mode.
bool isBossTown(int cityId);
// The table archive's name of a city's file, e.g. "city_10001".
std::string cityFileName(int cityId);
// The city file's message; an empty city of id 0 for an unknown id.
pb::PbCity city(int cityId);
// Every mission of every sample town, in id order.
std::vector<pb::PbMissionData> missions();
// Whether the tile (column, row) of the city is walkable; false outside the map.
bool canCross(int cityId, int column, int row);

}  // namespace samplecities
