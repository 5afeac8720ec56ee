#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "SampleCities.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/chapter/CCBChapterButton.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/skill/CCBSkillPoint.h"
#include "ccb/tips/AchievementCell.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/HintPlaces.h"
#include "journeys/RoleChange.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

// The town's lessons as a new player follows them by the hand alone: every step is taken by a tap where the hand's
// fingertip is drawn, and it must go on from there.
namespace {

using entryscreens::awaitReply;
using rolechange::changeRole;
using tutorialroad::followTheFingertip;
using tutorialroad::settled;
using tutorialroad::step;
using tutorialroad::tapNext;
using tutorialroad::worldBox;

constexpr int kFps = 30;
constexpr int kForgemasterHale = samplecities::kForgemasterHale;
constexpr int kTinkerOdo = samplecities::kTinkerOdo;
constexpr int kOldTobin = samplecities::kOldTobin;
constexpr int kMara = 501;
constexpr int kCaptainIlse = samplecities::kCaptainIlse;
constexpr int kMeadowPath = 101;
constexpr int kTrainingField = 1;
constexpr int kWonGrade = 3;
constexpr int kDrawnHero = 2;
// The band's heroes besides the leader run from job 1 to job 11.
constexpr int kLastOtherHero = 10;
// A role of level 1 that the first mission's 50 experience raise to level 2, which brings the skills.
constexpr int kShortOfLevelTwo = 60;
constexpr int kLevelOfTheSkills = 2;
// The role as the pub's and the sweep's lessons leave it: level 3, the first four missions handed in and the first
// of Emberhold's errands open.
constexpr tutorialroad::SavedRole kAfterTheSweep{3, 40, 400, samplecities::kAshOnTheWind,
                                                 samplecities::kValveForTheBellows};
// The sample role's one achievement whose reward waits: its first victory.
constexpr int kFirstVictory = 100;

std::string shot(const char* name) { return std::string("newplayer-lessons-") + name; }

template <class Wanted>
void collect(engine::Node* node, std::vector<Wanted*>& found) {
    if (!node || !node->isVisible()) return;
    if (auto* wanted = dynamic_cast<Wanted*>(node)) found.push_back(wanted);
    for (const auto& child : node->getChildren()) collect(child.get(), found);
}

// The tips board's topmost achievement row.
const AchievementCell* topRow(const journey::Driver& driver) {
    std::vector<AchievementCell*> rows;
    collect(driver.runningScene(), rows);
    const AchievementCell* top = nullptr;
    for (const AchievementCell* row : rows)
        if (!top || tutorialroad::worldBox(row).maxY() > tutorialroad::worldBox(top).maxY()) top = row;
    return top;
}

CCBPopupBag* bag(const journey::Driver& driver) { return picks::popupOf<CCBPopupBag>(driver, CCBPopupBag::kTownTag); }

// The item information stands at the screen's centre, where even its lowest panel keeps its first button's top at
// y 209.5; the use step's pointer at (480, 255), pointing down, ends its finger at 200 at full reach and 212 as it
// bobs back. Its fingertip touches the button only at the end of its bob, with no room for the finger above it, so
// the step is checked for that touch and the tap goes to the button itself.
void tapTheUseButtonUnderTheFingertip(journey::Driver& driver, const engine::Node* use) {
    ASSERT_EQ(step(), GUIDE_STEP_BAG_USE);
    driver.step(kFps);
    const std::optional<tutorialroad::Hand> drawn = tutorialroad::handAtFullReach(driver);
    ASSERT_TRUE(drawn.has_value()) << "the use step draws no hand";
    const engine::Rect box = tutorialroad::worldBox(use);
    EXPECT_TRUE(box.contains(drawn->tip))
        << "the use step's fingertip reaches " << drawn->tip.x << ", " << drawn->tip.y << ", not into its button ["
        << box.minX() << ", " << box.minY() << " - " << box.maxX() << ", " << box.maxY() << "]";
    ASSERT_TRUE(entryscreens::shoot(driver, shot("bag-use.png")));
    tutorialroad::tapCentre(driver, use);
    EXPECT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_NONE; }))
        << "a tap on the use button led to " << step();
}

// The tinker's pouch brings the tips board's lesson: its button, the first victory's reward claimed from its row, the
// row after it, which claims nothing and leads to the close; then the bag's: its button, the pouch, its use, the
// opened pouch's reveal closed by its own button, and the bag's close.
void playTheTipsAndTheBagByTheFingertip(journey::Driver& driver) {
    ASSERT_TRUE(settled(driver, GUIDE_STEP_TIPS_BUTTON)) << "at step " << step();
    ASSERT_TRUE(awaitReply(driver, [&] { return tutorialroad::townAtRest(driver); }));
    followTheFingertip(driver, GUIDE_STEP_TIPS_BUTTON, driver.find("dailyBtn"), GUIDE_STEP_TIPS_REWARD,
                       shot("tips-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(driver, GUIDE_STEP_TIPS_REWARD));
    ASSERT_NE(topRow(driver), nullptr);
    EXPECT_EQ(topRow(driver)->getAchievementId(), kFirstVictory);
    followTheFingertip(driver, GUIDE_STEP_TIPS_REWARD, topRow(driver), GUIDE_STEP_TIPS_REWARD_AGAIN,
                       shot("tips-reward.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(driver, GUIDE_STEP_TIPS_REWARD_AGAIN));
    ASSERT_NE(topRow(driver), nullptr);
    EXPECT_NE(topRow(driver)->getAchievementId(), kFirstVictory);
    followTheFingertip(driver, GUIDE_STEP_TIPS_REWARD_AGAIN, topRow(driver), GUIDE_STEP_TIPS_CLOSE,
                       shot("tips-reward-again.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(driver, GUIDE_STEP_TIPS_CLOSE));
    followTheFingertip(driver, GUIDE_STEP_TIPS_CLOSE, driver.find("closeButton"), GUIDE_STEP_BAG_BUTTON,
                       shot("tips-close.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    ASSERT_TRUE(
        awaitReply(driver, [&] { return tutorialroad::barsQuiet(driver) && driver.find("closeButton") == nullptr; }));
    const CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    followTheFingertip(driver, GUIDE_STEP_BAG_BUTTON, bars->getBarButton(CCBVillageButtonView::SITE_BAG),
                       GUIDE_STEP_BAG_ITEM, shot("bag-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(driver, GUIDE_STEP_BAG_ITEM));
    followTheFingertip(driver, GUIDE_STEP_BAG_ITEM, tutorialroad::tutorialPouch(driver), GUIDE_STEP_BAG_USE,
                       shot("bag-pouch.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(driver, GUIDE_STEP_BAG_USE));
    ASSERT_NE(bag(driver)->getItemInfoView(), nullptr);
    ASSERT_FALSE(bag(driver)->getItemInfoView()->getButtons().empty());
    tapTheUseButtonUnderTheFingertip(driver, bag(driver)->getItemInfoView()->getButtons().front());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The opened pouch shows what it held; its own button closes it and brings the bag's last step.
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("backBtn") != nullptr && !ViewHelper::isLoading(); }));
    driver.step(kFps);
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(settled(driver, GUIDE_STEP_BAG_CLOSE));
    followTheFingertip(driver, GUIDE_STEP_BAG_CLOSE, driver.find("bagBackButton"), GUIDE_STEP_NONE,
                       shot("bag-close.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(awaitReply(driver, [&] { return bag(driver) == nullptr && tutorialroad::townAtRest(driver); }));
}

// From the state the sweep's lesson leaves, in Emberhold: the forgemaster's errand handed in to the tinker brings the
// tips board's and the bag's lessons, its way back the shop's, each step taken at its fingertip; the reward, the pouch
// and the shop are asked for once.
TEST(NewPlayerTownLessonsJourney, TheTipsBoardsTheBagsAndTheShopsStepsGoOnFromTheirFingertips) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    tutorialroad::enterSaved(stage, driver, kAfterTheSweep);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::errandUpToTheStep(*driver, kForgemasterHale, kTinkerOdo, samplecities::kValveForTheBellows,
                                    kAfterTheSweep.level, GUIDE_STEP_TIPS_BUTTON, shot("valve"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheTipsAndTheBagByTheFingertip(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The tinker's word back to the forgemaster brings the shop's lesson, the tutorial's last.
    tutorialroad::errandUpToTheStep(*driver, kTinkerOdo, kForgemasterHale, samplecities::kTheValveDelivered,
                                    kAfterTheSweep.level, GUIDE_STEP_SHOP_BUTTON, shot("valve-back"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    followTheFingertip(*driver, GUIDE_STEP_SHOP_BUTTON, driver->find("openMallBtn"), GUIDE_STEP_SHOP_INTRO,
                       shot("shop-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_SHOP_INTRO));
    tapNext(*driver, GUIDE_STEP_SHOP_INTRO, GUIDE_STEP_NONE, shot("shop-intro.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(
        townjourney::receivedAmong(stage, {pb::CmdTypeAchievementReward, pb::CmdTypeOpenItem, pb::CmdTypeShopShow}),
        (std::vector<int>{pb::CmdTypeAchievementReward, pb::CmdTypeOpenItem, pb::CmdTypeShopShow}));
    townjourney::endSession();
}

// A role that claimed its first victory itself before the tips board's lesson: the reward step's pointer, over the
// list's top row, points at a reward the role can claim when one waits (here the purse of 5000 coins held), and
// its tap claims it; with none waiting, the lesson goes on to the board's close at once.
TEST(NewPlayerTownLessonsJourney, TheRewardStepPointsAtARewardThatWaitsWhenTheFirstVictoryWasClaimedBefore) {
    constexpr int kPurse = 104;  // the sample's achievement of 5000 coins held
    constexpr int kTaken = 2;
    const struct {
        int coins;
        std::optional<int> claimed;  // the achievement the reward step claims; none goes straight to the close
    } cases[] = {{5000, kPurse}, {0, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimed ? "a reward waits" : "no reward waits");
        entrytest::EntryStage stage;
        std::optional<journey::Driver> driver;
        tutorialroad::enterSaved(stage, driver, kAfterTheSweep, [&](standin::world::Role& role) {
            role.rewards.fightsWon = std::max(role.rewards.fightsWon, 1);
            role.rewards.achievements[kFirstVictory] = kTaken;
            role.status.set_coin(c.coins);
        });
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        tutorialroad::errandUpToTheStep(*driver, kForgemasterHale, kTinkerOdo, samplecities::kValveForTheBellows,
                                        kAfterTheSweep.level, GUIDE_STEP_TIPS_BUTTON, shot("claimed-valve"));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(awaitReply(*driver, [&] { return tutorialroad::townAtRest(*driver); }));
        const int afterButton = c.claimed ? GUIDE_STEP_TIPS_REWARD : GUIDE_STEP_TIPS_CLOSE;
        followTheFingertip(*driver, GUIDE_STEP_TIPS_BUTTON, driver->find("dailyBtn"), afterButton,
                           shot(c.claimed ? "claimed-tips-button.png" : "claimed-none-tips-button.png"));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (c.claimed) {
            ASSERT_TRUE(settled(*driver, GUIDE_STEP_TIPS_REWARD));
            ASSERT_NE(topRow(*driver), nullptr);
            EXPECT_EQ(topRow(*driver)->getAchievementId(), *c.claimed) << "the pointer's row has no reward waiting";
            followTheFingertip(*driver, GUIDE_STEP_TIPS_REWARD, topRow(*driver), GUIDE_STEP_TIPS_REWARD_AGAIN,
                               shot("claimed-tips-reward.png"));
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeAchievementReward}).size(), 1u);
            ASSERT_TRUE(settled(*driver, GUIDE_STEP_TIPS_REWARD_AGAIN));
            followTheFingertip(*driver, GUIDE_STEP_TIPS_REWARD_AGAIN, topRow(*driver), GUIDE_STEP_TIPS_CLOSE,
                               shot("claimed-tips-reward-again.png"));
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
        }
        ASSERT_TRUE(settled(*driver, GUIDE_STEP_TIPS_CLOSE));
        followTheFingertip(*driver, GUIDE_STEP_TIPS_CLOSE, driver->find("closeButton"), GUIDE_STEP_BAG_BUTTON,
                           shot(c.claimed ? "claimed-tips-close.png" : "claimed-none-tips-close.png"));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeAchievementReward}).size(), c.claimed ? 1u : 0u);
        townjourney::endSession();
    }
}

CCBPopupSkill* skills(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupSkill>(driver, CCBPopupSkill::kTownTag);
}

// From the sample role short of level 2 by less than the first mission pays: the mission handed in brings the skills
// button, whose lesson is followed by its fingertips into the skill window, through its two pages, to the first
// skill's upgrade and back to the town.
TEST(NewPlayerTownLessonsJourney, TheSkillsStepsGoOnFromTheirFingertips) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, journey::newPlayerAssets());
    GuideMgr::instance().resetForTest();
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    changeRole(stage, [](standin::world::Role& role) {
        tutorialroad::joinTheTutorialsHeroes(role);
        role.status.set_teamexp(kShortOfLevelTwo);
        for (pb::PlayerCharacterInfo& hero : role.characters) hero.set_exp(kShortOfLevelTwo);
    });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::errandUpToTheStep(driver, kOldTobin, kMara, samplecities::kWolfAtTheMill, kLevelOfTheSkills,
                                    GUIDE_STEP_SKILL_BUTTON, shot("wolf"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    followTheFingertip(driver, GUIDE_STEP_SKILL_BUTTON, bars->getBarButton(CCBVillageButtonView::SITE_SKILLS),
                       GUIDE_STEP_SKILL_LAYOUT_1, shot("skills-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(
        awaitReply(driver, [&] { return skills(driver) && skills(driver)->getPoint(1) && !ViewHelper::isLoading(); }));
    tapNext(driver, GUIDE_STEP_SKILL_LAYOUT_1, GUIDE_STEP_SKILL_LAYOUT_2, shot("skills-page-1.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapNext(driver, GUIDE_STEP_SKILL_LAYOUT_2, GUIDE_STEP_SKILL_INFO, shot("skills-page-2.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The hand pointing at the first node leaves the Support tab readable, and the speaker's name plate and portrait
    // the heroes' levels in the column.
    driver.step(kFps);
    tutorialroad::expectTheHandLeaves(driver, skills(driver)->getTabButton(3), "the Support tab");
    const auto* overlay = dynamic_cast<const CCBGuideDialog*>(GuideMgr::instance().mGuideDialog.get());
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(skills(driver)->getHeads().size(), 3u);
    for (const engine::Node* speaker : {static_cast<const engine::Node*>(overlay->getNamePlate()),
                                        static_cast<const engine::Node*>(overlay->getPortrait())}) {
        ASSERT_TRUE(speaker->isVisible());
        for (const auto& head : skills(driver)->getHeads())
            EXPECT_FALSE(worldBox(speaker).intersects(worldBox(head->getLevelLabel())))
                << "the tutorial's speaker covers a hero's \"" << head->getLevelLabel()->getString() << "\"";
    }
    followTheFingertip(driver, GUIDE_STEP_SKILL_INFO, skills(driver)->getPoint(1)->getButton(), GUIDE_STEP_SKILL_ADD,
                       shot("skills-first.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    followTheFingertip(driver, GUIDE_STEP_SKILL_ADD, skills(driver)->getUpgradeButton(), GUIDE_STEP_SKILL_CLOSE,
                       shot("skills-upgrade.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(driver, GUIDE_STEP_SKILL_CLOSE));
    followTheFingertip(driver, GUIDE_STEP_SKILL_CLOSE, driver.find("skillBackButton"), GUIDE_STEP_NONE,
                       shot("skills-back.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(awaitReply(driver, [&] { return skills(driver) == nullptr && tutorialroad::townAtRest(driver); }));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeSkillUpgrade}).size(), 1u);
    townjourney::endSession();
}

// The same mission handed in by a role that it raises from level 1 to 25: the buttons of every system up to 25 come
// one after the other, the pets' pushing the skills button and those after it aside as it slides in. No lesson points
// while they still come (the skills' would point at the pets' paw); once the last has slid in, the lesson of the last
// new button that has one (the tips button's, for the board game) starts, and its fingertip leads on.
TEST(NewPlayerTownLessonsJourney, AtLevel25NoLessonPointsUntilTheLastNewButtonHasSlidIn) {
    // The experience of levels 1 to 25, less than the wolf's 50.
    constexpr int kShortOfLevel25 = 1677721500 - 40;
    constexpr int kLevel25 = 25;
    entrytest::EntryStage stage;
    journey::Driver driver(stage, journey::newPlayerAssets());
    GuideMgr::instance().resetForTest();
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    changeRole(stage, [](standin::world::Role& role) {
        tutorialroad::joinTheTutorialsHeroes(role);
        role.status.set_teamexp(kShortOfLevel25);
    });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::actOnMissionAt(driver, kOldTobin, samplecities::kWolfAtTheMill, shot("wolf-25-take.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::actOnMissionAt(driver, kMara, samplecities::kWolfAtTheMill, shot("wolf-25-hand-in.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    std::vector<int> pointedWhileSliding;
    ASSERT_TRUE(awaitReply(driver,
                           [&] {
                               const bool sliding = !bars->getNewSiteQueue().empty() || bars->getEffIsPlaying();
                               if (sliding && step() != GUIDE_STEP_NONE &&
                                   (pointedWhileSliding.empty() || pointedWhileSliding.back() != step()))
                                   pointedWhileSliding.push_back(step());
                               return step() == GUIDE_STEP_RUNNINGS_BUTTON && tutorialroad::barsQuiet(driver);
                           }))
        << "at step " << step();
    EXPECT_EQ(UserData::instance()->status().level, kLevel25);
    EXPECT_TRUE(pointedWhileSliding.empty())
        << "lessons pointed while new buttons slid in: " << ::testing::PrintToString(pointedWhileSliding);
    ASSERT_NE(bars->getBarButton(CCBVillageButtonView::SITE_PETS), nullptr) << "the pets' button did not come";
    // The fingertip on the tips button, which the board game's icon flew to, and a tap there opens the board on the
    // board game. (No screenshot here: the right column of level 25 stands over Warden Sela's name plate.)
    const engine::Node* tips = bars->getTopRightButton(CCBVillage::TAG_TIPS_GUIDE);
    ASSERT_NE(tips, nullptr) << "the tips button did not come";
    driver.step(kFps);
    const std::optional<tutorialroad::Hand> drawn = tutorialroad::handAtFullReach(driver);
    ASSERT_TRUE(drawn.has_value()) << "the lesson draws no hand";
    EXPECT_TRUE(tutorialroad::worldBox(tips).contains(drawn->tip))
        << "the fingertip reaches " << drawn->tip.x << ", " << drawn->tip.y << ", not the tips button";
    ASSERT_TRUE(driver.tapDrawn(hintplaces::townPointer(), kFps));
    EXPECT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_RUNNINGS_START; }))
        << "a tap at the fingertip led to step " << step();
    townjourney::endSession();
}

CCBPopupSelectPlayer* team(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer);
}

// The role as the draw leaves a new one: the training field won, the ferryman's mission to take, the drawn hero out
// of the team and the third place open for him.
void leaveTheThirdPlaceToTheDrawnHero(standin::world::Role& role) {
    tutorialroad::joinTheTutorialsHeroes(role);
    role.completedMissions = {std::int64_t{1} << (samplecities::kWolfAtTheMill - 1)};
    role.missionStates = {{samplecities::kTheFerryman, samplecities::kCanReceive}};
    role.sectionGrades = {{kTrainingField, kWonGrade}};
    role.wonChapters = {kTrainingField};
    for (pb::PlayerCharacterInfo& hero : role.characters) {
        if (hero.characherid() != kDrawnHero) continue;
        hero.set_status(0);
        hero.set_idx(0);
    }
}

// From the town to the team's third place: the captain's chapters pointing at Meadow Path and its info at the team,
// each taken at its fingertip.
void walkToTheThirdPlacesCard(journey::Driver& driver, const std::string& shots) {
    GuideMgr::instance().resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return tutorialroad::townAtRest(driver); }));
    ASSERT_TRUE(picks::tapNpc(driver, kCaptainIlse));
    ASSERT_TRUE(settled(driver, GUIDE_STEP_CHAPTER_BUTTON_AGAIN));
    followTheFingertip(driver, GUIDE_STEP_CHAPTER_BUTTON_AGAIN,
                       picks::sectionButton(driver, kMeadowPath)->getChapterButton(), GUIDE_STEP_CHAPTER_FIGHT_AGAIN,
                       shot((shots + "-chapters.png").c_str()));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(driver, GUIDE_STEP_CHAPTER_FIGHT_AGAIN));
    followTheFingertip(driver, GUIDE_STEP_CHAPTER_FIGHT_AGAIN, driver.find("button"), GUIDE_STEP_TEAM_SLOT_3,
                       shot((shots + "-info.png").c_str()));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(team(driver), nullptr);
}

// As the draw leaves a new role, the drawn hero out of the team and the third place open: the captain's chapters
// point at Meadow Path, its info at the team, the team at the drawn hero's card and then at the fight, each taken at
// its fingertip.
TEST(NewPlayerTownLessonsJourney, TheThirdPlacesTeamStepsGoOnFromTheirFingertips) {
    entrytest::EntryStage stage;
    {
        journey::Driver first(stage, journey::newPlayerAssets());
        townjourney::enterTown(first);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        townjourney::endSession();
    }
    changeRole(stage, leaveTheThirdPlaceToTheDrawnHero);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    journey::Driver driver(stage, journey::newPlayerAssets());
    walkToTheThirdPlacesCard(driver, "third-place");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(20);
    followTheFingertip(driver, GUIDE_STEP_TEAM_SLOT_3, team(driver)->getCard(kDrawnHero), GUIDE_STEP_TEAM_FIGHT,
                       shot("third-place-card.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(20);
    tutorialroad::tapTheFingertip(driver, GUIDE_STEP_TEAM_FIGHT, driver.find("fightBtn"),
                                  shot("third-place-fight.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(awaitReply(driver, [&] { return picks::battle(driver) != nullptr; }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    townjourney::endSession();
}

// A role that has every hero meets the third place's lesson: the card under the hand is the one that flies into the
// place, and the fight fields the heroes the team showed, each in its place.
TEST(NewPlayerTownLessonsJourney, TheTeamLessonsFightFieldsTheHeroesTheTeamShowed) {
    entrytest::EntryStage stage;
    {
        journey::Driver first(stage, journey::newPlayerAssets());
        townjourney::enterTown(first);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        townjourney::endSession();
    }
    changeRole(stage, [](standin::world::Role& role) {
        leaveTheThirdPlaceToTheDrawnHero(role);
        // Every other hero of the band, out of the team.
        for (int job = 1; job <= kLastOtherHero; ++job) {
            if (job == kDrawnHero) continue;
            pb::PlayerCharacterInfo hero = role.characters.front();
            hero.set_characherid(job);
            hero.set_status(0);
            hero.set_idx(0);
            role.characters.push_back(hero);
        }
    });
    journey::Driver driver(stage, journey::newPlayerAssets());
    walkToTheThirdPlacesCard(driver, "every-hero");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, shot("every-hero-card.png")));
    // The player taps the card where the hand's finger is, whichever it is.
    ASSERT_TRUE(driver.tapDrawn(hintplaces::townPointer(), kFps));
    ASSERT_TRUE(driver.await([&] { return step() == GUIDE_STEP_TEAM_FIGHT; }, kFps * 2)) << "at step " << step();
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, shot("every-hero-picked.png")));
    std::vector<int> shown;
    for (int place = 1; place <= 3; ++place) shown.push_back(team(driver)->getTeam().get(place));
    EXPECT_EQ(shown[2], kDrawnHero) << "the hand pointed at another hero's card than the lesson's";
    tutorialroad::tapTheFingertip(driver, GUIDE_STEP_TEAM_FIGHT, driver.find("fightBtn"), shot("every-hero-fight.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::battle(driver) != nullptr && World::instance(); }));
    driver.step(kFps);
    std::vector<int> fighting;
    for (const auto& member : World::instance()->units().members) fighting.push_back(member ? member->getJob() : -1);
    EXPECT_EQ(fighting, shown);
    townjourney::endSession();
}

// The topmost visible node of the name: the last one drawn.
const engine::Node* topmost(const journey::Driver& driver, const char* name) {
    std::vector<engine::Node*> nodes;
    collect(driver.runningScene(), nodes);
    const engine::Node* top = nullptr;
    for (const engine::Node* node : nodes)
        if (node->getName() == name) top = node;
    return top;
}

// The role as the board game's lesson leaves it, level 4 in Emberhold with the tinker's springs to take: their mending
// brought back to the forgemaster raises the team to the friends' level, whose new button starts the friends' lesson:
// the button, the window's explanation, the name box the tutorial fills, its yes, the life for the friend it added,
// the gift window's gift and its close, each taken at its fingertip.
TEST(NewPlayerTownLessonsJourney, TheFriendsStepsGoOnFromTheirFingertips) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    tutorialroad::enterSaved(stage, driver,
                             {4, 0, 800, samplecities::kAshInTheSprings, samplecities::kTheSpringsMended});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::errandUpToTheStep(*driver, kTinkerOdo, kForgemasterHale, samplecities::kTheSpringsMended, 5,
                                    GUIDE_STEP_FRIEND_BUTTON, shot("springs"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const CCBVillageButtonView* bars = picks::hud(*driver)->getButtonView();
    followTheFingertip(*driver, GUIDE_STEP_FRIEND_BUTTON, bars->getBarButton(CCBVillageButtonView::SITE_FRIENDS),
                       GUIDE_STEP_FRIEND_INTRO, shot("friends-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_FRIEND_INTRO));
    tapNext(*driver, GUIDE_STEP_FRIEND_INTRO, GUIDE_STEP_FRIEND_ADD, shot("friends-intro.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver->step(20);
    followTheFingertip(*driver, GUIDE_STEP_FRIEND_ADD, driver->find("inputAddFriend"), GUIDE_STEP_FRIEND_LIST,
                       shot("friends-add.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver->step(20);
    followTheFingertip(*driver, GUIDE_STEP_FRIEND_LIST, driver->find("yesButton"), GUIDE_STEP_FRIEND_LIFE,
                       shot("friends-add-name.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_FRIEND_LIFE));
    followTheFingertip(*driver, GUIDE_STEP_FRIEND_LIFE, driver->find("actionBut2"), GUIDE_STEP_FRIEND_GIFT,
                       shot("friends-life.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver->step(20);
    followTheFingertip(*driver, GUIDE_STEP_FRIEND_GIFT, driver->find("but1"), GUIDE_STEP_FRIEND_GIFT_CLOSE,
                       shot("friends-gift.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_FRIEND_GIFT_CLOSE));
    followTheFingertip(*driver, GUIDE_STEP_FRIEND_GIFT_CLOSE, topmost(*driver, "closeButton"), GUIDE_STEP_NONE,
                       shot("friends-gift-close.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeAddFriendByName, pb::CmdTypeDonateLife}),
              (std::vector<int>{pb::CmdTypeAddFriendByName, pb::CmdTypeDonateLife}));
    townjourney::endSession();
}

}  // namespace
