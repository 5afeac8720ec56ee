/*
 * Shows one drawn reward: a card flies from a given point to the middle of the screen, turns over,
 * and then the player may draw again or finish. initWith sets up the card, the buttons and the
 * price; the button handlers pass the choice on to the owning box view, and both do nothing while
 * the card is busy. A touch on the card opens an item popup that lasts until the touch ends.
 */
#include "ccb/game/CCBDropBoxRewardView.h"

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBDropBoxView.h"
#include "data/item/ItemDataMgr.h"
#include "input/Touch.h"
#include "player/item/Item.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kTitleColor{255, 239, 129};
constexpr float kStroke = 2;

std::string text(const char* key) { return Language::instance()->getText(key, key); }

}  // namespace

CCBDropBoxRewardView::CCBDropBoxRewardView() = default;
CCBDropBoxRewardView::~CCBDropBoxRewardView() = default;

void CCBDropBoxRewardView::bind(engine::ScreenBindings& b) {
    b.member("BT_AGAIN", BT_AGAIN);
    b.member("BT_FINISH", BT_FINISH);
    b.member("LB_Title", LB_Title);
    b.member("useGemLabel", useGemLabel);
    b.handler("onFinish", &CCBDropBoxRewardView::onFinish);
    b.handler("onAgain", &CCBDropBoxRewardView::onAgain);
}

void CCBDropBoxRewardView::onLoadCompleted() {
    LB_Title->setColor(kTitleColor);
    LB_Title->enableStroke(engine::colors::black, kStroke);
    LB_Title->setString(text("DROP_BOX_VIEW_05"));
    ViewHelper::setControlButtonTitle(BT_AGAIN, text("DROP_BOX_VIEW_06"));
    ViewHelper::setControlButtonTitle(BT_FINISH, text("DROP_BOX_VIEW_07"));
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
}

void CCBDropBoxRewardView::initWith(CCBDropBoxView* owner, const engine::Point& from, const pb::PbItemCard& reward,
                                    int price, bool allowAgain) {
    owner_ = owner;
    card_ = CCBDropBox::createView();
    if (card_) {
        card_->setAnchorPoint({0.5f, 0.5f});
        card_->setPosition(from);
        addChild(card_);
        // The front is filled while the card still lies on its back, so the flip at the end of the
        // flight has the reward ready to show.
        card_->initFrontFaceWith(&reward, DROP_BOX_FRONT_ITEM);
        card_->showBackSideWithoutAni();
    }
    if (!allowAgain) {
        BT_AGAIN->setVisible(false);
        BT_FINISH->setAnchorPoint({0.5f, 0.5f});
        // With no second draw on offer, the finish button moves to the middle and keeps its
        // height.
        BT_FINISH->setPosition({getContentSize().width / 2, BT_FINISH->getPosition().y});
    }
    if (card_) {
        const engine::Point target = GameCommon::getCenter() + kCardLift;
        card_->setMovingTarget(target);
        // The callback holds its own reference, so the card stays alive until the sequence has run
        // the flip.
        engine::Ref<CCBDropBox> card = card_;
        card_->runAction(
            engine::Sequence::create({engine::DelayTime::create(kFlyDelay), engine::MoveTo::create(kFlySeconds, target),
                                      engine::DelayTime::create(kTurnDelay),
                                      engine::CallFunc::create(card, [card] { card->showFrontSide(); })}));
    }
    // Without a second draw there is no price to show, and cost_ and costText_ are left unset
    // because only onAgain uses them here.
    if (!allowAgain) {
        useGemLabel->setVisible(false);
        return;
    }
    const std::string priceText = TextFormat::format(text("DROP_BOX_VIEW_04"), {static_cast<long long>(price)});
    ViewHelper::setLabelProperty(useGemLabel, priceText.c_str(), engine::colors::white, engine::colors::black,
                                 kPriceFontSize, kStroke);
    cost_ = price;
    costText_ = text("COST_BATTLE_REWARD");
}

// False without a card. The flight is a plain action that does not mark the card busy; the flip at
// its end does.
bool CCBDropBoxRewardView::isAnimating() const { return card_ && card_->isAnimating(); }

void CCBDropBoxRewardView::onAgain(engine::Object*, unsigned) {
    if (isAnimating()) return;
    ViewHelper::startLoading();
    if (!owner_) return;
    owner_->again();
    // Hands the owner the price and text that initWith stored, after the new draw has been
    // requested.
    owner_->setCostInfo(cost_, costText_);
}

void CCBDropBoxRewardView::onFinish(engine::Object*, unsigned) {
    if (isAnimating()) return;
    if (owner_) owner_->actionBack();
}

// Returns true on every path: in one-by-one mode only a claimed touch is followed to its end, and
// onTouchEnded is what closes the popup.
bool CCBDropBoxRewardView::onTouchBegan(engine::Touch* touch) {
    if (!card_ || card_->getItemId() == -1) return true;
    if (!ViewHelper::containsTouchPoint(touch->getLocation(), card_, true)) return true;
    engine::Ref<Item> item = Item::initWithItemData(ItemDataMgr::instance().getItemData(card_->getItemId()));
    if (!item) return true;
    const engine::Point centre = GameCommon::getCenter();
    // Half the centre's x is a quarter of the screen's width: a centre of (480, 320) puts the
    // popup at (240, 320).
    showItemInfo(item, {centre.x * 0.5f, centre.y});
    return true;
}

void CCBDropBoxRewardView::showItemInfo(Item* item, const engine::Point& point) {
    if (!item) return;
    engine::Ref<CCBPopupItemInfo> popup = CCBPopupItemInfo::createView();
    if (!popup) return;
    popup->initWithItem(item, point);
    addChild(popup.get());
    // Remembered so that onTouchEnded can find and remove it.
    infoPopup_ = popup.get();
}

// Dragging neither moves nor closes the popup.
void CCBDropBoxRewardView::onTouchMoved(engine::Touch*) {}

void CCBDropBoxRewardView::onTouchEnded(engine::Touch*) {
    if (!infoPopup_) return;
    infoPopup_->removeFromParent();
    // Cleared so that the end of a touch that opened no popup finds nothing to remove.
    infoPopup_.reset();
}
