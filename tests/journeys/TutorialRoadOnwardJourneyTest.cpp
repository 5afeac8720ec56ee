#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ccb/common/CCBGuideDialog.h"
#include "ccb/pvp/CCBPVPResult.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/skill/CCBSkillPoint.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/MissionDialogCell.h"
#include "ccb/village/VillageScene.h"
#include "ccb/village/WorldMapPoint.h"
#include "ccb/village/WorldMapScene.h"
#include "ccb/village/WorldMapView.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "player/UserData.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;
using entryscreens::shoot;
using tutorialroad::step;

constexpr int kFps = 30;
constexpr int kOldTobin = 502;
constexpr int kMara = 501;
constexpr int kCaptainIlse = 503;
constexpr int kWardenSela = 507;
constexpr int kWolfAtTheMill = 1;
// The second mission asks for three of Meadow Path's slimes; its hand-in opens the arena's tutorial.
constexpr int kTheFerryman = 2;
constexpr int kMeadowPath = 101;
// The third mission takes Mara's word to the forgemaster in Emberhold; its reward raises the team to level 3.
constexpr int kEmbersOfAshford = 3;
constexpr int kForgemasterHale = 601;
constexpr int kEmberhold = 10002;
constexpr int kLevelInEmberhold = 3;
// An arena replay takes some seconds of game time; the town runs at sixty frames a second.
constexpr int kReplayFrames = 60 * 60;
// The first mission pays 50 team experience; a role 60 into the first level's 100 rises to level 2 with it.
constexpr int kExperienceBeforeTheMission = 60;
// A role 40 into the first level: the first mission's 50 leave it short of level 2, which Meadow Path's 20 pass.
constexpr int kExperienceShortOfTheFight = 40;
constexpr int kFirstLevel = 1;
constexpr int kLevelOfTheSkills = 2;
// The world map's pointer stands under the town's icon, pointing up at it.
constexpr float kCityPointerReach = 140;
constexpr const char* kShots = "tutorial-road-onward-";

std::string shot(const char* name) { return std::string(kShots) + name; }

// The saved state this part of the road starts from: the role as the tutorial's first part leaves it, level 1 and
// short of level 2 by less than the first mission pays, the pub's and the drawn heroes in the team beside its own.
void standShortOfLevelTwo(entrytest::EntryStage& stage, int experience = kExperienceBeforeTheMission) {
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    ASSERT_TRUE(account.has_value());
    ASSERT_TRUE(stage.server.state().updateRole(*account, [experience](standin::world::Role& role) {
        tutorialroad::joinTheTutorialsHeroes(role);
        role.status.set_teamexp(experience);
        for (pb::PlayerCharacterInfo& hero : role.characters) hero.set_exp(experience);
    }));
}

// The first mission from Old Tobin to Mara by taps on the two NPCs; its reward leaves the team at the level given.
void handInTheFirstMission(journey::Driver& driver, int level = kLevelOfTheSkills) {
    ASSERT_TRUE(picks::tapNpc(driver, kOldTobin));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    driver.step(20);
    tutorialroad::actOnMission(driver, kWolfAtTheMill);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(picks::tapNpc(driver, kMara));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    driver.step(20);
    tutorialroad::actOnMission(driver, kWolfAtTheMill);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return UserData::instance()->status().level == level; }));
}

CCBPopupSkill* skills(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupSkill>(driver, CCBPopupSkill::kTownTag);
}

// The tutorial's speech box, up in the upgrade's step, leaves the selected skill's lines to be read: its name,
// description, requirement and cost.
void expectTheSkillsLinesClearOfTheTip(journey::Driver& driver) {
    const auto* overlay = dynamic_cast<const CCBGuideDialog*>(GuideMgr::instance().mGuideDialog.get());
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->getSpeechBox()->isVisible());
    const CCBPopupSkill* window = skills(driver);
    std::vector<std::pair<const char*, const engine::Node*>> lines{{"name", window->getNameLabel()},
                                                                   {"description", window->getDescLabel()}};
    for (const auto& text : window->getNeedHolder()->getChildren()) lines.emplace_back("requirement", text.get());
    for (const auto& text : window->getCostHolder()->getChildren()) lines.emplace_back("cost", text.get());
    ASSERT_GE(lines.size(), 4u) << "the selected skill shows no requirement or no cost";
    for (const auto& part : overlay->getSpeechBox()->getChildren()) {
        if (!part->isVisible()) continue;
        const engine::Rect box = tutorialroad::worldBox(part.get());
        for (const auto& [what, line] : lines) {
            const engine::Rect at = tutorialroad::worldBox(line);
            EXPECT_FALSE(line->isVisible() && box.intersects(at))
                << "the tip's part at [" << box.minX() << ", " << box.minY() << " - " << box.maxX() << ", "
                << box.maxY() << "] covers the skill's " << what << " at [" << at.minX() << ", " << at.minY() << " - "
                << at.maxX() << ", " << at.maxY() << "]";
        }
    }
}

// The new skills button's step: the button, the window's two pages of explanation, the first skill, its upgrade
// and back to the town.
void playTheSkillsRoad(journey::Driver& driver) {
    ASSERT_TRUE(
        awaitReply(driver, [&] { return step() == GUIDE_STEP_SKILL_BUTTON && tutorialroad::barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    tutorialroad::tapTheBarButtonUnderThePointer(driver, GUIDE_STEP_SKILL_BUTTON,
                                                 bars->getBarButton(CCBVillageButtonView::SITE_SKILLS),
                                                 shot("skills-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        return skills(driver) && skills(driver)->getPoint(1) && !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    for (int layout : {GUIDE_STEP_SKILL_LAYOUT_1, GUIDE_STEP_SKILL_LAYOUT_2}) {
        ASSERT_TRUE(driver.await([&] { return step() == layout; }, kFps * 2)) << "at step " << step();
        driver.step(kFps);
        ASSERT_TRUE(
            shoot(driver, shot(layout == GUIDE_STEP_SKILL_LAYOUT_1 ? "skills-page-1.png" : "skills-page-2.png")));
        // The page's "next" button lies over no node of the tree.
        const engine::Node* next = driver.find("nextButton");
        ASSERT_TRUE(next && next->isVisible());
        for (int index = 1; index <= 6; ++index) {
            const engine::Node* node = skills(driver)->getPoint(index)->getButton();
            EXPECT_FALSE(tutorialroad::worldBox(next).intersects(tutorialroad::worldBox(node))) << "node " << index;
        }
        driver.tapAt({533, 320});
        driver.step(5);
    }
    ASSERT_TRUE(driver.await([] { return step() == GUIDE_STEP_SKILL_INFO; }, kFps)) << "at step " << step();
    tutorialroad::tapTheFingertip(driver, GUIDE_STEP_SKILL_INFO, skills(driver)->getPoint(1)->getButton(),
                                  shot("skills-first.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([] { return step() == GUIDE_STEP_SKILL_ADD; }, kFps));
    driver.step(kFps);
    expectTheSkillsLinesClearOfTheTip(driver);
    tutorialroad::tapTheFingertip(driver, GUIDE_STEP_SKILL_ADD, skills(driver)->getUpgradeButton(),
                                  shot("skills-upgrade.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [] { return step() == GUIDE_STEP_SKILL_CLOSE && !ViewHelper::isLoading(); }))
        << "at step " << step();
    tutorialroad::tapTheFingertip(driver, GUIDE_STEP_SKILL_CLOSE, driver.find("skillBackButton"),
                                  shot("skills-back.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return skills(driver) == nullptr && tutorialroad::townAtRest(driver); }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

// The second mission taken from Old Tobin and Meadow Path fought from the captain's chapters by the team: the
// fight's slimes ready the mission.
void fightTheFerrymansSlimes(journey::Driver& driver) {
    ASSERT_TRUE(picks::tapNpc(driver, kOldTobin));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(shoot(driver, shot("ferryman-take.png")));
    tutorialroad::actOnMission(driver, kTheFerryman);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(picks::openChapterSelect(driver, kCaptainIlse)) << townjourney::describeScreen(driver);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    ASSERT_TRUE(shoot(driver, shot("ferryman-chapters.png")));
    ASSERT_TRUE(picks::tapSection(driver, kMeadowPath));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::sectionInfo(driver) != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(driver.tap("button"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return picks::popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer) != nullptr;
    }));
    driver.step(30);
    ASSERT_TRUE(driver.tap("fightBtn"));
    tutorialroad::winTheFight(driver, shot("ferryman-result.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(kFps);
}

// The readied second mission handed in to Mara.
void handInTheFerryman(journey::Driver& driver) {
    ASSERT_TRUE(picks::tapNpc(driver, kMara));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(shoot(driver, shot("ferryman-hand-in.png")));
    tutorialroad::actOnMission(driver, kTheFerryman);
}

// The second mission's slimes fought and the mission handed in to Mara once the town is back.
void clearTheFerrymansSlimes(journey::Driver& driver) {
    fightTheFerrymansSlimes(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    handInTheFerryman(driver);
}

CCBPopupPVPMain* arena(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupPVPMain>(driver, CCBPopupPVPMain::kTag);
}

CCBPVPView* arenaFight(const journey::Driver& driver) { return picks::popupOf<CCBPVPView>(driver, CCBPVPView::kTag); }

CCBPVPResult* arenaResult(const journey::Driver& driver) {
    CCBPVPView* view = arenaFight(driver);
    if (!view) return nullptr;
    for (const auto& child : view->getChildren())
        if (auto* banner = dynamic_cast<CCBPVPResult*>(child.get())) return banner;
    return nullptr;
}

// The Ferryman's hand-in points at the arena's warden: the walk to her, her arena row, the arena's first challenge,
// the team and the replay to its result; then the arena and the town again, no step left running.
void followTheArenaTip(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [] { return step() == GUIDE_STEP_ARENA_NPC; }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    VillageNpc* warden = picks::npc(kWardenSela);
    ASSERT_NE(warden, nullptr);
    ASSERT_EQ(GuideMgr::instance().mTargetNpc.get(), static_cast<engine::Node*>(warden));
    driver.step(kFps);
    const engine::Point at = tutorialroad::pointer();
    const engine::Point feet = picks::onScreen(warden->getPosition());
    EXPECT_TRUE(at.x < feet.x && at.x > feet.x - 200 && std::abs(at.y - feet.y) < 150)
        << "the arena step points at " << at.x << ", " << at.y << ", the warden stands at " << feet.x << ", " << feet.y;
    ASSERT_TRUE(shoot(driver, shot("arena-warden.png")));
    ASSERT_TRUE(picks::tapNpc(driver, kWardenSela));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    ASSERT_TRUE(driver.await([] { return step() == GUIDE_STEP_ARENA_DIALOG; }, kFps * 2)) << "at step " << step();
    driver.step(20);
    const MissionDialogCell* row = nullptr;
    for (const auto& view : picks::missionDialog(driver)->getRowViews())
        if (!row) row = view.get();
    tutorialroad::tapTheFingertip(driver, GUIDE_STEP_ARENA_DIALOG, row, shot("arena-dialog.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(
        driver, [&] { return arena(driver) && step() == GUIDE_STEP_ARENA_ENTRY && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    tutorialroad::tapTheFingertip(driver, GUIDE_STEP_ARENA_ENTRY, arena(driver)->getChallengeButton(1),
                                  shot("arena-entry.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.awaitNode("fightBtn", kFps * 4));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    driver.step(20);
    ASSERT_TRUE(shoot(driver, shot("arena-team.png")));
    ASSERT_TRUE(driver.tap("fightBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return arenaFight(driver) != nullptr; }));
    ASSERT_TRUE(driver.await([&] { return arenaResult(driver) != nullptr; }, kReplayFrames))
        << "the replay did not end";
    ASSERT_TRUE(awaitReply(driver, [&] { return arenaResult(driver)->getStage() == CCBPVPResult::kDone; }));
    ASSERT_TRUE(shoot(driver, shot("arena-result.png")));
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return arenaFight(driver) == nullptr && !ViewHelper::isLoading(); }));
    driver.step(20);
    ASSERT_TRUE(shoot(driver, shot("arena-after.png")));
    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return arena(driver) == nullptr && tutorialroad::townAtRest(driver); }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

// The third mission taken from Mara opens the world map: its new button beckons, and the map it opens points at
// Emberhold, which a tap walks to; the mission handed in to the forgemaster, whose reward raises the team a level.
void carryMarasWordToEmberhold(journey::Driver& driver) {
    ASSERT_TRUE(picks::tapNpc(driver, kMara));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(shoot(driver, shot("embers-take.png")));
    tutorialroad::actOnMission(driver, kEmbersOfAshford);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(
        awaitReply(driver, [&] { return step() == GUIDE_STEP_WORLD_MAP_BUTTON && tutorialroad::barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    tutorialroad::tapTheFingertip(driver, GUIDE_STEP_WORLD_MAP_BUTTON,
                                  bars->getBarButton(CCBVillageButtonView::SITE_WORLD_MAP),
                                  shot("embers-world-map-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver,
                           [&] {
                               return dynamic_cast<WorldMapScene*>(driver.runningScene()) != nullptr &&
                                      step() == GUIDE_STEP_WORLD_MAP_CITY;
                           }))
        << "at step " << step();
    driver.step(30);
    auto* map = dynamic_cast<WorldMapScene*>(driver.runningScene());
    ASSERT_NE(map->getMapView(), nullptr);
    WorldMapPoint* emberhold = map->getMapView()->getMapPoint(kEmberhold);
    ASSERT_NE(emberhold, nullptr);
    ASSERT_TRUE(emberhold->isUnlocked());
    const engine::Point at = tutorialroad::pointer();
    const engine::Rect icon = tutorialroad::worldBox(emberhold);
    EXPECT_TRUE(at.x >= icon.minX() && at.x <= icon.maxX() && at.y < icon.midY() &&
                at.y >= icon.midY() - kCityPointerReach)
        << "the map's step points at " << at.x << ", " << at.y << ", Emberhold stands at " << icon.midX() << ", "
        << icon.midY();
    ASSERT_TRUE(shoot(driver, shot("embers-world-map.png")));
    tutorialroad::tapCentre(driver, emberhold);
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<WorldMapScene*>(driver.runningScene()) == nullptr; }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    ASSERT_TRUE(awaitReply(driver, [&] {
        return Village::instance()->getVillageId() == kEmberhold && tutorialroad::townAtRest(driver);
    })) << townjourney::describeScreen(driver);
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot("embers-emberhold.png")));
    ASSERT_TRUE(picks::tapNpc(driver, kForgemasterHale));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(shoot(driver, shot("embers-hand-in.png")));
    tutorialroad::actOnMission(driver, kEmbersOfAshford);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [] { return UserData::instance()->status().level == kLevelInEmberhold; }));
}

// From the state the tutorial's first part leaves: the first mission's reward raises the team to level 2, whose new
// skills button starts its step as it lands, and the skills' road is played by its pointers into the skill window
// and back; then the second mission is taken, its slimes fought on Meadow Path and the mission handed in, which
// starts the arena's road, played by its pointers to the warden, into the arena and through a challenge. The third
// mission carries Mara's word over the world map to Emberhold, whose forgemaster takes it in, and the town is left
// with no step running. Every screen on the way is saved.
TEST(WholeTutorialRoadOnward, TheSkillsButtonAndTheSecondMissionsHandInLeadOnByTheirPointers) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    GuideMgr::instance().resetForTest();
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    standShortOfLevelTwo(stage);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    handInTheFirstMission(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheSkillsRoad(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot("after-the-skills.png")));
    clearTheFerrymansSlimes(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    followTheArenaTip(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot("after-the-arena.png")));
    carryMarasWordToEmberhold(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(
        awaitReply(driver, [&] { return tutorialroad::townAtRest(driver) && tutorialroad::barsQuiet(driver); }));
    driver.step(kFps);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    ASSERT_TRUE(shoot(driver, shot("after-emberhold.png")));
    townjourney::endSession();
}

// As a new guest meets the road: the first mission leaves the team short of level 2, which the Meadow Path fight
// reaches, while the town is away. Back in town the skills button is introduced and its road played; the Ferryman's
// hand-in then starts the arena's road, which no introduction cuts short.
TEST(WholeTutorialRoadOnward, ALevelReachedInAFightIntroducesTheSkillsAndLeavesTheArenasRoadWhole) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    GuideMgr::instance().resetForTest();
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    standShortOfLevelTwo(stage, kExperienceShortOfTheFight);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    handInTheFirstMission(driver, kFirstLevel);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(
        awaitReply(driver, [&] { return tutorialroad::townAtRest(driver) && tutorialroad::barsQuiet(driver); }));
    driver.step(kFps);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    fightTheFerrymansSlimes(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(UserData::instance()->status().level, kLevelOfTheSkills);
    playTheSkillsRoad(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    handInTheFerryman(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    followTheArenaTip(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(
        awaitReply(driver, [&] { return tutorialroad::townAtRest(driver) && tutorialroad::barsQuiet(driver); }));
    driver.step(kFps);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    townjourney::endSession();
}

}  // namespace
