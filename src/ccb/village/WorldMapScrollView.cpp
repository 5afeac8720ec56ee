/*
 * Turns swipes into moves between the nine pages of the world map. A touch passes through began,
 * moved and ended, which record the start point, the last point and the axis; endPan then picks a
 * direction, the page table gives the neighbour, and refreshPage scrolls there and tells the
 * delegate. Offsets are multiples of the page size, so setPage has to run before a page is shown.
 */
#include "ccb/village/WorldMapScrollView.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/Log.h"
#include "input/Touch.h"
#include "story/GuideMgr.h"
#include "ui/input/GestureRecognizer.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr int kNone = WorldMapScrollView::kNoPage;

struct PageRow {
    int column;
    int row;
    std::array<int, 4> next;  // right, left, up, down
};

// Page 1 is the centre; the others run round it from the middle left.
constexpr std::array<PageRow, 9> kPages = {{
    {1, 1, {6, 2, 4, 8}},
    {0, 1, {1, kNone, 3, 9}},
    {0, 0, {4, kNone, kNone, 2}},
    {1, 0, {5, 3, kNone, 1}},
    {2, 0, {kNone, 4, kNone, 6}},
    {2, 1, {kNone, 1, 5, 7}},
    {2, 2, {kNone, 8, 6, kNone}},
    {1, 2, {7, 9, 1, kNone}},
    {0, 2, {8, kNone, 2, kNone}},
}};

bool validPage(int page) { return page >= WorldMapScrollView::kFirstPage && page <= WorldMapScrollView::kLastPage; }

}  // namespace

engine::Ref<WorldMapScrollView> WorldMapScrollView::create(const engine::Size& viewSize, engine::Node* container) {
    auto view = engine::make<WorldMapScrollView>();
    return view->initWithViewSize(viewSize, container) ? view : nullptr;
}

WorldMapScrollView::~WorldMapScrollView() = default;

WorldMapScrollView::PageCell WorldMapScrollView::cellOf(int page) {
    if (!validPage(page)) return {0, 0};
    return {kPages[page - 1].column, kPages[page - 1].row};
}

int WorldMapScrollView::neighbour(int page, int dir) {
    // The direction is used directly as an index into next, so the MoveDir values must keep the
    // order right, left, up, down.
    if (!validPage(page) || dir < MOVE_DIR_RIGHT || dir > MOVE_DIR_DOWN) return page;
    const int next = kPages[page - 1].next[dir];
    return next == kNone ? page : next;
}

engine::Point WorldMapScrollView::offsetOf(int page) const {
    const PageCell cell = cellOf(page);
    // Rows count from the top while the offset counts from the bottom, hence the flipped row. With
    // pages of 960 x 640, page 1 in cell (1, 1) gives (-960, -640), the top left page 3 gives (0,
    // -1280) and the bottom left page 9 gives (0, 0).
    return {-cell.column * pageW_, -(kGridSize - 1 - cell.row) * pageH_};
}

void WorldMapScrollView::setPage(int rows, int columns) {
    // Without a container both page sizes become 0 and all pages share the offset (0, 0).
    const engine::Size size = getContainer() ? getContainer()->getContentSize() : engine::Size{};
    pageW_ = size.width / static_cast<float>(columns);
    pageH_ = size.height / static_cast<float>(rows);
    engine::logDebug("mPageW=%f, mPageH=%f", pageW_, pageH_);
}

void WorldMapScrollView::setDefaultPage(int page) {
    curPage_ = page;
    refreshPage(false);
}

void WorldMapScrollView::refreshPage(bool animated) {
    engine::logDebug("refreshPage %d", curPage_);
    const PageCell cell = cellOf(curPage_);
    curRow_ = cell.row;
    curCol_ = cell.column;
    if (animated)
        setContentOffsetInDuration(offsetOf(curPage_), kSnapSeconds);
    else
        setContentOffset(offsetOf(curPage_));
    // The delegate is told even when the page has not changed, as after a snap back or a swipe at
    // the map's edge.
    if (!scrollDelegate_) return;
    scrollDelegate_->didScrollToPage(curPage_);
    scrollDelegate_->didScrollTo(curRow_, curCol_);
}

void WorldMapScrollView::setNextPage(int dir) {
    curPage_ = neighbour(curPage_, dir);
    refreshPage(true);
}

// While the guide points at a city the map must not move: began still claims the touch, but
// neither the base class nor the gesture sees it.
bool WorldMapScrollView::guideHoldsMap() { return GuideMgr::instance().mGuideStep == GUIDE_STEP_WORLD_MAP_CITY; }

bool WorldMapScrollView::onTouchBegan(engine::Touch* touch) {
    if (guideHoldsMap()) return true;
    // A fresh recognizer for each touch keeps the last touch's pan from being read as this one's.
    gesture_ = engine::make<GestureRecognizer>();
    const std::vector<engine::Touch*> touches{touch};
    gesture_->initWithTouches(&touches);
    const engine::Point location = touch->getLocation();
    if (ViewHelper::containsTouchPoint(location, this, false)) {
        originPoint_ = location;
        engine::logDebug("originPoint %f,%f", location.x, location.y);
    }
    return engine::ScrollView::onTouchBegan(touch);
}

void WorldMapScrollView::onTouchMoved(engine::Touch* touch) {
    if (guideHoldsMap()) return;
    engine::ScrollView::onTouchMoved(touch);
    if (gesture_) {
        const std::vector<engine::Touch*> touches{touch};
        if (gesture_->calcGestureType(&touches) == GestureRecognizer::kPan) {
            engine::logDebug("GESTURE_TYPE_PAN move");
            const engine::Point t = gesture_->getPanTransation();
            engine::logDebug("translation =%f,%f", t.x, t.y);
            // The larger part of the movement decides the axis; a tie counts as vertical.
            panAxis_ = std::fabs(t.x) > std::fabs(t.y) ? kAxisHorizontal : kAxisVertical;
        }
    }
    const engine::Point location = touch->getLocation();
    // curPoint_ keeps the last position inside the window, so a finger that leaves it is measured
    // up to there.
    if (!ViewHelper::containsTouchPoint(location, this, false)) return;
    curPoint_ = location;
    engine::logDebug("curPoint %f,%f", location.x, location.y);
}

void WorldMapScrollView::onTouchEnded(engine::Touch* touch) {
    if (guideHoldsMap()) return;
    engine::ScrollView::onTouchEnded(touch);
    // Stops the timers still running on this view after the base class has handled the release,
    // before endPan starts its own scroll.
    unscheduleAllTimers();
    // A touch may end without having begun here: then there is no gesture to read.
    if (!gesture_ || gesture_->getGestureType() != GestureRecognizer::kPan) return;
    engine::logDebug("GESTURE_TYPE_PAN end");
    endPan(originPoint_, curPoint_, panAxis_);
}

void WorldMapScrollView::endPan(const engine::Point& origin, const engine::Point& current, int axis) {
    const bool horizontal = axis == kAxisHorizontal;
    const double deltaX = origin.x - current.x;
    const double deltaY = origin.y - current.y;
    engine::logDebug("deltaX=%f,deltaY=%f", deltaX, deltaY);
    const double delta = horizontal ? deltaX : deltaY;
    const double threshold = (horizontal ? pageW_ : pageH_) * kSwipeFraction;
    if (delta == 0) return;
    if (std::fabs(delta) <= threshold) return refreshPage(true);
    static constexpr const char* kNames[] = {"MOVE_DIR_RIGHT", "MOVE_DIR_LEFT", "MOVE_DIR_UP", "MOVE_DIR_DOWN"};
    // The map follows the finger, so the page shown lies on the opposite side. A finger going from
    // x = 700 to 560 gives delta 140, above the threshold of 96 for a 960 wide page, and leads
    // right, from page 1 to page 6.
    const int dir =
        horizontal ? (delta > 0 ? MOVE_DIR_RIGHT : MOVE_DIR_LEFT) : (delta > 0 ? MOVE_DIR_UP : MOVE_DIR_DOWN);
    setNextPage(dir);
    engine::logDebug("%s", kNames[dir]);
}
