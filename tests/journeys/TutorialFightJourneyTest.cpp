#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/stat/StatScene.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "host/Analytics.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TrainingField.h"
#include "journeys/TutorialPointers.h"
#include "player/UserData.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/sprite/Sprite.h"
#include "ui/sprite/SpriteData.h"
#include "ui/view/ViewHelper.h"

namespace {

using entryscreens::awaitReply;
using S = BattleGuideMgr;

constexpr int kFps = 30;
using picks::town;

using trainingfield::readTheEldersTalk;
using trainingfield::startTheTrainingField;

// A new role's first fight, the training field, played by doing what the tutorial shows: a tap on its first tip,
// the hero's skill where the pointer stands, a tap on the coin's tip, the hero carried to the mark (first dropped
// too far and put back), the skill again, the map dragged to its mark, the second carry; then the fight is won and
// the result reached. The funnel steps of the tutorial are reported on the way.
TEST(NewPlayerTrainingFieldJourney, ANewRolePlaysTheTrainingFieldByItsPointersOneWrongDragIncluded) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, entryscreens::sampleAssets());
    GuideMgr::instance().resetForTest();
    BattleGuideMgr& tutorial = BattleGuideMgr::instance();
    tutorial.cleanBattleGuide();
    host::AnalyticsRecorder::clear();
    townjourney::registerAndEnterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readTheEldersTalk(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    startTheTrainingField(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(tutorial.isGuide());
    EXPECT_EQ(tutorial.mCurChaperGuide, S::TUTORIAL_FIRST_STAGE);

    trainingfield::playByItsPointers(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_FALSE(tutorial.isGuide());
    townjourney::endSession();
}

// A role who never carries the hero as the tutorial asks: the other two heroes win the fight alone, and the
// tutorial's carry tip and hand go with the fight instead of staying over the reward cards.
TEST(NewPlayerTrainingFieldJourney, AFightWonWhileTheCarryWaitsLeavesNoTipOverTheCards) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    std::optional<journey::Driver> session;
    trainingfield::enterWithHeroes(stage, session, tutorialroad::joinTheTutorialsHeroes);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    journey::Driver* driver = &*session;
    startTheTrainingField(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(World::instance()->getMyModel(2), nullptr) << "the pub's hero does not fight";

    trainingfield::leaveTheFirstCarryWaiting(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_FALSE(BattleGuideMgr::instance().isGuide());
    townjourney::endSession();
}

// The player's own hero, who leads every new role; a woman chosen at registration takes her figure from the row of
// her gender.
constexpr int kOwnHero = 0;
constexpr int kFemale = 1;

// The sprite file a figure was read from, or empty.
std::string figureOf(const Sprite* body) {
    return body && body->getSpriteData() ? body->getSpriteData()->getFileName() : std::string();
}

// A heroine chosen at registration is the one played: she leads in town, stands first on the team, fights the
// training field, where the tip speaks of her skill over her portrait, and her character screen opens on her.
TEST(NewPlayerTrainingFieldJourney, TheHeroineChosenAtRegistrationLeadsInTownOnTheTeamInTheFightAndOnHerScreen) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, entryscreens::sampleAssets());
    GuideMgr::instance().resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();
    townjourney::registerAndEnterTown(driver, "bt_woman");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(UserData::instance()->getGender(), kFemale);
    const CharacterInfo* heroine = CharacterInfoDataMgr::instance().getCharacterInfo(kOwnHero, kFemale);
    ASSERT_NE(heroine, nullptr);
    const std::string figure = heroine->mSpriteFile;

    readTheEldersTalk(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(UserData::instance()->status().teamLeaderId, kOwnHero);
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->getJob(), kOwnHero);
    EXPECT_EQ(leader->getSex(), kFemale);
    EXPECT_TRUE(figureOf(leader->getSprite()).ends_with(figure)) << figureOf(leader->getSprite());
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, "chosen-hero-town.png"));

    startTheTrainingField(driver, [&](CCBPopupSelectPlayer& team) {
        EXPECT_EQ(team.getTeam().get(1), kOwnHero);
        EXPECT_NE(team.getCard(kOwnHero), nullptr);
        EXPECT_TRUE(entryscreens::shoot(driver, "chosen-hero-team.png"));
    });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Model* fighter = World::instance()->getMyModel(1);
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->getJob(), kOwnHero);
    EXPECT_EQ(fighter->getSex(), kFemale);
    EXPECT_TRUE(figureOf(fighter->getSprite()).ends_with(figure)) << figureOf(fighter->getSprite());
    trainingfield::playByItsPointers(driver, "chosen-hero-fight-");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    auto* result = dynamic_cast<StatScene*>(driver.runningScene());
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(driver.await([&] { return result->getStatView()->isCloseShown(); }, kFps * 60));
    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, [&] { return town(driver) != nullptr && !ViewHelper::isLoading(); }));
    GuideMgr::instance().closeGuide();
    driver.step(kFps);
    town(driver)->getVillageView()->handleActionByTag(CCBVillage::TAG_PLAYER);
    auto screen = [&] { return town(driver)->getChildByTag<CCBPopupPlayerView>(CCBPopupPlayerView::kTownTag); };
    ASSERT_TRUE(driver.await([&] { return screen() != nullptr; }, kFps * 2)) << townjourney::describeScreen(driver);
    EXPECT_EQ(screen()->getJob(), kOwnHero);
    EXPECT_TRUE(driver.hasText(UserData::instance()->getName()));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "chosen-hero-character.png"));
    townjourney::endSession();
}

}  // namespace
