#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SampleCities.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/tips/AchievementCell.h"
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
using tutorialroad::tapTheFingertip;

constexpr int kFps = 30;
constexpr int kEmberhold = 10002;
constexpr int kForgemasterHale = 601;
constexpr int kTinkerOdo = 604;
// The missions the pub's lesson and the sweep's leave behind, all handed in, and the first of Emberhold's errands,
// open to take.
constexpr int kHandedIn[] = {samplecities::kWolfAtTheMill, samplecities::kTheFerryman, samplecities::kEmbersOfAshford,
                             samplecities::kAshOnTheWind};
constexpr int kValveForTheBellows = samplecities::kValveForTheBellows;
constexpr int kTheValveDelivered = samplecities::kTheValveDelivered;
// The role as the third mission's reward leaves it: level 3 of the team, some way into it.
constexpr int kLevelAfterThePub = 3;
constexpr int kExperienceAfterThePub = 40;
constexpr int kThirdLevelExperience = 400;
// The sample role's one achievement whose reward waits: its first victory, which its cleared sections won.
constexpr int kFirstVictory = 100;
constexpr const char* kShots = "tutorial-road-end-";

std::string shot(const char* name) { return std::string(kShots) + name; }

// The saved state this part of the road starts from, as the pub's and the sweep's lessons leave it: the first four
// missions handed in, the team at the pub's level, back in Emberhold, the first of Emberhold's errands open.
void standAfterTheSweep(entrytest::EntryStage& stage) {
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    ASSERT_TRUE(account.has_value());
    ASSERT_TRUE(stage.server.state().updateRole(*account, [](standin::world::Role& role) {
        role.status.set_level(kLevelAfterThePub);
        role.status.set_teamexp(kExperienceAfterThePub);
        role.status.set_nextlevelreqexp(kThirdLevelExperience);
        role.status.set_lastcityid(kEmberhold);
        role.completedMissions = {0};
        for (int id : kHandedIn) role.completedMissions[0] |= std::int64_t{1} << (id - 1);
        role.missionStates = {{kValveForTheBellows, 0}};
    }));
}

template <class Wanted>
void collect(engine::Node* node, std::vector<Wanted*>& found) {
    if (!node || !node->isVisible()) return;
    if (auto* wanted = dynamic_cast<Wanted*>(node)) found.push_back(wanted);
    for (const auto& child : node->getChildren()) collect(child.get(), found);
}

// The daily tips board's topmost row of an achievement not claimed yet, or null.
const AchievementCell* topRow(const journey::Driver& driver, const std::set<int>& claimed) {
    std::vector<AchievementCell*> rows;
    collect(driver.runningScene(), rows);
    const AchievementCell* top = nullptr;
    for (AchievementCell* row : rows) {
        if (claimed.count(row->getAchievementId())) continue;
        if (!top || tutorialroad::worldBox(row).minY() > tutorialroad::worldBox(top).minY()) top = row;
    }
    return top;
}

CCBPopupBag* bag(const journey::Driver& driver) { return picks::popupOf<CCBPopupBag>(driver, CCBPopupBag::kTownTag); }

// The first errand taken from the forgemaster and handed in to the tinker, whose pouch comes with the daily tips'
// lesson: the tips button, the achievements' rewards, the board closed; then the bag's button, the pouch, its use and
// the bag closed.
void playTheTipsAndTheBag(journey::Driver& driver) {
    actOnMissionAt(driver, kForgemasterHale, kValveForTheBellows, shot("valve-take.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    actOnMissionAt(driver, kTinkerOdo, kValveForTheBellows, shot("valve-hand-in.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(
        awaitReply(driver, [&] { return step() == GUIDE_STEP_TIPS_BUTTON && tutorialroad::townAtRest(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    tapTheFingertip(driver, GUIDE_STEP_TIPS_BUTTON, driver.find("dailyBtn"), shot("tips-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_TIPS_REWARD && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    // The pointer stands over the list's top: the first victory's row, whose reward is claimed; then the row that
    // follows it up, unfinished, which claims nothing and leads on to the board's close.
    std::set<int> claimed;
    for (int reward : {GUIDE_STEP_TIPS_REWARD, GUIDE_STEP_TIPS_REWARD_AGAIN}) {
        const AchievementCell* row = topRow(driver, claimed);
        ASSERT_NE(row, nullptr);
        if (reward == GUIDE_STEP_TIPS_REWARD) {
            EXPECT_EQ(row->getAchievementId(), kFirstVictory);
        }
        claimed.insert(row->getAchievementId());
        tapTheFingertip(driver, reward, row,
                        shot(reward == GUIDE_STEP_TIPS_REWARD ? "tips-reward.png" : "tips-reward-again.png"));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(awaitReply(driver, [&] { return step() != reward && !ViewHelper::isLoading(); }))
            << "at step " << step() << "; " << townjourney::describeScreen(driver);
        driver.step(20);
    }
    tapTheFingertip(driver, GUIDE_STEP_TIPS_CLOSE, driver.find("closeButton"), shot("tips-close.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_BAG_BUTTON && barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    CCBVillageButtonView* bars = picks::hud(driver)->getButtonView();
    tapTheFingertip(driver, GUIDE_STEP_BAG_BUTTON, bars->getBarButton(CCBVillageButtonView::SITE_BAG),
                    shot("bag-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_BAG_ITEM && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    tapTheFingertip(driver, GUIDE_STEP_BAG_ITEM, tutorialroad::tutorialPouch(driver), shot("bag-pouch.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_BAG_USE && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    ASSERT_NE(bag(driver)->getItemInfoView(), nullptr);
    ASSERT_FALSE(bag(driver)->getItemInfoView()->getButtons().empty());
    // The centred item information keeps its use button too low for the whole fingertip of this step's hand,
    // which only touches the button's top at the end of its bob; the tap goes to the button.
    tapBesideThePointer(driver, GUIDE_STEP_BAG_USE, bag(driver)->getItemInfoView()->getButtons().front(),
                        shot("bag-use.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() != GUIDE_STEP_BAG_USE && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("backBtn") != nullptr; }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot("bag-opened.png")));
    ASSERT_TRUE(driver.tap("backBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_BAG_CLOSE; }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    tapTheFingertip(driver, GUIDE_STEP_BAG_CLOSE, driver.find("bagBackButton"), shot("bag-close.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return bag(driver) == nullptr && tutorialroad::townAtRest(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

// The second errand taken from the tinker and handed in to the forgemaster, whose word points at the shop: its
// button, and the shop's own introduction, the tutorial's last step, whose tap ends the tutorial.
void playTheShop(journey::Driver& driver) {
    actOnMissionAt(driver, kTinkerOdo, kTheValveDelivered, shot("valve-back-take.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    actOnMissionAt(driver, kForgemasterHale, kTheValveDelivered, shot("valve-back-hand-in.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(
        awaitReply(driver, [&] { return step() == GUIDE_STEP_SHOP_BUTTON && tutorialroad::townAtRest(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    tapTheFingertip(driver, GUIDE_STEP_SHOP_BUTTON, driver.find("openMallBtn"), shot("shop-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_SHOP_INTRO && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot("shop-intro.png")));
    driver.tapAt({533, 320});
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == GUIDE_STEP_NONE && !ViewHelper::isLoading(); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    ASSERT_TRUE(shoot(driver, shot("shop.png")));
}

// From the state the pub's and the sweep's lessons leave, saved and logged into again, in Emberhold: the forgemaster's
// and the tinker's errands lead to the daily tips' lesson, the bag's and the shop's, the tutorial's last step, each
// played by its pointers; the first victory's reward is claimed, the pouch opened and the shop asked for, each once,
// and the town is left with no step running.
TEST(WholeTutorialRoadEnd, EmberholdsErrandsLeadThroughTheTipsTheBagAndTheShopToTheLastStep) {
    entrytest::EntryStage stage;
    {
        journey::Driver first(stage, entryscreens::sampleAssets());
        townjourney::enterTown(first);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        standAfterTheSweep(stage);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        townjourney::endSession();
    }
    journey::Driver driver(stage, entryscreens::sampleAssets());
    GuideMgr::instance().resetForTest();
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(Village::instance()->getVillageId(), kEmberhold);
    ASSERT_EQ(UserData::instance()->status().level, kLevelAfterThePub);
    ASSERT_TRUE(awaitReply(driver, [&] { return tutorialroad::townAtRest(driver) && barsQuiet(driver); }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot("emberhold.png")));
    playTheTipsAndTheBag(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheShop(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(
        townjourney::receivedAmong(stage, {pb::CmdTypeAchievementReward, pb::CmdTypeOpenItem, pb::CmdTypeShopShow}),
        (std::vector<int>{pb::CmdTypeAchievementReward, pb::CmdTypeOpenItem, pb::CmdTypeShopShow}));
    townjourney::endSession();
}

}  // namespace
