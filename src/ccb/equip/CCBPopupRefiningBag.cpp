/*
 * Shows candidate items page by page and lets the player mark up to a required number of them. The
 * marks live in a list shared with the caller, so a tap changes the caller's list at once and both
 * ways of closing keep the result. initWithItemList fills views that bind connects, so the screen
 * has to be loaded before it is called. While a guide runs, only the slot its step asks for
 * reacts, and paging and going back are blocked. On closing, the owner refreshes its own view
 * before the popup is removed.
 */
#include "ccb/equip/CCBPopupRefiningBag.h"

#include <algorithm>

#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBRefiningEquip.h"
#include "core/Log.h"
#include "player/item/Item.h"
#include "scene/LayerColor.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kCream{255, 239, 129};
constexpr engine::Color3B kStroke{69, 0, 0};
constexpr float kFontSize = 22, kStrokeWidth = 2;

const char* text(const char* key) { return Language::instance()->getText(key, ""); }

int guideStep() { return GuideMgr::instance().mGuideStep; }

}  // namespace

// Starts with an empty list, so that chosen_ can be dereferenced even before initWithItemList.
CCBPopupRefiningBag::CCBPopupRefiningBag() : chosen_(std::make_shared<Materials>()) {}

CCBPopupRefiningBag::~CCBPopupRefiningBag() = default;

void CCBPopupRefiningBag::bind(engine::ScreenBindings& b) {
    b.member("bagView", bagView);
    b.member("beforeButton", beforeButton);
    b.member("afterButton", afterButton);
    b.member("pagLabel", pagLabel);
    b.member("rightTitle", rightTitle);
    b.member("selectedLabel", selectedLabel);
    b.member("selectOKBut", selectOKBut);
    b.member("selectedImage", selectedImage);
    b.handler("expandBagSize", &CCBPopupRefiningBag::expandBagSize);
    b.handler("before", &CCBPopupRefiningBag::before);
    b.handler("after", &CCBPopupRefiningBag::after);
    b.handler("actionBack", &CCBPopupRefiningBag::actionBack);
    b.handler("selectOK", &CCBPopupRefiningBag::selectOK);
}

void CCBPopupRefiningBag::onLoadCompleted() {
    ViewHelper::initTitleWith(rightTitle, text("REFINING_ITEM_VIEW_1"));
    ViewHelper::setControlButtonTitle(selectOKBut, text("REFINING_ITEM_VIEW_3"));
    ViewHelper::addBackground(this);
}

void CCBPopupRefiningBag::initWithItemList(const Materials& candidates, std::shared_ptr<Materials> chosen, int required,
                                           CCBRefiningEquip* owner) {
    owner_ = owner;
    candidates_ = candidates;
    // The list is shared, not copied, so marks made earlier by the caller show up here. A null
    // list is replaced by a private one.
    chosen_ = chosen ? std::move(chosen) : std::make_shared<Materials>();
    const int count = static_cast<int>(candidates_.size());
    // Rounds up, with at least one page so that the label never reads 1/0. If a page had 10 slots,
    // 21 candidates would give (21 + 9) / 10 = 3.
    pageCount_ = std::max(1, (count + kSlotsOnPage - 1) / kSlotsOnPage);
    addBagItemView();
    // Must be set before writeSelectedLabel, which prints it next to the number chosen.
    required_ = required;
    writeSelectedLabel();
}

// The index is the place on the current page, not in candidates_; null means that place is empty.
CCBDragItem* CCBPopupRefiningBag::getSlotView(int index) const {
    auto at = slotViews_.find(index);
    return at == slotViews_.end() ? nullptr : at->second.get();
}

// Compares by identity, so two separate items with the same contents are marked independently.
bool CCBPopupRefiningBag::isSelectItem(const Item* item) const {
    return std::any_of(chosen_->begin(), chosen_->end(),
                       [item](const engine::Ref<Item>& chosen) { return chosen.get() == item; });
}

// Doesn't look for duplicates; expandBagSize calls it only for an item that isn't in the list yet.
void CCBPopupRefiningBag::addSelectItem(Item* item) {
    if (item) chosen_->emplace_back(item);
}

void CCBPopupRefiningBag::removeSelectItem(const Item* item) {
    if (!item) return;
    std::erase_if(*chosen_, [item](const engine::Ref<Item>& chosen) { return chosen.get() == item; });
}

void CCBPopupRefiningBag::writeSelectedLabel() {
    const std::string value =
        TextFormat::format(text("REFINING_ITEM_VIEW_4"), {static_cast<int>(chosen_->size()), required_});
    ViewHelper::setLabelProperty(selectedLabel, value.c_str(), kCream, kStroke, kFontSize, kStrokeWidth);
}

// Rebuilds the page from scratch. The old views are detached from the screen first, as clearing
// the map alone would drop only this class's hold on them.
void CCBPopupRefiningBag::addBagItemView() {
    for (auto& [index, view] : slotViews_) view->removeFromParent();
    slotViews_.clear();
    const int count = static_cast<int>(candidates_.size());
    for (int i = 0; i < kSlotsOnPage; ++i) {
        const int n = page_ * kSlotsOnPage + i;
        if (n >= count) continue;
        engine::logDebug("int slot = %d, array count = %d", n, count);
        // The screen marks each position with a child tagged by its place on the page; a place
        // without one is logged and skipped while the others are still filled.
        engine::Node* place = bagView->getChildByTag(i);
        if (!place) {
            engine::log("getPositionInScollView: erro index = %d", i);
            continue;
        }
        engine::Ref<CCBDragItem> view = CCBDragItem::createView();
        if (!view) continue;
        Item* item = candidates_[n].get();
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(place->getPosition());
        view->initWithItem(item, i);
        if (item->value) view->showUpdateLevel(item->value->level);
        view->showSelectedImage(true);
        // The mark is read from chosen_ and not from the old view, which is how a choice survives
        // leaving the page and coming back.
        view->setSelected(isSelectItem(item));
        engine::logDebug("====== i = %d, itemSlot = %d, point = %f, %f", i, item->slot, place->getPosition().x,
                         place->getPosition().y);
        bagView->addChild(view.get());
        slotViews_[i] = view;
    }
    pagLabel->setString(TextFormat::format("%d/%d", {page_ + 1, pageCount_}));
}

// Three steps of the guide allow the first, second and third slot in turn, and any other step
// allows none. Without a guide every slot is open.
bool CCBPopupRefiningBag::canSelectByGuide(int slot) {
    switch (guideStep()) {
        case GUIDE_STEP_NONE:
            return true;
        case GUIDE_STEP_REFINE_BAG_1:
            return slot == 0;
        case GUIDE_STEP_REFINE_BAG_2:
            return slot == 1;
        case GUIDE_STEP_REFINE_BAG_3:
            return slot == 2;
        default:
            return false;
    }
}

void CCBPopupRefiningBag::expandBagSize(engine::Object* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int slot = button->getTag();
    if (!canSelectByGuide(slot)) return;
    if (GuideMgr::instance().isRunning()) GuideMgr::instance().startGuide(guideStep() + 1);
    CCBDragItem* view = getSlotView(slot);
    if (!view) {
        engine::log("expandBagSize: error index = %d", slot);
        return;
    }
    Item* item = view->getItem();
    // Tested before the limit, so that an item can still be unmarked when the list is full.
    if (isSelectItem(item)) {
        view->setSelected(false);
        removeSelectItem(item);
    } else if (static_cast<int>(chosen_->size()) >= required_) {
        // Nothing has changed at this point, so the label needs no rewriting.
        ViewHelper::showZNToastText(text("REFINING_ITEM_VIEW_5"));
        return;
    } else {
        view->setSelected(true);
        addSelectItem(item);
    }
    writeSelectedLabel();
}

void CCBPopupRefiningBag::before(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // The guide names slots by their place on the page, so turning it would put other items under
    // them.
    if (GuideMgr::instance().isRunning()) return;
    if (page_ <= 0) {
        ViewHelper::showToastText(text("BAG_INFO_8"));
        return;
    }
    --page_;
    addBagItemView();
}

void CCBPopupRefiningBag::after(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (GuideMgr::instance().isRunning()) return;
    if (page_ >= pageCount_ - 1) {
        ViewHelper::showToastText(text("BAG_INFO_9"));
        return;
    }
    ++page_;
    addBagItemView();
}

// The owner is looked up again here and skipped if there is none. Removal comes last, because the
// popup may not outlive it.
void CCBPopupRefiningBag::close() {
    if (CCBRefiningEquip* owner = owner_.get()) owner->refreshUseItemView();
    removeFromParent();
}

void CCBPopupRefiningBag::actionBack(engine::Object*, unsigned) {
    if (GuideMgr::instance().isRunning()) return;
    close();
}

// During a guide this button works only at its own step. That is noted in a local variable, and
// after close() nothing of the popup is used any more; the guide moves on once the owner has been
// refreshed.
void CCBPopupRefiningBag::selectOK(engine::Object*, unsigned) {
    const bool lesson = guideStep() == GUIDE_STEP_REFINE_OK;
    if (GuideMgr::instance().isRunning() && !lesson) return;
    close();
    if (lesson) GuideMgr::instance().startGuide(GUIDE_STEP_REFINE_BUTTON);
}
