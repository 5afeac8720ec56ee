/*
 * Lets the player pick a main card, a second card of the same mID and up to two gems, then sends
 * the merge and applies the reply. A click in the bag puts a card view into a frame and marks the
 * bag card; choosing the main card narrows the bag to matching cards, and dropping it restores the
 * bag. Changes to cards or gems end in refreshSuccessLabel, which recomputes both chances. Nothing
 * is merged locally before the reply: onMerged then starts the animation, swaps the two cards for
 * the result and offers it as the next main card.
 */
#include "ccb/pet/CCBPopupMergePetView.h"

#include <algorithm>

#include "app/common/GameCommon.h"
#include "ccb/pet/CCBPopupMergePetAniView.h"
#include "ccb/pet/CCBPopupUseItemView.h"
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
#include "ui/view/ViewHelper.h"
#include "ui/widget/HelperView.h"
#include "widget/Button.h"

namespace {

void scaleTo(engine::Node* node, const engine::Point& scale) {
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
}

using pettext::text;

constexpr float kChanceStroke = 1;
// These two strings are passed as event names at the end of onMerged, so editing them changes what
// is reported.
constexpr const char* kSuccessEvent = "兽魔进化成功";
constexpr const char* kFailureEvent = "兽魔进化失败";

// The centre in the frame's own coordinates, which is what a child of that frame needs as its
// position.
engine::Point centreOf(const engine::Node* frame) {
    const engine::Size size = frame->getContentSize();
    return {size.width / 2, size.height / 2};
}

}  // namespace

// initView uses these members without testing them, so each name here has to be matched by the
// screen before onLoadCompleted runs.
void CCBPopupMergePetView::bind(engine::ScreenBindings& b) {
    b.member("equipView", equipView);
    b.member("helpLabel", helpLabel);
    b.member("mergeBtnLabel", mergeBtnLabel);
    b.member("successLabel", successLabel);
    b.member("successLabel2", successLabel2);
    b.member("title", title);
    b.member("cardBg1", cardBg1);
    b.member("cardBg2", cardBg2);
    b.member("ani", ani);
    b.member("itemDesc1", itemDesc1);
    b.member("itemDesc2", itemDesc2);
    b.member("helpBtn", helpBtn);
    b.member("mergeBtn", mergeBtn);
    b.member("basePetLabel", basePetLabel);
    b.handler("onBackPressed", &CCBPopupMergePetView::onBackPressed);
    b.handler("onClickHelp", &CCBPopupMergePetView::onClickHelp);
    b.handler("mergePet", &CCBPopupMergePetView::mergePet);
    b.handler("selectGem", &CCBPopupMergePetView::selectGem);
}

void CCBPopupMergePetView::onLoadCompleted() { initView(); }

void CCBPopupMergePetView::initView() {
    ViewHelper::initTitleWith(title, text("PET_INFO_11").c_str());
    ViewHelper::setControlButtonTitle(helpBtn, text("HELPER_INFO_1"));
    ViewHelper::setControlButtonTitle(mergeBtn, text("PET_INFO_11"));
    basePetLabel->setString(text("PET_INFO_12"));
    // The bag may fail to load; petBag_ then stays null, which is why later methods test it.
    petBag_ = CCBPetBagView::createView();
    if (petBag_) {
        petBag_->setItemDelegate(this);
        petBag_->setDefaultClickMode(ScrollItem::ClickMode::ClickOnly);
        equipView->addChild(petBag_.get());
    }
    // Shown only while both cards are chosen.
    ani->setVisible(false);
    successLabel->enableStroke(engine::colors::black, kChanceStroke);
    successLabel2->enableStroke(engine::colors::black, kChanceStroke);
    refreshSuccessLabel();
    updateChildrenTouchPriority();
}

void CCBPopupMergePetView::doEnterActionEnd(engine::Node* node) {
    CCBBasePopup::doEnterActionEnd(node);
    if (!GameCommon::isFirstOpenPetMerge() || !getParent()) return;
    // The help becomes a sibling of this popup, not its child, so it needs a parent to be added
    // to.
    if (engine::Ref<HelperView> help = HelperView::createWithIndex(kHelpPage)) getParent()->addChild(help.get());
}

void CCBPopupMergePetView::onClickHelp(engine::Button*, unsigned) {
    petsound::click();
    if (!getParent()) return;
    if (engine::Ref<HelperView> help = HelperView::createWithIndex(kHelpPage)) getParent()->addChild(help.get());
}

void CCBPopupMergePetView::onBackPressed(engine::Button*, unsigned) {
    petsound::click();
    // A parent that is a CloseViewDelegate does the closing itself; removal here is only for other
    // parents.
    if (auto* closer = dynamic_cast<CloseViewDelegate*>(getParent())) return closer->closeView(this);
    removeFromParent();
}

engine::Node* CCBPopupMergePetView::getGemSlot(int tag) const { return getChildByTag(tag); }

// --- choosing the cards --------------------------------------------------------------------------------------------

engine::Ref<CCBPetCardView> CCBPopupMergePetView::addPetCardView(CCBDragPetCardView* view) {
    engine::Ref<CCBPetCardView> card = CCBPetCardView::createView();
    if (!card) return nullptr;
    card->initWithPetCard(this, view->getPetCard());
    // The link back to the bag card is what lets a touch on the framed card, or a later removal,
    // find the mark to clear.
    card->setDragPetCardView(view);
    return card;
}

// Handles choosing and dropping alike. A marked card is taken out again; otherwise the first free
// role is filled, main before second. With both roles taken, a click on an unmarked card chooses
// nothing.
void CCBPopupMergePetView::onItemClick(ScrollItem* item, const engine::Point& point) {
    // An item's tag is kItemTagBase plus its slot, so the subtraction gives the slot back.
    if (petBag_ && CCBPetBagView::isInBag(item->getTag() - CCBPetBagView::kItemTagBase))
        petBag_->onItemClick(item, point);
    CCBDragPetCardView* view = CCBPetBagView::cardOf(item);
    if (!view) return;
    if (view->isSelectPet()) {
        removeSelectedPet(view);
        refreshSuccessLabel();
        ani->setVisible(false);
        return;
    }
    if (mainCard_ && secondCard_) return;
    // A card with all its stars can't evolve and is refused as the main card, but it may still
    // serve as the second one.
    if (!mainCard_ && view->getPetCard()->mStar >= PetCard::kMaxStars)
        return ViewHelper::showToastText(text("PET_INFO_20"));
    // Made before anything is marked, so a failure here leaves the selection untouched.
    engine::Ref<CCBPetCardView> card = addPetCardView(view);
    if (!card) return;
    if (!mainCard_) {
        const engine::Size frame = cardBg1->getContentSize();
        scaleTo(card.get(), kMainScale);
        // The card moves in from above its frame to the centre.
        card->showAni({frame.width / 2, frame.height + kMainRise}, centreOf(cardBg1));
        cardBg1->addChild(card.get());
        mainCard_ = card;
        view->setPetSelect(true);
        filterMergePetCard(view);
        // The matching cards have just been moved to the slots from 0 on, so they begin on the
        // first page.
        if (petBag_) petBag_->setCurrentPage(0);
    } else {
        const engine::Size frame = cardBg2->getContentSize();
        scaleTo(card.get(), kSecondScale);
        card->showAni({frame.width / 2, frame.height}, centreOf(cardBg2));
        cardBg2->addChild(card.get());
        secondCard_ = card;
        view->setPetSelect(true);
        ani->setVisible(true);
    }
    refreshSuccessLabel();
    updateChildrenTouchPriority();
}

// Hides the whole bag, then shows the cards with the main card's mID packed from slot 0: matches
// in slots 3, 7 and 12 move to 0, 1 and 2. The main card matches itself, so it stays visible and
// can be clicked to drop it.
void CCBPopupMergePetView::filterMergePetCard(CCBDragPetCardView* main) {
    if (!petBag_) return;
    petBag_->setLightSlot(-1);
    std::vector<CCBDragPetCardView*> same;
    for (const engine::Ref<CCBDragPetCardView>& view : petBag_->getPetViews()) {
        if (ScrollItem* item = CCBPetBagView::itemOf(view.get())) item->setVisible(false);
        if (view->getPetCard()->mID == main->getPetCard()->mID) same.push_back(view.get());
    }
    for (std::size_t i = 0; i < same.size(); ++i) {
        const int slot = static_cast<int>(i);
        ScrollItem* item = CCBPetBagView::itemOf(same[i]);
        if (!item) continue;
        item->setVisible(true);
        same[i]->setSlot(slot);
        item->setPosition(petBag_->getPositionBySlot(slot));
        // The tag must follow the slot, because onItemClick works the slot out from it.
        item->setTag(CCBPetBagView::kItemTagBase + slot);
    }
    // Hidden cards keep their old slots and tags, so two cards may share a number for now.
    // Dragging stays off until showAllPetCard has sorted the bag or a merge has finished.
    bagInteraction_ = false;
}

void CCBPopupMergePetView::showAllPetCard() {
    if (!petBag_) return;
    for (const engine::Ref<CCBDragPetCardView>& view : petBag_->getPetViews())
        if (ScrollItem* item = CCBPetBagView::itemOf(view.get())) item->setVisible(true);
    petBag_->sortAllBagPetCardView();
    bagInteraction_ = true;
}

// Dropping the main card drops the second as well, since that one was chosen only to match it.
// Dropping the second leaves the main card and the narrowed bag as they are. Callers refresh the
// labels and hide ani themselves.
void CCBPopupMergePetView::removeSelectedPet(CCBDragPetCardView* view) {
    view->setPetSelect(false);
    if (mainCard_ && mainCard_->getDragPetCardView() == view) {
        // Only the pointer is cleared here, not the child removed, so the role is free again while
        // the view leaves its frame.
        mainCard_->hiddenAni();
        mainCard_ = nullptr;
        showAllPetCard();
        if (secondCard_) {
            // If this mark stayed, the next click on that card would only clear it instead of
            // choosing the card.
            if (CCBDragPetCardView* second = secondCard_->getDragPetCardView()) second->setPetSelect(false);
            secondCard_->hiddenAni();
            secondCard_ = nullptr;
        }
    } else if (secondCard_ && secondCard_->getDragPetCardView() == view) {
        secondCard_->hiddenAni();
        secondCard_ = nullptr;
    }
}

void CCBPopupMergePetView::touchedPetCardView(CCBPetCardView* view, const engine::Point&) {
    if (CCBDragPetCardView* origin = view->getDragPetCardView()) removeSelectedPet(origin);
    refreshSuccessLabel();
    // Whichever card was touched, the pair is no longer complete.
    ani->setVisible(false);
}

// False without a bag, so callers can use petBag_ once this has returned true.
bool CCBPopupMergePetView::insideBag(const engine::Point& point) const {
    return petBag_ && ScrollItem::containsTouchPoint(point, petBag_.get(), false);
}

void CCBPopupMergePetView::onItemLongClick(ScrollItem* item, const engine::Point& point) {
    if (bagInteraction_ && insideBag(point)) petBag_->onItemLongClick(item, point);
}

void CCBPopupMergePetView::onItemMove(ScrollItem* item, engine::Touch* touch) {
    if (bagInteraction_ && insideBag(touch->getLocation())) petBag_->onItemMove(item, touch);
}

void CCBPopupMergePetView::onItemClickEnd(ScrollItem* item, engine::Touch* touch) {
    if (!bagInteraction_ || !insideBag(touch->getLocation())) return;
    // A move counts only from one bag slot to another, so both the slot under the finger and the
    // item's own slot are checked.
    const int target = petBag_->getSlotWithPoint(touch->getLocation());
    if (CCBPetBagView::isInBag(target) && CCBPetBagView::isInBag(item->getTag() - CCBPetBagView::kItemTagBase))
        petBag_->onItemClickEnd(item, touch);
}

// --- chances and gems ----------------------------------------------------------------------------------------------

float CCBPopupMergePetView::evolutionChance() const {
    if (!mainCard_) return 0;
    // The chance is looked up for the star to be reached: a main card with 2 stars uses the entry
    // for 3.
    const int stars = mainCard_->getPetCard()->mStar + 1;
    float chance = PetCardDataMgr::instance().getEvolutionProbability(stars);
    if (ruby_) chance += static_cast<float>(ruby_->percent);
    // A second card with one star adds nothing, and one with three adds twice kSecondStarBonus.
    // With a base of 40 and a ruby of 10, that makes 50 plus the bonus, capped at kFullChance.
    if (secondCard_) chance += static_cast<float>(kSecondStarBonus * (secondCard_->getPetCard()->mStar - 1));
    return std::min(chance, kFullChance);
}

// Built like evolutionChance, but from the sapphire alone; the second card has no influence here.
float CCBPopupMergePetView::doubleChance() const {
    if (!mainCard_) return 0;
    float chance = PetCardDataMgr::instance().getDoubleAttProbability(mainCard_->getPetCard()->mStar + 1);
    if (sapphire_) chance += static_cast<float>(sapphire_->percent);
    return std::min(chance, kFullChance);
}

void CCBPopupMergePetView::refreshSuccessLabel() {
    // Without a main card there is no star to look up, so both labels are hidden rather than
    // showing 0.
    successLabel->setVisible(mainCard_ != nullptr);
    successLabel2->setVisible(mainCard_ != nullptr);
    if (!mainCard_) return;
    successLabel->setString(pettext::format("PET_INFO_15", {static_cast<double>(evolutionChance())}));
    successLabel2->setString(pettext::format("PET_INFO_14", {static_cast<double>(doubleChance())}));
}

void CCBPopupMergePetView::selectGem(engine::Button* sender, unsigned) {
    petsound::click();
    if (!sender || !getParent()) return;
    // The chooser's callbacks receive only the chooser, so the pressed slot is remembered here for
    // them. Any tag other than kRubySlotTag counts as the sapphire slot.
    gemSlotPressed_ = sender->getTag();
    const bool rubySlot = gemSlotPressed_ == kRubySlotTag;
    engine::Ref<CCBPopupUseItemView> chooser = CCBPopupUseItemView::createView();
    if (!chooser) return;
    // The chooser hangs on the parent and may outlive this popup, so its callbacks must test a
    // weak reference.
    engine::Weak<CCBPopupMergePetView> self(this);
    chooser->setColseCallBack([self](CCBPopupUseItemView* view) {
        if (self) self->cancleItemCallBack(view);
    });
    chooser->setSelectCallBack([self](CCBPopupUseItemView* view) {
        if (self) self->selectItemCallBack(view);
    });
    // Both lists come with the bag reply and are empty before it. The gem already in the slot is
    // passed along with them.
    chooser->initWithArray(rubySlot ? rubies_ : sapphires_, sender->getPosition(),
                           rubySlot ? ruby_.get() : sapphire_.get());
    getParent()->addChild(chooser.get());
}

void CCBPopupMergePetView::selectItemCallBack(CCBPopupUseItemView* chooser) {
    UseItemData* gem = chooser->getSelectItem();
    // Nothing selected leaves the slot as it was; taking a gem out goes through
    // cancleItemCallBack.
    if (!gem) return;
    const bool rubySlot = gemSlotPressed_ == kRubySlotTag;
    // A reference to the member pointer, so the assignments below change rubyIcon_ or
    // sapphireIcon_ itself.
    engine::Sprite*& icon = rubySlot ? rubyIcon_ : sapphireIcon_;
    engine::Label* caption = rubySlot ? itemDesc1 : itemDesc2;
    if (icon) icon->removeFromParent();
    icon = nullptr;
    if (engine::Ref<engine::Sprite> made =
            ViewHelper::createSpriteWithFileUsingRandomReader("i_" + std::to_string(gem->iconId) + "@2x.png")) {
        made->setPosition(caption->getPosition());
        addChild(made.get());
        icon = made.get();
    }
    caption->setVisible(false);
    (rubySlot ? ruby_ : sapphire_) = gem;
    refreshSuccessLabel();
}

// Empties one slot: icon gone, caption back, gem released. It does not touch the chances, so
// callers refresh the labels afterwards.
void CCBPopupMergePetView::clearGem(bool rubySlot) {
    engine::Sprite*& icon = rubySlot ? rubyIcon_ : sapphireIcon_;
    if (icon) icon->removeFromParent();
    icon = nullptr;
    (rubySlot ? itemDesc1 : itemDesc2)->setVisible(true);
    (rubySlot ? ruby_ : sapphire_) = nullptr;
}

void CCBPopupMergePetView::cancleItemCallBack(CCBPopupUseItemView*) {
    clearGem(gemSlotPressed_ == kRubySlotTag);
    refreshSuccessLabel();
}

// --- merging -------------------------------------------------------------------------------------------------------

void CCBPopupMergePetView::mergePet(engine::Button*, unsigned) {
    petsound::click();
    if (!mainCard_ || !secondCard_) return ViewHelper::showToastText(text("PET_INFO_18"));
    ViewHelper::startLoading();
    // Cards are named by mSeqId because the two chosen ones share their mID and could not be told
    // apart by it. An empty gem slot is sent as -1.
    Network::instance()->requestMergePet(mainCard_->getPetCard()->mSeqId, secondCard_->getPetCard()->mSeqId,
                                         ruby_ ? ruby_->itemId : -1, sapphire_ ? sapphire_->itemId : -1);
}

void CCBPopupMergePetView::handleNetworkData(pb::Result* result) {
    if (!result) return;
    // Comes before the reply is judged, so that a refused request ends the loading state too.
    ViewHelper::stopLoading();
    if (!reply::accepted(*result)) return;
    if (result->cmd() == pb::CmdTypePetBag) {
        if (!petBag_) return;
        petBag_->handleNetworkData(*result);
        rubies_ = petBag_->getRubies();
        sapphires_ = petBag_->getSapphires();
        // The bag reply can bring new card views, which need their touch priority set as well.
        updateChildrenTouchPriority();
        return;
    }
    if (result->cmd() == pb::CmdTypeMergePet) onMerged(*result);
}

void CCBPopupMergePetView::onMerged(const pb::Result& result) {
    pb::PbPetCard message;
    // A reply that finds no chosen pair is dropped, as the code below reads both cards.
    if (!mainCard_ || !secondCard_ || !petBag_ || !reply::parse(result, message, "CCBPopupMergePetView")) return;
    petsound::playKey(petsound::kMergeKey);
    auto made = engine::make<PetCard>();
    made->initWith(message);
    // A merge never takes a star away: the main card evolved when the result has more stars than it had.
    const bool success = made->mStar > mainCard_->getPetCard()->mStar;
    // Has to run before the cards are removed and their pointers cleared: it copies their pets and
    // their positions in the frames.
    doMergePetAni(made.get(), success);
    petBag_->removePetFromBag(mainCard_->getPetCard());
    petBag_->removePetFromBag(secondCard_->getPetCard());
    petBag_->addPet(made.get());
    petBag_->addPetCardView();
    mainCard_->removeFromParent();
    secondCard_->removeFromParent();
    // Both pointers must be null before onItemClick below, or the result would not be taken as the
    // main card.
    mainCard_ = nullptr;
    secondCard_ = nullptr;
    // The narrowed bag is given up here; choosing the result as main card narrows it again and
    // turns dragging off.
    bagInteraction_ = true;
    // The result is the next main card, unless it lies beyond the bag's slots or has all its stars.
    CCBDragPetCardView* next = petBag_->getDragePetCardView(made.get());
    if (ScrollItem* item = CCBPetBagView::itemOf(next); item && made->mStar < PetCard::kMaxStars)
        onItemClick(item, {0, 0});
    // Gems are used up whether or not the merge succeeded. The count has to drop before clearGem
    // releases them.
    for (engine::Ref<UseItemData>* gem : {&ruby_, &sapphire_})
        if (*gem) (*gem)->count -= 1;
    clearGem(true);
    clearGem(false);
    refreshSuccessLabel();
    updateChildrenTouchPriority();
    GuideMgr::instance().sendAnalyticsGuideEventAll(success ? kSuccessEvent : kFailureEvent);
}

// Shows fresh views of the two pets, because the framed ones are removed as soon as this returns.
// The new views report touches to the animation popup, not to this one.
void CCBPopupMergePetView::doMergePetAni(PetCard* made, bool success) {
    engine::Ref<CCBPopupMergePetAniView> animation = CCBPopupMergePetAniView::createView();
    if (!animation || !getParent()) return;
    animation->initWith(made, success);
    // Added before the positions are worked out, since converting into the popup's space depends
    // on where it sits in the scene.
    getParent()->addChild(animation.get());
    engine::Ref<CCBPetCardView> a = CCBPetCardView::createView();
    engine::Ref<CCBPetCardView> b = CCBPetCardView::createView();
    if (!a || !b) return;
    a->initWithPetCard(animation.get(), mainCard_->getPetCard());
    scaleTo(a.get(), kMainScale);
    // The position is relative to cardBg1, so it goes through world space into the animation's
    // space; the copy then starts exactly where the framed card stands.
    a->setPosition(animation->convertToNodeSpace(cardBg1->convertToWorldSpace(mainCard_->getPosition())));
    b->initWithPetCard(animation.get(), secondCard_->getPetCard());
    scaleTo(b.get(), kSecondScale);
    b->setPosition(animation->convertToNodeSpace(cardBg2->convertToWorldSpace(secondCard_->getPosition())));
    animation->setPetCardView(a.get(), b.get());
    // Comes last, as step 1 moves the cards just handed over and would skip ahead without them.
    animation->setAniStep(1);
}
