/*
 * Fills one slot of the warehouse bag and passes its taps on. initWithParent puts the slot into a
 * locked, empty or filled state and clears the giving permission and the chosen count, so both are
 * set after it. The slot decides nothing about selection: it hands itself to the warehouse.
 */
#include "ccb/union/CCBItemButton.h"

#include "app/common/GameCommon.h"
#include "ccb/union/CCBPopupUnionWarehouse.h"
#include "ccb/union/UnionViewText.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

void CCBItemButton::bind(engine::ScreenBindings& b) {
    b.member("button", button);
    b.member("itemIcon", itemIcon);
    b.member("numLabel", numLabel);
    b.member("selectedImage", selectedImage);
    b.handler("touchedItem", &CCBItemButton::touchedItem);
}

void CCBItemButton::initWithParent(CCBPopupUnionWarehouse* warehouse, Item* item, bool locked) {
    warehouse_ = engine::Weak<CCBPopupUnionWarehouse>(warehouse);
    setItem(item);
    locked_ = locked;
    chosenCount_ = 0;
    mayGive_ = false;
    // The lock is tested before the item, so a locked slot shows the lock picture even when an
    // item was passed, and getItem still returns that item.
    if (locked) {
        button->setEnabled(false);
        numLabel->setVisible(false);
        selectedImage->setVisible(false);
        ViewHelper::setSpriteTexture(itemIcon, GameCommon::getCcbResroucePath("animal", "snark_goods2.png"));
        return;
    }
    if (!item) {
        button->setEnabled(false);
        numLabel->setVisible(false);
        selectedImage->setVisible(false);
        itemIcon->setVisible(false);
        return;
    }
    ViewHelper::setSpriteTextureUsingRandomReader(itemIcon, item->getBagIconFile());
    ViewHelper::setLabelProperty(numLabel, TextFormat::format("%d", {static_cast<long long>(item->count)}).c_str(),
                                 engine::colors::white, engine::colors::black, kCountSize, unionui::kStrokeWidth);
}

void CCBItemButton::setSelectedImage() {
    ViewHelper::setSpriteTexture(selectedImage, GameCommon::getCcbResroucePath("FastBattle", "ss_button5.png"));
}

void CCBItemButton::restoreSelectedImage() {
    ViewHelper::setSpriteTexture(selectedImage, GameCommon::getCcbResroucePath("FastBattle", "ss_button3.png"));
}

void CCBItemButton::touchedItem(engine::Button*, unsigned) {
    // mayGive_ is false after initWithParent, so taps do nothing until setMayGive(true). The weak
    // handle tests false once the warehouse is gone.
    if (!mayGive_ || locked_ || !warehouse_) return;
    warehouse_->touchedItem(this);
}
