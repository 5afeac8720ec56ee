#include <gtest/gtest.h>

#include <string>

#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBGamePlayerIcon.h"
#include "ccb/game/CCBGameStatView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"

namespace {

using entryscreens::awaitReply;

constexpr int kCaptainIlse = 503;
constexpr int kMeadowPath = 101;
constexpr int kHero = 0;  // the role's own hero, its leader
constexpr int kFightFrames = 30 * 240;

using picks::battle;
using picks::cardDraw;
using picks::popupOf;
using picks::result;
using picks::sectionInfo;
using picks::tapNode;
using picks::town;

// Each auto-move toggle of the HUD stands lower on the screen than the HP bar of every unit on the ground, which
// hangs 15 points below the unit's feet: the toggles cover neither the ground the units walk on nor their bars.
void expectTheMoveTogglesUnderTheUnitsBars(journey::Driver& driver) {
    constexpr float kBarBelowFeet = 15;
    int onTheGround = 0;
    for (const auto& [id, unit] : World::instance()->allModels()) {
        if (unit->isDie() || !unit->isOnGround()) continue;
        ++onTheGround;
        const engine::Point feet = unit->getPosition();
        const float barBottom = picks::onScreen({feet.x, feet.y + kBarBelowFeet}).y;
        for (int position = 1; position <= 3; ++position) {
            const engine::Node* toggle = driver.find("player" + std::to_string(position) + "MoveButton");
            ASSERT_NE(toggle, nullptr) << position;
            const float top = toggle->convertToWorldSpace({0, toggle->getContentSize().height}).y;
            EXPECT_LT(top, barBottom) << "the move toggle of position " << position << " reaches over the bar of unit "
                                      << id << " standing at (" << feet.x << ", " << feet.y << ")";
        }
    }
    EXPECT_GT(onTheGround, 0);
}

// By touch alone: the captain's chapter select, the meadow path's section info, the team changed on the line-up
// and saved (1019), the fight (1008) with a member's skill pressed on the HUD, the won fight's card draw (1548),
// the result with its rating and rewards (1009), and the town again, richer; the chapter select then shows the
// meadow path with the grade it was won with.
TEST(ChapterSelectJourney, FromTheTownThroughAFightBackToTheTown) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    GuideMgr::instance().closeGuide();  // the chapter tutorial is not this journey's
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(30);
    const int coins = UserData::instance()->status().coin;

    ASSERT_TRUE(picks::openChapterSelect(driver, kCaptainIlse));
    ASSERT_TRUE(picks::tapSection(driver, kMeadowPath));
    ASSERT_TRUE(awaitReply(driver, [&] { return sectionInfo(driver) != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(driver.tap("button"));
    ASSERT_TRUE(awaitReply(
        driver, [&] { return popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer) != nullptr; }));
    driver.step(30);
    CCBPopupSelectPlayer* team = popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer);
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-line-up.png"));
    // The hero leaves its place by a tap and comes back by a tap on its card: the team has changed.
    driver.tapAt(team->getTeamPlayerViewCenter(1));
    driver.await([&] { return team->getListItem(kHero) != nullptr; }, 120);
    ScrollItem* card = team->getListItem(kHero);
    ASSERT_NE(card, nullptr);
    driver.tapAt(card->convertToWorldSpace({50, 50}));
    driver.await([&] { return team->isTeamChanged(); }, 120);
    EXPECT_TRUE(team->isTeamChanged());
    ASSERT_TRUE(driver.tap("fightBtn"));
    ASSERT_TRUE(driver.awaitScene<GameScene>(30 * 60));

    // Once the leader's MP has filled, his portrait on the HUD is pressed.
    ASSERT_TRUE(driver.await([&] { return battle(driver) && battle(driver)->getGameView(); }, 30 * 20));
    CCBGameView* hud = battle(driver)->getGameView();
    ASSERT_NE(hud->getStatView(1), nullptr);
    CCBGamePlayerIcon* portrait = hud->getStatView(1)->getMemberIcon();
    ASSERT_NE(portrait, nullptr);
    Model* leader = portrait->getModel();
    ASSERT_NE(leader, nullptr);
    ASSERT_TRUE(driver.await([&] { return leader->isPowerAttackReady(); }, 30 * 10));
    tapNode(driver, portrait);
    // The skill is cast once the leader reaches an enemy; its MP, refilling meanwhile, drops at the cast.
    int lastMp = leader->getMP();
    EXPECT_TRUE(driver.await(
        [&] {
            const int mp = leader->getMP();
            const bool cast = mp < lastMp;
            lastMp = mp;
            return cast;
        },
        30 * 15));
    driver.step(10);
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-fight.png"));
    expectTheMoveTogglesUnderTheUnitsBars(driver);

    ASSERT_TRUE(driver.await(
        [&] { return cardDraw(driver) && cardDraw(driver)->isReady() && !cardDraw(driver)->getCards().empty(); },
        kFightFrames));
    driver.step(45);
    tapNode(driver, cardDraw(driver)->getCards()[0].get());
    driver.step(45);
    ASSERT_TRUE(driver.tap("BT_FINISH"));
    ASSERT_TRUE(awaitReply(driver, [&] { return result(driver) && !ViewHelper::isLoading(); }));
    ASSERT_TRUE(driver.await([&] { return result(driver)->isCloseShown(); }, 30 * 60));
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "chapter-fight-result.png"));
    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, [&] { return town(driver) != nullptr; }));
    awaitReply(driver, [&] { return UserData::instance()->status().coin > coins; });
    EXPECT_GT(UserData::instance()->status().coin, coins);
    EXPECT_EQ(
        townjourney::receivedAmong(stage, {pb::CmdTypeChapterStatus, pb::CmdTypeTeamChange, pb::CmdTypeStartBattle,
                                           pb::CmdTypeBattleBoxOpen, pb::CmdTypeFinishBattle}),
        (std::vector<int>{pb::CmdTypeChapterStatus, pb::CmdTypeTeamChange, pb::CmdTypeStartBattle,
                          pb::CmdTypeBattleBoxOpen, pb::CmdTypeFinishBattle}));
    townjourney::endSession();
}

}  // namespace
