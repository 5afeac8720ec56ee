/*
 * Fills the shop popup with one table of offers and answers purchase replies. Each new list drops
 * the old table and builds another over itemListLayer, which only lends its size and position.
 * Replies end in a toast, with a sound on success; the table is left as it is.
 */
#include "ccb/shop/CCBPopupNormalShop.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "ccb/shop/CCBTableItemMenu.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "scene/Layer.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

void CCBPopupNormalShop::bind(engine::ScreenBindings& b) {
    b.member("diamond", diamond);
    b.member("itemListLayer", itemListLayer);
    b.member("money", money);
    b.member("title", title);
    b.handler("onBackPressed", &CCBPopupNormalShop::onBackPressed);
}

void CCBPopupNormalShop::onLoadCompleted() {
    ViewHelper::initTitleWith(title, Language::instance()->getText("SHOP_VIEW_03", ""));
}

void CCBPopupNormalShop::initShopItemView(const std::vector<engine::Ref<Item>>& goods, int shopId) {
    shopId_ = shopId;
    if (table_) table_->removeFromParent();
    table_ = nullptr;
    engine::Ref<CCBTableItemMenu> table = CCBTableItemMenu::createTableItemMenu(itemListLayer->getContentSize());
    if (!table) return;
    table->setPosition(itemListLayer->getPosition());
    addChild(table.get());
    // The parent owns the table through addChild, so this plain pointer must be cleared whenever
    // the child is removed, as above.
    table_ = table.get();
    table->refershViewByList(goods, shopId);
    updateChildrenTouchPriority();
}

void CCBPopupNormalShop::onBackPressed(engine::Object*, unsigned) {
    // Removal may drop the last reference to the popup; this one keeps it alive until the handler
    // returns.
    engine::Ref<CCBPopupNormalShop> self(this);
    removeFromParent();
    // The town hid its buttons for the shop.
    ActionManager::instance()->addAction(ACTION_SHOW_TOWN_MENUS);
}

void CCBPopupNormalShop::handleNetworkData(pb::Result* result) {
    if (!result) return;
    // Loading stops for replies of other commands too, before they are filtered out.
    ViewHelper::stopLoading();
    if (result->cmd() != pb::CmdTypeBuyItem) return;
    if (result->code() != pb::CODE_SUCCESS) return ViewHelper::showZNToastText(result->msg());
    GameSound::instance()->playSound(SOUND_BAG_RESULT);
    ViewHelper::showZNToastText(kBoughtText);
}
