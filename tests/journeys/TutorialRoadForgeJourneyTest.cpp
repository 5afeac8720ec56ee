#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SampleCities.h"
#include "app/startup/GameFlag.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;
using entryscreens::shoot;
using tutorialroad::barsQuiet;
using tutorialroad::enterSaved;
using tutorialroad::errandUpToTheStep;
using tutorialroad::step;
using tutorialroad::tapBesideThePointer;

constexpr int kFps = 30;
constexpr int kForgemasterHale = samplecities::kForgemasterHale;
constexpr int kTinkerOdo = samplecities::kTinkerOdo;
// The team's levels and experience as the forge's errands leave them: the friends' level, then the equipment's and
// the forge's, each errand's experience carrying the team exactly to the next.
constexpr int kFriendsLevel = 5;
constexpr int kFifthLevelExperience = 1600;
constexpr int kErrandExperience = 100;
constexpr const char* kShots = "tutorial-road-forge-";

std::string shot(const std::string& name) { return kShots + name; }

// The step comes while the replies it waits for come in and the screen has come to rest.
void awaitStep(journey::Driver& driver, int expected) {
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == expected && !ViewHelper::isLoading(); }))
        << "at step " << step() << " awaiting " << expected << "; " << townjourney::describeScreen(driver);
    driver.step(20);
}

// The step's pointer, its screenshot and the tap on its target; then the next step, or none.
void tapOn(journey::Driver& driver, int expected, const engine::Node* target, const std::string& name, int next,
           float reach = tutorialroad::kPointerReach) {
    tapBesideThePointer(driver, expected, target, shot(name + ".png"), reach);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitStep(driver, next);
}

// A layout step waits for a tap anywhere: its tips window, and the tap beside it.
void readLayout(journey::Driver& driver, int expected, const std::string& name, int next) {
    ASSERT_EQ(step(), expected);
    driver.step(2 * kFps);
    ASSERT_TRUE(shoot(driver, shot(name + ".png")));
    driver.tapAt({533, 600});
    awaitStep(driver, next);
}

CCBPopupPlayerView* playerView(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupPlayerView>(driver, CCBPopupPlayerView::kTownTag);
}

engine::Button* hudButton(const journey::Driver& driver, int site) {
    return picks::hud(driver)->getButtonView()->getBarButton(site);
}

// The character screen closed by the last step's pointer leaves the town at rest with no step running.
void closeThePlayerView(journey::Driver& driver, const engine::Node* close, const std::string& name) {
    tapBesideThePointer(driver, GUIDE_STEP_PLAYER_VIEW_CLOSE, close, shot(name + ".png"),
                        tutorialroad::kSlantedPointerReach);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(
        driver, [&] { return playerView(driver) == nullptr && tutorialroad::townAtRest(driver) && barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

// From the town after the whetstone: the hero button, the re-roll page's introduction, the single re-roll, its
// question, the new values kept and the result closed; then the character screen's close.
void playThePropertyPoints(journey::Driver& driver) {
    tapOn(driver, GUIDE_STEP_PLAYER_BUTTON, hudButton(driver, CCBVillageButtonView::SITE_PLAYER), "property-button",
          GUIDE_STEP_PROPERTY_INTRO);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readLayout(driver, GUIDE_STEP_PROPERTY_INTRO, "property-intro", GUIDE_STEP_PROPERTY_ADD_POINT);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_PROPERTY_ADD_POINT, driver.find("singleCleanBtn"), "property-reroll",
          GUIDE_STEP_PROPERTY_CONFIRM);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The question declined: the values show again and the lesson points at the re-roll once more.
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kBackName));
    awaitStep(driver, GUIDE_STEP_PROPERTY_ADD_POINT);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(driver.find("propertyLayer")->isVisible());
    tapOn(driver, GUIDE_STEP_PROPERTY_ADD_POINT, driver.find("singleCleanBtn"), "property-reroll-again",
          GUIDE_STEP_PROPERTY_CONFIRM);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_PROPERTY_CONFIRM, driver.find(CCBPopupConfirmView::kYesName), "property-question",
          GUIDE_STEP_PROPERTY_CONFIRM_AGAIN);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_PROPERTY_CONFIRM_AGAIN, driver.find("singleSave"), "property-save",
          GUIDE_STEP_PROPERTY_CLOSE);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_PROPERTY_CLOSE, driver.find("singleClose"), "property-result-close",
          GUIDE_STEP_PLAYER_VIEW_CLOSE, tutorialroad::kSlantedPointerReach);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(driver.find("propertyLayer")->isVisible()) << "the page shows the values kept";
    closeThePlayerView(driver, driver.find("rerollClose"), "property-close");
}

// From the town after the cracked stone: the hero button, the grade page's introduction, the grade raised, the card
// flipped to its bonuses; then the character screen's close.
void playTheGrade(journey::Driver& driver) {
    tapOn(driver, GUIDE_STEP_PLAYER_BUTTON_GRADE, hudButton(driver, CCBVillageButtonView::SITE_PLAYER), "grade-button",
          GUIDE_STEP_GRADE_INTRO);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readLayout(driver, GUIDE_STEP_GRADE_INTRO, "grade-intro", GUIDE_STEP_GRADE_STARS);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_GRADE_STARS, driver.find("gradeButton"), "grade-raise", GUIDE_STEP_GRADE_CHANGE);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(kFps);
    tapOn(driver, GUIDE_STEP_GRADE_CHANGE, driver.find("frontLayer"), "grade-card", GUIDE_STEP_PLAYER_VIEW_CLOSE,
          tutorialroad::kSlantedPointerReach);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(kFps);
    closeThePlayerView(driver, driver.find("gradeClose"), "grade-close");
}

// From the state the friends' lesson leaves, saved and logged into again: the forgemaster's whetstone, handed in to
// the tinker, opens the single re-roll and its lesson, played by its pointers to the character screen's close.
TEST(WholeTutorialRoadForge, TheWhetstoneOpensThePropertyPointsAndTheirLesson) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    enterSaved(stage, driver,
               {kFriendsLevel, 0, kFifthLevelExperience, samplecities::kTheSpringsMended, samplecities::kTheWhetstone});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // A player who ticked "Don't remind me" at an earlier re-roll: the lesson's re-roll asks all the same.
    GameFlag::instance()->set(GameFlag::SKIP_SINGLE_CLEAN, true);
    errandUpToTheStep(*driver, kForgemasterHale, kTinkerOdo, samplecities::kTheWhetstone, kFriendsLevel,
                      GUIDE_STEP_PLAYER_BUTTON, shot("whetstone"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playThePropertyPoints(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeCharacterUpgradeRandom, pb::CmdTypeCharacterUpgradeSave}),
              (std::vector<int>{pb::CmdTypeCharacterUpgradeRandom, pb::CmdTypeCharacterUpgradeSave}));
    GameFlag::instance()->set(GameFlag::SKIP_SINGLE_CLEAN, false);
    townjourney::endSession();
}

// From the state the property points' lesson leaves: the tinker's cracked stone, handed in to the forgemaster,
// opens the grade and its lesson, played by its pointers to the character screen's close.
TEST(WholeTutorialRoadForge, TheCrackedStoneOpensTheGradeAndItsLesson) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    enterSaved(stage, driver,
               {kFriendsLevel, kErrandExperience, kFifthLevelExperience, samplecities::kTheWhetstone,
                samplecities::kTheCrackedStone});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    errandUpToTheStep(*driver, kTinkerOdo, kForgemasterHale, samplecities::kTheCrackedStone, kFriendsLevel,
                      GUIDE_STEP_PLAYER_BUTTON_GRADE, shot("cracked-stone"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheGrade(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeCharacterGradeAdd}),
              (std::vector<int>{pb::CmdTypeCharacterGradeAdd}));
    townjourney::endSession();
}

}  // namespace
