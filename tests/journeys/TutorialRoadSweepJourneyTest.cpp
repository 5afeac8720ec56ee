#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "SampleCities.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/chapter/CCBChapterButton.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "world/SamplePlayer.h"

namespace {

using entryscreens::awaitReply;
using entryscreens::shoot;
using tutorialroad::step;

constexpr int kFps = 30;
constexpr int kBrightwater = samplecities::kBrightwater;
constexpr int kEmberhold = samplecities::kEmberhold;
constexpr int kOldTobin = samplecities::kOldTobin;
constexpr int kCaptainIlse = samplecities::kCaptainIlse;
constexpr int kForgemasterHale = samplecities::kForgemasterHale;
constexpr int kAshOnTheWind = samplecities::kAshOnTheWind;
constexpr int kTrainingField = standin::world::kTrainingFieldSection;
constexpr int kMeadowPath = 101;
constexpr int kWonGrade = 3;
constexpr int kDrawnHero = 2;
constexpr int kPubHero = 11;
constexpr int kSecondPlace = 2;
constexpr int kThirdPlace = 3;
// The first mission pays 50 team experience.
constexpr std::int64_t kFirstMissionExp = 50;
constexpr std::int64_t kFirstMission = 0b1;
// The level that the third mission's reward reaches, and what the next level asks.
constexpr int kLevelInEmberhold = 3;
constexpr std::int64_t kFourthLevelExp = 400;
// The first three missions handed in: bits 0 to 2 of the first word of the completed list.
constexpr std::int64_t kFirstThreeMissions = 0b111;
constexpr const char* kShots = "tutorial-road-sweep-";

std::string shot(const char* name) { return std::string(kShots) + name; }

// A first session makes the guest's role and ends; the role is then changed into the saved state that the next
// session starts from.
void saveTheRole(entrytest::EntryStage& stage, const std::function<void(standin::world::Role&)>& change) {
    {
        journey::Driver first(stage, entryscreens::sampleAssets());
        townjourney::enterTown(first);
        townjourney::endSession();
    }
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    ASSERT_TRUE(account.has_value());
    ASSERT_TRUE(stage.server.state().updateRole(*account, change));
}

// The saved state this part of the road starts from, as the third mission's hand-in leaves it: the team at level 3
// in Emberhold with the pub's and the drawn heroes, the first three missions handed in and the forgemaster's
// mission offered; the training field and Meadow Path won.
void standWhereTheThirdMissionEnds(entrytest::EntryStage& stage) {
    saveTheRole(stage, [](standin::world::Role& role) {
        tutorialroad::joinTheTutorialsHeroes(role);
        role.status.set_level(kLevelInEmberhold);
        role.status.set_teamexp(0);
        role.status.set_nextlevelreqexp(kFourthLevelExp);
        role.status.set_maxcharacterlevel(kLevelInEmberhold);
        role.status.set_lastcityid(kEmberhold);
        for (pb::PlayerCharacterInfo& hero : role.characters) {
            hero.set_level(kLevelInEmberhold);
            hero.set_exp(0);
            hero.set_nextlevelreqexp(kFourthLevelExp);
        }
        role.completedMissions = {kFirstThreeMissions};
        role.missionStates = {{kAshOnTheWind, samplecities::kCanReceive}};
    });
}

// An NPC's mission dialog opened by a tap on him, the mission taken or handed in.
void actOnMissionOf(journey::Driver& driver, int npcId, int missionId, const std::string& dialogShot) {
    ASSERT_TRUE(picks::tapNpc(driver, npcId));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(shoot(driver, dialogShot));
    tutorialroad::actOnMission(driver, missionId);
}

CCBPopupFastBattle* sweep(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupFastBattle>(driver, CCBPopupFastBattle::kTownTag);
}

// The captain's step: the pointer beside her, the walk to her and her chapters, whose first section's sweep button
// the next step points at; the sweep's start and, once its rounds have been shown, its back button, to the town
// with no step left running.
void sweepTheTrainingFieldByThePointers(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [] { return step() == GUIDE_STEP_CHAPTER_NPC; }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    VillageNpc* captain = picks::npc(kCaptainIlse);
    ASSERT_NE(captain, nullptr);
    ASSERT_EQ(GuideMgr::instance().mTargetNpc.get(), static_cast<engine::Node*>(captain));
    driver.step(kFps);
    const engine::Point at = tutorialroad::pointer();
    const engine::Point feet = picks::onScreen(captain->getPosition());
    EXPECT_TRUE(at.x < feet.x && at.x > feet.x - 120 && std::abs(at.y - feet.y) < 120)
        << "the chapter step points at " << at.x << ", " << at.y << ", the captain stands at " << feet.x << ", "
        << feet.y;
    ASSERT_TRUE(shoot(driver, shot("captain.png")));
    ASSERT_TRUE(picks::tapNpc(driver, kCaptainIlse));
    ASSERT_TRUE(awaitReply(
        driver,
        [&] { return picks::chapters(driver) && step() == GUIDE_STEP_CHAPTER_SWEEP && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    CCBChapterButton* field = picks::sectionButton(driver, kTrainingField);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->getCleanButton()->isVisible());
    tutorialroad::tapThePointerOn(driver, GUIDE_STEP_CHAPTER_SWEEP, field->getCleanButton(), shot("chapters.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(
        driver, [&] { return sweep(driver) && step() == GUIDE_STEP_FAST_BATTLE_START && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    EXPECT_EQ(picks::chapters(driver), nullptr);
    EXPECT_EQ(sweep(driver)->getMode(), 1);
    driver.step(20);
    tutorialroad::tapThePointerOn(driver, GUIDE_STEP_FAST_BATTLE_START, sweep(driver)->getStartButton(2),
                                  shot("sweep-start.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver,
                           [&] {
                               CCBPopupFastBattle* popup = sweep(driver);
                               return popup && step() == GUIDE_STEP_FAST_BATTLE_CLOSE && !popup->isRunning() &&
                                      !popup->isShowingResults() && popup->getPendingCount() == 0 &&
                                      !ViewHelper::isLoading();
                           }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    EXPECT_GT(sweep(driver)->getTotalCoin(), 0);
    tutorialroad::tapThePointer(driver, GUIDE_STEP_FAST_BATTLE_CLOSE, "closeButton", shot("sweep-back.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return sweep(driver) == nullptr && tutorialroad::townAtRest(driver); }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

// The saved state the draw's part of the road leaves: the first mission handed in and the second offered, the
// training field won and Meadow Path not yet, the pub's hero in the second fighter place, the drawn hero out of the
// team, and the third fighter place open.
void standWhereTheDrawLeavesTheThirdPlace(entrytest::EntryStage& stage) {
    saveTheRole(stage, [](standin::world::Role& role) {
        tutorialroad::joinTheTutorialsHeroes(role);
        role.status.set_teamexp(kFirstMissionExp);
        role.completedMissions = {kFirstMission};
        role.missionStates = {{samplecities::kTheFerryman, samplecities::kCanReceive}};
        role.sectionGrades = {{kTrainingField, kWonGrade}};
        role.wonChapters = {kTrainingField};
        for (pb::PlayerCharacterInfo& hero : role.characters) {
            hero.set_exp(kFirstMissionExp);
            if (hero.characherid() != kDrawnHero) continue;
            hero.set_status(0);
            hero.set_idx(0);
            hero.set_exp(0);
        }
    });
}

CCBPopupSelectPlayer* team(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer);
}

// From the state the draw leaves: the captain's chapters point at Meadow Path, its info at the team; the team, whose
// third place is open and empty, points at the drawn hero's card, the list's third, which flies into that place,
// and then at the fight, which the three heroes win; the town again with no step running.
TEST(WholeTutorialRoadThirdPlace, TheMeadowPathsTeamTakesTheDrawnHeroIntoTheThirdPlaceAndFights) {
    entrytest::EntryStage stage;
    standWhereTheDrawLeavesTheThirdPlace(stage);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    journey::Driver driver(stage, entryscreens::sampleAssets());
    GuideMgr::instance().resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return tutorialroad::townAtRest(driver); }));
    driver.step(kFps);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    ASSERT_TRUE(shoot(driver, shot("third-place-town.png")));
    ASSERT_TRUE(picks::tapNpc(driver, kCaptainIlse));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::chapters(driver) && !ViewHelper::isLoading(); }));
    tutorialroad::follow(driver, GUIDE_STEP_CHAPTER_BUTTON_AGAIN, nullptr, GUIDE_STEP_CHAPTER_FIGHT_AGAIN,
                         shot("third-place-chapters.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(picks::sectionInfo(driver), nullptr);
    EXPECT_EQ(picks::sectionInfo(driver)->getSection().sectionid(), kMeadowPath);
    tutorialroad::follow(driver, GUIDE_STEP_CHAPTER_FIGHT_AGAIN, "button", GUIDE_STEP_TEAM_SLOT_3,
                         shot("third-place-info.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(team(driver), nullptr);
    EXPECT_EQ(picks::sectionInfo(driver), nullptr);
    driver.step(20);
    tutorialroad::tapThePointerOn(driver, GUIDE_STEP_TEAM_SLOT_3, team(driver)->getCard(kDrawnHero),
                                  shot("third-place-card.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([] { return step() == GUIDE_STEP_TEAM_FIGHT; }, kFps * 2)) << "at step " << step();
    EXPECT_EQ(team(driver)->getTeam().get(kThirdPlace), kDrawnHero);
    EXPECT_EQ(team(driver)->getTeam().get(kSecondPlace), kPubHero);
    driver.step(20);
    tutorialroad::tapThePointer(driver, GUIDE_STEP_TEAM_FIGHT, "fightBtn", shot("third-place-fight.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::winTheFight(driver, shot("third-place-result.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(kFps);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    ASSERT_TRUE(shoot(driver, shot("third-place-after.png")));
    townjourney::endSession();
}

// From the state the third mission leaves: the forgemaster's mission taken in Emberhold and carried over the world
// map to Old Tobin in Brightwater; its hand-in starts the chapter road, which points at the captain, her first
// section's sweep, the sweep's start and its back button. Every screen on the way is saved.
TEST(WholeTutorialRoadSweep, TheFourthMissionsHandInLeadsThroughTheCaptainsSweepByItsPointers) {
    entrytest::EntryStage stage;
    standWhereTheThirdMissionEnds(stage);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    journey::Driver driver(stage, entryscreens::sampleAssets());
    GuideMgr::instance().resetForTest();
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        return Village::instance()->getVillageId() == kEmberhold && tutorialroad::townAtRest(driver);
    })) << townjourney::describeScreen(driver);
    driver.step(kFps);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    ASSERT_TRUE(shoot(driver, shot("emberhold.png")));
    actOnMissionOf(driver, kForgemasterHale, kAshOnTheWind, shot("ash-take.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    tutorialroad::travelTo(driver, kBrightwater, shot("world-map.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(shoot(driver, shot("brightwater.png")));
    actOnMissionOf(driver, kOldTobin, kAshOnTheWind, shot("ash-hand-in.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    sweepTheTrainingFieldByThePointers(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot("after-the-sweep.png")));
    townjourney::endSession();
}

}  // namespace
