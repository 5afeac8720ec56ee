/*
 * Turns lists of rewards into hidden cards, plays the box animation and deals the cards once it
 * stops. Callers add currency first, if there is any, and then call initWithItemArray, which fixes
 * the layout and starts the box. A scheduled check watches the sprite and hands over to
 * startMovingAni, which also times the back button. Both kinds of reward share one card list and
 * one limit, and their order in the list is the order of dealing.
 */
#include "ccb/bag/CCBPopupOpenBoxAnimation.h"

#include <algorithm>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/sound/GameSound.h"
#include "battle/unit/ModelSprite.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/game/CCBDropBox.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "input/Touch.h"
#include "player/item/Item.h"
#include "protocol/FightProto.pb.h"
#include "story/GuideMgr.h"
#include "ui/screen/CCBInitHelper.h"
#include "widget/Button.h"

namespace {

// Cards start from this point, and its x decides on which side of a touch the item information
// opens.
constexpr engine::Point kScreenCentre{533, 320};
constexpr const char* kBoxCheck = "openBoxWatch";

// Cuts the fraction off so that cards rest on whole coordinates: 272.5 becomes 272.
float whole(float value) { return static_cast<float>(static_cast<int>(value)); }

}  // namespace

// Shared by all popups, as the sprite data is: a later box has to replace the picture the previous
// one left behind.
int CCBPopupOpenBoxAnimation::boxFragmentId = CCBPopupOpenBoxAnimation::kFirstBoxFragment;

CCBPopupOpenBoxAnimation::CCBPopupOpenBoxAnimation() = default;

CCBPopupOpenBoxAnimation::~CCBPopupOpenBoxAnimation() = default;

void CCBPopupOpenBoxAnimation::bind(engine::ScreenBindings& b) {
    b.member("sprNode", sprNode);
    b.member("backBtn", backBtn);
    b.handler("onClickBack", &CCBPopupOpenBoxAnimation::onClickBack);
}

void CCBPopupOpenBoxAnimation::onLoadCompleted() {
    CCBInitHelper& glue = CCBInitHelper::instance();
    glue.setCCBClassName("CCBPopupOpenBoxAnimation");
    glue.printCCBMemberVar();
    glue.printCCBSelector();
    glue.clear();
}

// Cards made here use up the limit shared with the items: three currencies leave room for seven
// item cards.
void CCBPopupOpenBoxAnimation::addCurrencyArray(const std::vector<int>& types, const std::vector<int>& amounts) {
    const std::size_t pairs = std::min(types.size(), amounts.size());
    for (std::size_t j = 0; j < pairs && cardCount_ < kMaxCards; ++j) initCurrencyDropCard(types[j], amounts[j]);
}

void CCBPopupOpenBoxAnimation::initWithItemArray(const std::vector<int>& ids, const std::vector<int>& counts,
                                                 int quality) {
    const std::size_t pairs = std::min(ids.size(), counts.size());
    for (std::size_t j = 0; j < pairs && cardCount_ < kMaxCards; ++j) initDropCard(ids[j], counts[j]);
    // Targets must be set before the box is loaded, because a failed load deals the cards at once.
    initPostionForAllCard();
    initModelSprite(quality);
}

void CCBPopupOpenBoxAnimation::initDropCard(int itemId, int count) { addCard(itemId, count, DROP_BOX_FRONT_ITEM); }

void CCBPopupOpenBoxAnimation::initCurrencyDropCard(int type, int amount) { addCard(kCurrencyCardId, amount, type); }

// Prepares a face-up but invisible card in the middle of the screen. A card that cannot be created
// is skipped and not counted, so cardCount_ matches the size of rewardCards_.
void CCBPopupOpenBoxAnimation::addCard(int itemId, int num, int kind) {
    engine::Ref<CCBDropBox> card = CCBDropBox::createView();
    if (!card) return;
    pb::PbItemCard reward;
    reward.set_itemid(itemId);
    reward.set_num(num);
    card->setDrawNewMark(true);
    card->initFrontFaceWith(&reward, kind);
    card->setPosition(kScreenCentre);
    card->showFrontSideWithoutAni();
    card->setVisible(false);
    addChild(card.get());
    rewardCards_.push_back(card);
    ++cardCount_;
}

// Gives each card its target. Up to five cards form one row; more are split in two, with the first
// row never the shorter.
void CCBPopupOpenBoxAnimation::initPostionForAllCard() {
    const int n = static_cast<int>(rewardCards_.size());
    if (n == 0) return;
    const engine::Size size = getContentSize();
    std::vector<int> rows{n};
    if (n > kOneRowCards) {
        // Half the cards, rounded down, go to the second row: 7 become 4 and 3. Six are split 4
        // and 2 instead of 3 and 3.
        const int second = n / 2 - (n == 6 ? 1 : 0);
        rows = {n - second, second};
    }
    const std::vector<float> heights =
        rows.size() == 1 ? std::vector<float>{whole(size.height / 2)}
                         : std::vector<float>{whole(0.75f * size.height - 30), whole(0.25f * size.height + 30)};
    std::size_t next = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const float m = static_cast<float>(rows[row]);
        // Centres the row: with a width of 1066, four cards start at (1066 - 696 + 174) / 2 = 272
        // and end at 794, equally far from both edges.
        const float start = whole((size.width - kCardSpacing * m + kCardSpacing) / 2);
        for (int i = 0; i < rows[row]; ++i, ++next)
            rewardCards_[next]->setMovingTarget(
                engine::Point(start + kCardSpacing * static_cast<float>(i), heights[row]));
    }
}

// Qualities out of range take the nearest picture: 0 gives 14101 and 9 gives 14106.
int CCBPopupOpenBoxAnimation::boxFragmentFor(int quality) {
    return kBoxFragmentBase + std::clamp(quality, kLowestQuality, kHighestQuality);
}

void CCBPopupOpenBoxAnimation::initModelSprite(int quality) {
    const int fragment = boxFragmentFor(quality);
    boxSprite_ = ModelSprite::createWithFile(kBoxFile);
    if (!boxSprite_) {
        // Without the box there is nothing to wait for: the cards are dealt at once.
        engine::log("openBoxAnimation: %s not loaded", kBoxFile);
        return startMovingAni();
    }
    boxSprite_->scheduleUpdate();
    boxSprite_->setCurrentAnimation(0, false, ::Sprite::kNoFollowUp);
    const engine::Rect box = boxSprite_->getBoundingBox();
    boxSprite_->setPosition(-box.size.width, box.size.height);
    // The swap names the fragment to be replaced, so the remembered id is tried first and the
    // initial one if that fails. The new id is stored only afterwards.
    if (!boxSprite_->updateFragmentPart(boxFragmentId, fragment))
        boxSprite_->updateFragmentPart(kFirstBoxFragment, fragment);
    engine::logDebug("change fragment before %d after %d", boxFragmentId, fragment);
    boxFragmentId = fragment;
    sprNode->addChild(boxSprite_.get());
    watchingBox_ = true;
    // The weak reference turns the check into a no-op if the popup is gone when it fires.
    engine::Weak<CCBPopupOpenBoxAnimation> self(this);
    schedule(kBoxCheck, [self](float dt) {
        if (self) self->updateModelSprite(dt);
    });
}

// Runs on each scheduled tick until the box stops playing. Clearing watchingBox_ and removing the
// check make sure the cards are dealt once.
void CCBPopupOpenBoxAnimation::updateModelSprite(float) {
    if (!watchingBox_ || boxSprite_->getState() == ::Sprite::State::kPlaying) return;
    watchingBox_ = false;
    unschedule(kBoxCheck);
    engine::logDebug("animation is done,will do other things");
    startMovingAni();
}

// Each card starts 0.1 seconds after the one before. After the loop the delay is one step past the
// last start, so ten cards bring the back button at 1.0 + 0.2 = 1.2 seconds.
void CCBPopupOpenBoxAnimation::startMovingAni() {
    float delay = 0;
    for (const engine::Ref<CCBDropBox>& card : rewardCards_) {
        card->showVisitAni(delay);
        card->startMovingAniFrom(card->getPosition(), card->getMovingTarget(), kMoveSeconds, delay);
        delay += kDealStep;
    }
    showBackButton(delay + kMoveSeconds);
}

void CCBPopupOpenBoxAnimation::showBackButton(float delay) {
    backDelay_ = delay;
    backBtn->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create()}));
}

// Cards not yet visible cannot be hit. Where cards overlap, the one dealt first wins.
CCBDropBox* CCBPopupOpenBoxAnimation::getClickDropBox(const engine::Point& point) const {
    for (const engine::Ref<CCBDropBox>& card : rewardCards_)
        if (card->isVisible() && card->isTouchPointInside(point)) return card.get();
    return nullptr;
}

void CCBPopupOpenBoxAnimation::showItemInfo(CCBDropBox* card, const engine::Point& point, bool newMark) {
    const ItemData* data = ItemDataMgr::instance().getItemData(card->getItemId());
    engine::Ref<Item> item = Item::initWithItemData(data);
    if (!item) return;
    item->count = card->getItemNum();
    // At most one information popup is open, so the previous one goes before its replacement is
    // created.
    if (itemInfo_) itemInfo_->removeFromParent();
    itemInfo_ = CCBPopupItemInfo::createView();
    if (!itemInfo_) return;
    itemInfo_->initWithItem(item.get(), point, newMark);
    addChild(itemInfo_.get());
}

// Currency cards carry the id -1 instead of an item, so they open nothing.
bool CCBPopupOpenBoxAnimation::onTouchBegan(engine::Touch* touch) {
    if (!touch) return true;
    const engine::Point point = touch->getLocation();
    CCBDropBox* card = getClickDropBox(point);
    if (!card || card->getItemId() == kCurrencyCardId) return true;
    // The information opens towards the middle, away from the finger: a touch at x 700 puts it at
    // 470, one at 300 at 530. Its height is fixed.
    const float x = point.x > kScreenCentre.x ? point.x - kInfoOffset : point.x + kInfoOffset;
    showItemInfo(card, engine::Point(x, kScreenCentre.y), card->isNewEquipMark());
    return true;
}

void CCBPopupOpenBoxAnimation::onTouchMoved(engine::Touch*) {}

void CCBPopupOpenBoxAnimation::onTouchEnded(engine::Touch*) {
    if (!itemInfo_) return;
    itemInfo_->removeFromParent();
    itemInfo_ = nullptr;
}

void CCBPopupOpenBoxAnimation::onClickBack(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mNextStep == kTutorialStep) {
        // Started here, the step is no longer pending: later screens must not start it again.
        guide.startGuide(kTutorialStep);
        guide.mNextStep = GUIDE_STEP_NONE;
    }
    // Removal comes last because it may release the last reference to this popup.
    removeFromParent();
}
