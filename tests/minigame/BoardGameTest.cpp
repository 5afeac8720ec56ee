/*
 * Plays the minigame board scene without a server: a tap or a direct call makes the view queue a
 * command, the test drains the queue and checks it, then hands the scene a reply built by
 * statusAt(). The driver steps frames so that the dice, the walk, the chests and the mission panel
 * play out, and tests mostly wait on those states instead of on times. A command left in the queue
 * would show up in the next look at it. Game flags, the loading state and the mission table
 * outlive a test, so the fixture's destructor puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/ApplicationDelegate.h"
#include "app/startup/GameFlag.h"
#include "battle/BattleFixture.h"
#include "battle/drop/ItemObj.h"
#include "ccb/runnings/CCBRunnings.h"
#include "ccb/runnings/RunningsScene.h"
#include "data/DataTestSupport.h"
#include "entry/ScreensStage.h"
#include "host/Analytics.h"
#include "minigame/RunningsDataMgr.h"
#include "minigame/RunningsGLLayer.h"
#include "modes/arena/ArenaFixture.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/sprite/Sprite.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using arenatest::takeQueued;

// Bounds the long waits at 600 frames, so an animation that does not end fails its test instead of
// hanging it.
constexpr int kFrames = 30 * 20;

// The reward follows from the mission: a value of 1 or more pays 600 coins and 5 energy and prices
// quick completion at 20 gems, except for type 8. A value of 0 stands for a point without a
// mission. So statusAt(21, 1, 3) is a paying mission at 0 of 3, and statusAt(21) pays nothing.
pb::PbRunningsMissionStatus statusAt(int point, int type = 0, int value = 0, int finish = 0, int times = 3) {
    pb::PbRunningsMissionStatus status;
    status.set_nowpoint(point);
    status.set_missiontype(type);
    status.set_missionvalue(value);
    status.set_finishvalue(finish);
    const bool paying = value >= 1 && type != 8;
    status.set_rewardmoney(paying ? 600 : 0);
    status.set_rewardenergy(paying ? 5 : 0);
    status.set_rewardhonor(0);
    status.set_rewardgem(0);
    status.set_fastfinishgem(paying ? 20 : 0);
    status.set_times(times);
    status.set_rewardexp(0);
    return status;
}

// The board scene running with the sample's tables, pictures and sprites, its show request taken off the queue.
class BoardStage : public engine::ApplicationDelegate {
public:
    engine::Ref<RunningsScene> scene;
    bool applicationDidFinishLaunching() override {
        // Half of this width, 533, is the x at which the tests expect the camera to keep the cat.
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        battletest::useSampleBattleData();
        // The tables are loaded before the scene is created, so the scene has them from its first
        // frame.
        RunningsDataMgr::instance()->loadFromFile();
        scene = RunningsScene::create();
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class MinigameBoard : public ::testing::Test {
protected:
    // Two frames run before the queue is drained, so what the scene asks for on its own start
    // lands in firstRequests and not in a test's first call of commands(). The analytics recorder
    // is static and would otherwise carry reports over from an earlier test.
    MinigameBoard() : driver(stage, journey::sampleAssets()) {
        driver.step(2);
        firstRequests = commands();
        host::AnalyticsRecorder::clear();
    }
    // Tests set these flags, leave loading on or replace the mission table, and later tests would
    // inherit all of it. This body runs before the members are destroyed, so the driver can still
    // step a frame.
    ~MinigameBoard() override {
        GameFlag::instance()->set(GameFlag::SKIP_QUICK_COMPLETE, false);
        GameFlag::instance()->set(GameFlag::SKIP_DELETE_MISSION, false);
        ViewHelper::stopLoading();
        driver.step(1);
        RunningsDataMgr::instance()->loadFromFile();
    }

    CCBRunnings& view() { return *stage.scene->getRunningsView(); }
    RunningsGLLayer& board() { return *view().getGLLayer(); }
    // The board's requests sent since the last look; the heartbeat is not the board's.
    static std::vector<int> commands() {
        // Taking the queue empties it: a check on commands() also clears the way for the next one,
        // and a second call straight after it returns nothing.
        std::vector<int> ids;
        for (const pb::Command& command : takeQueued())
            if (command.cmd() != pb::CmdTypeHeartbeat) ids.push_back(command.cmd());
        return ids;
    }
    void deliver(int cmd, const pb::PbRunningsMissionStatus& status, int code = pb::CODE_SUCCESS) {
        deliverRaw(cmd, protocol::serializePartial(status), code);
    }
    // Takes the payload as raw bytes so that a test can also send one that does not parse. With
    // any code but success the reply carries a message, which the refusal test looks for as a
    // toast.
    void deliverRaw(int cmd, const std::string& obj, int code = pb::CODE_SUCCESS) {
        pb::Result result;
        result.set_cmd(cmd);
        result.set_code(code);
        result.set_msg(code == pb::CODE_SUCCESS ? "" : "The board is closed");
        result.set_obj(obj);
        // The reply is a local and ends with this function, so a status needed later has to be
        // held by the view itself.
        stage.scene->handleResponse(&result);
    }
    // Searching backwards from position 0 can match only at the start of the text, which makes
    // this a prefix test. It sees the toasts present at this moment, not those that have come and
    // gone.
    int toastsStartingWith(const std::string& text) const {
        const std::vector<std::string> toasts = entryscreens::toastTexts(driver);
        return static_cast<int>(
            std::count_if(toasts.begin(), toasts.end(), [&](const std::string& t) { return t.rfind(text, 0) == 0; }));
    }
    static int purchases() {
        int n = 0;
        for (const host::AnalyticsReport& report : host::AnalyticsRecorder::reports())
            if (report.operation == "onPurchase") ++n;
        return n;
    }
    // Frames until the predicate holds, counting the chest toasts that appear meanwhile.
    bool awaitCountingChests(const std::function<bool()>& predicate) {
        // A toast stays up for several frames, so only the change from absent to present counts:
        // absent, present, present, absent adds 1. The last state is kept in a member, so a toast
        // still showing when one wait ends is not counted again by the next.
        return driver.await(
            [&] {
                const bool shown = toastsStartingWith("Chest opened!") > 0;
                if (shown && !chestShown) ++chestToasts;
                chestShown = shown;
                return predicate();
            },
            kFrames);
    }
    // The mission panel slid into its resting place.
    bool panelShown() {
        // Requiring that no action runs keeps a panel that is still sliding from passing as shown.
        engine::Layer* panel = view().getMissionInfoLayer();
        return panel->isVisible() && panel->getNumberOfRunningActions() == 0 &&
               panel->getPosition().y == panel->getContentSize().height - CCBRunnings::kPanelTop;
    }
    // A throw from the status shown to `to`, played until the panel or the dice area is back.
    void throwTo(int to, int type, int value) {
        ASSERT_TRUE(driver.tap("throwButton"));
        EXPECT_EQ(commands(), std::vector<int>{pb::CmdTypeRunningDice});
        deliver(pb::CmdTypeRunningDice, statusAt(to, type, value, 0, 2));
    }

    // Declaration order matters: the sample texts and the network state exist before the stage and
    // the driver, and are torn down after them.
    datatest::SampleStrings strings;
    arenatest::ArenaState network;
    BoardStage stage;
    journey::Driver driver;
    std::vector<int> firstRequests;
    int chestToasts = 0;
    bool chestShown = false;
};

TEST_F(MinigameBoard, TheShowAtPoint17StandsTheCatOnItsTileWithTheDiceOffered) {
    ASSERT_FALSE(firstRequests.empty());
    EXPECT_EQ(firstRequests.front(), pb::CmdTypeRunningShow);
    // Loading is switched on by hand so that the check below proves the reply switches it off.
    ViewHelper::startLoading();
    deliver(pb::CmdTypeRunningShow, statusAt(17));
    EXPECT_FALSE(ViewHelper::isLoading());
    ASSERT_EQ(board().getPoints().size(), 9u);
    // The cat's tile is the fourth of the nine: 17 - 3 = 14.
    EXPECT_EQ(board().getPoints().front()->index, 14);
    PointObj* tile = board().getPointObj(17);
    ASSERT_NE(tile, nullptr);
    // The cat stands 75 to the right of its tile's x, half the 150 between neighbouring tiles.
    EXPECT_FLOAT_EQ(board().getCatSprite()->getPosition().x, tile->position.x + 75);
    EXPECT_FLOAT_EQ(board().getCatSprite()->getPosition().y, 228);
    EXPECT_TRUE(tile->topImage.empty()) << "the cat stands on its point";
    EXPECT_TRUE(board().getPointObj(20)->hasChest);
    EXPECT_EQ(board().getPointObj(20)->topImage, "runnings_box_1@2x.png");
    EXPECT_EQ(board().getPointObj(18)->topImage, "runnings_type_8@2x.png");
    EXPECT_EQ(view().getCountLabel()->getString(), "Throws left: 3");
    EXPECT_TRUE(view().getActionLayer()->isVisible());
    EXPECT_TRUE(view().getInfoLayer()->isVisible());
    EXPECT_FALSE(view().getMissionInfoLayer()->isVisible());
    EXPECT_EQ(view().getInfoLabel()->getString(), Language::instance()->getText("RUNNIINGS_INFO", ""));
    // Bar 2 grows with the points, 17 * 1226 / 140 or about 148.9. Bar 1 grows by sevenths and is
    // one ahead of the chests reached: none at 17, so one seventh.
    EXPECT_FLOAT_EQ(view().getBar(2)->getTextureRect().size.width, 17 * 1226.0f / 140);
    EXPECT_FLOAT_EQ(view().getBar(1)->getTextureRect().size.width, 1278.0f / 7);
    EXPECT_TRUE(view().getBox(1)->isVisible());
    EXPECT_FALSE(view().getBox(2)->isVisible());
}

// Where the cat stands for a status: on the tile of its point, which is the fourth from point 3 on.
TEST_F(MinigameBoard, TheCatStandsOnItsPointsTile) {
    struct Case {
        // Up to point 3 the row starts at tile 0 and the cat moves along it; after that the row
        // moves, so point 45 gives 45 - 3 = 42.
        int point, firstTile;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {45, 42}};
    for (const Case& c : cases) {
        // Writing the status straight into the board and rebuilding the points skips the reply and
        // its animations.
        board().status() = statusAt(c.point);
        board().refreshPointObj();
        EXPECT_EQ(board().getPoints().front()->index, c.firstTile) << c.point;
        const float x = board().getPointObj(c.point)->position.x + 75;
        EXPECT_FLOAT_EQ(board().getCatSprite()->getPosition().x, x) << c.point;
        // The camera stays at 0 while the cat is left of 533 and follows it from there on.
        EXPECT_FLOAT_EQ(board().getCameraX(), std::max(0.0f, x - 533)) << c.point;
    }
}

TEST_F(MinigameBoard, AThrowTo21RollsPausesWalksPastOneChestAndBringsThePanel) {
    deliver(pb::CmdTypeRunningShow, statusAt(17));
    const float start = board().getCatSprite()->getPosition().x;
    throwTo(21, 7, 3);
    EXPECT_FALSE(view().getActionLayer()->isVisible());
    Sprite* dice = board().getDiceSprite();
    // Animation ids count from 0, so a roll of 21 - 17 = 4 plays id 3.
    EXPECT_EQ(dice->getCurrentAnimationID(), 3) << "a roll of four";
    EXPECT_EQ(dice->getState(), Sprite::State::kPlaying);
    // The target is set by the reply, before the cat moves: four points at 150 each are 600.
    EXPECT_FLOAT_EQ(board().getCatTarget().x, start + 600);

    // The dice holds its face for 1.45 s while the cat waits.
    ASSERT_TRUE(driver.await([&] { return dice->getState() == Sprite::State::kHolding; }, kFrames));
    // Thirty frames after the dice settles the cat must still be standing, so this step has to
    // stay shorter than the hold.
    driver.step(30);
    EXPECT_EQ(board().getCatState(), RunningsGLLayer::kCatIdle);
    EXPECT_FLOAT_EQ(board().getCatSprite()->getPosition().x, start);
    ASSERT_TRUE(driver.await([&] { return board().getCatState() == RunningsGLLayer::kCatWalking; }, kFrames));
    EXPECT_EQ(dice->getState(), Sprite::State::kStopped);

    // The walk: the camera keeps the cat at 533, and the chest at 20 is toasted once.
    awaitCountingChests([&] { return board().getCatSprite()->getPosition().x > start + 300; });
    EXPECT_FLOAT_EQ(board().getCameraX(), board().getCatSprite()->getPosition().x - 533);
    EXPECT_EQ(toastsStartingWith("Chest opened! Energy +10 Gems +5 Hearts +1 "), 1);
    ASSERT_TRUE(awaitCountingChests([&] { return board().getCatState() == RunningsGLLayer::kCatArrived; }));
    EXPECT_FLOAT_EQ(board().getCatSprite()->getPosition().x, start + 600);
    EXPECT_FALSE(board().getPointObj(20)->hasChest);
    ASSERT_NE(board().getItemObj(), nullptr) << "the point's picture pops out";
    EXPECT_LT(board().getItemObj()->getAmount(), 0) << "the picture pays nothing, so no \"+0\" rises with it";
    EXPECT_TRUE(board().getPointObj(21)->topImage.empty());
    EXPECT_FALSE(view().getMissionInfoLayer()->isVisible() && panelShown());

    // The pop ends with action 49, which slides the mission panel in.
    ASSERT_TRUE(awaitCountingChests([&] { return board().getItemObj() == nullptr; }));
    ASSERT_TRUE(awaitCountingChests([&] { return panelShown(); }));
    // At 0 of 3 the mission can be pursued or given up; the button to complete it belongs to a
    // reached target.
    EXPECT_TRUE(view().getDoButton()->isVisible());
    EXPECT_TRUE(view().getCancelButton()->isVisible());
    EXPECT_FALSE(view().getCompleteButton()->isVisible());
    EXPECT_FALSE(view().getActionLayer()->isVisible());
    ASSERT_NE(view().getMissionInfoText(), nullptr);
    EXPECT_NE(view().getMissionInfoText()->getText().find("Win fights in any chapter: 0/3"), std::string::npos);
    // Tallied over the waits above, so a second toast during the arrival or the slide would show
    // here.
    EXPECT_EQ(chestToasts, 1);
    ASSERT_TRUE(entryscreens::shoot(driver, "board-mission.png"));
}

// Stopping one point before a chest does not open it; the arrival on it does.
TEST_F(MinigameBoard, OnlyAReachedChestIsToasted) {
    struct Case {
        int from, to, toasts;
    } cases[] = {{17, 19, 0}, {18, 20, 1}};
    for (const Case& c : cases) {
        deliver(pb::CmdTypeRunningShow, statusAt(c.from));
        // The tally runs on for the whole test, so each case starts it again from zero.
        chestToasts = 0;
        throwTo(c.to, 3, 1);
        ASSERT_TRUE(awaitCountingChests([&] { return panelShown(); })) << c.from;
        EXPECT_EQ(chestToasts, c.toasts) << c.from << " to " << c.to;
        // Back to a point without a mission for the next case.
        deliver(pb::CmdTypeRunningClean, statusAt(c.to));
        driver.step(90);
    }
}

TEST_F(MinigameBoard, AnArrivalWithoutARewardPictureStillBringsThePanel) {
    deliver(pb::CmdTypeRunningShow, statusAt(17));
    throwTo(21, 1, 3);
    // Emptied after the reply but before the walk ends, so nothing can pop out on arrival. The
    // panel normally follows the end of that pop and here has to come without it.
    board().getPointObj(21)->topImage.clear();
    // The capture has to exist before the frames run, because the line is logged during the walk.
    datatest::LogCapture log;
    ASSERT_TRUE(driver.await([&] { return panelShown(); }, kFrames));
    EXPECT_TRUE(log.contains("RunningsGLLayer::doCatMoving itemObj file = "));
}

TEST_F(MinigameBoard, ARefusedThrowGivesTheDiceBack) {
    deliver(pb::CmdTypeRunningShow, statusAt(17));
    ASSERT_TRUE(driver.tap("throwButton"));
    EXPECT_FALSE(view().getActionLayer()->isVisible());
    EXPECT_TRUE(ViewHelper::isLoading());
    // The refused reply still carries point 21, so a status that stays at 17 shows that the
    // payload is ignored when the code is an error.
    deliver(pb::CmdTypeRunningDice, statusAt(21), pb::CODE_ERROR_9997);
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_TRUE(view().getActionLayer()->isVisible());
    EXPECT_EQ(view().getStatus().nowpoint(), 17);
    EXPECT_EQ(toastsStartingWith("The board is closed"), 1);
    EXPECT_EQ(board().getDiceSprite()->getState(), Sprite::State::kStopped);
}

// A payload that does not parse changes nothing; a roll the dice has no face for stands the cat on its point at
// once and brings the panel.
TEST_F(MinigameBoard, UnreadableRepliesAndImpossibleRollsAreNotAnimated) {
    deliver(pb::CmdTypeRunningShow, statusAt(17));
    // The code is still success, so it is the failed parse alone that must keep the status at 17
    // and end the loading.
    deliverRaw(pb::CmdTypeRunningDice, "\xff\xff\xff");
    EXPECT_EQ(view().getStatus().nowpoint(), 17);
    EXPECT_FALSE(ViewHelper::isLoading());

    // From 17 to 26 would be a roll of 9.
    deliver(pb::CmdTypeRunningDice, statusAt(26, 3, 2));
    EXPECT_EQ(board().getDiceSprite()->getState(), Sprite::State::kStopped);
    EXPECT_FLOAT_EQ(board().getCatSprite()->getPosition().x, board().getPointObj(26)->position.x + 75);
    ASSERT_TRUE(driver.await([&] { return panelShown(); }, 60));
    EXPECT_EQ(board().getCatState(), RunningsGLLayer::kCatIdle);
}

TEST_F(MinigameBoard, ACompletionToastsTheRewardItHeldAndAQuickOneIsBoughtOnce) {
    deliver(pb::CmdTypeRunningShow, statusAt(21, 1, 3));
    ASSERT_TRUE(driver.await([&] { return panelShown(); }, 60));
    view().quickCompletePressed(nullptr, 0);
    ASSERT_TRUE(driver.awaitNode("confirmYes", 30));
    driver.step(10);
    ASSERT_TRUE(driver.tap("confirmYes"));
    // The whole commands are taken here instead of their ids, because the flag in the payload has
    // to be read. Heartbeats are dropped by hand for the same reason.
    std::vector<pb::Command> sent = takeQueued();
    std::erase_if(sent, [](const pb::Command& command) { return command.cmd() == pb::CmdTypeHeartbeat; });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), pb::CmdTypeRunningReward);
    EXPECT_TRUE(arenatest::payloadOf<pb::PbBooleanArg>(sent[0]).flag());
    // The dice area is back as soon as the request is sent, before any reply.
    EXPECT_TRUE(view().getActionLayer()->isVisible());
    EXPECT_FALSE(view().getMissionInfoLayer()->isVisible());

    // This status pays nothing itself: the 600 coins and 5 energy in the toast come from the
    // status held before it.
    deliver(pb::CmdTypeRunningReward, statusAt(21, 0, 0, 0, 2));
    EXPECT_EQ(toastsStartingWith("Mission complete! Coins +600 Energy +5 "), 1);
    EXPECT_EQ(purchases(), 1);
    const host::AnalyticsReport bought = host::AnalyticsRecorder::reports().back();
    EXPECT_EQ(bought.arguments.front(), "board quick completion");
    // The cost falls back to 0 with the report, which leaves the next reply nothing to report.
    EXPECT_EQ(view().getQuickCompleteCost(), 0);
    deliver(pb::CmdTypeRunningClean, statusAt(21));
    EXPECT_EQ(purchases(), 1) << "reported once";
}

TEST_F(MinigameBoard, AQuickCompletionCancelledOrRefusedIsNeverBought) {
    deliver(pb::CmdTypeRunningShow, statusAt(21, 1, 3, 3));
    ASSERT_TRUE(driver.await([&] { return panelShown(); }, 60));
    EXPECT_TRUE(view().getCompleteButton()->isVisible()) << "the target reached counts as done";

    // Cancelled: the dialog's back button.
    view().quickCompletePressed(nullptr, 0);
    ASSERT_TRUE(driver.awaitNode("confirmBack", 30));
    driver.step(10);
    ASSERT_TRUE(driver.tap("confirmBack"));
    EXPECT_TRUE(commands().empty());
    // Completing normally after backing out of the quick dialog must not count as a purchase, so
    // the opened dialog may leave no cost behind.
    ASSERT_TRUE(driver.tap("completeMissionBut"));
    EXPECT_EQ(commands(), std::vector<int>{pb::CmdTypeRunningReward});
    deliver(pb::CmdTypeRunningReward, statusAt(21, 0, 0, 0, 2));
    EXPECT_EQ(purchases(), 0);

    // Refused: the panel comes back from the held status, and a later reply reports nothing.
    deliver(pb::CmdTypeRunningShow, statusAt(21, 1, 3));
    // With the flag set there is no dialog: the press itself queues the request.
    GameFlag::instance()->set(GameFlag::SKIP_QUICK_COMPLETE, true);
    view().quickCompletePressed(nullptr, 0);
    EXPECT_EQ(commands(), std::vector<int>{pb::CmdTypeRunningReward});
    deliver(pb::CmdTypeRunningReward, statusAt(21), pb::CODE_ERROR_9997);
    ASSERT_TRUE(driver.await([&] { return panelShown(); }, 60));
    EXPECT_FALSE(view().getActionLayer()->isVisible());
    deliver(pb::CmdTypeRunningClean, statusAt(21));
    EXPECT_EQ(purchases(), 0);
}

TEST_F(MinigameBoard, GivingUpAsksUnlessToldNotToAndARefusalKeepsTheMission) {
    deliver(pb::CmdTypeRunningShow, statusAt(21, 1, 3));
    ASSERT_TRUE(driver.await([&] { return panelShown(); }, 60));
    ASSERT_TRUE(driver.tap("cancelMissionBut"));
    ASSERT_TRUE(driver.awaitNode("confirmCheckBox", 30));
    driver.step(10);
    ASSERT_TRUE(driver.tap("confirmCheckBox"));
    ASSERT_TRUE(driver.tap("confirmBack"));
    EXPECT_TRUE(commands().empty());
    EXPECT_TRUE(GameFlag::instance()->get(GameFlag::SKIP_DELETE_MISSION)) << "kept even on no";
    driver.step(10);
    // The tick made in the dialog now lets the tap send the request without asking.
    ASSERT_TRUE(driver.tap("cancelMissionBut"));
    EXPECT_EQ(commands(), std::vector<int>{pb::CmdTypeRunningClean});
    // The refused payload has no mission, so the buttons that come back belong to the status the
    // view kept.
    deliver(pb::CmdTypeRunningClean, statusAt(21), pb::CODE_ERROR_9997);
    ASSERT_TRUE(driver.await([&] { return panelShown(); }, 60));
    EXPECT_TRUE(view().getDoButton()->isVisible());
}

// The mission's description comes from a table: it is filled with the two counts only, whatever it asks for.
TEST_F(MinigameBoard, TheMissionTextTakesOnlyTheCounts) {
    // The first row is a heading; in the others the first cell is the mission type and the second
    // its text.
    ASSERT_TRUE(RunningsDataMgr::instance()->arrayToMissionData(
        {{"h"}, {"1", "Beat %s of %d%n %s%s", "Hunter", "1"}, {"2", "Win %d/%d", "Duelist", "2"}}));
    // The first two placeholders take the done count and the target, whatever their letters. "Beat
    // %s of %d%n %s%s" with 2 and 5 becomes "Beat 2 of 5%n ": the %n stays as plain text and the
    // spare %s are removed. Used as a printf format, the same text would reach for arguments that
    // were not passed.
    struct Case {
        int type, finish, value;
        std::string desc;
    } cases[] = {
        {1, 2, 5, "Beat 2 of 5%n "},
        {2, 1, 4, "Win 1/4"},
        {5, 0, 2, "Make friends: 0/2"},  // no row: the built-in text of the type
        {15, 1, 1, "Progress: 1/1"},
    };
    for (const Case& c : cases) {
        view().setStatus(statusAt(30, c.type, c.value, c.finish));
        EXPECT_EQ(view().getRequstDesc(), c.desc) << c.type;
    }
    view().setStatus(statusAt(30, 2, 4, 1));
    // Each piece carries its text and colour. The rewards that are zero, honor, gems and
    // experience, leave no piece behind.
    EXPECT_EQ(view().getInfoText(),
              "{s|Mission: |0xffef81}{s|Win 1/4|0xffffff}{s|   Reward: |0xffef81}{s|Coins |0xffffff}"
              "{s|+600  |0x00ff00}{s|Energy |0xffffff}{s|+5  |0x00ff00}");
    // Type 8 shows the general text even with a value set, as if the point had no mission.
    view().setStatus(statusAt(30, 8, 2));
    EXPECT_EQ(view().getInfoText(), Language::instance()->getText("RUNNIINGS_INFO", ""));
}

TEST_F(MinigameBoard, TheStripCountsChestsAndPointsUpTo140) {
    // At 99 points four chests are reached, so the chest bar is five sevenths long and the points
    // bar 99 * 1226 / 140, about 867. At 100 the fifth is reached and the strip moves left by 548.
    // 150 is past the end: the points bar stops at 1226, and the chest bar and the markers stop at
    // seven although reached + 1 would be 8.
    struct Case {
        int points;
        float pointBar, chestBar, stripX;
        int markers, reached;
    } cases[] = {
        {0, 0, 1278.0f / 7, 0, 1, 0},
        {20, 20 * 1226.0f / 140, 2 * 1278.0f / 7, 0, 2, 1},
        {99, 99 * 1226.0f / 140, 5 * 1278.0f / 7, 0, 5, 4},
        {100, 100 * 1226.0f / 140, 6 * 1278.0f / 7, -548, 6, 5},
        {150, 1226, 1278, -548, 7, 7},
    };
    for (const Case& c : cases) {
        view().refreshProgress(c.points);
        EXPECT_FLOAT_EQ(view().getBar(2)->getTextureRect().size.width, c.pointBar) << c.points;
        EXPECT_FLOAT_EQ(view().getBar(1)->getTextureRect().size.width, c.chestBar) << c.points;
        // Bar 3 must keep the same length as bar 1.
        EXPECT_FLOAT_EQ(view().getBar(3)->getTextureRect().size.width, c.chestBar) << c.points;
        EXPECT_FLOAT_EQ(view().getProgressLayer()->getPosition().x, c.stripX) << c.points;
        EXPECT_EQ(CCBRunnings::getOpennedCount(c.points), c.reached) << c.points;
        for (int i = 1; i <= 7; ++i) EXPECT_EQ(view().getBox(i)->isVisible(), i <= c.markers) << c.points << " " << i;
    }
}

TEST_F(MinigameBoard, GoOpensTheMissionsTownViewOrSaysItCannot) {
    // Types 6 and 8 are accepted silently, while 15 has nowhere to lead and answers with a toast.
    struct Case {
        int type;
        int toasts;
    } cases[] = {{6, 0}, {8, 0}, {15, 1}};
    for (const Case& c : cases) {
        view().setStatus(statusAt(30, c.type, 2));
        view().doMissionPressed(nullptr, 0);
        EXPECT_EQ(Village::instance()->getOpenViewId(), 0) << c.type;
        EXPECT_EQ(toastsStartingWith("This mission cannot be done from here"), c.toasts) << c.type;
        driver.step(120);
    }
    // None of the presses may replace the board's scene.
    EXPECT_EQ(driver.runningScene(), stage.scene.get());
}

}  // namespace
