/*
 * Drives a live HUD through a priced refresh and through the effects it lays over the town. A
 * price reply is handed straight to the HUD, which puts up a confirm dialog on the scene and holds
 * the cost and item name as a pending spend. The answer given to that dialog, a reset or the
 * report to analytics then settles the spend, and the recorder shows what was reported. The later
 * tests run on the same fixture under a second suite name and cover notices, the auto-walk
 * indicator, mission rewards and popups. Managers and flags are process-wide singletons, so state
 * set in one test has to be cleared for the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ApplicationDelegate.h"
#include "app/file/FileUtil.h"
#include "app/startup/GameFlag.h"
#include "battle/world/Camera.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "data/DataTestSupport.h"
#include "data/item/ItemDataMgr.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "player/chat/ChatData.h"
#include "player/chat/ChatMgr.h"
#include "player/mission/MissionData.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/journey/JourneyDriver.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "ui/view/ViewHelper.h"
#include "ui/widget/LabelAniView.h"

namespace {

// The HUD in a running scene, which the confirm dialogs are added to.
class HudStage : public engine::ApplicationDelegate {
public:
    engine::Ref<engine::Scene> scene;
    engine::Ref<CCBVillage> hud;
    bool applicationDidFinishLaunching() override {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        scene = engine::Scene::create();
        hud = engine::make<CCBVillage>();
        hud->init();
        scene->addChild(hud.get());
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Member order matters here: the strings come first so that texts exist before the HUD is built,
// and the stage precedes both the driver that runs it and the references into it. Analytics
// reports are cleared after the first step, so purchases() counts just what the test itself
// causes.
class TownHudRefresh : public ::testing::Test {
protected:
    TownHudRefresh() : driver(stage, journey::sampleAssets()), scene(stage.scene), hud(stage.hud) {
        driver.step(1);
        host::AnalyticsRecorder::clear();
    }
    // Confirming or declining can set skip flags, and GameFlag outlives the fixture, so each flag
    // is put back to false; a leftover one could change a later test's questions. The loading
    // state is global as well and is ended here.
    ~TownHudRefresh() override {
        for (int flag = 0; flag < GameFlag::FLAG_COUNT; ++flag)
            GameFlag::instance()->set(static_cast<GameFlag::Flag>(flag), false);
        ViewHelper::stopLoading();
        driver.step(1);
    }

    // Plays the server's answer to a price request without a network: the kind travels as the id
    // and the cost as the num of an ObjData packed into the result. A code other than success
    // makes it a refusal, for which the message is there.
    void priceReply(int kind, int cost, int code = pb::CODE_SUCCESS) {
        pb::ObjData price;
        price.set_id(kind);
        price.set_num(cost);
        pb::Result result;
        result.set_cmd(pb::CmdTypeRefreshUseMoney);
        result.set_code(code);
        result.set_msg("no price today");
        result.set_obj(protocol::serializePartial(price));
        hud->showUseMoney(result);
    }
    // Gives nullptr both when no child has the tag and when the child is not a confirm dialog, so
    // a test can assert on absence.
    CCBPopupConfirmView* dialog(int tag) const { return dynamic_cast<CCBPopupConfirmView*>(scene->getChildByTag(tag)); }
    int purchases() const {
        int count = 0;
        for (const auto& report : host::AnalyticsRecorder::reports()) count += report.operation == "onPurchase";
        return count;
    }

    // The questions and the reported item names are texts of the sample's strings.
    datatest::SampleStrings strings;
    HudStage stage;
    journey::Driver driver;
    // References to the stage's own members, not copies, so they show whatever the stage holds at
    // the moment of use.
    engine::Ref<engine::Scene>& scene;
    engine::Ref<CCBVillage>& hud;
};

// The order of the rows is part of the test: the last three kinds set a spend but no name, so they
// show the one left by the equipment row before them.
TEST_F(TownHudRefresh, EachPricedKindAsksWithItsTagAndKeepsTheSpend) {
    struct Case {
        int kind;
        const char* itemName;  // what the spend will be reported as
    };
    const Case cases[] = {
        {REFRESH_MYSTERY_SHOP, "shop refresh"},         {REFRESH_CHAPTER, "chapter refresh"},
        {REFRESH_ARENA_COOLDOWN, "arena cool-down"},    {REFRESH_FAST_BATTLE_TIME, "fast-battle time"},
        {REFRESH_ARENA_CHALLENGES, "arena challenges"}, {REFRESH_EQUIPMENT, "equipment refresh"},
        {REFRESH_KIND_17, "equipment refresh"},  // these three keep the name of the previous question
        {REFRESH_KIND_18, "equipment refresh"},         {REFRESH_SINGLE_BOSS, "equipment refresh"},
    };
    int cost = 10;
    for (const Case& c : cases) {
        // The cost goes up before use, so the rows ask 11, 12, 13 and so on; a spend left over
        // from the row before could not pass.
        priceReply(c.kind, ++cost);
        CCBPopupConfirmView* asked = dialog(CCBVillage::CONFIRM_REFRESH_BASE + c.kind);
        ASSERT_NE(asked, nullptr) << c.kind;
        EXPECT_EQ(asked->getDelegate(), hud.get());
        EXPECT_EQ(hud->getPendingSpend(), cost) << c.kind;
        EXPECT_EQ(hud->getPendingItemName(), c.itemName) << c.kind;
        // Taken off the scene directly rather than through confirmTouched, where declining would
        // drop the pending price.
        asked->removeFromParent();
    }
}

TEST_F(TownHudRefresh, ARefusedOrUnknownPriceAsksNothingAndKeepsTheSpend) {
    // Leaves a known spend of 30 behind. The replies below all carry 99, so one that wrongly
    // overwrote it would show.
    priceReply(REFRESH_CHAPTER, 30);
    dialog(CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_CHAPTER)->removeFromParent();
    // Loading is switched on by hand to prove that a refused reply ends it too; otherwise the
    // player would be left waiting.
    ViewHelper::startLoading();
    priceReply(REFRESH_MYSTERY_SHOP, 99, 1001);
    EXPECT_FALSE(ViewHelper::isLoading());
    // These two replies succeed, but their kinds have no question, so the earlier spend and name
    // must survive them.
    priceReply(15, 99);
    priceReply(REFRESH_LEVEL_PACK, 99);
    EXPECT_EQ(dialog(CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_MYSTERY_SHOP), nullptr);
    EXPECT_EQ(dialog(CCBVillage::CONFIRM_REFRESH_BASE + 15), nullptr);
    EXPECT_EQ(hud->getPendingSpend(), 30);
    EXPECT_EQ(hud->getPendingItemName(), "chapter refresh");
}

// Two prices before one refresh: the second stands, and the spend is reported once.
TEST_F(TownHudRefresh, TheLastPriceAskedIsReportedOnceAfterTheRefresh) {
    priceReply(REFRESH_MYSTERY_SHOP, 20);
    // Arrives while the first question is still unanswered and replaces its spend: 40 is kept, not
    // 20 and not the sum of 60.
    priceReply(REFRESH_CHAPTER, 40);
    CCBPopupConfirmView* asked = dialog(CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_CHAPTER);
    ASSERT_NE(asked, nullptr);
    hud->confirmTouched(ConfirmViewDelegate::kConfirm, asked);
    EXPECT_EQ(dialog(CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_CHAPTER), nullptr) << "the dialog goes";
    EXPECT_TRUE(ViewHelper::isLoading()) << "the refresh is under way";
    hud->sendRefreshCostData();
    // The first call reports the spend and clears it to 0 and an empty name, so the second finds
    // nothing to report.
    hud->sendRefreshCostData();
    ASSERT_EQ(purchases(), 1);
    const auto reports = host::AnalyticsRecorder::reports();
    for (const auto& report : reports) {
        if (report.operation != "onPurchase") continue;
        EXPECT_EQ(report.arguments, (std::vector<std::string>{"chapter refresh", "1", "40.00"}));
    }
    EXPECT_EQ(hud->getPendingSpend(), 0);
    EXPECT_EQ(hud->getPendingItemName(), "");
}

// A declined price is forgotten, so that a later refresh does not report it; the box is remembered either way.
TEST_F(TownHudRefresh, ADeclinedPriceIsDroppedAndItsBoxRemembered) {
    priceReply(REFRESH_EQUIPMENT, 25);
    CCBPopupConfirmView* asked = dialog(CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_EQUIPMENT);
    ASSERT_NE(asked, nullptr);
    asked->setSelect(true);
    hud->confirmTouched(ConfirmViewDelegate::kBack, asked);
    EXPECT_EQ(dialog(CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_EQUIPMENT), nullptr);
    EXPECT_TRUE(GameFlag::instance()->skipEquipCdClearConfirm());
    EXPECT_FALSE(ViewHelper::isLoading());
    hud->sendRefreshCostData();
    EXPECT_EQ(purchases(), 0);

    // The arena's challenge times remember the box on yes only.
    priceReply(REFRESH_ARENA_CHALLENGES, 5);
    // The dialog is looked up afresh after each reply, since answering removes the one before it
    // from the scene.
    asked = dialog(CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_ARENA_CHALLENGES);
    ASSERT_NE(asked, nullptr);
    asked->setSelect(true);
    hud->confirmTouched(ConfirmViewDelegate::kBack, asked);
    EXPECT_FALSE(GameFlag::instance()->skipArenaCountConfirm());
    priceReply(REFRESH_ARENA_CHALLENGES, 5);
    asked = dialog(CCBVillage::CONFIRM_REFRESH_BASE + REFRESH_ARENA_CHALLENGES);
    ASSERT_NE(asked, nullptr);
    asked->setSelect(true);
    hud->confirmTouched(ConfirmViewDelegate::kConfirm, asked);
    EXPECT_TRUE(GameFlag::instance()->skipArenaCountConfirm());
}

// Covers the two ways out without a purchase: a reset before the report, and a confirm that comes
// with no dialog, which must not start a refresh.
TEST_F(TownHudRefresh, AFailedRefreshDropsTheSpendAndConfirmsWithoutADialogDoNothing) {
    priceReply(REFRESH_MYSTERY_SHOP, 20);
    hud->resetCostData();
    hud->sendRefreshCostData();
    EXPECT_EQ(purchases(), 0);
    hud->confirmTouched(ConfirmViewDelegate::kConfirm, nullptr);
    EXPECT_FALSE(ViewHelper::isLoading());
}

using TownHudEffects = TownHudRefresh;

// One notice at a time: the next waits in the queue until the one on screen has gone.
TEST_F(TownHudEffects, SystemNoticesShowOneAtATime) {
    // The queue belongs to a singleton, so notices left by earlier tests are drained first;
    // otherwise one of them would be shown in place of the first text.
    ChatMgr* chats = ChatMgr::instance();
    while (chats->hasSystemChat()) chats->removeSystemChat(chats->getSystemChat());
    for (const char* text : {"The gates open at dawn", "A second notice"}) {
        auto chat = engine::make<ChatData>();
        chat->text = text;
        chats->addSystemChat(chat.get());
    }
    // One update moves the first notice from the queue to the screen, which is why the queue then
    // starts with the second.
    hud->update(0);
    // Switched on so that the screenshot shows the indicator together with the notice, and hidden
    // again once the picture is taken.
    hud->showAutoFindRoadAni(true);
    driver.step(90);
    const char* dir = std::getenv("VELTRANE_SCREENSHOT_DIR");
    EXPECT_TRUE(driver.screenshot((dir ? std::filesystem::path(dir) : driver.storageRoot()) / "town-hud-notice.png"));
    hud->hiddenAutoFindRoadAni();
    EXPECT_TRUE(hud->isNoticeShowing());
    ASSERT_TRUE(chats->hasSystemChat());
    EXPECT_EQ(chats->getSystemChat()->text, "A second notice");
    int banners = 0;
    // Banners are children of the scene, not of the HUD, so they are counted there by type.
    for (const auto& child : scene->getChildren()) banners += dynamic_cast<LabelAniView*>(child.get()) != nullptr;
    EXPECT_EQ(banners, 1);
    hud->update(0);
    EXPECT_TRUE(chats->hasSystemChat()) << "the second waits";
    // The wait has an upper limit and its result is not looked at; the check below fails if the
    // notice is still up when the limit is reached.
    driver.await([&] { return !hud->isNoticeShowing(); }, 60 * 8);
    EXPECT_FALSE(hud->isNoticeShowing());
    hud->update(0);
    EXPECT_TRUE(hud->isNoticeShowing());
    EXPECT_FALSE(chats->hasSystemChat());
}

TEST_F(TownHudEffects, TheAutoWalkIndicatorShowsAndHides) {
    hud->hiddenAutoFindRoadAni();  // nothing made yet
    EXPECT_FALSE(hud->isAutoFindRoadAniShown());
    hud->showAutoFindRoadAni(true);
    EXPECT_TRUE(hud->isAutoFindRoadAniShown());
    // The argument does not decide visibility: passing false leaves the indicator shown, and
    // hiding it takes hiddenAutoFindRoadAni.
    hud->showAutoFindRoadAni(false);
    EXPECT_TRUE(hud->isAutoFindRoadAniShown());
    hud->hiddenAutoFindRoadAni();
    EXPECT_FALSE(hud->isAutoFindRoadAniShown());
}

// The drops climb from the screen centre on the map, (533, 320) with the camera at the map's origin: each lies 60
// points above the one before it (map y grows downwards), the first 60 above the centre, the exp 10 to the right.
TEST_F(TownHudEffects, AMissionsRewardsDropOneAboveTheOther) {
    Village* village = Village::instance();
    village->cleanItemObj();
    village->setMapWidth(2000);
    village->setMapHeight(640);
    Camera::instance().setMaxSize({2000, 640});
    Camera::instance().setScreenSize({1066, 640});
    Camera::instance().reset();
    // The sample's art package, so that the item's icon comes out of the art archive.
    TempDir root;
    // The lambda holds a reference to the local directory, so the source must be taken back before
    // the directory goes. The archive is unpacked before the reader is set up, because the reader
    // takes its art from there.
    FileUtil::setWritableRootSource([&root] { return root.path(); });
    ZipUtil::unzipToFolder(std::string(VELTRANE_SAMPLE_ASSETS) + "/resource/default.zip", root.path() + "art/");
    RandomReaderMgr::instance().initArtReader();
    constexpr int kTableItem = 990001;
    ItemData item;
    item.itemId = kTableItem;
    item.iconId = 7101;  // a picture of the art archive
    ItemDataMgr::instance().addItemData(item);
    constexpr int kMissingItem = 999999;
    struct Drop {
        int amount;  // the exp, the money, or 1 for the item
        float x;
        float y;
    };
    struct Case {
        const char* name;
        int exp;
        int money;
        int item;
        std::vector<Drop> drops;
    };
    // Positions chain from drop to drop. With all three, exp lies at (533 + 10, 320 - 60) = (543,
    // 260), then money at (543, 200) and the item at (543, 140). Without exp nothing shifts right,
    // so money alone lies at (533, 260). An item missing from the table makes no drop.
    const Case cases[] = {
        {"nothing", 0, 0, 0, {}},
        {"an item missing from the table", 0, 0, kMissingItem, {}},
        {"only an item", 0, 0, kTableItem, {{1, 533, 260}}},
        {"only money", 0, 120, 0, {{120, 533, 260}}},
        {"exp and an item", 50, 0, kTableItem, {{50, 543, 260}, {1, 543, 200}}},
        {"all three", 50, 120, kTableItem, {{50, 543, 260}, {120, 543, 200}, {1, 543, 140}}},
        {"exp and money, the item missing", 50, 120, kMissingItem, {{50, 543, 260}, {120, 543, 200}}},
    };
    hud->refreshRewardWithMission(nullptr);
    EXPECT_TRUE(village->getItemObjs().empty());
    for (const Case& c : cases) {
        MissionData reward;
        reward.rewardTeamExp = c.exp;
        reward.rewardMoney = c.money;
        reward.rewardItem = c.item;
        hud->refreshRewardWithMission(&reward);
        const auto& objs = village->getItemObjs();
        ASSERT_EQ(objs.size(), c.drops.size()) << c.name;
        // Drops are compared by index, so this also fixes their order: exp, money, item.
        for (std::size_t i = 0; i < objs.size(); ++i) {
            EXPECT_EQ(objs[i]->getAmount(), c.drops[i].amount) << c.name << " #" << i;
            EXPECT_FLOAT_EQ(objs[i]->getPosition().x, c.drops[i].x) << c.name << " #" << i;
            EXPECT_FLOAT_EQ(objs[i]->getPosition().y, c.drops[i].y) << c.name << " #" << i;
        }
        // The village keeps its drops between calls, so without this the next case would count
        // these as well.
        village->cleanItemObj();
    }
    // The source is reset first, so that setting up the reader again no longer points it at the
    // temporary directory.
    FileUtil::setWritableRootSource({});
    RandomReaderMgr::instance().initArtReader();
}

// At most one popup at a time: the second closes the first with its exit animation, and the HUD stays hidden until
// the open one closes.
TEST_F(TownHudEffects, OpeningASecondPopupClosesTheFirstAndClosingShowsTheHud) {
    auto npc = engine::make<VillageNpc>();
    npc->setNpcId(12345);  // an NPC without data: a plain chat
    hud->initMissionDialogView(npc.get());
    // Holding a reference keeps the first dialog alive after it leaves the HUD, so its parent can
    // still be asked for. It also means the second dialog cannot be given the same address, which
    // the comparison below relies on.
    engine::Ref<CCBMissionDialog> first(hud->getMissionDialog());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getParent(), hud.get());
    EXPECT_TRUE(hud->getIsHidingAll());
    hud->initMissionDialogView(npc.get());
    ASSERT_NE(hud->getMissionDialog(), nullptr);
    EXPECT_NE(hud->getMissionDialog(), first.get());
    EXPECT_TRUE(hud->getIsHidingAll());
    // The HUD already points to the second dialog while the first is still animating out; these
    // steps give that animation time to end and detach it.
    driver.step(60);
    EXPECT_EQ(first->getParent(), nullptr) << "the first left with its exit animation";
    hud->closeView(hud->getMissionDialog());
    EXPECT_EQ(hud->getMissionDialog(), nullptr);
    EXPECT_FALSE(hud->getIsHidingAll());
}

}  // namespace
