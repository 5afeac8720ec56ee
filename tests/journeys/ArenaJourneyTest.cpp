#include <gtest/gtest.h>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/pvp/CCBPVPPlayer.h"
#include "ccb/pvp/CCBPVPResult.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/TownStage.h"
#include "modes/arena/ArenaMgr.h"
#include "modes/pvp/PVPMgr.h"
#include "modes/pvp/PVPModel.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

constexpr int kTopRanked = 80001;
// The replay takes some seconds of game time; a frame is a sixtieth of one.
constexpr int kReplayFrames = 60 * 60;

VillageScene* town(const journey::Driver& driver) { return dynamic_cast<VillageScene*>(driver.runningScene()); }

CCBPopupPVPMain* arena(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    return scene ? scene->getChildByTag<CCBPopupPVPMain>(CCBPopupPVPMain::kTag) : nullptr;
}

CCBPVPView* fight(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    return scene ? scene->getChildByTag<CCBPVPView>(CCBPVPView::kTag) : nullptr;
}

CCBPVPResult* result(const journey::Driver& driver) {
    CCBPVPView* view = fight(driver);
    if (!view) return nullptr;
    for (const auto& child : view->getChildren())
        if (auto* banner = dynamic_cast<CCBPVPResult*>(child.get())) return banner;
    return nullptr;
}

std::optional<pb::PbPvpEnterObj> lastChallenge(entrytest::EntryStage& stage) {
    std::optional<pb::PbPvpEnterObj> enter;
    for (const auto& command : stage.server.control().received()) {
        if (command.cmd != pb::CmdTypeStartPvpBattle || !command.obj) continue;
        enter.emplace();
        protocol::parsePartial(*enter, *command.obj);
    }
    return enter;
}

// The arena opened from its NPC, a challenge of the top-ranked player, the replay with its heal, deaths and the
// reserve coming in, the server's result, and the arena refreshed behind it.
TEST(ModesArenaJourney, OpenChallengeAndWatchTheReplayToTheServersResult) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);

    auto open = std::make_unique<Action>(ACTION_OPEN_ARENA);
    ActionManager::instance()->addAction(std::move(open));
    ASSERT_TRUE(awaitReply(driver, [&] { return arena(driver) && arena(driver)->shownRows() == 6; }));
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeArenaShow, pb::CmdTypePlayerInfoList}),
              (std::vector<int>{pb::CmdTypeArenaShow, pb::CmdTypePlayerInfoList}));
    driver.step(30);
    CCBPopupPVPMain& popup = *arena(driver);
    EXPECT_EQ(popup.getRowName(1)->getString(), "Brisa");
    EXPECT_EQ(popup.getChallengeButton(1)->getTag(), kTopRanked);
    EXPECT_EQ(ArenaMgr::instance()->getRank(), 6);
    EXPECT_FALSE(popup.getRecordLayer(1)->isVisible()) << "no fights yet";
    ASSERT_TRUE(entryscreens::shoot(driver, "arena-main.png"));

    // The player's own row challenges nobody; the top player's opens the team choice, whose start sends the fight.
    ASSERT_TRUE(driver.tap("challengeButton6"));
    driver.step(2);
    EXPECT_FALSE(lastChallenge(stage).has_value());
    ASSERT_TRUE(driver.tap("challengeButton1"));
    ASSERT_TRUE(driver.awaitNode("fightBtn", 120));
    driver.step(20);
    ASSERT_TRUE(driver.tap("fightBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return fight(driver) != nullptr; }));
    const std::optional<pb::PbPvpEnterObj> sent = lastChallenge(stage);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->oplayerid(), kTopRanked);
    EXPECT_FALSE(sent->usegem());
    EXPECT_TRUE(PVPMgr::instance()->getIsPVPMode());

    CCBPVPView& view = *fight(driver);
    EXPECT_EQ(view.getUserLabel(2)->getString(), "Brisa");
    for (int place : {1, 7, 8, 10}) EXPECT_NE(view.getPanel(place), nullptr) << place;
    EXPECT_EQ(view.getPanel(2), nullptr);
    PVPModel* knight = PVPMgr::instance()->getModelByPosition(1);
    PVPModel* rogue = PVPMgr::instance()->getModelByPosition(7);
    PVPModel* lancer = PVPMgr::instance()->getModelByPosition(10);
    int64_t healedFrom = 0, healedTo = 0, lowest = rogue->getHP();
    bool shotMidFight = false;
    for (int frame = 0; frame < kReplayFrames && !result(driver); ++frame) {
        driver.step(1);
        if (rogue->getHP() < lowest) lowest = rogue->getHP();
        if (rogue->getHP() > lowest && healedTo == 0) {
            healedFrom = lowest;
            healedTo = rogue->getHP();
        }
        if (!shotMidFight && lancer->isBattling()) {
            driver.step(20);
            ASSERT_TRUE(entryscreens::shoot(driver, "arena-fight.png"));
            shotMidFight = true;
        }
    }
    ASSERT_NE(result(driver), nullptr) << "the replay did not end";
    EXPECT_EQ(healedFrom, 60);
    EXPECT_EQ(healedTo, 100);
    EXPECT_TRUE(shotMidFight) << "the reserve never came in";
    EXPECT_EQ(knight->getHP(), 290);
    for (int place : {7, 8, 10}) EXPECT_EQ(view.getPanel(place), nullptr) << "a fallen fighter's panel goes";
    EXPECT_NE(view.getPanel(1), nullptr);
    ASSERT_TRUE(awaitReply(driver, [&] { return result(driver)->getStage() == CCBPVPResult::kDone; }));
    EXPECT_EQ(result(driver)->rewardLabel(1)->getString(), "Faith +10");
    EXPECT_EQ(result(driver)->rewardLabel(2)->getString(), "Coins +300");
    ASSERT_TRUE(entryscreens::shoot(driver, "arena-result.png"));

    // The banner closes the fight; the arena behind it shows the new rank and the record.
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return fight(driver) == nullptr; }));
    EXPECT_FALSE(PVPMgr::instance()->getIsPVPMode());
    ASSERT_NE(arena(driver), nullptr);
    EXPECT_EQ(ArenaMgr::instance()->getRank(), 1);
    driver.step(10);
    EXPECT_TRUE(arena(driver)->getRecordLayer(1)->isVisible());
    EXPECT_NE(arena(driver)->getRecordLabel(1)->getMarkup().find("You"), std::string::npos);
    // The record's background stands clear of the frame's rounded border at the right, and leaves its text some room
    // at the left.
    const engine::Node* background = driver.find("recordBG1");
    const engine::Node* frame = driver.find("frame");
    ASSERT_NE(background, nullptr);
    ASSERT_NE(frame, nullptr);
    const auto worldBox = [](const engine::Node* node) {
        const engine::Rect box = node->boundingBox();
        const engine::Point low = node->getParent()->convertToWorldSpace(box.origin);
        const engine::Point high = node->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    EXPECT_LE(worldBox(background).maxX(), worldBox(frame).maxX() - 16);
    const engine::Point text = arena(driver)->getRecordLabel(1)->convertToWorldSpace({0, 0});
    EXPECT_LE(worldBox(background).minX(), text.x - 8);
    ASSERT_TRUE(entryscreens::shoot(driver, "arena-after.png"));
    townjourney::endSession();
}

// The arena NPC's dialog in the tutorial opens the arena with the arena step queued: once the popup has scaled in
// the step points at the first row (the stand-in flags no opponent); only that row's challenge is taken, and it
// ends the step on its way to the team choice.
TEST(ModesArenaJourney, TheTutorialsArenaStepLeadsToTheFirstRowsChallenge) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    GuideMgr& guide = GuideMgr::instance();
    guide.resetForTest();

    auto open = std::make_unique<Action>(ACTION_OPEN_ARENA);
    open->iParam7 = GUIDE_STEP_ARENA_ENTRY;
    ActionManager::instance()->addAction(std::move(open));
    ASSERT_TRUE(awaitReply(driver, [&] { return guide.mGuideStep == GUIDE_STEP_ARENA_ENTRY; }));
    EXPECT_EQ(guide.mNextStep, GUIDE_STEP_NONE);
    ASSERT_TRUE(awaitReply(driver, [] { return !ViewHelper::isLoading(); }));
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "arena-tutorial.png"));

    ASSERT_TRUE(driver.tap("challengeButton2"));
    driver.step(30);
    EXPECT_EQ(driver.find("fightBtn"), nullptr) << "another opponent is refused";
    ASSERT_TRUE(driver.tap("challengeButton1"));
    const bool teamShown = driver.awaitNode("fightBtn", 120);
    const int step = guide.mGuideStep;
    guide.resetForTest();
    ASSERT_TRUE(teamShown);
    EXPECT_EQ(step, GUIDE_STEP_NONE);
    townjourney::endSession();
}

}  // namespace
