#pragma once

#include <vector>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "widget/TableView.h"

namespace engine {
class Button;
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class CCBVillage;
class CCBVillageButtonView;
class ScrollArrowLayer;

// What a reminder cell reminds of; the numbers are fixed.
enum CELL_SHOW_TYPE : int {
    CELL_FRIENDS = 5,
    CELL_ARENA = 6,
    CELL_EQUIP_LEVEL_UP = 7,
    CELL_FAST_BATTLE = 8,
    CELL_BOARD_GAME = 12,
    CELL_UNDEAD_TOWER = 14,
    CELL_TRAINING_HOUSE = 17,
    CELL_SKILLS = 18,
    CELL_FREE_DRAW = 19,
    CELL_ACHIEVEMENT = 20,
    // The developer's way into the cheat panel; only a developer build lists it.
    CELL_CHEAT_PANEL = 23,
};

// The collapsible reminder list at the left edge of a normal town's HUD: a tab with a count badge and a table of
// cells, one for each thing the player can act on now. The button bars create it, slide it and ask it to rebuild;
// the cells open their screens through the HUD. Building the list only changes the count: the table keeps its cells
// until it is reloaded, which happens each time the list expands. A developer build (the title's developer menu
// switched on) lists the cheat panel's cell last, so that the panel speaks on the logged-in player's connection.
class CCBLeftVillageView : public CCBBase, public engine::TableViewDataSource {
public:
    static constexpr ScreenFile kScreenFile{"village", "leftVillageView"};
    static constexpr int kCellTag = 111;
    static constexpr float kBadgeShareX = 0.2f, kBadgeShareY = 0.3f;

    // The list as loaded, without its cells; create() is the one the button bars use.
    static engine::Ref<CCBLeftVillageView> createView() { return ::createView<CCBLeftVillageView>(); }
    static engine::Ref<CCBLeftVillageView> create(CCBVillage* hud, CCBVillageButtonView* buttonBars);
    CCBLeftVillageView();
    ~CCBLeftVillageView() override;
    bool initWith(CCBVillage* hud, CCBVillageButtonView* buttonBars);
    void update(float dt) override;

    void refresh();
    void reloadTable();
    engine::Size getLeftTableSize() const;
    void revertButtonArrow();
    // The reminders whose conditions hold now, in display order, and the cheat panel's cell in a developer build.
    static std::vector<int> cellTypesNow();
    static bool canRunings();
    static bool canUpdateEquip();

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;

    void leftBtnPressed(engine::Button* sender, unsigned event);

    const std::vector<int>& getCellTypes() const { return cellTypes_; }
    bool getArrowFlag() const { return arrowFlag_; }
    engine::TableView* getTable() const { return table_.get(); }
    engine::Label* getCountLabel() const { return countLabel; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initCellVector();
    void initTable();

    engine::Label* countLabel = nullptr;
    engine::Sprite* countSpr = nullptr;
    engine::Button* leftBtn = nullptr;
    engine::Scale9Sprite* leftTableBgSpr = nullptr;
    bool arrowFlag_ = false;
    CCBVillage* hud_ = nullptr;
    CCBVillageButtonView* buttonBars_ = nullptr;
    engine::Ref<engine::TableView> table_;
    engine::Ref<ScrollArrowLayer> arrows_;
    std::vector<int> cellTypes_;
    int cellCount_ = 0;
};

using CCBLeftVillageViewLoader = CCBLoader<CCBLeftVillageView>;
