/*
 * Checks the binary map format from both ends: a small map described in code is turned into bytes
 * by the sample writer, compared with the expected layout, and read back through MapData. The same
 * bytes are then cut short, loaded by name from an archive, or extended with event roots to reach
 * the failure paths. Byte offsets and expected values in the tests come from the one small map, so
 * changing it means recounting them. The last tests read crossing bits without a map file around
 * them and load a field of the sample data.
 */
#include <gtest/gtest.h>

#include "app/util/DataBlock.h"
#include "battle/map/MapData.h"
#include "data/DataTestSupport.h"
#include "story/GameEvent.h"
#include "writers/MapFileWriter.h"

namespace {

using samplewriters::MapCell;
using samplewriters::MapFile;
using samplewriters::MapNpc;

// A 3 × 3 map of one layer: three tiles, the corners (0, 0) and (2, 2) blocked, a dropped point of id 0, a point, a
// place, an NPC of type 1 on side -1 and one of type 3.
MapFile smallMap() {
    // The numbers in the map's defaults are strings because the file stores them as text.
    MapFile map;
    map.startX = "1";
    map.startY = "2";
    map.style = "3";
    map.zoom = "1.5";
    map.background = "4";
    map.middle = "5";
    map.cols = map.rows = 3;
    map.fragments = {{1, "maps", 0}, {2, "middle_3", 0}};
    // Cells run row by row as fragment id and tile. Fragment 0 is an empty cell, which the file
    // writes as one byte without a tile; 255 is the largest tile a byte can hold.
    map.cells = {{0, 0}, {1, 5}, {0, 0}, {2, 7}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 255}};
    // Nine flags need two bytes, lowest bit first: cell 0 is bit 0 of the first byte and cell 8 is
    // bit 0 of the second, so both bytes are 0x01.
    map.blocked = {true, false, false, false, false, false, false, false, true};
    // Each entry gives type, id, name, x, y, facing, monster text and side. A point's record in
    // the file ends after its cell, so its remaining values are not written.
    map.npcs = {{1, 0, "", 9, 9, 0, "", 0},
                {1, 7, "", 4, 6, 0, "", 0},
                {2, 201, "Gate", 1, 2, 1, "", 0},
                {1, 301, "Ann", 2, 0, 1, "20001", -1},
                {3, 401, "", 0, 1, 0, "7", 2}};
    return map;
}

// A length below the number of bytes presents the block as a file cut short. It must not exceed
// that number.
std::unique_ptr<DataBlock> blockOf(const packbytes::Bytes& bytes, size_t length) {
    return std::make_unique<DataBlock>(bytes.data(), static_cast<unsigned int>(length));
}

TEST(BattleMapFile, WriterLaysOutTheSectionsByteForByte) {
    const packbytes::Bytes bytes = samplewriters::mapFileBytes(smallMap());
    // Defaults 5 × 3 + 5; layer header 4; fragments 8 + 12; cells 9 + 3; walkability 2; npc count 2; records: two
    // points 1 + 2 + 2 + 2 each, the place 1 + 2 + 6 + 4 + 8 + 3, the NPC 1 + 2 + 5 + 4 + 8 + 7 + 4, the type-3 NPC
    // 1 + 2 + 2 + 4 + 8 + 3 + 4 + 2.
    ASSERT_EQ(bytes.size(), 155u);
    // Each default is a text behind a two-byte length, high byte first. Five of them take 3 bytes
    // and the zoom "1.5" takes 5, which makes 20.
    const packbytes::Bytes defaults = {0, 1, '1', 0, 1, '2', 0, 1, '3', 0, 3, '1', '.', '5', 0, 1, '4', 0, 1, '5'};
    EXPECT_EQ(packbytes::Bytes(bytes.begin(), bytes.begin() + 20), defaults);
    // One layer, its size of 3 by 3, then the count of 2 fragments.
    EXPECT_EQ(packbytes::Bytes(bytes.begin() + 20, bytes.begin() + 24), (packbytes::Bytes{1, 3, 3, 2}));
    // Cells after the fragments: 0 | 1 5 | 0 | 2 7 | 0 0 0 0 | 1 255, then the two walkability bytes.
    const packbytes::Bytes cells = {0, 1, 5, 0, 2, 7, 0, 0, 0, 0, 1, 255, 0x01, 0x01};
    EXPECT_EQ(packbytes::Bytes(bytes.begin() + 44, bytes.begin() + 58), cells);
    // The NPC of side -1 starts at 98: type, id 301, "Ann", its cell, eight reserved and facing bytes with the facing
    // third, the monster text "20001", a skipped byte, then the side as 0xFF.
    const packbytes::Bytes ann = {1, 0x01, 0x2D, 0, 3, 'A', 'n', 'n', 0,   2,   0,   0, 0,    0, 1, 0,
                                  0, 0,    0,    0, 0, 5,   '2', '0', '0', '0', '1', 0, 0xFF, 0, 0};
    EXPECT_EQ(packbytes::Bytes(bytes.begin() + 98, bytes.begin() + 129), ann);
}

TEST(BattleMapFile, ReaderTakesBackWhatTheWriterWrote) {
    const packbytes::Bytes bytes = samplewriters::mapFileBytes(smallMap());
    auto block = blockOf(bytes, bytes.size());
    auto map = engine::make<MapData>();
    ASSERT_TRUE(map->readBytes(*block));
    // Nothing may be left over: the bytes of reserved fields and dropped records have to be
    // consumed too, or every later record would be read from the wrong place.
    EXPECT_EQ(block->available(), 0);
    EXPECT_EQ(map->getStartPointX(), 1);
    EXPECT_EQ(map->getStartPointY(), 2);
    EXPECT_EQ(map->getStyle(), 3);
    EXPECT_FLOAT_EQ(map->getZoom(), 1.5f);
    EXPECT_EQ(map->getBackground(), 4);
    EXPECT_EQ(map->getMiddle(), 5);
    EXPECT_TRUE(map->hasCamera());
    EXPECT_EQ(map->getGridCols(), 3);
    EXPECT_EQ(map->getGridRows(), 3);
    const TileSetData& set = map->getTileSet();
    ASSERT_EQ(set.fragments.size(), 2u);
    EXPECT_EQ(set.fragments[1].fragmentName, "middle_3");
    ASSERT_EQ(set.cells.size(), 9u);
    // An empty cell has no tile in the file and reads as tile -1, so it cannot be confused with
    // tile 0. Tile 255 has to stay 255 and not turn into -1 as a signed byte.
    const struct { int index, fragment, tile; } cells[] = {{0, 0, -1}, {1, 1, 5}, {3, 2, 7}, {4, 0, -1}, {8, 1, 255}};
    for (const auto& c : cells) {
        EXPECT_EQ(set.cells[c.index].fragmentId, c.fragment) << c.index;
        EXPECT_EQ(set.cells[c.index].tileIndex, c.tile) << c.index;
    }
    // Cells outside the map are closed. Row 0, column 3 shows why the column needs its own check:
    // 0 * 3 + 3 is index 3, which is the open cell at row 1, column 0.
    const struct {
        int row, column;
        bool open;
    } crossing[] = {{0, 0, false}, {0, 1, true},  {1, 0, true},  {2, 1, true},
                    {2, 2, false}, {3, 0, false}, {0, 3, false}, {-1, 0, false}};
    for (const auto& c : crossing) EXPECT_EQ(map->canCrossWith(c.row, c.column), c.open) << c.row << "," << c.column;
}

TEST(BattleMapFile, PointsPlacesAndNpcs) {
    const packbytes::Bytes bytes = samplewriters::mapFileBytes(smallMap());
    auto block = blockOf(bytes, bytes.size());
    auto map = engine::make<MapData>();
    ASSERT_TRUE(map->readBytes(*block));
    const std::vector<NpcData> npcs = map->getNpcData();
    ASSERT_EQ(npcs.size(), 4u);  // the point of id 0 is read and dropped
    EXPECT_EQ(map->getNpcPoint(7), engine::Point(4, 6));
    // An id that is not kept gives the point (0, 0), which looks the same as a real point in that
    // corner. The lookup of the whole record returns null instead and tells the two apart.
    EXPECT_EQ(map->getNpcPoint(0), engine::Point(0, 0));
    EXPECT_EQ(map->getNpcOneData(0), nullptr);
    const NpcData* gate = map->getNpcOneData(201);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->npcName, "Gate");
    // An empty monster text reads as 0.
    EXPECT_EQ(gate->monsterId, 0);
    EXPECT_EQ(gate->npcDir, 1);
    const NpcData* ann = map->getNpcOneData(301);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->monsterId, 20001);
    // The side is stored as the byte 0xFF and has to be read as signed to become -1 again.
    EXPECT_EQ(ann->npcFaction, -1);
    EXPECT_EQ(ann->gx, 2);
    const NpcData* third = map->getNpcOneData(401);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->npcType, 3);
    EXPECT_EQ(third->monsterId, 7);
    EXPECT_EQ(third->npcFaction, 2);
    EXPECT_EQ(third->gy, 1);
}

TEST(BattleMapFile, EveryCutShortFileFailsWithALogLine) {
    const packbytes::Bytes bytes = samplewriters::mapFileBytes(smallMap());
    // Every proper prefix from 1 to 154 bytes has to fail, since the counts and lengths already
    // read promise more data. The log capture is made anew for each length, so a line from an
    // earlier round cannot satisfy the check.
    for (size_t length = 1; length < bytes.size(); ++length) {
        datatest::LogCapture log;
        auto block = blockOf(bytes, length);
        auto map = engine::make<MapData>();
        EXPECT_FALSE(map->readBytes(*block)) << length;
        EXPECT_TRUE(log.contains("[ERROR]MapData")) << length;
    }
}

TEST(BattleMapFile, ArchiveLoadNamesMissingAndMalformedFiles) {
    packbytes::Bytes bytes = samplewriters::mapFileBytes(smallMap());
    datatest::FixtureTables tables;
    tables.add("whole.m2", packbytes::text(bytes));
    // The fifth section's first NPC record starts at 98, so 100 bytes end inside its id. The whole
    // file was added before this cut.
    bytes.resize(100);
    tables.add("cut.m2", packbytes::text(bytes)).install();
    datatest::LogCapture log;
    auto whole = MapData::loadMapDataFromFile("whole.m2", false);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->getFileName(), "whole.m2");
    EXPECT_TRUE(whole->getFlag2());
    // Both failures return null; only the log line tells a malformed file from an absent one.
    EXPECT_FALSE(MapData::loadMapDataFromFile("cut.m2", false));
    EXPECT_TRUE(log.contains("the map file cut.m2 is malformed"));
    EXPECT_FALSE(MapData::loadMapDataFromFile("absent.m2", false));
    EXPECT_TRUE(log.contains("readData error file = absent.m2"));
}

MapFile withRoots(std::vector<samplewriters::MapEventRoot> roots) {
    MapFile map = smallMap();
    map.withEvents = true;
    map.eventRoots = std::move(roots);
    return map;
}

// Reads a map with its event section. The flags have to be set before readBytes runs. The count of
// unread bytes is stored even when the read fails, and a null pointer skips it.
bool readWithEvents(const MapFile& file, MapData& map, int* left = nullptr) {
    const packbytes::Bytes bytes = samplewriters::mapFileBytes(file);
    auto block = blockOf(bytes, bytes.size());
    map.setData("events.m2", true, false);  // not in the archive: only the flags are kept
    const bool read = map.readBytes(*block);
    if (left) *left = block->available();
    return read;
}

TEST(BattleMapFile, EventRootsBeginAndEnd) {
    auto map = engine::make<MapData>();
    int left = -1;
    // A root of another key and one with a tag other than 4 are read and dropped; a later -1 replaces the first.
    ASSERT_TRUE(readWithEvents(withRoots({{-1, 4, 0}, {5, 4, 0}, {-2, 4, 0}, {-1, 4, 0}, {3, 9, 0}}), *map, &left));
    // The dropped roots must still be consumed in full, which the zero shows. Key -1 gives the
    // begin event and -2 the end event.
    EXPECT_EQ(left, 0);
    ASSERT_NE(map->getBeginEvent(), nullptr);
    EXPECT_EQ(map->getBeginEvent()->getNpcId(), -1);
    EXPECT_EQ(map->getBeginEvent()->getType(), GameEvent::kSequence);
    ASSERT_NE(map->getEndEvent(), nullptr);
    EXPECT_EQ(map->getEndEvent()->getNpcId(), -2);
}

TEST(BattleMapFile, EmptyEventSectionEndsAfterItsCount) {
    datatest::LogCapture log;
    auto map = engine::make<MapData>();
    int left = -1;
    // A count of 0 is logged as an error, yet the load succeeds and leaves the events null.
    ASSERT_TRUE(readWithEvents(withRoots({}), *map, &left));
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(log.contains("readEventData error eventNum = 0"));
    EXPECT_EQ(map->getBeginEvent(), nullptr);
}

TEST(BattleMapFile, MoreThanTenEventRootsFailTheLoad) {
    std::vector<samplewriters::MapEventRoot> roots(10, {-1, 4, 0});
    auto ten = engine::make<MapData>();
    EXPECT_TRUE(readWithEvents(withRoots(roots), *ten));
    // The eleventh root is the only one with key -2, so a null end event shows that it was not
    // taken.
    roots.push_back({-2, 4, 0});
    datatest::LogCapture log;
    auto eleven = engine::make<MapData>();
    EXPECT_FALSE(readWithEvents(withRoots(roots), *eleven));
    EXPECT_TRUE(log.contains("11 event roots, a map holds 10 at most"));
    EXPECT_EQ(eleven->getEndEvent(), nullptr);
}

// Scene type 7 replaces a style or background of 0 and leaves other values alone. The middle
// follows a different rule: 0 or an empty text ends as -1, while the 5 beside an open background
// becomes 7.
TEST(BattleMapFile, SceneTypeFillsWhatTheFileLeftOpen) {
    const struct {
        const char *style, *background, *middle;
        int wantStyle, wantBackground, wantMiddle;
    } cases[] = {{"3", "0", "0", 3, 7, -1}, {"3", "0", "5", 3, 7, 7}, {"0", "2", "", 7, 2, -1}};
    for (const auto& c : cases) {
        MapFile file = smallMap();
        file.style = c.style;
        file.background = c.background;
        file.middle = c.middle;
        const packbytes::Bytes bytes = samplewriters::mapFileBytes(file);
        auto block = blockOf(bytes, bytes.size());
        auto map = engine::make<MapData>();
        ASSERT_TRUE(map->readBytes(*block));
        map->setMapSceneType(7);
        EXPECT_EQ(map->getStyle(), c.wantStyle);
        EXPECT_EQ(map->getBackground(), c.wantBackground);
        EXPECT_EQ(map->getMiddle(), c.wantMiddle);
    }
}

TEST(BattleMapFile, TownReadsItsOwnCrossingBytes) {
    auto map = engine::make<MapData>();
    // The crossing bytes carry no size, so columns and rows must be set first. With 3 columns, bit
    // 5 is row 5 / 3 = 1 and column 5 % 3 = 2; a set bit means blocked.
    map->setMapCol(3);
    map->setMapRow(2);
    const unsigned char bits[] = {0x22};  // cells 1 and 5: row 0 column 1, row 1 column 2
    DataBlock block(bits, 1);
    ASSERT_TRUE(map->readCrossData(block));
    EXPECT_FALSE(map->canCrossWith(0, 1));
    EXPECT_FALSE(map->canCrossWith(1, 2));
    EXPECT_TRUE(map->canCrossWith(1, 1));
    EXPECT_TRUE(map->canCrossWith(0, 2));
}

// A town whose size multiplies past what an int holds is refused as data cut short, not read.
TEST(BattleMapFile, ATownTooLargeForItsCrossingBytesIsRefused) {
    // 136314879 * 18 is 2453667822, above the 2147483647 a 32-bit int can hold. The block offers a
    // single byte, far less than one bit for each cell would need.
    auto map = engine::make<MapData>();
    map->setMapCol(136314879);
    map->setMapRow(18);
    const unsigned char bits[] = {0x22};
    DataBlock block(bits, 1);
    EXPECT_FALSE(map->readCrossData(block));
}

TEST(BattleMapFile, SampleFieldFromItsDescription) {
    // The sample tables have to be in use before the load, which finds the file by name.
    datatest::useSampleTables();
    auto map = MapData::loadMapDataFromFile("field_1.m2", false);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getGridCols(), 28);
    EXPECT_EQ(map->getGridRows(), 14);
    EXPECT_FALSE(map->hasCamera());
    // Row 10 is open and row 11 is ground. Eleven rows of 48 points make 528, the ground height
    // the field stage uses.
    EXPECT_TRUE(map->canCrossWith(10, 0));
    EXPECT_FALSE(map->canCrossWith(11, 0));
    EXPECT_FALSE(map->canCrossWith(8, 9));  // the ledge
    EXPECT_TRUE(map->canCrossWith(8, 8));
    // Points are x then y, whereas canCrossWith takes the row first: this one is column 20, row
    // 10, just above the ground row.
    EXPECT_EQ(map->getNpcPoint(11), engine::Point(20, 10));
    const NpcData* warden = map->getNpcOneData(101);
    ASSERT_NE(warden, nullptr);
    EXPECT_EQ(warden->npcName, "Field Warden");
    EXPECT_EQ(warden->npcFaction, 2);
}

}  // namespace
