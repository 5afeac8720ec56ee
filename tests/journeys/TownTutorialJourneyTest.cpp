#include <gtest/gtest.h>

#include <string>

#include "battle/world/Camera.h"
#include "battle/world/GameScene.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/stat/StatScene.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/MissionDialogCell.h"
#include "entry/ScreensStage.h"
#include "host/Analytics.h"
#include "journeys/TownStage.h"
#include "journeys/TrainingField.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "town/VillageScene.h"
#include "ui/view/ViewHelper.h"

namespace {

using entryscreens::awaitReply;

constexpr int kFps = 30;
constexpr int kOldTobin = 502;
constexpr int kMara = 501;
constexpr int kCaptainIlse = 503;
constexpr int kWolfAtTheMill = 1;
constexpr int kTrainingField = 1;

VillageScene* town(journey::Driver& driver) { return dynamic_cast<VillageScene*>(driver.runningScene()); }
CCBVillage* hud(journey::Driver& driver) {
    VillageScene* scene = town(driver);
    return scene ? scene->getVillageView() : nullptr;
}
CCBMissionDialog* missionDialog(journey::Driver& driver) {
    CCBVillage* village = hud(driver);
    return village ? village->getMissionDialog() : nullptr;
}
template <class Popup>
Popup* popupOf(journey::Driver& driver, int tag) {
    VillageScene* scene = town(driver);
    return scene ? scene->getChildByTag<Popup>(tag) : nullptr;
}
CCBPopupChapterInfo* sectionInfo(journey::Driver& driver) {
    VillageScene* scene = town(driver);
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* info = dynamic_cast<CCBPopupChapterInfo*>(child.get())) return info;
    return nullptr;
}
VillageNpc* npc(int id) { return dynamic_cast<VillageNpc*>(Village::instance()->getNpc(id)); }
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
    CCBGuideDialog* overlay = GuideMgr::instance().mGuideDialog.get();
    engine::Node* layer = overlay ? overlay->getSpriteLayer() : nullptr;
    if (!overlay || !overlay->getParent() || !layer || !layer->getParent()) return {-1, -1};
    return layer->getParent()->convertToWorldSpace(layer->getPosition());
}

// The step runs, its pointer has come to rest on the screen over the node that is to take the tap (when one is
// named), and the tap goes exactly there.
void tapThePointer(journey::Driver& driver, int expected, const char* target, const char* shot) {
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

void tapNpc(journey::Driver& driver, int id) {
    const engine::Point feet = npc(id)->getPosition();
    const engine::Point view = Camera::instance().mapToScreen({feet.x, feet.y - 30});
    driver.tapAt({view.x, Camera::kDesignHeight - view.y});
}

// The registration, the skipped opening and the elder's first-meeting talk; then the first step points at the
// mission button, whose tip stands clear of the chat strip, and every other touch is refused.
void meetTheElder(journey::Driver& driver) {
    townjourney::registerAndEnterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "road-elder.png"));
    for (int taps = 0; taps < 8 && missionDialog(driver) != nullptr; ++taps) {
        driver.tapAt({533, 560});
        driver.step(10);
    }
    ASSERT_EQ(missionDialog(driver), nullptr);
    ASSERT_EQ(step(), GUIDE_STEP_MISSION_BUTTON);
    driver.step(kFps);

    const CCBGuideDialog* overlay = GuideMgr::instance().mGuideDialog.get();
    const CCBChatText* chat = hud(driver)->getButtonView()->getChatText();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(overlay->getSpeechBox()->isVisible());
    EXPECT_GE(worldBox(overlay->getSpeechBox()).minY(), chat->bandTop() - 0.5f) << "the tip covers the chat";

    VillagePlayer* leader = Village::instance()->getTeamLeader();
    ASSERT_NE(leader, nullptr);
    const engine::Point before = leader->getPosition();
    tapNpc(driver, kMara);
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
TEST(StoryTownTutorialJourney, ANewRoleFollowsEveryTownPointerIntoTheTrainingFieldAndBack) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, entryscreens::sampleAssets());
    GuideMgr& guide = GuideMgr::instance();
    guide.resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();
    host::AnalyticsRecorder::clear();
    meetTheElder(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The mission button opens the list, which ends the step; the first mission is walked to and taken, then
    // handed in where the mission button leads.
    tapThePointer(driver, GUIDE_STEP_MISSION_BUTTON, "missionLayer", "road-mission-button.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("goButton") != nullptr; }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    driver.step(20);
    ASSERT_TRUE(driver.tap("goButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }));
    EXPECT_EQ(missionDialog(driver)->getNpc(), npc(kOldTobin));
    driver.step(20);
    actOnMission(driver, kWolfAtTheMill);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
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
    tapNpc(driver, kCaptainIlse);
    ASSERT_TRUE(awaitReply(driver, [&] {
        return popupOf<CCBPopupSelectChapter>(driver, VillageScene::kTagSelectChapter) && !ViewHelper::isLoading();
    }));
    ASSERT_TRUE(driver.await([] { return step() == GUIDE_STEP_CHAPTER_BUTTON; }, kFps * 2));
    tapThePointer(driver, GUIDE_STEP_CHAPTER_BUTTON, "chapterButton", "road-chapter-select.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return sectionInfo(driver) != nullptr; }));
    EXPECT_EQ(sectionInfo(driver)->getSection().sectionid(), kTrainingField);
    tapThePointer(driver, GUIDE_STEP_CHAPTER_FIGHT, "button", "road-section-info.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The team tutorial would first fetch a second hero from a town button the new role does not have yet; the
    // team stays and points at the fight.
    ASSERT_TRUE(awaitReply(
        driver, [&] { return popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer) != nullptr; }));
    driver.step(30);
    tapThePointer(driver, GUIDE_STEP_TEAM_FIGHT, "fightBtn", "road-team.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The tutorial's team is sent first, then the fight is asked for.
    const bool fought = awaitReply(driver, [&] { return dynamic_cast<GameScene*>(driver.runningScene()) != nullptr; });
    ASSERT_TRUE(fought);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    EXPECT_TRUE(BattleGuideMgr::instance().isGuide());

    trainingfield::playByItsPointers(driver);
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
    for (const std::string& problem : driver.problems()) ADD_FAILURE() << problem;
    townjourney::endSession();
}

}  // namespace
