#include <gtest/gtest.h>

#include <string>

#include "ccb/bag/CCBBagHead.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/village/VillageScene.h"
#include "entry/RegisterUserScene.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "fight/GameScene.h"
#include "host/Analytics.h"
#include "journeys/LuckyBoxSteps.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "player/UserData.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "story/OpeningStoryScene.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;
using entryscreens::shoot;
using luckyjourney::sectionOf;
using tutorialroad::follow;
using tutorialroad::step;

constexpr int kFps = 30;
constexpr int kCaptainIlse = 503;
// The second section of the captain's list, where the tutorial's second chapter pointer lands: the training field
// stays first once won.
constexpr int kMeadowPath = 101;
constexpr int kPubHero = 11;
constexpr int kDrawnHero = 2;
constexpr const char* kShots = "tutorial-road-";

std::string shot(const char* name) { return std::string(kShots) + name; }

// The title as it first shows, the account login over it closed, the guest login and the server pick.
void startAsAGuest(journey::Driver& driver) {
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; }));
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("backBtn") != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(shoot(driver, shot("title-login.png")));
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("backBtn") == nullptr; }));
    driver.step(10);
    ASSERT_TRUE(shoot(driver, shot("title.png")));
    ASSERT_TRUE(driver.tap("tloginBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("bt_cell") != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(shoot(driver, shot("servers.png")));
    ASSERT_TRUE(driver.tap("bt_cell"));
}

// The registration as a player meets it: the tip, a tap, the hero and the drawn name; then the opening until its
// skip button shows, and the skip into the town.
void registerAndSkipTheOpening(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<RegisterUserScene*>(driver.runningScene()) != nullptr; }));
    driver.step(30);
    ASSERT_TRUE(shoot(driver, shot("registration.png")));
    ASSERT_TRUE(driver.tap("bt_full_screen"));
    ASSERT_TRUE(driver.tap("bt_man"));
    driver.step(10);
    ASSERT_TRUE(shoot(driver, shot("registration-hero.png")));
    ASSERT_TRUE(driver.tap("bt_reg_begin"));
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<OpeningStoryScene*>(driver.runningScene()) != nullptr; }));
    ASSERT_TRUE(driver.awaitNode("skipBtn", kFps * 20));
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot("opening.png")));
    ASSERT_TRUE(driver.tap("skipBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::town(driver) != nullptr; }));
}

// After the training field: the captain's chapter select points at Meadow Path, its info at the team, and the
// team, which has no third hero yet, sends the player to the town's draw button.
void fromTheMeadowPathToTheDrawButton(journey::Driver& driver) {
    ASSERT_TRUE(picks::tapNpc(driver, kCaptainIlse));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::chapters(driver) && !ViewHelper::isLoading(); }));
    follow(driver, GUIDE_STEP_CHAPTER_BUTTON_AGAIN, nullptr, GUIDE_STEP_CHAPTER_FIGHT_AGAIN, shot("meadow-path.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(picks::sectionInfo(driver), nullptr);
    EXPECT_EQ(picks::sectionInfo(driver)->getSection().sectionid(), kMeadowPath);
    driver.step(kFps);
    const auto* start = dynamic_cast<const engine::Button*>(driver.find("button"));
    ASSERT_NE(start, nullptr);
    tutorialroad::expectTheHandLeaves(driver, start->getTitleLabel(), "the start button's title");
    follow(driver, GUIDE_STEP_CHAPTER_FIGHT_AGAIN, "button", GUIDE_STEP_DRAW_BUTTON, shot("meadow-path-info.png"));
}

// With the draw's new hero in the roster, the Meadow Path's team points at the unlock of its third slot, then at
// the unlock's confirm; the unlocked slot is to take the drawn hero, the list's third card after the player's and
// the pub's heroes, the second row's first, under the pointer.
void unlockTheThirdSlot(journey::Driver& driver) {
    ASSERT_TRUE(picks::tapNpc(driver, kCaptainIlse));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::chapters(driver) && !ViewHelper::isLoading(); }));
    follow(driver, GUIDE_STEP_CHAPTER_BUTTON_AGAIN, nullptr, GUIDE_STEP_CHAPTER_FIGHT_AGAIN,
           shot("meadow-path-again.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    follow(driver, GUIDE_STEP_CHAPTER_FIGHT_AGAIN, "button", GUIDE_STEP_TEAM_UNLOCK_3,
           shot("meadow-path-info-again.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    auto* team = picks::popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer);
    ASSERT_NE(team, nullptr);
    driver.step(20);
    tutorialroad::tapThePointerOn(driver, GUIDE_STEP_TEAM_UNLOCK_3, team->getChildByTag(1003),
                                  shot("team-third-slot.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return step() == GUIDE_STEP_TEAM_CONFIRM_3; }, kFps));
    driver.step(20);
    tutorialroad::tapThePointer(driver, GUIDE_STEP_TEAM_CONFIRM_3, "confirmYes", shot("team-unlock-confirm.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_TEAM_SLOT_3; }));
    EXPECT_TRUE(UserData::instance()->isUnlockPoint(3));
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot("team-third-card.png")));
    const engine::Point at = tutorialroad::pointer();
    ASSERT_NE(team->getCard(kDrawnHero), nullptr);
    EXPECT_EQ(team->getListItem(kDrawnHero)->getPosition().x, 0);
    EXPECT_EQ(team->getListItem(kDrawnHero)->getPosition().y,
              team->getListItem(kPubHero)->getPosition().y - CCBPopupSelectPlayer::kCardStep);
    EXPECT_TRUE(tutorialroad::worldBox(team->getCard(kDrawnHero)).contains(at));
    EXPECT_EQ(team->getTeam().get(2), kPubHero);
}

// The draw button's tip "Draw for hero fragments.": the boxes open, the chests' card turns, their first box is
// drawn, the reveal is confirmed and back closes the screen.
void drawByThePointers(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return tutorialroad::townAtRest(driver); }));
    tutorialroad::tapThePointer(driver, GUIDE_STEP_DRAW_BUTTON, "openChestBtn", shot("draw-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        CCBFragmentGetView* screen = luckyjourney::drawScreen(driver);
        return screen && screen->getCards().size() == 2 && !ViewHelper::isLoading();
    }));
    driver.step(20);
    CCBFragmentGetView* screen = luckyjourney::drawScreen(driver);
    CCBFragmentCard* chests = screen->getCards()[1];
    tutorialroad::tapThePointerOn(driver, GUIDE_STEP_DRAW_CARD_FOURTH, chests->getCheckButton(), shot("draw-card.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return step() == GUIDE_STEP_DRAW_OPEN_FOURTH && !screen->getIsAnimating(); }, kFps));
    tutorialroad::tapThePointerOn(driver, GUIDE_STEP_DRAW_OPEN_FOURTH, sectionOf(screen, 3)->getCheckButton(),
                                  shot("draw-box.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return screen->getRewardView() != nullptr; }));
    luckyjourney::confirmEveryCard(driver, (std::string(kShots) + "draw-reveal.png").c_str());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return step() == GUIDE_STEP_DRAW_CLOSE; }, kFps));
    tutorialroad::tapThePointer(driver, GUIDE_STEP_DRAW_CLOSE, "backButton", shot("draw-back.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return luckyjourney::drawScreen(driver) == nullptr; }, kFps * 2));
}

// A new guest from the title through the tutorial by taps on the town's own controls only: the registration and the
// opening, the elder's talk, the first mission, the training field's team, which sends him to the pub's lesson for
// a second hero, the training field's team again, whose second slot is unlocked for that hero, and the fight; the
// captain's Meadow Path and its team, the draw button's tip and the draw, and the Meadow Path's team again, whose
// third slot is unlocked for the drawn hero. Every screen on the road is saved.
TEST(WholeTutorialRoadJourney, ANewGuestPlaysTheTutorialPastTheDrawByTheTownsOwnControls) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, entryscreens::sampleAssets());
    GuideMgr::instance().resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();
    host::AnalyticsRecorder::clear();
    startAsAGuest(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    registerAndSkipTheOpening(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::followTheRoadIntoTheTrainingFieldAndBack(driver, kShots);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    fromTheMeadowPathToTheDrawButton(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    drawByThePointers(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    ASSERT_TRUE(shoot(driver, shot("after-the-draw.png")));
    luckyjourney::expectTheTownWalks(driver);
    driver.step(kFps * 3);
    unlockTheThirdSlot(driver);
    townjourney::endSession();
}

}  // namespace
