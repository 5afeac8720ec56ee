/*
 * Checks the geometry of the classic mode: tiles against map points, crossable tiles, the picture
 * pieces, the route search and the camera. The map tests use the old road through the shared
 * battle manager, while the route tests give the search a small text grid and the camera tests
 * need no map. One fixture also holds an OpenGL context, to read back a drawn pixel. Tests that
 * spoil the map or the tables do so on shared objects, which the next set-up loads again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/map/MapFragment.h"
#include "data/DataTestSupport.h"
#include "modes/classic/BattleCamera.h"
#include "modes/classic/BattleMonster.h"
#include "modes/classic/ClassicFixture.h"
#include "support/engine/GlTestContext.h"

namespace {

using namespace classictest;
using datatest::LogCapture;

class ModesClassicMap : public OldRoad {};

TEST_F(ModesClassicMap, TilesAndMapPointsConvertBothWays) {
    EXPECT_EQ(battle().getMapCol(), 9);
    EXPECT_EQ(battle().getMapRow(), 6);
    EXPECT_EQ(battle().getTileW(), 64);
    EXPECT_EQ(battle().getTileH(), 64);
    struct Case {
        engine::Point tile, centre;
    };
    // y of a centre counts up from the bottom of the 384-point map, rows count down from its top.
    const Case cases[] = {{{0, 0}, {32, 352}}, {{8, 5}, {544, 32}}, {{4, 2}, {288, 224}}, {{1.9f, 2.9f}, {96, 224}}};
    // Tile (4, 2) gives x = 4 * 64 + 32 = 288 and y = 384 - (2 * 64 + 32) = 224. Fractions of a
    // tile are cut off first, so (1.9, 2.9) is answered as tile (1, 2).
    for (const Case& c : cases) EXPECT_EQ(battle().tileToMapPoint(c.tile), c.centre) << c.tile.x << "," << c.tile.y;
    EXPECT_EQ(battle().mapToTilePoint({32, 352}), engine::Point(0, 0));
    // The way back divides and cuts off: 300 / 64 gives column 4, and (384 - 200) / 64 = 2.875
    // gives row 2.
    EXPECT_EQ(battle().mapToTilePoint({300, 200}), engine::Point(4, 2));
    EXPECT_EQ(battle().mapToTilePoint({575, 1}), engine::Point(8, 5));

    // A 640-point-high map of 64-point tiles.
    battle().setMapHeight(640);
    // The height enters the y of each conversion, because rows count from the top: 640 - 32 = 608.
    EXPECT_EQ(battle().tileToMapPoint({0, 0}), engine::Point(32, 608));
    EXPECT_EQ(battle().mapToTilePoint({32, 608}), engine::Point(0, 0));
}

TEST_F(ModesClassicMap, CrossingIsAskedColumnFirstAndTilesWithoutARecordAreBlocked) {
    EXPECT_FALSE(battle().canCrossWith(4, 1)) << "the wall";
    EXPECT_TRUE(battle().canCrossWith(1, 4)) << "the same numbers the other way round";
    EXPECT_TRUE(battle().canCrossWith(4, 0));
    EXPECT_TRUE(battle().isBlocked(4, 3));
    // Columns end at 8 and rows at 5, so 9 and 6 are the first indices past the map and -1 the
    // last before it.
    for (auto [column, row] : {std::pair{9, 0}, {-1, 0}, {0, 6}, {0, -1}})
        EXPECT_FALSE(battle().canCrossWith(column, row)) << column << "," << row;
}

TEST_F(ModesClassicMap, PicturePiecesLieOnAGridOf128PointsAndAMissingOneLeavesAHole) {
    const std::vector<engine::Ref<MapFragment>>& pieces = battle().getMapPieces();
    // 576 / 128 is 4.5, rounded up to five columns, and 384 / 128 is 3. Pieces are stored column
    // by column from the top, so piece 6 is the top of the third column and piece 13 the middle of
    // the fifth. Positions are centres: 2 * 128 + 64 = 320 for piece 6, and 4 * 128 + 32 = 544 for
    // the narrower piece 13.
    ASSERT_EQ(pieces.size(), 15u) << "five columns of three";
    EXPECT_EQ(pieces[6]->getX(), 320) << "column 3 starts at 256";
    EXPECT_EQ(pieces[6]->getY(), 320);
    EXPECT_EQ(pieces[13]->getX(), 544) << "the last column is half a piece wide";
    EXPECT_EQ(pieces[13]->getY(), 192);

    // A map whose grid names a sixth column of pictures that the archive does not have.
    ASSERT_TRUE(BattleDataMgr::instance().arrayToBattleClassicInfoData(
        {{"1", "1", "0", "0", "0", "Wide", "", "", "0", "0", "0", "0", "0", "3", "6", "1", "576", "384"}}));
    LogCapture log;
    battle().initBattleMap();
    EXPECT_EQ(battle().getMapPieces().size(), 15u);
    EXPECT_TRUE(log.contains("texture is nil classic_1_6_2.jpg initBattleMap"));
    // The data manager outlives the test, so the sample tables are read again over the row put in
    // above.
    BattleDataMgr::instance().loadFromFile();
}

// The old road drawn over the window's 64 points: the bottom-left tile is walkable, and its stone picture shows
// through the faint wash that marks it.
class ModesClassicMapDraw : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        road.SetUp();
    }
    void TearDown() override {
        // The road is torn down first, while the OpenGL context it was loaded under still exists.
        road.TearDown();
        GlTestContext::TearDown();
    }
    // Both fixtures are test classes of their own, so the road is a member instead of a second
    // base. The using declarations make its protected hooks callable from outside, and the empty
    // TestBody makes the class concrete.
    struct Road : OldRoad {
        void TestBody() override {}
        using OldRoad::SetUp;
        using OldRoad::TearDown;
    } road;
};

TEST_F(ModesClassicMapDraw, TheMapShowsThroughTheWalkableTiles) {
    ASSERT_TRUE(BattleMgr::instance()->canCrossWith(0, 5));
    // On a black background a channel above 60 can come only from the map drawing. Pixel (32, 32)
    // is the centre of tile (0, 5).
    clear({0, 0, 0, 255});
    BattleMgr::instance()->drawBattleMap({0, 0, kWidth, kHeight});
    const engine::Color4B seen = pixel(32, 32);
    EXPECT_GT(seen.g, 60) << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
    EXPECT_GT(seen.b, 60) << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
}

TEST_F(ModesClassicMap, WithoutAMapTheConversionRefusesAndNothingCanBeCrossed) {
    battle().leaveBattle();
    LogCapture log;
    // Without a map the tile size is 0 and the conversion would divide by it. The answer (0, 0) is
    // also a real tile, so a caller cannot tell the failure from the result.
    EXPECT_EQ(battle().mapToTilePoint({100, 100}), engine::Point(0, 0));
    EXPECT_TRUE(log.contains("ERROR! tilew=0.000000 tileH=0.000000 mapToTilePoint"));
    EXPECT_FALSE(battle().canCrossWith(1, 1));

    // A map file that cannot be read leaves no map, not the old one.
    ASSERT_TRUE(battle().initializeMapData("classic_1.m2"));
    EXPECT_FALSE(battle().initializeMapData("no_such_map.m2"));
    EXPECT_EQ(battle().getMapData(), nullptr);
    EXPECT_EQ(battle().getMapCol(), 0);
    battle().initBattleMap();
    EXPECT_EQ(battle().getTileW(), 0) << "no division by the missing columns";
}

// A grid for the route search: '#' is blocked.
class Grid : public AStarProtocol {
public:
    explicit Grid(std::vector<std::string> rows) : rows_(std::move(rows)) {}
    // Everything outside the grid counts as blocked, which keeps the search inside it. The range
    // check has to come before the lookup, and the width is read from the first row, so all rows
    // need the same length.
    bool isBlocked(int x, int y) override {
        if (y < 0 || y >= static_cast<int>(rows_.size()) || x < 0 || x >= static_cast<int>(rows_[0].size()))
            return true;
        return rows_[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
    }

private:
    std::vector<std::string> rows_;
};

// The sum of both distances is 1 for a side neighbour, 2 for a diagonal one and 0 for the same
// tile.
bool sideBySide(engine::Point a, engine::Point b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

TEST(ModesClassicRoute, ShortestSideStepWalksAroundBlockedTiles) {
    Grid grid({"......", ".##...", "..#...", "......"});
    struct Case {
        engine::Point from, to;
        size_t tiles;  // 0: no walk
    };
    const Case cases[] = {
        {{0, 0}, {5, 0}, 6},  // straight along the top row
        {{1, 2}, {3, 2}, 5},  // round the single tile below the wall: down, across two, up
        {{0, 2}, {2, 1}, 0},  // a target that is blocked itself is never reached
        {{0, 0}, {6, 0}, 0},  // nor one off the grid
        {{3, 3}, {3, 3}, 1},  // start and target are one tile
    };
    for (const Case& c : cases) {
        std::vector<engine::Point> route;
        engine::Ref<AStar> search = engine::make<AStar>();
        search->start(c.from, c.to, &grid, route, ASTAR_MODE_SIDES);
        if (c.tiles == 0) {
            // No walk may show as an empty route or as a single tile, since one tile leaves
            // nowhere to step to. Routes count their start, so six tiles are five steps.
            EXPECT_LT(route.size(), 2u) << c.from.x << "," << c.from.y;
            continue;
        }
        ASSERT_EQ(route.size(), c.tiles) << c.from.x << "," << c.from.y;
        EXPECT_EQ(route.front(), c.from);
        EXPECT_EQ(route.back(), c.to);
        for (size_t k = 1; k < route.size(); ++k) {
            EXPECT_TRUE(sideBySide(route[k - 1], route[k]));
            EXPECT_FALSE(grid.isBlocked(static_cast<int>(route[k].x), static_cast<int>(route[k].y)));
        }
    }
}

TEST(ModesClassicRoute, WithoutAMapEveryTileIsBlocked) {
    LogCapture log;
    // The route comes in with a stale tile; a search that appended to it would fail the size
    // check.
    std::vector<engine::Point> route{{9, 9}};
    engine::Ref<AStar> search = engine::make<AStar>();
    search->start({0, 0}, {1, 0}, nullptr, route, ASTAR_MODE_SIDES);
    EXPECT_LT(route.size(), 2u);
    EXPECT_TRUE(log.contains("isBlocked: delegate is nil!"));
    // Despite the name, four neighbours come back after a start in the sides mode: y + 1, y - 1, x
    // - 1, x + 1.
    EXPECT_EQ(search->getEightNodeAround(5, 5), (std::vector<engine::Point>{{5, 6}, {5, 4}, {4, 5}, {6, 5}}))
        << "side neighbours in the search's order";
}

TEST(ModesClassicCamera, ScreenPointsAndTheViewRectFollowOffsetAndZoom) {
    BattleCamera camera;
    camera.setScreenSize({1066, 640});
    camera.setX(200);
    camera.setY(500);
    // The offset is checked before setZ is called, so these values also require that a new camera
    // starts at zoom 1.
    EXPECT_EQ(camera.screenToMap({0, 0}), engine::Point(200, 500));
    EXPECT_EQ(camera.getViewRect(), engine::Rect(200, 500, 1066, 640));
    camera.setX(0);
    camera.setY(0);
    camera.setZ(2);
    // At zoom 2 the screen covers half as much map each way: 100 becomes 50 and 1066 x 640 becomes
    // 533 x 320.
    EXPECT_EQ(camera.screenToMap({100, 100}), engine::Point(50, 50));
    EXPECT_EQ(camera.getViewRect(), engine::Rect(0, 0, 533, 320));
    const BattleCamera copy = camera;
    camera.setX(40);
    EXPECT_EQ(copy.getX(), 0) << "a copy keeps the values it was taken with";
}

}  // namespace
