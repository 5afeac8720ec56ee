/*
 * Shows one mystery shop slot and carries out its presses. refreshViewByItem() splits on the item
 * id: negative ids get the fixed-offer look, the others the full one with price and sold mark. A
 * purchase starts from the buy button or from the information popup, and both reach
 * buyItemAction(), which sends the request and tells the shop which slot is waiting. The slot
 * changes to sold only when buySuccessed() is called, not when the request goes out.
 */
#include "ccb/shop/CCBItemIcon.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/shop/CCBPopupMysteryShop.h"
#include "core/Log.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kCountColor{255, 239, 129};
constexpr engine::Color3B kNameColor{255, 229, 134};
constexpr engine::Color3B kButtonColor{255, 239, 129};
constexpr engine::Color3B kButtonStroke{67, 0, 0};
constexpr float kStrokeWidth = 2;
constexpr const char* kShortOfCoins = "金幣不足!";

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void shopLabel(engine::Label* label, const std::string& shown, const engine::Color3B& color) {
    ViewHelper::setLabelProperty(label, shown.c_str(), color, engine::colors::black, CCBItemIcon::kTextSize,
                                 kStrokeWidth);
}

void buttonTitle(engine::Button* button, const std::string& title) {
    ViewHelper::setControlButtonTitle(button, title, kButtonColor, kButtonStroke, CCBItemIcon::kButtonTextSize,
                                      kStrokeWidth);
}

// The shift is relative to the current position: a node at 100 goes to 70, and a second call would
// take it to 40. A slot should therefore get the fixed-offer look once; the shop makes a new slot
// for each offer it places.
void moveDown(engine::Node* node) { node->setPositionY(node->getPositionY() - CCBItemIcon::kOfferDrop); }

}  // namespace

void CCBItemIcon::bind(engine::ScreenBindings& b) {
    b.member("itemIcon", itemIcon);
    b.member("itemBG", itemBG);
    b.member("itemName", itemName);
    b.member("itemNum", itemNum);
    b.member("money", money);
    b.member("hasBuy", hasBuy);
    b.member("moneyIcon", moneyIcon);
    b.member("bgImage", bgImage);
    b.member("buyButton", buyButton);
    b.member("itemBut", itemBut);
    b.handler("onBuyPressed", &CCBItemIcon::onBuyPressed);
    b.handler("onItemPressed", &CCBItemIcon::onItemPressed);
}

// The sold mark and the offer background start hidden. A fixed offer returns from
// refreshViewByItem() before the mark is touched, so it relies on this state.
void CCBItemIcon::onLoadCompleted() {
    ViewHelper::setControlButtonTitle(buyButton, text("PRIVATE_SHOP_VIEW_05"));
    hasBuy->setString(text("PRIVATE_SHOP_VIEW_04"));
    hasBuy->setVisible(false);
    bgImage->setVisible(false);
}

void CCBItemIcon::refreshViewByItem(Item* item) {
    setItem(item);
    if (!item) return;
    // Fixed offers have no price or sold state to show, so nothing below applies to them.
    if (item->itemId < 0) return refreshViewByOtherItem();
    const std::string frame = item->getBagIconBgFile(false);
    if (!frame.empty()) ViewHelper::setSpriteTexture(itemBG, frame);
    ViewHelper::setSpriteTextureUsingRandomReader(itemIcon, item->getBagIconFile());
    // A single item shows no number: a count of 1 gives an empty text, a count of 2 gives "2".
    shopLabel(itemNum, item->count >= 2 ? TextFormat::format("%d", {item->count}) : std::string(), kCountColor);
    shopLabel(itemName, item->name, kNameColor);
    ViewHelper::setSpriteTexture(moneyIcon, item->currencyType == UserData::kCurrencyCoin ? kCoinPicture : kGemPicture);
    shopLabel(money, TextFormat::format("%d", {item->price}), kNameColor);
    buttonTitle(buyButton, text("PRIVATE_SHOP_VIEW_05"));
    // The button and the sold mark share canBuy, so exactly one of them is visible.
    buyButton->setVisible(item->canBuy);
    hasBuy->setVisible(!item->canBuy);
}

// Reads item_, so setItem() must have stored an item first; refreshViewByItem() does that.
void CCBItemIcon::refreshViewByOtherItem() {
    bgImage->setVisible(true);
    const int id = item_->itemId;
    const char* picture = id == kOfferAlchemy  ? "t8.png"
                          : id == kOfferVip    ? "t15.png"
                          : id == kOfferEnergy ? "t21.png"
                                               : nullptr;
    // A negative id without a picture of its own, such as the bag expansion, borrows the icon of
    // kOtherIconItem. If that item cannot be made, the icon stays as loaded.
    if (picture) {
        ViewHelper::setSpriteTexture(itemIcon, GameCommon::getCcbResroucePath("stat", picture));
    } else if (engine::Ref<Item> other = Item::createItem(kOtherIconItem, 1)) {
        ViewHelper::setSpriteTextureUsingRandomReader(itemIcon, other->getBagIconFile());
    }
    moveDown(itemIcon);
    moveDown(itemBut);
    moveDown(itemBG);
    itemNum->setVisible(false);
    itemName->setVisible(false);
    moneyIcon->setVisible(false);
    money->setVisible(false);
    // The name label is hidden, so the offer's name goes on the button instead.
    buttonTitle(buyButton, item_->name);
}

void CCBItemIcon::onItemPressed(engine::Object*, unsigned) {
    // Fixed offers have negative ids and so open no information popup.
    if (!item_ || item_->itemId < 1) return;
    GameSound::instance()->playSound(SOUND_BUTTON);
    initItemInfoView(item_.get());
}

void CCBItemIcon::onBuyPressed(engine::Object*, unsigned) {
    if (!item_) return;
    GameSound::instance()->playSound(SOUND_BUTTON);
    switch (item_->itemId) {
        case kOfferAlchemy:
            // leaveFor() takes the shop, and this slot with it, off the stage, so nothing may
            // touch the slot after the call.
            if (shop_) shop_->leaveFor(ACTION_OPEN_ALCHEMY);
            return;
        case kOfferVip:
            if (shop_) shop_->leaveFor(ACTION_OPEN_VIP);
            return;
        case kOfferEnergy:
            if (shop_) shop_->leaveFor(ACTION_OPEN_POWER_CHARGE);
            return;
        case kOfferExpandBag:
            // This request buys nothing yet: requestExpandBagDo() is sent by the shop after its
            // question is confirmed.
            ViewHelper::startLoading();
            Network::instance()->requestExpandBagUse();
            return;
        default:
            buyItemAction();
    }
}

void CCBItemIcon::buyItemAction() {
    // The local check covers coins only, and having exactly the price is enough.
    if (item_->currencyType == UserData::kCurrencyCoin && UserData::instance()->status().coin < item_->price)
        return ViewHelper::showZNToastText(kShortOfCoins);
    ViewHelper::startLoading();
    Network::instance()->buyItem(-1, item_->slot);
    // The shop keeps the slot so that a successful reply can mark it sold and a failed one can
    // forget it.
    if (shop_) shop_->setBuyingSlot(this);
}

// canBuy is cleared on the item as well as in the view, so an information popup opened afterwards
// has no buy button.
void CCBItemIcon::buySuccessed() {
    item_->canBuy = false;
    buyButton->setVisible(false);
    hasBuy->setVisible(true);
}

void CCBItemIcon::initItemInfoView(Item* item) {
    // The popup is found again by its tag, so the old one goes first and a single one carries
    // kInfoTag.
    removeOpenInfoView();
    std::vector<int> buttons;
    if (item->canBuy) buttons.push_back(kBuyButtonId);
    engine::Ref<CCBPopupItemInfo> info = CCBPopupItemInfo::createView();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!info || !scene) return;
    // The popup answers to this slot but hangs on the scene, so it does not leave with the shop;
    // the shop removes it before replacing its slots or leaving.
    info->setDelegate(this);
    const engine::Size size = engine::Director::instance().getWinSize();
    info->initWithItem(item, buttons, {size.width / 2, size.height / 2}, "", false, false, nullptr, -1);
    info->setTag(kInfoTag);
    scene->addChild(info.get());
}

void CCBItemIcon::handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) {
    // Keeps the slot alive until both calls below are done.
    engine::Ref<CCBItemIcon> self(this);
    // The popup opens only for ids of 1 and up, so the fixed-offer cases of onBuyPressed() are not
    // needed here.
    if (buttonId == kBuyButtonId) buyItemAction();
    removeItemInfoView(view);
}

void CCBItemIcon::removeItemInfoView(CCBPopupItemInfo*) { removeOpenInfoView(); }

// Searches the scene running now, by tag and type; without a scene or an open popup it does
// nothing.
void CCBItemIcon::removeOpenInfoView() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    if (auto* info = scene->getChildByTag<CCBPopupItemInfo>(kInfoTag)) info->removeFromParent();
}
