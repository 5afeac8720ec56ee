#include <gtest/gtest.h>

#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "scene/LayerColor.h"
#include "standin/ServerControl.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

// Captain Ilse of the sample town leads to its chapters.
constexpr int kCaptainIlse = 503;
constexpr int kMeadowPath = 101;

using picks::chapters;
using picks::popupOf;
using picks::sectionInfo;
using picks::town;

CCBPopupFastBattle* sweep(journey::Driver& driver) {
    return popupOf<CCBPopupFastBattle>(driver, VillageScene::kTagFastBattle);
}

// A tap on the captain where the camera shows him; the walk there opens the chapter select.
// The first city's uncleared sections start the chapter tutorial, which holds the popup's other buttons: these
// journeys switch the tutorial off first, as the developer switch of the title screen does.
void walkToTheCaptain(journey::Driver& driver) {
    GuideMgr::instance().closeGuide();
    ASSERT_TRUE(picks::openChapterSelect(driver, kCaptainIlse));
}

void refuseNext(entrytest::EntryStage& stage, int cmd, const char* msg) {
    standin::ReplyFault fault;
    fault.kind = standin::ReplyFault::Kind::Refuse;
    fault.code = pb::CODE_ERROR_9997;
    fault.msg = msg;
    stage.server.control().addFault(cmd, fault);
}

// From the town to the captain, whose chapter select shows Brightwater's seven sections; Meadow Path, cleared with
// an S after the training field, opens its section info, which closes again; the chapter select closes with its back
// button.
TEST(ChapterSelectJourney, TheCaptainOpensTheChaptersAndASectionsInfo) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(30);
    walkToTheCaptain(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CCBPopupSelectChapter* select = chapters(driver);
    EXPECT_EQ(select->getChapterInfo().section_size(), 7);
    EXPECT_EQ(select->getPageCount(), 2);
    EXPECT_TRUE(driver.hasText("Brightwater Road"));
    EXPECT_TRUE(driver.hasText("Meadow Path"));
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-select.png"));

    ASSERT_TRUE(picks::tapSection(driver, kMeadowPath));
    ASSERT_TRUE(awaitReply(driver, [&] { return sectionInfo(driver) != nullptr; }));
    driver.step(20);
    EXPECT_EQ(sectionInfo(driver)->getSection().sectionid(), kMeadowPath);
    {
        // The energy line stands clear above the hint, whose text starts at the top of its frame.
        constexpr float kGap = 10;
        const engine::Node* energy = sectionInfo(driver)->getEnergyLabel();
        const engine::Node* frame = sectionInfo(driver)->getTextFrame();
        const float energyBottom = energy->convertToWorldSpace({0, 0}).y;
        const float hintTop = frame->convertToWorldSpace({0, frame->getContentSize().height}).y;
        EXPECT_GE(energyBottom - hintTop, kGap) << "energy at " << energyBottom << ", hint from " << hintTop;
    }
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-section-info.png"));
    ASSERT_TRUE(driver.tap("closeBut"));
    driver.await([&] { return sectionInfo(driver) == nullptr; }, 60);
    EXPECT_EQ(sectionInfo(driver), nullptr);

    // The next page holds the sixth and seventh sections.
    ASSERT_TRUE(driver.tap("nextPageBtn"));
    driver.step(40);
    EXPECT_EQ(chapters(driver)->getPageScrollView()->getCurPage(), 1);
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-select-page2.png"));
    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return chapters(driver) == nullptr; }));
    townjourney::endSession();
}

// A sweep of Meadow Path, cleared: the stand-in plays its round at once, the log shows it and the totals,
// the energy and the coins agree with what the round paid.
TEST(ChapterSelectJourney, ASweepWhoseTotalsAddUp) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(30);
    walkToTheCaptain(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const int coins = UserData::instance()->status().coin;
    const int energy = UserData::instance()->getTotalEnergy();

    ASSERT_TRUE(picks::tapSection(driver, kMeadowPath, true));
    ASSERT_TRUE(awaitReply(driver, [&] { return sweep(driver) != nullptr && !ViewHelper::isLoading(); }));
    driver.step(20);
    EXPECT_EQ(chapters(driver), nullptr);
    EXPECT_TRUE(driver.hasText("Meadow Path"));
    EXPECT_TRUE(driver.hasText("3"));
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-sweep.png"));
    // The box of selling the drops at once ticks and unticks, and the sweep then keeps its drops.
    const auto* sellBox = dynamic_cast<engine::Button*>(driver.find("sellAllButton"));
    ASSERT_NE(sellBox, nullptr);
    const auto shownBox = [&] { return sellBox->getBackgroundForState(sellBox->getState()); };
    const engine::Node* emptyBox = shownBox();
    for (const bool ticked : {true, false}) {
        ASSERT_TRUE(driver.tap("sellAllButton"));
        driver.step(10);
        EXPECT_EQ(sweep(driver)->isSellAllItem(), ticked);
        EXPECT_EQ(shownBox() != emptyBox, ticked);
        if (ticked) {
            ASSERT_TRUE(entryscreens::shoot(driver, "chapter-sweep-sell.png"));
        }
    }

    ASSERT_TRUE(driver.tap("startButton2"));
    ASSERT_TRUE(awaitReply(driver, [&] { return sweep(driver)->getResultLayer()->getChildren().size() == 1; }));
    driver.await([&] { return !sweep(driver)->isShowingResults(); }, 160);
    EXPECT_FALSE(sweep(driver)->isShowingResults());
    // One round of Meadow Path: 40 coins, 10 team experience, 2 energy and one of the three sweep cards.
    EXPECT_EQ(sweep(driver)->getTotalCoin(), 40);
    EXPECT_EQ(sweep(driver)->getTotalExp(), 10);
    EXPECT_EQ(UserData::instance()->status().coin, coins + 40);
    EXPECT_EQ(UserData::instance()->getTotalEnergy(), energy - 2);
    EXPECT_EQ(sweep(driver)->getFastCardInfo()->num(), 2);
    EXPECT_FALSE(sweep(driver)->isRunning());
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-sweep-done.png"));
    EXPECT_EQ(
        townjourney::receivedAmong(
            stage, {pb::CmdTypeFastCardCount, pb::CmdTypeFastBattleOnTimer, pb::CmdTypeFastBattleOnTimerCheck}),
        (std::vector<int>{pb::CmdTypeFastCardCount, pb::CmdTypeFastBattleOnTimer, pb::CmdTypeFastBattleOnTimerCheck}));

    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return sweep(driver) == nullptr; }));
    townjourney::endSession();
}

// At VIP 3 with eleven sweep cards the ten-round start sweeps Meadow Path ten times, and the log numbers the rounds of
// that sweep from 1 to 10; the next sweep is a log of its own, whose one round is its first.
TEST(ChapterSelectJourney, ATenRoundSweepNumbersItsRounds) {
    entrytest::EntryStage stage;
    {
        journey::Driver first(stage, entryscreens::sampleAssets());
        townjourney::enterTown(first);
        townjourney::endSession();
    }
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(townjourney::changeRole(stage, [](standin::world::Role& role) {
        role.status.set_viplevel(3);
        role.fastCards = 11;
    }));
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(30);
    walkToTheCaptain(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(picks::tapSection(driver, kMeadowPath, true));
    ASSERT_TRUE(awaitReply(driver, [&] { return sweep(driver) != nullptr && !ViewHelper::isLoading(); }));
    driver.step(20);
    ASSERT_TRUE(sweep(driver)->getStartButton(1)->isVisible());

    const auto logged = [&] {
        std::vector<std::string> texts;
        for (const auto& child : sweep(driver)->getResultLayer()->getChildren())
            if (const auto* entry = dynamic_cast<const ZNTextView*>(child.get())) texts.push_back(entry->getText());
        return texts;
    };
    const auto sweepAndWait = [&](const char* button, std::size_t rounds) {
        ASSERT_TRUE(driver.tap(button));
        ASSERT_TRUE(awaitReply(driver, [&] { return logged().size() == rounds; }));
        driver.await([&] { return !sweep(driver)->isShowingResults(); }, 160);
    };
    sweepAndWait("startButton1", 10);
    const std::vector<std::string> ten = logged();
    for (std::size_t k = 0; k < ten.size(); ++k) {
        const std::string round = "Round " + std::to_string(k + 1) + "  energy ";
        EXPECT_NE(ten[k].find(round), std::string::npos) << ten[k];
    }
    EXPECT_EQ(sweep(driver)->getTotalCoin(), 400);
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-sweep-ten.png"));

    sweepAndWait("startButton2", 1);
    EXPECT_NE(logged().front().find("Round 1  energy "), std::string::npos) << logged().front();
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return sweep(driver) == nullptr; }));
    townjourney::endSession();
}

// Refused replies along the way toast the server's words and leave a way on: a refused chapter list keeps the
// player in town, a refused sweep keeps the sweep popup, whose back button still closes it.
TEST(ChapterSelectJourney, EachRefusalLeavesAWayOut) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(30);
    refuseNext(stage, pb::CmdTypeChapterStatus, "The captain is away");
    town(driver)->openSelectChapterView(Village::instance()->getVillageId(), 1);
    ASSERT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading(); }));
    EXPECT_EQ(chapters(driver), nullptr);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "The captain is away"));

    walkToTheCaptain(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(picks::tapSection(driver, kMeadowPath, true));
    ASSERT_TRUE(awaitReply(driver, [&] { return sweep(driver) != nullptr && !ViewHelper::isLoading(); }));
    driver.step(20);
    refuseNext(stage, pb::CmdTypeFastBattleOnTimer, "The sweep is closed today");
    ASSERT_TRUE(driver.tap("startButton2"));
    ASSERT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading(); }));
    driver.step(5);
    EXPECT_TRUE(entryscreens::hasToastStartingWith(driver, "The sweep is closed today"));
    EXPECT_FALSE(sweep(driver)->isRunning());
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-sweep-refused.png"));
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return sweep(driver) == nullptr; }));
    EXPECT_NE(town(driver), nullptr);
    townjourney::endSession();
}

}  // namespace
