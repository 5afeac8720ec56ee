/*
 * Keeps cells only for the part of the list in view. measure() turns the cell sizes into running
 * sums in positions_, and didScroll() looks up the visible range there, recycles cells outside it
 * and asks the data source for those missing. Cells move between cellsUsed_, sorted by index, and
 * the queue cellsFree_. Changes in cell count, size or direction need reloadData(), since
 * positions_ is not updated otherwise.
 */
#include "widget/TableView.h"

#include <algorithm>

#include "input/Touch.h"

namespace engine {

Ref<TableViewCell> TableViewCell::create() {
    auto cell = make<TableViewCell>();
    return cell->init() ? cell : nullptr;
}

Ref<TableView> TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto table = make<TableView>();
    if (!table->initWithViewSize(viewSize, nullptr)) return nullptr;
    table->setDataSource(dataSource);
    table->measure();
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(ScrollDirection::Vertical);
    return true;
}

// The base setter is not virtual: called through a ScrollView, it would replace only the scroll
// delegate and leave tableDelegate_ as it was.
void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    if (!cellsUsed_.empty()) reloadData();
}

// Heights 40, 60 and 50 give positions_ 0, 40, 100, 150. Without cells or a data source it holds a
// single 0, which is why other methods test for size() > 1 or idx + 1.
void TableView::measure() {
    const unsigned count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    positions_.assign(count + 1, 0.0f);
    for (unsigned i = 0; i < count; ++i) {
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        positions_[i + 1] = positions_[i] + (isVertical() ? size.height : size.width);
    }
    const float total = positions_.back();
    const Size& view = getViewSize();
    ScrollView::setContentSize(isVertical() ? Size(view.width, total) : Size(total, view.height));
}

Point TableView::offsetFromIndex(unsigned idx) const {
    if (idx + 1 >= positions_.size()) return Point();
    if (!isVertical()) return Point(positions_[idx], 0);
    if (fillOrder_ == TableFillOrder::BottomUp) return Point(0, positions_[idx]);
    // The y axis points up, so the cell's lower edge is its end in the list: with the heights 40,
    // 60, 50, cell 1 lies at 150 - 100 = 50.
    return Point(0, getContentSize().height - positions_[idx + 1]);
}

float TableView::fillCoordinate(Point p) const {
    if (!isVertical()) return p.x;
    return fillOrder_ == TableFillOrder::BottomUp ? p.y : getContentSize().height - p.y;
}

// With starts 0, 40, 100, a coordinate of 70 gives 1 and -5 gives 0. The total is left out of the
// search, so anything past the end gives the last cell. positions_ must not be empty.
unsigned TableView::indexAtFill(float fill) const {
    // The last cell whose start is at or before the coordinate; empty cells never match.
    const auto it = std::upper_bound(positions_.begin(), positions_.end() - 1, fill);
    const auto idx = static_cast<long>(it - positions_.begin()) - 1;
    return static_cast<unsigned>(std::max(0L, idx));
}

void TableView::reloadData() {
    while (!cellsUsed_.empty()) recycle(cellsUsed_.size() - 1);
    touchedCell_ = nullptr;
    measure();
    const bool fromTop = isVertical() && fillOrder_ == TableFillOrder::TopDown;
    stopScrolling();
    // Holds back cell building while the offset jumps to the start. The didScroll() below then
    // builds once, even if the offset was already there.
    building_ = true;
    setContentOffset(fromTop ? minContainerOffset() : Point(0, 0));
    building_ = false;
    didScroll();
}

void TableView::recycle(size_t usedPosition) {
    // This reference keeps the cell alive after it leaves cellsUsed_. The delegate hears of it
    // before reset(), while the cell still has its index.
    Ref<TableViewCell> cell = cellsUsed_[usedPosition];
    cellsUsed_.erase(cellsUsed_.begin() + static_cast<long>(usedPosition));
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    if (cell == touchedCell_) unhighlight();
    cell->removeFromParent(true);
    cell->reset();
    cellsFree_.push_back(cell);
}

Ref<TableViewCell> TableView::dequeueCell() {
    if (cellsFree_.empty()) return nullptr;
    Ref<TableViewCell> cell = cellsFree_.front();
    cellsFree_.erase(cellsFree_.begin());
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (const auto& cell : cellsUsed_) {
        if (cell->getIdx() == idx) return cell;
    }
    return nullptr;
}

void TableView::showCell(unsigned idx) {
    Ref<TableViewCell> cell = dataSource_->tableCellAtIndex(this, idx);
    // The index stays without a cell, and the next didScroll() in which it is visible asks for it
    // again.
    if (!cell) return;
    cell->setIdx(idx);
    cell->setAnchorPoint(Point(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParent(false);
        getContainer()->addChild(cell);
    }
    std::erase(cellsFree_, cell);  // a data source that did not dequeue may hand back a free cell
    // Inserting at the lower bound keeps cellsUsed_ sorted by index, which this search itself
    // relies on.
    const auto at = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                                     [](const Ref<TableViewCell>& c, unsigned i) { return c->getIdx() < i; });
    cellsUsed_.insert(at, cell);
}

void TableView::updateCellAtIndex(unsigned idx) {
    if (idx + 1 >= positions_.size()) return;
    for (size_t i = 0; i < cellsUsed_.size(); ++i) {
        if (cellsUsed_[i]->getIdx() == idx) {
            // Recycling first puts the old cell in the free queue, where the data source can
            // dequeue it for the same index.
            recycle(i);
            showCell(idx);
            return;
        }
    }
}

void TableView::didScroll() {
    if (!building_ && dataSource_ && getContainer() && positions_.size() > 1) {
        const float zoom = getZoomScale();
        const Point offset = getContentOffset();
        const Size& view = getViewSize();
        // The visible part of the container, in its own space.
        const Point lo(-offset.x / zoom, -offset.y / zoom);
        const Point hi((view.width - offset.x) / zoom, (view.height - offset.y) / zoom);
        // A top-down list runs against the y axis, so the lower edge of the view has the larger
        // coordinate and the two are swapped.
        float a = fillCoordinate(lo), b = fillCoordinate(hi);
        if (a > b) std::swap(a, b);
        const unsigned last = static_cast<unsigned>(positions_.size() - 2);
        const unsigned start = indexAtFill(a);
        // Bottom-up with starts 0, 40, 100 and a view 80 high, offset -20 shows 20 to 100: the
        // search gives cells 0 to 2, and cell 2, which starts at 100, is dropped again.
        unsigned end = std::min(indexAtFill(b), last);
        // A cell that only touches the far edge is not in sight.
        if (end > start && positions_[end] >= b) --end;
        // Runs backwards because recycle() erases from the vector. It comes before the building
        // loop so that the cells just freed can be reused there.
        for (size_t i = cellsUsed_.size(); i-- > 0;) {
            const unsigned idx = cellsUsed_[i]->getIdx();
            if (idx < start || idx > end) recycle(i);
        }
        for (unsigned idx = start; idx <= end; ++idx) {
            if (!cellAtIndex(idx)) showCell(idx);
        }
    }
    // The base call comes last, after the visible cells have been brought up to date.
    ScrollView::didScroll();
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    const Point point = getContainer()->convertToNodeSpace(touch->getLocation());
    const float fill = fillCoordinate(point);
    // indexAtFill() would turn a touch beyond either end into the first or last cell, so such
    // touches are kept out here.
    if (positions_.size() > 1 && fill >= 0 && fill < positions_.back()) {
        touchedCell_ = cellAtIndex(indexAtFill(fill));
        if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    // Also clears touchedCell_, so a touch that became a scroll cannot end as a tap.
    if (touchedCell_ && isTouchMoved()) unhighlight();
}

void TableView::onTouchEnded(Touch* touch) {
    // The member is cleared before the delegate is called, so a reloadData() from tableCellTouched
    // does not unhighlight the cell a second time; the local reference keeps the cell alive
    // meanwhile.
    Ref<TableViewCell> cell = touchedCell_;
    touchedCell_ = nullptr;
    if (cell && !isTouchMoved() && getViewRect().contains(touch->getLocation()) && tableDelegate_) {
        tableDelegate_->tableCellUnhighlight(this, cell);
        tableDelegate_->tableCellTouched(this, cell);
    } else if (cell && tableDelegate_) {
        tableDelegate_->tableCellUnhighlight(this, cell);
    }
    ScrollView::onTouchEnded(touch);
}

void TableView::onTouchCancelled(Touch* touch) {
    unhighlight();
    ScrollView::onTouchCancelled(touch);
}

void TableView::unhighlight() {
    Ref<TableViewCell> cell = touchedCell_;
    touchedCell_ = nullptr;
    if (cell && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
}

}  // namespace engine
