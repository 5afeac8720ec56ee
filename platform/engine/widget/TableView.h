#pragma once

#include <vector>

#include "widget/ScrollView.h"

namespace engine {

class TableView;

// One row (or column) of a table view. Cells that scroll out of sight are kept for reuse.
class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = 0xffffffffu;
    static Ref<TableViewCell> create();
    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    // Forgets the index when the cell goes back to the reuse queue.
    virtual void reset() { idx_ = kInvalidIndex; }

private:
    unsigned idx_ = kInvalidIndex;
};

// Says how many cells a table has, how large each is and what it shows.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
    // Cell at the index, taken from table->dequeueCell() when one is free.
    virtual Ref<TableViewCell> tableCellAtIndex(TableView* table, unsigned idx) = 0;
    // One size for all cells, unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView* table) { return Size(); }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx) { return cellSizeForTable(table); }
};

// Told of cell taps and highlighting, and (as a scroll view delegate) of scrolling.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

enum class TableFillOrder { TopDown, BottomUp };

// A scroll view that shows a list of cells, making only those in sight and reusing the ones that leave it.
// A vertical table fills from the top down (or the bottom up); a horizontal one from the left.
class TableView : public ScrollView {
public:
    static Ref<TableView> create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithViewSize(const Size& viewSize, Node* container) override;

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(TableFillOrder order);
    TableFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Recycles every cell, measures again, shows the start of the list and builds the visible cells at once.
    void reloadData();
    // Asks the data source again for the cell at the index, when it is in sight.
    void updateCellAtIndex(unsigned idx);
    TableViewCell* cellAtIndex(unsigned idx) const;
    // A free cell for the data source to fill, or null.
    Ref<TableViewCell> dequeueCell();
    unsigned numberOfCellsInUse() const { return static_cast<unsigned>(cellsUsed_.size()); }
    // Where the cell of the index lies in the container.
    Point offsetFromIndex(unsigned idx) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    void didScroll() override;

private:
    bool isVertical() const { return getDirection() != ScrollDirection::Horizontal; }
    void measure();
    // Position along the fill order of a point in the container.
    float fillCoordinate(Point inContainer) const;
    unsigned indexAtFill(float fill) const;
    void recycle(size_t usedPosition);
    void showCell(unsigned idx);
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    TableFillOrder fillOrder_ = TableFillOrder::BottomUp;
    std::vector<float> positions_;  // start of each cell along the fill order, then the total
    std::vector<Ref<TableViewCell>> cellsUsed_;
    std::vector<Ref<TableViewCell>> cellsFree_;
    Ref<TableViewCell> touchedCell_;
    bool building_ = false;
};

}  // namespace engine
