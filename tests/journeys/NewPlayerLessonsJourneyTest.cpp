#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "SampleCities.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/equip/CCBUpgradeEquip.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/shop/CCBPopupNormalShop.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/MissionDialogCell.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "handlers/BagHandlers.h"
#include "journeys/HintPlaces.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "player/UserData.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "world/GameState.h"
#include "world/SamplePlayer.h"

namespace {

using entryscreens::awaitReply;
using entryscreens::shoot;
using tutorialroad::step;

constexpr int kFps = 30;
constexpr const char* kShots = "new-player-lessons-";

std::string shot(const std::string& name) { return kShots + name + ".png"; }

// The step comes while the replies it waits for come in, and the screen comes to rest.
void awaitStep(journey::Driver& driver, int expected) {
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == expected && !ViewHelper::isLoading(); }))
        << "at step " << step() << " awaiting " << expected << "; " << townjourney::describeScreen(driver);
    driver.step(20);
}

// The step's pointer at rest, the screenshot, and a tap where its tip is drawn: the step goes on from there to the
// next step (or none remains) while the replies it waits for come in.
void tapTheFingertip(journey::Driver& driver, int expected, int next, const std::string& name) {
    awaitStep(driver, expected);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::optional<engine::Point> at = driver.awaitDrawn(hintplaces::townPointer(), kFps * 3);
    ASSERT_TRUE(at.has_value()) << "step " << expected << " draws no pointer";
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot(name)));
    ASSERT_TRUE(driver.tapDrawn(hintplaces::townPointer(), kFps));
    ASSERT_TRUE(awaitReply(driver, [&] { return step() != expected; }))
        << "step " << expected << " does not go on from a tap at its pointer's tip, at " << at->x << ", " << at->y
        << "; " << townjourney::describeScreen(driver);
    if (next != GUIDE_STEP_NONE) awaitStep(driver, next);
    EXPECT_EQ(step(), next) << "step " << expected << " led elsewhere";
}

// --- After the third mission: the level the forgemaster's next errand asks for.

constexpr int kLevelInEmberhold = 2;
constexpr int kSecondLevelExperience = 200;
constexpr int kFirstTwoMissions = 2;
constexpr int kLevelOfTheErrand = 3;
// The road to the forge has won the training field and Meadow Path.
constexpr int kWonGrade = 3;
constexpr int kMeadowPath = 101;
// Enough sweep cards for the sweeps the errand's level asks: a round pays 10 experience.
constexpr int kSweepCards = 30;
constexpr int kMostSweeps = 20;

// The dialog's row of the NPC's own service (a shop, the arena), beside his missions.
constexpr int kOwnRow = -1;

// The NPC's dialog opened by a tap on him, come to rest.
void openTheDialogOf(journey::Driver& driver, int npcId) {
    ASSERT_TRUE(awaitReply(driver, [&] { return tutorialroad::townAtRest(driver) && tutorialroad::barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(kFps);
    ASSERT_TRUE(picks::tapNpc(driver, npcId));
    ASSERT_TRUE(awaitReply(driver, [&] { return picks::missionDialog(driver) != nullptr; }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
}

// The open dialog's row of the mission, or null.
const MissionDialogCell* rowOf(const journey::Driver& driver, int missionId) {
    for (const auto& view : picks::missionDialog(driver)->getRowViews())
        if (view->getButtonTag() == missionId) return view.get();
    return nullptr;
}

CCBPopupFastBattle* sweep(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupFastBattle>(driver, CCBPopupFastBattle::kTownTag);
}

// In the captain's chapters: the training field swept once, the round shown (and saved as `name`, unless empty) and
// the sweep closed.
void sweepTheTrainingField(journey::Driver& driver, const std::string& name) {
    ASSERT_TRUE(picks::openChapterSelect(driver, samplecities::kCaptainIlse));
    ASSERT_TRUE(picks::tapSection(driver, standin::world::kTrainingFieldSection, true))
        << "the captain's chapters show no training field";
    ASSERT_TRUE(awaitReply(driver, [&] { return sweep(driver) && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(driver);
    driver.step(20);
    ASSERT_EQ(step(), GUIDE_STEP_NONE) << "the sweep starts a lesson";
    tutorialroad::tapCentre(driver, sweep(driver)->getStartButton(2));
    ASSERT_TRUE(awaitReply(driver, [&] {
        CCBPopupFastBattle* popup = sweep(driver);
        return popup && !popup->isRunning() && !popup->isShowingResults() && popup->getPendingCount() == 0 &&
               !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    if (!name.empty()) {
        ASSERT_TRUE(shoot(driver, shot(name)));
    }
    ASSERT_TRUE(driver.tap("closeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return sweep(driver) == nullptr && tutorialroad::townAtRest(driver) && tutorialroad::barsQuiet(driver);
    }));
}

// Short of the level of his next errand, the forgemaster takes Mara's word and sends the player to fight or sweep the
// captain's fields for it; the errand's row reads the level it asks, and his words name the fields again. The player
// does as he says: over the world map to Brightwater, where the captain's training field, swept, raises the team to
// the errand's level; back in Emberhold the forgemaster's errand is his to take.
TEST(NewPlayerRoadAfterTheThirdMission, TheForgemasterSendsThePlayerToFightOrSweepTheFieldsForHisErrandsLevel) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    tutorialroad::enterSaved(
        stage, driver,
        {kLevelInEmberhold, 0, kSecondLevelExperience, kFirstTwoMissions, samplecities::kEmbersOfAshford},
        [](standin::world::Role& role) {
            tutorialroad::joinTheTutorialsHeroes(role);
            role.missionStates = {{samplecities::kEmbersOfAshford, samplecities::kReadyToHandIn}};
            role.sectionGrades = {{standin::world::kTrainingFieldSection, kWonGrade}, {kMeadowPath, kWonGrade}};
            role.wonChapters = {standin::world::kTrainingFieldSection, kMeadowPath};
            role.fastCards = kSweepCards;
        });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    openTheDialogOf(*driver, samplecities::kForgemasterHale);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const MissionDialogCell* row = rowOf(*driver, samplecities::kEmbersOfAshford);
    ASSERT_NE(row, nullptr);
    tutorialroad::tapCentre(*driver, row);
    driver->step(30);
    tutorialroad::readDialog(*driver);
    ASSERT_TRUE(awaitReply(*driver, [&] { return driver->find("bt_accept") != nullptr; }));
    driver->step(20);
    ASSERT_TRUE(shoot(*driver, shot("embers-hand-in")));
    EXPECT_TRUE(
        driver->hasText("Here, for the long walk. Should an errand of mine ask a higher level, fight or sweep "
                        "Captain Ilse's fields in Brightwater."));
    ASSERT_TRUE(driver->tap("bt_accept"));
    ASSERT_TRUE(awaitReply(*driver, [&] { return tutorialroad::townAtRest(*driver); }));
    EXPECT_EQ(UserData::instance()->status().level, kLevelInEmberhold);

    openTheDialogOf(*driver, samplecities::kForgemasterHale);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(shoot(*driver, shot("hale-short-of-level")));
    const MissionDialogCell* errand = rowOf(*driver, samplecities::kAshOnTheWind);
    ASSERT_NE(errand, nullptr);
    EXPECT_NE(errand->getTextView()->getText().find("Ash on the Wind|0xb8b8b8}{s|(level 3)|"), std::string::npos)
        << errand->getTextView()->getText();
    constexpr const char* kHalesWord =
        "The forge never sleeps. An errand above your level? Fight or sweep Captain Ilse's fields in Brightwater.";
    EXPECT_TRUE(driver->hasText(kHalesWord));
    ASSERT_TRUE(driver->tap("bt_close"));
    ASSERT_TRUE(awaitReply(*driver, [&] { return tutorialroad::townAtRest(*driver); }));

    tutorialroad::travelTo(*driver, samplecities::kBrightwater, shot("to-brightwater.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (int sweeps = 1; sweeps <= kMostSweeps && UserData::instance()->status().level == kLevelInEmberhold; ++sweeps) {
        sweepTheTrainingField(*driver, sweeps == 1 ? "training-field-swept" : "");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    ASSERT_EQ(UserData::instance()->status().level, kLevelOfTheErrand) << "the sweeps do not raise the team";
    tutorialroad::travelTo(*driver, samplecities::kEmberhold, shot("to-emberhold.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    openTheDialogOf(*driver, samplecities::kForgemasterHale);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(shoot(*driver, shot("hale-at-the-errands-level")));
    EXPECT_TRUE(driver->hasText(kHalesWord)) << "his word holds at every level";
    const MissionDialogCell* takeable = rowOf(*driver, samplecities::kAshOnTheWind);
    ASSERT_NE(takeable, nullptr);
    EXPECT_EQ(takeable->getTextView()->getText().find("0xb8b8b8"), std::string::npos)
        << takeable->getTextView()->getText();
    tutorialroad::actOnMission(*driver, samplecities::kAshOnTheWind);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeReceiveMission}),
              (std::vector<int>{pb::CmdTypeReceiveMission}))
        << "the forgemaster's errand is not taken";

    // His own row opens the smiths' shop, as Mara's does.
    openTheDialogOf(*driver, samplecities::kForgemasterHale);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const MissionDialogCell* shopRow = rowOf(*driver, kOwnRow);
    ASSERT_NE(shopRow, nullptr) << townjourney::describeScreen(*driver);
    tutorialroad::tapCentre(*driver, shopRow);
    ASSERT_TRUE(awaitReply(*driver, [&] {
        return picks::popupOf<CCBPopupNormalShop>(*driver, CCBPopupNormalShop::kTownTag) && !ViewHelper::isLoading();
    })) << townjourney::describeScreen(*driver);
    EXPECT_EQ(stage.received(pb::CmdTypeShopShow), 1u);
    driver->step(15);
    ASSERT_TRUE(shoot(*driver, shot("hale-shop")));
    townjourney::endSession();
}

// --- The board game's lesson, which the tinker's springs open at its level.

constexpr int kLevelAfterTheShop = 3;
constexpr int kExperienceAfterTheShop = 80;
constexpr int kThirdLevelExperience = 400;
constexpr int kBoardGameLevel = 4;

// From the tinker's springs: the daily tips' button, the board's row of the tips, the dice and the mission the throw
// lands on, each by a tap where its pointer is drawn; the mission opens the chapters it asks for.
TEST(NewPlayerBoardGameLesson, EachStepGoesOnFromATapWhereItsPointerIsDrawn) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    tutorialroad::enterSaved(stage, driver,
                             {kLevelAfterTheShop, kExperienceAfterTheShop, kThirdLevelExperience,
                              samplecities::kTheValveDelivered, samplecities::kAshInTheSprings});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::errandUpToTheStep(*driver, samplecities::kForgemasterHale, samplecities::kTinkerOdo,
                                    samplecities::kAshInTheSprings, kBoardGameLevel, GUIDE_STEP_RUNNINGS_BUTTON,
                                    kShots + std::string("springs"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(*driver, [&] { return entryscreens::toastTexts(*driver).empty(); }));
    tapTheFingertip(*driver, GUIDE_STEP_RUNNINGS_BUTTON, GUIDE_STEP_RUNNINGS_START, "board-button");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapTheFingertip(*driver, GUIDE_STEP_RUNNINGS_START, GUIDE_STEP_RUNNINGS_DICE, "board-tips");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapTheFingertip(*driver, GUIDE_STEP_RUNNINGS_DICE, GUIDE_STEP_RUNNINGS_MISSION, "board-dice");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapTheFingertip(*driver, GUIDE_STEP_RUNNINGS_MISSION, GUIDE_STEP_NONE, "board-mission");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(*driver, [&] { return picks::chapters(*driver) != nullptr && !ViewHelper::isLoading(); }))
        << townjourney::describeScreen(*driver);
    driver->step(kFps);
    ASSERT_TRUE(shoot(*driver, shot("board-mission-chapters")));
    townjourney::endSession();
}

// --- The arena's lesson, which the Ferryman's hand-in opens.

constexpr int kLevelOfTheArena = 2;

CCBPopupPVPMain* arena(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupPVPMain>(driver, CCBPopupPVPMain::kTag);
}

// From the Ferryman's hand-in: the warden the pointer points at, walked to by a tap on her; her arena row, which the
// pointer points up at and rests on, and the arena's first challenge, each by a tap where its pointer is drawn; the
// team shown for the fight.
TEST(NewPlayerArenaLesson, TheChallengeGoesOnFromATapWhereItsPointerIsDrawn) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    tutorialroad::enterChanged(stage, driver, [](standin::world::Role& role) {
        tutorialroad::joinTheTutorialsHeroes(role);
        role.status.set_level(kLevelOfTheArena);
        role.status.set_teamexp(0);
        role.status.set_nextlevelreqexp(kSecondLevelExperience);
        role.status.set_lastcityid(samplecities::kBrightwater);
        role.completedMissions = {0b1};
        role.missionStates = {{samplecities::kTheFerryman, samplecities::kReadyToHandIn}};
    });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::actOnMissionAt(*driver, samplecities::kMaraTheSmith, samplecities::kTheFerryman,
                                 shot("ferryman-hand-in"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitStep(*driver, GUIDE_STEP_ARENA_NPC);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver->step(kFps);
    ASSERT_TRUE(shoot(*driver, shot("arena-warden")));
    // The town takes no touch but on the warden while the step runs: the pointer points at her from its left.
    ASSERT_TRUE(picks::tapNpc(*driver, samplecities::kWardenSela));
    ASSERT_TRUE(awaitReply(*driver, [&] { return picks::missionDialog(*driver) != nullptr; }));
    // Her dialog's pointer points up at its first row, its fingertip on the row.
    awaitStep(*driver, GUIDE_STEP_ARENA_DIALOG);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const engine::Node* row = picks::missionDialog(*driver)->getRowViews().front().get();
    const std::optional<engine::Point> at = driver->awaitDrawn(hintplaces::townPointer(), kFps * 3);
    ASSERT_TRUE(at.has_value());
    EXPECT_TRUE(tutorialroad::worldBox(row).contains(*at))
        << "the dialog's pointer at " << at->x << ", " << at->y << " rests not on its row";
    tapTheFingertip(*driver, GUIDE_STEP_ARENA_DIALOG, GUIDE_STEP_ARENA_ENTRY, "arena-dialog");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(arena(*driver), nullptr);
    tapTheFingertip(*driver, GUIDE_STEP_ARENA_ENTRY, GUIDE_STEP_NONE, "arena-entry");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver->awaitNode("fightBtn", kFps * 4)) << "the challenge shows no team";
    driver->step(20);
    ASSERT_TRUE(shoot(*driver, shot("arena-team")));
    townjourney::endSession();
}

// --- The equipment's lessons, which the forge's errands open at their levels.

constexpr int kFriendsLevel = 5;
constexpr int kFifthLevelExperience = 1600;
constexpr int kErrandExperience = 100;
constexpr int kEquipmentLevel = 10;
constexpr int kForgeLevel = 11;
constexpr int kForgeLevelExperience = 102400;
constexpr int kWandererBlade = 3001;
constexpr int kWandererSabre = 3201;
constexpr int kFinePaddedCoat = 4011;
constexpr int kRuby = 7101;
constexpr int kRedPotion = 7001;
constexpr int kHeroLevelAfterTheCoat = 9;
constexpr int kPieceLevelAfterTheLesson = 2;
constexpr int kArmourIndex = CCBPopupEquip::kFirstEquipIndex + 3;
constexpr int kTenthLevelExperience = 51200;

CCBPopupEquip* equipment(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupEquip>(driver, CCBPopupEquip::kTownTag);
}

// A layout step waits for a tap on its tips window's next button; the step named follows.
void readTheLayout(journey::Driver& driver, int expected, int next, const std::string& name) {
    awaitStep(driver, expected);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(kFps);
    ASSERT_TRUE(shoot(driver, shot(name)));
    ASSERT_TRUE(driver.tap("nextButton")) << "step " << expected << " shows no next button";
    awaitStep(driver, next);
}

// The lesson's steps, from one step to the next, each by a tap where its pointer is drawn; the last closes the
// equipment to the town with no step running.
struct LessonStep {
    int step;
    int next;
    const char* shot;
};

const engine::Node* named(const engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren())
        if (const engine::Node* found = named(child.get(), name)) return found;
    return nullptr;
}

// While the equipment shows, the lesson's caption (its speech strip and the speaker's name plate) leaves the hero's
// experience and power readable.
void expectTheCaptionClearOfTheHerosFigures(journey::Driver& driver, const char* shot) {
    const auto* overlay = dynamic_cast<const CCBGuideDialog*>(GuideMgr::instance().mGuideDialog.get());
    if (!equipment(driver) || !overlay || !overlay->getSpeechBox()->isVisible()) return;
    std::vector<engine::Rect> caption{tutorialroad::worldBox(overlay->getSpeechBox())};
    if (const engine::Node* plate = named(overlay, "npcNameBg"); plate && plate->isVisible())
        caption.push_back(tutorialroad::worldBox(plate));
    for (const char* name : {"expLabel", "combatPowerLabel"}) {
        const engine::Node* figure = named(equipment(driver), name);
        ASSERT_NE(figure, nullptr) << name;
        for (const engine::Rect& box : caption)
            EXPECT_FALSE(box.intersects(tutorialroad::worldBox(figure))) << shot << ": the caption covers " << name;
    }
}

// The hand that points at the equipment's close leaves the tabs' names beside it readable.
void expectTheCloseHandClearOfTheTabs(journey::Driver& driver) {
    for (const char* name : {"tab1", "tab2", "tab3", "tab4"}) {
        const auto* tab = dynamic_cast<const engine::Button*>(named(equipment(driver), name));
        ASSERT_NE(tab, nullptr) << name;
        tutorialroad::expectTheHandLeaves(driver, tab->getTitleLabel(), std::string(name) + "'s name");
    }
}

void playTheSteps(journey::Driver& driver, const std::vector<LessonStep>& steps) {
    for (const LessonStep& row : steps) {
        awaitStep(driver, row.step);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        driver.step(kFps);
        expectTheCaptionClearOfTheHerosFigures(driver, row.shot);
        if (row.step == GUIDE_STEP_EQUIP_CLOSE) expectTheCloseHandClearOfTheTabs(driver);
        tapTheFingertip(driver, row.step, row.next, row.shot);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    ASSERT_TRUE(awaitReply(driver,
                           [&] {
                               return equipment(driver) == nullptr && tutorialroad::townAtRest(driver) &&
                                      tutorialroad::barsQuiet(driver);
                           }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
}

// From the coat's errand, the hero wearing his blade: the equipment's button, the coat in the bag, its wear button,
// the level-up tab, the level-up's button, the worn coat and the button again, each by a tap where its pointer is
// drawn, and the close. The coat is worn and both pieces raised a level.
TEST(NewPlayerEquipmentLesson, EachStepGoesOnFromATapWhereItsPointerIsDrawn) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    tutorialroad::enterSaved(stage, driver,
                             {kFriendsLevel, 2 * kErrandExperience, kFifthLevelExperience,
                              samplecities::kTheCrackedStone, samplecities::kACoatForOdo},
                             [](standin::world::Role& role) {
                                 role.characters.front().set_weaponid(kWandererBlade);
                                 role.characters.front().set_weaponlevel(1);
                             });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::errandUpToTheStep(*driver, samplecities::kForgemasterHale, samplecities::kTinkerOdo,
                                    samplecities::kACoatForOdo, kEquipmentLevel, GUIDE_STEP_EQUIP_BUTTON,
                                    kShots + std::string("coat"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(*driver, [&] { return tutorialroad::barsQuiet(*driver); }));
    playTheSteps(*driver, {{GUIDE_STEP_EQUIP_BUTTON, GUIDE_STEP_EQUIP_ITEM, "equipment"},
                           {GUIDE_STEP_EQUIP_ITEM, GUIDE_STEP_EQUIP_ITEM_INFO, "equipment-coat"},
                           {GUIDE_STEP_EQUIP_ITEM_INFO, GUIDE_STEP_EQUIP_ENHANCE, "equipment-wear"},
                           {GUIDE_STEP_EQUIP_ENHANCE, GUIDE_STEP_ENHANCE_BUTTON, "equipment-level-tab"},
                           {GUIDE_STEP_ENHANCE_BUTTON, GUIDE_STEP_ENHANCE_AGAIN, "equipment-level-up"},
                           {GUIDE_STEP_ENHANCE_AGAIN, GUIDE_STEP_ENHANCE_THIRD, "equipment-worn-coat"},
                           {GUIDE_STEP_ENHANCE_THIRD, GUIDE_STEP_EQUIP_CLOSE, "equipment-level-up-again"},
                           {GUIDE_STEP_EQUIP_CLOSE, GUIDE_STEP_NONE, "equipment-close"}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeEquChange, pb::CmdTypeUpgradeEqu}),
              (std::vector<int>{pb::CmdTypeEquChange, pb::CmdTypeUpgradeEqu, pb::CmdTypeUpgradeEqu}));
    townjourney::endSession();
}

// The hero as the equipment's lesson leaves him: his blade and the coat worn, each a level up, and one red potion of
// the bag's five drunk, so that the upgrade lacks it.
void afterTheEquipment(standin::world::Role& role) {
    pb::PlayerCharacterInfo& hero = role.characters.front();
    hero.set_level(kHeroLevelAfterTheCoat);
    hero.set_weaponid(kWandererBlade);
    hero.set_weaponlevel(kPieceLevelAfterTheLesson);
    hero.set_armorid(samplecities::kPaddedCoat);
    hero.set_armorlevel(kPieceLevelAfterTheLesson);
    for (pb::ObjData& entry : standin::bag::open(role).items)
        if (entry.id() == kRedPotion) entry.set_num(entry.num() - 1);
}

// From the coat's fit: the equipment's button; the upgrade's introduction and its three pages read; the worn blade,
// its missing potion and the finder's way to it; the section the finder names, its fight won, and back in the town
// the upgrade page again, its upgrade and the equipment's close. Each step by a tap where its pointer is drawn.
TEST(NewPlayerEquipmentLesson, TheUpgradesStepsGoOnFromATapWhereTheirPointerIsDrawn) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    tutorialroad::enterSaved(
        stage, driver,
        {kEquipmentLevel, 0, kTenthLevelExperience, samplecities::kACoatForOdo, samplecities::kTheCoatFits},
        afterTheEquipment);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::errandUpToTheStep(*driver, samplecities::kTinkerOdo, samplecities::kForgemasterHale,
                                    samplecities::kTheCoatFits, kForgeLevel, GUIDE_STEP_EQUIP_BUTTON_UPGRADE,
                                    kShots + std::string("coat-fits"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapTheFingertip(*driver, GUIDE_STEP_EQUIP_BUTTON_UPGRADE, GUIDE_STEP_UPGRADE_INTRO, "upgrade");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The introduction's speech box waits for a tap on it.
    driver->step(kFps);
    ASSERT_TRUE(shoot(*driver, shot("upgrade-intro")));
    tutorialroad::tapCentre(*driver, driver->find("bgNode"));
    awaitStep(*driver, GUIDE_STEP_UPGRADE_LAYOUT_1);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readTheLayout(*driver, GUIDE_STEP_UPGRADE_LAYOUT_1, GUIDE_STEP_UPGRADE_LAYOUT_2, "upgrade-intro-1");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readTheLayout(*driver, GUIDE_STEP_UPGRADE_LAYOUT_2, GUIDE_STEP_UPGRADE_LAYOUT_3, "upgrade-intro-2");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readTheLayout(*driver, GUIDE_STEP_UPGRADE_LAYOUT_3, GUIDE_STEP_UPGRADE_ITEM, "upgrade-intro-3");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapTheFingertip(*driver, GUIDE_STEP_UPGRADE_ITEM, GUIDE_STEP_UPGRADE_MATERIAL, "upgrade-blade");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapTheFingertip(*driver, GUIDE_STEP_UPGRADE_MATERIAL, GUIDE_STEP_UPGRADE_FIND, "upgrade-material");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapTheFingertip(*driver, GUIDE_STEP_UPGRADE_FIND, GUIDE_STEP_CHAPTER_BUTTON_THIRD, "upgrade-find");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapTheFingertip(*driver, GUIDE_STEP_CHAPTER_BUTTON_THIRD, GUIDE_STEP_CHAPTER_FIGHT_THIRD, "upgrade-chapters");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapTheFingertip(*driver, GUIDE_STEP_CHAPTER_FIGHT_THIRD, GUIDE_STEP_TEAM_FIGHT, "upgrade-section");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapTheFingertip(*driver, GUIDE_STEP_TEAM_FIGHT, GUIDE_STEP_NONE, "upgrade-team");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::winTheFight(*driver, shot("upgrade-fight-result.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheSteps(*driver, {{GUIDE_STEP_UPGRADE_BUTTON, GUIDE_STEP_EQUIP_CLOSE, "upgrade-upgrade"},
                           {GUIDE_STEP_EQUIP_CLOSE, GUIDE_STEP_NONE, "upgrade-close"}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeOpenItem}), (std::vector<int>{pb::CmdTypeOpenItem}));
    townjourney::endSession();
}

// The hero as the upgrade's lesson leaves him: the sabre and the coat worn, each a level up, the upgrade's rubies
// and potions spent.
void afterTheUpgrade(standin::world::Role& role) {
    pb::PlayerCharacterInfo& hero = role.characters.front();
    hero.set_level(kHeroLevelAfterTheCoat);
    hero.set_weaponid(kWandererSabre);
    hero.set_weaponlevel(kPieceLevelAfterTheLesson);
    hero.set_armorid(samplecities::kPaddedCoat);
    hero.set_armorlevel(kPieceLevelAfterTheLesson);
    std::erase_if(standin::bag::open(role).items,
                  [](const pb::ObjData& entry) { return entry.id() == kRuby || entry.id() == kRedPotion; });
}

// From the refining stones' errand: the equipment's button, the refining's introduction read; the worn coat, the
// material choice, three stones of the material bag, its confirm and the refine, each by a tap where its pointer is
// drawn, and the close. Three stones refine the coat.
TEST(NewPlayerEquipmentLesson, TheRefiningsStepsGoOnFromATapWhereTheirPointerIsDrawn) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    tutorialroad::enterSaved(
        stage, driver,
        {kForgeLevel, 0, kForgeLevelExperience, samplecities::kTheCoatFits, samplecities::kRefiningStones},
        afterTheUpgrade);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::errandUpToTheStep(*driver, samplecities::kForgemasterHale, samplecities::kTinkerOdo,
                                    samplecities::kRefiningStones, kForgeLevel, GUIDE_STEP_EQUIP_BUTTON_REFINE,
                                    kShots + std::string("refining-stones"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapTheFingertip(*driver, GUIDE_STEP_EQUIP_BUTTON_REFINE, GUIDE_STEP_UPGRADE_LAYOUT_4, "refining");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readTheLayout(*driver, GUIDE_STEP_UPGRADE_LAYOUT_4, GUIDE_STEP_REFINE_ITEM, "refining-intro");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheSteps(*driver, {{GUIDE_STEP_REFINE_ITEM, GUIDE_STEP_REFINE_SELECT, "refining-coat"},
                           {GUIDE_STEP_REFINE_SELECT, GUIDE_STEP_REFINE_BAG_1, "refining-select"},
                           {GUIDE_STEP_REFINE_BAG_1, GUIDE_STEP_REFINE_BAG_2, "refining-stone-1"},
                           {GUIDE_STEP_REFINE_BAG_2, GUIDE_STEP_REFINE_BAG_3, "refining-stone-2"},
                           {GUIDE_STEP_REFINE_BAG_3, GUIDE_STEP_REFINE_OK, "refining-stone-3"},
                           {GUIDE_STEP_REFINE_OK, GUIDE_STEP_REFINE_BUTTON, "refining-bag-ok"},
                           {GUIDE_STEP_REFINE_BUTTON, GUIDE_STEP_EQUIP_CLOSE, "refining-refine"},
                           {GUIDE_STEP_EQUIP_CLOSE, GUIDE_STEP_NONE, "refining-close"}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeEquQualityUpgradeDo}),
              (std::vector<int>{pb::CmdTypeEquQualityUpgradeDo}));
    townjourney::endSession();
}

}  // namespace
