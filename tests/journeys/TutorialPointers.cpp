#include "journeys/TutorialPointers.h"

#include <gtest/gtest.h>

#include "SampleCities.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBDropBoxView.h"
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
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TrainingField.h"
#include "player/UserData.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace tutorialroad {

namespace {

using entryscreens::awaitReply;
using picks::hud;
using picks::missionDialog;
using picks::npc;
using picks::popupOf;
using picks::sectionInfo;
using picks::town;
using townjourney::sentGuideEvent;

constexpr int kFps = 30;
constexpr int kFightFrames = kFps * 240;
constexpr int kOldTobin = 502;
constexpr int kMara = 501;
constexpr int kCaptainIlse = 503;
constexpr int kWolfAtTheMill = 1;
constexpr int kTrainingField = 1;
constexpr int kEmberhold = samplecities::kEmberhold;

// The role's account: the one the last session's commands came from.
std::optional<std::string> accountOfLastSession(entrytest::EntryStage& stage) {
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    return account;
}

void standAt(entrytest::EntryStage& stage, const SavedRole& saved, const Outfit& outfit) {
    const std::optional<std::string> account = accountOfLastSession(stage);
    ASSERT_TRUE(account.has_value());
    ASSERT_TRUE(stage.server.state().updateRole(*account, [&](standin::world::Role& role) {
        role.status.set_level(saved.level);
        role.status.set_teamexp(saved.experience);
        role.status.set_nextlevelreqexp(saved.nextLevelExperience);
        role.status.set_lastcityid(kEmberhold);
        role.completedMissions = {0};
        for (int id = 1; id <= saved.handedInUpTo; ++id) role.completedMissions[0] |= std::int64_t{1} << (id - 1);
        role.missionStates = {{saved.openMission, samplecities::kCanReceive}};
        if (outfit) outfit(role);
    }));
}

}  // namespace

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

engine::Point pointer() {
    auto* overlay = dynamic_cast<CCBGuideDialog*>(GuideMgr::instance().mGuideDialog.get());
    engine::Node* layer = overlay ? overlay->getSpriteLayer() : nullptr;
    if (!overlay || !overlay->getParent() || !layer || !layer->getParent()) return {-1, -1};
    return layer->getParent()->convertToWorldSpace(layer->getPosition());
}

void tapThePointer(journey::Driver& driver, int expected, const char* target, const std::string& shot) {
    ASSERT_EQ(step(), expected);
    driver.step(kFps);
    const engine::Point at = pointer();
    EXPECT_TRUE(at.x > 0 && at.x < 1066 && at.y > 0 && at.y < 640)
        << "step " << expected << " points off screen, at " << at.x << ", " << at.y;
    if (target) {
        const engine::Node* node = driver.find(target);
        ASSERT_NE(node, nullptr) << target;
        EXPECT_TRUE(worldBox(node).contains(at)) << "step " << expected << " points beside " << target << " at "
                                                 << worldBox(node).midX() << ", " << worldBox(node).midY();
    }
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    driver.tapAt(at);
}

void tapThePointerOn(journey::Driver& driver, int expected, const engine::Node* target, const std::string& shot) {
    ASSERT_EQ(step(), expected);
    ASSERT_NE(target, nullptr);
    driver.step(kFps);
    const engine::Point at = pointer();
    EXPECT_TRUE(worldBox(target).contains(at)) << "step " << expected << " points beside its button";
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    driver.tapAt(at);
}

void follow(journey::Driver& driver, int expected, const char* target, int next, const std::string& shot) {
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == expected; })) << "step " << expected << " never came";
    // Popups scale in; the pointer is followed once the screen has come to rest.
    driver.step(20);
    tapThePointer(driver, expected, target, shot);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(awaitReply(driver, [&] { return step() == next; }))
        << "step " << expected << " led to " << step() << ", not " << next;
}

void winTheFight(journey::Driver& driver, const std::string& resultShot) {
    ASSERT_TRUE(driver.awaitScene<GameScene>(kFps * 60));
    ASSERT_TRUE(driver.await(
        [&] {
            return picks::cardDraw(driver) && picks::cardDraw(driver)->isReady() &&
                   !picks::cardDraw(driver)->getCards().empty();
        },
        kFightFrames))
        << townjourney::describeScreen(driver);
    driver.step(45);
    picks::tapNode(driver, picks::cardDraw(driver)->getCards()[0].get());
    driver.step(45);
    ASSERT_TRUE(driver.tap("BT_FINISH"));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::result(driver) && !ViewHelper::isLoading(); }));
    ASSERT_TRUE(driver.await([&] { return picks::result(driver)->isCloseShown(); }, kFps * 60));
    driver.step(15);
    ASSERT_TRUE(entryscreens::shoot(driver, resultShot));
    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, [&] { return town(driver) != nullptr; }));
    ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver); }));
}

void readDialog(journey::Driver& driver) {
    CCBMissionDialog* open = missionDialog(driver);
    for (int lines = 0; open && lines < 8 && open->isWaitingForTap(); ++lines) {
        driver.tapAt({533, 560});
        driver.step(5);
    }
}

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

void meetTheElder(journey::Driver& driver, const std::string& shots) {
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

void followTheRoadIntoTheTrainingFieldAndBack(journey::Driver& driver, const std::string& shots) {
    meetTheElder(driver, shots);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The mission button opens the list, which ends the step; the first mission is walked to and taken, then
    // handed in where the mission button leads.
    follow(driver, GUIDE_STEP_MISSION_BUTTON, "missionLayer", GUIDE_STEP_NONE, shots + "mission-button.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("goButton") != nullptr; }));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "mission-list.png"));
    ASSERT_TRUE(driver.tap("goButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }));
    EXPECT_EQ(missionDialog(driver)->getNpc(), npc(kOldTobin));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "mission-take.png"));
    actOnMission(driver, kWolfAtTheMill);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(sentGuideEvent("Step_011=接第一个任务"));
    // The world map opens with the third mission, not with this one.
    EXPECT_FALSE(sentGuideEvent("Step_039=弹出世界地图"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return hud(driver)->getButtonView()->getMissionButtonType() == CCBVillageButtonView::BUTTON_CUR_MISSION;
    }));
    ASSERT_TRUE(driver.tap("missionLayer"));
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }));
    EXPECT_EQ(missionDialog(driver)->getNpc(), npc(kMara));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "mission-hand-in.png"));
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
    follow(driver, GUIDE_STEP_CHAPTER_BUTTON, "chapterButton", GUIDE_STEP_CHAPTER_FIGHT, shots + "chapter-select.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(sectionInfo(driver), nullptr);
    EXPECT_EQ(sectionInfo(driver)->getSection().sectionid(), kTrainingField);
    // The team tutorial would first fetch a second hero from a town button the new role does not have yet; the
    // team stays and points at the fight.
    follow(driver, GUIDE_STEP_CHAPTER_FIGHT, "button", GUIDE_STEP_TEAM_FIGHT, shots + "section-info.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer), nullptr);
    follow(driver, GUIDE_STEP_TEAM_FIGHT, "fightBtn", GUIDE_STEP_NONE, shots + "team.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The tutorial's team is sent first, then the fight is asked for.
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<GameScene*>(driver.runningScene()) != nullptr; }));
    EXPECT_TRUE(BattleGuideMgr::instance().isGuide());

    trainingfield::playByItsPointers(driver, shots + "fight-");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    auto* result = dynamic_cast<StatScene*>(driver.runningScene());
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(driver.await([&] { return result->getStatView()->isCloseShown(); }, kFps * 60));
    driver.step(15);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "fight-result.png"));
    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, [&] { return town(driver) != nullptr; }));
    ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver); }));
    driver.step(kFps);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    ASSERT_TRUE(entryscreens::shoot(driver, shots + "back-in-town.png"));
}

bool barsQuiet(const journey::Driver& driver) {
    CCBVillageButtonView* bars = hud(driver)->getButtonView();
    return !ViewHelper::isLoading() && !bars->getIsLock() && bars->getNewSiteQueue().empty() &&
           !bars->getEffIsPlaying() && bars->addNewIconAniCanDo();
}

void tapBesideThePointer(journey::Driver& driver, int expected, const engine::Node* target, const std::string& shot,
                         float reach) {
    ASSERT_EQ(step(), expected);
    ASSERT_NE(target, nullptr) << "step " << expected << " has no target; " << townjourney::describeScreen(driver);
    driver.step(kFps);
    const engine::Point at = pointer();
    const engine::Rect box = worldBox(target);
    EXPECT_TRUE(at.x >= box.minX() - reach && at.x <= box.maxX() + reach && at.y >= box.minY() - reach &&
                at.y <= box.maxY() + reach)
        << "step " << expected << " points at " << at.x << ", " << at.y << ", not at its target at " << box.midX()
        << ", " << box.midY();
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    tapCentre(driver, target);
}

void actOnMissionAt(journey::Driver& driver, int npcId, int missionId, const std::string& shot) {
    ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver); })) << townjourney::describeScreen(driver);
    ASSERT_TRUE(picks::tapNpc(driver, npcId));
    ASSERT_TRUE(awaitReply(driver, [&] { return missionDialog(driver) != nullptr; }))
        << townjourney::describeScreen(driver);
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    actOnMission(driver, missionId);
}

void enterSaved(entrytest::EntryStage& stage, std::optional<journey::Driver>& driver, const SavedRole& saved,
                const Outfit& outfit) {
    {
        journey::Driver first(stage, entryscreens::sampleAssets());
        townjourney::enterTown(first);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        standAt(stage, saved, outfit);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        townjourney::endSession();
    }
    driver.emplace(stage, entryscreens::sampleAssets());
    GuideMgr::instance().resetForTest();
    townjourney::enterTown(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(Village::instance()->getVillageId(), kEmberhold);
    ASSERT_EQ(UserData::instance()->status().level, saved.level);
    ASSERT_TRUE(awaitReply(*driver, [&] { return townAtRest(*driver) && barsQuiet(*driver); }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

void errandUpToTheStep(journey::Driver& driver, int from, int to, int mission, int level, int expected,
                       const std::string& shots) {
    actOnMissionAt(driver, from, mission, shots + "-take.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    actOnMissionAt(driver, to, mission, shots + "-hand-in.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == expected && barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    EXPECT_EQ(UserData::instance()->status().level, level);
}

}  // namespace tutorialroad
