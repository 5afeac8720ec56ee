#include <gtest/gtest.h>

#include <string>

#include "battle/world/Camera.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/stat/StatScene.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/MissionDialogCell.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "host/Analytics.h"
#include "journeys/LuckyBoxSteps.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TrainingField.h"
#include "protocol/CmdProto.pb.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

constexpr int kFps = 30;
constexpr int kOldTobin = 502;
constexpr int kMara = 501;
constexpr int kCaptainIlse = 503;
constexpr int kWolfAtTheMill = 1;
constexpr int kTrainingField = 1;

using picks::hud;
using picks::missionDialog;
using picks::npc;
using picks::popupOf;
using picks::sectionInfo;
using picks::town;
using townjourney::sentGuideEvent;

int step() { return GuideMgr::instance().mGuideStep; }

bool townAtRest(journey::Driver& driver) {
    return town(driver) && missionDialog(driver) == nullptr && !ViewHelper::isLoading() &&
           driver.runningScene()->getChildByTag(ViewHelper::kCoverTag) == nullptr;
}

engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Point corner = node->convertToWorldSpace({0, 0});
    return {corner.x, corner.y, size.width, size.height};
}

void tapCentre(journey::Driver& driver, const engine::Node* node) {
    const engine::Rect box = worldBox(node);
    driver.tapAt({box.midX(), box.midY()});
}

// Where the town tutorial's pointer has come to rest, on the screen; (-1, -1) without an overlay in the scene.
engine::Point pointer() {
    auto* overlay = dynamic_cast<CCBGuideDialog*>(GuideMgr::instance().mGuideDialog.get());
    engine::Node* layer = overlay ? overlay->getSpriteLayer() : nullptr;
    if (!overlay || !overlay->getParent() || !layer || !layer->getParent()) return {-1, -1};
    return layer->getParent()->convertToWorldSpace(layer->getPosition());
}

// The step runs, its pointer has come to rest on the screen over the node that is to take the tap (when one is
// named), and the tap goes exactly there.
void tapThePointer(journey::Driver& driver, int expected, const char* target, const std::string& shot) {
    ASSERT_EQ(step(), expected);
    driver.step(kFps);
    const engine::Point at = pointer();
    EXPECT_TRUE(at.x > 0 && at.x < 1066 && at.y > 0 && at.y < 640) << "step " << expected << " points off screen";
    if (target) {
        const engine::Node* node = driver.find(target);
        ASSERT_NE(node, nullptr) << target;
        EXPECT_TRUE(worldBox(node).contains(at)) << "step " << expected << " points beside " << target;
    }
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    driver.tapAt(at);
}

// The town steps that a new role of the sample reaches, in their order: what each points at, which takes the tap,
// and the step that runs once it has. The mission button's list ends its step; the team's fight ends the town's
// tutorial, and the battle's own takes over. Step 55, which would first fetch a second hero from the pub, is not
// among them: the new role has no pub button yet, so it cannot start, and the team points at the fight instead.
struct RoadStep {
    int step;
    const char* target;
    int next;
    const char* shot;
};
constexpr RoadStep kRoad[] = {
    {GUIDE_STEP_MISSION_BUTTON, "missionLayer", GUIDE_STEP_NONE, "mission-button.png"},
    {GUIDE_STEP_CHAPTER_BUTTON, "chapterButton", GUIDE_STEP_CHAPTER_FIGHT, "chapter-select.png"},
    {GUIDE_STEP_CHAPTER_FIGHT, "button", GUIDE_STEP_TEAM_FIGHT, "section-info.png"},
    {GUIDE_STEP_TEAM_FIGHT, "fightBtn", GUIDE_STEP_NONE, "team.png"},
};

const RoadStep& roadStep(int step) {
    for (const RoadStep& row : kRoad)
        if (row.step == step) return row;
    ADD_FAILURE() << "step " << step << " is not on the road";
    return kRoad[0];
}

// The row's step comes within a few seconds, its pointer is tapped, and the row's next step follows (or none
// remains) while the replies it waits for come in: no step waits for ever.
void follow(journey::Driver& driver, const RoadStep& row, const std::string& shots) {
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == row.step; })) << "step " << row.step << " never came";
    // Popups scale in; the pointer is followed once the screen has come to rest.
    driver.step(20);
    tapThePointer(driver, row.step, row.target, shots + row.shot);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(awaitReply(driver, [&] { return step() == row.next; }))
        << "step " << row.step << " led to " << step() << ", not " << row.next;
}

// Taps through the NPC's lines until the dialog waits for nothing more.
void readDialog(journey::Driver& driver) {
    CCBMissionDialog* open = missionDialog(driver);
    for (int lines = 0; open && lines < 8 && open->isWaitingForTap(); ++lines) {
        driver.tapAt({533, 560});
        driver.step(5);
    }
}

// In an open dialog: the mission's row, its lines, then the button that takes or hands it in.
void actOnMission(journey::Driver& driver, int missionId) {
    CCBMissionDialog* open = missionDialog(driver);
    ASSERT_NE(open, nullptr);
    const MissionDialogCell* row = nullptr;
    for (const auto& view : open->getRowViews())
        if (view->getButtonTag() == missionId) row = view.get();
    ASSERT_NE(row, nullptr) << missionId;
    tapCentre(driver, row);
    driver.step(30);
    readDialog(driver);
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("bt_accept") != nullptr; }));
    ASSERT_TRUE(driver.tap("bt_accept"));
    ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver); }));
}

// The registration, the skipped opening and the elder's first-meeting talk; then the first step points at the
// mission button, whose tip stands clear of the chat strip, and every other touch is refused.
void meetTheElder(journey::Driver& driver, const std::string& shots) {
    townjourney::registerAndEnterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "elder.png"));
    for (int taps = 0; taps < 8 && missionDialog(driver) != nullptr; ++taps) {
        driver.tapAt({533, 560});
        driver.step(10);
    }
    ASSERT_EQ(missionDialog(driver), nullptr);
    ASSERT_EQ(step(), GUIDE_STEP_MISSION_BUTTON);
    driver.step(kFps);

    const auto* overlay = dynamic_cast<CCBGuideDialog*>(GuideMgr::instance().mGuideDialog.get());
    const CCBChatText* chat = hud(driver)->getButtonView()->getChatText();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(overlay->getSpeechBox()->isVisible());
    EXPECT_GE(worldBox(overlay->getSpeechBox()).minY(), chat->bandTop() - 0.5f) << "the tip covers the chat";

    VillagePlayer* leader = Village::instance()->getTeamLeader();
    ASSERT_NE(leader, nullptr);
    const engine::Point before = leader->getPosition();
    ASSERT_TRUE(picks::tapNpc(driver, kMara));
    driver.step(kFps);
    EXPECT_EQ(missionDialog(driver), nullptr);
    EXPECT_FLOAT_EQ(leader->getPosition().x, before.x) << "a touch beside the pointer walked the leader";
    EXPECT_EQ(step(), GUIDE_STEP_MISSION_BUTTON);
}

// A new role's town road, every step the sample reaches: the elder's talk, the pointer at the mission button, the
// first mission taken from Old Tobin and handed in to Mara, the captain's chapter select pointing at the training
// field, its section info pointing at the team, the team pointing at the fight; the fight by its own pointers, the
// result and the town again with no step left running. Only where a pointer points is tapped, once a touch beside
// it is refused.
void followTheRoadIntoTheTrainingFieldAndBack(journey::Driver& driver) {
    GuideMgr& guide = GuideMgr::instance();
    guide.resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();
    host::AnalyticsRecorder::clear();
    meetTheElder(driver, "road-");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The mission button opens the list, which ends the step; the first mission is walked to and taken, then
    // handed in where the mission button leads.
    follow(driver, roadStep(GUIDE_STEP_MISSION_BUTTON), "road-");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("goButton") != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(driver.tap("goButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }));
    EXPECT_EQ(missionDialog(driver)->getNpc(), npc(kOldTobin));
    driver.step(20);
    actOnMission(driver, kWolfAtTheMill);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The first mission also opens the world map in the sample: both are steps of the funnel.
    EXPECT_TRUE(sentGuideEvent("Step_011=接第一个任务"));
    EXPECT_TRUE(sentGuideEvent("Step_039=弹出世界地图"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return hud(driver)->getButtonView()->getMissionButtonType() == CCBVillageButtonView::BUTTON_CUR_MISSION;
    }));
    ASSERT_TRUE(driver.tap("missionLayer"));
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }));
    EXPECT_EQ(missionDialog(driver)->getNpc(), npc(kMara));
    driver.step(20);
    actOnMission(driver, kWolfAtTheMill);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    // The hand-in's reward plays over the town for a moment.
    driver.step(kFps);

    // The captain's chapter select points at the training field, whose info points at the team.
    ASSERT_TRUE(picks::tapNpc(driver, kCaptainIlse));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return popupOf<CCBPopupSelectChapter>(driver, VillageScene::kTagSelectChapter) && !ViewHelper::isLoading();
    }));
    follow(driver, roadStep(GUIDE_STEP_CHAPTER_BUTTON), "road-");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(sectionInfo(driver), nullptr);
    EXPECT_EQ(sectionInfo(driver)->getSection().sectionid(), kTrainingField);
    // The team tutorial would first fetch a second hero from a town button the new role does not have yet; the
    // team stays and points at the fight.
    follow(driver, roadStep(GUIDE_STEP_CHAPTER_FIGHT), "road-");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer), nullptr);
    follow(driver, roadStep(GUIDE_STEP_TEAM_FIGHT), "road-");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The tutorial's team is sent first, then the fight is asked for.
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<GameScene*>(driver.runningScene()) != nullptr; }));
    EXPECT_TRUE(BattleGuideMgr::instance().isGuide());

    trainingfield::playByItsPointers(driver, "road-fight-");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    auto* result = dynamic_cast<StatScene*>(driver.runningScene());
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(driver.await([&] { return result->getStatView()->isCloseShown(); }, kFps * 60));
    driver.step(15);
    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, [&] { return town(driver) != nullptr; }));
    ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver); }));
    driver.step(kFps);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    ASSERT_TRUE(entryscreens::shoot(driver, "road-back-in-town.png"));
}

TEST(StoryTownTutorialJourney, ANewRoleFollowsEveryTownPointerIntoTheTrainingFieldAndBack) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, entryscreens::sampleAssets());
    followTheRoadIntoTheTrainingFieldAndBack(driver);
    townjourney::endSession();
}

// As tapThePointer, for a node that shares its name with others.
void tapThePointerOn(journey::Driver& driver, int expected, const engine::Node* target, const std::string& shot) {
    ASSERT_EQ(step(), expected);
    ASSERT_NE(target, nullptr);
    driver.step(kFps);
    const engine::Point at = pointer();
    EXPECT_TRUE(worldBox(target).contains(at)) << "step " << expected << " points beside its button";
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    driver.tapAt(at);
}

CCBFragmentSection* sectionOf(const CCBFragmentGetView* screen, int boxId) {
    for (CCBFragmentSection* section : screen->getSections())
        if (section->getBoxId() == boxId) return section;
    return nullptr;
}

// After the training field, the draw's steps on the sample's boxes: the town's draw button (the step the draw's
// unlock mission starts, which the sample's road does not hand in yet, so the journey starts it) opens the boxes,
// the chests' card turns, their first box is drawn, the reveal is confirmed and back closes the screen; each
// pointer's tap is taken and the town walks after it.
TEST(MinigameLuckyBoxTutorialJourney, ANewRolesDrawStepsAfterTheFirstFightTakeTheirPointersTaps) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, entryscreens::sampleAssets());
    followTheRoadIntoTheTrainingFieldAndBack(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    GuideMgr::instance().startGuide(GUIDE_STEP_DRAW_BUTTON);
    tapThePointer(driver, GUIDE_STEP_DRAW_BUTTON, "openChestBtn", "draw-button.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        CCBFragmentGetView* screen = luckyjourney::drawScreen(driver);
        return screen && screen->getCards().size() == 2 && !ViewHelper::isLoading();
    }));
    driver.step(20);
    CCBFragmentGetView* screen = luckyjourney::drawScreen(driver);
    CCBFragmentCard* chests = screen->getCards()[1];
    EXPECT_EQ(chests->getBoxBId(), 4);
    tapThePointerOn(driver, GUIDE_STEP_DRAW_CARD_FOURTH, chests->getCheckButton(), "draw-card.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return step() == GUIDE_STEP_DRAW_OPEN_FOURTH && !screen->getIsAnimating(); }, kFps));
    tapThePointerOn(driver, GUIDE_STEP_DRAW_OPEN_FOURTH, sectionOf(screen, 3)->getCheckButton(), "draw-box.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return screen->getRewardView() != nullptr; }));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeLuckyBoxDo}), (std::vector<int>{pb::CmdTypeLuckyBoxDo}));
    luckyjourney::confirmEveryCard(driver, nullptr);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    ASSERT_TRUE(driver.await([&] { return step() == GUIDE_STEP_DRAW_CLOSE; }, kFps));
    tapThePointer(driver, GUIDE_STEP_DRAW_CLOSE, "backButton", "draw-back.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return luckyjourney::drawScreen(driver) == nullptr; }, kFps * 2));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    luckyjourney::expectTheTownWalks(driver);
    townjourney::endSession();
}

// Every town step on the sample's road, by the table alone: from the elder's talk each step in turn comes, points at
// what takes its tap and leads to the step the table names, the list of missions closed and the captain walked to
// in between; the last one asks for the fight.
TEST(StoryTownTutorialJourney, EachStepTheSampleReachesPointsAtWhatTakesItsTapAndLeadsOn) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, entryscreens::sampleAssets());
    GuideMgr::instance().resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();
    meetTheElder(driver, "road-table-");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (const RoadStep& row : kRoad) {
        SCOPED_TRACE(row.step);
        if (row.step == GUIDE_STEP_CHAPTER_BUTTON) {
            ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("bt_close") != nullptr; }));
            driver.step(20);
            ASSERT_TRUE(driver.tap("bt_close"));
            ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver) && !driver.find("goButton"); }));
            driver.step(kFps);
            ASSERT_TRUE(picks::tapNpc(driver, kCaptainIlse));
        }
        follow(driver, row, "road-table-");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    EXPECT_TRUE(awaitReply(driver, [&] { return dynamic_cast<GameScene*>(driver.runningScene()) != nullptr; }));
    townjourney::endSession();
}

}  // namespace
