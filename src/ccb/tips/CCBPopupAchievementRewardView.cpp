/*
 * Fills a small popup with what an achievement claim paid: up to two icon and amount pairs on one
 * line, currency first. The static create makes the view and hands the list to initWith, which
 * checks both rewards and lets addReward place them; a pair whose icon cannot be made is left out.
 * A touch removes the popup.
 */
#include "ccb/tips/CCBPopupAchievementRewardView.h"

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "data/item/ItemDataMgr.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {
constexpr engine::Color3B kAmountColor{44, 233, 0};
constexpr float kAmountSize = 22;
}  // namespace

void CCBPopupAchievementRewardView::bind(engine::ScreenBindings& b) {
    b.member("contentLayer", contentLayer);
    b.member("titleLabel", titleLabel);
}

engine::Ref<CCBPopupAchievementRewardView> CCBPopupAchievementRewardView::create(const pb::PbAchievementList* list) {
    engine::Ref<CCBPopupAchievementRewardView> view = createView();
    // A null list still gives a view, only without rewards and title.
    if (view && list) view->initWith(*list);
    return view;
}

bool CCBPopupAchievementRewardView::addReward(const std::string& icon, bool fromArchive, int amount, float x, float y) {
    if (icon.empty()) return false;
    engine::Ref<engine::Sprite> sprite =
        fromArchive ? ViewHelper::createSpriteWithFileUsingRandomReader(icon) : ViewHelper::createSpriteWithFile(icon);
    if (!sprite) return false;
    sprite->setAnchorPoint({0, 0.5f});
    sprite->setPosition(x, y);
    sprite->setScale(kIconScale);
    contentLayer->addChild(sprite.get());
    engine::Ref<engine::Label> label = engine::Label::create(
        TextFormat::format("+%d", {static_cast<long long>(amount)}), ViewHelper::kFontName, kAmountSize);
    label->setColor(kAmountColor);
    label->setAnchorPoint({0, 0.5f});
    // The icon is drawn scaled, so the amount starts after the scaled width: a picture 100 wide at
    // 0.7 puts it at x + 70.
    label->setPosition(x + kIconScale * sprite->getContentSize().width, y);
    contentLayer->addChild(label.get());
    return true;
}

void CCBPopupAchievementRewardView::initWith(const pb::PbAchievementList& list) {
    const engine::Size size = contentLayer->getContentSize();
    float x = kStartShare * size.width;
    const float y = size.height / 2;
    // The item moves to the middle only when the currency was really drawn. With a width of 400 it
    // then stands at 200, otherwise at 40.
    if (list.rewardcurrency() >= 1 && list.rewardvalue() >= 1 &&
        addReward(CCBPopupDailyReward::getCurrencyIconBy(list.rewardcurrency()), false, list.rewardvalue(), x, y))
        x = kItemShare * size.width;
    if (list.rewarditem() >= 1 && list.rewardquantity() >= 1)
        addReward(ItemDataMgr::instance().getItemIconFile(list.rewarditem()), true, list.rewardquantity(), x, y);
    ViewHelper::initTitleWith(titleLabel, Language::instance()->getText("ACHIEVEMENT_VIEW_05", ""));
}

bool CCBPopupAchievementRewardView::onTouchBegan(engine::Touch*) {
    removeFromParent();
    return true;
}
