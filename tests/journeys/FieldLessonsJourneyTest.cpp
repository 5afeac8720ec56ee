#include <gtest/gtest.h>

#include <optional>

#include "battle/world/World.h"
#include "entry/ScreensStage.h"
#include "journeys/TownStage.h"
#include "journeys/TrainingField.h"
#include "journeys/TutorialPointers.h"
#include "protocol/UserProto.pb.h"
#include "story/BattleGuideMgr.h"
#include "world/GameState.h"

namespace {

// The pub's hero, whom the pub's lesson brings before the first fight, fighting in the team's second place (the
// roster's place after the role's own hero).
constexpr int kPubHero = 11;
constexpr int kInTheTeam = 1;
constexpr int kSecondPlace = 2;
constexpr int kAfterTheOwnHero = 1;
// A slow reader: a minute over each tip that waits for him.
constexpr int kReadingSeconds = 60;

void joinThePubsHero(standin::world::Role& role) {
    pb::PlayerCharacterInfo hero = role.characters.front();
    hero.set_characherid(kPubHero);
    hero.set_status(kInTheTeam);
    hero.set_idx(kAfterTheOwnHero);
    role.characters.push_back(hero);
    role.troopStatus = {true, true, false};
}

// A new player who reads every waiting tip for a minute, with the pub's hero beside his own as the town's lessons
// leave the team: the pub's hero fights on while the first carry waits, yet the fight lasts until every lesson has
// been played, and each carry and the map's drag are still done where the hints' hands show.
TEST(NewPlayerSlowReaderJourney, ASlowReaderStillHasEveryLessonToPlayBeforeThePubsHeroWinsTheFight) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    std::optional<journey::Driver> session;
    trainingfield::enterWithHeroes(stage, session, joinThePubsHero);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    trainingfield::startTheTrainingField(*session);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(World::instance()->getMyModel(kSecondPlace), nullptr) << "the pub's hero does not fight";
    ASSERT_TRUE(BattleGuideMgr::instance().isGuide());

    trainingfield::playByItsPointers(*session, "tutorial-fight-slow-", kReadingSeconds);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_FALSE(BattleGuideMgr::instance().isGuide());
    townjourney::endSession();
}

}  // namespace
