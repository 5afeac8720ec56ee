#pragma once

#include "ccb/equip/ItemInfoDelegate.h"
#include "core/Ref.h"
#include "player/item/Item.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

class CCBPopupMysteryShop;

// One slot of the mystery shop: an offer with its icon, quality frame, name, count and price, or one of the shop's
// fixed offers that lead to another service (alchemy, VIP, energy; the bag expansion asks its price). The icon opens
// the item's information, the buy button buys; a bought offer shows its sold mark instead of the button.
class CCBItemIcon : public CCBBase, public ItemInfoDelegate {
public:
    static constexpr ScreenFile kScreenFile{"shop", "itemIcon"};
    // Fixed offers and the bag expansion, by their item ids.
    enum Offer : int { kOfferAlchemy = -1, kOfferVip = -2, kOfferEnergy = -3, kOfferExpandBag = -4 };
    static constexpr int kInfoTag = 1001;
    static constexpr int kBuyButtonId = 2;
    static constexpr int kOtherIconItem = 180020;
    static constexpr float kOfferDrop = 30;
    static constexpr float kTextSize = 22;
    static constexpr float kButtonTextSize = 28;
    static constexpr const char* kCoinPicture = "ccb/ccbResources/shop/shop_money.png";
    static constexpr const char* kGemPicture = "ccb/ccbResources/shop/shop_diamond.png";

    static engine::Ref<CCBItemIcon> createView() { return ::createView<CCBItemIcon>(); }

    void onLoadCompleted() override;
    Item* getItem() const { return item_.get(); }
    void setItem(Item* item) { item_ = item; }
    void setParentShop(CCBPopupMysteryShop* shop) { shop_ = shop; }
    void refreshViewByItem(Item* item);
    void refreshViewByOtherItem();
    void buyItemAction();
    void buySuccessed();
    void initItemInfoView(Item* item);
    void handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) override;
    void removeItemInfoView(CCBPopupItemInfo* view) override;
    // The information popup over the running scene, when one is open.
    static void removeOpenInfoView();

    void onBuyPressed(engine::Object* sender, unsigned event);
    void onItemPressed(engine::Object* sender, unsigned event);

    engine::Button* getBuyButton() const { return buyButton; }
    engine::Label* getNameLabel() const { return itemName; }
    engine::Label* getPriceLabel() const { return money; }
    engine::Sprite* getMoneyIcon() const { return moneyIcon; }
    engine::Sprite* getOfferBackground() const { return bgImage; }
    engine::Sprite* getIcon() const { return itemIcon; }
    engine::Label* getSoldMark() const { return hasBuy; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Ref<Item> item_;
    CCBPopupMysteryShop* shop_ = nullptr;  // the shop holds the slot

    engine::Sprite* itemIcon = nullptr;
    engine::Sprite* itemBG = nullptr;
    engine::Label* itemName = nullptr;
    engine::Label* itemNum = nullptr;
    engine::Label* money = nullptr;
    engine::Label* hasBuy = nullptr;
    engine::Sprite* moneyIcon = nullptr;
    engine::Sprite* bgImage = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Button* itemBut = nullptr;
};

using CCBItemIconLoader = CCBLoader<CCBItemIcon>;
