/*
 * Runs the mystery shop popup: it fills the holders with slots, counts down the time left and
 * handles the replies to purchases and bag expansion. A buying slot registers itself before its
 * reply arrives, and handleNetworkData() later marks or forgets it. Bag expansion takes two steps:
 * the price reply opens a question, and confirming it sends the real request with the index kept
 * from that reply. The purchase report waits in pendingGems_ and pendingName_ until the expansion
 * succeeds.
 */
#include "ccb/shop/CCBPopupMysteryShop.h"

#include <algorithm>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/shop/CCBItemIcon.h"
#include "core/Log.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kReceiver = "CCBPopupMysteryShop";

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// The offer carries no price of its own; its negative id selects the look and the action in
// CCBItemIcon.
engine::Ref<Item> fixedOffer(int id, const char* nameKey) {
    auto offer = engine::make<Item>();
    offer->itemId = id;
    offer->currencyType = UserData::kCurrencyGem;
    offer->name = text(nameKey);
    return offer;
}

// An id that makes no item gives an empty name, so the message can still be built.
std::string itemName(int itemId) {
    engine::Ref<Item> item = Item::createItem(itemId, 1);
    return item ? item->name : std::string();
}

}  // namespace

void CCBPopupMysteryShop::bind(engine::ScreenBindings& b) {
    b.member("diamond", diamond);
    b.member("money", money);
    b.member("timeText", timeText);
    b.member("title", title);
    // The names in the screen count from 1 and the array from 0: holders_[0] is itemIcon1 and
    // holders_[6] is itemIcon7.
    for (std::size_t i = 0; i < kSlots; ++i) b.member("itemIcon" + std::to_string(i + 1), holders_[i]);
    b.handler("onBackPressed", &CCBPopupMysteryShop::onBackPressed);
    b.handler("onRefreshPressed", &CCBPopupMysteryShop::onRefreshPressed);
}

void CCBPopupMysteryShop::onLoadCompleted() {
    ViewHelper::initTitleWith(title, text("PRIVATE_SHOP_VIEW_02").c_str());
    ViewHelper::addBackground(this);
    scheduleUpdate();
}

void CCBPopupMysteryShop::update(float dt) {
    CCBBasePopup::update(dt);
    // Held at zero, so a late frame cannot show a negative time: 0.01 left minus 0.03 gives 0. The
    // cast below drops fractions, so 59.9 shows as 59 seconds.
    timeLeft_ = std::max(0.0f, timeLeft_ - dt);
    timeText->setString(TextFormat::format(text("PRIVATE_SHOP_VIEW_03"),
                                           {StringUtil::getTimeTextWithoutSuffix(static_cast<int>(timeLeft_))}));
    // Read again on each update, so a changed balance appears without a call from the purchase
    // code. Charged and gift gems are shown as one sum.
    const UserData::Status& status = UserData::instance()->status();
    diamond->setString(GameCommon::getNumText(status.chargeGem + status.giftGem));
    money->setString(GameCommon::getNumText(status.coin));
}

CCBItemIcon* CCBPopupMysteryShop::getSlot(std::size_t index) const {
    // An index past the end or a holder the screen did not supply gives null, as does a holder
    // without a slot.
    if (index >= kSlots || holders_[index] == nullptr) return nullptr;
    for (const auto& child : holders_[index]->getChildren())
        if (auto* slot = dynamic_cast<CCBItemIcon*>(child.get())) return slot;
    return nullptr;
}

void CCBPopupMysteryShop::place(std::size_t index, Item* item) {
    engine::Ref<CCBItemIcon> slot = CCBItemIcon::createView();
    if (!slot) return;
    slot->refreshViewByItem(item);
    slot->setParentShop(this);
    // The old slot is removed only once the new one exists, so a failed creation leaves the holder
    // as it was.
    holders_[index]->removeAllChildren();
    holders_[index]->addChild(slot.get());
}

void CCBPopupMysteryShop::initShopItemView(const std::vector<engine::Ref<Item>>& goods, int seconds) {
    // The information popup names its slot, which is about to go.
    CCBItemIcon::removeOpenInfoView();
    // The waiting slot may be among those replaced below, so a purchase reply arriving after this
    // marks no slot.
    buyingSlot_ = nullptr;
    // Entries that are null or beyond the end of goods leave their holders untouched.
    for (std::size_t i = 0; i < kSlots && i < goods.size(); ++i)
        if (goods[i]) place(i, goods[i].get());
    // Placed after the goods, so holders 6 to 8 end up with the fixed offers even when goods has
    // nine entries; goods are seen in the first six.
    initOtherItemView();
    updateChildrenTouchPriority();
    timeLeft_ = static_cast<float>(seconds);
}

void CCBPopupMysteryShop::initOtherItemView() {
    // The slot takes its own reference to the item, so the temporary offer may end with this
    // statement.
    place(6, fixedOffer(CCBItemIcon::kOfferAlchemy, "PRIVATE_SHOP_VIEW_18").get());
    place(7, fixedOffer(CCBItemIcon::kOfferEnergy, "PRIVATE_SHOP_VIEW_16").get());
    place(8, fixedOffer(CCBItemIcon::kOfferVip, "PRIVATE_SHOP_VIEW_17").get());
}

void CCBPopupMysteryShop::leaveFor(int action) {
    // Removal from the parent may drop the last other reference, and this one keeps the shop alive
    // until the method returns.
    engine::Ref<CCBPopupMysteryShop> self(this);
    // The information popup hangs on the scene and answers to a slot of this shop, so it has to go
    // before the shop does.
    CCBItemIcon::removeOpenInfoView();
    removeFromParent();
    ActionManager::instance()->addAction(action);
}

void CCBPopupMysteryShop::onBackPressed(engine::Object*, unsigned) { leaveFor(ACTION_SHOW_TOWN_MENUS); }

void CCBPopupMysteryShop::onRefreshPressed(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    ViewHelper::startLoading();
    // With the flag set the refresh is requested at once; otherwise its price is asked for first.
    if (GameFlag::instance()->skipShopRefreshConfirm()) return Network::instance()->refreshUse(REFRESH_MYSTERY_SHOP);
    Network::instance()->loadRefreshUseMoney(REFRESH_MYSTERY_SHOP);
}

void CCBPopupMysteryShop::handleNetworkData(pb::Result* result) {
    // A null result returns before stopLoading(), so the loading display is left as it is.
    if (!result) return;
    ViewHelper::stopLoading();
    if (result->code() != pb::CODE_SUCCESS) {
        // A refused purchase forgets its slot, so a later success cannot mark the wrong one as
        // sold.
        if (result->cmd() == pb::CmdTypeBuyItem) buyingSlot_ = nullptr;
        return ViewHelper::showZNToastText(result->msg());
    }
    switch (result->cmd()) {
        case pb::CmdTypeBuyItem:
            return onBought(*result);
        case pb::CmdTypeExpandBagShow:
            return onExpandPrice(*result);
        case pb::CmdTypeExpandBagDo:
            ViewHelper::showZNToastText(text("EQUIP_INFO_7"));
            // The amount is positive only when the price reply set it, and it is cleared
            // afterwards so that one expansion is reported once.
            if (pendingGems_ > 0) host::AnalyticsItem::onPurchase(pendingName_.c_str(), 1, pendingGems_);
            pendingGems_ = 0;
            return;
        default:
            return;
    }
}

void CCBPopupMysteryShop::onBought(pb::Result&) {
    GameSound::instance()->playSound(SOUND_BAG_RESULT);
    GuideMgr::instance().sendAnalyticsGuideEventAll("迷之商人，点击购买");
    // No slot is waiting when the goods were replaced in the meantime; the sound and the toast
    // still come.
    if (buyingSlot_) {
        Item* item = buyingSlot_->getItem();
        // Only gem purchases are reported; coin purchases just mark the slot.
        if (item && item->currencyType == UserData::kCurrencyGem) {
            const std::string name = TextFormat::format(text("COST_BUY_ITEM"), {item->name});
            host::AnalyticsItem::onPurchase(name.c_str(), 1, item->price);
        }
        buyingSlot_->buySuccessed();
        buyingSlot_ = nullptr;
    }
    ViewHelper::showFadeToastText(text("SHOP_VIEW_08"));
}

void CCBPopupMysteryShop::onExpandPrice(pb::Result& result) {
    pb::ObjData price;
    if (!reply::parse(result, price, kReceiver)) return;
    // Kept for confirmTouched(), which runs after this reply is gone.
    expandIndex_ = price.index();
    const std::string name = itemName(price.id());
    std::string message;
    // With times() at 1 or more, the longer message shows it and it becomes the amount to report:
    // 30 here is reported as 30 gems.
    if (price.times() >= 1) {
        message = TextFormat::format(
            text("EQUIP_INFO_4"), {price.index(), price.totaltype(), price.num(), name, price.times(), price.total()});
        pendingGems_ = price.times();
        pendingName_ = text("COST_EXPAN_BAG");
    } else {
        message = TextFormat::format(text("EQUIP_INFO_4_1"),
                                     {price.index(), price.totaltype(), price.num(), name, price.total()});
    }
    const std::string ok = text("CONFIRM_OK"), cancel = text("CONFIRM_CANCEL"), title = text("EQUIP_INFO_6");
    engine::Ref<CCBPopupConfirmView> dialog =
        CCBPopupConfirmView::createView(message.c_str(), ok.c_str(), cancel.c_str(), title.c_str(), nullptr, nullptr);
    if (!dialog) return;
    dialog->setDelegate(this);
    // confirmTouched() recognises the bag question by this tag; a dialog without it would just be
    // closed.
    dialog->setTag(kConfirmExpandBag);
    addChild(dialog.get());
}

void CCBPopupMysteryShop::confirmTouched(int code, CCBPopupConfirmView* view) {
    if (view == nullptr) return;
    // Holds the dialog while it is taken off its parent, which may own the last reference.
    engine::Ref<CCBPopupConfirmView> dialog(view);
    if (view->getTag() == kConfirmExpandBag) {
        if (code == kConfirm) {
            ViewHelper::startLoading();
            Network::instance()->requestExpandBagDo(0, expandIndex_);
        } else {
            // Any answer but confirm drops the amount, so the declined expansion is not reported.
            pendingGems_ = 0;
        }
    }
    view->removeFromParent();
}
