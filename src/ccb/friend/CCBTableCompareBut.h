#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "scene/Layer.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/CCBCellBaseData.h"
#include "ui/scroll/TableDataGroup.h"
#include "ui/scroll/TableDataGroupListener.h"

namespace engine {
class Label;
class Sprite;
class TableView;
}  // namespace engine

// One attribute of the comparison, as shown: its name, both values, which side is greater (1 left, 2 right, 0
// equal) and the background of its group (1 to 3).
struct CompareData {
    std::string name;
    std::string left;
    std::string right;
    int flag = 0;
    int bgId = 1;
};

// One row of the comparison: both values coloured by which is greater, on the background of its group.
class CCBCellCompareBut : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"friend", "compareBut"};
    static constexpr const char* kBackground = "ccb/ccbResources/bag/contrast_bar%d.png";

    static engine::Ref<CCBCellCompareBut> createView() { return ::createView<CCBCellCompareBut>(); }
    void refreshNodeByObject(const CompareData& row);

    engine::Label* getLeft() const { return left; }
    engine::Label* getRight() const { return right; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* bg = nullptr;
    engine::Label* left = nullptr;
    engine::Label* name = nullptr;
    engine::Label* right = nullptr;
};

using CCBCellCompareButLoader = CCBLoader<CCBCellCompareBut>;

class CCBCellCompareButData : public CCBCellBaseData {
public:
    static constexpr float kRowWidth = 420;
    static constexpr float kRowHeight = 40;

    explicit CCBCellCompareButData(CompareData row) : row_(std::move(row)) {}
    engine::Size getCellSize() override { return {kRowWidth, kRowHeight}; }
    void fillTableViewCell(engine::TableViewCell* cell) override;
    const CompareData& getRow() const { return row_; }

private:
    CompareData row_;
};

// Told which row of the attribute table was touched.
class CCBTableCompareButListener {
public:
    virtual ~CCBTableCompareButListener() = default;
    virtual void cellSelected(CCBCellCompareButData* data) = 0;
};

// The comparison's attribute table: a vertical table of rows, filled from the top.
class CCBTableCompareBut : public engine::Layer, public TableDataGroupListener {
public:
    static constexpr engine::Size kDefaultSize{420, 370};

    static engine::Ref<CCBTableCompareBut> create() { return createTableCompareBut(kDefaultSize); }
    static engine::Ref<CCBTableCompareBut> createTableCompareBut(const engine::Size& size);

    void refershViewByList(const std::vector<CompareData>& rows);
    void setListener(CCBTableCompareButListener* listener) { listener_ = listener; }
    void cellSelected(CCBCellBaseData* data) override;
    int getRowCount() const { return group_.getDataCount(); }
    CCBCellCompareButData* getRow(int index) const;
    engine::TableView* getTable() const { return table_; }

private:
    TableDataGroup group_;
    engine::TableView* table_ = nullptr;  // a child
    CCBTableCompareButListener* listener_ = nullptr;
};
