#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/profile/SettingMgr.h"
#include "app/sound/SoundManager.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/setting/CCBPopupSettingView.h"
#include "ccb/shop/CCBCellItemMenu.h"
#include "ccb/shop/CCBItemIcon.h"
#include "ccb/shop/CCBPopupMysteryShop.h"
#include "ccb/shop/CCBPopupNormalShop.h"
#include "ccb/shop/CCBTableItemMenu.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBPopupAlchemyView.h"
#include "ccb/village/CCBPopupPowerChargeView.h"
#include "ccb/village/CCBPopupUserInfo.h"
#include "ccb/village/CCBTeamIcon.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/MissionDialogCell.h"
#include "ccb/village/VillageScene.h"
#include "data/item/ItemDataMgr.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "host/Analytics.h"
#include "io/UserDefaults.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/UserData.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "support/ui/Contrast.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/Slider.h"
#include "widget/TableView.h"

namespace {

using entryscreens::awaitReply;

constexpr int kFps = 30;
constexpr int kMara = 501;

bool townIsQuiet(const journey::Driver& driver) {
    return picks::town(driver) != nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

// In town with nothing moving, the tutorial out of the way and the analytics reports forgotten.
void enterQuietTown(journey::Driver& driver) {
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
    GuideMgr::instance().closeGuide();
    host::AnalyticsRecorder::clear();
}

std::vector<host::AnalyticsReport> purchases() {
    std::vector<host::AnalyticsReport> found;
    for (const host::AnalyticsReport& report : host::AnalyticsRecorder::reports())
        if (report.operation == "onPurchase") found.push_back(report);
    return found;
}

// The payloads of the commands of the id the server received, in order.
template <class Message>
std::vector<Message> sent(entrytest::EntryStage& stage, int cmd) {
    std::vector<Message> found;
    for (const auto& command : stage.server.control().received()) {
        if (command.cmd != cmd) continue;
        Message message;
        if (command.obj) protocol::parsePartial(message, *command.obj);
        found.push_back(message);
    }
    return found;
}

// Answers the open question yes.
// No touch cover of a sliding HUD or a loading reply lies over the screen, so that the next tap reaches its button.
void awaitNoCover(journey::Driver& driver) {
    ASSERT_TRUE(
        awaitReply(driver, [&] { return driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr; }));
}

void answerYes(journey::Driver& driver) {
    ASSERT_TRUE(driver.awaitNode(CCBPopupConfirmView::kYesName, kFps)) << townjourney::describeScreen(driver);
    driver.step(5);
    awaitNoCover(driver);
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
}

void closedBackToTheHud(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver) && !picks::hud(driver)->getIsHidingAll(); }))
        << townjourney::describeScreen(driver);
}

CCBPopupAlchemyView* alchemy(const journey::Driver& driver) {
    return picks::hud(driver)->openPopupOf<CCBPopupAlchemyView>();
}

// The town's alchemy button opens the alchemy; one alchemy (10 gems for 1000 coins) and a group of two use up the
// sample role's day (VIP 0 allows three), after which the button only says so. Each alchemy is asked first and
// reported as a spend.
TEST(SpendingJourney, TheTownsAlchemyButtonConvertsGemsUpToTheVipLimit) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    enterQuietTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    ASSERT_TRUE(driver.tap("openAlchemyBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return alchemy(driver) && alchemy(driver)->getStatus(); }));
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    EXPECT_TRUE(picks::hud(driver)->getIsHidingAll());
    EXPECT_NE(alchemy(driver)->getOneKeyButton(), nullptr);
    driver.step(15);
    ASSERT_TRUE(entryscreens::shoot(driver, "alchemy.png"));

    ASSERT_TRUE(driver.tap("alchemyBtn"));
    answerYes(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return alchemy(driver)->getStatus()->todaytimes() == 1; }));
    EXPECT_EQ(alchemy(driver)->getStatus()->expvalue(), 60);
    EXPECT_TRUE(alchemy(driver)->getFurnace()->isVisible());
    EXPECT_EQ(UserData::instance()->status().coin, 2000) << "the status came before the reply";
    ASSERT_TRUE(awaitReply(driver, [&] { return entryscreens::toastTexts(driver).empty(); }));
    ASSERT_TRUE(entryscreens::shoot(driver, "alchemy-done.png"));
    ASSERT_EQ(purchases().size(), 1u);
    EXPECT_EQ(purchases()[0].arguments.front(), "alchemy");

    ASSERT_TRUE(driver.tap("oneKeyBtn"));
    answerYes(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return alchemy(driver)->getStatus()->todaytimes() == 3; }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("alchemyBtn"));
    driver.step(10);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "No alchemy is left today"));
    EXPECT_EQ(driver.find(CCBPopupConfirmView::kYesName), nullptr);
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeAlchemyShow, pb::CmdTypeAlchemyDo}),
              (std::vector<int>{pb::CmdTypeAlchemyShow, pb::CmdTypeAlchemyDo, pb::CmdTypeAlchemyDo}));

    ASSERT_TRUE(driver.tap("closeButton"));
    closedBackToTheHud(driver);
    townjourney::endSession();
}

CCBPopupPowerChargeView* energy(const journey::Driver& driver) {
    return picks::hud(driver)->openPopupOf<CCBPopupPowerChargeView>();
}

// A refused status leaves nothing to buy: the buy button sends nothing. Opened again, two purchases use up the
// day; each is asked first, brings the energy, and is reported with the price that was shown.
TEST(SpendingJourney, TheTownsEnergyButtonBuysOnlyWhatTheServerOffers) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    enterQuietTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    standin::ReplyFault refusal;
    refusal.code = pb::CODE_ERROR_9997;
    refusal.msg = "The energy stall is closed";
    stage.server.control().addFault(pb::CmdTypeEnergyBuyShow, refusal);
    ASSERT_TRUE(driver.tap("openPowerChargeBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return energy(driver) && !ViewHelper::isLoading(); }));
    driver.step(5);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "The energy stall is closed"));
    ASSERT_TRUE(driver.tap("powerBtn"));
    driver.step(10);
    EXPECT_EQ(driver.find(CCBPopupConfirmView::kYesName), nullptr);
    EXPECT_EQ(stage.received(pb::CmdTypeEnergyBuyDo), 0u);
    ASSERT_TRUE(driver.tap("closeButton"));
    closedBackToTheHud(driver);

    ASSERT_TRUE(driver.tap("openPowerChargeBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return energy(driver) && energy(driver)->hasOffer(); }));
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    ASSERT_TRUE(awaitReply(driver, [&] { return entryscreens::toastTexts(driver).empty(); }));
    ASSERT_TRUE(entryscreens::shoot(driver, "energy.png"));
    for (int bought = 1; bought <= 2; ++bought) {
        ASSERT_TRUE(driver.tap("powerBtn"));
        // The question names the price, which the popup itself does not show.
        EXPECT_TRUE(driver.awaitText("Buy 60 energy for " + std::to_string(10 * bought) + " gems?", 30));
        answerYes(driver);
        ASSERT_TRUE(awaitReply(driver, [&] { return energy(driver)->getTimes() == bought; }));
        EXPECT_EQ(UserData::instance()->getTotalEnergy(), 60 + 60 * bought);
    }
    EXPECT_FALSE(energy(driver)->getBuyButton()->isEnabled());
    ASSERT_EQ(purchases().size(), 2u);
    EXPECT_EQ(purchases()[0].arguments.back(), "10.00");
    EXPECT_EQ(purchases()[1].arguments.back(), "20.00");
    ASSERT_TRUE(driver.tap("closeButton"));
    closedBackToTheHud(driver);
    townjourney::endSession();
}

CCBPopupMysteryShop* merchant(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupMysteryShop>(driver, CCBPopupMysteryShop::kTownTag);
}

// A node's box in screen points.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Rect box = node->boundingBox();
    const engine::Point low = node->getParent()->convertToWorldSpace({box.minX(), box.minY()});
    const engine::Point high = node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The red and blue summed over the middle half of a node's box in a captured frame (top row first).
std::pair<long, long> redAndBlue(const engine::Image& frame, const engine::Rect& box) {
    const float scale = float(frame.width()) / engine::Director::instance().getWinSize().width;
    long red = 0;
    long blue = 0;
    const auto pixels = frame.data();
    for (int y = int((box.minY() + box.size.height * 0.25f) * scale);
         y < int((box.maxY() - box.size.height * 0.25f) * scale); ++y) {
        for (int x = int((box.minX() + box.size.width * 0.25f) * scale);
             x < int((box.maxX() - box.size.width * 0.25f) * scale); ++x) {
            const std::size_t at =
                (std::size_t(frame.height() - 1 - y) * std::size_t(frame.width()) + std::size_t(x)) * 4;
            red += pixels[at];
            blue += pixels[at + 2];
        }
    }
    return {red, blue};
}

// The merchant's goods in places 1 to 6 are wares with a worth (a price they sell back for), not the parts that
// monsters drop, which are worth nothing.
void expectWaresOnly(const journey::Driver& driver) {
    for (std::size_t place = 0; place < 6; ++place) {
        const CCBItemIcon* offer = merchant(driver)->getSlot(place);
        ASSERT_NE(offer, nullptr) << place;
        const ItemData* data = ItemDataMgr::instance().getItemData(offer->getItem()->itemId);
        ASSERT_NE(data, nullptr) << place;
        EXPECT_GT(data->sellPrice, 0) << data->itemName << " in place " << place + 1;
    }
}

// The town's shop button opens the merchant (1014 for shop -1); a coin offer is bought (1015 for shop -1 and its
// place); a paid renewal is priced (1056), asked, paid (1055) and brings the next stock (1014), reported as one
// spend; the seventh place leads to the alchemy (1527), where an alchemy goes through (1528).
TEST(SpendingJourney, TheTownsShopButtonOpensTheMerchantWhoSellsRenewsAndLeadsOn) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    enterQuietTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    ASSERT_TRUE(driver.tap("openMallBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return merchant(driver) && merchant(driver)->getSlot(0); }));
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    EXPECT_TRUE(picks::hud(driver)->getIsHidingAll());
    const auto asked = sent<pb::NumCmdObj>(stage, pb::CmdTypeShopShow);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].numvalue(), -1);
    driver.step(15);
    expectWaresOnly(driver);
    // The fixed offers' buttons stand inside their background's border (3 points), and the ruby is red, apart from
    // the blue gems of the currency.
    for (std::size_t place : {6u, 7u, 8u}) {
        const CCBItemIcon* offer = merchant(driver)->getSlot(place);
        ASSERT_TRUE(offer->getOfferBackground()->isVisible()) << place;
        const engine::Rect button = worldBox(offer->getBuyButton());
        const engine::Rect frame = worldBox(offer->getOfferBackground());
        EXPECT_GE(button.minY(), frame.minY() + 3) << place;
        EXPECT_GE(button.minX(), frame.minX() + 3) << place;
        EXPECT_LE(button.maxX(), frame.maxX() - 3) << place;
    }
    const CCBItemIcon* ruby = merchant(driver)->getSlot(1);
    ASSERT_EQ(ruby->getItem()->itemId, 7101);
    const engine::Ref<engine::Image> frame = driver.capture();
    ASSERT_TRUE(frame);
    const auto [red, blue] = redAndBlue(*frame, worldBox(ruby->getIcon()));
    EXPECT_GT(red, blue) << "red " << red << ", blue " << blue;

    CCBItemIcon* first = merchant(driver)->getSlot(0);
    ASSERT_EQ(first->getItem()->itemId, 7001);
    picks::tapNode(driver, first->getBuyButton());
    ASSERT_TRUE(awaitReply(driver, [&] { return !first->getBuyButton()->isVisible(); }));
    const auto bought = sent<pb::ObjData>(stage, pb::CmdTypeBuyItem);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].id(), -1);
    EXPECT_EQ(bought[0].index(), 0);
    EXPECT_TRUE(purchases().empty()) << "a coin purchase is no gem spend";
    // The sold mark takes the button's place, dark enough on the slot's light face to read.
    const engine::Label* sold = first->getSoldMark();
    EXPECT_TRUE(sold->isVisible());
    const engine::Color3B ink = sold->getColor();
    const engine::Color4B face = uitest::middleOf("ccb/ccbResources/shop/shop_slot.png");
    EXPECT_GE(uitest::contrast(uitest::luminance(ink.r, ink.g, ink.b), uitest::luminance(face.r, face.g, face.b)), 4.5);
    driver.step(kFps * 3);
    ASSERT_TRUE(entryscreens::shoot(driver, "mystery-shop.png"));

    ASSERT_TRUE(driver.tap("refreshButton"));
    answerYes(driver);
    ASSERT_TRUE(awaitReply(driver, [&] {
        return merchant(driver) && merchant(driver)->getSlot(0)->getItem()->itemId == 2001 && !ViewHelper::isLoading();
    }));
    expectWaresOnly(driver);
    EXPECT_EQ(townjourney::receivedAmong(
                  stage, {pb::CmdTypeShopShow, pb::CmdTypeRefreshUseMoney, pb::CmdTypeRefreshUse, pb::CmdTypeBuyItem}),
              (std::vector<int>{pb::CmdTypeShopShow, pb::CmdTypeBuyItem, pb::CmdTypeRefreshUseMoney,
                                pb::CmdTypeRefreshUse, pb::CmdTypeShopShow}));
    ASSERT_EQ(purchases().size(), 1u);
    EXPECT_EQ(purchases()[0].arguments.front(), "shop refresh");
    EXPECT_EQ(purchases()[0].arguments.back(), "20.00");

    CCBItemIcon* seventh = merchant(driver)->getSlot(6);
    ASSERT_EQ(seventh->getItem()->itemId, CCBItemIcon::kOfferAlchemy);
    // Every shop reply hides the HUD again, whose slide holds the touch cover a moment.
    ASSERT_TRUE(
        awaitReply(driver, [&] { return driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr; }));
    picks::tapNode(driver, seventh->getBuyButton());
    ASSERT_TRUE(awaitReply(driver, [&] { return alchemy(driver) && alchemy(driver)->getStatus(); }))
        << townjourney::describeScreen(driver) << (merchant(driver) ? " merchant open" : " merchant gone");
    EXPECT_EQ(merchant(driver), nullptr);
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    driver.step(10);
    awaitNoCover(driver);
    ASSERT_TRUE(driver.tap("alchemyBtn"));
    answerYes(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return alchemy(driver)->getStatus()->todaytimes() == 1; }))
        << townjourney::describeScreen(driver) << " alchemies sent: " << stage.received(pb::CmdTypeAlchemyDo);
    EXPECT_EQ(stage.received(pb::CmdTypeAlchemyDo), 1u);
    driver.step(10);
    ASSERT_TRUE(driver.tap("closeButton"));
    closedBackToTheHud(driver);
    townjourney::endSession();
}

CCBPopupNormalShop* smithShop(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupNormalShop>(driver, CCBPopupNormalShop::kTownTag);
}

// Mara's shop row opens her shop (1014 for shop 5); a purchase names shop 5 and is toasted; back brings the HUD.
TEST(SpendingJourney, MarasShopSellsForItsOwnShopAndBackRestoresTheHud) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    enterQuietTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    ASSERT_TRUE(picks::tapNpc(driver, kMara));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    driver.step(20);
    MissionDialogCell* row = nullptr;
    for (const auto& view : picks::missionDialog(driver)->getRowViews())
        if (view->getButtonTag() == -1) row = view.get();
    ASSERT_NE(row, nullptr) << townjourney::describeScreen(driver);
    driver.tapAt(row->convertToWorldSpace({row->getContentSize().width / 2, row->getContentSize().height / 2}));
    ASSERT_TRUE(awaitReply(driver, [&] { return smithShop(driver) && !ViewHelper::isLoading(); }));
    EXPECT_TRUE(picks::hud(driver)->getIsHidingAll());
    const auto asked = sent<pb::NumCmdObj>(stage, pb::CmdTypeShopShow);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].numvalue(), 5);
    ASSERT_EQ(smithShop(driver)->getTable()->getRowCount(), 4);
    driver.step(15);
    // The header is the legend of the rows' two prices.
    EXPECT_TRUE(driver.hasText("Gem prices") && driver.hasText("Coin prices"));
    ASSERT_TRUE(entryscreens::shoot(driver, "npc-shop.png"));

    ASSERT_TRUE(driver.tap("buyButton"));
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeBuyItem) == 1 && !ViewHelper::isLoading(); }));
    driver.step(3);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, CCBPopupNormalShop::kBoughtText));
    const auto bought = sent<pb::ObjData>(stage, pb::CmdTypeBuyItem);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].id(), 5);

    ASSERT_TRUE(driver.tap("backButton"));
    closedBackToTheHud(driver);
    EXPECT_EQ(smithShop(driver), nullptr);
    townjourney::endSession();
}

// A tap at a share of the slider's track; its groove, where the knob may rest, runs between the slider's lowest
// and highest allowed values.
void slideTo(journey::Driver& driver, const engine::Slider* slider, float share) {
    const engine::Size size = slider->getContentSize();
    driver.tapAt(slider->convertToWorldSpace({size.width * share, size.height / 2}));
    driver.step(3);
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The leader head opens the player's information. Music towards off, sound and the crowd set at the middle (sound
// snaps to off, the crowd stays at half), and the close reloads the town, the crowd having changed. The settings
// popup, which no bar shows, logs out to the title (1002). A second start of the game reads the saved settings
// before any music: the music stays silent.
TEST(SpendingJourney, SettingsFromTheLeaderHeadSurviveARestartAndQuitReachesTheTitle) {
    entrytest::EntryStage stage;
    std::string saved;
    {
        journey::Driver driver(stage, entryscreens::sampleAssets());
        enterQuietTown(driver);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // As an earlier session left it: every other player shown.
        SettingMgr::instance()->mShowOtherPlayer = SettingMgr::kShowMost;

        CCBVillage* hud = picks::hud(driver);
        CCBTeamIcon* head = nullptr;
        for (const auto& child : hud->getButtonView()->getChildren())
            if (!head) head = dynamic_cast<CCBTeamIcon*>(child.get());
        std::function<void(engine::Node*)> findHead = [&](engine::Node* node) {
            for (const auto& child : node->getChildren()) {
                if (!head) head = dynamic_cast<CCBTeamIcon*>(child.get());
                findHead(child.get());
            }
        };
        if (!head) findHead(hud);
        ASSERT_NE(head, nullptr);
        driver.tapAt(head->convertToWorldSpace({62, 68}));
        ASSERT_TRUE(driver.awaitNode("registBtn", kFps) || driver.find("teamPower1") != nullptr)
            << townjourney::describeScreen(driver);
        CCBPopupUserInfo* info = nullptr;
        std::function<void(engine::Node*)> findInfo = [&](engine::Node* node) {
            for (const auto& child : node->getChildren()) {
                if (!info) info = dynamic_cast<CCBPopupUserInfo*>(child.get());
                findInfo(child.get());
            }
        };
        findInfo(hud);
        ASSERT_NE(info, nullptr);
        EXPECT_FALSE(hud->getIsHidingAll()) << "the information opens over the HUD as it stands";
        driver.step(15);
        ASSERT_TRUE(entryscreens::shoot(driver, "user-info.png"));

        const SettingSliders& sliders = info->getSliders();
        slideTo(driver, sliders.getSlider(SettingSliders::kMusic), 0.65f);
        EXPECT_FALSE(SettingMgr::instance()->isMusicOn());
        EXPECT_EQ(SoundManager::instance()->getMusicVolume(), 0.0f);
        slideTo(driver, sliders.getSlider(SettingSliders::kSound), 0.5f);
        EXPECT_EQ(sliders.getSlider(SettingSliders::kSound)->getValue(), SettingSliders::kSwitchHigh);
        EXPECT_FALSE(SettingMgr::instance()->isSoundOn());
        slideTo(driver, sliders.getSlider(SettingSliders::kOther), 0.5f);
        EXPECT_EQ(SettingMgr::instance()->mShowOtherPlayer, SettingMgr::kShowHalf);

        VillageScene* before = picks::town(driver);
        ASSERT_TRUE(driver.tap("closeButton"));
        ASSERT_TRUE(awaitReply(driver, [&] { return picks::town(driver) && picks::town(driver) != before; }));
        ASSERT_TRUE(awaitReply(driver, [&] { return townIsQuiet(driver); }));
        engine::UserDefaults& defaults = engine::UserDefaults::instance();
        EXPECT_EQ(defaults.getFloat(SettingMgr::kMusicKey, -1), 0.0f);
        EXPECT_EQ(defaults.getFloat(SettingMgr::kSoundKey, -1), 0.0f);
        EXPECT_EQ(defaults.getInt(SettingMgr::kShowOtherPlayerKey, -1), 1);

        GuideMgr::instance().closeGuide();
        picks::hud(driver)->handleActionByTag(CCBVillage::TAG_SETTINGS);
        ASSERT_TRUE(driver.awaitNode("quitBtn", kFps));
        driver.step(15);
        ASSERT_TRUE(entryscreens::shoot(driver, "settings.png"));
        ASSERT_TRUE(driver.tap("quitBtn"));
        answerYes(driver);
        ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; }));
        EXPECT_EQ(stage.received(pb::CmdTypeLogout), 1u);
        saved = readAll(defaults.filePath());
        townjourney::endSession();
    }
    ASSERT_NE(saved.find(SettingMgr::kMusicKey), std::string::npos);

    // The next start of the process: its defaults are read from the file again.
    SettingMgr::instance()->mBgmVolume = 1.0f;
    journey::Driver second(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(second.started()) << second.error();
    {
        std::ofstream out(engine::UserDefaults::instance().filePath());
        out << saved;
    }
    engine::UserDefaults::instance().load();
    ASSERT_TRUE(awaitReply(second, [&] { return dynamic_cast<TitleScene*>(second.runningScene()) != nullptr; }));
    EXPECT_FALSE(SettingMgr::instance()->isMusicOn());
    EXPECT_EQ(SettingMgr::instance()->mShowOtherPlayer, SettingMgr::kShowHalf);
    EXPECT_EQ(SoundManager::instance()->getMusicVolume(), 0.0f);
    townjourney::endSession();
}

}  // namespace
