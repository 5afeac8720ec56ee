// The equipment screen's touches: the hit test, the highlight, dragging, equipping, selling and the item popup.
#include <cmath>
#include <cstdlib>

#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "input/Touch.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// The borders count as inside: with a side of 100 and a centre at x 200, x from 150 to 250 hits.
bool inSquare(const engine::Point& point, const engine::Point& centre, float side) {
    return std::fabs(point.x - centre.x) <= side / 2 && std::fabs(point.y - centre.y) <= side / 2;
}

}  // namespace

// Takes a world point and tests the bag slots, then the sell button, then the worn slots; the
// first hit wins. Bag places are children of bagView tagged from 0, worn places are children of
// the popup itself tagged with their slot number. The open tab is not considered, so callers check
// it.
int CCBPopupEquip::getIndexWithPoint(const engine::Point& point) const {
    for (int i = 0; i < kSlotsPerPage; ++i) {
        engine::Node* place = bagView->getChildByTag(i);
        if (place && inSquare(point, bagView->convertToWorldSpace(place->getPosition()), kSlotSide)) return i;
    }
    // The button's position is relative to baglayer, so it is converted before the comparison in
    // world space.
    const engine::Point sell = baglayer->convertToWorldSpace(dropButton->getPosition());
    if (point.x >= sell.x - kSellWidth / 2 && point.x <= sell.x + kSellWidth / 2 &&
        point.y >= sell.y - kSellHeight / 2 && point.y <= sell.y + kSellHeight / 2)
        return kSellIndex;
    for (int slot = kFirstEquipIndex; slot <= kLastEquipIndex; ++slot) {
        engine::Node* place = getChildByTag(slot);
        if (place && inSquare(point, convertToWorldSpace(place->getPosition()), kSlotSide)) return slot;
    }
    return kNoIndex;
}

// The sell button shows its highlight by being disabled, so each call enables it first. Over the
// sell button the selection frame stays as it was; an index without a visible place, such as
// kNoIndex, hides the frame.
void CCBPopupEquip::setLightItem(int index) {
    dropButton->setEnabled(true);
    if (index == kSellIndex) {
        dropButton->setEnabled(false);
        return;
    }
    if (isBagIndex(index) && tab_ == kTabBag) {
        if (engine::Node* place = bagView->getChildByTag(index)) {
            // The frame and the slot have different parents, so the position goes through world
            // space into the frame's own coordinates.
            selectedImage->setPosition(
                selectedImage->getParent()->convertToNodeSpace(bagView->convertToWorldSpace(place->getPosition())));
            selectedImage->setVisible(true);
            return;
        }
    }
    if (isEquipIndex(index)) {
        if (engine::Node* place = getChildByTag(index)) {
            selectedImage->setPosition(
                selectedImage->getParent()->convertToNodeSpace(convertToWorldSpace(place->getPosition())));
            selectedImage->setVisible(true);
            return;
        }
    }
    selectedImage->setVisible(false);
}

// The touch is claimed in every case, even when it hits nothing. A second touch during a drag is
// ignored, and bag slots react only on the bag tab.
bool CCBPopupEquip::onTouchBegan(engine::Touch* touch) {
    CCBBasePopup::onTouchBegan(touch);
    const int index = getIndexWithPoint(touch->getLocation());
    if (index == kNoIndex || dragging_) return true;
    if (tab_ != kTabBag && isBagIndex(index)) return true;
    if (CCBDragItem* view = getDragItem(index)) setDragingItem(view, touch);
    return true;
}

// Lifts the view out of its slot and makes it a child of the popup. Time, touch point, old
// position and old parent are kept for onTouchEnded and clearDragingItem.
void CCBPopupEquip::setDragingItem(CCBDragItem* view, engine::Touch* touch) {
    // Storing the view first keeps a hold on it while it has no parent between removeFromParent
    // and addChild.
    dragging_ = view;
    dragBeganMs_ = GameCommon::msNow();
    touchStart_ = touch->getLocation();
    dragFrom_ = view->getPosition();
    dragParent_ = view->getParent();
    const engine::Point world = dragParent_ ? dragParent_->convertToWorldSpace(dragFrom_) : dragFrom_;
    view->removeFromParent(false);
    // Converting through world space keeps the view where it was on screen although its parent
    // changes.
    view->setPosition(convertToNodeSpace(world));
    view->setScale(kDragScale);
    addChild(view);
    view->setDraging(true);
    Item* item = view->getItem();
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    engine::Sprite* images[] = {image1, image2, image3, image4, image5, image6};
    if (!item || !info || item->kind < 1 || item->kind > 6) return;
    const UnlockReqData* row = UnlockReqMgr::instance().getUnlockData(kUnlockSystemSlots, item->kind);
    // Marks the slot the piece belongs to, as image number and kind match: kind 3 shows image3. It
    // stays hidden while the player's level is below the unlock value, for example level 20 with a
    // value of 25.
    if (row && info->level >= row->unlockValue) images[item->kind - 1]->setVisible(true);
}

// Ends a drag without sending anything, and may be called when there is none. The hold moves to a
// local reference first, so dragging_ is already empty while the view is being moved back.
void CCBPopupEquip::clearDragingItem() {
    engine::Ref<CCBDragItem> view = std::move(dragging_);
    dragging_ = nullptr;
    if (view) {
        view->removeFromParent(false);
        view->setScale(1.0f);
        view->setDraging(false);
        // A view whose slot was redrawn meanwhile is no longer shown; it goes with the last hold on it.
        if (dragParent_ && getDragItem(view->getViewIndex()) == view.get()) {
            view->setPosition(dragFrom_);
            dragParent_->addChild(view.get());
        }
    }
    dragParent_ = nullptr;
    // All six marks are hidden, so it need not be remembered which one the drag had shown.
    for (engine::Sprite* image : {image1, image2, image3, image4, image5, image6}) image->setVisible(false);
}

// Only the bag tab lets the view follow the finger; on the other tabs it stays in place until the
// touch ends.
void CCBPopupEquip::onTouchMoved(engine::Touch* touch) {
    if (tab_ != kTabBag || !dragging_) return;
    setLightItem(getIndexWithPoint(touch->getLocation()));
    const engine::Point delta = touch->getDelta();
    dragging_->setPosition(dragging_->getPosition() + delta);
}

// Sorts the end of a touch into drop, long press and tap. A worn piece on a tab other than the bag
// is always treated as a tap, however far the finger went.
void CCBPopupEquip::onTouchEnded(engine::Touch* touch) {
    if (!dragging_) return;
    // This extra hold keeps the view alive after clearDragingItem has given up dragging_.
    engine::Ref<CCBDragItem> view = dragging_;
    Item* item = view->getItem();
    const int index = getIndexWithPoint(touch->getLocation());
    const engine::Point end = touch->getLocation();
    if (!item) return clearDragingItem();
    if (!item->isEquiped() || tab_ == kTabBag) {
        // The distance is the sum of both axes, not the straight line: 6 across and 8 up make 14.
        // From kDropDistance on, the touch is a drop.
        const int distance = static_cast<int>(std::fabs(end.x - touchStart_.x) + std::fabs(end.y - touchStart_.y));
        if (distance >= kDropDistance) {
            if (index == kSellIndex) {
                clearDragingItem();
                sellItem(item);
                return;
            }
            // The view returns to its old slot even after a valid move; the piece changes place
            // only when the reply redraws the slots.
            if (index != kNoIndex) moveItemView(view.get(), index);
            clearDragingItem();
            return;
        }
        clearDragingItem();
        // Holding a piece without moving it far enough opens no popup; it only removes the
        // highlight.
        if (GameCommon::msNow() - dragBeganMs_ >= kLongPressMs) {
            setLightItem(kNoIndex);
            return;
        }
        GameSound::instance()->playSound(SOUND_BUTTON);
        initItemInfoView(item);
        // This has to follow initItemInfoView, which closes an open popup and thereby hides the
        // highlight.
        setLightItem(index);
        return;
    }
    GameSound::instance()->playSound(SOUND_BUTTON);
    clearDragingItem();
    initItemInfoView(item);
    setLightItem(index);
}

void CCBPopupEquip::onTouchCancelled(engine::Touch*) {
    if (dragging_) clearDragingItem();
}

void CCBPopupEquip::moveItemView(CCBDragItem* view, int index) {
    if (!view || !view->getItem()) return;
    if (view->getItem()->isEquiped())
        moveEquipItemView(view, index);
    else
        moveBagItemView(view, index);
}

// Any bag slot will do as the target, because the slot number is not sent; -1 in its place asks
// for taking the piece off. Worn slots are numbered from 1000, so slot 1003 becomes site 3.
void CCBPopupEquip::moveEquipItemView(CCBDragItem* view, int index) {
    if (!isBagIndex(index)) return;
    ViewHelper::startLoading();
    Network::instance()->requestEquipChange(job_, view->getItem()->slot - 1000, -1);
}

// Lock, job and level are checked here before anything is sent, so a piece that does not fit gives
// a toast instead of a request.
void CCBPopupEquip::moveBagItemView(CCBDragItem* view, int index) {
    if (!isEquipIndex(index)) return;
    const int site = index - 1000;
    if (isLockedPoint(site)) {
        ViewHelper::showToastText(text("EQUIP_VIEW_1"));
        return;
    }
    Item* item = view->getItem();
    switch (canEquipItem(item)) {
        case Item::kOtherJob:
            ViewHelper::showToastText(text("EQUIP_VIEW_2"));
            return;
        case Item::kLevelTooHigh:
            ViewHelper::showToastText(text("EQUIP_VIEW_3"));
            return;
        case Item::kCanEquip:
            // Remembered for the redraw after the reply; onEquipChanged resets it if the change is
            // refused.
            fadeInItemId_ = item->itemId;
            ViewHelper::startLoading();
            Network::instance()->requestEquipChange(job_, site, item->slot);
            return;
        default:
            return;
    }
}

// Sends nothing yet: it asks for confirmation, and confirmTouched makes the request. Worn pieces
// are turned away with a toast.
void CCBPopupEquip::sellItem(Item* item) {
    if (!item) return;
    if (item->isEquiped()) {
        ViewHelper::showToastText(text("BAG_INFO_10"));
        return;
    }
    const std::string message = TextFormat::format(
        text("BAG_INFO_3"), {item->name, static_cast<long long>(item->count),
                             static_cast<long long>(item->count) * static_cast<long long>(item->sellPrice)});
    const std::string ok = text("CONFIRM_OK"), cancel = text("CONFIRM_CANCEL"), title = text("BAG_INFO_4");
    engine::Ref<CCBPopupConfirmView> confirm =
        CCBPopupConfirmView::createView(message.c_str(), ok.c_str(), cancel.c_str(), title.c_str(), nullptr, nullptr);
    if (!confirm) return;
    confirm->setDelegate(this);
    confirm->setTag(kSellConfirmTag);
    addChild(confirm.get());
    // Set only once the popup exists, so a failed creation leaves no item waiting to be sold.
    setSellItem(item);
    setLightItem(kNoIndex);
}

// Every code except kBack counts as agreement. The item is kept after the request because onSold
// needs its name, count and price for the toast.
void CCBPopupEquip::confirmTouched(int code, CCBPopupConfirmView* view) {
    if (!view) return;
    if (view->getTag() == kSellConfirmTag && code != ConfirmViewDelegate::kBack && sellItem_) {
        ViewHelper::startLoading();
        Network::instance()->sellItem(sellItem_->slot);
    } else if (view->getTag() == kSellConfirmTag) {
        // A declined sale is not toasted as sold by a later reply.
        setSellItem(nullptr);
    }
    view->removeFromParent();
}

// With no guide running every item is allowed; during a step not listed here none is. The item
// must not be null, which initItemInfoView checks beforehand.
bool CCBPopupEquip::tutorialAllowsItem(const Item* item) const {
    switch (GuideMgr::instance().mGuideStep) {
        case GUIDE_STEP_NONE:
            return true;
        case GUIDE_STEP_EQUIP_ITEM:
            return item->itemId == kGuideItemId;
        case GUIDE_STEP_ENHANCE_AGAIN:
            return item->isArmor();
        case GUIDE_STEP_UPGRADE_ITEM:
            return item->isWeapon();
        case GUIDE_STEP_REFINE_ITEM:
            return item->isArmor();
        default:
            return false;
    }
}

void CCBPopupEquip::closeItemInfoView() {
    if (!itemInfo_) return;
    itemInfo_->removeFromParent();
    itemInfo_ = nullptr;
    setLightItem(kNoIndex);
}

// Closing the old popup first means that at most one is open. On the bag tab an item opens a
// popup; on the other tabs a worn piece becomes the current item of the page instead.
void CCBPopupEquip::initItemInfoView(Item* item) {
    closeItemInfoView();
    if (!item) return;
    if (!tutorialAllowsItem(item)) {
        if (tab_ != kTabBag) setLightItem(item->slot);
        return;
    }
    if (tab_ != kTabBag && item->isEquiped()) {
        setCurItem(item);
        refreshRightView();
        return;
    }
    // The list stays empty for items that are not equipment. For a piece of another job or too
    // high a level, a caption takes the place of the equip button.
    std::vector<int> ids;
    if (item->isEquipItem()) {
        if (item->isEquiped()) {
            ids = {CCBPopupItemInfo::kButtonTakeOff};
        } else {
            switch (canEquipItem(item)) {
                case Item::kOtherJob:
                    ids = {CCBPopupItemInfo::kCaptionExclusive};
                    break;
                case Item::kLevelTooHigh:
                    ids = {CCBPopupItemInfo::kCaptionLevel};
                    break;
                default:
                    ids = {CCBPopupItemInfo::kButtonEquip};
                    break;
            }
        }
    }
    engine::Ref<CCBPopupItemInfo> popup = CCBPopupItemInfo::createView();
    if (!popup) return;
    popup->setDelegate(this);
    popup->initWithItem(item, ids, GameCommon::getCenter(), "", false, false, equip_.get(), job_);
    addChild(popup.get());
    itemInfo_ = popup.get();
    // Opening the popup is what this guide step waits for, so the guide moves on to the step
    // inside it.
    if (GuideMgr::instance().mGuideStep == GUIDE_STEP_EQUIP_ITEM)
        GuideMgr::instance().startGuide(GUIDE_STEP_EQUIP_ITEM_INFO);
}

void CCBPopupEquip::handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) {
    // The item is fetched before closeItemInfoView takes the popup away at the end.
    Item* item = view ? view->getItem() : nullptr;
    const bool change = buttonId == CCBPopupItemInfo::kButtonEquip || buttonId == CCBPopupItemInfo::kButtonTakeOff;
    if (change && item && item->isEquipItem()) {
        ViewHelper::startLoading();
        if (buttonId == CCBPopupItemInfo::kButtonEquip) fadeInItemId_ = item->itemId;
        // There is no drop point here to give the site, so the item's kind is sent as the site.
        Network::instance()->requestEquipChange(job_, item->kind, item->slot);
    } else if (change) {
        engine::log("handleItemInfoViewButton: not an equipment item");
    }
    closeItemInfoView();
}

void CCBPopupEquip::removeItemInfoView(CCBPopupItemInfo*) {
    // During this step the guide needs the popup's button, so a request to close is ignored;
    // pressing the button still closes it through handleItemInfoViewButton.
    if (GuideMgr::instance().mGuideStep == GUIDE_STEP_EQUIP_ITEM_INFO) return;
    closeItemInfoView();
}
