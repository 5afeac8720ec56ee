/*
 * Tests tile collision on small hand-made grids, then whole maps loaded from layout files. Cells
 * are 48 points wide and high, and y grows downwards, so a larger y is lower on the screen. The
 * grid tests fill the TileMap singleton through gridOf and pass a Body to checkCollision, which
 * reports through TileCollisionData. The map tests write layouts in memory or use the sample ones,
 * and Map::initWith fills that same TileMap. Because the grid is shared, each test sets up or
 * clears its own before reading it.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/file/ZipUtil.h"
#include "battle/map/Map.h"
#include "battle/map/MapData.h"
#include "battle/map/MiddleTexture.h"
#include "battle/map/TileMap.h"
#include "battle/world/Camera.h"
#include "battle/world/GameObj.h"
#include "data/DataTestSupport.h"
#include "support/core/TempDir.h"
#include "support/paths/SamplePaths.h"
#include "writers/MapFileWriter.h"

namespace {

// A body that can stand in for a unit or another battle object.
class Body : public GameObj {
public:
    // The position is the middle of the feet: the walls are met half a width to either side of x,
    // and the ground is met at y.
    Body(float x, float y, float w, float h, bool unit = false) : unit_(unit) {
        setPosition(x, y);
        setBodySize({w, h});
    }
    bool isUnit() const override { return unit_; }
    // Answers with a settable flag, which lets the slope test switch the comparison that
    // checkCollision makes.
    bool tileCheckCondition() override { return condition_; }
    void setCondition(bool condition) { condition_ = condition; }

private:
    bool unit_;
    bool condition_ = true;
};

// Tile table: 0 nothing, 1 block, 2 empty, then one tile of each slope type (3 → type 2 ... 8 → type 7).
std::vector<std::vector<std::string>> tileRows() {
    return {{"id", "walk"}, {"0", "1"}, {"1", "0"}, {"2", "1"}, {"3", "2"},
            {"4", "3"},     {"5", "4"}, {"6", "5"}, {"7", "6"}, {"8", "7"}};
}

// A grid of 10 × 12 cells from rows of characters: '#' a block, '/' the 45° rising slope, '?' an index past the tile
// table, anything else empty.
TileMap& gridOf(const std::vector<std::string>& rows) {
    TileSetData set;
    set.layerCount = 1;
    set.mapCol = 10;
    set.mapRow = static_cast<int>(rows.size());
    set.fragments = {{1, "maps", 0}};
    for (const std::string& row : rows) {
        // Cells are stored row after row without a width check, so each string needs exactly ten
        // characters; a shorter one would shift every later row to the left.
        for (char c : row) {
            // '/' becomes tile 5 because the table above gives tile 5 walk type 4, the rising 45°
            // slope.
            const int index = c == '#' ? 1 : c == '/' ? 5 : c == '?' ? 99 : 0;
            // An empty cell is written as fragment 0 with index -1; all others name fragment 1,
            // the one declared above.
            set.cells.push_back({index ? 1 : 0, index ? index : -1});
        }
    }
    TileMap& map = TileMap::instance();
    map.clearMap();
    map.initTileSetData(set);
    map.loadTileRows(tileRows(), 1);
    return map;
}

const std::vector<std::string> kEmptyRows(12, "..........");

// Takes the rows by value, so kEmptyRows stays unchanged for the next test.
std::vector<std::string> withRow(std::vector<std::string> rows, int row, const std::string& text) {
    rows[static_cast<std::size_t>(row)] = text;
    return rows;
}

TEST(BattleTileMap, StandingJustBelowAFlatTopLandsOnIt) {
    // Ground on row 10, whose top is at 480; the feet one point below it.
    TileMap& map = gridOf(withRow(kEmptyRows, 10, "##########"));
    Body body(100, 481, 20, 60);
    TileCollisionData data;
    ASSERT_TRUE(map.checkCollision(&body, data));
    EXPECT_EQ(data.contactPoint, engine::Point(100, 480));
    EXPECT_TRUE(data.hitGround);
    EXPECT_FALSE(data.hitWall);
    // checkCollision changes the body too: it marks it as standing on the ground.
    EXPECT_TRUE(body.isOnGround());
}

TEST(BattleTileMap, WallsPushOutOfTheBlockByHalfTheBodyAndOne) {
    // A block in column 3 of row 9 stops a body walking right; one in column 1 stops a body walking left.
    TileMap& map = gridOf(withRow(kEmptyRows, 9, ".#.#......"));
    // The right side reaches 140 + 10 = 150, past the block's edge at 144, so x goes back to 133.
    // Row 9 spans 432 to 480, which puts the feet at 470 beside the block and not on top of it.
    Body right(140, 470, 20, 60);
    TileCollisionData data;
    ASSERT_TRUE(map.checkCollision(&right, data));
    EXPECT_TRUE(data.hitWall);
    EXPECT_FALSE(data.hitGround);
    EXPECT_EQ(data.contactPoint, engine::Point(3 * 48 - 10 - 1, 470));

    Body left(100, 470, 20, 60);
    // Starts from fresh results, so nothing from the first body carries over.
    data = {};
    ASSERT_TRUE(map.checkCollision(&left, data));
    EXPECT_EQ(data.contactPoint, engine::Point(48 + 48 + 10 + 1, 470));
}

TEST(BattleTileMap, ASlopeNeverPushesSidewaysEvenAfterAWall) {
    // Column 1 a wall, column 2 the 45° rising slope: at x 100 the ground is 432 + 48 - 4 = 476.
    TileMap& map = gridOf(withRow(kEmptyRows, 9, ".#/......."));
    // The left side at 90 is inside the wall column, which alone would push x to 96 + 10 + 1 =
    // 107. The slope under the feet puts x back to 100, yet hitWall stays set.
    Body body(100, 478, 20, 60);
    TileCollisionData data;
    ASSERT_TRUE(map.checkCollision(&body, data));
    EXPECT_TRUE(data.hitWall);
    EXPECT_TRUE(data.hitGround);
    EXPECT_EQ(data.contactPoint, engine::Point(100, 476));
}

TEST(BattleTileMap, OnlyADraggedOrFallingUnitHitsTheCeiling) {
    // A block on row 5 (240 to 288); the head of a body 60 high at y 320 is at 284, inside it.
    const auto rows = withRow(kEmptyRows, 5, "##########");
    struct Case {
        bool unit;
        int state;
        bool hits;
    };
    // State 4 counts for a unit but not for another object, and state 1 does not count even for a
    // unit.
    for (const Case& c : {Case{true, 4, true}, Case{true, 5, true}, Case{true, 1, false}, Case{false, 4, false}}) {
        TileMap& map = gridOf(rows);
        Body body(100, 320, 20, 60, c.unit);
        body.setState(c.state);
        TileCollisionData data;
        EXPECT_EQ(map.checkCollision(&body, data), c.hits) << c.unit << " " << c.state;
        if (c.hits) {
            EXPECT_TRUE(data.hitGround);
            // The head is taken 36 points above the feet, six tenths of the height of 60. Feet at
            // 324 bring it to 288, exactly the underside of the block.
            EXPECT_EQ(data.contactPoint, engine::Point(100, 240 + 48 + 36));
        }
    }
}

TEST(BattleTileMap, CellsBeyondTheTileTableAndTileZeroAreEmpty) {
    TileMap& map = gridOf(withRow(kEmptyRows, 10, "??????????"));
    // The grid keeps the index 99 as given; only the lookup of its walk type, in a table of tiles
    // 0 to 8, falls back to empty.
    EXPECT_EQ(map.getTileIndex(2, 10), 99);
    EXPECT_EQ(map.walkTypeAt(2, 10), TILE_WALK_EMPTY);
    EXPECT_EQ(map.walkTypeAt(2, 9), TILE_WALK_EMPTY);
    EXPECT_EQ(map.walkTypeAt(-1, 0), TILE_WALK_EMPTY);
    EXPECT_EQ(map.walkTypeAt(10, 0), TILE_WALK_EMPTY);
    Body body(100, 481, 20, 60);
    TileCollisionData data;
    EXPECT_FALSE(map.checkCollision(&body, data));
    EXPECT_FALSE(map.checkCollision(nullptr, data));
    // Columns run from 0 to 9, so column 10 is the first one outside.
    EXPECT_FALSE(map.checkCollision(&body, 10, 0, data));
}

TEST(BattleTileMap, GroundHeightOfEveryWalkType) {
    // Cell (2, 9): left 96, top 432; x 108 gives dx 12. tan 31° × 12 = 7.2103274, tan 21.8° × 12 = 4.7999734.
    struct Case {
        int walkType;
        float ground;
    };
    // With the cell's bottom at 480, type 2 gives 480 - 7.21 and type 6 gives 451.2 - 4.80. Placed
    // side by side they climb one cell over two columns, meeting near 451.2. Types 7 and 3 go down
    // the same way: 432 + 4.80, then 451.2 + 7.21.
    for (const Case& c : {Case{0, 432}, Case{2, 472.78967f}, Case{3, 458.41033f}, Case{4, 468}, Case{5, 444},
                          Case{6, 446.40003f}, Case{7, 436.79997f}}) {
        EXPECT_NEAR(TileMap::groundHeight(c.walkType, 108, 96, 432), c.ground, 1e-3) << c.walkType;
    }
}

TEST(BattleTileMap, SlopeComparisonFollowsFacingAndCondition) {
    // Cell (2, 9) holds the 45° rising slope; at x 100 the ground is 476.
    struct Case {
        float y;
        int dir;
        bool condition;
        bool collides;
    };
    // Normally the body collides when its feet are below the surface, as 478 is below 476. Only
    // direction 1 with the condition off turns this round, so that 470 collides and 478 does not.
    for (const Case& c : {Case{478, 0, true, true}, Case{470, 0, true, false}, Case{470, 1, false, true},
                          Case{478, 1, false, false}, Case{470, 1, true, false}, Case{470, 0, false, false}}) {
        TileMap& map = gridOf(withRow(kEmptyRows, 9, "../......."));
        Body body(100, c.y, 20, 60);
        body.setDir(c.dir);
        body.setCondition(c.condition);
        TileCollisionData data;
        EXPECT_EQ(map.checkCollision(&body, 2, 9, data), c.collides) << c.y << " " << c.dir << " " << c.condition;
        // The contact point and walk type are filled in even when the call returns false.
        EXPECT_EQ(data.contactPoint, engine::Point(100, 476));
        EXPECT_EQ(data.walkType, TILE_WALK_SLOPE45_UP);
    }
}

TEST(BattleTileMap, LaterLayersOverwriteAndOtherFragmentsLeaveCellsAlone) {
    TileSetData set;
    set.layerCount = 3;
    set.mapCol = 2;
    set.mapRow = 1;
    set.fragments = {{1, "maps", 0}, {2, "middle_1", 0}};
    // Layer 0 sets both cells, layer 1 overwrites the first, layer 2 names a middle picture and an unknown fragment.
    set.cells = {{1, 4}, {1, 6}, {1, 7}, {0, -1}, {2, 3}, {9, 8}};
    TileMap& map = TileMap::instance();
    map.clearMap();
    map.initTileSetData(set);
    // The first cell goes 4, then 7, and fragment 2 leaves it at 7. The second keeps its 6 through
    // the empty entry in layer 1 and the unknown fragment 9 in layer 2.
    EXPECT_EQ(map.getTileIndex(0, 0), 7);
    EXPECT_EQ(map.getTileIndex(1, 0), 6);
}

TEST(BattleTileMap, TileTableSkipsShortRowsAndIdsOutsideIt) {
    TileMap& map = TileMap::instance();
    map.clearMap();
    datatest::LogCapture log;
    EXPECT_FALSE(map.loadTileRows({}, 1));
    EXPECT_TRUE(log.contains("load tile, no tiles"));
    // Four rows with the header: ids 0 to 3 fit, 7 does not, the short row is skipped.
    ASSERT_TRUE(map.loadTileRows({{"id", "walk"}, {"1", "0"}, {"7", "0"}, {"2"}}, 1));
    EXPECT_EQ(map.getTileCount(), 4);
    EXPECT_EQ(map.getTile(1)->walkType, TILE_WALK_BLOCK);
    // The row for tile 2 has no walk column and is skipped, which leaves the tile at its default,
    // empty.
    EXPECT_EQ(map.getTile(2)->walkType, TILE_WALK_EMPTY);
    EXPECT_EQ(map.getTile(7), nullptr);
    EXPECT_TRUE(log.contains("addTile tileID = 1, walkType = 0"));
    EXPECT_TRUE(log.contains("addTile name = 1_1.png"));
}

TEST(BattleMap, CoverCountRoundsUp) {
    EXPECT_EQ(Map::coverCount(960, 500), 2);
    EXPECT_EQ(Map::coverCount(1000, 500), 2);
    EXPECT_EQ(Map::coverCount(1001, 500), 3);
    // A picture of width 0 gives no copies instead of a division by zero.
    EXPECT_EQ(Map::coverCount(960, 0), 0);
}

samplewriters::MapFile layoutOf(const std::string& startX, const std::string& startY) {
    samplewriters::MapFile file;
    file.startX = startX;
    file.startY = startY;
    file.style = "1";
    file.zoom = "1";
    file.background = "1";
    file.middle = "-1";
    file.cols = 20;
    file.rows = 10;
    file.fragments = {{1, "maps", 0}};
    // Both lists hold one entry per cell, 20 x 10 = 200, so they have to change together with cols
    // and rows.
    file.cells.assign(200, {0, 0});
    file.blocked.assign(200, false);
    return file;
}

TEST(BattleMap, CameraStartsFromTheLayoutFile) {
    datatest::FixtureTables tables;
    tables.add("start.m2", packbytes::text(samplewriters::mapFileBytes(layoutOf("10", "0"))))
        .add("high.m2", packbytes::text(samplewriters::mapFileBytes(layoutOf("10", "4"))))
        .install();
    auto map = engine::make<Map>();
    map->initWith("start.m2", "start.m2", false, 0);
    ASSERT_TRUE(map->isLoaded());
    EXPECT_EQ(map->getMapSize(), engine::Size(960, 480));
    EXPECT_NEAR(map->getMapDiagonal(), 1073.3126f, 1e-3);
    // int(10 × 46080 / 1066) = 432 at height 300.
    EXPECT_EQ(map->getCameraStartY(), 300);
    EXPECT_EQ(Camera::instance().getX(), 432);
    EXPECT_NEAR(Camera::instance().getZ(), 1.1f, 1e-6);
    EXPECT_EQ(TileMap::instance().getCols(), 20);
    map->initWith("high.m2", "high.m2", false, 0);
    EXPECT_EQ(map->getCameraStartY(), 4 * 48);
}

TEST(BattleMap, AMissingOrCutFileLeavesAnEmptyMapWithALogLine) {
    const packbytes::Bytes whole = samplewriters::mapFileBytes(layoutOf("0", "0"));
    const packbytes::Bytes cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    datatest::FixtureTables tables;
    tables.add("whole.m2", packbytes::text(whole)).add("cut.m2", packbytes::text(cut)).install();
    datatest::LogCapture log;
    auto map = engine::make<Map>();
    // The left file is whole and only the right one is cut, so this shows that one bad half is
    // enough to leave the map unloaded and the grid empty.
    map->initWith("whole.m2", "cut.m2", false, 0);
    EXPECT_FALSE(map->isLoaded());
    EXPECT_TRUE(log.contains("loadM2Data: error rightFile = cut.m2"));
    EXPECT_FALSE(TileMap::instance().hasGrid());
    map->initWith("none.m2", "whole.m2", false, 0);
    EXPECT_TRUE(log.contains("loadM2Data: error leftFile = none.m2"));
    EXPECT_FALSE(map->isLoaded());
}

// The sample world's art package, unpacked once per process.
void useSampleArt() {
    static TempDir unpacked;
    static const std::string package = std::string(VELTRANE_SAMPLE_ASSETS).append("/resource/default.zip");
    // The statics are initialised in order on the first call, so the folder exists before the
    // unzip that fills it, and it stays until the process ends.
    static const bool ready = ZipUtil::unzipToFolder(package, unpacked.path()) == ZipUtil::kOk;
    // This line runs on every call and points the art reader at the folder again. If unpacking
    // failed the reader is left as it was, and the texture checks in the tests report it.
    if (ready) RandomReaderMgr::instance().artReader().initWithPath(unpacked.path(), {"d.idx"});
}

TEST(BattleMap, SampleFieldsBuildGroundLedgeAndSlopes) {
    datatest::useSampleTables();
    useSampleArt();
    auto map = engine::make<Map>();
    // Scene type 2 names the second background, as a sub-chapter's scene id does.
    map->initWith("field_1.m2", "field_1.m2", false, 2);
    ASSERT_TRUE(map->isLoaded());
    // A reference to the shared grid, so after the second initWith below it reads the cells of
    // field_2.
    const TileMap& grid = TileMap::instance();
    EXPECT_EQ(map->getMapSize(), engine::Size(28 * 48, 14 * 48));
    EXPECT_EQ(grid.walkTypeAt(0, 11), TILE_WALK_BLOCK);
    EXPECT_EQ(grid.walkTypeAt(9, 8), TILE_WALK_BLOCK);
    EXPECT_EQ(grid.walkTypeAt(0, 10), TILE_WALK_EMPTY);
    ASSERT_NE(grid.getTile(1), nullptr);
    EXPECT_TRUE(grid.getTile(1)->texture);
    EXPECT_EQ(grid.getTile(1)->frameWidth, 48);
    EXPECT_EQ(grid.getTile(2)->frameX, 48);
    EXPECT_FALSE(grid.getTile(0)->texture);
    // 1344 points of map under a 500-point picture: three copies.
    EXPECT_EQ(map->getBg1Count(), 3);
    EXPECT_EQ(map->getMiddleId(), 2);
    EXPECT_EQ(map->getBg2Count(), 4);

    map = engine::make<Map>();
    map->initWith("field_2.m2", "field_2.m2", false, 2);
    EXPECT_EQ(grid.walkTypeAt(12, 10), TILE_WALK_SLOPE45_UP);
    EXPECT_EQ(grid.walkTypeAt(13, 10), TILE_WALK_BLOCK);
    EXPECT_EQ(grid.walkTypeAt(17, 10), TILE_WALK_SLOPE45_DOWN);
    const auto& middles = grid.getMiddleTextures();
    const auto hill = std::find_if(middles.begin(), middles.end(),
                                   [](const auto& middle) { return middle->getTextureName() == "middle_1.png"; });
    ASSERT_NE(hill, middles.end());
    // 480 is the left edge of column 10 and 384 the top edge of row 8, both whole cells.
    EXPECT_EQ((*hill)->getLeft(), 480);
    EXPECT_EQ((*hill)->getBottom(), 384);
    EXPECT_TRUE((*hill)->getTexture());
}

// The far picture is drawn from 192 points below the map's top and the battle camera may look up to 96 below it, so
// each sample field fills that band with its middle layer from the map's left edge to past its right one.
TEST(BattleMap, SampleFieldsLeaveNoGapAboveTheFarPicture) {
    datatest::useSampleTables();
    useSampleArt();
    constexpr int kCameraTop = 96, kFarTop = 192;
    for (const char* file :
         {"field_1.m2", "field_2.m2", "field_training.m2", "story_102_start.m2", "story_102_end.m2"}) {
        SCOPED_TRACE(file);
        auto map = engine::make<Map>();
        map->initWith(file, file, false, 2);
        ASSERT_TRUE(map->isLoaded());
        std::vector<std::pair<float, float>> spans;
        for (const auto& middle : TileMap::instance().getMiddleTextures()) {
            ASSERT_TRUE(middle->getTexture()) << middle->getTextureName();
            const engine::Size size = middle->getTexture()->getContentSize();
            // Keeps only pictures that cover the full height from 96 to 192 by themselves. Two
            // that each cover half of the band are not counted.
            if (middle->getBottom() >= kFarTop && middle->getBottom() - size.height <= kCameraTop)
                spans.emplace_back(static_cast<float>(middle->getLeft()), middle->getLeft() + size.width);
        }
        std::sort(spans.begin(), spans.end());
        // Sweeps from left to right over the sorted spans. Spans of 0 to 500 and 480 to 980 reach
        // 980, and a next one starting at 1000 would fail as a gap. Starting from 0 makes the
        // first span begin at or before the map's left edge.
        float reached = 0;
        for (const auto& [left, right] : spans) {
            EXPECT_LE(left, reached);
            reached = std::max(reached, right);
        }
        // With no spans at all the loop checks nothing and reached stays 0, so this line is what
        // fails then.
        EXPECT_GE(reached, map->getMapSize().width);
    }
}

}  // namespace
