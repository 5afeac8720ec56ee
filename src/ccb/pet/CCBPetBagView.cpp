/*
 * Turns a bag reply into PetCard objects and gem lists, then lays the cards out as views inside
 * ScrollItems over a grid of slot pictures. The data path is handleNetworkData,
 * initPetCardDictionary, then addPetCardView, which sorts mPetBagDic and rebuilds the views. Later
 * sorting and dragging only renumber existing views through placeView. A slot is stored twice, in
 * the view and in the tag of its ScrollItem, and lookups by slot rely on the tag. The grid must
 * exist before a reply is laid out, because a card needs the picture of its slot.
 */
#include "ccb/pet/CCBPetBagView.h"

#include <algorithm>

#include "ccb/pet/PetTexts.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "input/Touch.h"
#include "net/Network.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "render/Texture.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/scroll/CCBPopupPageControlButton.h"
#include "ui/scroll/PageControls.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kSlotPicture = "ccb/ccbResources/animal/mcard_bs1.png";
constexpr const char* kLightPicture = "ccb/ccbResources/animal/snark_light.png";
constexpr float kPageControlRise = 30;
constexpr float kSortFontSize = 28;

}  // namespace

void CCBPetBagView::bind(engine::ScreenBindings& b) {
    b.member("sortBtn", sortBtn);
    b.member("scollLayer", scollLayer);
    b.member("DropDownMenu", DropDownMenu);
    b.member("menuSelectBg", menuSelectBg);
    b.member("selectLabel", selectLabel);
    b.handler("onClickSortBag", &CCBPetBagView::onClickSortBag);
}

// A view reaches its ScrollItem as its direct parent, so the result is null until the view has
// been added to one.
ScrollItem* CCBPetBagView::itemOf(CCBDragPetCardView* view) {
    return view ? dynamic_cast<ScrollItem*>(view->getParent()) : nullptr;
}

CCBDragPetCardView* CCBPetBagView::cardOf(ScrollItem* item) {
    return item ? dynamic_cast<CCBDragPetCardView*>(item->getChildByTag(kCardTag)) : nullptr;
}

void CCBPetBagView::onLoadCompleted() {
    // The container and its slot pictures are built before the request goes out, since laying out
    // the reply reads both.
    buildPages();
    ViewHelper::startLoading();
    Network::instance()->requestPetBag();
    mSortType = kLevelUp;
    ViewHelper::setControlButtonTitle(sortBtn, pettext::text("PET_BAG_VIEW_01"));
    addSortEntries();
    DropDownMenu->setVisible(false);
}

void CCBPetBagView::buildPages() {
    const engine::Size page = scollLayer->getContentSize();
    mBagContainer = engine::LayerColor::create({0, 0, 0, 0}, page.width * kPages, page.height);
    // Every slot shows the same picture: it is decoded once for the whole bag.
    if (engine::Ref<engine::Texture> slotPicture = ViewHelper::createTextureWithFile(kSlotPicture)) {
        for (int slot = 0; slot < kSlots; ++slot) {
            engine::Ref<engine::Sprite> picture = engine::Sprite::createWithTexture(slotPicture);
            picture->setAnchorPoint({0.5f, 0.5f});
            picture->setPosition(getPositionBySlot(slot));
            mBagContainer->addChild(picture.get());
            // Slot pictures carry the bare slot number, 0 to 79, as their tag. The highlight uses
            // 200 and the card items start at 1000, so a lookup by tag in this shared container
            // can't mix the three up.
            picture->setTag(slot);
        }
    }
    mPageView = PageScrollView::create();
    mPageView->setViewSize(page);
    mPageView->setDirection(engine::ScrollDirection::Horizontal);
    mPageView->setContainer(mBagContainer.get(), kPages);
    mPageView->setPosition(0, 0);
    scollLayer->addChild(mPageView.get());
    const engine::Point at = scollLayer->getPosition();
    mPageControl = PageControls::addPageControlButton(scollLayer, {at.x + page.width / 2, at.y + kPageControlRise},
                                                      mPageView.get(), kPages);
}

void CCBPetBagView::addSortEntries() {
    const engine::Size menu = DropDownMenu->getContentSize();
    // The touch handlers hold the panel weakly and test it before use, so an entry that outlives
    // the panel does nothing when pressed.
    engine::Weak<CCBPetBagView> self(this);
    for (int i = 1; i <= kSortEntries; ++i) {
        engine::Ref<engine::Button> entry =
            ViewHelper::createControlButton(pettext::text("PET_BAG_VIEW_0" + std::to_string(i)), kSortFontSize,
                                            engine::colors::black, {menu.width, kSortEntryStep}, nullptr);
        if (!entry) continue;
        // The entry answers on touch down instead of on release inside.
        entry->removeHandlers(engine::ControlEvent::TouchUpInside);
        entry->addHandler(engine::ControlEvent::TouchDown, [self](engine::Object* sender, unsigned event) {
            if (self) self->onClickSortType(sender, event);
        });
        entry->setAnchorPoint({0.5f, 1});
        // The anchor is the top centre, so y is the upper edge of the entry. With a menu 360 high,
        // the first entry has its top at 360, the second at 300 and the sixth at 60.
        entry->setPosition(
            static_cast<float>(static_cast<int>(menu.width / 2)),
            static_cast<float>(static_cast<int>(menu.height)) - kSortEntryStep * static_cast<float>(i - 1));
        // The tag is the SortType value itself: text key 01 gets tag 0, kLevelUp, and key 06 gets
        // tag 5, kRarityDown. onClickSortType reads it back, so the order of the texts and of the
        // enum must stay in step.
        entry->setTag(i - 1);
        DropDownMenu->addChild(entry.get());
        sortEntries_.push_back(entry.get());
    }
}

engine::Button* CCBPetBagView::getSortEntry(int index) const {
    return index >= 0 && index < static_cast<int>(sortEntries_.size()) ? sortEntries_[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

// --- contents ------------------------------------------------------------------------------------------------------

void CCBPetBagView::handleNetworkData(const pb::Result& result) {
    pb::PbPetBag bag;
    // A reply that can't be parsed leaves the current cards, gems and views as they are.
    if (!reply::parse(result, bag, "CCBPetBagView")) return;
    // The cards must be stored first, because addPetCardView lays out what mPetBagDic holds.
    initPetCardDictionary(bag);
    addPetCardView();
}

// Replaces the cards and both gem lists. The views on screen still show the previous cards until
// addPetCardView runs.
void CCBPetBagView::initPetCardDictionary(const pb::PbPetBag& bag) {
    mPetBagDic.clear();
    for (const pb::PbPetCard& message : bag.petcards()) {
        auto card = engine::make<PetCard>();
        card->initWith(message);
        addPet(card.get());
    }
    parseGem(bag);
}

void CCBPetBagView::parseGem(const pb::PbPetBag& bag) {
    auto read = [](const auto& ids, const auto& counts, std::vector<engine::Ref<UseItemData>>& into) {
        // Clearing first makes a repeated reply replace the gems instead of adding to them.
        into.clear();
        // A count list shorter than its id list ends the gems there.
        const int n = std::min(ids.size(), counts.size());
        // With three ids and two counts, only the first two gems are read. An id without item or
        // upgrade data is logged and skipped, so positions in the result can differ from positions
        // in the message.
        for (int i = 0; i < n; ++i) {
            const ItemData* item = ItemDataMgr::instance().getItemData(ids.Get(i));
            if (!item) {
                engine::log("getItemData: error itemData is nil ID = %d", ids.Get(i));
                continue;
            }
            const ItemUpgrade* upgrade = ItemDataMgr::instance().getItemUpgrade(ids.Get(i));
            if (!upgrade) {
                engine::log("getItemUpgrade: error updgrade is nil ID = %d", ids.Get(i));
                continue;
            }
            auto gem = engine::make<UseItemData>();
            gem->itemId = ids.Get(i);
            gem->count = counts.Get(i);
            gem->iconId = item->iconId;
            gem->percent = upgrade->value5;
            into.push_back(gem);
        }
    };
    read(bag.rubyid(), bag.rubynum(), mRubyArray);
    read(bag.sapphireid(), bag.sapphirenum(), mSapphireArray);
}

// Adds the card to the data only. It gets a view at the next layout, or when the caller supplies
// one through addPetCardView(view).
void CCBPetBagView::addPet(PetCard* card) {
    if (!card) return engine::log("addObject to mPetBagDic error view is nill");
    mPetBagDic.emplace_back(card);
}

// Cards are matched by address, not by id. Erasing drops the bag's reference, and the result is
// true whether or not the card was held.
bool CCBPetBagView::removePetFromBag(PetCard* card) {
    auto it = std::find_if(mPetBagDic.begin(), mPetBagDic.end(),
                           [card](const engine::Ref<PetCard>& held) { return held.get() == card; });
    if (it != mPetBagDic.end()) mPetBagDic.erase(it);
    return true;
}

// Takes the view out of the list used for sorting, click modes and lookup by card. Its ScrollItem
// stays a child of mBagContainer with its tag, so getItemBySlot can still find it until the item
// itself is removed.
bool CCBPetBagView::removePetViewFromBag(CCBDragPetCardView* view) {
    auto it = std::find_if(mPetBagViewArray.begin(), mPetBagViewArray.end(),
                           [view](const engine::Ref<CCBDragPetCardView>& held) { return held.get() == view; });
    if (it != mPetBagViewArray.end()) mPetBagViewArray.erase(it);
    return true;
}

void CCBPetBagView::addPetCardView() { addPetCardViewBy(sortAllBagPetCard()); }

// Only appends to the list: the view is neither placed nor wrapped in a ScrollItem here, and
// duplicates are not checked.
void CCBPetBagView::addPetCardView(CCBDragPetCardView* view) {
    if (view) mPetBagViewArray.emplace_back(view);
}

void CCBPetBagView::addPetCardViewBy(const std::vector<engine::Ref<PetCard>>& cards) {
    // The old items are reached through their views, so they have to leave the container before
    // the list is cleared.
    for (const engine::Ref<CCBDragPetCardView>& view : mPetBagViewArray)
        if (ScrollItem* item = itemOf(view.get())) item->removeFromParent();
    mPetBagViewArray.clear();
    if (cards.empty()) engine::logDebug("addPetCardViewBy: array is nil");
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int slot = static_cast<int>(i);
        // The card records its place in the sorted order even when it gets no view. Later drags
        // and sorts change the slot of the view, not this field.
        cards[i]->mSlot = slot;
        // A card is shown only where a slot picture exists. With 81 cards, the last one has index
        // 80, lies outside the bag and is skipped.
        if (!mBagContainer->getChildByTag(slot) || !isInBag(slot)) {
            engine::logDebug("node = null i = %d, count = %d", slot, static_cast<int>(cards.size()));
            continue;
        }
        engine::Ref<CCBDragPetCardView> view = CCBDragPetCardView::createView();
        if (!view) continue;
        view->initPetCardView(cards[i].get(), false, slot);
        engine::Ref<ScrollItem> item = ScrollItem::create();
        item->setContentSize(view->getContentSize());
        item->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(view->getContentSize().width / 2, view->getContentSize().height / 2);
        item->addChild(view.get(), 0, kCardTag);
        item->setClickMode(mDefaultClickMode);
        // The delegate is fixed when the item is made, so an owner has to set itself before the
        // layout; a later change takes effect with the next one.
        item->setDelegate(mItemDelegate ? mItemDelegate : this);
        mBagContainer->addChild(item.get());
        // placeView finds the item through the parent of the view, so this has to come after the
        // view was added to its item.
        placeView(view.get(), slot);
        mPetBagViewArray.push_back(view);
    }
    // The highlight is made once and survives later layouts, as only card items are removed. The
    // container owns it; mLightSprite is a plain pointer to it.
    if (!mLightSprite) {
        mLightSprite = ViewHelper::addImageToCenter(mBagContainer.get(), kLightPicture, {0, 0});
        if (mLightSprite) {
            mLightSprite->setVisible(false);
            mLightSprite->setTag(kLightTag);
        }
    }
    // Fresh items have not been blocked yet, so a layout made while the sort list is open must
    // block them here.
    if (mSortListShown) setAllItemScrollMode(0);
}

// Keeps the slot in the view, the position and the item tag together. Changing one without the
// others would make getItemBySlot and panPetCard disagree about where a card is.
void CCBPetBagView::placeView(CCBDragPetCardView* view, int slot) {
    view->setSlot(slot);
    if (ScrollItem* item = itemOf(view)) {
        item->setPosition(getPositionBySlot(slot));
        item->setTag(kItemTagBase + slot);
    }
}

// --- order ---------------------------------------------------------------------------------------------------------

bool CCBPetBagView::descending() const { return mSortType % 2 == 1; }

// Packs the sort value and the id into one number, so equal values are ordered by id while ids
// stay below 1000000. Level 12 with id 345 gives 12000345. The value is widened before
// multiplying, because a 32-bit int would overflow from 2148 upwards. Odd sort types are the
// descending ones, and they reverse the id order as well.
long long CCBPetBagView::sortKey(const PetCard& card) const {
    int x = card.mLevel;
    if (mSortType == kStarUp || mSortType == kStarDown) x = card.mStar;
    if (mSortType == kRarityUp || mSortType == kRarityDown) x = card.mRarity;
    return static_cast<long long>(x) * kKeyFactor + card.mID;
}

std::vector<engine::Ref<PetCard>> CCBPetBagView::sortAllBagPetCard() const {
    // Sorting a copy leaves mPetBagDic in the order the cards arrived, and the stable sort keeps
    // that order for cards with the same key.
    std::vector<engine::Ref<PetCard>> sorted = mPetBagDic;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const engine::Ref<PetCard>& a, const engine::Ref<PetCard>& b) {
                         return descending() ? sortKey(*a) > sortKey(*b) : sortKey(*a) < sortKey(*b);
                     });
    return sorted;
}

// Gives the visible views consecutive slots from 0, which closes gaps and overrides any
// arrangement made by dragging. Under kLevelUp, views of levels 3, 9 and 5 get slots 0, 2 and 1.
// The order of mPetBagViewArray itself does not change.
void CCBPetBagView::sortAllBagPetCardView() {
    std::vector<engine::Ref<CCBDragPetCardView>> views = mPetBagViewArray;
    std::stable_sort(views.begin(), views.end(),
                     [this](const engine::Ref<CCBDragPetCardView>& a, const engine::Ref<CCBDragPetCardView>& b) {
                         const long long ka = sortKey(*a->getPetCard()), kb = sortKey(*b->getPetCard());
                         return descending() ? ka > kb : ka < kb;
                     });
    int slot = 0;
    for (const engine::Ref<CCBDragPetCardView>& view : views) {
        ScrollItem* item = itemOf(view.get());
        if (!item || !item->isVisible()) continue;
        placeView(view.get(), slot++);
    }
}

// --- slots ---------------------------------------------------------------------------------------------------------

CCBDragPetCardView* CCBPetBagView::getDragePetCardView(const PetCard* card) const {
    for (const engine::Ref<CCBDragPetCardView>& view : mPetBagViewArray)
        if (view->getPetCard() == card) return view.get();
    return nullptr;
}

// Slot 3 is looked up as the item tagged 1003, and the card is that item's child tagged kCardTag.
// Null means an empty slot or one outside the bag.
CCBDragPetCardView* CCBPetBagView::getItemBySlot(int slot) const {
    if (!isInBag(slot)) return nullptr;
    return cardOf(mBagContainer->getChildByTag<ScrollItem>(kItemTagBase + slot));
}

// Slots fill a page row by row from the top left. Slot 22 is index 6 on page 1, so column 2 and
// row 1: with a page 360 wide, x is 360 + 45 + 180 = 585 and y is 420 - 100 = 320. A slot outside
// the bag gives the origin.
engine::Point CCBPetBagView::getPositionBySlot(int slot) const {
    if (!isInBag(slot)) return {0, 0};
    const int page = slot / kSlotsPerPage, index = slot % kSlotsPerPage;
    const float w = scollLayer->getContentSize().width;
    const float x = static_cast<float>(static_cast<int>(static_cast<float>(page) * w + kFirstColumnX)) +
                    static_cast<float>(index % kColumns) * kColumnStep;
    return {x, kTopRowY - static_cast<float>(index / kColumns) * kRowStep};
}

int CCBPetBagView::getSlotWithPoint(const engine::Point& point) const {
    // Converting into the container's own space accounts for how far the pages are scrolled.
    const engine::Point local = mBagContainer->convertToNodeSpace(point);
    const int page = getCurrentPage();
    for (int index = 0; index < kSlotsPerPage; ++index) {
        // On page 2 the candidates are slots 32 to 47. The test uses the slot pictures, not the
        // cards, so empty slots are found too, and a point between pictures gives -1.
        const int slot = kSlotsPerPage * page + index;
        engine::Node* picture = mBagContainer->getChildByTag(slot);
        if (picture && picture->boundingBox().contains(local)) return slot;
    }
    return -1;
}

int CCBPetBagView::getCurrentPage() const { return mPageControl ? mPageControl->getCurrentPage() : 0; }

void CCBPetBagView::setCurrentPage(int page) {
    if (mPageControl) mPageControl->scrollToPage(page);
}

// Moves a card to a slot and sends the card found there, if there is one, to the slot the first
// came from. Nothing moves when either slot is outside the bag.
bool CCBPetBagView::panPetCard(CCBDragPetCardView* view, int slot) {
    if (!view || !isInBag(slot) || !isInBag(view->getSlot())) return false;
    const int from = view->getSlot();
    engine::logDebug("panPetCard: %d -> %d", from, slot);
    // The other card must be looked up before the first is placed, because afterwards both items
    // carry the same tag. Dragging from 3 to 7 puts the first card on 7, then the other on 3. A
    // drop on the card's own slot just sets it back in position.
    CCBDragPetCardView* other = getItemBySlot(slot);
    placeView(view, slot);
    if (other && other != view) placeView(other, from);
    return true;
}

// A slot outside the bag, such as the -1 of a point between slots, only hides the highlight;
// mLightSlot then still names the last slot that was lit.
void CCBPetBagView::setLightSlot(int slot) {
    if (!mLightSprite) return;
    if (isInBag(mLightSlot)) mLightSprite->setVisible(false);
    if (!isInBag(slot)) return;
    mLightSprite->setPosition(getPositionBySlot(slot));
    mLightSprite->setVisible(true);
    mLightSlot = slot;
}

// --- the bag's own touches -----------------------------------------------------------------------------------------

void CCBPetBagView::onItemClick(ScrollItem* item, const engine::Point& point) {
    // An open sort list blocks this click, so the highlight doesn't move behind it.
    if (mSortListShown) return;
    engine::logDebug("click item tag = %d", item->getTag());
    setLightSlot(getSlotWithPoint(point));
}

void CCBPetBagView::onItemLongClick(ScrollItem* item, const engine::Point& point) {
    engine::logDebug("long click item tag = %d", item->getTag());
    setLightSlot(getSlotWithPoint(point));
}

void CCBPetBagView::onItemMove(ScrollItem*, engine::Touch* touch) {
    // The highlight follows the finger during a drag and disappears while it is over no slot.
    setLightSlot(getSlotWithPoint(touch->getLocation()));
}

void CCBPetBagView::onItemClickEnd(ScrollItem* item, engine::Touch* touch) {
    engine::logDebug("click end item tag = %d ,do someting", item->getTag());
    // The drop decides the swap: released over no slot, the point gives -1 and panPetCard refuses
    // it.
    panPetCard(cardOf(item), getSlotWithPoint(touch->getLocation()));
}

// --- the sort list -------------------------------------------------------------------------------------------------

void CCBPetBagView::onClickSortBag(engine::Button*, unsigned) {
    mSortListShown = !mSortListShown;
    if (!mSortListShown) {
        DropDownMenu->setVisible(false);
        // With a default mode of None the cards were not meant to be clickable, so closing the
        // list must not switch them on.
        if (mDefaultClickMode != ScrollItem::ClickMode::None) setAllItemScrollMode(1);
        return;
    }
    DropDownMenu->setVisible(true);
    // The priority is derived again at each opening, so the entries follow the panel's touch
    // priority as it is at that moment.
    for (engine::Button* entry : sortEntries_) entry->setTouchPriority(getTouchPriority() - kSortPriorityLead);
    setAllItemScrollMode(0);
}

// The list closes with its open flag cleared, so the bag takes clicks again and the next press opens it.
void CCBPetBagView::hideSortList() {
    mSortListShown = false;
    DropDownMenu->setVisible(false);
    if (mDefaultClickMode != ScrollItem::ClickMode::None) setAllItemScrollMode(1);
}

// Zero blocks clicks and any other value allows them. Hidden items are skipped and keep their
// earlier setting when they are shown again.
void CCBPetBagView::setAllItemScrollMode(int mode) {
    for (const engine::Ref<CCBDragPetCardView>& view : mPetBagViewArray) {
        ScrollItem* item = itemOf(view.get());
        if (item && item->isVisible()) item->setClickable(mode != 0);
    }
}

// Rearranges the existing views without rebuilding them. The chosen type stays in mSortType, so
// later layouts use it too, and the list stays open until the sort button or hideSortList closes
// it.
void CCBPetBagView::onClickSortType(engine::Object* sender, unsigned) {
    auto* entry = dynamic_cast<engine::Button*>(sender);
    if (!entry) return;
    mSortType = entry->getTag();
    // The entry's y is its upper edge, so the marker is put one marker height below it.
    menuSelectBg->setPositionY(entry->getPositionY() - menuSelectBg->getContentSize().height);
    sortAllBagPetCardView();
    ViewHelper::setControlButtonTitle(sortBtn, pettext::text("PET_BAG_VIEW_0" + std::to_string(mSortType + 1)));
}

void CCBPetBagView::enableClicSort(bool enabled) { sortBtn->setEnabled(enabled); }
