#pragma once

#include <vector>

#include "core/Ref.h"
#include "scene/Layer.h"
#include "ui/scroll/TableDataGroup.h"
#include "ui/scroll/TableDataGroupListener.h"

namespace engine {
class TableView;
}  // namespace engine

class Item;

// The vertical table of an NPC's shop, filled from the top with one row for each offer.
class CCBTableItemMenu : public engine::Layer, public TableDataGroupListener {
public:
    static constexpr float kDefaultSide = 400;

    static engine::Ref<CCBTableItemMenu> createTableItemMenu(const engine::Size& size);
    static engine::Ref<CCBTableItemMenu> createTableItemMenu() {
        return createTableItemMenu({kDefaultSide, kDefaultSide});
    }

    // The rows of the offers, in order, for the shop they are sold in.
    void refershViewByList(const std::vector<engine::Ref<Item>>& goods, int shopId);
    void cellSelected(CCBCellBaseData* data) override;

    engine::TableView* getTable() const { return table_; }
    int getRowCount() const { return group_.getDataCount(); }

private:
    TableDataGroup group_;
    engine::TableView* table_ = nullptr;  // a child
};
