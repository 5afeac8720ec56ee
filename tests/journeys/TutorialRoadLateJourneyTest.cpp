#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SampleCities.h"
#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/friend/CCBPopupFriendGive.h"
#include "ccb/runnings/CCBRunnings.h"
#include "ccb/runnings/RunningsScene.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;
using entryscreens::shoot;
using tutorialroad::barsQuiet;
using tutorialroad::enterSaved;
using tutorialroad::errandUpToTheStep;
using tutorialroad::step;
using tutorialroad::tapTheFingertip;

constexpr int kFps = 30;
constexpr int kEmberhold = samplecities::kEmberhold;
constexpr int kForgemasterHale = samplecities::kForgemasterHale;
constexpr int kTinkerOdo = samplecities::kTinkerOdo;
constexpr int kAshInTheSprings = samplecities::kAshInTheSprings;
constexpr int kTheSpringsMended = samplecities::kTheSpringsMended;
// The team's levels as the road climbs: Emberhold's errands leave it at the pub's level with the errands' experience,
// the tinker's springs carry it to the board game's level and the forgemaster's thanks to the friends'.
constexpr int kLevelAfterTheShop = 3;
constexpr int kExperienceAfterTheShop = 80;
constexpr int kThirdLevelExperience = 400;
constexpr int kBoardGameLevel = 4;
constexpr int kFourthLevelExperience = 800;
constexpr int kFriendsLevel = 5;
// The friend the friends' lesson adds by name: the tutorial's speaker, whose account the server keeps.
constexpr const char* kTutorialFriendName = "Elder Bram";
constexpr const char* kShots = "tutorial-road-late-";

std::string shot(const char* name) { return std::string(kShots) + name; }

CCBRunnings* board(const journey::Driver& driver) {
    auto* scene = dynamic_cast<RunningsScene*>(driver.runningScene());
    return scene ? scene->getRunningsView() : nullptr;
}

// From the town after the tinker's springs: the board game's new button, the daily tips' button it points at, the
// board's row of the tips, the board's dice and the mission the throw lands on, whose button sends the player back to
// the town and into the chapters the mission asks for, closed again.
void playTheBoardGame(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return entryscreens::toastTexts(driver).empty(); }));
    tapTheFingertip(driver, GUIDE_STEP_RUNNINGS_BUTTON, driver.find("dailyBtn"), shot("board-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_RUNNINGS_START && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    tapTheFingertip(driver, GUIDE_STEP_RUNNINGS_START, driver.find("bigMapBut"), shot("board-tips.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return board(driver) != nullptr && step() == GUIDE_STEP_RUNNINGS_DICE; }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading(); }));
    driver.step(20);
    tapTheFingertip(driver, GUIDE_STEP_RUNNINGS_DICE, driver.find("throwButton"), shot("board-dice.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_RUNNINGS_MISSION && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(kFps);
    // The fingertip stands on Go, and the hand leaves Give up beside it free.
    tutorialroad::expectTheHandLeaves(driver, board(driver)->getCancelButton(), "Give up");
    tapTheFingertip(driver, GUIDE_STEP_RUNNINGS_MISSION, board(driver)->getDoButton(), shot("board-mission.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Below the equipment's level the throw's mission is the chapters': the town opens them, and the lesson ends
    // with no step left pending for them to start.
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::chapters(driver) != nullptr && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    EXPECT_EQ(Village::instance()->getVillageId(), kEmberhold);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    EXPECT_EQ(GuideMgr::instance().mNextStep, GUIDE_STEP_NONE);
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot("board-mission-chapters.png")));
    townjourney::closePopups(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return tutorialroad::townAtRest(driver) && barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
}

// The last visible node of that name in drawing order: the topmost of the popups that share it.
const engine::Node* topmostNamed(engine::Node* node, const std::string& name) {
    if (!node || !node->isVisible()) return nullptr;
    const engine::Node* found = node->getName() == name ? node : nullptr;
    for (const auto& child : node->getChildren())
        if (const engine::Node* inner = topmostNamed(child.get(), name)) found = inner;
    return found;
}

// From the town after the forgemaster's thanks: the friends' button, the window's introduction, the add-by-name
// button and the tutorial's name confirmed, the new friend's give-life button, the free gift and the gift popup
// closed, which ends the lesson; each taken where its hand's fingertip is drawn.
void playTheFriends(journey::Driver& driver) {
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    tapTheFingertip(driver, GUIDE_STEP_FRIEND_BUTTON, bars->getBarButton(CCBVillageButtonView::SITE_FRIENDS),
                    shot("friends-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_FRIEND_INTRO && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot("friends-intro.png")));
    driver.tapAt({533, 320});
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_FRIEND_ADD; }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    tapTheFingertip(driver, GUIDE_STEP_FRIEND_ADD, driver.find("inputAddFriend"), shot("friends-add.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_FRIEND_LIST; }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    tapTheFingertip(driver, GUIDE_STEP_FRIEND_LIST, driver.find("yesButton"), shot("friends-add-name.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_FRIEND_LIFE && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    // The name the tutorial filled in is a friend now, listed first and chosen, so that the life goes to him.
    const CCBPopupFriend* friends = picks::popupOf<CCBPopupFriend>(driver, CCBPopupFriend::kTownTag);
    ASSERT_NE(friends, nullptr);
    ASSERT_FALSE(friends->getRecords().empty());
    EXPECT_EQ(friends->getRecords().front()->name, kTutorialFriendName);
    EXPECT_EQ(friends->getSelectedPlayerId(), friends->getRecords().front()->playerId);
    tapTheFingertip(driver, GUIDE_STEP_FRIEND_LIFE, driver.find("actionBut2"), shot("friends-life.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_FRIEND_GIFT; }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    tapTheFingertip(driver, GUIDE_STEP_FRIEND_GIFT, driver.find("but1"), shot("friends-gift.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_FRIEND_GIFT_CLOSE && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    tapTheFingertip(driver, GUIDE_STEP_FRIEND_GIFT_CLOSE, topmostNamed(driver.runningScene(), "closeButton"),
                    shot("friends-gift-close.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_NONE && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot("friends-after.png")));
    // The window goes on working after the lesson: its close button leads back to the town.
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::popupOf<CCBPopupFriend>(driver, CCBPopupFriend::kTownTag) == nullptr &&
               tutorialroad::townAtRest(driver);
    })) << townjourney::describeScreen(driver);
}

// From the state the shop's introduction leaves, saved and logged into again: the forgemaster's errand to the tinker
// raises the team to the board game's level; the new button's lesson leads through the daily tips into the board
// game, its throw and the mission it lands on, each by its pointer, and back to Emberhold with no step running.
TEST(WholeTutorialRoadLate, TheTinkersSpringsOpenTheBoardGameAndItsLesson) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    enterSaved(stage, driver,
               {kLevelAfterTheShop, kExperienceAfterTheShop, kThirdLevelExperience, samplecities::kTheValveDelivered,
                kAshInTheSprings});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver->step(kFps);
    ASSERT_TRUE(shoot(*driver, shot("emberhold.png")));
    errandUpToTheStep(*driver, kForgemasterHale, kTinkerOdo, kAshInTheSprings, kBoardGameLevel,
                      GUIDE_STEP_RUNNINGS_BUTTON, shot("springs"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheBoardGame(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeRunningShow, pb::CmdTypeRunningDice}),
              (std::vector<int>{pb::CmdTypeRunningShow, pb::CmdTypeRunningDice}));
    townjourney::endSession();
}

// From the state the board game's lesson leaves, saved and logged into again: the tinker's errand back to the
// forgemaster raises the team to the friends' level; the friends' lesson adds the tutorial's friend by name, gives him
// the free life and closes the gift popup, each by its pointer, and the window closes to the town with no step
// running.
TEST(WholeTutorialRoadLate, TheForgemastersThanksOpenTheFriendsAndTheirLesson) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    enterSaved(stage, driver, {kBoardGameLevel, 0, kFourthLevelExperience, kAshInTheSprings, kTheSpringsMended});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    errandUpToTheStep(*driver, kTinkerOdo, kForgemasterHale, kTheSpringsMended, kFriendsLevel, GUIDE_STEP_FRIEND_BUTTON,
                      shot("springs-mended"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheFriends(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeAddFriendByName, pb::CmdTypeDonateLife}),
              (std::vector<int>{pb::CmdTypeAddFriendByName, pb::CmdTypeDonateLife}));
    EXPECT_TRUE(townjourney::sentGuideEvent("Step_037=添加好友教程完成"));
    townjourney::endSession();
}

}  // namespace
