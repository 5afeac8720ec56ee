/*
 * Turns touches and button presses on the bag screen into local redraws, dialogs and server
 * requests. A touch begins on a slot view, lifts that view out of the page, and on release is read
 * as a drag, a long press or a tap; a tap leads through the item popup to useCurrent, a drag to
 * the sell area through a confirm dialog to a sale. What a question or request is about is parked
 * in members such as sellItem_, curItem_, selection_ and unlocksCharacter_ until the answer comes.
 * The widgets must be bound before onLoadCompleted runs, since they are used without null checks.
 * While the tutorial runs, the page, sort, filter, expansion and sale buttons return before
 * acting.
 */
#include "ccb/bag/CCBPopupBag.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "core/Log.h"
#include "data/character/CharacterFragmentDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "input/Touch.h"
#include "net/Network.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/item/Bag.h"
#include "player/item/Item.h"
#include "protocol/DataProto.pb.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr int kSiteItemUse = 30;
// Character ids are the job number plus this base, so the id 60007 belongs to job 7; subtract it
// before asking PlayerInfoMgr about a job.
constexpr int kCharacterIdBase = 60000;
constexpr int kCharacterViewPage = 3;
constexpr engine::Color3B kTabStroke{0, 0, 0};
constexpr float kTabFontSize = 28, kTabStrokeWidth = 2;

const char* text(const char* key) { return Language::instance()->getText(key, ""); }

void clickSound() { GameSound::instance()->playSound(SOUND_BUTTON); }

bool tutorialRuns() { return GuideMgr::instance().isRunning(); }

int guideStep() { return GuideMgr::instance().mGuideStep; }

}  // namespace

// The bag exists from construction on, so the code below and getBag() can dereference bag_ without
// a check.
CCBPopupBag::CCBPopupBag() : bag_(engine::make<Bag>()) {}

// Defined here because the header only forward-declares the types its Ref members hold, while this
// file includes their full definitions.
CCBPopupBag::~CCBPopupBag() = default;

// The strings are the names used by the screen layout, so a renamed entry there has to be renamed
// here too. A name bound here must also match the one that the handler or member is expected
// under; the C++ names are free to differ.
void CCBPopupBag::bind(engine::ScreenBindings& b) {
    b.member("afterButton", afterButton);
    b.member("beforeButton", beforeButton);
    b.member("bagView", bagView);
    b.member("baglayer", baglayer);
    b.member("dropButton", dropButton);
    b.member("dropOKBut", dropOKBut);
    b.member("dropNOBut", dropNOBut);
    b.member("sortBut", sortBut);
    b.member("pagLabel", pagLabel);
    b.member("rightTitle", rightTitle);
    b.member("headScrollLayer", headScrollLayer);
    b.member("selectedImage", selectedImage);
    b.member("tabBtn1", tabBtn1);
    b.member("tabBtn2", tabBtn2);
    b.member("tabBtn3", tabBtn3);
    b.member("tabBtn4", tabBtn4);
    b.member("tabBtn5", tabBtn5);
    b.handler("before", &CCBPopupBag::before);
    b.handler("after", &CCBPopupBag::after);
    b.handler("drop", &CCBPopupBag::drop);
    b.handler("dropOK", &CCBPopupBag::dropOK);
    b.handler("dropNO", &CCBPopupBag::dropNO);
    b.handler("sort", &CCBPopupBag::sort);
    b.handler("expandBagSize", &CCBPopupBag::expandBagSize);
    b.handler("actionBack", &CCBPopupBag::actionBack);
    b.handler("filterItem", &CCBPopupBag::filterItem);
}

// Multi-select is switched off before the first page is drawn, because addBagItemView reads
// multiSelect_ to decide whether new slots show a check mark. The team leader's head starts as the
// tapped one, which also sets selectedJob_ if that head is in the list.
void CCBPopupBag::onLoadCompleted() {
    ViewHelper::initTitleWith(rightTitle, text("PLAYER_VIEW_TAG_7"));
    ViewHelper::setControlButtonTitle(dropOKBut, text("BAG_INFO_12"));
    ViewHelper::setControlButtonTitle(dropNOBut, text("BAG_INFO_13"));
    selectedImage->setVisible(false);
    selectedImage->setZOrder(kHighlightZ);
    initTabs();
    setMultiSelect(false);
    addPlayerHeader(UserData::instance()->status().teamLeaderId);
    addBagItemView();
}

void CCBPopupBag::doEnterActionEnd(engine::Node* node) {
    CCBBasePopup::doEnterActionEnd(node);
    entered_ = true;
    startPendingLesson();
}

// The lesson points at the pouch once the bag has both come in and laid out its first page: the page the bag asks
// for as it opens may come before the entrance ends or after it.
void CCBPopupBag::startPendingLesson() {
    // Returns until the lesson is due, the entrance has ended and a page has come, so it can be
    // called from either event in any order.
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mNextStep != GUIDE_STEP_BAG_ITEM || !entered_ || !pageShown_) return;
    // Cleared before the guide starts, so a second call finds no pending step and cannot start the
    // lesson twice.
    guide.mNextStep = GUIDE_STEP_NONE;
    // addBagItemView leaves {0, 0} when the tutorial item is not on the drawn page; the lesson
    // then goes straight to the step that closes the bag, since there is nothing to point at.
    const bool onPage = tutorialPoint_ != engine::Point{0, 0};
    if (onPage) {
        const engine::Point onScreen = bagView->convertToWorldSpace(tutorialPoint_);
        guide.startGuide(GUIDE_STEP_BAG_ITEM, {onScreen.x, onScreen.y + kGuideRaise});
    } else {
        guide.startGuide(GUIDE_STEP_BAG_CLOSE);
    }
}

// --- properties --------------------------------------------------------------------------------------------------

void CCBPopupBag::setSellItem(Item* item) { sellItem_ = item; }
void CCBPopupBag::setCurItem(Item* item) { curItem_ = item; }
void CCBPopupBag::setDragItemView(CCBDragItem* view) { dragView_ = view; }

// Empty slots have no entry in the map, so they give null, and so do kNoIndex and kSellIndex.
// Callers can therefore pass the result of getIndexWithPoint unchecked.
CCBDragItem* CCBPopupBag::getSlotView(int index) const {
    auto at = slotViews_.find(index);
    return at == slotViews_.end() ? nullptr : at->second.get();
}

engine::Button* CCBPopupBag::getTab(int number) const {
    switch (number) {
        case 1:
            return tabBtn1;
        case 2:
            return tabBtn2;
        case 3:
            return tabBtn3;
        case 4:
            return tabBtn4;
        case 5:
            return tabBtn5;
        default:
            return nullptr;
    }
}

// --- the page ----------------------------------------------------------------------------------------------------

engine::Point CCBPopupBag::slotPosition(int index) const {
    const engine::Node* holder = bagView->getChildByTag(index);
    return holder ? bagView->convertToWorldSpace(holder->getPosition()) : engine::Point{-1, -1};
}

engine::Point CCBPopupBag::sellPosition() const {
    return dropButton->getParent()->convertToWorldSpace(dropButton->getPosition());
}

void CCBPopupBag::refreshUnlockButton() {
    for (int j = 0; j < kSlotsOnPage; ++j) {
        engine::Node* holder = bagView->getChildByTag(j);
        engine::Node* lock = holder ? holder->getChildByTag(kLockTag) : nullptr;
        if (!lock) {
            engine::log("refreshUnlockButton: error");
            continue;
        }
        // A slot is locked when its index in the whole bag reaches the bag's size. On page 0 with
        // a size of 10, slots 0 to 9 are open and 10 to 15 show the lock.
        lock->setVisible(j + Bag::kSlotsPerPage * bag_->currentPage >= bag_->size);
    }
}

// Throws away the slot views and builds new ones, so pointers to old views must not be kept across
// a call. It also closes the item popup and hides the highlight, as both refer to a slot of the
// page being replaced.
void CCBPopupBag::addBagItemView() {
    removeItemInfo();
    for (auto& [index, view] : slotViews_) view->removeFromParent();
    slotViews_.clear();
    // Must run before the loop below, which hides some of these locks again under a filter.
    refreshUnlockButton();
    tutorialPoint_ = {0, 0};
    const std::vector<engine::Ref<Item>> items = bag_->getFilterItem();
    const int first = Bag::kSlotsPerPage * bag_->currentPage;
    for (int j = 0; j < kSlotsOnPage; ++j) {
        engine::Node* holder = bagView->getChildByTag(j);
        if (!holder) continue;
        // Index into the filtered list over all pages. If a page holds 16 slots, slot 3 of page
        // index 1 shows entry 19.
        const int n = first + j;
        if (n >= static_cast<int>(items.size())) {
            // Under a filter the list is packed from the front, so an empty slot says nothing
            // about the bag's size and its lock is hidden. With kAll the lock set by
            // refreshUnlockButton stays.
            if (bag_->filter != Bag::kAll)
                if (engine::Node* lock = holder->getChildByTag(kLockTag)) lock->setVisible(false);
            continue;
        }
        engine::Ref<CCBDragItem> view = CCBDragItem::createView();
        if (!view) continue;
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(holder->getPosition());
        view->initWithItem(items[n].get(), j);
        // New views start without the mark, so a redraw during the multi-sale has to switch it on
        // again.
        if (multiSelect_) view->showSelectedImage(true);
        bagView->addChild(view.get());
        slotViews_[j] = view;
        if (items[n]->itemId == kTutorialItem) tutorialPoint_ = holder->getPosition();
    }
    // currentPage counts from 0 and the label from 1: the first of four pages reads 1/4.
    pagLabel->setString(TextFormat::format("%d/%d", {bag_->currentPage + 1, bag_->pageCount}));
}

// Builds the column from the bottom up. If no shown head belongs to the given job, no head is
// tapped and selectedJob_ keeps its earlier value.
void CCBPopupBag::addPlayerHeader(int job) {
    headScrollLayer->removeAllChildren();
    heads_.clear();
    // tappedHead_ is a plain pointer into heads_, so it must be cleared whenever that list is, or
    // it would dangle.
    tappedHead_ = nullptr;
    const engine::Size area = headScrollLayer->getContentSize();
    engine::Ref<engine::LayerColor> container = engine::LayerColor::create({0, 0, 0, 0}, area.width, 0);
    const std::vector<int> jobs = UserData::instance()->getJobArray();
    float y = 0, tappedY = 0;
    // The heads keep this handler, so it holds the popup weakly: a press that arrives after the
    // popup is gone does nothing, and the handler does not keep the popup alive.
    engine::Weak<CCBPopupBag> self(this);
    // Walks the jobs backwards because y grows upwards: the last job lands at the bottom and the
    // first one at the top.
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) {
        PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(*it);
        if (!info || !info->unlocked) continue;
        engine::Ref<CCBBagHead> head = CCBBagHead::createView();
        if (!head) continue;
        head->setPosition(0, y);
        head->initWith(*it, UserData::instance()->getPlayerGender(*it), [self](engine::Object* sender, unsigned e) {
            if (self) self->playerInfo(sender, e);
        });
        const bool tapped = *it == job;
        head->setBeTap(tapped);
        if (tapped) {
            tappedHead_ = head.get();
            selectedJob_ = job;
            tappedY = y;
        }
        container->addChild(head.get());
        heads_.push_back(head);
        y += kHeadStep;
    }
    container->setContentSize({area.width, y});
    engine::Ref<ScrollArrowLayer> list = ScrollArrowLayer::create(area);
    list->setDirection(engine::ScrollDirection::Vertical);
    list->setContainer(container.get());
    headScrollLayer->addChild(list.get());
    // The tapped head as near the middle as the list lets it be.
    const float lowest = std::min(0.0f, area.height - y);
    list->setContentOffset({0, std::clamp(area.height / 2 - tappedY, lowest, 0.0f)});
    updateChildrenTouchPriority();
}

void CCBPopupBag::playerInfo(engine::Object* sender, unsigned) {
    clickSound();
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The sender is the button inside the head, so the head is its parent, and the button's tag is
    // the job. A press on the head already tapped changes nothing.
    auto* head = button ? dynamic_cast<CCBBagHead*>(button->getParent()) : nullptr;
    if (!head || head == tappedHead_) return;
    selectedJob_ = button->getTag();
    if (tappedHead_) tappedHead_->setBeTap(false);
    tappedHead_ = head;
    head->setBeTap(true);
}

// The current tab is the disabled one, so the image set for the disabled state is what marks it as
// chosen.
void CCBPopupBag::initTabs() {
    for (int number = 1; number <= kTabs; ++number) {
        engine::Button* tab = getTab(number);
        ViewHelper::setControlButtonBg(tab, engine::ControlState::Disabled,
                                       GameCommon::getCcbResroucePath("bag", "b_tab1.png"));
        ViewHelper::setControlButtonTitle(tab, text(TextFormat::format("BAG_TAP_%d", {number}).c_str()),
                                          engine::colors::white, kTabStroke, kTabFontSize, kTabStrokeWidth);
    }
    makeTabCurrent(tabBtn1);
}

// Releases the previous tab before taking the new one, so at most one tab is selected. Disabling
// the current tab also stops it from being pressed again. Null leaves no tab current.
void CCBPopupBag::makeTabCurrent(engine::Button* tab) {
    if (currentTab_) {
        currentTab_->setSelected(false);
        currentTab_->setEnabled(true);
    }
    currentTab_ = tab;
    if (!tab) return;
    tab->setSelected(true);
    tab->setEnabled(false);
}

// --- hit testing and touches -------------------------------------------------------------------------------------

int CCBPopupBag::getIndexWithPoint(const engine::Point& point) const {
    for (int j = 0; j < kSlotsOnPage; ++j) {
        // Without this check a missing holder would be tested as a square around the {-1, -1} that
        // slotPosition gives for it.
        if (!bagView->getChildByTag(j)) continue;
        const engine::Point at = slotPosition(j);
        const engine::Rect square{at.x - kSlotSquare / 2, at.y - kSlotSquare / 2, kSlotSquare, kSlotSquare};
        if (square.contains(point)) return j;
    }
    const engine::Point sell = sellPosition();
    const engine::Rect area{sell.x - kSellWidth / 2, sell.y - kSellHeight / 2, kSellWidth, kSellHeight};
    return area.contains(point) ? kSellIndex : kNoIndex;
}

// Over the sell area the drop button is disabled as the sign of a target, and the slot highlight
// stays where it was. Any other index enables the button again, so a drag that ends there needs a
// later call with another index, as sellOne makes.
void CCBPopupBag::setLightItem(int index) {
    dropButton->setEnabled(index != kSellIndex);
    if (index == kSellIndex) return;
    if (index == kNoIndex || index < 0 || index >= kSlotsOnPage) {
        selectedImage->setVisible(false);
        return;
    }
    // slotPosition answers in world space while the highlight is placed in its parent's space.
    selectedImage->setPosition(selectedImage->getParent()->convertToNodeSpace(slotPosition(index)));
    selectedImage->setVisible(true);
}

bool CCBPopupBag::onTouchBegan(engine::Touch* touch) {
    CCBBasePopup::onTouchBegan(touch);
    // The touch is claimed even when nothing is done with it. A second finger during a drag is
    // ignored, so dragView_ and the saved home position are never overwritten halfway.
    if (!touch || dragView_) return true;
    CCBDragItem* view = getSlotView(getIndexWithPoint(touch->getLocation()));
    if (!view) return true;
    if (multiSelect_) {
        toggleSelection(view);
        return true;
    }
    startDrag(view);
    return true;
}

void CCBPopupBag::toggleSelection(CCBDragItem* view) {
    Item* item = view->getItem();
    if (!item) return;
    if (view->isSelected()) {
        view->setSelected(false);
        // Compares the item objects and not their ids, so two stacks of the same item are marked
        // separately.
        std::erase_if(selection_, [item](const engine::Ref<Item>& chosen) { return chosen.get() == item; });
        return;
    }
    view->setSelected(true);
    selection_.emplace_back(item);
}

void CCBPopupBag::startDrag(CCBDragItem* view) {
    // Everything putBack needs, the parent and the position in that parent's space, is saved
    // before the view is detached.
    setDragItemView(view);
    dragParent_ = view->getParent();
    dragHome_ = view->getPosition();
    dragStartMs_ = GameCommon::msNow();
    // The world position is taken while the view's parent is known and turned into the popup's
    // space below, so the view does not jump when it changes parents.
    const engine::Point onScreen = dragParent_->convertToWorldSpace(dragHome_);
    view->setScale(kDragScale);
    engine::Ref<CCBDragItem> keep(view);
    view->removeFromParent(false);
    view->setPosition(convertToNodeSpace(onScreen));
    addChild(view);
    view->setDraging(true);
}

void CCBPopupBag::onTouchMoved(engine::Touch* touch) {
    if (!touch || !dragView_) return;
    setLightItem(getIndexWithPoint(touch->getLocation()));
    dragView_->setPosition(dragView_->getPosition() + touch->getDelta());
}

void CCBPopupBag::onTouchEnded(engine::Touch* touch) {
    if (!touch || !dragView_) return;
    endDrag(*touch);
}

void CCBPopupBag::onTouchCancelled(engine::Touch*) { cancelDrag(); }

void CCBPopupBag::endDrag(const engine::Touch& touch) {
    const engine::Point moved = touch.getLocation() - touch.getStartLocation();
    // Measured from the first point to the last, not along the path. A release 30 across and 25 up
    // makes 55 and is a drag; a finger that wanders off and comes back counts as a tap or a long
    // press.
    const int distance = static_cast<int>(std::fabs(moved.x) + std::fabs(moved.y));
    // Keeps hold of the view, since putBack clears dragView_ and the code below still needs the
    // view's item and index.
    engine::Ref<CCBDragItem> view = dragView_;
    if (distance >= kDragDistance) {
        const int index = getIndexWithPoint(touch.getLocation());
        // The slot goes home before the drop is acted on, so the page is whole again whatever the
        // player answers to the sale question.
        putBack();
        if (index == kSellIndex) {
            sellOne(view->getItem());
        } else if (index != kNoIndex && index != view->getViewIndex()) {
            moveItem(view.get(), index);
        }
        return;
    }
    putBack();
    if (GameCommon::msNow() - dragStartMs_ >= kLongPressMs) {
        setLightItem(kNoIndex);
        return;
    }
    clickSound();
    // The popup opens before the highlight is set: openItemInfo closes the previous popup through
    // removeItemInfo, which hides the highlight.
    openItemInfo(view->getItem());
    setLightItem(view->getViewIndex());
}

// Undoes startDrag: old parent, old position, normal scale. Calling it with no drag running does
// nothing, and dragView_ is cleared first, so a new touch can start a drag afterwards.
void CCBPopupBag::putBack() {
    engine::Ref<CCBDragItem> view = dragView_;
    setDragItemView(nullptr);
    if (!view) return;
    view->removeFromParent(false);
    if (dragParent_) {
        view->setPosition(dragHome_);
        dragParent_->addChild(view.get());
    }
    view->setScale(1.0f);
    view->setDraging(false);
    dragParent_ = nullptr;
}

void CCBPopupBag::cancelDrag() {
    if (!dragView_) return;
    putBack();
    setLightItem(kNoIndex);
}

void CCBPopupBag::moveItem(CCBDragItem* view, int index) {
    engine::logDebug("moveItem: slot view %d onto %d", view ? view->getViewIndex() : kNoIndex, index);
}

// --- buttons -----------------------------------------------------------------------------------------------------

void CCBPopupBag::changePage(bool forward) {
    // Turning the page would leave marked items out of sight, so the player is asked first. The
    // turn is not repeated after a yes; the button has to be pressed again.
    if (multiSelect_) return askLeaveMulti();
    const bool can = forward ? bag_->hasNextPage() : bag_->hasBeforePage();
    if (!can) {
        ViewHelper::showToastText(text(forward ? "BAG_INFO_9" : "BAG_INFO_8"));
        return;
    }
    // The page number moves before the load check, so both the request and the redraw refer to the
    // new page. When data must be loaded, the old slots stay on screen until addBagItemView runs
    // next.
    forward ? bag_->nextPage() : bag_->beforePage();
    if (bag_->needLoadData()) {
        ViewHelper::startLoading();
        Network::instance()->loadPlayerBagData(bag_->currentPage);
        return;
    }
    addBagItemView();
}

void CCBPopupBag::before(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns()) return;
    changePage(false);
}

void CCBPopupBag::after(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns()) return;
    changePage(true);
}

void CCBPopupBag::drop(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns()) return;
    setMultiSelect(true);
}

void CCBPopupBag::dropOK(engine::Object*, unsigned) {
    if (tutorialRuns()) return;
    if (selection_.empty()) {
        ViewHelper::showToastText(text("BAG_INFO_6"));
        return;
    }
    pb::PbNumArray slots;
    // The server is told slot numbers, not item ids, so it is exactly the marked stacks that are
    // named.
    for (const engine::Ref<Item>& item : selection_) slots.add_num(item->slot);
    ViewHelper::startLoading();
    Network::instance()->sellItemByArray(slots);
    // The selection stays until the reply, which names what was sold.
    for (auto& [index, view] : slotViews_) view->showSelectedImage(false);
    // Leaves the mode by hand instead of through setMultiSelect(false), which would empty
    // selection_.
    multiSelect_ = false;
    dropOKBut->setVisible(false);
    dropNOBut->setVisible(false);
    dropButton->setVisible(true);
    sortBut->setVisible(true);
}

void CCBPopupBag::dropNO(engine::Object*, unsigned) {
    if (tutorialRuns()) return;
    setMultiSelect(false);
}

// Switches the mode in either direction and always starts with an empty selection. The sell and
// sort buttons give way to the confirm and cancel buttons, and every slot on the page gains or
// loses its mark.
void CCBPopupBag::setMultiSelect(bool on) {
    multiSelect_ = on;
    selection_.clear();
    dropOKBut->setVisible(on);
    dropNOBut->setVisible(on);
    dropButton->setVisible(!on);
    sortBut->setVisible(!on);
    for (auto& [index, view] : slotViews_) view->showSelectedImage(on);
}

void CCBPopupBag::askLeaveMulti() { confirm(kConfirmLeaveMulti, text("BAG_INFO_7"), "BAG_INFO_4"); }

void CCBPopupBag::sort(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns()) return;
    ViewHelper::startLoading();
    Network::instance()->restoreBag(bag_->currentPage);
    bag_->resetAllFlag();
}

void CCBPopupBag::expandBagSize(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns()) return;
    ViewHelper::startLoading();
    Network::instance()->requestExpandBagUse();
}

void CCBPopupBag::actionBack(engine::Object*, unsigned) {
    clickSound();
    // During the tutorial the bag can be closed only at the step that teaches closing it.
    if (tutorialRuns() && guideStep() != GUIDE_STEP_BAG_CLOSE) return;
    ActionManager::instance()->addAction(ACTION_CLOSE_BAG);
    GuideMgr::instance().stopGuide();
}

void CCBPopupBag::filterItem(engine::Object* sender, unsigned) {
    clickSound();
    if (tutorialRuns()) return;
    if (multiSelect_) return askLeaveMulti();
    auto* tab = dynamic_cast<engine::Button*>(sender);
    if (!tab) return;
    makeTabCurrent(tab);
    // The tabs' tags start at kTabTagBase, so a tag of 1002 selects filter 2. The page returns to
    // 0 because the filtered list may be shorter than the page the player was on.
    bag_->filter = tab->getTag() - kTabTagBase;
    bag_->currentPage = 0;
    addBagItemView();
}

// The tag tells confirmTouched which question was answered, so each question needs its own. If the
// dialog cannot be created, nothing is asked and nothing is sent.
void CCBPopupBag::confirm(int tag, const std::string& message, const char* titleKey) {
    Language* texts = Language::instance();
    engine::Ref<CCBPopupConfirmView> dialog =
        CCBPopupConfirmView::createView(message.c_str(), texts->getText("CONFIRM_OK", ""),
                                        texts->getText("CONFIRM_CANCEL", ""), text(titleKey), nullptr, nullptr);
    if (!dialog) return;
    dialog->setDelegate(this);
    dialog->setTag(tag);
    addChild(dialog.get(), kPopupZ);
}

// --- items -------------------------------------------------------------------------------------------------------

void CCBPopupBag::removeItemInfo() {
    if (!itemInfo_) return;
    itemInfo_->removeFromParent();
    itemInfo_ = nullptr;
    selectedImage->setVisible(false);
}

void CCBPopupBag::openItemInfo(Item* item) {
    if (!item) return;
    const bool lesson = guideStep() == GUIDE_STEP_BAG_ITEM;
    // In the tutorial a tap opens the popup for the lesson's item at the lesson's step and for
    // nothing else.
    if (tutorialRuns() && !(lesson && item->itemId == kTutorialItem)) return;
    removeItemInfo();
    itemInfo_ = CCBPopupItemInfo::createView();
    if (!itemInfo_) return;
    itemInfo_->setDelegate(this);
    itemInfo_->initWithItem(item, itemInfoButtons(*item), GameCommon::getCenter(), "", false, true, nullptr,
                            selectedJob_);
    addChild(itemInfo_.get(), kPopupZ);
    // With the popup up, the lesson moves on to the use step, during which removeItemInfoView
    // refuses to close it.
    if (lesson) GuideMgr::instance().startGuide(GUIDE_STEP_BAG_USE);
}

// Looks up the item's own id first and its base id second. The answer is 0 when the value's level
// is -1 or neither id has a row, and itemInfoButtons offers nothing for 0.
int CCBPopupBag::getUpgradeType(const Item& item) {
    if (item.value && item.value->level == -1) return 0;
    const ItemDataMgr& items = ItemDataMgr::instance();
    const ItemUpgrade* row = items.getItemUpgrade(item.itemId);
    if (!row) row = items.getItemUpgrade(item.getBaseItemID());
    return row ? row->upgradeType : 0;
}

// The order of the tests decides: accessories and the special kinds are settled before equipment,
// and the upgrade type is consulted only for what is left.
std::vector<int> CCBPopupBag::itemInfoButtons(const Item& item) const {
    using Id = CCBPopupItemInfo::ButtonId;
    if (item.isAccessories()) return {};
    if (item.kind == kKindSiteItem) {
        const bool open = Village::instance()->isUnlocked(kSiteItemUse);
        return open ? std::vector<int>{Id::kButtonUse} : std::vector<int>{};
    }
    if (item.kind == kKindNoAction1 || item.kind == kKindNoAction2) return {};
    if (item.kind == kKindFragment) {
        const int job = CharacterFragmentDataMgr::instance().getCharacterId(item.itemId) - kCharacterIdBase;
        // A fragment of a character still locked leads to the pub. For an unlocked one the
        // character view is offered if that system is open for the job, and otherwise there is no
        // button.
        if (!PlayerInfoMgr::instance()->isJobUnlocked(job)) return {Id::kButtonOpenPub};
        if (UnlockReqMgr::instance().isUnlock(SYSTEM_TYPE_BAG_INFO, 1, job)) return {Id::kButtonOpenCharacter};
        return {};
    }
    if (item.isEquipItem()) return {Id::kCaptionExclusive};
    switch (getUpgradeType(item)) {
        case 1:
            return {Id::kButtonClose};
        case 2:
        case 3:
            // A stack of one gets the plain use button even if the item may be used in bulk, as
            // both would do the same.
            if (item.canUseAll() && item.count >= 2) return {Id::kButtonUse, Id::kButtonUseAll};
            return {Id::kButtonUse};
        default:
            return {};
    }
}

void CCBPopupBag::removeItemInfoView(CCBPopupItemInfo* view) {
    if (guideStep() == GUIDE_STEP_BAG_USE) return;
    if (view && view == itemInfo_.get()) return removeItemInfo();
    if (view) view->removeFromParent();
}

void CCBPopupBag::handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) {
    using Id = CCBPopupItemInfo::ButtonId;
    // curItem_ holds a reference of its own, so the item outlives the popup that is removed at the
    // end.
    setCurItem(view ? view->getItem() : nullptr);
    lastButton_ = buttonId;
    Item* item = curItem_.get();
    switch (buttonId) {
        case Id::kButtonClose:
            break;
        case Id::kButtonUse:
        case Id::kButtonUseAll:
            if (!item) break;
            // An expansion item is not used up here; it starts the same request as the expansion
            // button.
            if (buttonId == Id::kButtonUse && item->kind == kKindExpansion) {
                ViewHelper::startLoading();
                Network::instance()->requestExpandBagUse();
                break;
            }
            // For these kinds nothing is sent, and the press only closes the popup.
            if (buttonId == Id::kButtonUse && (item->kind == kKindSiteItem || item->kind == kKindFragment)) break;
            useCurrent(buttonId == Id::kButtonUseAll);
            break;
        case Id::kButtonOpenPub:
            ActionManager::instance()->addAction(ACTION_OPEN_PUB);
            removeItemInfo();
            // Taking the bag off the screen comes last and is followed by a return, so no member
            // is touched after the popup may have been released.
            removeFromParent();
            return;
        case Id::kButtonOpenCharacter: {
            auto action = std::make_unique<Action>(ACTION_OPEN_CHARACTER_VIEW);
            action->iParam1 = 0;
            action->iParam2 = kCharacterViewPage;
            ActionManager::instance()->addAction(std::move(action));
            removeItemInfo();
            removeFromParent();
            return;
        }
        default:
            engine::logDebug("handleItemInfoViewButton: button %d", buttonId);
            break;
    }
    if (view && view == itemInfo_.get()) {
        removeItemInfo();
    } else if (view) {
        view->removeFromParent();
    }
}

// Needs curItem_ to be set; the caller checks it. An item used on a character goes to
// selectedJob_, and others are sent with job -1.
void CCBPopupBag::useCurrent(bool all) {
    Item* item = curItem_.get();
    useAll_ = all;
    const bool onCharacter = item->kind == kKindLevelUp || item->kind == kKindOnCharacter;
    // Only a complete card of a locked character unlocks one; every other use clears what an earlier use noted.
    unlocksCharacter_ = false;
    int job = -1;
    if (onCharacter) {
        job = selectedJob_;
    } else if (const CharacterFragmentData* card = CharacterFragmentDataMgr::instance().isPerfectItemId(item->itemId)) {
        unlocksCharacter_ = !PlayerInfoMgr::instance()->isJobUnlocked(card->characterId - kCharacterIdBase);
    }
    ViewHelper::startLoading();
    Network::instance()->useItem(item->itemId, job, item->slot, all);
}

// Parks the item and asks; nothing is sent until confirmTouched gets a yes. The sum in the
// question covers the whole stack: 3 pieces at 20 each read as 60.
void CCBPopupBag::sellOne(Item* item) {
    if (!item) return;
    setSellItem(item);
    // Enables the drop button again after the drag over the sell area disabled it, and hides the
    // highlight.
    setLightItem(kNoIndex);
    const std::string message =
        TextFormat::format(text("BAG_INFO_3"), {item->name, item->count, item->count * item->sellPrice});
    confirm(kConfirmSell, message, "BAG_INFO_4");
}

void CCBPopupBag::confirmTouched(int answer, CCBPopupConfirmView* view) {
    if (!view) return;
    const bool yes = answer == kConfirm;
    switch (view->getTag()) {
        case kConfirmSell:
            // After a yes sellItem_ is kept while the request is under way; after a no it is
            // forgotten, so it cannot be mistaken for an item on sale.
            if (yes && sellItem_) {
                ViewHelper::startLoading();
                Network::instance()->sellItem(sellItem_->slot);
            } else {
                setSellItem(nullptr);
            }
            break;
        case kConfirmExpand:
            if (yes) {
                ViewHelper::startLoading();
                Network::instance()->requestExpandBagDo(bag_->currentPage, expansionIndex_);
            } else {
                expansionPrice_ = 0;
            }
            break;
        case kConfirmLeaveMulti:
            // A no keeps both the mode and the marks.
            if (yes) setMultiSelect(false);
            break;
        default:
            break;
    }
    // The dialog goes whatever the answer was, and last, since its tag is read above.
    view->removeFromParent();
}
