/*
 * Feeds a table view from data_, where a row's index is its place in the list. The table asks for
 * counts, sizes and cells, and the data objects size and fill their own cells. A touch runs the
 * other way: the cell's index leads back to its data, which goes to the listener.
 */
#include "ui/scroll/TableDataGroup.h"

#include <algorithm>

#include "ui/screen/TouchPriorityMgr.h"

void TableDataGroup::addData(CCBCellBaseData* data) {
    if (!data) return;
    const bool listed = std::any_of(data_.begin(), data_.end(), [data](const auto& d) { return d.get() == data; });
    if (!listed) data_.emplace_back(data);
}

CCBCellBaseData* TableDataGroup::getDataByIndex(int index) const {
    if (index < 0 || index >= getDataCount()) return nullptr;
    return data_[static_cast<size_t>(index)].get();
}

unsigned TableDataGroup::numberOfCellsInTableView(engine::TableView*) { return static_cast<unsigned>(data_.size()); }

engine::Ref<engine::TableViewCell> TableDataGroup::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    // A dequeued cell can still carry the children of the row it showed before.
    cell->removeAllChildren();
    if (CCBCellBaseData* data = getDataByIndex(static_cast<int>(idx))) data->fillTableViewCell(cell);
    // Runs after filling, as the controls must exist to be given a priority; a table at -128 gives
    // them -127.
    TouchPriorityMgr::setChildrenTouchPriority(cell, table->getTouchPriority() + 1);
    return cell;
}

engine::Size TableDataGroup::cellSizeForTable(engine::TableView*) {
    return data_.empty() ? engine::Size() : data_.front()->getCellSize();
}

engine::Size TableDataGroup::tableCellSizeForIndex(engine::TableView*, unsigned idx) {
    CCBCellBaseData* data = getDataByIndex(static_cast<int>(idx));
    return data ? data->getCellSize() : engine::Size();
}

void TableDataGroup::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!cell) return;
    // Stored before the listener runs, so getClickCellIndex() already answers this row inside
    // cellSelected().
    clickedIndex_ = static_cast<int>(cell->getIdx());
    CCBCellBaseData* data = getDataByIndex(clickedIndex_);
    if (data && listener_) listener_->cellSelected(data);
}
