#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "widget/TableView.h"

namespace engine {
class Label;
class LayerColor;
class Object;
}  // namespace engine

class ScrollArrowLayer;

// The attribute table of the character screen's first tab: seventeen rows of one character's own record, each its
// name and its shown value (flat attributes seven-fold, levels as they are, rates as percents), in three groups
// whose last rows stand a little taller.
class CCBPropertyView : public CCBBase, public engine::TableViewDataSource {
public:
    static constexpr ScreenFile kScreenFile{"player", "propertyView"};
    static constexpr int kRowTag = 111;
    static constexpr float kRowGap = 4, kGroupGap = 10;

    static engine::Ref<CCBPropertyView> create(int status, int job);
    static engine::Ref<CCBPropertyView> createView() { return ::createView<CCBPropertyView>(); }

    void onLoadCompleted() override;
    bool initWith(int status, int job);
    void refreshPropertyTable();

    // The shown text of an attribute value: empty outside 1..36; "%.f" of seven times a flat attribute, "%.f" of a
    // level; any other a percent, with two decimals only when it has a fraction.
    static std::string formatBufferValue(int id, float value);
    // The attribute ids of the rows, in order.
    static const std::vector<int>& rowIds();

    void close(engine::Object* sender, unsigned event);

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    int getJob() const { return job_; }
    const std::vector<std::string>& getNames() const { return names_; }
    const std::vector<std::string>& getValues() const { return values_; }
    float rowHeight(unsigned row) const;
    static int rowStyle(unsigned row);
    engine::TableView* getTable() const { return table_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initPropertyText();
    void initPropertyTable();

    int job_ = -1;
    int status_ = 0;
    float baseRowHeight_ = 0;
    std::vector<std::string> names_;
    std::vector<std::string> values_;
    engine::TableView* table_ = nullptr;

    engine::Label* title = nullptr;
    engine::LayerColor* propertyLayer = nullptr;
};

using CCBPropertyViewLoader = CCBLoader<CCBPropertyView>;
