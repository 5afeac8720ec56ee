/*
 * Checks how the world map window pages over a map of three by three pages, each 960 by 640. The
 * fixture builds the window on a plain layer and attaches a recorder, so tests can compare both
 * where the content lies and which page changes were reported. Page numbers lead to a cell, a
 * corner, a content offset and four neighbours through lookups that must agree with one table. The
 * swipe tests call endPan directly with a start, an end and an axis, and so need no touch events
 * or frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ccb/village/WorldMapScrollView.h"
#include "ccb/village/WorldMapView.h"
#include "core/Ref.h"
#include "input/Touch.h"
#include "scene/Layer.h"

namespace {

using Dir = WorldMapScrollView::MoveDir;
using engine::Point;

// Columns count from the left and rows from the top, both from 0. The corner is (column x 960, row
// x 640). The offset is (-column x 960, row x 640 - 1280), since content offsets count from the
// bottom: page 4 in row 0 has y -1280 and page 8 in row 2 has y 0. A neighbour equal to the page
// itself marks an edge of the map.
struct PageCase {
    int page, column, row;
    float cornerX, cornerY, offsetX, offsetY;
    int right, left, up, down;
};

// The spiral numbering of the map's pages: where each lies and where each swipe leads.
const PageCase kPageCases[] = {
    {1, 1, 1, 960, 640, -960, -640, 6, 2, 4, 8},  {2, 0, 1, 0, 640, 0, -640, 1, 2, 3, 9},
    {3, 0, 0, 0, 0, 0, -1280, 4, 3, 3, 2},        {4, 1, 0, 960, 0, -960, -1280, 5, 3, 4, 1},
    {5, 2, 0, 1920, 0, -1920, -1280, 5, 4, 5, 6}, {6, 2, 1, 1920, 640, -1920, -640, 6, 1, 5, 7},
    {7, 2, 2, 1920, 1280, -1920, 0, 7, 8, 6, 7},  {8, 1, 2, 960, 1280, -960, 0, 7, 9, 1, 8},
    {9, 0, 2, 0, 1280, 0, 0, 8, 9, 2, 9},
};

// Reports the page changes the window makes.
struct Pages : WorldMapScrollViewDelegate {
    std::vector<int> pages;
    // Pairs hold the row first and the column second, as didScrollTo passes them.
    std::vector<std::pair<int, int>> cells;
    void didScrollToPage(int page) override { pages.push_back(page); }
    void didScrollTo(int row, int column) override { cells.emplace_back(row, column); }
};

// The window over a bare 2880 x 1920 map.
class TownWorldMapPaging : public ::testing::Test {
protected:
    void SetUp() override {
        map = engine::make<engine::Layer>();
        map->init();
        map->setContentSize({WorldMapView::kMapWidth, WorldMapView::kMapHeight});
        window = WorldMapScrollView::create({WorldMapView::kWindowWidth, WorldMapView::kWindowHeight}, map.get());
        ASSERT_TRUE(window);
        // Three pages each way, from 2880 / 960 and 1920 / 640.
        window->setPage(3, 3);
        // Attached last, so that the recorder holds nothing from the set-up itself.
        window->setScrollDelegate(&events);
    }
    engine::Ref<engine::Layer> map;
    engine::Ref<WorldMapScrollView> window;
    Pages events;
};

TEST_F(TownWorldMapPaging, EachPageHasItsPlaceOffsetAndNeighbours) {
    EXPECT_FLOAT_EQ(window->getPageW(), 960);
    EXPECT_FLOAT_EQ(window->getPageH(), 640);
    for (const PageCase& c : kPageCases) {
        const auto cell = WorldMapScrollView::cellOf(c.page);
        EXPECT_EQ(cell.column, c.column) << c.page;
        EXPECT_EQ(cell.row, c.row) << c.page;
        const Point corner = WorldMapView::getTopLeftUsingPage(c.page);
        EXPECT_FLOAT_EQ(corner.x, c.cornerX) << c.page;
        EXPECT_FLOAT_EQ(corner.y, c.cornerY) << c.page;
        const Point offset = window->offsetOf(c.page);
        EXPECT_FLOAT_EQ(offset.x, c.offsetX) << c.page;
        EXPECT_FLOAT_EQ(offset.y, c.offsetY) << c.page;
        EXPECT_EQ(WorldMapScrollView::neighbour(c.page, Dir::MOVE_DIR_RIGHT), c.right) << c.page;
        EXPECT_EQ(WorldMapScrollView::neighbour(c.page, Dir::MOVE_DIR_LEFT), c.left) << c.page;
        EXPECT_EQ(WorldMapScrollView::neighbour(c.page, Dir::MOVE_DIR_UP), c.up) << c.page;
        EXPECT_EQ(WorldMapScrollView::neighbour(c.page, Dir::MOVE_DIR_DOWN), c.down) << c.page;
    }
    // Numbers outside 1 to 9 give the origin, which is also the corner of page 3, so the result
    // alone does not tell a bad number from that page.
    for (int page : {0, 10, -1}) {
        const Point corner = WorldMapView::getTopLeftUsingPage(page);
        EXPECT_EQ(corner.x, 0);
        EXPECT_EQ(corner.y, 0);
    }
}

TEST_F(TownWorldMapPaging, DefaultPageShowsAtOnceAndTellsTheFrame) {
    window->setDefaultPage(7);
    const Point offset = window->getContentOffset();
    EXPECT_FLOAT_EQ(offset.x, -1920);
    EXPECT_FLOAT_EQ(offset.y, 0);
    // One call makes one report of each kind, with no frame run in between.
    EXPECT_EQ(events.pages, std::vector<int>{7});
    EXPECT_EQ(events.cells, (std::vector<std::pair<int, int>>{{2, 2}}));
}

// The limit is a tenth of the page along the swipe's axis, 96 points across and 64 down, and the
// finger must go beyond it. The content follows the finger: moving left brings in the page on the
// right, and moving down, towards smaller y, brings in the page above.
TEST_F(TownWorldMapPaging, ASwipeTurnsThePageOnlyPastATenthOfIt) {
    struct Swipe {
        int from;
        Point origin, current;
        int axis;
        int expected;
    };
    const Swipe swipes[] = {
        {1, {500, 300}, {404, 300}, WorldMapScrollView::kAxisHorizontal, 1},  // 96 points: snaps back
        {1, {500, 300}, {403, 300}, WorldMapScrollView::kAxisHorizontal, 6},  // 97 points to the left
        {1, {400, 300}, {497, 300}, WorldMapScrollView::kAxisHorizontal, 2},
        {1, {500, 300}, {500, 235}, WorldMapScrollView::kAxisVertical, 4},  // 65 points of 64
        {1, {500, 300}, {500, 236}, WorldMapScrollView::kAxisVertical, 1},
        {1, {500, 200}, {500, 300}, WorldMapScrollView::kAxisVertical, 8},
        {2, {400, 300}, {600, 300}, WorldMapScrollView::kAxisHorizontal, 2},  // the map's edge
        {4, {500, 300}, {500, 100}, WorldMapScrollView::kAxisVertical, 4},
        {1, {500, 300}, {500, 100}, WorldMapScrollView::kAxisNone, 4},  // no axis decided: vertical
    };
    for (const Swipe& s : swipes) {
        window->setDefaultPage(s.from);
        // setDefaultPage has just reported the starting page, which would otherwise count as a
        // result of the swipe.
        events.pages.clear();
        window->endPan(s.origin, s.current, s.axis);
        EXPECT_EQ(window->getCurPage(), s.expected) << s.from << " to " << s.current.x << "," << s.current.y;
        // A report comes even when the page stays the same, after a snap back or at the map's
        // edge.
        EXPECT_EQ(events.pages, std::vector<int>{s.expected});
    }
}

// With no movement at all endPan neither snaps nor reports, unlike a short swipe: the content
// stays at -900 instead of returning to page 1's -960.
TEST_F(TownWorldMapPaging, AFingerBackWhereItBeganLeavesTheContentWhereTheDragPutIt) {
    window->setDefaultPage(1);
    window->setContentOffset({-900, -600});
    events.pages.clear();
    window->endPan({500, 300}, {500, 300}, WorldMapScrollView::kAxisHorizontal);
    EXPECT_TRUE(events.pages.empty());
    EXPECT_FLOAT_EQ(window->getContentOffset().x, -900);
}

}  // namespace

namespace {

// A touch that ends without having begun on the window reads no gesture and turns no page.
TEST_F(TownWorldMapPaging, ATouchEndingWithoutItsBeginningTurnsNoPage) {
    window->setDefaultPage(1);
    events.pages.clear();
    auto touch = engine::make<engine::Touch>(1, engine::Point(500, 300), engine::Point(500, 300));
    window->onTouchEnded(touch.get());
    EXPECT_EQ(window->getCurPage(), 1);
    EXPECT_TRUE(events.pages.empty());
}

}  // namespace
