#pragma once

#include <vector>

#include "ccb/bag/CCBBagHead.h"
#include "core/Ref.h"
#include "scene/Layer.h"
#include "ui/scroll/CCBCellBaseData.h"
#include "ui/scroll/TableDataGroup.h"
#include "ui/scroll/TableDataGroupListener.h"

namespace engine {
class TableView;
}  // namespace engine

// One character to choose in a column of heads: its job, gender and level, whose it is and whether it is chosen.
struct CompareIconData {
    int job = 0;
    int gender = 0;
    int level = 0;
    bool mine = false;
    bool selected = false;
};

// The data of one head of the column and the head last built for it (null while not drawn). A head of another
// player shows that player's record of the job.
class CCBCellCompareIconData : public CCBCellBaseData {
public:
    static constexpr float kSide = 105;

    explicit CCBCellCompareIconData(const CompareIconData& entry) : entry_(entry) {}
    engine::Size getCellSize() override { return {kSide, kSide}; }
    void fillTableViewCell(engine::TableViewCell* cell) override;
    CCBBagHead* getCellNode() const { return node_.get(); }
    void setCellNode(CCBBagHead* node);
    void setCellStatus(bool selected);
    const CompareIconData& getEntry() const { return entry_; }

private:
    engine::Ref<CCBBagHead> node_;
    CompareIconData entry_;
};

// Told which head was chosen; null when the index asked for has none.
class CCBTableCompareIconListener {
public:
    virtual ~CCBTableCompareIconListener() = default;
    virtual void cellSelected(CCBCellCompareIconData* data) = 0;
};

// A column of character heads, filled from the top: the comparison's two sides and the player information's row.
class CCBTableCompareIcon : public engine::Layer, public TableDataGroupListener {
public:
    static constexpr engine::Size kDefaultSize{105, 525};

    static engine::Ref<CCBTableCompareIcon> create() { return createTableCompareIcon(kDefaultSize); }
    static engine::Ref<CCBTableCompareIcon> createTableCompareIcon(const engine::Size& size);

    void refershViewByList(const std::vector<CompareIconData>& entries);
    void setSelectIndex(int index);
    void setListener(CCBTableCompareIconListener* listener) { listener_ = listener; }
    void cellSelected(CCBCellBaseData* data) override;
    int getRowCount() const { return group_.getDataCount(); }
    CCBCellCompareIconData* getRow(int index) const;
    engine::TableView* getTable() const { return table_; }

private:
    TableDataGroup group_;
    engine::TableView* table_ = nullptr;  // a child
    CCBTableCompareIconListener* listener_ = nullptr;
};
