#include <gtest/gtest.h>

#include <string>

#include "battle/world/Camera.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/pub/CCBPopupPubView.h"
#include "ccb/pub/CCBPubSection.h"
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
#include "journeys/TutorialPointers.h"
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
constexpr int kCaptainIlse = 503;

using tutorialroad::step;
using tutorialroad::townAtRest;

// The town steps that a new role of the sample reaches before its first fight, in their order: what each points at,
// which takes the tap, and the step that runs once it has. The mission button's list ends its step; the training
// field's team, with no second hero yet, sends the role to the pub, whose lesson draws that hero and ends at the
// mission button again; the training field's team then opens its second place for him, and its fight ends the
// town's tutorial, the battle's own taking over.
using Target = const engine::Node* (*)(const journey::Driver&);
struct RoadStep {
    int step;
    Target target;
    int next;
    const char* shot;
};

const engine::Node* named(const journey::Driver& driver, const char* name) { return driver.find(name); }
CCBPopupSelectPlayer* team(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer);
}
CCBPopupPubView* pub(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupPubView>(driver, CCBPopupPubView::kTownTag);
}

constexpr int kPubHero = 11;
constexpr int kFirstBox = 1;

constexpr RoadStep kRoad[] = {
    {GUIDE_STEP_MISSION_BUTTON, [](const journey::Driver& d) { return named(d, "missionLayer"); }, GUIDE_STEP_NONE,
     "mission-button.png"},
    {GUIDE_STEP_CHAPTER_BUTTON, [](const journey::Driver& d) { return named(d, "chapterButton"); },
     GUIDE_STEP_CHAPTER_FIGHT, "chapter-select.png"},
    {GUIDE_STEP_CHAPTER_FIGHT, [](const journey::Driver& d) { return named(d, "button"); }, GUIDE_STEP_PUB_BUTTON,
     "section-info.png"},
    {GUIDE_STEP_PUB_BUTTON,
     [](const journey::Driver& d) -> const engine::Node* {
         return picks::hud(d)->getButtonView()->getBarButton(CCBVillageButtonView::SITE_PUB);
     },
     GUIDE_STEP_PUB_SECTION, "pub-button.png"},
    {GUIDE_STEP_PUB_SECTION,
     [](const journey::Driver& d) -> const engine::Node* {
         return pub(d) && pub(d)->getCard(0) ? pub(d)->getCard(0)->getFindButton() : nullptr;
     },
     GUIDE_STEP_DRAW_CARD_FIRST, "pub-card.png"},
    {GUIDE_STEP_DRAW_CARD_FIRST,
     [](const journey::Driver& d) -> const engine::Node* {
         CCBFragmentGetView* screen = luckyjourney::drawScreen(d);
         return screen && !screen->getCards().empty() ? screen->getCards()[0]->getCheckButton() : nullptr;
     },
     GUIDE_STEP_DRAW_OPEN_FIRST, "draw-card.png"},
    {GUIDE_STEP_DRAW_OPEN_FIRST,
     [](const journey::Driver& d) -> const engine::Node* {
         CCBFragmentGetView* screen = luckyjourney::drawScreen(d);
         CCBFragmentSection* box = screen ? luckyjourney::sectionOf(screen, kFirstBox) : nullptr;
         return box ? box->getCheckButton() : nullptr;
     },
     GUIDE_STEP_DRAW_CLOSE_FIRST, "draw-box.png"},
    {GUIDE_STEP_DRAW_CLOSE_FIRST, [](const journey::Driver& d) { return named(d, "backButton"); },
     GUIDE_STEP_MISSION_BUTTON_AGAIN, "draw-back.png"},
    {GUIDE_STEP_MISSION_BUTTON_AGAIN, [](const journey::Driver& d) { return named(d, "missionLayer"); },
     GUIDE_STEP_NONE, "mission-button-again.png"},
    {GUIDE_STEP_CHAPTER_BUTTON, [](const journey::Driver& d) { return named(d, "chapterButton"); },
     GUIDE_STEP_CHAPTER_FIGHT, "chapter-select-again.png"},
    {GUIDE_STEP_CHAPTER_FIGHT, [](const journey::Driver& d) { return named(d, "button"); }, GUIDE_STEP_TEAM_UNLOCK_2,
     "section-info-again.png"},
    {GUIDE_STEP_TEAM_UNLOCK_2,
     [](const journey::Driver& d) -> const engine::Node* { return team(d) ? team(d)->getChildByTag(1002) : nullptr; },
     GUIDE_STEP_TEAM_CONFIRM_2, "team-second-place.png"},
    {GUIDE_STEP_TEAM_CONFIRM_2, [](const journey::Driver& d) { return named(d, "confirmYes"); }, GUIDE_STEP_TEAM_SLOT_2,
     "team-second-confirm.png"},
    {GUIDE_STEP_TEAM_SLOT_2,
     [](const journey::Driver& d) -> const engine::Node* { return team(d) ? team(d)->getCard(kPubHero) : nullptr; },
     GUIDE_STEP_TEAM_FIGHT, "team-second-card.png"},
    {GUIDE_STEP_TEAM_FIGHT, [](const journey::Driver& d) { return named(d, "fightBtn"); }, GUIDE_STEP_NONE, "team.png"},
};

// Before a row: an open list of missions is closed and the captain walked to for her chapters.
void toTheRowsScreen(journey::Driver& driver, const RoadStep& row) {
    if (row.step != GUIDE_STEP_CHAPTER_BUTTON) return;
    ASSERT_TRUE(awaitReply(driver, [&] { return driver.find("bt_close") != nullptr && !ViewHelper::isLoading(); }));
    driver.step(20);
    ASSERT_TRUE(driver.tap("bt_close"));
    ASSERT_TRUE(awaitReply(driver, [&] { return townAtRest(driver) && !driver.find("goButton"); }));
    driver.step(kFps);
    ASSERT_TRUE(picks::tapNpc(driver, kCaptainIlse));
}

// The row's step comes within a few seconds, its hand rests on the row's target and is tapped at its fingertip, and
// the row's next step follows (or none remains) while the replies it waits for come in, a draw's reveal confirmed on
// the way: no step waits for ever.
void follow(journey::Driver& driver, const RoadStep& row, const std::string& shots) {
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == row.step && row.target(driver); }))
        << "step " << row.step << " never came; at " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    tutorialroad::tapTheFingertip(driver, row.step, row.target(driver), shots + row.shot);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (row.step == GUIDE_STEP_DRAW_OPEN_FIRST) {
        ASSERT_TRUE(awaitReply(driver, [&] { return luckyjourney::drawScreen(driver)->getRewardView() != nullptr; }));
        luckyjourney::confirmEveryCard(driver, nullptr);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    EXPECT_TRUE(awaitReply(driver, [&] { return step() == row.next; }))
        << "step " << row.step << " led to " << step() << ", not " << row.next;
}

// A new role's town road, every step the sample reaches, from the registration into the training field and back.
void followTheRoadIntoTheTrainingFieldAndBack(journey::Driver& driver) {
    GuideMgr::instance().resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();
    host::AnalyticsRecorder::clear();
    townjourney::registerAndEnterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::followTheRoadIntoTheTrainingFieldAndBack(driver, "road-");
}

TEST(NewPlayerTownTutorialJourney, ANewRoleFollowsEveryTownPointerIntoTheTrainingFieldAndBack) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, journey::newPlayerAssets());
    followTheRoadIntoTheTrainingFieldAndBack(driver);
    townjourney::endSession();
}

CCBFragmentSection* sectionOf(const CCBFragmentGetView* screen, int boxId) {
    for (CCBFragmentSection* section : screen->getSections())
        if (section->getBoxId() == boxId) return section;
    return nullptr;
}

// After the training field, the draw's steps on the sample's boxes: the town's draw button (the step the draw's
// unlock mission starts, which the sample's road does not hand in yet, so the journey starts it) opens the boxes,
// the chests' card turns, their first box is drawn, the reveal is confirmed and back closes the screen; each hand's
// fingertip rests on its button and takes the tap, and the town walks after it.
TEST(MinigameLuckyBoxTutorialJourney, ANewRolesDrawStepsAfterTheFirstFightTakeTheirPointersTaps) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, journey::newPlayerAssets());
    followTheRoadIntoTheTrainingFieldAndBack(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // The pub's lesson before the first fight drew once already.
    const std::size_t drawsBefore = townjourney::receivedAmong(stage, {pb::CmdTypeLuckyBoxDo}).size();
    GuideMgr::instance().startGuide(GUIDE_STEP_DRAW_BUTTON);
    tutorialroad::tapTheFingertip(driver, GUIDE_STEP_DRAW_BUTTON, driver.find("openChestBtn"), "draw-button.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] {
        CCBFragmentGetView* screen = luckyjourney::drawScreen(driver);
        return screen && screen->getCards().size() == 2 && !ViewHelper::isLoading();
    }));
    driver.step(20);
    CCBFragmentGetView* screen = luckyjourney::drawScreen(driver);
    CCBFragmentCard* chests = screen->getCards()[1];
    EXPECT_EQ(chests->getBoxBId(), 4);
    tutorialroad::tapTheFingertip(driver, GUIDE_STEP_DRAW_CARD_FOURTH, chests->getCheckButton(), "draw-card.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return step() == GUIDE_STEP_DRAW_OPEN_FOURTH && !screen->getIsAnimating(); }, kFps));
    tutorialroad::tapTheFingertip(driver, GUIDE_STEP_DRAW_OPEN_FOURTH, sectionOf(screen, 3)->getCheckButton(),
                                  "draw-box.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver, [&] { return screen->getRewardView() != nullptr; }));
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeLuckyBoxDo}).size(), drawsBefore + 1);
    luckyjourney::confirmEveryCard(driver, nullptr);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    ASSERT_TRUE(driver.await([&] { return step() == GUIDE_STEP_DRAW_CLOSE; }, kFps));
    tutorialroad::tapTheFingertip(driver, GUIDE_STEP_DRAW_CLOSE, driver.find("backButton"), "draw-back.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await([&] { return luckyjourney::drawScreen(driver) == nullptr; }, kFps * 2));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    luckyjourney::expectTheTownWalks(driver);
    townjourney::endSession();
}

// Every town step on the sample's road before the first fight, by the table alone: from the elder's talk each step
// in turn comes, points at what takes its tap and leads to the step the table names, the list of missions closed
// and the captain walked to in between; the last one asks for the fight.
TEST(NewPlayerTownTutorialJourney, EachStepTheSampleReachesPointsAtWhatTakesItsTapAndLeadsOn) {
    entrytest::EntryStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, journey::newPlayerAssets());
    GuideMgr::instance().resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();
    townjourney::registerAndEnterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::meetTheElder(driver, "road-table-");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (const RoadStep& row : kRoad) {
        SCOPED_TRACE(row.step);
        toTheRowsScreen(driver, row);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        follow(driver, row, "road-table-");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    EXPECT_TRUE(awaitReply(driver, [&] { return dynamic_cast<GameScene*>(driver.runningScene()) != nullptr; }));
    townjourney::endSession();
}

}  // namespace
