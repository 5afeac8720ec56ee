#pragma once

#include "scene/Layer.h"
#include "ui/scroll/TableDataGroup.h"
#include "widget/TableView.h"

// The tables of the friends screens: a vertical table view over the layer's content size, filled from the top over
// its data group, which the layer owns and listens to. Null when the table cannot be made.
inline engine::TableView* addVerticalTable(engine::Layer& owner, TableDataGroup& group,
                                           TableDataGroupListener* listener) {
    group.setListener(listener);
    engine::Ref<engine::TableView> table = engine::TableView::create(&group, owner.getContentSize());
    if (!table) return nullptr;
    table->setDirection(engine::ScrollDirection::Vertical);
    table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    table->setDelegate(&group);
    table->reloadData();
    owner.addChild(table.get());
    return table.get();
}
