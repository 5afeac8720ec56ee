#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/startup/GameFlag.h"
#include "ccb/CharacterScreens.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/setting/SettingSliders.h"
#include "ccb/shop/CCBItemIcon.h"
#include "ccb/shop/CCBPopupMysteryShop.h"
#include "ccb/shop/CCBPopupNormalShop.h"
#include "ccb/shop/CCBTableItemMenu.h"
#include "ccb/village/CCBPopupAlchemyView.h"
#include "ccb/village/CCBPopupPowerChargeView.h"
#include "ccb/village/CCBPopupUserInfo.h"
#include "data/DataTestSupport.h"
#include "data/reward/AlchemyDataMgr.h"
#include "data/vip/VIPDataMgr.h"
#include "entry/ScreensStage.h"
#include "host/Analytics.h"
#include "net/update/ServerMgr.h"
#include "player/item/Item.h"
#include "protocol/BagProto.pb.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

using Kind = SettingSliders::Kind;

// The sliders' snapping, worked out by hand: music and sound have places 0.3 (on) and 0.7 (off) with the middle
// 0.5 going to off; the crowd has 0.15, 0.5 and 0.85 with the switch points 0.325 and 0.675.
TEST(SpendingSettingSliders, ValuesSnapToTheNearestPlaceAndTheSwitchMiddleToOff) {
    struct Case {
        Kind kind;
        float value, expected;
    };
    const float lo = SettingSliders::kSwitchLow, hi = SettingSliders::kSwitchHigh;
    const float none = SettingSliders::kOtherLow, all = SettingSliders::kOtherHigh;
    const float half = none + (all - none) * 0.5f;
    const std::vector<Case> cases = {
        {Kind::kMusic, lo, lo},      {Kind::kMusic, hi, hi},    {Kind::kMusic, 0.45f, lo},  {Kind::kMusic, 0.5f, hi},
        {Kind::kMusic, 0.55f, hi},   {Kind::kSound, 0.31f, lo}, {Kind::kSound, 0.5f, hi},   {Kind::kOther, none, none},
        {Kind::kOther, half, half},  {Kind::kOther, all, all},  {Kind::kOther, 0.3f, none}, {Kind::kOther, 0.33f, half},
        {Kind::kOther, 0.66f, half}, {Kind::kOther, 0.7f, all},
    };
    for (const Case& c : cases) {
        const bool other = c.kind == Kind::kOther;
        EXPECT_EQ(SettingSliders::snapped(c.kind, other ? none : lo, other ? all : hi, c.value), c.expected)
            << c.kind << " at " << c.value;
    }
}

// The sample's screens over an empty stage, with its tables of alchemy and VIP levels.
class SpendingScreens : public characterscreens::Roster {
protected:
    void SetUp() override {
        Roster::SetUp();
        datatest::useSampleTables();
        AlchemyDataMgr::instance().loadFromFile();
        VIPDataMgr::instance().loadFromFile();
        host::AnalyticsRecorder::clear();
    }
    void TearDown() override {
        GameFlag::instance()->set(GameFlag::SKIP_ALCHEMY, false);
        GameFlag::instance()->set(GameFlag::SKIP_POWER_CHARGE, false);
        Roster::TearDown();
    }

    template <class Popup>
    Popup* open() {
        engine::Ref<Popup> popup = Popup::createView();
        if (!popup) return nullptr;
        driver.runningScene()->addChild(popup.get());
        return popup.get();
    }

    template <class Popup>
    static CCBPopupConfirmView* dialogOf(Popup* popup) {
        for (const auto& child : popup->getChildren())
            if (auto* dialog = dynamic_cast<CCBPopupConfirmView*>(child.get())) return dialog;
        return nullptr;
    }

    static std::vector<host::AnalyticsReport> purchases() {
        std::vector<host::AnalyticsReport> found;
        for (const host::AnalyticsReport& report : host::AnalyticsRecorder::reports())
            if (report.operation == "onPurchase") found.push_back(report);
        return found;
    }
};

pb::PbAlchemyStatus alchemy(int exp, int today = 0) {
    pb::PbAlchemyStatus status;
    status.set_usegem(10);
    status.set_expvalue(exp);
    status.set_todaytimes(today);
    status.set_groupgem(18);
    status.set_groupcoin(20);
    status.set_grouptimes(2);
    return status;
}

// The sample curve starts levels 2, 3 and 4 at exp 100, 300 and 700. The first status never runs full turns; an
// alchemy from exp 0 to 300 gains two levels, so the bar runs full twice at double speed and then to 300/700 of
// its width, with the level-up furnace burning; past the top level the bar stands full.
TEST_F(SpendingScreens, TheAlchemyBarRunsOnceFullForEachLevelGained) {
    CCBPopupAlchemyView* view = open<CCBPopupAlchemyView>();
    ASSERT_NE(view, nullptr);
    view->handleResponseAlchemyShow(alchemy(0));
    EXPECT_EQ(view->getTurns(), 0);
    EXPECT_EQ(view->getLevelLabel()->getString(), "Lv1");
    ASSERT_TRUE(driver.await([&] { return !view->isBarRunning(); }, 200));
    EXPECT_EQ(view->getBarShown(), 0);

    view->handleResponseAlchemyDo(alchemy(300));
    EXPECT_EQ(view->getLevelLabel()->getString(), "Lv3");
    EXPECT_EQ(view->getProgressLabel()->getString(), "300/700");
    EXPECT_EQ(view->getTurns(), 2);
    EXPECT_TRUE(view->getFurnace()->isVisible());
    const float width = view->getBarWidth();
    EXPECT_EQ(view->getBarTarget(), static_cast<float>(static_cast<int>(300.0f / 700.0f * width)));
    driver.step(1);
    EXPECT_EQ(view->getBarShown(), 2 * static_cast<int>(width / CCBPopupAlchemyView::kBarSteps));
    ASSERT_TRUE(driver.await([&] { return view->getTurns() == 0; }, 200));
    ASSERT_TRUE(driver.await([&] { return !view->isBarRunning(); }, 200));
    EXPECT_EQ(view->getBarShown(), view->getBarTarget());

    view->handleResponseAlchemyDo(alchemy(900));
    EXPECT_EQ(view->getProgressLabel()->getString(), "900/0");
    EXPECT_EQ(view->getBarTarget(), width) << "no next level: a full bar";
    ASSERT_TRUE(driver.await([&] { return !view->isBarRunning(); }, 200));
    EXPECT_EQ(view->getBarShown(), width);
    EXPECT_EQ(purchases().size(), 2u) << "each alchemy is one spend";
}

// The sample's VIP 0 allows three alchemies; the fourth press only toasts. A question cancelled with its box
// ticked stops the question all the same, and a level with no limit row allows none.
TEST_F(SpendingScreens, TheAlchemyLimitAndItsQuestion) {
    CCBPopupAlchemyView* view = open<CCBPopupAlchemyView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getAlchemyMaxTimes(), 3);
    view->handleResponseAlchemyShow(alchemy(0, 3));
    view->onAlchemyPressed(nullptr, 0);
    EXPECT_EQ(dialogOf(view), nullptr);
    EXPECT_NE(entryscreens::toastTexts(driver), std::vector<std::string>{});

    view->handleResponseAlchemyShow(alchemy(0, 1));
    view->onAlchemyPressed(nullptr, 0);
    CCBPopupConfirmView* dialog = dialogOf(view);
    ASSERT_NE(dialog, nullptr);
    dialog->setSelect(true);
    view->confirmTouched(ConfirmViewDelegate::kBack, dialog);
    EXPECT_TRUE(GameFlag::instance()->skipAlchemyConfirm());
    EXPECT_EQ(dialogOf(view), nullptr);

    UserData::instance()->mutableStatus().vipLevel = 99;
    EXPECT_EQ(view->getAlchemyMaxTimes(), 0);
}

pb::PbEnergyBuyStatus energy(int times, bool offer) {
    pb::PbEnergyBuyStatus status;
    status.set_times(times);
    if (offer) {
        status.set_nextclickgem(10 * (times + 1));
        status.set_energynum(60);
    }
    return status;
}

// The purchase is reported with the offer shown before its reply; a status without an offer disables the button
// and a press then asks nothing and buys nothing; the day's limit disables it too.
TEST_F(SpendingScreens, EnergyIsBoughtOnlyAsTheServerOffersIt) {
    CCBPopupPowerChargeView* view = open<CCBPopupPowerChargeView>();
    ASSERT_NE(view, nullptr);
    view->onClickPowerCharge(nullptr, 0);
    EXPECT_EQ(dialogOf(view), nullptr) << "no status yet: no offer";

    view->handleResponsePowerChargeUseGem(energy(0, true));
    EXPECT_TRUE(view->getBuyButton()->isEnabled());
    view->onClickPowerCharge(nullptr, 0);
    ASSERT_NE(dialogOf(view), nullptr);
    view->confirmTouched(ConfirmViewDelegate::kBack, dialogOf(view));

    view->handleResponsePowerChargeDone(energy(1, true));
    ASSERT_EQ(purchases().size(), 1u);
    EXPECT_EQ(purchases()[0].arguments.back(), "10.00");
    EXPECT_EQ(view->getPrice(), 20);
    EXPECT_TRUE(view->getBuyButton()->isEnabled());

    view->handleResponsePowerChargeDone(energy(2, false));
    EXPECT_FALSE(view->getBuyButton()->isEnabled());
    EXPECT_FALSE(view->hasOffer());
    view->onClickPowerCharge(nullptr, 0);
    EXPECT_EQ(dialogOf(view), nullptr);
}

std::vector<engine::Ref<Item>> goods(int count) {
    std::vector<engine::Ref<Item>> list;
    for (int i = 0; i < count; ++i) {
        engine::Ref<Item> item = Item::createItem(7001, 1);
        item->slot = i;
        item->price = 100 + i;
        item->currencyType = 1;
        item->canBuy = true;
        list.push_back(item);
    }
    return list;
}

// Twelve goods fill the ten places, the fixed offers over places 7 to 9; three goods leave places 4 to 6 and 10 as
// they were. A refill first removes the information popup of a slot it replaces. The time is written whole.
TEST_F(SpendingScreens, TheMerchantsPlacesAndItsClock) {
    CCBPopupMysteryShop* shop = open<CCBPopupMysteryShop>();
    ASSERT_NE(shop, nullptr);
    shop->initShopItemView(goods(12), 3725);
    for (std::size_t i = 0; i < CCBPopupMysteryShop::kSlots; ++i) ASSERT_NE(shop->getSlot(i), nullptr) << i;
    EXPECT_EQ(shop->getSlot(0)->getItem()->price, 100);
    EXPECT_EQ(shop->getSlot(5)->getItem()->price, 105);
    EXPECT_EQ(shop->getSlot(6)->getItem()->itemId, CCBItemIcon::kOfferAlchemy);
    EXPECT_EQ(shop->getSlot(7)->getItem()->itemId, CCBItemIcon::kOfferEnergy);
    EXPECT_EQ(shop->getSlot(8)->getItem()->itemId, CCBItemIcon::kOfferVip);
    EXPECT_EQ(shop->getSlot(9)->getItem()->price, 109);
    driver.step(1);
    EXPECT_NE(shop->getTimeLabel()->getString().find("1:02:04"), std::string::npos)
        << shop->getTimeLabel()->getString();

    shop->getSlot(3)->onItemPressed(nullptr, 0);
    ASSERT_NE(driver.runningScene()->getChildByTag<CCBPopupItemInfo>(CCBItemIcon::kInfoTag), nullptr);
    CCBItemIcon* old = shop->getSlot(3);
    shop->initShopItemView(goods(3), 2);
    EXPECT_EQ(driver.runningScene()->getChildByTag<CCBPopupItemInfo>(CCBItemIcon::kInfoTag), nullptr);
    EXPECT_NE(shop->getSlot(0), nullptr);
    EXPECT_EQ(shop->getSlot(3), old) << "no goods for it: left as it was";
    EXPECT_EQ(shop->getSlot(9)->getItem()->price, 109);
    driver.step(1);
    EXPECT_NE(shop->getTimeLabel()->getString().find("00:01"), std::string::npos);
    driver.step(70);
    EXPECT_NE(shop->getTimeLabel()->getString().find("00:00"), std::string::npos);

    // A bought place shows its sold mark and offers no buy button.
    shop->getSlot(0)->buySuccessed();
    EXPECT_FALSE(shop->getSlot(0)->getBuyButton()->isVisible());
    EXPECT_FALSE(shop->getSlot(0)->getItem()->canBuy);
}

// A new list replaces the NPC shop's table and names the shop its purchases go to; no goods, no rows.
TEST_F(SpendingScreens, TheNpcShopKeepsOneTableOfTheShopShown) {
    CCBPopupNormalShop* shop = open<CCBPopupNormalShop>();
    ASSERT_NE(shop, nullptr);
    shop->initShopItemView(goods(4), 5);
    shop->initShopItemView(goods(2), 5);
    EXPECT_EQ(shop->getShopId(), 5);
    ASSERT_NE(shop->getTable(), nullptr);
    EXPECT_EQ(shop->getTable()->getRowCount(), 2);
    int tables = 0;
    for (const auto& child : shop->getChildren()) tables += dynamic_cast<CCBTableItemMenu*>(child.get()) ? 1 : 0;
    EXPECT_EQ(tables, 1);
    shop->initShopItemView({}, 5);
    EXPECT_EQ(shop->getTable()->getRowCount(), 0);
}

// Registration is offered only to a guest who may still register; team exp past 32 bits is written whole; the
// channel's account page does not exist on this device, which says so.
TEST_F(SpendingScreens, ThePlayersInformation) {
    struct Case {
        bool canAnonymous, hasRegist, shown;
    };
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        ServerMgr::instance().setCanAnonymous(c.canAnonymous);
        ServerMgr::instance().setHasRegist(c.hasRegist);
        CCBPopupUserInfo* info = open<CCBPopupUserInfo>();
        ASSERT_NE(info, nullptr);
        info->initWithParent(nullptr);
        EXPECT_EQ(info->getRegistButton()->isVisible(), c.shown) << c.canAnonymous << c.hasRegist;
        info->removeFromParent();
    }
    ServerMgr::instance().reset();
    UserData::instance()->mutableStatus().teamExp = 5000000000LL;
    UserData::instance()->mutableStatus().nextLevelReqExp = 6000000000LL;
    CCBPopupUserInfo* info = open<CCBPopupUserInfo>();
    ASSERT_NE(info, nullptr);
    info->initWithParent(nullptr);
    EXPECT_TRUE(driver.hasText("5000000000/6000000000"));
    info->ppUserCenter(nullptr, 0);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "No account page on this device"));
}

}  // namespace
