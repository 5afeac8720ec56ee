/*
 * Fills one shop row from an item and sends its purchase. A CCBCellItemMenuData keeps the item and
 * shop id, and builds a row from them when a table cell is filled; the row keeps both for
 * onBuyPressed().
 */
#include "ccb/shop/CCBCellItemMenu.h"

#include "app/text/TextFormat.h"
#include "ccb/shop/CCBItemIcon.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/TableView.h"

namespace {

constexpr const char* kShortOfCoins = "金幣不足!";

}  // namespace

void CCBCellItemMenu::bind(engine::ScreenBindings& b) {
    b.member("buyButton", buyButton);
    b.member("itemBG", itemBG);
    b.member("itemIcon", itemIcon);
    b.member("itemName", itemName);
    b.member("money", money);
    b.member("moneyIcon", moneyIcon);
    b.handler("onBuyPressed", &CCBCellItemMenu::onBuyPressed);
    b.handler("onItemPressed", &CCBCellItemMenu::onItemPressed);
}

// A null item is stored too: the row keeps the look it had, and its buy button then does nothing.
void CCBCellItemMenu::refreshNodeByObject(Item* item) {
    setItem(item);
    if (!item) return;
    const std::string frame = item->getBagIconBgFile(false);
    // An item without a frame file leaves the background picture as it was.
    if (!frame.empty()) ViewHelper::setSpriteTexture(itemBG, frame);
    ViewHelper::setSpriteTextureUsingRandomReader(itemIcon, item->getBagIconFile());
    itemName->setString(item->name);
    ViewHelper::setSpriteTexture(moneyIcon, item->currencyType == UserData::kCurrencyCoin ? CCBItemIcon::kCoinPicture
                                                                                          : CCBItemIcon::kGemPicture);
    money->setString(TextFormat::format("%d", {item->price}));
}

void CCBCellItemMenu::onBuyPressed(engine::Object*, unsigned) {
    if (!item_) return;
    // Only coin offers are checked here: at a price of 500, 499 coins stop with the toast and 500
    // go through. Other currencies go straight to the request.
    if (item_->currencyType == UserData::kCurrencyCoin && UserData::instance()->status().coin < item_->price)
        return ViewHelper::showZNToastText(kShortOfCoins);
    ViewHelper::startLoading();
    Network::instance()->buyItem(shopId_, item_->slot);
}

engine::Ref<CCBCellItemMenuData> CCBCellItemMenuData::create(Item* item, int shopId) {
    auto data = engine::make<CCBCellItemMenuData>();
    data->item_ = item;
    data->shopId_ = shopId;
    return data;
}

void CCBCellItemMenuData::fillTableViewCell(engine::TableViewCell* cell) {
    engine::Ref<CCBCellItemMenu> row = CCBCellItemMenu::createView();
    if (!row || !cell) return;
    // onBuyPressed() sends this id with the slot; without it the row would buy from shop 0.
    row->setShopId(shopId_);
    row->refreshNodeByObject(item_.get());
    cell->addChild(row.get());
}
