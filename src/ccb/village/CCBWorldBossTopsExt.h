#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "widget/TableView.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class TableViewCell;
}  // namespace engine

// The full damage ranking of the world boss: a header row and one row per damage dealer with rank, name, damage
// and share of the boss's HP, the player's own row in white. Filled from the last full-ranking reply.
class CCBWorldBossTopsExt : public CCBBasePopup, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"village", "worldBossTopsExt"};
    static constexpr float kCellHeight = 30;
    static constexpr int kColumns = 4;
    static constexpr float kColumnWidth[kColumns] = {90, 180, 140, 140};
    static constexpr float kColumnX[kColumns] = {5, 95, 275, 415};

    static engine::Ref<CCBWorldBossTopsExt> createView() { return ::createView<CCBWorldBossTopsExt>(); }

    void onLoadCompleted() override;
    void initTitle();
    void initTableView();
    void refresh();
    void action_back(engine::Button* sender, unsigned event);
    void addTitleTo(engine::TableViewCell* cell);
    void addCellContentTo(engine::TableViewCell* cell, unsigned idx);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}

    engine::TableView* getTable() const { return table_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void fillColumns(engine::TableViewCell* cell, const std::string (&texts)[kColumns], const engine::Color3B& colour);

    engine::Label* LB_INFO1 = nullptr;
    engine::Button* bt_back = nullptr;
    engine::LayerColor* color_bg = nullptr;
    engine::Size cellSize_;
    engine::TableView* table_ = nullptr;
};

using CCBWorldBossTopsExtLoader = CCBLoader<CCBWorldBossTopsExt>;
