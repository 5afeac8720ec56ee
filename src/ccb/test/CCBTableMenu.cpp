/*
 * Builds a vertical text table and passes touched rows on to a typed listener. A create call makes
 * the menu through initTable, which ties the data group to the table as its source and delegate
 * and to the menu as its listener; refershViewByList then fills it with rows from makeRow, the
 * step each family overrides. A touch comes back through cellSelected, which first casts the row
 * to the family's own type.
 */
#include "ccb/test/CCBTableMenu.h"

#include "ccb/test/CCBCellMenu.h"
#include "core/Log.h"
#include "widget/TableView.h"

bool TextTableMenu::initTable(const engine::Size& size) {
    if (!init()) return false;
    setContentSize(size);
    group_.setListener(this);
    engine::Ref<engine::TableView> table = engine::TableView::create(&group_, size);
    if (!table) return false;
    table->setDirection(engine::ScrollDirection::Vertical);
    table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    table->setDelegate(&group_);
    table->reloadData();
    addChild(table.get());
    table_ = table.get();
    return true;
}

void TextTableMenu::refershViewByList(const std::vector<std::string>& names) {
    if (!table_) return;
    group_.clearAllData();
    for (const std::string& name : names) group_.addData(makeRow(name).get());
    // The reload comes after the group is refilled, so the table reads the complete new list.
    table_->reloadData();
}

namespace {

template <class Menu>
engine::Ref<Menu> createMenu(const engine::Size& size) {
    auto menu = engine::make<Menu>();
    return menu->initTable(size) ? menu : nullptr;
}

}  // namespace

engine::Ref<CCBTableMenu> CCBTableMenu::createTableMenu(const engine::Size& size) {
    return createMenu<CCBTableMenu>(size);
}

engine::Ref<CCBCellBaseData> CCBTableMenu::makeRow(const std::string& text) const {
    return engine::make<CCBCellMenuData>(text);
}

void CCBTableMenu::cellSelected(CCBCellBaseData* data) {
    // A null row or one of another type ends here; a matching one is logged even when no listener
    // is set.
    auto* row = dynamic_cast<CCBCellMenuData*>(data);
    if (!row) return;
    engine::logDebug("CCBTableMenu::cellSelected");
    if (listener) listener->cellSelected(row);
}

engine::Ref<CCBTableMenuSmall> CCBTableMenuSmall::createTableMenuSmall(const engine::Size& size) {
    return createMenu<CCBTableMenuSmall>(size);
}

engine::Ref<CCBCellBaseData> CCBTableMenuSmall::makeRow(const std::string& text) const {
    return engine::make<CCBCellMenuSmallData>(text);
}

void CCBTableMenuSmall::cellSelected(CCBCellBaseData* data) {
    auto* row = dynamic_cast<CCBCellMenuSmallData*>(data);
    if (!row) return;
    engine::logDebug("CCBTableMenuSmall::cellSelected");
    if (listener) listener->cellSelected(row);
}
