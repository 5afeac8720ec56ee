#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "widget/TableView.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// The short damage ranking in the corner of the world-boss town: the ranking's players by name (or "--" while their
// record is not cached), the number of players in the event, and a button to the full ranking. It reloads its cells
// only when a new boss info has arrived.
class CCBWorldBossTops : public CCBBase, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"village", "worldBossTops"};
    static constexpr float kCellHeight = 30;
    static constexpr float kTableHeight = 160;
    static constexpr int kTextSize = 2;

    static engine::Ref<CCBWorldBossTops> createView() { return ::createView<CCBWorldBossTops>(); }

    void onLoadCompleted() override;
    void initTableView();
    // Called each frame by the town view.
    void refresh();
    void topDetail(engine::Button* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}

    // The text of ranking place idx.
    static std::string cellText(unsigned idx);
    engine::TableView* getTable() const { return table_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Label* LB_INFO1 = nullptr;
    engine::Size cellSize_;
    engine::TableView* table_ = nullptr;
};

using CCBWorldBossTopsLoader = CCBLoader<CCBWorldBossTops>;
