/*
 * Holds the sample towns as one constant table and turns it into the protobuf records that
 * describe a city: its NPCs, dialog lines, missions and walkable ground. Everything that looks up
 * a town goes through towns(), which builds the table once, on first use. city() joins one town's
 * own rows with the missions of all towns that touch it, missions() gathers each mission once, and
 * canCross() answers from the same ground rows that crossingBits() packs for the record. Rows
 * refer to each other by plain ids that nothing here checks, so related rows must be changed
 * together.
 */
#include "SampleCities.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace samplecities {

namespace {

// NPC kinds the sample uses.
enum NpcType : int {
    // These numbers go into the record unchanged. They also decide how an NPC's value is read: a
    // shop's id for kShop, a BuildingType for kUnionBuilding.
    kTownsfolk = 0,
    kShop = 1,
    kChapterGuide = 5,
    kInstanceGuide = 6,
    kArena = 7,
    kBornPoint = 13,
    kPromotionCode = 14,
    kUnionBuilding = 15,
    kMailBox = 16,
};
// Carried in the value of the union hall's NPCs and listed again by unionBuildings().
enum BuildingType : int {
    kHallBuilding = 1,
    kStoreBuilding = 2,
    kTowerBuilding = 4,
    kTrainingBuilding = 6,
    kCheckinBuilding = 7,
};
// A talk mission leaves target and value at 0. A defeat mission sets both: "The Ferryman" has
// kSlime as target and 3 as value.
enum MissionType : int { kDefeatMonster = 1, kTalkToNpc = 3 };
constexpr int kSlime = 1001;
// Goes into the map2 of the one mission that is fought outside the towns.
constexpr int kMeadowPath = 101;
// The smiths' shop, which Mara and Hale both keep (the stand-in's NPC shop).
constexpr int kSmithsShop = 5;
// The monster rows of the townsfolk's own figures, each the one its portrait shows: Mara, the woman at the forge;
// Old Tobin the miller, Forgemaster Hale in his hard hat, Warden Sela with her foil, Elder Bram and the union's
// quartermaster.
constexpr int kSmithFigure = 1901;
constexpr int kMillerFigure = 1902;
constexpr int kForgemasterFigure = 1903;
constexpr int kWardenFigure = 1904;
constexpr int kElderFigure = 1905;
// The table below uses 1901 to 1908 (1907 is the entry mark, 1908 stands in Warden Brask's row),
// so a new figure needs a number outside that range.
constexpr int kQuartermasterFigure = 1906;
// The entry mark a born point wears: where the leader enters a town, with nothing drawn there.
constexpr int kEntryMark = 1907;
// The stone the refining stones' errand pays.
constexpr int kRefiningStone = 7301;

// The town table fills this by position, so a new field belongs at the end with a default; one put
// in the middle would shift the values of every row. Ids need to be unique only within a town, as
// both boss towns use the same two.
struct Npc {
    int id;
    const char* name;
    int type;
    int body;  // a monster row whose figure the NPC wears
    // The column and row of the cell the NPC stands on, counted from 0 as in Town's rows. Every
    // NPC in the table stands on an open cell.
    int gx, gy;
    int dir;
    int headIcon;  // the head picture "head_<n>_1@2x.png"; 0 none
    // Must not be null, because it is passed straight to a string setter; an NPC with nothing to
    // say has "".
    const char* chat;
    int value = 0;  // a union building's type, a shop's id
};

// One step of a conversation: the NPC's line and, where the player answers it, the player's reply beside it.
struct Line {
    int id, nextId, speaker;
    const char* text;
    // Null when the player gives no answer; fillLine then leaves the reply field unset.
    const char* reply = nullptr;
};

// One errand, listed under the town where it is received, so local is that town's id. Like Npc it
// is filled by position, and a new field goes last with a default.
struct Mission {
    int id, level;
    const char* name;
    // Spoken on offer, while the errand is open, and at the hand-in. The first two lines belong to
    // receiveNpc and stand in the local town's list; the third belongs to arriveNpc and stands in
    // the arrive town's list. "Ore for Emberhold" thus has 1301 and 1311 in Brightwater but 1321
    // in Emberhold.
    int ready, undone, complete;  // first dialog line of each state
    int type, target, value;
    // In every row map1 is the same town as arrive, and map2 is 0 unless the errand leads to a
    // path outside.
    int local, map1, map2;
    int money, exp, teamExp;
    // The two NPC ids and the id of the town where the mission is handed in, which may differ from
    // local.
    int receiveNpc, arriveNpc, arrive;
    // A copy of the name in arriveNpc's own row. Nothing ties the two together, so a renamed NPC
    // must be renamed here as well.
    const char* arriveNpcName;
    int rewardItem = 0;  // one of it goes to the bag at the hand-in; 0 none
};

// The walkable ground: '#' is a wall, '.' open. Rows run downwards from the map's top edge.
struct Town {
    // The key for findTown, which returns the first match, so each id may appear only once.
    int id;
    std::vector<Npc> npcs;
    // Holds the lines spoken in this town, including the closing lines of missions that are listed
    // under another town.
    std::vector<Line> lines;
    std::vector<Mission> missions;
    // All rows of a town must have the same width, since columns() measures only the first and the
    // others are indexed by it. The views point at string literals, which live as long as the
    // program.
    std::array<std::string_view, kRows> rows;
};

// A ground of `wallRows` rows of wall (the picture's sky) above the open floor, with one row of wall at the foot.
constexpr std::array<std::string_view, kRows> groundBelowWall(int wallRows) {
    // A wallRows of 7 makes rows 0 to 6 wall, the rows after them open, and the last one wall
    // again. The last row is wall whatever wallRows is.
    std::array<std::string_view, kRows> rows{};
    for (int row = 0; row < kRows; ++row)
        rows[static_cast<std::size_t>(row)] = row < wallRows || row + 1 == kRows ? "################################"
                                                                                 : "................................";
    return rows;
}

// A hall with no obstacle: seven rows of wall above the open floor, one below.
constexpr std::array<std::string_view, kRows> kHallGround = groundBelowWall(7);

// A boss town's ground: its picture's sky runs down to map y 384, eight rows, which are wall; the snow or the stone
// court below it is open, to one row of wall at the foot.
constexpr std::array<std::string_view, kRows> kBossTownGround = groundBelowWall(8);

// A boss town holds only the leader's and the boss's start points on open ground.
Town bossTown(int id) {
    // The two points share row 10, twelve columns apart, with opposite dir values. There are no
    // dialog lines and no missions, so city() gives such a town empty lists for both.
    return {id,
            {
                {kLeaderStart, "Start", kBornPoint, kEntryMark, 5, 10, 0, 0, ""},
                {kBossStart, "Boss", kBornPoint, kEntryMark, 17, 10, 1, 0, ""},
            },
            {},
            {},
            kBossTownGround};
}

// The single source for all the lookups below. The table is built on the first call and never
// changes, so references and pointers into it stay valid until the program ends. The order of the
// towns is the order of cityIds(). A new errand needs its mission row here, its first two lines in
// the same town, and its closing line in the town where it is handed in.
const std::vector<Town>& towns() {
    static const std::vector<Town> all = {
        {kBrightwater,
         {
             {kMaraTheSmith, "Mara the Smith", kShop, kSmithFigure, 6, 8, 0, 8, "Steel for the road, friend?",
              kSmithsShop},
             {kOldTobin, "Old Tobin", kTownsfolk, kMillerFigure, 11, 9, 1, 2, "The mill wheel has not turned in days."},
             {kCaptainIlse, "Captain Ilse", kChapterGuide, 60001, 16, 8, 1, 13, "The meadow path is not safe."},
             {kBrightwaterGate, "Gate", kBornPoint, kEntryMark, 4, 10, 0, 0, ""},
             {kHeraldPim, "Herald Pim", kPromotionCode, 60003, 30, 8, 0, 14, "Codes from the capital are read here."},
             {kPostmanIvo, "Postman Ivo", kMailBox, 60005, 24, 8, 1, 15, "Letters for you, dear?"},
             {kElderBram, "Elder Bram", kTownsfolk, kElderFigure, 27, 9, 0, 7, "Brightwater welcomes the brave."},
             {kWardenSela, "Warden Sela", kArena, kWardenFigure, 20, 9, 1, 9,
              "The arena ranks the bold. Care to climb?"},
         },
         {
             {1101, 0, kOldTobin, "A wolf prowls by the mill. Tell Mara at the forge, would you?",
              "I will take word to Mara."},
             {1111, 0, kOldTobin, "Mara works the forge by the west houses."},
             {1121, 1122, kMaraTheSmith, "A wolf at the mill? I will forge a trap for it."},
             {1122, 0, kMaraTheSmith, "Take this for your trouble. Old Tobin has more work for you."},
             {1201, 0, kOldTobin, "Slimes block the meadow path. Captain Ilse, east of the mill, sends you there."},
             {1211, 0, kOldTobin, "The slimes still block the path. Ask Captain Ilse, east of the mill."},
             {1221, 0, kMaraTheSmith, "The ferryman can cross again. Well done."},
             {1301, 0, kMaraTheSmith, "My cousin in Emberhold needs ore. Will you go?"},
             {1311, 0, kMaraTheSmith, "Emberhold lies east, past the meadow."},
             {10001, 10003, kElderBram, "Welcome to Brightwater, traveller! I am Bram, the elder here.",
              "The road was long. Is there work for me?"},
             {10003, 0, kElderBram, "Plenty. The mission button at the top right always shows you where to go."},
             {1421, 1422, kOldTobin, "Ash over Emberhold? The captain must hear of it."},
             {1422, 0, kOldTobin, "She keeps the old fields in order. Ask her about them."},
         },
         {
             {kWolfAtTheMill, 1, "A Wolf at the Mill", 1101, 1111, 1121, kTalkToNpc, 0, 0, kBrightwater, kBrightwater,
              0, 200, 50, 50, kOldTobin, kMaraTheSmith, kBrightwater, "Mara the Smith"},
             {kTheFerryman, 1, "The Ferryman", 1201, 1211, 1221, kDefeatMonster, kSlime, 3, kBrightwater, kBrightwater,
              kMeadowPath, 300, 80, 80, kOldTobin, kMaraTheSmith, kBrightwater, "Mara the Smith"},
             {kEmbersOfAshford, 2, "Ore for Emberhold", 1301, 1311, 1321, kTalkToNpc, 0, 0, kBrightwater, kEmberhold, 0,
              400, 120, 120, kMaraTheSmith, kForgemasterHale, kEmberhold, "Forgemaster Hale"},
         },
         {
             "################################",
             "################################",
             "################################",
             "################################",
             "################################",
             "################################",
             "################################",
             "................................",
             "................................",
             "................................",
             "................................",
             "................................",
             "################################",
             "################################",
             "################################",
             "################################",
             "################################",
             "################################",
         }},
        {kEmberhold,
         {
             {kForgemasterHale, "Forgemaster Hale", kShop, kForgemasterFigure, 10, 8, 0, 11,
              "The forge never sleeps. An errand above your level? Fight or sweep Captain Ilse's fields in "
              "Brightwater.",
              kSmithsShop},
             {kScoutPell, "Scout Pell", kChapterGuide, 60002, 20, 7, 1, 17, "Ash drifts down from the ridge."},
             {kEmberholdGate, "Gate", kBornPoint, kEntryMark, 4, 10, 0, 0, ""},
             {kTinkerOdo, "Tinker Odo", kTownsfolk, 60009, 30, 9, 1, 18, "Ash gets into every spring I own."},
             {kDepthsWarden, "Warden Brask", kInstanceGuide, 1908, 25, 8, 1, 20,
              "The depths below the forge: the golem waits for the brave."},
         },
         {
             {1321, 1322, kForgemasterHale, "Ore from Brightwater? Mara never forgets."},
             {1322, 0, kForgemasterHale,
              "Here, for the long walk. Should an errand of mine ask a higher level, fight or sweep Captain Ilse's "
              "fields in Brightwater."},
             {1401, 0, kForgemasterHale, "Ash falls from the ridge again. Tell Old Tobin in Brightwater."},
             {1411, 0, kForgemasterHale, "Old Tobin waits by the mill in Brightwater."},
             {1501, 0, kForgemasterHale, "Ash clogs my bellows again. Ask Tinker Odo for a new valve."},
             {1511, 0, kForgemasterHale, "Odo works by the east road."},
             {1521, 1522, kTinkerOdo, "A valve for Hale? Here, fresh from the bench."},
             {1522, 0, kTinkerOdo, "And this pouch for you. The tips board will tell you what else you have earned."},
             {1601, 0, kTinkerOdo, "Take the valve to the forgemaster, quick."},
             {1611, 0, kTinkerOdo, "Hale waits at the forge."},
             {1621, 0, kForgemasterHale,
              "The bellows breathe again. Spend your coins well: the shop has what the road needs."},
             {1701, 0, kForgemasterHale, "Ash has got into Odo's springs now. Take him this oil."},
             {1711, 0, kForgemasterHale, "Odo is by the east road, as ever."},
             {1721, 0, kTinkerOdo, "Oil! The springs sing again. The board by the tips will have a game for you."},
             {1801, 0, kTinkerOdo, "Tell Hale his springs are mended, would you?"},
             {1811, 0, kTinkerOdo, "The forge is at the west end."},
             {1821, 0, kForgemasterHale, "Mended? Good. Friends make the road shorter: look for some."},
             {1901, 0, kForgemasterHale, "Odo has my whetstone. Fetch it, and mind your hero's training meanwhile."},
             {1911, 0, kForgemasterHale, "The whetstone is at Odo's bench."},
             {1921, 0, kTinkerOdo, "The whetstone, here. Strong arms hold a blade: your hero's points show where."},
             {2001, 0, kTinkerOdo, "Hale's whetstone came back cracked. Tell him, would you?"},
             {2011, 0, kTinkerOdo, "Hale is at the forge, as ever."},
             {2021, 0, kForgemasterHale, "Cracked? Then the stars of your hero must shine instead. Look to his grade."},
             {2101, 0, kForgemasterHale, "Take Odo this coat I stitched. He will tell you how to wear it."},
             {2111, 0, kForgemasterHale, "Odo waits by the east road."},
             {2121, 0, kTinkerOdo,
              "A coat from Hale! Keep it yourself: the equipment button shows you how to wear it."},
             {2201, 0, kTinkerOdo, "Tell Hale his coat fits well. He has something to show you."},
             {2211, 0, kTinkerOdo, "The forge is at the west end."},
             {2221, 0, kForgemasterHale, "It fits? Then see what the forge can make of your blade."},
             {2301, 0, kForgemasterHale, "Odo has a refining stone for me. Bring it back."},
             {2311, 0, kForgemasterHale, "Odo keeps his stones in the east shed."},
             {2321, 0, kTinkerOdo, "The stones, here. Refine that coat of yours with them."},
         },
         {
             {kAshOnTheWind, 3, "Ash on the Wind", 1401, 1411, 1421, kTalkToNpc, 0, 0, kEmberhold, kBrightwater, 0, 300,
              60, 60, kForgemasterHale, kOldTobin, kBrightwater, "Old Tobin"},
             {kValveForTheBellows,
              3,
              "A New Valve",
              1501,
              1511,
              1521,
              kTalkToNpc,
              0,
              0,
              kEmberhold,
              kEmberhold,
              0,
              150,
              20,
              20,
              kForgemasterHale,
              kTinkerOdo,
              kEmberhold,
              "Tinker Odo",
              kTravellersPouch},
             {kTheValveDelivered, 3, "The Valve Delivered", 1601, 1611, 1621, kTalkToNpc, 0, 0, kEmberhold, kEmberhold,
              0, 150, 20, 20, kTinkerOdo, kForgemasterHale, kEmberhold, "Forgemaster Hale"},
             {kAshInTheSprings, 3, "Ash in the Springs", 1701, 1711, 1721, kTalkToNpc, 0, 0, kEmberhold, kEmberhold, 0,
              100, 320, 320, kForgemasterHale, kTinkerOdo, kEmberhold, "Tinker Odo"},
             {kTheSpringsMended, 4, "The Springs Mended", 1801, 1811, 1821, kTalkToNpc, 0, 0, kEmberhold, kEmberhold, 0,
              100, 800, 800, kTinkerOdo, kForgemasterHale, kEmberhold, "Forgemaster Hale"},
             {kTheWhetstone, 5, "The Whetstone", 1901, 1911, 1921, kTalkToNpc, 0, 0, kEmberhold, kEmberhold, 0, 100,
              100, 100, kForgemasterHale, kTinkerOdo, kEmberhold, "Tinker Odo"},
             {kTheCrackedStone, 5, "The Cracked Stone", 2001, 2011, 2021, kTalkToNpc, 0, 0, kEmberhold, kEmberhold, 0,
              100, 100, 100, kTinkerOdo, kForgemasterHale, kEmberhold, "Forgemaster Hale"},
             {kACoatForOdo,
              5,
              "A Coat for Odo",
              2101,
              2111,
              2121,
              kTalkToNpc,
              0,
              0,
              kEmberhold,
              kEmberhold,
              0,
              100,
              49400,
              49400,
              kForgemasterHale,
              kTinkerOdo,
              kEmberhold,
              "Tinker Odo",
              kPaddedCoat},
             {kTheCoatFits, 10, "The Coat Fits", 2201, 2211, 2221, kTalkToNpc, 0, 0, kEmberhold, kEmberhold, 0, 100,
              51200, 51200, kTinkerOdo, kForgemasterHale, kEmberhold, "Forgemaster Hale"},
             {kRefiningStones,
              11,
              "Refining Stones",
              2301,
              2311,
              2321,
              kTalkToNpc,
              0,
              0,
              kEmberhold,
              kEmberhold,
              0,
              100,
              100,
              100,
              kForgemasterHale,
              kTinkerOdo,
              kEmberhold,
              "Tinker Odo",
              kRefiningStone},
         },
         {
             "########################################",
             "########################################",
             "########################################",
             "########################################",
             "########################################",
             "########################################",
             "........................................",
             "........................................",
             "........................................",
             "........................................",
             "........................................",
             "........................................",
             "....................###.................",
             "....................###.................",
             "........................................",
             "........................................",
             "........................................",
             "########################################",
         }},
        // The union's hall: its five buildings stand on rows 8 and 9 in turn, as Brightwater's NPCs do, so that the
        // town's first view shows them all above the chat strip.
        {kLanternHall,
         {
             {kHallSteward, "Hall Steward", kUnionBuilding, 60008, 10, 8, 0, 19, "The hall stands for every member.",
              kHallBuilding},
             {kHallQuartermaster, "Quartermaster", kUnionBuilding, kQuartermasterFigure, 18, 8, 1, 6,
              "Stores for the road.", kStoreBuilding},
             {kHallDrillMaster, "Drill Master", kUnionBuilding, 60008, 26, 8, 1, 19, "Spar in the rooms upstairs.",
              kTrainingBuilding},
             {kHallBellKeeper, "Bell Keeper", kUnionBuilding, 60009, 14, 9, 0, 18, "Ring in for the day.",
              kCheckinBuilding},
             {kHallTowerWarden, "Tower Warden", kUnionBuilding, 60008, 22, 9, 1, 19, "The tower grows with honour.",
              kTowerBuilding},
             {kHallGate, "Gate", kBornPoint, kEntryMark, 4, 10, 0, 0, ""},
         },
         {},
         {},
         kHallGround},
        bossTown(kFrostfell),
        bossTown(kWarlordKeep),
    };
    return all;
}

// Returns null for an unknown id, which callers must check before using the town. The pointer
// leads into the constant table and is not to be freed.
const Town* findTown(int cityId) {
    for (const Town& town : towns())
        if (town.id == cityId) return &town;
    return nullptr;
}

// The width differs between towns: 32 cells in Brightwater, 40 in Emberhold.
int columns(const Town& town) { return static_cast<int>(town.rows.front().size()); }

// Row by row, bit k % 8 of byte k / 8 for cell k; a set bit is a wall.
std::string crossingBits(const Town& town) {
    const int cols = columns(town);
    // Adding 7 before the division rounds up to whole bytes, so 10 cells would take 2. Every bit
    // starts at 0, which means open, and the loop only has to set the walls.
    std::string bits(static_cast<std::size_t>((cols * kRows + 7) / 8), '\0');
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < cols; ++column) {
            if (town.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != '#') continue;
            // Cells are numbered along the row, so a reader needs the same column count to find
            // them. The wall at column 20, row 12 of Emberhold is cell 12 * 40 + 20 = 500, which
            // is bit 4 of byte 62.
            const int k = row * cols + column;
            bits[static_cast<std::size_t>(k / 8)] =
                static_cast<char>(bits[static_cast<std::size_t>(k / 8)] | (1 << (k % 8)));
        }
    }
    return bits;
}

// Copies one table row into a record. The chat id and the two mission fields are 0 for every NPC,
// as the table has no column for them.
void fillNpc(const Npc& npc, pb::PbNpcInfo& out) {
    out.set_id(npc.id);
    out.set_name(npc.name);
    out.set_type(npc.type);
    out.set_value(npc.value);
    out.set_chat(npc.chat);
    out.set_chatid(0);
    out.set_monsterid(npc.body);
    out.set_gx(npc.gx);
    out.set_gy(npc.gy);
    out.set_headicon(npc.headIcon);
    out.set_dir(npc.dir);
    out.set_disappearmission(0);
    out.set_appearmission(0);
}

// Group and type are the same for all lines. The order of a conversation rests on nextId alone,
// not on the order of the records.
void fillLine(const Line& line, pb::PbDialogInfo& out) {
    out.set_id(line.id);
    out.set_nextid(line.nextId);
    out.set_group(0);
    out.set_speaker(line.speaker);
    out.set_type(0);
    out.set_dialog(line.text);
    // A null pointer must not reach the string setter, hence the test.
    if (line.reply != nullptr) out.set_dialog2(line.reply);
}

// Copies one errand into a record, used by both city() and missions() so that a mission reads the
// same in either place. The conditions are 0 and the primary flag is 1 for every mission.
void fillMission(const Mission& m, pb::PbMissionData& out) {
    out.set_id(m.id);
    out.set_level(m.level);
    out.set_name(m.name);
    out.set_descready(m.ready);
    out.set_descundone(m.undone);
    out.set_desccomplete(m.complete);
    out.set_missiontype(m.type);
    out.set_missiontarget(m.target);
    out.set_missionvalue(m.value);
    out.set_local(m.local);
    out.set_map1(m.map1);
    out.set_map2(m.map2);
    out.set_condition1(0);
    out.set_condition2(0);
    out.set_rewardmoney(m.money);
    out.set_rewardexp(m.exp);
    // Written even when it is 0, which stands for no item.
    out.set_rewarditem(m.rewardItem);
    out.set_receivenpc(m.receiveNpc);
    out.set_arrivenpc(m.arriveNpc);
    out.set_arrive(m.arrive);
    out.set_primary(1);
    out.set_arrivenpcname(m.arriveNpcName);
    out.set_rewardteamexp(m.teamExp);
}

}  // namespace

// In table order, not sorted by number.
std::vector<int> cityIds() {
    std::vector<int> ids;
    for (const Town& town : towns()) ids.push_back(town.id);
    return ids;
}

// Tests the id alone, so a second union town would have to be named here as well as in the table.
bool isUnionTown(int cityId) { return cityId == kLanternHall; }

// The ids are written out rather than found from the table: a town added there with bossTown()
// must be added here too. An unknown id gives false.
bool isBossTown(int cityId) { return cityId == kFrostfell || cityId == kWarlordKeep; }

// The same five types that the NPCs of the union hall carry as their value; a type added to one
// place belongs in the other. The hall itself has 2 as its second number, the others have 1.
std::vector<UnionBuilding> unionBuildings() {
    return {
        {kHallBuilding, 2}, {kStoreBuilding, 1}, {kTowerBuilding, 1}, {kTrainingBuilding, 1}, {kCheckinBuilding, 1}};
}

// Only builds the name, with no extension and no check that the town exists: 7 would give
// "city_7".
std::string cityFileName(int cityId) { return "city_" + std::to_string(cityId); }

// Builds the whole record of one town. An unknown id is not an error: it gives a record with id 0,
// no lists and a ground of 0 by 0 cells.
pb::PbCity city(int cityId) {
    pb::PbCity out;
    // These are set before the lookup so that the early return hands back an explicit empty town;
    // the real values replace them further down.
    out.set_id(0);
    out.set_crossdata("");
    out.set_col(0);
    out.set_row(0);
    const Town* town = findTown(cityId);
    if (town == nullptr) return out;
    out.set_id(town->id);
    for (const Npc& npc : town->npcs) fillNpc(npc, *out.add_npcs());
    for (const Line& line : town->lines) fillLine(line, *out.add_dialogs());
    // A mission is known in every town it touches: where it is received and where it is handed in.
    for (const Town& other : towns()) {
        // All towns are searched because a mission is stored only where it is received. "Ash on
        // the Wind" is listed under Emberhold but also has to reach Brightwater, where Old Tobin
        // takes it. One test covers both ends, so a mission that starts and ends in the same town
        // is added once.
        for (const Mission& m : other.missions)
            if (m.local == cityId || m.arrive == cityId) fillMission(m, *out.add_missions());
    }
    // The bits and the two sizes belong together: without the column count the cells cannot be
    // told apart.
    out.set_crossdata(crossingBits(*town));
    out.set_col(columns(*town));
    out.set_row(kRows);
    return out;
}

// Unlike city(), this goes through each town's own list, so a mission between two towns appears
// once and not twice.
std::vector<pb::PbMissionData> missions() {
    std::vector<pb::PbMissionData> all;
    for (const Town& town : towns()) {
        // The new element is filled at once through the reference emplace_back returns; that
        // reference must not be kept, as the next insertion may move the elements.
        for (const Mission& m : town.missions) fillMission(m, all.emplace_back());
    }
    // The table is grouped by town, so the ids need sorting to come out in ascending order across
    // towns.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id() < b.id(); });
    return all;
}

// Tells whether a cell can be walked on. An unknown town and a cell outside the map both count as
// blocked, so callers may ask about neighbours of an edge cell. In Emberhold column 20, row 12 is
// wall and column 19 beside it is open.
bool canCross(int cityId, int column, int row) {
    const Town* town = findTown(cityId);
    // The null test must stay first, since columns() reads the town, and the range tests must come
    // before the row is indexed.
    if (town == nullptr || row < 0 || row >= kRows || column < 0 || column >= columns(*town)) return false;
    return town->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != '#';
}

}  // namespace samplecities
