#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SampleCities.h"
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
using tutorialroad::actOnMissionAt;
using tutorialroad::barsQuiet;
using tutorialroad::step;
using tutorialroad::tapBesideThePointer;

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
constexpr const char* kShots = "tutorial-road-late-";

std::string shot(const char* name) { return std::string(kShots) + name; }

struct SavedRole {
    int level;
    int experience;
    int nextLevelExperience;
    int handedInUpTo;
    int openMission;
};

// The role saved as a segment of the road before leaves it: the missions up to one handed in, the next open to take,
// in Emberhold.
void standAt(entrytest::EntryStage& stage, const SavedRole& saved) {
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    ASSERT_TRUE(account.has_value());
    ASSERT_TRUE(stage.server.state().updateRole(*account, [&](standin::world::Role& role) {
        role.status.set_level(saved.level);
        role.status.set_teamexp(saved.experience);
        role.status.set_nextlevelreqexp(saved.nextLevelExperience);
        role.status.set_lastcityid(kEmberhold);
        role.completedMissions = {0};
        for (int id = 1; id <= saved.handedInUpTo; ++id) role.completedMissions[0] |= std::int64_t{1} << (id - 1);
        role.missionStates = {{saved.openMission, samplecities::kCanReceive}};
    }));
}

// A first session saves the role as given; the guest logs in again and stands in Emberhold with no step running.
void enterSaved(entrytest::EntryStage& stage, std::optional<journey::Driver>& driver, const SavedRole& saved) {
    {
        journey::Driver first(stage, entryscreens::sampleAssets());
        townjourney::enterTown(first);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        standAt(stage, saved);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        townjourney::endSession();
    }
    driver.emplace(stage, entryscreens::sampleAssets());
    GuideMgr::instance().resetForTest();
    townjourney::enterTown(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(Village::instance()->getVillageId(), kEmberhold);
    ASSERT_EQ(UserData::instance()->status().level, saved.level);
    ASSERT_TRUE(awaitReply(*driver, [&] { return tutorialroad::townAtRest(*driver) && barsQuiet(*driver); }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

// The errand taken from one NPC and handed in to the other; its experience raises the team's level, whose new
// buttons are introduced one after the other, the last starting the step awaited.
void errandUpToTheStep(journey::Driver& driver, int from, int to, int mission, int level, int expected,
                       const char* name) {
    actOnMissionAt(driver, from, mission, shot((std::string(name) + "-take.png").c_str()));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    actOnMissionAt(driver, to, mission, shot((std::string(name) + "-hand-in.png").c_str()));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == expected && barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    EXPECT_EQ(UserData::instance()->status().level, level);
}

CCBRunnings* board(const journey::Driver& driver) {
    auto* scene = dynamic_cast<RunningsScene*>(driver.runningScene());
    return scene ? scene->getRunningsView() : nullptr;
}

// From the town after the tinker's springs: the board game's new button, the daily tips' button it points at, the
// board's row of the tips, the board's dice and the mission the throw lands on, whose button sends the player back to the town.
void playTheBoardGame(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return entryscreens::toastTexts(driver).empty(); }));
    tapBesideThePointer(driver, GUIDE_STEP_RUNNINGS_BUTTON, driver.find("dailyBtn"), shot("board-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_RUNNINGS_START && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    tapBesideThePointer(driver, GUIDE_STEP_RUNNINGS_START, driver.find("bigMapBut"), shot("board-tips.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return board(driver) != nullptr && step() == GUIDE_STEP_RUNNINGS_DICE; }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return !ViewHelper::isLoading(); }));
    driver.step(20);
    tapBesideThePointer(driver, GUIDE_STEP_RUNNINGS_DICE, driver.find("throwButton"), shot("board-dice.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_RUNNINGS_MISSION && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(kFps);
    tapBesideThePointer(driver, GUIDE_STEP_RUNNINGS_MISSION, board(driver)->getDoButton(), shot("board-mission.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return tutorialroad::townAtRest(driver) && barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    EXPECT_EQ(Village::instance()->getVillageId(), kEmberhold);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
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
                      GUIDE_STEP_RUNNINGS_BUTTON, "springs");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheBoardGame(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeRunningShow, pb::CmdTypeRunningDice}),
              (std::vector<int>{pb::CmdTypeRunningShow, pb::CmdTypeRunningDice}));
    townjourney::endSession();
}

}  // namespace
