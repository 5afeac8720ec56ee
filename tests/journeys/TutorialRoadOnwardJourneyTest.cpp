#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/skill/CCBSkillPoint.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "player/UserData.h"
#include "story/GuideMgr.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;
using entryscreens::shoot;
using tutorialroad::step;

constexpr int kFps = 30;
constexpr int kOldTobin = 502;
constexpr int kMara = 501;
constexpr int kWolfAtTheMill = 1;
// The first mission pays 50 team experience; a role 60 into the first level's 100 rises to level 2 with it.
constexpr int kExperienceBeforeTheMission = 60;
constexpr int kLevelOfTheSkills = 2;
// A bar button's pointer stands on the button's top edge, pointing down at it.
constexpr float kBarPointerReach = 40;
constexpr const char* kShots = "tutorial-road-onward-";

std::string shot(const char* name) { return std::string(kShots) + name; }

// The saved state this part of the road starts from: the role as the tutorial's first part leaves it, level 1 and
// short of level 2 by less than the first mission pays.
void standShortOfLevelTwo(entrytest::EntryStage& stage) {
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    ASSERT_TRUE(account.has_value());
    ASSERT_TRUE(stage.server.state().updateRole(
        *account, [](standin::world::Role& role) { role.status.set_teamexp(kExperienceBeforeTheMission); }));
}

// The first mission from Old Tobin to Mara by taps on the two NPCs; its reward raises the team a level.
void handInTheFirstMission(journey::Driver& driver) {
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
    ASSERT_TRUE(awaitReply(driver, [] { return UserData::instance()->status().level == kLevelOfTheSkills; }));
}

bool barsQuiet(const journey::Driver& driver) {
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    return !ViewHelper::isLoading() && !bars->getIsLock() && bars->getNewSiteQueue().empty() &&
           !bars->getEffIsPlaying() && bars->addNewIconAniCanDo();
}

// A step that points down at a button of the HUD's bar: the pointer stands over the button, on its top edge; the
// tap goes to the button, after the screenshot.
void tapTheBarButtonUnderThePointer(journey::Driver& driver, int expected, engine::Button* button,
                                    const std::string& name) {
    ASSERT_EQ(step(), expected);
    ASSERT_NE(button, nullptr);
    driver.step(kFps);
    const engine::Point at = tutorialroad::pointer();
    const engine::Rect box = tutorialroad::worldBox(button);
    EXPECT_TRUE(at.x >= box.minX() && at.x <= box.maxX() && at.y >= box.maxY() - 1 &&
                at.y <= box.maxY() + kBarPointerReach)
        << "step " << expected << " points at " << at.x << ", " << at.y << ", not down at its button";
    ASSERT_TRUE(shoot(driver, name));
    tutorialroad::tapCentre(driver, button);
}

CCBPopupSkill* skills(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupSkill>(driver, CCBPopupSkill::kTownTag);
}

// The new skills button's step: the button, the window's two pages of explanation, the first skill, its upgrade
// and back to the town.
void playTheSkillsRoad(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_SKILL_BUTTON && barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    tapTheBarButtonUnderThePointer(driver, GUIDE_STEP_SKILL_BUTTON,
                                   bars->getBarButton(CCBVillageButtonView::SITE_SKILLS), shot("skills-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        return skills(driver) && skills(driver)->getPoint(1) && !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    for (int layout : {GUIDE_STEP_SKILL_LAYOUT_1, GUIDE_STEP_SKILL_LAYOUT_2}) {
        ASSERT_TRUE(driver.await([&] { return step() == layout; }, kFps * 2)) << "at step " << step();
        driver.step(kFps);
        ASSERT_TRUE(
            shoot(driver, shot(layout == GUIDE_STEP_SKILL_LAYOUT_1 ? "skills-page-1.png" : "skills-page-2.png")));
        driver.tapAt({533, 320});
        driver.step(5);
    }
    ASSERT_TRUE(driver.await([] { return step() == GUIDE_STEP_SKILL_INFO; }, kFps)) << "at step " << step();
    tutorialroad::tapThePointerOn(driver, GUIDE_STEP_SKILL_INFO, skills(driver)->getPoint(1)->getButton(),
                                  shot("skills-first.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([] { return step() == GUIDE_STEP_SKILL_ADD; }, kFps));
    tutorialroad::tapThePointerOn(driver, GUIDE_STEP_SKILL_ADD, skills(driver)->getUpgradeButton(),
                                  shot("skills-upgrade.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [] { return step() == GUIDE_STEP_SKILL_CLOSE && !ViewHelper::isLoading(); }))
        << "at step " << step();
    tutorialroad::tapThePointer(driver, GUIDE_STEP_SKILL_CLOSE, "skillBackButton", shot("skills-back.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return skills(driver) == nullptr && tutorialroad::townAtRest(driver); }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

// From the state the tutorial's first part leaves: the first mission's reward raises the team to level 2, whose new
// skills button starts its step as it lands, and the skills' road is played by its pointers into the skill window
// and back, every screen on it saved.
TEST(WholeTutorialRoadOnward, TheLevelsSkillsButtonLeadsThroughTheSkillWindowByItsPointers) {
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
    townjourney::endSession();
}

}  // namespace
