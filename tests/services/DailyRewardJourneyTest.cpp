#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ccb/tips/AchievementCell.h"
#include "ccb/tips/CCBPopupAchievementRewardView.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "ccb/tips/CCBRewardCell.h"
#include "ccb/tips/DailyBox.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/LayerColor.h"
#include "widget/Button.h"
#include "widget/TableView.h"

namespace {

using entryscreens::awaitReply;
using picks::hud;
using picks::tapNode;

CCBPopupDailyReward* rewards(const journey::Driver& driver) {
    VillageScene* scene = picks::town(driver);
    return scene ? scene->getChildByTag<CCBPopupDailyReward>(CCBPopupDailyReward::kTownTag) : nullptr;
}

std::vector<CCBRewardCell*> rows(CCBPopupDailyReward* popup) {
    std::vector<CCBRewardCell*> found;
    if (!popup || !popup->getRewardContainer()) return found;
    for (const auto& child : popup->getRewardContainer()->getChildren())
        if (auto* row = dynamic_cast<CCBRewardCell*>(child.get())) found.push_back(row);
    return found;
}

bool greenToast(const journey::Driver& driver) {
    for (const std::string& toast : entryscreens::toastTexts(driver))
        if (toast.find("|0x00ff00}") != std::string::npos) return true;
    return false;
}

// From the town's daily rewards button on a Saturday: the catalogue (asked for without payload) with the weekend
// feast shown, which says what each treat gives, and whose Saturday treat alone is there to claim; its claim (the
// row goes, the coins rise, a green toast), the online reward of the online tab, an achievement claimed from its row,
// and back to the town with the HUD shown.
TEST(ServicesDailyRewardJourney, OpenClaimAndCloseBackToTown) {
    entrytest::EntryStage stage;
    stage.server.state().setToday(std::chrono::year{2026} / 12 / 19);
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_NE(hud(driver), nullptr);

    hud(driver)->handleActionByTag(CCBVillage::TAG_DAILY_REWARDS_2);
    ASSERT_TRUE(awaitReply(driver, [&] { return rewards(driver) && rewards(driver)->getPromotion(); }));
    driver.step(20);
    EXPECT_FALSE(hud(driver)->getIsHidingAll());
    bool bare = false;
    for (const standin::ReceivedCommand& command : stage.server.control().received())
        if (command.cmd == pb::CmdTypePromotionList) bare = !command.obj.has_value();
    EXPECT_TRUE(bare) << "the first catalogue request has no payload";
    CCBPopupDailyReward* popup = rewards(driver);
    EXPECT_EQ(popup->getCurrentTab(), popup->getTab(501));
    ASSERT_NE(popup->getTab(-1001), nullptr) << "the status pushed before the reply names an online reward";
    ASSERT_EQ(rows(popup).size(), 1u) << "the Sunday treat waits for Sunday";
    // Both treats are named every day with what each gives, the one to claim today in its row below them.
    EXPECT_TRUE(driver.hasText("Sunday treat"));
    for (const char* gift : {"Coins X1000", "Red potion X2", "Gems X20", "Honour X50"})
        EXPECT_TRUE(driver.hasText(gift)) << "the feast does not say that a treat gives " << gift;
    ASSERT_TRUE(entryscreens::shoot(driver, "rewards-catalogue.png"));

    const int coins = UserData::instance()->status().coin;
    tapNode(driver, rows(popup)[0]->getButton());
    ASSERT_TRUE(awaitReply(driver, [&] { return rows(popup).empty(); }));
    EXPECT_EQ(stage.received(pb::CmdTypePromotionDo), 1u);
    EXPECT_EQ(UserData::instance()->status().coin, coins + 1000);
    EXPECT_TRUE(greenToast(driver));
    driver.step(90);

    tapNode(driver, popup->getTab(-1001));
    ASSERT_TRUE(driver.await([&] { return rows(popup).size() == 3u; }, 30));
    ASSERT_TRUE(rows(popup)[0]->getButton()->isVisible());
    ASSERT_TRUE(entryscreens::shoot(driver, "rewards-online.png"));
    tapNode(driver, rows(popup)[0]->getButton());
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeRefreshUse) == 1u && rows(popup).size() == 2u; }));
    bool online = false;
    for (const standin::ReceivedCommand& command : stage.server.control().received()) {
        pb::NumCmdObj kind;
        if (command.cmd == pb::CmdTypeRefreshUse && command.obj && protocol::parsePartial(kind, *command.obj))
            online = kind.numvalue() == 11;
    }
    EXPECT_TRUE(online);
    EXPECT_EQ(UserData::instance()->status().nextOLReward, 900);
    driver.step(90);

    tapNode(driver, popup->getTab(-1000));
    ASSERT_TRUE(awaitReply(driver, [&] { return popup->getAchievements() != nullptr; }));
    driver.step(10);
    ASSERT_EQ(popup->getAchievementStatusCount(), 5u);
    ASSERT_TRUE(entryscreens::shoot(driver, "rewards-achievements.png"));
    engine::TableViewCell* first = popup->getTable()->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    tapNode(driver, first->getChildByTag(CCBPopupDailyReward::kRowTag));
    ASSERT_TRUE(awaitReply(driver, [&] { return popup->getAchievementStatusCount() == 4u; }));
    EXPECT_EQ(stage.received(pb::CmdTypeAchievementReward), 1u);
    EXPECT_TRUE(greenToast(driver));
    driver.step(90);
    // The tab column scrolled to its foot comes to rest with whole tabs at its top as at its foot.
    driver.drag({155, 120}, {155, 520}, 20);
    driver.step(90);
    ASSERT_TRUE(entryscreens::shoot(driver, "rewards-tabs-scrolled.png"));

    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(driver.await([&] { return rewards(driver) == nullptr; }, 60));
    EXPECT_FALSE(hud(driver)->getIsHidingAll());

    // The claim's reward on its own popup, and a reward box opening on gems, as the developer screens show them.
    pb::PbAchievementList paid;
    paid.set_rewardcurrency(1);
    paid.set_rewardvalue(300);
    paid.set_rewarditem(7001);
    paid.set_rewardquantity(2);
    engine::Ref<CCBPopupAchievementRewardView> reward = CCBPopupAchievementRewardView::create(&paid);
    ASSERT_TRUE(reward);
    picks::town(driver)->addChild(reward.get());
    driver.step(5);
    ASSERT_TRUE(entryscreens::shoot(driver, "rewards-achievement-reward.png"));
    reward->removeFromParent();
    // The box stands, as on the developer menu's test scene, at (250, 250) of a blank backdrop over the town.
    engine::Ref<engine::LayerColor> backdrop = engine::LayerColor::create({40, 40, 48, 255}, 1066, 640);
    engine::Ref<DailyBox> box = DailyBox::createView(3, 0);
    box->setPosition(250, 250);
    backdrop->addChild(box.get());
    picks::town(driver)->addChild(backdrop.get());
    box->showOpenAni(3, 2);
    ASSERT_TRUE(driver.await([&] { return box->getItemSprite() && box->getItemSprite()->getPositionY() > 60; }, 600));
    ASSERT_TRUE(entryscreens::shoot(driver, "rewards-box.png"));
    backdrop->removeFromParent();
    driver.step(5);
    townjourney::endSession();
}

}  // namespace
