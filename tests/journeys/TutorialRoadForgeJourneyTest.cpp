#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SampleCities.h"
#include "app/startup/GameFlag.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/equip/CCBPopupFindItem.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/equip/CCBPopupRefiningBag.h"
#include "ccb/equip/CCBRefiningEquip.h"
#include "ccb/equip/CCBUpgradeEquip.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "handlers/BagHandlers.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "story/GuideMgr.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;
using entryscreens::shoot;
using tutorialroad::barsQuiet;
using tutorialroad::enterSaved;
using tutorialroad::errandUpToTheStep;
using tutorialroad::step;
using tutorialroad::tapBesideThePointer;
using tutorialroad::tapTheFingertip;

constexpr int kFps = 30;
constexpr int kForgemasterHale = samplecities::kForgemasterHale;
constexpr int kTinkerOdo = samplecities::kTinkerOdo;
// The team's levels and experience as the forge's errands leave them: the friends' level, then the equipment's and
// the forge's, each errand's experience carrying the team exactly to the next.
constexpr int kFriendsLevel = 5;
constexpr int kFifthLevelExperience = 1600;
constexpr int kErrandExperience = 100;
constexpr int kEquipmentLevel = 10;
constexpr int kTenthLevelExperience = 51200;
constexpr const char* kShots = "tutorial-road-forge-";
// The hero's own blade, which the equipment's lessons find worn: they level the worn weapon before the armour and
// upgrade it.
constexpr int kWandererBlade = 3001;
constexpr int kWandererSabre = 3201;
constexpr int kPaddedCoat = samplecities::kPaddedCoat;
constexpr int kFinePaddedCoat = 4011;
constexpr int kRedPotion = 7001;
constexpr int kHero = 0;
// The hero's level as the coat's errand leaves it, and the pieces' levels as the equipment's lesson leaves them.
constexpr int kHeroLevelAfterTheCoat = 9;
constexpr int kPieceLevelAfterTheLesson = 2;
constexpr int kForgeLevel = 11;
// The equipment screen's places of the worn weapon and armour.
constexpr int kWeaponIndex = CCBPopupEquip::kFirstEquipIndex + 2;
constexpr int kArmourIndex = CCBPopupEquip::kFirstEquipIndex + 3;
constexpr int kForgeLevelExperience = 102400;
constexpr int kRuby = 7101;
// The upgrade's second material, the red potions, one of which the hero has drunk.
constexpr int kPotionMaterial = 1;

std::string shot(const std::string& name) { return kShots + name; }

// The step comes while the replies it waits for come in and the screen has come to rest.
void awaitStep(journey::Driver& driver, int expected) {
    ASSERT_TRUE(awaitReply(driver, [&] { return step() == expected && !ViewHelper::isLoading(); }))
        << "at step " << step() << " awaiting " << expected << "; " << townjourney::describeScreen(driver);
    driver.step(20);
}

// The step's fingertip on its target, its screenshot and the tap where the fingertip is drawn; then the next step,
// or none.
void tapOn(journey::Driver& driver, int expected, const engine::Node* target, const std::string& name, int next) {
    tapTheFingertip(driver, expected, target, shot(name + ".png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitStep(driver, next);
}

// A layout step waits for a tap anywhere: its tips window, and the tap beside it.
void readLayout(journey::Driver& driver, int expected, const std::string& name, int next) {
    ASSERT_EQ(step(), expected);
    driver.step(2 * kFps);
    ASSERT_TRUE(shoot(driver, shot(name + ".png")));
    driver.tapAt({533, 600});
    awaitStep(driver, next);
}

CCBPopupPlayerView* playerView(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupPlayerView>(driver, CCBPopupPlayerView::kTownTag);
}

engine::Button* hudButton(const journey::Driver& driver, int site) {
    return picks::hud(driver)->getButtonView()->getBarButton(site);
}

// The character screen closed by the last step's pointer leaves the town at rest with no step running.
void closeThePlayerView(journey::Driver& driver, const engine::Node* close, const std::string& name) {
    tapTheFingertip(driver, GUIDE_STEP_PLAYER_VIEW_CLOSE, close, shot(name + ".png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(
        driver, [&] { return playerView(driver) == nullptr && tutorialroad::townAtRest(driver) && barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

// From the town after the whetstone: the hero button, the re-roll page's introduction, the single re-roll, its
// question, the new values kept and the result closed; then the character screen's close.
void playThePropertyPoints(journey::Driver& driver) {
    tapOn(driver, GUIDE_STEP_PLAYER_BUTTON, hudButton(driver, CCBVillageButtonView::SITE_PLAYER), "property-button",
          GUIDE_STEP_PROPERTY_INTRO);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readLayout(driver, GUIDE_STEP_PROPERTY_INTRO, "property-intro", GUIDE_STEP_PROPERTY_ADD_POINT);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_PROPERTY_ADD_POINT, driver.find("singleCleanBtn"), "property-reroll",
          GUIDE_STEP_PROPERTY_CONFIRM);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The question declined: the values show again and the lesson points at the re-roll once more.
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kBackName));
    awaitStep(driver, GUIDE_STEP_PROPERTY_ADD_POINT);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(driver.find("propertyLayer")->isVisible());
    tapOn(driver, GUIDE_STEP_PROPERTY_ADD_POINT, driver.find("singleCleanBtn"), "property-reroll-again",
          GUIDE_STEP_PROPERTY_CONFIRM);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The question's hand points down at its check box's row, the yes under it: the yes takes the tap.
    tapBesideThePointer(driver, GUIDE_STEP_PROPERTY_CONFIRM, driver.find(CCBPopupConfirmView::kYesName),
                        shot("property-question.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitStep(driver, GUIDE_STEP_PROPERTY_CONFIRM_AGAIN);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_PROPERTY_CONFIRM_AGAIN, driver.find("singleSave"), "property-save",
          GUIDE_STEP_PROPERTY_CLOSE);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_PROPERTY_CLOSE, driver.find("singleClose"), "property-result-close",
          GUIDE_STEP_PLAYER_VIEW_CLOSE);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(driver.find("propertyLayer")->isVisible()) << "the page shows the values kept";
    closeThePlayerView(driver, driver.find("rerollClose"), "property-close");
}

// From the town after the cracked stone: the hero button, the grade page's introduction, the grade raised, the card
// flipped to its bonuses; then the character screen's close.
void playTheGrade(journey::Driver& driver) {
    tapOn(driver, GUIDE_STEP_PLAYER_BUTTON_GRADE, hudButton(driver, CCBVillageButtonView::SITE_PLAYER), "grade-button",
          GUIDE_STEP_GRADE_INTRO);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readLayout(driver, GUIDE_STEP_GRADE_INTRO, "grade-intro", GUIDE_STEP_GRADE_STARS);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_GRADE_STARS, driver.find("gradeButton"), "grade-raise", GUIDE_STEP_GRADE_CHANGE);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(kFps);
    tapOn(driver, GUIDE_STEP_GRADE_CHANGE, driver.find("frontLayer"), "grade-card", GUIDE_STEP_PLAYER_VIEW_CLOSE);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.step(kFps);
    closeThePlayerView(driver, driver.find("gradeClose"), "grade-close");
}

CCBPopupEquip* equipment(const journey::Driver& driver) {
    return picks::popupOf<CCBPopupEquip>(driver, CCBPopupEquip::kTownTag);
}

// The equipment screen's view of the piece in the bag's page.
const engine::Node* inTheBag(const journey::Driver& driver, int itemId) {
    for (int index = 0; index < CCBPopupEquip::kSlotsPerPage; ++index) {
        const CCBDragItem* view = equipment(driver)->getDragItem(index);
        if (view && view->getItem() && view->getItem()->itemId == itemId) return view;
    }
    return nullptr;
}

// The equipment screen closed by the lesson's last pointer leaves the town at rest with no step running.
void closeTheEquipment(journey::Driver& driver, const std::string& name) {
    tapTheFingertip(driver, GUIDE_STEP_EQUIP_CLOSE, driver.find("equipClose"), shot(name + ".png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(
        driver, [&] { return equipment(driver) == nullptr && tutorialroad::townAtRest(driver) && barsQuiet(driver); }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    EXPECT_EQ(step(), GUIDE_STEP_NONE);
}

// From the town after the coat's errand: the equipment button, the coat in the bag, its item window's wear button,
// the level-up tab, and with the blade worn its button, the worn coat and its button again; then the equipment's
// close. Without a worn blade the level-up page shows no piece, and the lesson goes from the tab to the close.
void playTheEquipment(journey::Driver& driver, bool bladeWorn) {
    const std::string shots = bladeWorn ? "equipment-" : "equipment-bare-";
    tapOn(driver, GUIDE_STEP_EQUIP_BUTTON, hudButton(driver, CCBVillageButtonView::SITE_EQUIPMENT), shots + "button",
          GUIDE_STEP_EQUIP_ITEM);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_EQUIP_ITEM, inTheBag(driver, samplecities::kPaddedCoat), shots + "coat",
          GUIDE_STEP_EQUIP_ITEM_INFO);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::vector<engine::Button*> buttons = equipment(driver)->getItemInfoView()->getButtons();
    ASSERT_EQ(buttons.size(), 1u);
    tapOn(driver, GUIDE_STEP_EQUIP_ITEM_INFO, buttons.front(), shots + "wear", GUIDE_STEP_EQUIP_ENHANCE);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_EQUIP_ENHANCE, equipment(driver)->getTabButton(CCBPopupEquip::kTabLevelUp),
          shots + "level-tab", bladeWorn ? GUIDE_STEP_ENHANCE_BUTTON : GUIDE_STEP_EQUIP_CLOSE);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (!bladeWorn) return closeTheEquipment(driver, shots + "close");
    tapOn(driver, GUIDE_STEP_ENHANCE_BUTTON, driver.find("updateButton"), "equipment-level-up",
          GUIDE_STEP_ENHANCE_AGAIN);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_ENHANCE_AGAIN, equipment(driver)->getDragItem(kArmourIndex), "equipment-worn-coat",
          GUIDE_STEP_ENHANCE_THIRD);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_ENHANCE_THIRD, driver.find("updateButton"), "equipment-level-up-again",
          GUIDE_STEP_EQUIP_CLOSE);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    closeTheEquipment(driver, shots + "close");
}

void wearTheBlade(standin::world::Role& role) {
    role.characters.front().set_weaponid(kWandererBlade);
    role.characters.front().set_weaponlevel(1);
}

// The hero as the equipment's lesson leaves him: his blade and the coat worn, each a level up, and one red potion of
// the bag's five drunk, so that the upgrade lacks it.
void afterTheEquipment(standin::world::Role& role) {
    pb::PlayerCharacterInfo& hero = role.characters.front();
    hero.set_level(kHeroLevelAfterTheCoat);
    hero.set_weaponid(kWandererBlade);
    hero.set_weaponlevel(kPieceLevelAfterTheLesson);
    hero.set_armorid(kPaddedCoat);
    hero.set_armorlevel(kPieceLevelAfterTheLesson);
    for (pb::ObjData& entry : standin::bag::open(role).items)
        if (entry.id() == kRedPotion) entry.set_num(entry.num() - 1);
}

CCBUpgradeEquip* upgradePage(const journey::Driver& driver) { return equipment(driver)->getUpgradeView(); }

// From the town after the coat's fit: the equipment button, the upgrade page's four introductions, the worn blade,
// its missing potion and where to find it; the section the finder names, its fight won, and back in the town the
// upgrade page again, now with the potions, its upgrade and the equipment's close.
void playTheUpgrade(journey::Driver& driver) {
    tapOn(driver, GUIDE_STEP_EQUIP_BUTTON_UPGRADE, hudButton(driver, CCBVillageButtonView::SITE_EQUIPMENT),
          "upgrade-button", GUIDE_STEP_UPGRADE_INTRO);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readLayout(driver, GUIDE_STEP_UPGRADE_INTRO, "upgrade-intro", GUIDE_STEP_UPGRADE_LAYOUT_1);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readLayout(driver, GUIDE_STEP_UPGRADE_LAYOUT_1, "upgrade-intro-1", GUIDE_STEP_UPGRADE_LAYOUT_2);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readLayout(driver, GUIDE_STEP_UPGRADE_LAYOUT_2, "upgrade-intro-2", GUIDE_STEP_UPGRADE_LAYOUT_3);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readLayout(driver, GUIDE_STEP_UPGRADE_LAYOUT_3, "upgrade-intro-3", GUIDE_STEP_UPGRADE_ITEM);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_UPGRADE_ITEM, equipment(driver)->getDragItem(kWeaponIndex), "upgrade-blade",
          GUIDE_STEP_UPGRADE_MATERIAL);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(GuideMgr::instance().mResumeUpgradeGuide);
    tapOn(driver, GUIDE_STEP_UPGRADE_MATERIAL, upgradePage(driver)->getUseItemNode()->getChildByTag(kPotionMaterial),
          "upgrade-material", GUIDE_STEP_UPGRADE_FIND);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapTheFingertip(driver, GUIDE_STEP_UPGRADE_FIND, driver.find("button1"), shot("upgrade-find.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(awaitReply(driver,
                           [&] {
                               return step() == GUIDE_STEP_CHAPTER_BUTTON_THIRD && !ViewHelper::isLoading() &&
                                      picks::popupOf<CCBPopupSelectChapter>(driver, VillageScene::kTagSelectChapter) !=
                                          nullptr;
                           }))
        << "at step " << step() << "; " << townjourney::describeScreen(driver);
    driver.step(20);
    tutorialroad::tapThePointer(driver, GUIDE_STEP_CHAPTER_BUTTON_THIRD, "chapterButton", shot("upgrade-chapters.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitStep(driver, GUIDE_STEP_CHAPTER_FIGHT_THIRD);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::tapThePointer(driver, GUIDE_STEP_CHAPTER_FIGHT_THIRD, "button", shot("upgrade-section.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    awaitStep(driver, GUIDE_STEP_TEAM_FIGHT);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::tapThePointer(driver, GUIDE_STEP_TEAM_FIGHT, "fightBtn", shot("upgrade-team.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tutorialroad::winTheFight(driver, shot("upgrade-fight-result.png"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The town opens the upgrade page again, where the lesson left it; the potion the fight dropped completes the
    // materials.
    awaitStep(driver, GUIDE_STEP_UPGRADE_BUTTON);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(equipment(driver), nullptr);
    EXPECT_EQ(equipment(driver)->getTab(), CCBPopupEquip::kTabUpgrade);
    tapOn(driver, GUIDE_STEP_UPGRADE_BUTTON, driver.find("upgradeButton"), "upgrade-upgrade", GUIDE_STEP_EQUIP_CLOSE);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const Item* weapon = equipment(driver)->getEquip()->getItemBySlot(kWeaponIndex);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->itemId, kWandererSabre) << "the blade's upgrade is its sabre";
    closeTheEquipment(driver, "upgrade-close");
}

// The hero as the upgrade's lesson leaves him: the sabre and the coat worn, the upgrade's rubies and potions spent.
void afterTheUpgrade(standin::world::Role& role) {
    afterTheEquipment(role);
    role.characters.front().set_weaponid(kWandererSabre);
    std::erase_if(standin::bag::open(role).items,
                  [](const pb::ObjData& entry) { return entry.id() == kRuby || entry.id() == kRedPotion; });
}

// The refining's material bag over the equipment screen.
const CCBPopupRefiningBag* refiningBag(const journey::Driver& driver) {
    const engine::Node* ok = driver.find("selectOKBut");
    return ok ? dynamic_cast<const CCBPopupRefiningBag*>(ok->getParent()) : nullptr;
}

// The material bag's view of its place.
const engine::Node* inTheMaterialBag(const journey::Driver& driver, int place) {
    const CCBPopupRefiningBag* bag = refiningBag(driver);
    if (!bag) return nullptr;
    const auto found = bag->getSlotViews().find(place);
    return found == bag->getSlotViews().end() ? nullptr : found->second.get();
}

// The speech box of a material's step, each part of it that shows, leaves the bag's confirm button clear.
void expectTheTipClearOfTheConfirm(journey::Driver& driver) {
    driver.step(kFps);
    const auto* overlay = dynamic_cast<const CCBGuideDialog*>(GuideMgr::instance().mGuideDialog.get());
    const engine::Node* ok = driver.find("selectOKBut");
    ASSERT_TRUE(overlay && ok);
    ASSERT_TRUE(overlay->getSpeechBox()->isVisible()) << "at step " << step();
    for (const engine::Ref<engine::Node>& part : overlay->getSpeechBox()->getChildren()) {
        if (!part->isVisible()) continue;
        EXPECT_FALSE(tutorialroad::worldBox(part.get()).intersects(tutorialroad::worldBox(ok)))
            << part->getName() << " at step " << step();
    }
}

// From the town after the refining stones: the equipment button, the refining page's introduction, the worn coat,
// the material choice, three stones of the material bag and its confirm, the refine; then the equipment's close.
void playTheRefining(journey::Driver& driver) {
    tapOn(driver, GUIDE_STEP_EQUIP_BUTTON_REFINE, hudButton(driver, CCBVillageButtonView::SITE_EQUIPMENT),
          "refining-button", GUIDE_STEP_UPGRADE_LAYOUT_4);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    readLayout(driver, GUIDE_STEP_UPGRADE_LAYOUT_4, "refining-intro", GUIDE_STEP_REFINE_ITEM);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_REFINE_ITEM, equipment(driver)->getDragItem(kArmourIndex), "refining-coat",
          GUIDE_STEP_REFINE_SELECT);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_REFINE_SELECT, equipment(driver)->getRefiningView()->getSelectButton(), "refining-select",
          GUIDE_STEP_REFINE_BAG_1);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const int stones[] = {GUIDE_STEP_REFINE_BAG_1, GUIDE_STEP_REFINE_BAG_2, GUIDE_STEP_REFINE_BAG_3,
                          GUIDE_STEP_REFINE_OK};
    for (int place = 0; place < 3; ++place) {
        expectTheTipClearOfTheConfirm(driver);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        tapOn(driver, stones[place], inTheMaterialBag(driver, place), "refining-stone-" + std::to_string(place + 1),
              stones[place + 1]);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    tapOn(driver, GUIDE_STEP_REFINE_OK, driver.find("selectOKBut"), "refining-bag-ok", GUIDE_STEP_REFINE_BUTTON);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    tapOn(driver, GUIDE_STEP_REFINE_BUTTON, equipment(driver)->getRefiningView()->getUseButton(), "refining-refine",
          GUIDE_STEP_EQUIP_CLOSE);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const Item* armour = equipment(driver)->getEquip()->getItemBySlot(kArmourIndex);
    ASSERT_NE(armour, nullptr);
    EXPECT_EQ(armour->itemId, kFinePaddedCoat) << "three stones refine the coat";
    closeTheEquipment(driver, "refining-close");
}

// From the state the friends' lesson leaves, saved and logged into again: the forgemaster's whetstone, handed in to
// the tinker, opens the single re-roll and its lesson, played by its pointers to the character screen's close.
TEST(WholeTutorialRoadForge, TheWhetstoneOpensThePropertyPointsAndTheirLesson) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    enterSaved(stage, driver,
               {kFriendsLevel, 0, kFifthLevelExperience, samplecities::kTheSpringsMended, samplecities::kTheWhetstone});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // A player who ticked "Don't remind me" at an earlier re-roll: the lesson's re-roll asks all the same.
    GameFlag::instance()->set(GameFlag::SKIP_SINGLE_CLEAN, true);
    errandUpToTheStep(*driver, kForgemasterHale, kTinkerOdo, samplecities::kTheWhetstone, kFriendsLevel,
                      GUIDE_STEP_PLAYER_BUTTON, shot("whetstone"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playThePropertyPoints(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeCharacterUpgradeRandom, pb::CmdTypeCharacterUpgradeSave}),
              (std::vector<int>{pb::CmdTypeCharacterUpgradeRandom, pb::CmdTypeCharacterUpgradeSave}));
    GameFlag::instance()->set(GameFlag::SKIP_SINGLE_CLEAN, false);
    townjourney::endSession();
}

// From the state the property points' lesson leaves: the tinker's cracked stone, handed in to the forgemaster,
// opens the grade and its lesson, played by its pointers to the character screen's close.
TEST(WholeTutorialRoadForge, TheCrackedStoneOpensTheGradeAndItsLesson) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    enterSaved(stage, driver,
               {kFriendsLevel, kErrandExperience, kFifthLevelExperience, samplecities::kTheWhetstone,
                samplecities::kTheCrackedStone});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    errandUpToTheStep(*driver, kTinkerOdo, kForgemasterHale, samplecities::kTheCrackedStone, kFriendsLevel,
                      GUIDE_STEP_PLAYER_BUTTON_GRADE, shot("cracked-stone"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheGrade(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeCharacterGradeAdd}),
              (std::vector<int>{pb::CmdTypeCharacterGradeAdd}));
    townjourney::endSession();
}

// From the state the grade's lesson leaves, the hero wearing his blade: the forgemaster's coat, handed in to the
// tinker, carries the team to the equipment's level and pays the coat; the equipment's lesson wears it, raises the
// blade and then the coat a level, each by its pointer, and the equipment closes to the town with no step running.
TEST(WholeTutorialRoadForge, TheCoatCarriesTheTeamToTheEquipmentAndItsLesson) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    enterSaved(stage, driver,
               {kFriendsLevel, 2 * kErrandExperience, kFifthLevelExperience, samplecities::kTheCrackedStone,
                samplecities::kACoatForOdo},
               wearTheBlade);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    errandUpToTheStep(*driver, kForgemasterHale, kTinkerOdo, samplecities::kACoatForOdo, kEquipmentLevel,
                      GUIDE_STEP_EQUIP_BUTTON, shot("coat"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(UserData::instance()->status().nextLevelReqExp, kTenthLevelExperience);
    playTheEquipment(*driver, true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeEquChange, pb::CmdTypeUpgradeEqu}),
              (std::vector<int>{pb::CmdTypeEquChange, pb::CmdTypeUpgradeEqu, pb::CmdTypeUpgradeEqu}));
    townjourney::endSession();
}

// From the state the equipment's lesson leaves, a potion short of the upgrade: the tinker's word of the coat's fit,
// handed in to the forgemaster, carries the team to the forge's level; the upgrade's lesson finds the potion in a
// fight and comes back to the upgrade, which wears the sabre for the blade and spends the materials.
TEST(WholeTutorialRoadForge, TheCoatsFitOpensTheUpgradeAndItsLessonFindsTheMissingPotion) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    enterSaved(stage, driver,
               {kEquipmentLevel, 0, kTenthLevelExperience, samplecities::kACoatForOdo, samplecities::kTheCoatFits},
               afterTheEquipment);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    errandUpToTheStep(*driver, kTinkerOdo, kForgemasterHale, samplecities::kTheCoatFits, kForgeLevel,
                      GUIDE_STEP_EQUIP_BUTTON_UPGRADE, shot("coat-fits"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheUpgrade(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeOpenItem}), (std::vector<int>{pb::CmdTypeOpenItem}));
    townjourney::endSession();
}

// As the coat's lesson, for a hero who wears no blade, as the sample's new guest: the level-up page has no piece to
// raise, and the lesson goes from its tab to the equipment's close, which leaves the town with no step running.
TEST(WholeTutorialRoadForge, TheCoatsLessonWithoutABladeGoesFromTheLevelUpTabToTheClose) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    enterSaved(stage, driver,
               {kFriendsLevel, 2 * kErrandExperience, kFifthLevelExperience, samplecities::kTheCrackedStone,
                samplecities::kACoatForOdo});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    errandUpToTheStep(*driver, kForgemasterHale, kTinkerOdo, samplecities::kACoatForOdo, kEquipmentLevel,
                      GUIDE_STEP_EQUIP_BUTTON, shot("coat-bare"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheEquipment(*driver, false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeEquChange, pb::CmdTypeUpgradeEqu}),
              (std::vector<int>{pb::CmdTypeEquChange}));
    townjourney::endSession();
}

// From the state the upgrade's lesson leaves: the forgemaster's errand for the refining stones, handed in to the
// tinker, opens the refining and its lesson, which refines the worn coat with three stones, each by its pointer,
// and the equipment closes to the town with no step running.
TEST(WholeTutorialRoadForge, TheRefiningStonesOpenTheRefiningAndItsLesson) {
    entrytest::EntryStage stage;
    std::optional<journey::Driver> driver;
    enterSaved(stage, driver,
               {kForgeLevel, 0, kForgeLevelExperience, samplecities::kTheCoatFits, samplecities::kRefiningStones},
               afterTheUpgrade);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    errandUpToTheStep(*driver, kForgemasterHale, kTinkerOdo, samplecities::kRefiningStones, kForgeLevel,
                      GUIDE_STEP_EQUIP_BUTTON_REFINE, shot("refining-stones"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playTheRefining(*driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(townjourney::receivedAmong(stage, {pb::CmdTypeEquQualityUpgradeDo}),
              (std::vector<int>{pb::CmdTypeEquQualityUpgradeDo}));
    townjourney::endSession();
}

}  // namespace
