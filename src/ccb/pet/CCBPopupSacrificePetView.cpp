/*
 * Lets the player pick a main card and cards to feed to it, previews the level it would reach, and
 * sends the choice to the server. Clicks on bag items and on list rows both arrive in onItemClick:
 * the first free card becomes the main card, later ones are copied and flown into the list, and a
 * click on a chosen card takes it back. Copies join fed_ on landing, and fed_ is what the label,
 * the preview and the request read. While a card flies, moving_ blocks further item input. An
 * accepted reply plays the animation, replaces the used cards in the bag and selects the grown
 * card as the next main card.
 */
#include "ccb/pet/CCBPopupSacrificePetView.h"

#include <algorithm>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "ccb/pet/CCBPopupSacrificePetAni.h"
#include "ccb/pet/PetSounds.h"
#include "ccb/pet/PetTexts.h"
#include "ccb/village/CloseViewDelegate.h"
#include "core/Log.h"
#include "data/pet/PetCardDataMgr.h"
#include "input/Touch.h"
#include "net/Network.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/view/ViewHelper.h"
#include "ui/widget/HelperView.h"
#include "widget/Button.h"

namespace {

void scaleTo(engine::Node* node, const engine::Point& scale) {
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
}

using pettext::text;

constexpr float kCountStroke = 0.5f;
constexpr float kLabelStroke = 2;
constexpr const char* kFedEvent = "兽魔转生";

// Drops the fraction towards zero, so 12.7 becomes 12; rows and flights then use whole
// coordinates.
float whole(float value) { return static_cast<float>(static_cast<int>(value)); }

// Wraps a card in a scroll item of the same size with the card at its centre. It uses the bag's
// own card tag, and the list code later asks CCBPetBagView::cardOf for the card just as it does
// for bag items.
engine::Ref<ScrollItem> itemFor(CCBDragPetCardView* card) {
    engine::Ref<ScrollItem> item = ScrollItem::create();
    item->setContentSize(card->getContentSize());
    item->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(card->getContentSize().width / 2, card->getContentSize().height / 2);
    item->addChild(card, 0, CCBPetBagView::kCardTag);
    return item;
}

}  // namespace

void CCBPopupSacrificePetView::bind(engine::ScreenBindings& b) {
    b.member("ani", ani);
    b.member("cardBg1", cardBg1);
    b.member("arrowUpSpr", arrowUpSpr);
    b.member("arrowDownSpr", arrowDownSpr);
    b.member("expBar1", expBar1);
    b.member("expBar2", expBar2);
    b.member("expBar3", expBar3);
    b.member("curExpLabel", curExpLabel);
    b.member("addExpLabel", addExpLabel);
    b.member("preLevelLabel", preLevelLabel);
    b.member("equipView", equipView);
    b.member("helpLabel", helpLabel);
    b.member("sacrificeLabel", sacrificeLabel);
    b.member("sacrificeCountLabel", sacrificeCountLabel);
    b.member("scrollLayer", scrollLayer);
    b.member("title", title);
    b.member("helpBtn", helpBtn);
    b.member("sacrificeBtn", sacrificeBtn);
    b.handler("onBackPressed", &CCBPopupSacrificePetView::onBackPressed);
    b.handler("onClickHelp", &CCBPopupSacrificePetView::onClickHelp);
    b.handler("sacrifice", &CCBPopupSacrificePetView::sacrifice);
}

void CCBPopupSacrificePetView::onLoadCompleted() { initView(); }

void CCBPopupSacrificePetView::initView() {
    ViewHelper::initTitleWith(title, text("SACRIFICE_PET_VIEW_01").c_str());
    ViewHelper::setControlButtonTitle(helpBtn, text("HELPER_INFO_1"));
    ViewHelper::setControlButtonTitle(sacrificeBtn, text("SACRIFICE_PET_VIEW_01"));
    petBag_ = CCBPetBagView::createView();
    if (petBag_) {
        petBag_->setDefaultClickMode(ScrollItem::ClickMode::ClickOnly);
        // Bag items report to this popup, which decides what a touch means here and passes on what
        // the bag itself should handle.
        petBag_->setItemDelegate(this);
        equipView->addChild(petBag_.get());
    }
    sacrificeCountLabel->enableStroke(engine::colors::black, kCountStroke);
    sacrificeCountLabel->setString(pettext::format("SACRIFICE_PET_VIEW_04", {0LL}));
    initScrollView();
    ani->setVisible(false);
    arrowUpSpr->setVisible(false);
    arrowDownSpr->setVisible(false);
    // The full width is stored before setBarWidth cuts the bar, since later widths are computed
    // from it. The left anchor and the shift by half a width keep a centred bar in place while it
    // grows to the right.
    for (auto [bar, width] : {std::pair{expBar1, &bar1Width_}, {expBar2, &bar2Width_}, {expBar3, &bar3Width_}}) {
        *width = bar->getContentSize().width;
        bar->setAnchorPoint({0, 0.5f});
        bar->setPositionX(bar->getPositionX() - *width / 2);
        setBarWidth(bar, *width, 0);
    }
    for (engine::Label* label : {curExpLabel, addExpLabel, preLevelLabel})
        label->enableStroke(engine::colors::black, kLabelStroke);
    // Needs the widths measured above. With no main card yet it empties the bars and shows level
    // 0.
    refreshExpView();
    updateChildrenTouchPriority();
}

void CCBPopupSacrificePetView::initScrollView() {
    const engine::Size area = scrollLayer->getContentSize();
    listContainer_ = engine::LayerColor::create({0, 0, 0, 0}, area.width, area.height);
    listView_ = PageScrollView::create();
    listView_->setViewSize(area);
    listView_->setDirection(engine::ScrollDirection::Vertical);
    listView_->setContainer(listContainer_.get(), 1, static_cast<int>(kRowStep));
    listView_->setDelegate(static_cast<PageScrollViewDelegate*>(this));
    listView_->setPosition(0, 0);
    scrollLayer->addChild(listView_.get());
}

// Takes the full width from the caller, because the bar's current rectangle may already be cut. A
// ratio above 1 fills the bar and one below 0 empties it.
void CCBPopupSacrificePetView::setBarWidth(engine::Sprite* bar, float width, float ratio) {
    const engine::Rect rect = bar->getTextureRect();
    bar->setTextureRect({rect.origin.x, rect.origin.y, width * std::clamp(ratio, 0.0f, 1.0f), rect.size.height});
}

void CCBPopupSacrificePetView::doEnterActionEnd(engine::Node* node) {
    CCBBasePopup::doEnterActionEnd(node);
    // The help page is added to the popup's parent, so without a parent there is nowhere to put
    // it.
    if (!GameCommon::isFirstOpenPetSacrifice() || !getParent()) return;
    if (engine::Ref<HelperView> help = HelperView::createWithIndex(kHelpPage)) getParent()->addChild(help.get());
}

void CCBPopupSacrificePetView::onClickHelp(engine::Button*, unsigned) {
    petsound::click();
    if (!getParent()) return;
    if (engine::Ref<HelperView> help = HelperView::createWithIndex(kHelpPage)) getParent()->addChild(help.get());
}

void CCBPopupSacrificePetView::onBackPressed(engine::Button*, unsigned) {
    petsound::click();
    // A parent that can close views does the closing; any other parent simply loses this child.
    if (auto* closer = dynamic_cast<CloseViewDelegate*>(getParent())) return closer->closeView(this);
    removeFromParent();
}

void CCBPopupSacrificePetView::scrollViewChangePage(PageScrollView* view, int current, int next) {
    engine::logDebug("curPage = %d nextPage = %d", current, next);
    // Pages count from 0: with three pages, page 0 hides the up arrow and page 2 hides the down
    // arrow.
    arrowUpSpr->setVisible(next != 0);
    arrowDownSpr->setVisible(next + 1 != view->getMaxPage());
}

void CCBPopupSacrificePetView::scrollViewClickPage(PageScrollView*, int page) {
    engine::logDebug("click page = %d", page);
}

// --- choosing ------------------------------------------------------------------------------------------------------

void CCBPopupSacrificePetView::onItemClick(ScrollItem* item, const engine::Point& point) {
    // A flight ends by changing the list, so clicks are ignored until it has landed. This also
    // keeps the size test below right, as a flying card is not in fed_ yet.
    if (moving_) return;
    // List rows are tagged with their row number and bag items from kItemTagBase upwards, so this
    // test keeps list rows from being reported to the bag.
    if (petBag_ && CCBPetBagView::isInBag(item->getTag() - CCBPetBagView::kItemTagBase))
        petBag_->onItemClick(item, point);
    CCBDragPetCardView* view = CCBPetBagView::cardOf(item);
    if (!view) return;
    // A selected bag card is already in use and is taken back. A list row holds a copy instead, so
    // it is resolved to its bag card first; removeSelectedPet expects the bag card in both cases.
    if (view->isSelectPet()) return removeSelectedPet(view);
    if (CCBDragPetCardView* origin = view->getOriginView()) return removeSelectedPet(origin);
    if (mainCard_) {
        if (static_cast<int>(fed_.size()) < kMaxFed) {
            addSacrificePet(view);
            view->setPetSelect(true);
            return;
        }
        ViewHelper::showToastText(text("SACRIFICE_PET_VIEW_10"));
        // The shaking may outlast the popup, hence the weak reference. Once it ends, the cards
        // already in the list shine to show what fills it.
        engine::Weak<CCBPopupSacrificePetView> self(this);
        view->startShakeAni1([self] {
            if (!self) return;
            for (const engine::Ref<CCBDragPetCardView>& fed : self->fed_) fed->startShineAni();
        });
        return;
    }
    view->setPetSelect(true);
    engine::Ref<CCBPetCardView> card = CCBPetCardView::createView();
    if (!card) return;
    card->initWithPetCard(this, view->getPetCard());
    // Links the large card to its bag card, which is how removeSelectedPet and touchedPetCardView
    // recognise it later.
    card->setDragPetCardView(view);
    const engine::Size frame = cardBg1->getContentSize();
    scaleTo(card.get(), kMainScale);
    card->showAni({frame.width / 2, frame.height + kMainRise}, {frame.width / 2, frame.height / 2});
    cardBg1->addChild(card.get());
    mainCard_ = card;
    // The effect needs both a main card and a fed card. This covers picking the main card last;
    // addSacrificePetInView covers the other order.
    ani->setVisible(!fed_.empty());
    refreshExpView();
    updateChildrenTouchPriority();
}

// Takes the card in the bag, not its copy. Dropping the main card leaves the fed cards in the
// list, so the next free card clicked becomes the new main card.
void CCBPopupSacrificePetView::removeSelectedPet(CCBDragPetCardView* view) {
    if (mainCard_ && mainCard_->getDragPetCardView() == view) {
        view->setPetSelect(false);
        mainCard_->hiddenAni();
        mainCard_ = nullptr;
        return refreshExpView();
    }
    if (CCBDragPetCardView* copy = getSacricePet(view)) cancelSacrifice(copy);
    refreshExpView();
}

void CCBPopupSacrificePetView::touchedPetCardView(CCBPetCardView* view, const engine::Point&) {
    if (CCBDragPetCardView* origin = view->getDragPetCardView()) removeSelectedPet(origin);
    ani->setVisible(false);
}

// Matches by the identity of the bag view. Null is refused up front, since it would otherwise
// match a copy that has no origin.
CCBDragPetCardView* CCBPopupSacrificePetView::getSacricePet(const CCBDragPetCardView* origin) const {
    if (!origin) {
        engine::log("find SacrificePet: error petCard is nil");
        return nullptr;
    }
    for (const engine::Ref<CCBDragPetCardView>& copy : fed_)
        if (copy->getOriginView() == origin) return copy.get();
    return nullptr;
}

engine::Point CCBPopupSacrificePetView::rowPosition(int row) const {
    const engine::Size area = scrollLayer->getContentSize();
    // Row 0 lies one step below the top and half a row back up, and each further row lies one step
    // lower.
    const float y = whole(area.height - (static_cast<float>(row) * kRowStep + kRowStep) + kRowHalf);
    // A row that would fall below the area is placed at kRowHalf instead. The list takes just the
    // y from here; x serves as the target of the flight.
    return {whole(area.width - kRowInset), y < 0 ? kRowHalf : y};
}

// The bag card stays where it is and a copy does the flying. The copy remembers its origin, so
// that it can be traced back and the bag card released later.
void CCBPopupSacrificePetView::addSacrificePet(CCBDragPetCardView* bagCard) {
    if (!bagCard || !petBag_) return engine::log("addSacrificePet: error petCard is nil");
    engine::Ref<CCBDragPetCardView> copy = CCBDragPetCardView::createView();
    if (!copy) return;
    copy->initPetCardView(bagCard->getPetCard(), false, bagCard->getSlot());
    copy->setOriginView(bagCard);
    // The new card is not in the container yet, so the number of children is also the index of its
    // row.
    const int n = static_cast<int>(listContainer_->getChildrenCount());
    // Start and target are in world coordinates, because the flight takes place in the popup's
    // parent and not in the bag or the list.
    const engine::Point from =
        petBag_->getBagContainer()->convertToWorldSpace(petBag_->getPositionBySlot(bagCard->getSlot()));
    const engine::Point to = scrollLayer->convertToWorldSpace(rowPosition(n));
    doSacrificePetViewAni(copy.get(), from, to);
    if (n + 1 >= kPagingRows) {
        // The list scrolls while the card is still in the air. Where paging applies, n = 6 sets
        // four pages and goes to index 3, the last of them.
        listView_->setMaxPage(n - 2);
        listView_->scrollToPage(n - 3);
    }
}

// Serves both directions and tells them apart by x alone: a flight to the right leaves the list,
// any other enters it. Callers must choose their end points accordingly, or the wrong landing step
// runs.
void CCBPopupSacrificePetView::doSacrificePetViewAni(CCBDragPetCardView* copy, const engine::Point& from,
                                                     const engine::Point& to) {
    if (!getParent()) return;
    moving_ = true;
    // The copy may have no other owner at this point, and removeFromParent could otherwise destroy
    // it before it is added again.
    engine::Ref<CCBDragPetCardView> keep(copy);
    if (copy->getParent()) copy->removeFromParent();
    copy->setPosition(getParent()->convertToNodeSpace(from));
    getParent()->addChild(copy);
    const bool leaving = from.x < to.x;
    engine::Weak<CCBPopupSacrificePetView> self(this);
    engine::Weak<CCBDragPetCardView> flying(copy);
    // Runs when the fade ends, which takes as long as the move. If the popup or the copy is gone
    // by then, nothing is left to land.
    auto landed = engine::CallFunc::create([self, flying, leaving] {
        if (!self || !flying) return;
        if (leaving)
            self->removeSacrificePetInView(flying.get());
        else
            self->addSacrificePetInView(flying.get());
    });
    // Both branches are converted to one Ref type, since the conditional operator needs a common
    // type for the two fades.
    engine::Ref<engine::FiniteTimeAction> fade =
        leaving ? engine::Ref<engine::FiniteTimeAction>(engine::FadeOut::create(kFlightSeconds))
                : engine::Ref<engine::FiniteTimeAction>(engine::FadeIn::create(kFlightSeconds));
    copy->runAction(engine::Spawn::create({engine::MoveTo::create(kFlightSeconds, getParent()->convertToNodeSpace(to)),
                                           engine::Sequence::create({fade, landed})}));
}

// Landing step of a card that enters the list: it moves from the popup's parent into a row, and
// from here on it counts for the label, the preview and the request.
void CCBPopupSacrificePetView::addSacrificePetInView(CCBDragPetCardView* copy) {
    engine::Ref<CCBDragPetCardView> keep(copy);
    const int n = static_cast<int>(listContainer_->getChildrenCount());
    copy->removeFromParent();
    // Restores full opacity whatever value the fade ended on.
    copy->setOpacity(255);
    engine::Ref<ScrollItem> item = itemFor(copy);
    item->setPosition(whole(kRowInset), rowPosition(n).y);
    // The tag is the row number; cancelSacrifice and updateItemLayer rely on it to find and order
    // the rows.
    item->setTag(n);
    item->setClickMode(ScrollItem::ClickMode::ClickOnly);
    item->setDelegate(this);
    listContainer_->addChild(item.get());
    moving_ = false;
    fed_.push_back(keep);
    refreshLabel();
    refreshExpView();
    ani->setVisible(mainCard_ != nullptr);
    updateChildrenTouchPriority();
}

// Takes a copy out of fed_ at once, so that the preview refreshed by removeSelectedPet no longer
// counts it, and then flies it back towards the bag.
void CCBPopupSacrificePetView::cancelSacrifice(CCBDragPetCardView* copy) {
    // Erasing the copy from fed_ and removing it from its row may drop its other references, so
    // this one carries it into the flight.
    engine::Ref<CCBDragPetCardView> keep(copy);
    fed_.erase(std::remove_if(fed_.begin(), fed_.end(),
                              [copy](const engine::Ref<CCBDragPetCardView>& held) { return held.get() == copy; }),
               fed_.end());
    auto* item = dynamic_cast<ScrollItem*>(copy->getParent());
    const int tag = item ? item->getTag() : 0;
    const engine::Size area = scrollLayer->getContentSize();
    // The height is counted from the current page, where one page is one row: tag 4 on page 2 is
    // the third visible row, 4 - 2 + 1 = 3 steps down. The clamp keeps the start inside the area
    // for rows scrolled out of view.
    float y = whole(area.height - static_cast<float>(tag - listView_->getCurPage() + 1) * kRowStep + kRowHalf);
    y = std::clamp(y, kRowHalf, area.height);
    const engine::Point start = scrollLayer->convertToWorldSpace({whole(area.width - kRowInset), y});
    const engine::Size popup = getContentSize();
    // The right edge of the popup is the fallback target. The bag slot replaces it if it lies to
    // the right of the start, as doSacrificePetViewAni would take a flight to the left for a card
    // being added.
    engine::Point end = convertToWorldSpace({popup.width, popup.height / 2});
    CCBDragPetCardView* origin = copy->getOriginView();
    if (origin && petBag_ && CCBPetBagView::isInBag(origin->getSlot())) {
        const engine::Point slot =
            petBag_->getBagContainer()->convertToWorldSpace(petBag_->getPositionBySlot(origin->getSlot()));
        if (slot.x > start.x) end = slot;
    }
    // The row itself stays behind without a card, and updateItemLayer finds it by that once the
    // flight is over. The tag has to be read before this, through the copy's parent.
    copy->removeFromParent();
    doSacrificePetViewAni(copy, start, end);
}

// Landing step of a card that leaves the list. The bag card stays selected during the flight and
// becomes free to choose here.
void CCBPopupSacrificePetView::removeSacrificePetInView(CCBDragPetCardView* copy) {
    if (CCBDragPetCardView* origin = copy->getOriginView()) origin->setPetSelect(false);
    copy->removeFromParent();
    updateItemLayer();
    moving_ = false;
    if (fed_.empty()) {
        arrowUpSpr->setVisible(false);
        arrowDownSpr->setVisible(false);
    }
    refreshLabel();
    refreshExpView();
}

// Closes the gap a removed card left and renumbers the rows. Items are gathered in a separate
// vector first, as removing a child while walking the container's own list would disturb the walk.
void CCBPopupSacrificePetView::updateItemLayer() {
    std::vector<ScrollItem*> items;
    for (const engine::Ref<engine::Node>& child : listContainer_->getChildren())
        if (auto* item = dynamic_cast<ScrollItem*>(child.get())) items.push_back(item);
    // Sorted by tag, so the rows keep their order whatever order the container holds them in.
    std::sort(items.begin(), items.end(), [](ScrollItem* a, ScrollItem* b) { return a->getTag() < b->getTag(); });
    const int count = static_cast<int>(items.size());
    int removedTag = -1, next = 0;
    for (ScrollItem* item : items) {
        if (!CCBPetBagView::cardOf(item)) {
            // The tag is read before the removal, after which the item may no longer exist.
            removedTag = item->getTag();
            item->removeFromParent();
            continue;
        }
        // With rows 0 to 3 and row 1 empty, rows 2 and 3 become 1 and 2, so tags stay consecutive
        // and match the positions.
        item->setTag(next);
        item->setPosition(whole(kRowInset), rowPosition(next).y);
        ++next;
    }
    if (count >= kPagingRows) {
        const int maxPage = count - 3;
        listView_->setMaxPage(maxPage);
        if (removedTag >= maxPage - 1) listView_->scrollToPage(maxPage - 1);
    } else {
        listView_->scrollToPage(0);
    }
}

void CCBPopupSacrificePetView::refreshLabel() {
    sacrificeCountLabel->setString(pettext::format(
        "SACRIFICE_PET_VIEW_05", {static_cast<long long>(fed_.size()), static_cast<long long>(kMaxFed)}));
}

// --- the preview ---------------------------------------------------------------------------------------------------

int CCBPopupSacrificePetView::getAllPetExp() const {
    int total = 0;
    for (const engine::Ref<CCBDragPetCardView>& copy : fed_)
        if (copy->getPetCard()) total += copy->getPetCard()->calculatePetExp();
    return total;
}

// Works out locally which level the main card would reach and draws it: expBar2 shows the current
// level and expBar1 the preview, each as a share of the level cap. Without a main card everything
// returns to zero.
void CCBPopupSacrificePetView::refreshExpView() {
    if (!mainCard_) {
        expBar1->setVisible(true);
        expBar2->setVisible(true);
        setBarWidth(expBar1, bar1Width_, 0);
        setBarWidth(expBar2, bar2Width_, 0);
        expBar3->setVisible(false);
        preLevelLabel->setString("LV:0");
        previewLevel_ = 0;
        currentRatio_ = previewRatio_ = 0;
        return;
    }
    const PetCard& card = *mainCard_->getPetCard();
    // A need of -1 ends the count of levels. Example: level 5 with 20 experience and 200 fed makes
    // 220; if level 5 needs 100 and level 6 needs 150, one level is paid, 120 remain and the
    // preview stops at 6. With a cap of 10 the bars show 0.5 and 0.6.
    int need = card.calculatePetMaxExp(card.mLevel);
    int total = getAllPetExp() + card.mExp;
    if (total == card.mExp) {
        expBar1->setVisible(true);
        expBar2->setVisible(true);
    }
    const int maxLevel = PetCardDataMgr::instance().getPetCarMaxLevelByRarity(card.mRarity, card.mStar);
    // A table without a cap for the card shows empty bars rather than dividing by it.
    auto ratioOf = [maxLevel](int level) {
        return maxLevel > 0 ? static_cast<float>(level) / static_cast<float>(maxLevel) : 0.0f;
    };
    currentRatio_ = ratioOf(card.mLevel);
    setBarWidth(expBar2, bar2Width_, currentRatio_);
    previewLevel_ = card.mLevel;
    // The cap is tested before each level, so a card at its cap previews no level above it.
    for (int i = 0; need != -1 && total >= need;) {
        if (previewLevel_ >= maxLevel) {
            engine::logDebug("已经是最高等级getExp = %d, maxExp = %d", total, need);
            break;
        }
        total -= need;
        ++i;
        need = card.calculatePetMaxExp(card.mLevel + i);
        ++previewLevel_;
        engine::logDebug("reincarnate = %d, mLevelUp = %d", total, i);
    }
    previewRatio_ = ratioOf(previewLevel_);
    setBarWidth(expBar1, bar1Width_, previewRatio_);
    preLevelLabel->setString("LV:" + std::to_string(previewLevel_));
}

// --- feeding -------------------------------------------------------------------------------------------------------

void CCBPopupSacrificePetView::sacrifice(engine::Button*, unsigned) {
    petsound::click();
    if (!mainCard_) return ViewHelper::showToastText(text("SACRIFICE_PET_VIEW_07"));
    if (fed_.empty()) return ViewHelper::showToastText(text("SACRIFICE_PET_VIEW_08"));
    pb::PbPetCardUse use;
    use.set_maincard(mainCard_->getPetCard()->mSeqId);
    for (const engine::Ref<CCBDragPetCardView>& copy : fed_) use.add_damagecard(copy->getPetCard()->mSeqId);
    ViewHelper::startLoading();
    Network::instance()->requestSacrificePet(use);
}

// False without a bag, so callers may use petBag_ freely once this returns true.
bool CCBPopupSacrificePetView::insideBag(const engine::Point& point) const {
    return petBag_ && ScrollItem::containsTouchPoint(point, petBag_.get(), false);
}

void CCBPopupSacrificePetView::onItemLongClick(ScrollItem* item, const engine::Point& point) {
    if (!moving_ && insideBag(point)) petBag_->onItemLongClick(item, point);
}

void CCBPopupSacrificePetView::onItemMove(ScrollItem* item, engine::Touch* touch) {
    if (!moving_ && insideBag(touch->getLocation())) petBag_->onItemMove(item, touch);
}

void CCBPopupSacrificePetView::onItemClickEnd(ScrollItem* item, engine::Touch* touch) {
    if (moving_ || !insideBag(touch->getLocation())) return;
    // Both ends must belong to the bag: the touch has to end over one of its slots, and the item
    // must be one of its own. A list row dropped over the bag is therefore ignored.
    const int target = petBag_->getSlotWithPoint(touch->getLocation());
    if (CCBPetBagView::isInBag(target) && CCBPetBagView::isInBag(item->getTag() - CCBPetBagView::kItemTagBase))
        petBag_->onItemClickEnd(item, touch);
}

void CCBPopupSacrificePetView::handleNetworkData(pb::Result* result) {
    if (!result) return;
    // Comes before the reply is judged, so that a refused request also ends the loading state
    // started in sacrifice.
    ViewHelper::stopLoading();
    if (!reply::accepted(*result)) return;
    if (result->cmd() == pb::CmdTypePetBag) {
        if (petBag_) petBag_->handleNetworkData(*result);
        updateChildrenTouchPriority();
        return;
    }
    if (result->cmd() == pb::CmdTypeSacrificePet) onSacrificed(*result);
}

// Applies an accepted feeding. The order matters: the level difference and the animation need the
// old main card and fed_, so both are used before the bag and the list are cleared.
void CCBPopupSacrificePetView::onSacrificed(const pb::Result& result) {
    pb::PbPetCard message;
    if (!mainCard_ || !petBag_ || !reply::parse(result, message, "CCBPopupSacrificePetView")) return;
    petsound::playKey(petsound::kSacrificeKey);
    auto grown = engine::make<PetCard>();
    grown->initWith(message);
    const int levels = grown->mLevel - mainCard_->getPetCard()->mLevel;
    engine::logDebug("up level = %d", levels);
    doSacrificePetAni(levels);
    // The used cards go first and the grown one is added afterwards, so the bag views are built
    // from the final set of cards.
    petBag_->removePetFromBag(mainCard_->getPetCard());
    for (const engine::Ref<CCBDragPetCardView>& copy : fed_) petBag_->removePetFromBag(copy->getPetCard());
    fed_.clear();
    listView_->setMaxPage(1);
    listView_->scrollToPage(0);
    listContainer_->removeAllChildren();
    arrowUpSpr->setVisible(false);
    arrowDownSpr->setVisible(false);
    petBag_->addPet(grown.get());
    petBag_->addPetCardView();
    mainCard_->removeFromParent();
    // Must be null before the click simulated below, or onItemClick would feed the grown card
    // instead of making it the main card.
    mainCard_ = nullptr;
    // A grown card sorted beyond the bag's slots has no view to choose.
    if (ScrollItem* item = CCBPetBagView::itemOf(petBag_->getDragePetCardView(grown.get()))) onItemClick(item, {0, 0});
    refreshLabel();
    refreshExpView();
    updateChildrenTouchPriority();
    GuideMgr::instance().sendAnalyticsGuideEventAll(kFedEvent);
}

// Shows the main card as it was before feeding, so the level can count up from the old value. If a
// view cannot be created, the animation is skipped and onSacrificed carries on.
void CCBPopupSacrificePetView::doSacrificePetAni(int levels) {
    if (!getParent()) return;
    engine::Ref<CCBPopupSacrificePetAni> animation = CCBPopupSacrificePetAni::createView();
    engine::Ref<CCBPetCardView> card = CCBPetCardView::createView();
    if (!animation || !card) return;
    // The animation is the card's delegate, so a touch on the card reaches the popup that can
    // close.
    card->initWithPetCard(animation.get(), mainCard_->getPetCard());
    card->setScale(kAnimationCardScale);
    animation->setPetCardView(card.get());
    // Both fractions are 0, so the bar fills once for each level gained and ends empty; with no
    // level gained it does not move.
    animation->initWith(getAllPetExp(), mainCard_->getPetCard(), levels, 0, 0);
    getParent()->addChild(animation.get());
}
