#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SampleCities.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/MissionDialogCell.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "journeys/HintPlaces.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "player/UserData.h"
#include "player/item/Item.h"
#include "story/GuideMgr.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "world/GameState.h"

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

// Short of the level of his next errand, the forgemaster takes Mara's word and sends the player to fight or sweep the
// captain's fields for it; the errand's row reads the level it asks, and his words name the fields again.
TEST(NewPlayerRoadAfterTheThirdMission, TheForgemasterSendsThePlayerToFightOrSweepTheFieldsForHisErrandsLevel) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    tutorialroad::enterSaved(stage, driver,
                             {kLevelInEmberhold, 0, kSecondLevelExperience, kFirstTwoMissions,
                              samplecities::kEmbersOfAshford},
                             [](standin::world::Role& role) {
                                 tutorialroad::joinTheTutorialsHeroes(role);
                                 role.missionStates = {{samplecities::kEmbersOfAshford, samplecities::kReadyToHandIn}};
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
    EXPECT_TRUE(driver->hasText("Here, for the long walk. My next errand asks level 3: fight or sweep Captain Ilse's "
                                "fields in Brightwater until then."));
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
    EXPECT_TRUE(driver->hasText(
        "The forge never sleeps. Too green for my errands? Fight or sweep Captain Ilse's fields in Brightwater."));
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

// From the Ferryman's hand-in: the warden the pointer points at, walked to by a tap on her; then her arena row and
// the arena's first challenge, each by a tap where its pointer is drawn, the team shown for the fight.
TEST(NewPlayerArenaLesson, TheWardensRowAndTheChallengeGoOnFromATapWhereTheirPointerIsDrawn) {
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

// --- The equipment's lesson, which the coat's errand opens at its level.

constexpr int kFriendsLevel = 5;
constexpr int kFifthLevelExperience = 1600;
constexpr int kErrandExperience = 100;
constexpr int kEquipmentLevel = 10;

CCBPopupEquip* equipment(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupEquip>(driver, CCBPopupEquip::kTownTag);
}

// The equipment screen's view of the coat on the bag's page.
const engine::Node* coatInTheBag(const journey::Driver& driver) {
    for (int index = 0; index < CCBPopupEquip::kSlotsPerPage; ++index) {
        const CCBDragItem* view = equipment(driver)->getDragItem(index);
        if (view && view->getItem() && view->getItem()->itemId == samplecities::kPaddedCoat) return view;
    }
    return nullptr;
}

// From the coat's errand: the equipment's button, whose pointer stands over it, pointing down at it, and the coat
// in the bag, whose pointer stands over the coat as the screen lies at rest once it has scaled in, pointing down at
// it; the coat's tap leads to its wear button's step.
TEST(NewPlayerEquipmentLesson, TheCoatsPointerStandsOverTheCoatOnceTheScreenHasScaledIn) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    tutorialroad::enterSaved(stage, driver,
                             {kFriendsLevel, 2 * kErrandExperience, kFifthLevelExperience,
                              samplecities::kTheCrackedStone, samplecities::kACoatForOdo});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::errandUpToTheStep(*driver, samplecities::kForgemasterHale, samplecities::kTinkerOdo,
                                    samplecities::kACoatForOdo, kEquipmentLevel, GUIDE_STEP_EQUIP_BUTTON,
                                    kShots + std::string("coat"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(*driver, [&] { return tutorialroad::barsQuiet(*driver); }));
    tutorialroad::tapTheBarButtonUnderThePointer(
        *driver, GUIDE_STEP_EQUIP_BUTTON,
        picks::hud(*driver)->getButtonView()->getBarButton(CCBVillageButtonView::SITE_EQUIPMENT), shot("equipment"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitStep(*driver, GUIDE_STEP_EQUIP_ITEM);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::tapTheBarButtonUnderThePointer(*driver, GUIDE_STEP_EQUIP_ITEM, coatInTheBag(*driver),
                                                 shot("equipment-coat"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitStep(*driver, GUIDE_STEP_EQUIP_ITEM_INFO);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    townjourney::endSession();
}

}  // namespace
