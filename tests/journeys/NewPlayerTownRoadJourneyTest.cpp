#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SampleCities.h"
#include "battle/world/Camera.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/chapter/CCBChapterButton.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/game/CCBTeamSkillIcon.h"
#include "ccb/game/TeamSkillView.h"
#include "ccb/game/UseSkillSprite.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "ccb/village/WorldMapPoint.h"
#include "ccb/village/WorldMapScene.h"
#include "ccb/village/WorldMapView.h"
#include "entry/ScreensStage.h"
#include "journeys/HintPlaces.h"
#include "journeys/LuckyBoxSteps.h"
#include "journeys/RoleChange.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "protocol/CmdProto.pb.h"
#include "scene/Director.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

// The town's road between its lessons as a new player follows it by the hand alone: the world map, the captain's
// sweep, the draw and the third place, the hero's points and grade; every step is taken by a tap where the hand's
// fingertip is drawn, and it must go on from there.
namespace {

using entryscreens::awaitReply;
using rolechange::changeRole;
using tutorialroad::followTheFingertip;
using tutorialroad::settled;
using tutorialroad::step;
using tutorialroad::tapNext;

constexpr int kFps = 30;
constexpr int kBrightwater = samplecities::kBrightwater;
constexpr int kEmberhold = samplecities::kEmberhold;
constexpr int kOldTobin = samplecities::kOldTobin;
constexpr int kMara = samplecities::kMaraTheSmith;
constexpr int kCaptainIlse = samplecities::kCaptainIlse;
constexpr int kForgemasterHale = samplecities::kForgemasterHale;
constexpr int kTinkerOdo = samplecities::kTinkerOdo;
constexpr int kTrainingField = 1;
constexpr int kMeadowPath = 101;
constexpr int kWonGrade = 3;
constexpr int kDrawnHero = 2;
constexpr int kFirstLevel = 1;
constexpr int kLevelInEmberhold = 3;
constexpr int kFriendsLevel = 5;
// The chests' card of the draw, and the box its lesson opens.
constexpr int kChestsBox = 3;

std::string shot(const char* name) { return std::string("newplayer-road-") + name; }

engine::Button* hudButton(const journey::Driver& driver, int site) {
    return picks::hud(driver)->getButtonView()->getBarButton(site);
}

// A role as the road leaves it: its team and heroes at the level, with the experience and what the next level asks,
// the missions handed in up to one and the next in the given state, in the city; the tutorial's heroes in the team
// and the first two sections won.
tutorialroad::Outfit roadAt(const tutorialroad::SavedRole& saved, int city, int openState = samplecities::kCanReceive) {
    return [saved, city, openState](standin::world::Role& role) {
        tutorialroad::joinTheTutorialsHeroes(role);
        role.status.set_level(saved.level);
        role.status.set_teamexp(saved.experience);
        role.status.set_nextlevelreqexp(saved.nextLevelExperience);
        role.status.set_maxcharacterlevel(saved.level);
        role.status.set_lastcityid(city);
        role.completedMissions = {0};
        for (int id = 1; id <= saved.handedInUpTo; ++id) role.completedMissions[0] |= std::int64_t{1} << (id - 1);
        role.missionStates = {{saved.openMission, openState}};
        role.sectionGrades = {{kTrainingField, kWonGrade}, {kMeadowPath, kWonGrade}};
        role.wonChapters = {kTrainingField, kMeadowPath};
        for (pb::PlayerCharacterInfo& hero : role.characters) {
            hero.set_level(saved.level);
            hero.set_exp(saved.experience);
            hero.set_nextlevelreqexp(saved.nextLevelExperience);
        }
    };
}

// A first login makes the guest's role, which is then changed; the guest logs in again and stands in his town at
// rest with no step running.
void enterAs(entrytest::EntryStage& stage, std::optional<journey::Driver>& driver, const tutorialroad::Outfit& change) {
    {
        journey::Driver first(stage, journey::newPlayerAssets());
        townjourney::enterTown(first);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        changeRole(stage, change);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        townjourney::endSession();
    }
    driver.emplace(stage, journey::newPlayerAssets());
    GuideMgr::instance().resetForTest();
    BattleGuideMgr::instance().cleanBattleGuide();
    townjourney::enterTown(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(
        awaitReply(*driver, [&] { return tutorialroad::townAtRest(*driver) && tutorialroad::barsQuiet(*driver); }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

// As the arena's lesson leaves the road, in Brightwater: Mara's word taken brings the world map's new button; its hand
// opens the map, whose hand is on Emberhold, where the town loads with no step left.
TEST(NewPlayerTownRoadJourney, TheWorldMapsStepsGoOnFromTheirFingertips) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    enterAs(stage, driver,
            roadAt({2, 0, 200, samplecities::kTheFerryman, samplecities::kEmbersOfAshford}, kBrightwater));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_EQ(Village::instance()->getVillageId(), kBrightwater);
    tutorialroad::actOnMissionAt(*driver, kMara, samplecities::kEmbersOfAshford, shot("embers-take.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(
        awaitReply(*driver, [&] { return step() == GUIDE_STEP_WORLD_MAP_BUTTON && tutorialroad::barsQuiet(*driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(*driver);
    followTheFingertip(*driver, GUIDE_STEP_WORLD_MAP_BUTTON, hudButton(*driver, CCBVillageButtonView::SITE_WORLD_MAP),
                       GUIDE_STEP_WORLD_MAP_CITY, shot("world-map-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(*driver, [&] { return dynamic_cast<WorldMapScene*>(driver->runningScene()) != nullptr; }));
    driver->step(30);
    auto* map = dynamic_cast<WorldMapScene*>(driver->runningScene());
    ASSERT_NE(map->getMapView(), nullptr);
    // The map's hand points up at the town from under its icon, where nothing takes a tap: the icon takes it.
    tutorialroad::tapBesideThePointer(*driver, GUIDE_STEP_WORLD_MAP_CITY, map->getMapView()->getMapPoint(kEmberhold),
                                      shot("world-map-city.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(awaitReply(
        *driver,
        [&] { return Village::instance()->getVillageId() == kEmberhold && tutorialroad::townAtRest(*driver); }))
        << "the map's fingertip did not carry the team to Emberhold; " << townjourney::describeScreen(*driver);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    townjourney::endSession();
}

// The chapter NPC's step points down 60 points left of the NPC's feet and starts 10 above them, so its fingertip ends
// 40 under her feet, on the ground the leader walks on; no figure of the sample reaches there, and a touch box that
// did would take the taps that walk the leader past her. The fingertip is checked where the step puts it, beside the
// NPC, and the NPC herself takes the tap, which walks the leader to her and brings the next step.
constexpr float kNpcHandLeft = 60;
constexpr float kNpcHandUnderFeet = 40;
constexpr float kNpcHandSlack = 14;

void tapTheNpcBesideTheFingertip(journey::Driver& driver, int expected, int npcId, int next, const std::string& name) {
    ASSERT_EQ(step(), expected);
    driver.step(kFps);
    const std::optional<tutorialroad::Hand> drawn = tutorialroad::hand();
    ASSERT_TRUE(drawn.has_value()) << "step " << expected << " draws no hand";
    const VillageNpc* target = picks::npc(npcId);
    ASSERT_NE(target, nullptr);
    const engine::Point feet = Camera::instance().mapToScreen(target->getPosition());
    const engine::Point expectedTip{feet.x - kNpcHandLeft,
                                    engine::Director::instance().getWinSize().height - feet.y - kNpcHandUnderFeet};
    EXPECT_LT(drawn->tip.distance(expectedTip), kNpcHandSlack)
        << "step " << expected << " has its fingertip at " << drawn->tip.x << ", " << drawn->tip.y << ", not at "
        << expectedTip.x << ", " << expectedTip.y << " beside the NPC's feet";
    EXPECT_GT(drawn->back.y, 0.9f) << "step " << expected << " does not point down";
    ASSERT_TRUE(entryscreens::shoot(driver, name));
    ASSERT_TRUE(picks::tapNpc(driver, npcId));
    EXPECT_TRUE(awaitReply(driver, [&] { return step() == next; }))
        << "a tap on the NPC of step " << expected << " led to " << step() << ", not " << next;
}

CCBPopupFastBattle* sweep(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupFastBattle>(driver, CCBPopupFastBattle::kTownTag);
}

// As the third mission leaves the road, in Brightwater with the forgemaster's errand taken: Old Tobin takes it in,
// which brings the captain's hand, beside her; her chapters' hand is on the training field's sweep, the sweep's on
// its start and, once its rounds are shown, on its close, to the town with no step left.
TEST(NewPlayerTownRoadJourney, TheSweepsStepsGoOnFromTheirFingertips) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    enterAs(stage, driver,
            roadAt({kLevelInEmberhold, 0, 400, samplecities::kEmbersOfAshford, samplecities::kAshOnTheWind},
                   kBrightwater, samplecities::kReadyToHandIn));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::actOnMissionAt(*driver, kOldTobin, samplecities::kAshOnTheWind, shot("ash-hand-in.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_CHAPTER_NPC)) << "at step " << step();
    tapTheNpcBesideTheFingertip(*driver, GUIDE_STEP_CHAPTER_NPC, kCaptainIlse, GUIDE_STEP_CHAPTER_SWEEP,
                                shot("captain.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(*driver, [&] {
        return picks::chapters(*driver) && step() == GUIDE_STEP_CHAPTER_SWEEP && !ViewHelper::isLoading();
    }));
    driver->step(20);
    followTheFingertip(*driver, GUIDE_STEP_CHAPTER_SWEEP,
                       picks::sectionButton(*driver, kTrainingField)->getCleanButton(), GUIDE_STEP_FAST_BATTLE_START,
                       shot("chapters-sweep.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(*driver, [&] { return sweep(*driver) && !ViewHelper::isLoading(); }));
    driver->step(20);
    followTheFingertip(*driver, GUIDE_STEP_FAST_BATTLE_START, sweep(*driver)->getStartButton(2),
                       GUIDE_STEP_FAST_BATTLE_CLOSE, shot("sweep-start.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(*driver, [&] {
        CCBPopupFastBattle* popup = sweep(*driver);
        return popup && !popup->isRunning() && !popup->isShowingResults() && popup->getPendingCount() == 0 &&
               !ViewHelper::isLoading();
    }));
    followTheFingertip(*driver, GUIDE_STEP_FAST_BATTLE_CLOSE, driver->find("closeButton"), GUIDE_STEP_NONE,
                       shot("sweep-close.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(awaitReply(*driver, [&] { return sweep(*driver) == nullptr && tutorialroad::townAtRest(*driver); }));
    townjourney::endSession();
}

CCBPopupSelectPlayer* team(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupSelectPlayer>(driver, VillageScene::kTagSelectPlayer);
}

// While the chapters' hand is on another section, the won training field's sweep waits: a tap on its badge opens no
// sweep under the lesson's cover and hand, and the hand stays where it was.
void expectTheSweepToWaitForTheLesson(journey::Driver& driver) {
    const engine::Node* badge = picks::sectionButton(driver, kTrainingField)->getCleanButton();
    ASSERT_TRUE(badge->isVisible()) << "the won training field shows no sweep";
    const int running = step();
    tutorialroad::tapCentre(driver, badge);
    // Two seconds, with time for a reply to come in.
    int frames = 0;
    awaitReply(driver, [&] { return sweep(driver) != nullptr || ++frames > kFps * 2; });
    EXPECT_EQ(sweep(driver), nullptr) << "a sweep opened under the lesson";
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_EQ(step(), running);
}

// The captain's chapters, whose hand is on Meadow Path, and its info, whose hand is on the team; then the step the
// team starts.
void toMeadowPathsTeam(journey::Driver& driver, int next, const std::string& shots) {
    ASSERT_TRUE(
        awaitReply(driver, [&] { return tutorialroad::townAtRest(driver) && tutorialroad::barsQuiet(driver); }));
    ASSERT_TRUE(picks::tapNpc(driver, kCaptainIlse));
    ASSERT_TRUE(settled(driver, GUIDE_STEP_CHAPTER_BUTTON_AGAIN)) << "at step " << step();
    expectTheSweepToWaitForTheLesson(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    followTheFingertip(driver, GUIDE_STEP_CHAPTER_BUTTON_AGAIN,
                       picks::sectionButton(driver, kMeadowPath)->getChapterButton(), GUIDE_STEP_CHAPTER_FIGHT_AGAIN,
                       shots + "chapters.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(driver, GUIDE_STEP_CHAPTER_FIGHT_AGAIN));
    followTheFingertip(driver, GUIDE_STEP_CHAPTER_FIGHT_AGAIN, driver.find("button"), next, shots + "info.png");
}

// As the training field leaves the road: Meadow Path's team, with no third hero, sends the player to the draw, whose
// hands are on its button, the chests' card and its box; the reveal confirmed, the hand on the draw's back. Meadow
// Path's team again: its hands are on the third place's unlock, the confirm, the drawn hero's card and the fight.
// With the team whole, Meadow Path's team skill is ready at once: its effect swells on the screen over the button's
// left edge, under the screen's top, where even its first, smallest picture stands whole.
void expectTheTeamSkillsReadyEffectOnTheScreen(journey::Driver& driver) {
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::battle(driver) && picks::battle(driver)->getGameView(); }));
    const TeamSkillView* row = picks::battle(driver)->getGameView()->getTeamSkillView();
    ASSERT_TRUE(row && !row->getIcons().empty());
    const CCBTeamSkillIcon* button = row->getIcons().front().get();
    ASSERT_TRUE(driver.await([&] { return button->getReadyEffect()->isReadyPlaying(); }, kFps * 5))
        << "the team skill never became ready";
    driver.step(2);
    const std::optional<engine::Point> drawn = button->getReadyEffect()->getIntroEffect()->getDrawnFirstPiece();
    ASSERT_TRUE(drawn.has_value()) << "the ready effect draws nothing";
    constexpr float kNearby = 12, kFirstHalf = 29;
    const engine::Rect box = tutorialroad::worldBox(button);
    EXPECT_TRUE(drawn->x >= box.minX() - kNearby && drawn->x <= box.maxX() + kNearby && drawn->y >= box.minY() &&
                drawn->y <= box.maxY() && drawn->y + kFirstHalf <= engine::Director::instance().getWinSize().height)
        << "the team skill's ready effect swells at " << drawn->x << ", " << drawn->y << ", off its button ["
        << box.minX() << ", " << box.minY() << " - " << box.maxX() << ", " << box.maxY() << "] or the screen";
    EXPECT_TRUE(entryscreens::shoot(driver, shot("meadow-path-ready.png")));
}

TEST(NewPlayerTownRoadJourney, TheDrawsAndTheThirdPlacesStepsGoOnFromTheirFingertips) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    const tutorialroad::Outfit afterTheTrainingField =
        roadAt({kFirstLevel, 50, 100, samplecities::kWolfAtTheMill, samplecities::kTheFerryman}, kBrightwater);
    enterAs(stage, driver, [&](standin::world::Role& role) {
        afterTheTrainingField(role);
        role.sectionGrades = {{kTrainingField, kWonGrade}};
        role.wonChapters = {kTrainingField};
        // The drawn hero is not the role's yet, and the third place is shut.
        std::erase_if(role.characters,
                      [](const pb::PlayerCharacterInfo& hero) { return hero.characherid() == kDrawnHero; });
        role.troopStatus = {true, true, false};
    });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    toMeadowPathsTeam(*driver, GUIDE_STEP_DRAW_BUTTON, shot("meadow-"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(*driver, [&] { return tutorialroad::townAtRest(*driver) && team(*driver) == nullptr; }));
    driver->step(kFps);
    followTheFingertip(*driver, GUIDE_STEP_DRAW_BUTTON, driver->find("openChestBtn"), GUIDE_STEP_DRAW_CARD_FOURTH,
                       shot("draw-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(*driver, [&] {
        CCBFragmentGetView* screen = luckyjourney::drawScreen(*driver);
        return screen && screen->getCards().size() == 2 && !ViewHelper::isLoading();
    }));
    driver->step(20);
    CCBFragmentGetView* screen = luckyjourney::drawScreen(*driver);
    followTheFingertip(*driver, GUIDE_STEP_DRAW_CARD_FOURTH, screen->getCards()[1]->getCheckButton(),
                       GUIDE_STEP_DRAW_OPEN_FOURTH, shot("draw-card.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver->await([&] { return !screen->getIsAnimating(); }, kFps));
    tutorialroad::expectTheHandLeavesTheBox(*driver, *luckyjourney::sectionOf(screen, kChestsBox));
    tutorialroad::tapTheFingertip(*driver, GUIDE_STEP_DRAW_OPEN_FOURTH,
                                  luckyjourney::sectionOf(screen, kChestsBox)->getCheckButton(), shot("draw-box.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(*driver, [&] { return screen->getRewardView() != nullptr; }))
        << "a tap at the box's fingertip drew nothing";
    luckyjourney::confirmEveryCard(*driver, nullptr);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver->await([&] { return step() == GUIDE_STEP_DRAW_CLOSE; }, kFps)) << "at step " << step();
    followTheFingertip(*driver, GUIDE_STEP_DRAW_CLOSE, driver->find("backButton"), GUIDE_STEP_NONE,
                       shot("draw-back.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver->await([&] { return luckyjourney::drawScreen(*driver) == nullptr; }, kFps * 2));

    toMeadowPathsTeam(*driver, GUIDE_STEP_TEAM_UNLOCK_3, shot("meadow-again-"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(team(*driver), nullptr);
    driver->step(20);
    followTheFingertip(*driver, GUIDE_STEP_TEAM_UNLOCK_3, team(*driver)->getChildByTag(1003), GUIDE_STEP_TEAM_CONFIRM_3,
                       shot("team-third-place.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver->step(20);
    followTheFingertip(*driver, GUIDE_STEP_TEAM_CONFIRM_3, driver->find("confirmYes"), GUIDE_STEP_TEAM_SLOT_3,
                       shot("team-third-confirm.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver->step(20);
    followTheFingertip(*driver, GUIDE_STEP_TEAM_SLOT_3, team(*driver)->getCard(kDrawnHero), GUIDE_STEP_TEAM_FIGHT,
                       shot("team-third-card.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver->step(20);
    tutorialroad::tapTheFingertip(*driver, GUIDE_STEP_TEAM_FIGHT, driver->find("fightBtn"), shot("team-fight.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(awaitReply(*driver, [&] { return picks::battle(*driver) != nullptr; }));
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
    expectTheTeamSkillsReadyEffectOnTheScreen(*driver);
    townjourney::endSession();
}

CCBPopupPlayerView* playerView(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupPlayerView>(driver, CCBPopupPlayerView::kTownTag);
}

// The character screen's last hand, on its close, leaves the town at rest with no step running.
void closeThePlayerView(journey::Driver& driver, const char* close, const std::string& name) {
    followTheFingertip(driver, GUIDE_STEP_PLAYER_VIEW_CLOSE, driver.find(close), GUIDE_STEP_NONE, name);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(awaitReply(driver, [&] { return playerView(driver) == nullptr && tutorialroad::townAtRest(driver); }));
}

// As the friends' lesson leaves the road: the whetstone's errand opens the hero's points, whose hands are on the hero
// button, the single re-roll, its question's yes, the kept values and the result's close, then the screen's close.
TEST(NewPlayerTownRoadJourney, ThePropertyPointsStepsGoOnFromTheirFingertips) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    tutorialroad::enterSaved(stage, driver,
                             {kFriendsLevel, 0, 1600, samplecities::kTheSpringsMended, samplecities::kTheWhetstone});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::errandUpToTheStep(*driver, kForgemasterHale, kTinkerOdo, samplecities::kTheWhetstone, kFriendsLevel,
                                    GUIDE_STEP_PLAYER_BUTTON, shot("whetstone"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    followTheFingertip(*driver, GUIDE_STEP_PLAYER_BUTTON, hudButton(*driver, CCBVillageButtonView::SITE_PLAYER),
                       GUIDE_STEP_PROPERTY_INTRO, shot("property-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_PROPERTY_INTRO));
    tapNext(*driver, GUIDE_STEP_PROPERTY_INTRO, GUIDE_STEP_PROPERTY_ADD_POINT, shot("property-intro.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_PROPERTY_ADD_POINT));
    followTheFingertip(*driver, GUIDE_STEP_PROPERTY_ADD_POINT, driver->find("singleCleanBtn"),
                       GUIDE_STEP_PROPERTY_CONFIRM, shot("property-reroll.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The question's hand points down at its check box's row, the yes under it: the yes takes the tap.
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_PROPERTY_CONFIRM));
    tutorialroad::tapBesideThePointer(*driver, GUIDE_STEP_PROPERTY_CONFIRM, driver->find(CCBPopupConfirmView::kYesName),
                                      shot("property-question.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const struct {
        int step;
        const char* target;
        int next;
        const char* shot;
    } rows[] = {
        {GUIDE_STEP_PROPERTY_CONFIRM_AGAIN, "singleSave", GUIDE_STEP_PROPERTY_CLOSE, "property-save.png"},
        {GUIDE_STEP_PROPERTY_CLOSE, "singleClose", GUIDE_STEP_PLAYER_VIEW_CLOSE, "property-result-close.png"},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(settled(*driver, row.step)) << "at step " << step() << " awaiting " << row.step;
        followTheFingertip(*driver, row.step, driver->find(row.target), row.next, shot(row.shot));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_PLAYER_VIEW_CLOSE));
    closeThePlayerView(*driver, "rerollClose", shot("property-close.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeCharacterUpgradeRandom, pb::CmdTypeCharacterUpgradeSave}),
              (std::vector<int>{pb::CmdTypeCharacterUpgradeRandom, pb::CmdTypeCharacterUpgradeSave}));
    townjourney::endSession();
}

// As the hero's points leave the road: the cracked stone's errand opens the grade, whose hands are on the hero
// button, the grade's raise and its card, then the screen's close.
TEST(NewPlayerTownRoadJourney, TheGradesStepsGoOnFromTheirFingertips) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    tutorialroad::enterSaved(stage, driver,
                             {kFriendsLevel, 100, 1600, samplecities::kTheWhetstone, samplecities::kTheCrackedStone});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::errandUpToTheStep(*driver, kTinkerOdo, kForgemasterHale, samplecities::kTheCrackedStone,
                                    kFriendsLevel, GUIDE_STEP_PLAYER_BUTTON_GRADE, shot("cracked-stone"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    followTheFingertip(*driver, GUIDE_STEP_PLAYER_BUTTON_GRADE, hudButton(*driver, CCBVillageButtonView::SITE_PLAYER),
                       GUIDE_STEP_GRADE_INTRO, shot("grade-button.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_GRADE_INTRO));
    tapNext(*driver, GUIDE_STEP_GRADE_INTRO, GUIDE_STEP_GRADE_STARS, shot("grade-intro.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_GRADE_STARS));
    followTheFingertip(*driver, GUIDE_STEP_GRADE_STARS, driver->find("gradeButton"), GUIDE_STEP_GRADE_CHANGE,
                       shot("grade-raise.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_GRADE_CHANGE));
    driver->step(kFps);
    followTheFingertip(*driver, GUIDE_STEP_GRADE_CHANGE, driver->find("frontLayer"), GUIDE_STEP_PLAYER_VIEW_CLOSE,
                       shot("grade-card.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(settled(*driver, GUIDE_STEP_PLAYER_VIEW_CLOSE));
    driver->step(kFps);
    closeThePlayerView(*driver, "gradeClose", shot("grade-close.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeCharacterGradeAdd}),
              (std::vector<int>{pb::CmdTypeCharacterGradeAdd}));
    townjourney::endSession();
}

}  // namespace
