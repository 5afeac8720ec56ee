/*
 * Joins a scrolling table view to the data group that feeds it. The group serves as both data
 * source and delegate of the view and reports back to this layer as its listener, so refilling the
 * group and then reloading the view is what changes the rows.
 */
#include "ccb/shop/CCBTableItemMenu.h"

#include "ccb/shop/CCBCellItemMenu.h"
#include "core/Log.h"
#include "player/item/Item.h"
#include "widget/TableView.h"

engine::Ref<CCBTableItemMenu> CCBTableItemMenu::createTableItemMenu(const engine::Size& size) {
    auto menu = engine::make<CCBTableItemMenu>();
    if (!menu->init()) return nullptr;
    menu->setContentSize(size);
    menu->group_.setListener(menu.get());
    engine::Ref<engine::TableView> table = engine::TableView::create(&menu->group_, size);
    if (!table) return nullptr;
    table->setDirection(engine::ScrollDirection::Vertical);
    table->setDelegate(&menu->group_);
    table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    menu->addChild(table.get());
    menu->table_ = table.get();
    return menu;
}

void CCBTableItemMenu::refershViewByList(const std::vector<engine::Ref<Item>>& goods, int shopId) {
    // Old rows go first, otherwise a second list would be appended to the first.
    group_.clearAllData();
    for (const engine::Ref<Item>& item : goods) group_.addData(CCBCellItemMenuData::create(item.get(), shopId).get());
    table_->reloadData();
}

void CCBTableItemMenu::cellSelected(CCBCellBaseData*) { engine::logDebug("CCBTableItemMenu::cellSelected"); }
