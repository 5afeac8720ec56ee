#pragma once

#include <string>
#include <vector>

#include "ccb/test/CCBTableMenuListener.h"
#include "core/Ref.h"
#include "scene/Layer.h"
#include "ui/scroll/TableDataGroup.h"
#include "ui/scroll/TableDataGroupListener.h"

namespace engine {
class TableView;
}

// A vertical table of text rows, filled from the top, for the developer menus. The two families below differ only
// in their rows and in the listener a touched row is reported to.
class TextTableMenu : public engine::Layer, public TableDataGroupListener {
public:
    // Replaces every row by one row per name, in order.
    void refershViewByList(const std::vector<std::string>& names);

    engine::TableView* getTable() const { return table_; }
    int getRowCount() const { return group_.getDataCount(); }
    // Sizes the menu and makes its table; false when the layer or the table cannot be made.
    bool initTable(const engine::Size& size);

protected:
    virtual engine::Ref<CCBCellBaseData> makeRow(const std::string& text) const = 0;

private:
    TableDataGroup group_;
    engine::TableView* table_ = nullptr;  // a child
};

// The wide rows of the test menu.
class CCBTableMenu : public TextTableMenu {
public:
    static constexpr float kWidth = 700;
    static constexpr float kHeight = 550;

    static engine::Ref<CCBTableMenu> create() { return createTableMenu({kWidth, kHeight}); }
    static engine::Ref<CCBTableMenu> createTableMenu(const engine::Size& size);

    void cellSelected(CCBCellBaseData* data) override;

    CCBTableMenuListener* listener = nullptr;  // not owned

protected:
    engine::Ref<CCBCellBaseData> makeRow(const std::string& text) const override;
};

// The narrow button rows of the test scenes.
class CCBTableMenuSmall : public TextTableMenu {
public:
    static constexpr float kWidth = 200;
    static constexpr float kHeight = 540;

    static engine::Ref<CCBTableMenuSmall> create() { return createTableMenuSmall({kWidth, kHeight}); }
    static engine::Ref<CCBTableMenuSmall> createTableMenuSmall(const engine::Size& size);

    void cellSelected(CCBCellBaseData* data) override;

    CCBTableMenuSmallListener* listener = nullptr;  // not owned

protected:
    engine::Ref<CCBCellBaseData> makeRow(const std::string& text) const override;
};
