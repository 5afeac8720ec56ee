/*
 * Runs the popup in which a character's pet cards are put on, moved, taken off and looked at.
 * Choosing a character sets m_job, and the requests and the drawn sites go by it; the worn cards
 * come from mEquipedCardDic or, if that character has no entry yet, from the server. Items of the
 * sites and of the bag report to the same touch handlers, which tell them apart by the item's tag.
 * A drop that changes a site sends a request and stores mDropSlot and mDragCardView; the cards
 * change place once handleNetworkData passes the accepted reply to onPut or onMove, which read
 * those two fields.
 */
#include "ccb/pet/CCBPopupEquipPetView.h"

#include <algorithm>
#include <cmath>

#include "app/common/GameCommon.h"
#include "battle/unit/ModelSprite.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/bag/HeadStrip.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/pet/PetSounds.h"
#include "ccb/pet/PetTexts.h"
#include "ccb/village/CloseViewDelegate.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "input/Touch.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "ui/view/ViewHelper.h"
#include "ui/widget/HelperView.h"
#include "widget/Button.h"

namespace {

using pettext::text;

// Shown on a site whose required level the character has not reached; the next picture marks one
// whose level is reached but which still has to be unlocked.
constexpr const char* kTooLowPicture = "ccb/ccbResources/animal/snark_lock2.png";
constexpr const char* kLockedPicture = "ccb/ccbResources/animal/snark_lock1.png";
constexpr const char* kLightPicture = "ccb/ccbResources/animal/snark_light.png";
constexpr engine::Color3B kHonorColor{0, 204, 255};
constexpr float kHonorFontSize = 26;
constexpr float kHonorStroke = 2;
constexpr engine::Color3B kGain{0, 255, 0};
constexpr engine::Color3B kLoss{255, 0, 0};
// The same two colours as kGain and kLoss, written as text for createColorString: 0x00ff00 is {0,
// 255, 0} and 0xFF0000 is {255, 0, 0}. Change them in pairs, or toasts and coloured text will
// disagree.
constexpr const char* kGainColor = "0x00ff00";
constexpr const char* kLossColor = "0xFF0000";
// These two texts are sent as they stand as analytics events by onPut, so editing them changes
// what is reported.
constexpr const char* kEquipEvent = "兽魔加护，装备成功";
constexpr const char* kTakeOffEvent = "兽魔加护，拆卸成功";

}  // namespace

CCBPopupEquipPetView::CCBPopupEquipPetView() = default;

CCBPopupEquipPetView::~CCBPopupEquipPetView() = default;

void CCBPopupEquipPetView::bind(engine::ScreenBindings& b) {
    b.member("title", title);
    b.member("helpBtn", helpBtn);
    b.member("effBtn", effBtn);
    b.member("equipView", equipView);
    b.member("dragLayer", dragLayer);
    b.member("headScrollLayer", headScrollLayer);
    b.member("spriteNode", spriteNode);
    b.member("honorLabel", honorLabel);
    b.member("equipedView", equipedView);
    b.member("effBtnLabel", effBtnLabel);
    b.member("helpLabel", helpLabel);
    // The screen file counts the buttons from 1 and the array from 0, so element 0 is bound to
    // "unLockBtn1".
    for (int i = 0; i < kSites; ++i) b.member("unLockBtn" + std::to_string(i + 1), unLockBtn[static_cast<size_t>(i)]);
    b.handler("onBackPressed", &CCBPopupEquipPetView::onBackPressed);
    b.handler("onClickHelp", &CCBPopupEquipPetView::onClickHelp);
    b.handler("showPetCharacterEff", &CCBPopupEquipPetView::showPetCharacterEff);
}

void CCBPopupEquipPetView::onLoadCompleted() { initView(); }

// Needs the bound members, because equipView, dragLayer, spriteNode and others are used without a
// null check. The order matters: requestEquipedPet at the end reads m_job, does nothing without
// the model made by initModelSprite, and may draw at once into mEquipContainer, so all three must
// be set up before it.
void CCBPopupEquipPetView::initView() {
    refreshHonor();
    ViewHelper::initTitleWith(title, text("PET_INFO_1").c_str());
    ViewHelper::setControlButtonTitle(helpBtn, text("HELPER_INFO_1"));
    ViewHelper::setControlButtonTitle(effBtn, text("PET_INFO_2"));
    mPetBagView = CCBPetBagView::createView();
    if (mPetBagView) {
        mPetBagView->setItemDelegate(this);
        equipView->addChild(mPetBagView.get());
    }
    const int leader = UserData::instance()->status().teamLeaderId;
    addPlayerHeader(leader);
    initModelSprite(leader);
    updateChildrenTouchPriority();
    m_job = leader;
    const engine::Size area = dragLayer->getContentSize();
    // A fully transparent layer the size of dragLayer. The site cards are its children, and a
    // redraw empties it as a whole, so nothing else that should last may be put in it.
    mEquipContainer = engine::LayerColor::create({0, 0, 0, 0}, area.width, area.height);
    mEquipScroll = PageScrollView::create();
    mEquipScroll->setViewSize(area);
    mEquipScroll->setContainer(mEquipContainer.get(), 1);
    mEquipScroll->setDragLock(true);
    mEquipScroll->setPosition(0, 0);
    dragLayer->addChild(mEquipScroll.get());
    mEquipLight = ViewHelper::addImageToCenter(equipedView, kLightPicture, {0, 0});
    if (mEquipLight) {
        mEquipLight->setVisible(false);
        // The light is a child of equipedView beside the site buttons, which are looked up by tag;
        // its tag must therefore stay outside the site numbers.
        mEquipLight->setTag(kLightTag);
    }
    requestEquipedPet();
    updateChildrenTouchPriority();
}

// Also run by onUnlock, so that the label shows the honor held after a site is unlocked.
void CCBPopupEquipPetView::refreshHonor() {
    const std::string honor =
        pettext::format("PET_BAG_VIEW_07", {static_cast<long long>(UserData::instance()->status().honor)});
    ViewHelper::setLabelProperty(honorLabel, honor.c_str(), kHonorColor, engine::colors::black, kHonorFontSize,
                                 kHonorStroke);
}

void CCBPopupEquipPetView::doEnterActionEnd(engine::Node* node) {
    CCBBasePopup::doEnterActionEnd(node);
    // The help page is added to the parent, beside this popup, so without a parent there is
    // nowhere to put it.
    if (!GameCommon::isFirstOpenPetEquip() || !getParent()) return;
    if (engine::Ref<HelperView> help = HelperView::createWithIndex(kHelpPage)) getParent()->addChild(help.get());
}

void CCBPopupEquipPetView::onClickHelp(engine::Button*, unsigned) {
    petsound::click();
    if (!getParent()) return;
    if (engine::Ref<HelperView> help = HelperView::createWithIndex(kHelpPage)) getParent()->addChild(help.get());
}

void CCBPopupEquipPetView::onBackPressed(engine::Button*, unsigned) {
    petsound::click();
    // A parent that can close views gets to do so itself; under any other parent the popup just
    // takes itself out. Either call may release this object, so nothing may follow it.
    if (auto* closer = dynamic_cast<CloseViewDelegate*>(getParent())) return closer->closeView(this);
    removeFromParent();
}

// --- the characters ------------------------------------------------------------------------------------------------

void CCBPopupEquipPetView::addPlayerHeader(int job) {
    // The heads keep this callback, so it holds a weak reference: a strong one could keep the
    // popup alive through its own heads, and a bare pointer could outlive it.
    engine::Weak<CCBPopupEquipPetView> self(this);
    headstrip::Column column =
        headstrip::addColumn(headScrollLayer, job, kHeadStep, [self](engine::Object* sender, unsigned e) {
            if (self) self->playerInfo(sender, e);
        });
    heads_ = std::move(column.heads);
    mSelectedHead = column.selected;
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
    // The starting value for the next power comparison in getCombatPowerChangeDesc.
    if (mSelectedHead && info) m_curCombatPower = info->combatPower;
}

CCBBagHead* CCBPopupEquipPetView::getHead(int job) const {
    for (const engine::Ref<CCBBagHead>& head : heads_)
        if (head->getJob() == job) return head.get();
    return nullptr;
}

// The tapped node's tag is the character's job. Tapping the character already shown changes
// nothing beyond the click sound. Otherwise m_job is set first, since the requests and drawing
// that follow read it.
void CCBPopupEquipPetView::playerInfo(engine::Object* sender, unsigned) {
    petsound::click();
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int job = button->getTag();
    engine::logDebug("playerInfo: jobID = %d", job);
    if (job == m_job) return;
    m_job = job;
    if (mSelectedHead) mSelectedHead->setBeTap(false);
    mSelectedHead = getHead(job);
    if (mSelectedHead) mSelectedHead->setBeTap(true);
    initModelSprite(job);
    requestEquipedPet();
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
    // Starts the comparison afresh for this character; otherwise the next change shown would be
    // the difference between two characters' power.
    m_curCombatPower = info ? info->combatPower : 0;
}

// Without player data mModelSprite stays null, and requestEquipedPet takes that as a sign not to
// load or draw the sites.
void CCBPopupEquipPetView::initModelSprite(int job) {
    spriteNode->removeAllChildren();
    mModelSprite = nullptr;
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
    if (!info) return;
    mModelSprite = ModelSprite::create();
    mModelSprite->initWithJob(job, info->getModelIcon(), UserData::instance()->getPlayerGender(job));
    mModelSprite->setCurrentAnimation(0, true, ::Sprite::kNoFollowUp);
    spriteNode->addChild(mModelSprite.get());
    mModelSprite->scheduleUpdate();
}

// Gives 0 for an unknown character, so every site with a required level above 0 then counts as too
// high for it.
int CCBPopupEquipPetView::characterLevel() const {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(m_job);
    return info ? info->level : 0;
}

// --- the sites -----------------------------------------------------------------------------------------------------

engine::Button* CCBPopupEquipPetView::getSiteButton(int site) const {
    return isInEquipedView(site) ? equipedView->getChildByTag<engine::Button>(site) : nullptr;
}

CCBDragPetCardView* CCBPopupEquipPetView::getEquipedView(int site) const {
    auto it = mEquipViewDic.find(site);
    return it == mEquipViewDic.end() ? nullptr : it->second.get();
}

// Null until the character's list has been received. onMove and onPut then leave everything as it
// is, rather than starting a partial entry that requestEquipedPet would take for a full list.
CCBPopupEquipPetView::SiteCards* CCBPopupEquipPetView::shownCards() {
    auto it = mEquipedCardDic.find(m_job);
    return it == mEquipedCardDic.end() ? nullptr : &it->second;
}

// Null means that the site has no entry, which siteState reads as locked. A site that is unlocked
// but bare has an entry too: the card made by emptyCard.
PetCard* CCBPopupEquipPetView::getEquipedCard(int site) const {
    auto cards = mEquipedCardDic.find(m_job);
    if (cards == mEquipedCardDic.end()) return nullptr;
    auto it = cards->second.find(site);
    return it == cards->second.end() ? nullptr : it->second.get();
}

// Stands for an unlocked site with nothing on it. siteState reports it as kOpen because mID is
// left at the value a new PetCard has, so that value must remain equal to kEmptyCard.
engine::Ref<PetCard> CCBPopupEquipPetView::emptyCard(int site) const {
    auto card = engine::make<PetCard>();
    card->mSlot = site;
    card->mCharacterId = m_job;
    return card;
}

// Unlock rules count from 1 while sites start at kFirstSite, so the third site uses rule 3. A
// missing rule gives 0, which means no level is needed.
int CCBPopupEquipPetView::requiredLevel(int site) const {
    const UnlockReqData* rule = UnlockReqMgr::instance().getUnlockData(kUnlockSystem, site - kFirstSite + 1);
    return rule ? rule->unlockValue : 0;
}

CCBPopupEquipPetView::SiteState CCBPopupEquipPetView::siteState(int site) const {
    // Level comes first: a site above the character's level is reported as too high even if a card
    // is recorded for it, and so is drawn with the lock instead of the card.
    if (characterLevel() < requiredLevel(site)) return kLevelTooLow;
    const PetCard* card = getEquipedCard(site);
    if (!card) return kLocked;
    return card->mID == kEmptyCard ? kOpen : kEquipped;
}

// Turns a button's place in equipedView into a place in dragLayer, where the card items lie. Only
// the height is shifted, by whole units: with the lower edge of equipedView at 250 and dragLayer
// at 200.7, the difference of -49.3 is cut to -49, and a button at height 100 gives 149. Returns
// {0, 0} for a site without a button.
engine::Point CCBPopupEquipPetView::getEquipPositionBySlot(int site) const {
    engine::Button* button = getSiteButton(site);
    if (!button) return {0, 0};
    const engine::Point at = button->getPosition();
    const float bottom = equipedView->getPositionY() - equipedView->getContentSize().height / 2;
    return {at.x, at.y - std::trunc(dragLayer->getPositionY() - bottom)};
}

void CCBPopupEquipPetView::requestEquipedPet() {
    if (!mModelSprite) return;
    // A character's list is fetched once and then drawn from the cache. onPut, onMove and onUnlock
    // must therefore keep the cache correct, as coming back to this character does not ask again.
    if (mEquipedCardDic.count(m_job) != 0) return initCharacterEquipPetCardView();
    ViewHelper::startLoading();
    Network::instance()->requestEquipedPetCard(m_job);
}

engine::Ref<ScrollItem> CCBPopupEquipPetView::makeEquipItem(CCBDragPetCardView* view, int site) {
    engine::Ref<ScrollItem> item = ScrollItem::create();
    item->setContentSize(view->getContentSize());
    item->setAnchorPoint({0.5f, 0.5f});
    // A view that already has a parent is left where it is; the item is then returned without a
    // card in it.
    if (!view->getParent()) {
        view->setPosition(view->getContentSize().width / 2, view->getContentSize().height / 2);
        item->addChild(view, 0, CCBPetBagView::kCardTag);
    }
    // The touch handlers learn from this tag that the item belongs to a site and which one, so it
    // has to be updated whenever the card changes site.
    item->setTag(site);
    item->setDelegate(this);
    item->setPosition(getEquipPositionBySlot(site));
    return item;
}

// Redraws every site of m_job from the cached cards. First all buttons are hidden and disabled,
// then the locked ones are brought back with the fitting picture and handler, and worn cards get a
// view. An open site gets neither, yet its hidden button still marks where a card can be dropped.
void CCBPopupEquipPetView::initCharacterEquipPetCardView() {
    // The sites are drawn with their fronts up: a drop after a redraw is a drop, not a flip back.
    mEffectShown = false;
    mEquipViewDic.clear();
    mEquipContainer->removeAllChildren();
    for (int site = kFirstSite; site <= kLastSite; ++site) {
        engine::Button* button = getSiteButton(site);
        if (!button) continue;
        button->setVisible(false);
        button->setEnabled(false);
        // Redraws happen on each change of character and each unlock, so without this a button
        // would gather handlers, and one tap would run several, some with an outdated state.
        button->removeHandlers(engine::ControlEvent::TouchUpInside);
    }
    const int level = characterLevel();
    engine::Weak<CCBPopupEquipPetView> self(this);
    for (int site = kFirstSite; site <= kLastSite; ++site) {
        // A site without an unlock rule stays hidden and shows no card.
        if (!UnlockReqMgr::instance().getUnlockData(kUnlockSystem, site - kFirstSite + 1)) {
            engine::log("initCharacterEquipPetCardView: error unlock data is nil");
            continue;
        }
        engine::Button* button = getSiteButton(site);
        if (!button) continue;
        const SiteState state = siteState(site);
        if (state == kLevelTooLow || state == kLocked) {
            button->setVisible(true);
            button->setEnabled(true);
            ViewHelper::setControlButtonBg(button, engine::ControlState::Normal,
                                           state == kLevelTooLow ? kTooLowPicture : kLockedPicture);
            // The state is copied as it is now. That is enough because each redraw replaces the
            // handler, and the weak reference covers a tap that comes after the popup is gone.
            button->addHandler(engine::ControlEvent::TouchUpInside, [self, site, state](engine::Object*, unsigned) {
                if (!self) return;
                if (state == kLevelTooLow) return self->onClickShowUnlock(site);
                self->onClickUnlock(site);
            });
            continue;
        }
        if (state != kEquipped) continue;
        engine::Ref<CCBDragPetCardView> view = CCBDragPetCardView::createView();
        if (!view) continue;
        view->initPetCardView(getEquipedCard(site), false, site);
        view->refreshLabel(level);
        mEquipContainer->addChild(makeEquipItem(view.get(), site).get());
        // The map shares ownership with the scene, so a view taken off the screen must also be
        // erased or replaced here.
        mEquipViewDic[site] = view;
    }
    updateChildrenTouchPriority();
}

// Takes a world point and returns the site whose button box holds it, or -1. The boxes are tested
// whether or not the button is visible, which is how open and occupied sites, whose buttons are
// hidden, can still receive a drop.
int CCBPopupEquipPetView::getSlotWithPoint(const engine::Point& point) const {
    const engine::Point local = equipedView->convertToNodeSpace(point);
    for (int site = kFirstSite; site <= kLastSite; ++site) {
        engine::Button* button = getSiteButton(site);
        if (button && button->boundingBox().contains(local)) return site;
    }
    return -1;
}

// Any number without a button, -1 by custom, turns the light off.
void CCBPopupEquipPetView::setLightSlot(int site) {
    if (!mEquipLight) return;
    engine::Button* button = getSiteButton(site);
    if (!button) return mEquipLight->setVisible(false);
    mEquipLight->setPosition(button->getPosition());
    mEquipLight->setVisible(true);
}

// --- unlocking -----------------------------------------------------------------------------------------------------

void CCBPopupEquipPetView::onClickShowUnlock(int site) {
    ViewHelper::showFadeToastText(pettext::format("PET_TEAM_VIEW_01", {static_cast<long long>(requiredLevel(site))}));
}

void CCBPopupEquipPetView::onClickUnlock(int site) {
    engine::logDebug("on click unLock %d", site);
    // Kept until the confirm box answers, and counted from 1 as the unlock rules are. The equip
    // and move requests count sites from 0 instead, so the first site is 1 here and 0 there.
    mUnlokPosition = site - kFirstSite + 1;
    const std::string message = UnlockReqMgr::instance().getUnlockDes(kUnlockSystem, mUnlokPosition);
    const std::string ok = text("PET_INFO_4"), cancel = text("CONFIRM_CANCEL"), heading = text("PET_INFO_5");
    engine::Ref<CCBPopupConfirmView> confirm =
        CCBPopupConfirmView::createView(message.c_str(), ok.c_str(), cancel.c_str(), heading.c_str(), nullptr, nullptr);
    if (!confirm) return;
    confirm->setTag(kUnlockConfirmTag);
    confirm->setDelegate(this);
    addChild(confirm.get());
}

// The tag and the code must both match before the unlock is sent; any other answer just closes the
// box. The site itself opens later, in onUnlock, when the server has agreed.
void CCBPopupEquipPetView::confirmTouched(int code, CCBPopupConfirmView* view) {
    petsound::click();
    if (view && view->getTag() == kUnlockConfirmTag && code == kConfirm) {
        ViewHelper::startLoading();
        engine::logDebug("mUnlokPosition = %d", mUnlokPosition);
        Network::instance()->unlock(kUnlockSystem, mUnlokPosition, m_job);
    }
    if (view) view->removeFromParent();
}

// --- touches -------------------------------------------------------------------------------------------------------

bool CCBPopupEquipPetView::insideBag(const engine::Point& point) const {
    return mPetBagView && ScrollItem::containsTouchPoint(point, mPetBagView.get(), false);
}

void CCBPopupEquipPetView::onItemClick(ScrollItem* item, const engine::Point& point) {
    CCBDragPetCardView* view = CCBPetBagView::cardOf(item);
    if (!view) return;
    // At most one of the two lights is left on: choosing a site card clears the bag's light, and
    // choosing a bag card clears this one.
    if (isInEquipedView(item->getTag())) {
        setLightSlot(item->getTag());
        if (mPetBagView) {
            mPetBagView->setLightSlot(-1);
            mPetBagView->hideSortList();
        }
    } else {
        if (mPetBagView) mPetBagView->onItemClick(item, point);
        setLightSlot(-1);
    }
    tapPetCard(view);
}

void CCBPopupEquipPetView::onItemLongClick(ScrollItem* item, const engine::Point& point) {
    if (!mPetBagView) return;
    if (insideBag(point)) return mPetBagView->onItemLongClick(item, point);
    mPetBagView->hideSortList();
}

// The touch may cross between bag and sites during one drag, so each step sets the light on the
// side under the finger and clears the other.
void CCBPopupEquipPetView::onItemMove(ScrollItem* item, engine::Touch* touch) {
    if (!mPetBagView) return;
    if (insideBag(touch->getLocation())) {
        mPetBagView->onItemMove(item, touch);
        return setLightSlot(-1);
    }
    setLightSlot(getSlotWithPoint(touch->getLocation()));
    mPetBagView->setLightSlot(-1);
}

void CCBPopupEquipPetView::onItemClickEnd(ScrollItem* item, engine::Touch* touch) {
    CCBDragPetCardView* view = CCBPetBagView::cardOf(item);
    if (!view || !mPetBagView) return;
    // While the effect sides are up, letting go of a card turns them back to the front and moves
    // nothing, provided the character's effects are still cached.
    if (mEffectShown) {
        if (auto effects = mPetEffMap.find(m_job); effects != mPetEffMap.end())
            return doShowPbPetCharacterAni(effects->second);
    }
    const engine::Point point = touch->getLocation();
    const bool toBag = insideBag(point);
    // Bag slots and sites are both plain numbers, and -1 means the point hit neither kind of slot
    // on its side.
    const int target = toBag ? mPetBagView->getSlotWithPoint(point) : getSlotWithPoint(point);
    const bool fromSite = isInEquipedView(item->getTag());
    const bool toSlot = toBag && CCBPetBagView::isInBag(target);
    // Sorting within the bag is the bag's own matter and returns before the drop fields below are
    // touched.
    if (!fromSite && toSlot) return mPetBagView->onItemClickEnd(item, touch);
    if (isInEquipedView(target) && requiredLevel(target) > characterLevel())
        return ViewHelper::showToastText(text("PET_INFO_3"));
    Network* network = Network::instance();
    if (fromSite && toSlot) {
        ViewHelper::startLoading();
        // Taking off uses the same request as putting on, with -1 in place of a card's sequence
        // id. Dragging the second site's card to the bag sends index 1 and -1.
        network->requestEquipPetCard(m_job, item->getTag() - kFirstSite, -1);
    } else if (!fromSite && isInEquipedView(target)) {
        ViewHelper::startLoading();
        network->requestEquipPetCard(m_job, target - kFirstSite, view->getPetCard()->mSeqId);
    } else if (fromSite && isInEquipedView(target)) {
        ViewHelper::startLoading();
        network->requestEquipedPetCardMove(m_job, item->getTag() - kFirstSite, target - kFirstSite);
    }
    // The handlers learn from these two fields, not from the reply, which card was dragged and
    // where: onPut treats a site number as putting on and any other value as taking off.
    mDropSlot = target;
    mDragCardView = view;
}

void CCBPopupEquipPetView::tapPetCard(CCBDragPetCardView* view) {
    // The previous big card goes first, so no more than one opened from here is on screen.
    if (mOpenCardView) mOpenCardView->removeFromParent();
    mOpenCardView = nullptr;
    engine::Ref<CCBPetCardView> card = CCBPetCardView::createView();
    if (!card || !getParent()) return;
    card->initWithPetCard(this, view->getPetCard(), true, true);
    card->setDragPetCardView(view);
    // A card worn on a site opens over the middle of equipView, which holds the bag, and a bag
    // card opens over the sites, so the big card lies on the opposite panel. The place passes
    // through world space because the card is added to this popup's parent.
    const bool worn = isInEquipedView(view->getSlot());
    engine::Node* place = worn ? static_cast<engine::Node*>(equipView) : equipedView;
    engine::Point at = place->getPosition();
    if (worn)
        at = place->getParent()->convertToWorldSpace(
            {at.x + equipView->getContentSize().width / 2, at.y + equipView->getContentSize().height / 2});
    else
        at = place->getParent()->convertToWorldSpace(at);
    card->setPosition(getParent()->convertToNodeSpace(at));
    getParent()->addChild(card.get());
    mOpenCardView = card.get();
}

void CCBPopupEquipPetView::touchedPetCardView(CCBPetCardView* view, const engine::Point&) {
    // A touch reported by a card that is no longer the open one is ignored.
    if (mOpenCardView && mOpenCardView.get() == view) view->doTransitionAni();
}

void CCBPopupEquipPetView::closePetCardView(CCBPetCardView* view) {
    if (view) view->removeFromParent();
    if (mOpenCardView.get() == view) mOpenCardView = nullptr;
}

// --- effects -------------------------------------------------------------------------------------------------------

void CCBPopupEquipPetView::showPetCharacterEff(engine::Button*, unsigned) {
    petsound::click();
    // Effects are kept per character until a card is put on, taken off or moved; a second press
    // reuses them and turns the cards back without a request.
    if (auto effects = mPetEffMap.find(m_job); effects != mPetEffMap.end())
        return doShowPbPetCharacterAni(effects->second);
    ViewHelper::startLoading();
    Network::instance()->requestPetProperty(m_job);
}

// Turns the cards over in either direction, as mEffectShown is simply flipped at the end. Entry i
// of the lists belongs to site kFirstSite + i. The delay grows just for sites that have a card:
// with cards on the first and third, they start at 0 and kFlipStep.
void CCBPopupEquipPetView::doShowPbPetCharacterAni(const pb::PbPetCharacterEff& effects) {
    float delay = 0;
    for (int site = kFirstSite; site <= kLastSite; ++site) {
        CCBDragPetCardView* view = getEquipedView(site);
        if (!view) continue;
        const int i = site - kFirstSite;
        // A short list leaves the sites past its end as they are.
        if (i < effects.efftype_size() && i < effects.effvalue_size()) {
            if (effects.efftype(i) == 0) engine::log("error:与服务器数据不同步");
            view->initBackView(effects.efftype(i), effects.effvalue(i));
        }
        view->doTransitionAni(delay);
        delay += kFlipStep;
    }
    mEffectShown = !mEffectShown;
}

void CCBPopupEquipPetView::showEffAni(const pb::PbPetCharacterEff* effects) {
    // Types and values are parallel lists, so the shorter one sets how many pairs are read; a
    // missing message counts as none.
    const int n = effects ? std::min(effects->efftype_size(), effects->effvalue_size()) : 0;
    if (n == 0) return ViewHelper::showToastText(text("PET_INFO_7"));
    for (int i = 0; i < n; ++i) {
        const int type = effects->efftype(i), value = effects->effvalue(i);
        const std::string name = PetCard::propertyName(type);
        const bool gain = value > 0;
        // The sign is written separately, so the value is passed as a magnitude: -15 becomes "-"
        // followed by the text for 15, in the loss colour.
        const std::string shown = PetCard::propertyValueText(type, static_cast<float>(gain ? value : -value));
        ViewHelper::showToastText(name + (gain ? "+" : "-") + shown, gain ? kGain : kLoss,
                                  kEffectToastStep * static_cast<float>(i));
    }
}

std::string CCBPopupEquipPetView::getPropertyChangeDesc(const pb::PbPetCharacterEff* effects) const {
    const int n = effects ? std::min(effects->efftype_size(), effects->effvalue_size()) : 0;
    if (n == 0) return text("PET_INFO_7");
    std::string desc;
    for (int i = 0; i < n; ++i) {
        const int type = effects->efftype(i), value = effects->effvalue(i);
        const bool gain = value >= 1;
        const std::string line = PetCard::propertyName(type) + (gain ? "+" : "-") +
                                 PetCard::propertyValueText(type, static_cast<float>(gain ? value : -value)) + "\n";
        desc += GameCommon::createColorString(line, gain ? kGainColor : kLossColor);
    }
    return desc;
}

// Compares the current power with the one last remembered and then remembers the new one, so call
// it once per change: a second call would show (+0). Going from 1200 to 1150 gives "(-50)" in the
// loss colour. An unknown character shows the remembered power with (+0).
std::string CCBPopupEquipPetView::getCombatPowerChangeDesc() {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(m_job);
    const int power = info ? info->combatPower : m_curCombatPower;
    const int change = info ? power - m_curCombatPower : 0;
    m_curCombatPower = power;
    const std::string head = pettext::format("PLAYER_COMBAT_POWER_INFO", {static_cast<long long>(power)});
    if (change >= 0) return head + GameCommon::createColorString("(+" + std::to_string(change) + ")", kGainColor);
    return head + GameCommon::createColorString("(-" + std::to_string(-change) + ")", kLossColor);
}

// --- replies -------------------------------------------------------------------------------------------------------

void CCBPopupEquipPetView::handleNetworkData(pb::Result* result) {
    if (!result) return;
    // Comes before the check for acceptance, so that a refused request also ends the loading
    // display.
    ViewHelper::stopLoading();
    if (!reply::accepted(*result)) return;
    switch (result->cmd()) {
        case pb::CmdTypePetBag:
            if (mPetBagView) mPetBagView->handleNetworkData(*result);
            break;
        case pb::CmdTypeEquipedPetCard:
            onEquipedList(*result);
            break;
        case pb::CmdTypeUnlockRes:
            onUnlock(*result);
            break;
        case pb::CmdTypePetProperty:
            onEffects(*result);
            break;
        case pb::CmdTypeEquipedPetCardMove:
            onMove(*result);
            break;
        case pb::CmdTypeEquipPetCard:
            onPut(*result);
            break;
        default:
            break;
    }
}

void CCBPopupEquipPetView::onEquipedList(const pb::Result& result) {
    pb::PbPetCardArray list;
    if (!reply::parse(result, list, "CCBPopupEquipPetView")) return;
    SiteCards cards;
    for (int i = 0; i < list.petcardarray_size() && i < kSites; ++i) {
        const pb::PbPetCard& message = list.petcardarray(i);
        // The position in the list is the site: entry 0 is the first site. A kNotUnlocked entry
        // must still be counted but gets no card, which later reads as locked, while kEmptyCard
        // keeps the blank card.
        const int site = kFirstSite + i;
        if (message.seqid() == kNotUnlocked) continue;
        engine::Ref<PetCard> card = emptyCard(site);
        if (message.seqid() != kEmptyCard) {
            card->initWith(message);
            card->mSlot = site;
            card->mCharacterId = m_job;
        }
        cards[site] = card;
    }
    mEquipedCardDic[m_job] = std::move(cards);
    initCharacterEquipPetCardView();
}

void CCBPopupEquipPetView::onUnlock(const pb::Result& result) {
    pb::ObjData unlocked;
    if (!reply::parse(result, unlocked, "CCBPopupEquipPetView")) return;
    engine::logDebug("system = %d, index = %d", unlocked.id(), unlocked.index());
    if (unlocked.id() != kUnlockSystem)
        return engine::logDebug("CmdTypeUnlockRes error system = %d, index = %d", unlocked.id(), unlocked.index());
    ViewHelper::showToastText(pettext::format("PET_INFO_8", {static_cast<long long>(unlocked.index())}));
    // Undoes the step made in onClickUnlock: index 1 is the first site.
    const int site = unlocked.index() + kFirstSite - 1;
    mEquipedCardDic[m_job][site] = emptyCard(site);
    initCharacterEquipPetCardView();
    refreshHonor();
}

void CCBPopupEquipPetView::onEffects(const pb::Result& result) {
    pb::PbPetCharacterEff effects;
    if (!reply::parse(result, effects, "CCBPopupEquipPetView")) return;
    // Stored under the character named in the reply, where showPetCharacterEff and onItemClickEnd
    // look for it.
    mPetEffMap[effects.characterid()] = effects;
    doShowPbPetCharacterAni(effects);
}

void CCBPopupEquipPetView::onMove(const pb::Result& result) {
    CCBDragPetCardView* dragged = mDragCardView.get();
    SiteCards* cards = shownCards();
    if (!dragged || !cards || !isInEquipedView(mDropSlot)) return;
    // The old site has to be read before setSlot overwrites it below.
    const int from = dragged->getSlot(), to = mDropSlot;
    engine::Ref<CCBDragPetCardView> keep(dragged);
    // Must be looked up before the map entry for the target is replaced, and held so that it
    // survives the replacement. Null means the target was bare.
    engine::Ref<CCBDragPetCardView> other(getEquipedView(to));
    if (other) {
        other->setSlot(from);
        other->getPetCard()->mSlot = from;
        if (ScrollItem* item = CCBPetBagView::itemOf(other.get())) {
            item->setPosition(getEquipPositionBySlot(from));
            item->setTag(from);
        }
    }
    if (ScrollItem* item = CCBPetBagView::itemOf(dragged)) {
        item->setPosition(getEquipPositionBySlot(to));
        item->setTag(to);
    }
    dragged->setSlot(to);
    dragged->getPetCard()->mSlot = to;
    (*cards)[to] = dragged->getPetCard();
    mEquipViewDic[to] = keep;
    // The dragged card is already filed under its new site. If that is also the old site, this
    // erases it, but other is then the same view and the branch below files it again.
    mEquipViewDic.erase(from);
    if (other) {
        (*cards)[from] = other->getPetCard();
        mEquipViewDic[from] = other;
    } else {
        (*cards)[from] = emptyCard(from);
    }
    // The cached effects describe the old arrangement, so the next request for them goes to the
    // server.
    mPetEffMap.erase(m_job);
    pb::PbPetCharacterEff effects;
    if (result.has_obj() && reply::parse(result, effects, "CCBPopupEquipPetView")) {
        ViewHelper::showZNToastText(getCombatPowerChangeDesc() + "\n" + getPropertyChangeDesc(&effects));
    } else {
        ViewHelper::showToastText(text("PET_INFO_7"));
    }
}

void CCBPopupEquipPetView::onPut(const pb::Result& result) {
    engine::Ref<CCBDragPetCardView> dragged(mDragCardView.get());
    SiteCards* cards = shownCards();
    if (!dragged || !cards || !mPetBagView) return;
    std::string heading;
    const bool known = PlayerInfoMgr::instance()->getPlayerInfo(m_job) != nullptr;
    if (isInEquipedView(mDropSlot)) {
        const int site = mDropSlot;
        petsound::playKey(petsound::kEquipKey);
        // Found and held before the bag lets go of the card, because the same item is then moved
        // to the site with the card in it.
        engine::Ref<ScrollItem> item(CCBPetBagView::itemOf(dragged.get()));
        mPetBagView->removePetFromBag(dragged->getPetCard());
        mPetBagView->removePetViewFromBag(dragged.get());
        if (item) item->removeFromParent();
        // The card worn here so far leaves the screen before its map entry is overwritten. It
        // comes back to the bag through retcard below, if the reply has one, as a new PetCard with
        // a new view.
        if (CCBDragPetCardView* old = getEquipedView(site))
            if (ScrollItem* oldItem = CCBPetBagView::itemOf(old)) oldItem->removeFromParent();
        if (item) {
            // From here on the touch handlers treat the item as a site item.
            item->setTag(site);
            item->setDelegate(this);
            item->setPosition(getEquipPositionBySlot(site));
            mEquipContainer->addChild(item.get());
        }
        dragged->setSlot(site);
        dragged->refreshLabel(characterLevel());
        PetCard* card = dragged->getPetCard();
        card->mCharacterId = m_job;
        card->mSlot = site;
        (*cards)[site] = card;
        mEquipViewDic[site] = dragged;
        GuideMgr::instance().sendAnalyticsGuideEventAll(kEquipEvent);
        if (known) heading = text("PET_INFO_21");
        updateChildrenTouchPriority();
    } else {
        // Taking off: the site keeps a blank card rather than losing its entry, since without one
        // it would be drawn as locked.
        const int site = dragged->getSlot();
        (*cards)[site] = emptyCard(site);
        mEquipViewDic.erase(site);
        if (ScrollItem* item = CCBPetBagView::itemOf(dragged.get())) item->removeFromParent();
        GuideMgr::instance().sendAnalyticsGuideEventAll(kTakeOffEvent);
        if (known) heading = text("PET_INFO_22");
    }
    mDragCardView = nullptr;
    // Done before the reply's contents are read, so the old effects are dropped even when it
    // carries no object.
    mPetEffMap.erase(m_job);
    pb::PbPetPutCardResult put;
    if (!result.has_obj() || !reply::parse(result, put, "CCBPopupEquipPetView")) {
        mPetBagView->sortAllBagPetCardView();
        return;
    }
    if (put.has_retcard()) {
        auto back = engine::make<PetCard>();
        if (back->initWith(put.retcard())) {
            mPetBagView->addPet(back.get());
            mPetBagView->addPetCardView();
            updateChildrenTouchPriority();
        } else {
            engine::log("addObject to mPetBagDic error view is nill");
        }
    }
    const pb::PbPetCharacterEff* effects = put.has_petcharactereff() ? &put.petcharactereff() : nullptr;
    ViewHelper::showZNToastText(heading + "\n" + getCombatPowerChangeDesc() + "\n" + getPropertyChangeDesc(effects));
}
