#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ccb/runnings/CCBRunnings.h"
#include "ccb/runnings/RunningsScene.h"
#include "ccb/village/CCBPopupPowerChargeView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/BoardSteps.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "minigame/PointObj.h"
#include "minigame/RunningsGLLayer.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "scene/Layer.h"
#include "scene/Scale9Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using boardjourney::boardView;
using entryscreens::awaitReply;

constexpr int kWalkFrames = 30 * 20;
// The mission a new team's board hands out where its row names the equipment's, which opens later.
constexpr int kChaptersMission = 7;

// From the town's reminder list into the board game; a throw from point 17 past the chest at 20 to point 21, whose
// mission (the chapters', as the equipment is not open yet) the panel then shows; and back to the town, which goes on
// working.
TEST(MinigameBoardJourney, FromTheTownsRemindersAThrowAndAWalkAndBackToTown) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    boardjourney::enterBoard(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        return boardView(driver) && !ViewHelper::isLoading() && boardView(driver)->getStatus().nowpoint() == 17;
    }));
    driver.step(10);
    CCBRunnings* view = boardView(driver);
    EXPECT_TRUE(view->getActionLayer()->isVisible());
    // The progress strip runs along under the top row to the screen's right edge, clear of the way back there.
    const engine::Rect leave = tutorialroad::worldBox(driver.find("leaveButton"));
    for (const auto& piece : view->getProgressLayer()->getChildren())
        EXPECT_FALSE(piece->isVisible() && tutorialroad::worldBox(piece.get()).intersects(leave))
            << "the strip's " << (piece->getName().empty() ? "track" : piece->getName()) << " under the way back";
    ASSERT_TRUE(driver.tap("throwButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return view->getStatus().nowpoint() == 21; }));
    EXPECT_EQ(view->getStatus().missiontype(), kChaptersMission)
        << "point 21's equipment mission waits for the equipment";
    RunningsGLLayer* board = view->getGLLayer();
    ASSERT_TRUE(driver.await([&] { return entryscreens::hasToastStartingWith(driver, "Chest opened!"); }, kWalkFrames));
    EXPECT_EQ(board->getCatState(), RunningsGLLayer::kCatWalking);
    ASSERT_TRUE(entryscreens::shoot(driver, "board-walk.png"));
    // The point's picture rises from it on arrival; it pays nothing, so no number rises with it.
    ASSERT_TRUE(driver.await(
        [&] { return board->getCatState() == RunningsGLLayer::kCatIdle && board->getItemObj() != nullptr; },
        kWalkFrames));
    driver.step(6);
    ASSERT_TRUE(entryscreens::shoot(driver, "board-pop.png"));
    // The arrival's pop ends and the mission panel slides up into its place.
    engine::Layer* panel = view->getMissionInfoLayer();
    ASSERT_TRUE(driver.await(
        [&] {
            return board->getCatState() == RunningsGLLayer::kCatIdle && board->getItemObj() == nullptr &&
                   panel->getNumberOfRunningActions() == 0 &&
                   panel->getPosition().y == panel->getContentSize().height - CCBRunnings::kPanelTop;
        },
        kWalkFrames));
    EXPECT_TRUE(view->getDoButton()->isVisible());
    // It rests over the ground, below the row of points, so that the points ahead (a dice among them) stay in sight.
    const auto frame = std::ranges::find_if(panel->getChildren(), [](const auto& child) {
        return dynamic_cast<const engine::Scale9Sprite*>(child.get()) != nullptr;
    });
    ASSERT_NE(frame, panel->getChildren().end());
    const PointObj* here = board->getPointObj(view->getStatus().nowpoint());
    ASSERT_NE(here, nullptr);
    EXPECT_LE(tutorialroad::worldBox(frame->get()).maxY(), here->position.y) << "the panel over the row of points";
    ASSERT_TRUE(entryscreens::shoot(driver, "board-arrived.png"));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeRunningShow, pb::CmdTypeRunningDice}),
              (std::vector<int>{pb::CmdTypeRunningShow, pb::CmdTypeRunningDice}));

    ASSERT_TRUE(driver.tap("leaveButton"));
    ASSERT_TRUE(driver.awaitScene<VillageScene>(60));
    // The chest's 10 energy is counted alike by the town's bar and by the energy purchase: 60 and 10 of 60.
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::hud(driver) != nullptr && !ViewHelper::isLoading(); }));
    driver.step(10);
    const auto labelText = [&](const char* name) {
        const auto* label = dynamic_cast<const engine::Label*>(driver.find(name));
        return label ? label->getString() : std::string("no ") + name;
    };
    EXPECT_EQ(labelText("physicalPowerLabel"), "70/60");
    ASSERT_TRUE(driver.tap("openPowerChargeBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::hud(driver)->openPopupOf<CCBPopupPowerChargeView>(); }));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return !ViewHelper::isLoading() && driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
    }));
    driver.step(15);
    EXPECT_EQ(labelText("powerLabel"), "Energy: 70/60");
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return !picks::hud(driver)->openPopupOf<CCBPopupPowerChargeView>(); }));
    townjourney::openChapters(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "the town works after the board";
    townjourney::endSession();
}

}  // namespace
