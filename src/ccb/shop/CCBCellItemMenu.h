#pragma once

#include "core/Ref.h"
#include "player/item/Item.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/CCBCellBaseData.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

// One row of an NPC's shop: the offer's icon, quality frame, name and price in its currency, and a buy button that
// sends the purchase for the shop the row belongs to. The row stays as it is after a purchase; the server refuses
// what it does not allow.
class CCBCellItemMenu : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"shop", "cellItemMenu"};

    static engine::Ref<CCBCellItemMenu> createView() { return ::createView<CCBCellItemMenu>(); }

    Item* getItem() const { return item_.get(); }
    void setItem(Item* item) { item_ = item; }
    void setShopId(int shopId) { shopId_ = shopId; }
    int getShopId() const { return shopId_; }
    void refreshNodeByObject(Item* item);

    void onBuyPressed(engine::Object* sender, unsigned event);
    void onItemPressed(engine::Object*, unsigned) {}

    engine::Button* getBuyButton() const { return buyButton; }
    engine::Label* getNameLabel() const { return itemName; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Ref<Item> item_;
    int shopId_ = 0;

    engine::Button* buyButton = nullptr;
    engine::Sprite* itemBG = nullptr;
    engine::Sprite* itemIcon = nullptr;
    engine::Label* itemName = nullptr;
    engine::Label* money = nullptr;
    engine::Sprite* moneyIcon = nullptr;
};

using CCBCellItemMenuLoader = CCBLoader<CCBCellItemMenu>;

// The data of one row: its offer and the shop it is sold in.
class CCBCellItemMenuData : public CCBCellBaseData {
public:
    static constexpr float kRowWidth = 479;
    static constexpr float kRowHeight = 111;

    static engine::Ref<CCBCellItemMenuData> create(Item* item, int shopId);

    engine::Size getCellSize() override { return {kRowWidth, kRowHeight}; }
    void fillTableViewCell(engine::TableViewCell* cell) override;
    Item* getObject() const { return item_.get(); }
    void setObject(Item* item) { item_ = item; }

private:
    engine::Ref<Item> item_;
    int shopId_ = 0;
};
