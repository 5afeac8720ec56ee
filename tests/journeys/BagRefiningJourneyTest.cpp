#include <gtest/gtest.h>

#include <set>

#include "SampleCities.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/skill/CCBSkillPoint.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/UserData.h"
#include "player/mission/MissionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

constexpr int kRefiningLevel = 4;  // the refining tab opens at team level 4; the skills opened at 2 on the way
// The mission whose hand-in opens the refining tab, handed in as the team reaches the level.
constexpr int kRefiningStones = samplecities::kRefiningStones;
constexpr int kFps = 30;

CCBPopupEquip* equipment(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupEquip>(driver, CCBPopupEquip::kTownTag);
}

CCBPopupSkill* skills(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupSkill>(driver, CCBPopupSkill::kTownTag);
}

int step() { return GuideMgr::instance().mGuideStep; }

bool barsQuiet(const journey::Driver& driver) {
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    return !ViewHelper::isLoading() && !bars->getIsLock() && bars->getNewSiteQueue().empty() &&
           !bars->getEffIsPlaying() && bars->addNewIconAniCanDo();
}

engine::Point worldOf(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// The skills button's step, played through the skill window: its two layout pages, a node, its upgrade and back.
void playSkillsTutorial(journey::Driver& driver) {
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    engine::Button* button = bars->getBarButton(CCBVillageButtonView::SITE_SKILLS);
    ASSERT_NE(button, nullptr);
    if (!button->isVisible() || !bars->getIsShowingMenu()) driver.tap("menuBtn");
    ASSERT_TRUE(awaitReply(driver, [&] { return barsQuiet(driver) && button->isVisible(); }))
        << townjourney::describeScreen(driver);
    ASSERT_EQ(step(), GUIDE_STEP_SKILL_BUTTON);
    picks::tapNode(driver, button);
    ASSERT_TRUE(awaitReply(driver, [&] {
        return skills(driver) && skills(driver)->getPoint(1) && !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    ASSERT_EQ(step(), GUIDE_STEP_SKILL_LAYOUT_1);
    for (int layout : {GUIDE_STEP_SKILL_LAYOUT_1, GUIDE_STEP_SKILL_LAYOUT_2}) {
        ASSERT_TRUE(awaitReply(driver, [&] { return step() == layout; })) << "at step " << step();
        driver.step(kFps);
        driver.tapAt({533, 320});
        driver.step(5);
    }
    ASSERT_TRUE(awaitReply(driver, [] { return step() == GUIDE_STEP_SKILL_INFO; })) << "at step " << step();
    picks::tapNode(driver, skills(driver)->getPoint(1)->getButton());
    ASSERT_TRUE(driver.await([] { return step() == GUIDE_STEP_SKILL_ADD; }, kFps));
    picks::tapNode(driver, skills(driver)->getUpgradeButton());
    ASSERT_TRUE(awaitReply(driver, [] { return step() == GUIDE_STEP_SKILL_CLOSE && !ViewHelper::isLoading(); }));
    ASSERT_TRUE(driver.tap("skillBackButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return skills(driver) == nullptr && !ViewHelper::isLoading(); }));
    EXPECT_FALSE(GuideMgr::instance().isRunning());
}

// Team level 4 opens the skills and the board game at once, the last new button starting its tutorial step, and
// the refining stones handed in open the refining. A running step holds every control but its own, so the skills
// button's step is played through the skill window (its layout pages, a node, the upgrade, back) before the equipment
// is opened; then the equipment's refining tab asks for its options (1567) and shows its page on its dark panel, and
// back returns to the town.
TEST(BagRefiningJourney, TheRefiningTabOpensAfterTheSkillsTutorialIsPlayedThrough) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The server's role has the level too, so that the status the skill's paid raise pushes keeps it.
    ASSERT_TRUE(
        townjourney::changeRole(stage, [](standin::world::Role& role) { role.status.set_level(kRefiningLevel); }));
    UserData::instance()->mutableStatus().level = kRefiningLevel;
    MissionMgr::instance()->completedMission(kRefiningStones);
    Village::instance()->refreshPlayerStatus();
    std::set<int> started;
    ASSERT_TRUE(awaitReply(driver, [&] {
        started.insert(step());
        return barsQuiet(driver);
    }));
    // The step of the last new button, the board game's (the pub is open from the start), starts once every new
    // button has landed; none starts while the others still slide in. A running step gates every control but its
    // own, the equipment's back among them, so the skills button's step is played before the equipment is opened.
    EXPECT_FALSE(started.count(GUIDE_STEP_SKILL_BUTTON)) << "the skills button's step started while buttons slid in";
    EXPECT_EQ(step(), GUIDE_STEP_RUNNINGS_BUTTON);
    GuideMgr::instance().stopGuide();
    GuideMgr::instance().startGuide(GUIDE_STEP_SKILL_BUTTON);
    playSkillsTutorial(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return barsQuiet(driver); }));

    picks::town(driver)->getVillageView()->handleActionByTag(CCBVillage::TAG_EQUIPMENT);
    ASSERT_TRUE(awaitReply(driver, [&] { return equipment(driver) && !ViewHelper::isLoading(); }));
    CCBPopupEquip* popup = equipment(driver);
    driver.step(20);
    driver.tapAt(worldOf(popup->getTabButton(CCBPopupEquip::kTabRefining)));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return popup->getTab() == CCBPopupEquip::kTabRefining && !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeEquQualityUpgradeShow}),
              (std::vector<int>{pb::CmdTypeEquQualityUpgradeShow}));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "equip-refining.png"));

    ASSERT_TRUE(driver.tap("equipClose"));
    ASSERT_TRUE(driver.await([&] { return equipment(driver) == nullptr; }, 2 * kFps))
        << townjourney::describeScreen(driver);
    EXPECT_FALSE(picks::hud(driver)->getIsHidingAll());
    townjourney::endSession();
}

}  // namespace
