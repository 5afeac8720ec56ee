#pragma once

#include <vector>

#include "core/Ref.h"
#include "ui/scroll/CCBCellBaseData.h"
#include "ui/scroll/TableDataGroupListener.h"
#include "widget/TableView.h"

// A ready-made data source and delegate of a table view: a list of cell data objects, each sizing and filling its
// own cell, and the touched cell reported to a listener (not owned). The cells' controls get a priority one above
// the table's, so the table sees a touch first. Missing data gives empty cells and zero sizes.
class TableDataGroup : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // Appends unless the same object is already listed.
    void addData(CCBCellBaseData* data);
    int getDataCount() const { return static_cast<int>(data_.size()); }
    void clearAllData() { data_.clear(); }
    CCBCellBaseData* getDataByIndex(int index) const;
    int getClickCellIndex() const { return clickedIndex_; }
    void setListener(TableDataGroupListener* listener) { listener_ = listener; }
    TableDataGroupListener* getListener() const { return listener_; }

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

private:
    TableDataGroupListener* listener_ = nullptr;
    std::vector<engine::Ref<CCBCellBaseData>> data_;
    int clickedIndex_ = 0;
};
