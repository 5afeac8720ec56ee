#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/game/CCBFightTip.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/runnings/CCBRunnings.h"
#include "ccb/tips/AchievementCell.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "journeys/ArenaSteps.h"
#include "journeys/BoardSteps.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "minigame/RunningsGLLayer.h"
#include "scene/Director.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"

namespace {

using entryscreens::awaitReply;

constexpr int kFps = 30;
constexpr int kCaptainIlse = 503;
constexpr int kMeadowPath = 101;
constexpr int kSeasonedFighter = 101;

std::string shot(const char* name) { return std::string("fight-counts-") + name; }

void collect(engine::Node* node, std::vector<AchievementCell*>& found) {
    if (!node || !node->isVisible()) return;
    if (auto* cell = dynamic_cast<AchievementCell*>(node)) found.push_back(cell);
    for (const auto& child : node->getChildren()) collect(child.get(), found);
}

// From the town: the board game by the reminder list, a throw by its throw button, which lands on a mission, the
// mission panel's text as it shows, and back to the town by the way back.
std::string throwForAMission(journey::Driver& driver) {
    boardjourney::enterBoard(driver);
    if (::testing::Test::HasFatalFailure()) return {};
    CCBRunnings* board = boardjourney::boardView(driver);
    // The sample role's board: the cat at point 17, three throws left.
    EXPECT_TRUE(awaitReply(driver, [&] { return board->getStatus().nowpoint() == 17; }));
    driver.step(10);
    EXPECT_TRUE(driver.tap("throwButton"));
    EXPECT_TRUE(driver.await(
        [&] {
            engine::Layer* panel = board->getMissionInfoLayer();
            return !ViewHelper::isLoading() && board->getStatus().missionvalue() > 0 &&
                   board->getGLLayer()->getItemObj() == nullptr && panel->isVisible() &&
                   panel->getNumberOfRunningActions() == 0 &&
                   panel->getPosition().y == panel->getContentSize().height - CCBRunnings::kPanelTop;
        },
        kFps * 20))
        << townjourney::describeScreen(driver);
    driver.step(10);
    EXPECT_TRUE(entryscreens::shoot(driver, shot("board-mission.png")));
    const std::string text = board->getMissionInfoText() ? board->getMissionInfoText()->getText() : "";
    EXPECT_TRUE(driver.tap("leaveButton"));
    EXPECT_TRUE(driver.awaitScene<VillageScene>(kFps * 2));
    EXPECT_TRUE(awaitReply(driver, [&] {
        return picks::hud(driver) != nullptr && townjourney::uncovered(driver) && !ViewHelper::isLoading();
    }));
    return text;
}

// From the town: the reminder list unfolded by its button, and what the board's cell says of its mission.
std::string boardReminder(journey::Driver& driver) {
    picks::hud(driver)->refreshLeftTable();
    EXPECT_TRUE(driver.tap("leftBtn"));
    EXPECT_TRUE(driver.await([&] { return boardjourney::boardCell(driver) != nullptr; }, kFps * 2));
    if (!boardjourney::boardCell(driver)) return {};
    driver.step(20);
    EXPECT_TRUE(entryscreens::shoot(driver, shot("reminders.png")));
    const std::string text = boardjourney::boardCell(driver)->getValueLabel()->getString();
    EXPECT_TRUE(driver.tap("leftBtn"));
    driver.step(20);
    return text;
}

// From the town: the tips board (asked for by the tag its HUD button carries), the text of the achievement's row, and
// the board closed.
std::string achievementRow(journey::Driver& driver, int achievementId) {
    picks::hud(driver)->handleActionByTag(CCBVillage::TAG_TIPS);
    const auto row = [&]() -> AchievementCell* {
        std::vector<AchievementCell*> rows;
        collect(driver.runningScene(), rows);
        for (AchievementCell* cell : rows)
            if (cell->getAchievementId() == achievementId) return cell;
        return nullptr;
    };
    EXPECT_TRUE(awaitReply(driver, [&] { return row() != nullptr && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    if (!row()) return {};
    driver.step(20);
    EXPECT_TRUE(entryscreens::shoot(driver, shot("achievements.png")));
    const std::string text = row()->getNameText()->getText();
    townjourney::closePopups(driver);
    return text;
}

// From a section fight's start: its tips slide down from above the top edge one after the other, and each then stands,
// strip and line, wholly on the screen for the two seconds it stays.
void expectTheFightTipsStayOnTheScreen(journey::Driver& driver) {
    constexpr int kStayFrames = kFps * 2;
    const CCBGameView* hud = dynamic_cast<GameScene*>(driver.runningScene())->getGameView();
    const engine::Rect screen{{0, 0}, engine::Director::instance().getWinSize()};
    std::map<std::string, int> framesWhole;  // by the tip's line
    for (int frame = 0; frame < kFps * 10 && hud->getFightTipIndex() < 2; ++frame) {
        driver.step(1);
        const CCBFightTip* tip = hud->getFightTipView();
        if (!tip || !tip->isVisible()) continue;
        const std::string line = tip->getTipLabel()->getString();
        int& whole = framesWhole[line];
        bool inside = true;
        for (const auto& part : tip->getChildren()) {
            const engine::Rect box = tutorialroad::worldBox(part.get());
            inside = inside && screen.contains({box.minX(), box.minY()}) && screen.contains({box.maxX(), box.maxY()});
        }
        if (inside && ++whole == kStayFrames / 2 && framesWhole.size() == 2) {
            EXPECT_TRUE(entryscreens::shoot(driver, shot("meadow-path-tip.png")));
        }
    }
    ASSERT_EQ(framesWhole.size(), 2u) << "Meadow Path has a tip of each kind";
    for (const auto& [line, frames] : framesWhole) {
        EXPECT_GE(frames, kStayFrames) << "\"" << line << "\" stood wholly on the screen for " << frames << " frames";
    }
}

// From the town: Fiora challenged in the arena, the replay watched to its banner, closed, and the arena closed.
void duelInTheArena(journey::Driver& driver) {
    arenajourney::challengeFiora(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return arenajourney::result(driver) != nullptr; }, arenajourney::kReplayFrames));
    ASSERT_TRUE(awaitReply(driver, [&] { return arenajourney::result(driver)->getStage() == CCBPVPResult::kDone; }));
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return arenajourney::fight(driver) == nullptr; }));
    townjourney::closePopups(driver);
    ASSERT_TRUE(
        awaitReply(driver, [&] { return arenajourney::arena(driver) == nullptr && townjourney::uncovered(driver); }));
}

// The sample role has won its two sections once each. A throw on the board lands on the mission to win fights in any
// chapter (the equipment's mission of that point waits for level 10); then a Meadow Path fight, a sweep round there
// and an arena duel are won. The board's mission, in the town's reminders, counts the chapter's two, the fighters'
// achievement all five.
TEST(NewPlayerFightCounts, EveryFightWonCountsOnTheBoardsMissionAndTheFightersAchievement) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    GuideMgr::instance().closeGuide();
    ASSERT_TRUE(awaitReply(driver, [&] { return townjourney::uncovered(driver) && !ViewHelper::isLoading(); }));

    EXPECT_NE(throwForAMission(driver).find("Win fights in any chapter: 0/3"), std::string::npos);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_NE(achievementRow(driver, kSeasonedFighter).find("(2/10)"), std::string::npos);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    townjourney::enterChapterFight(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    expectTheFightTipsStayOnTheScreen(driver);
    tutorialroad::winTheFight(driver, shot("meadow-path-result.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    GuideMgr::instance().closeGuide();
    townjourney::closePopups(driver);
    townjourney::sweepOnce(driver, kMeadowPath);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    duelInTheArena(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    EXPECT_EQ(boardReminder(driver), "Hunter(2/3)");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_NE(achievementRow(driver, kSeasonedFighter).find("(5/10)"), std::string::npos);
    townjourney::endSession();
}

}  // namespace
