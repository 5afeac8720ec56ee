#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "SampleCities.h"
#include "app/archive/RandomReaderMgr.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/equip/CCBUpdateEquip.h"
#include "ccb/equip/CCBUpgradeEquip.h"
#include "ccb/player/CCBCharacterGrade.h"
#include "ccb/player/CCBCharacterProperty.h"
#include "ccb/player/CCBPopupCleanPointSingle.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/player/CCBPropertyView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "data/unlock/UnlockReqMgr.h"
#include "entry/ScreensStage.h"
#include "journeys/TownStage.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/item/Equip.h"
#include "player/item/Item.h"
#include "player/mission/MissionMgr.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "ui/widget/HelperView.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

constexpr int kHero = 0;  // the role's own hero, its leader
constexpr int kKnightBlade = 3011;
// The knight blade's upgrade, the end of its line.
constexpr int kKnightSabre = 3211;
constexpr int kWeaponSite = 3;
constexpr int kWeaponSlot = 1003;
constexpr int kHeroLevel = 3;

VillageScene* town(const journey::Driver& driver) { return dynamic_cast<VillageScene*>(driver.runningScene()); }

template <class Popup>
Popup* townPopup(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    return scene ? scene->getChildByTag<Popup>(Popup::kTownTag) : nullptr;
}

engine::Point worldOf(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

bool settled(entrytest::EntryStage& stage, int cmd, std::size_t count) {
    return stage.received(cmd) == count && !ViewHelper::isLoading();
}

template <class Message>
std::optional<Message> lastSent(entrytest::EntryStage& stage, int cmd) {
    std::optional<Message> message;
    for (const standin::ReceivedCommand& c : stage.server.control().received()) {
        if (c.cmd != cmd || !c.obj) continue;
        Message parsed;
        if (protocol::parsePartial(parsed, *c.obj)) message = parsed;
    }
    return message;
}

// The hero rises to level 3 and wears the knight blade at level 1, and the game reads the characters again; the
// errands that open the training and the grade are handed in.
void armTheHero(entrytest::EntryStage& stage, journey::Driver& driver) {
    MissionMgr::instance()->completedMission(samplecities::kTheWhetstone);
    MissionMgr::instance()->completedMission(samplecities::kTheCrackedStone);
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    ASSERT_TRUE(account.has_value());
    ASSERT_TRUE(stage.server.state().updateRole(*account, [](standin::world::Role& role) {
        pb::PlayerCharacterInfo& hero = role.characters.front();
        hero.set_level(kHeroLevel);
        hero.set_weaponid(kKnightBlade);
        hero.set_weaponlevel(1);
    }));
    Network::instance()->updateAllPlayer();
    ASSERT_TRUE(awaitReply(driver, [] {
        const PlayerInfo* hero = PlayerInfoMgr::instance()->getPlayerInfo(kHero);
        return hero && hero->level == kHeroLevel;
    }));
}

Item* wornWeapon(CCBPopupPlayerView* view) { return view->getEquip()->getItemBySlot(kWeaponSlot); }
Item* wornWeapon(CCBPopupEquip* view) { return view->getEquip()->getItemBySlot(kWeaponSlot); }

// The town's hero button opens the character screen on the attribute table; the training tab asks for the values
// (1557), a single training is asked about and sent (1558) and its result kept (1559) with the change toasted;
// the grade tab asks for the grade (1551) and raises it (1554) by one star; touching the weapon opens its level-up
// page, which says the equipment is still locked, as the server says when its button asks (1024).
TEST(CharacterJourney, TheHeroIsTrainedRaisedAGradeAndHisWeaponWaitsForTheEquipment) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    armTheHero(stage, driver);

    town(driver)->getVillageView()->handleActionByTag(CCBVillage::TAG_PLAYER);
    ASSERT_TRUE(driver.await([&] { return townPopup<CCBPopupPlayerView>(driver) != nullptr; }, 60))
        << townjourney::describeScreen(driver);
    CCBPopupPlayerView* view = townPopup<CCBPopupPlayerView>(driver);
    driver.step(20);
    auto* table = dynamic_cast<CCBPropertyView*>(view->getRightView(CCBPopupPlayerView::kTabProperty));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getNames().size(), 17u);
    EXPECT_EQ(table->getValues().front(), "1400") << "an HP of 200 shows seven-fold";
    EXPECT_EQ(view->getLevelLabel()->getString(), "Lv3");
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "character-attributes.png"));

    // Training: the values, the question, the result and its save.
    driver.tapAt(worldOf(view->getTabButton(CCBPopupPlayerView::kTabReroll)));
    ASSERT_TRUE(awaitReply(driver, [&] { return settled(stage, pb::CmdTypeCharacterUpgradeShow, 1); }));
    driver.step(10);
    auto* training = dynamic_cast<CCBCharacterProperty*>(view->getRightView(CCBPopupPlayerView::kTabReroll));
    ASSERT_NE(training, nullptr);
    EXPECT_TRUE(training->isVisible());
    ASSERT_TRUE(driver.tap("singleCleanBtn"));
    ASSERT_TRUE(driver.awaitNode(CCBPopupConfirmView::kYesName, 30));
    driver.step(10);
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
    ASSERT_TRUE(awaitReply(driver, [&] { return settled(stage, pb::CmdTypeCharacterUpgradeRandom, 1); }));
    const std::optional<pb::ObjData> roll = lastSent<pb::ObjData>(stage, pb::CmdTypeCharacterUpgradeRandom);
    ASSERT_TRUE(roll.has_value());
    EXPECT_EQ(roll->id(), kHero);
    EXPECT_EQ(roll->num(), 1) << "the first group";
    EXPECT_FALSE(roll->flag());
    auto* single = dynamic_cast<CCBPopupCleanPointSingle*>(view->getCleanPointView());
    ASSERT_NE(single, nullptr);
    ASSERT_TRUE(single->getResult());
    driver.step(20);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "character-training.png"));
    const int powerBefore = PlayerInfoMgr::instance()->getPlayerInfo(kHero)->combatPower;
    ASSERT_TRUE(driver.tap("singleSave"));
    ASSERT_TRUE(awaitReply(driver, [&] { return settled(stage, pb::CmdTypeCharacterUpgradeSave, 1); }));
    EXPECT_FALSE(single->getResult()) << "the kept result is now the current values";
    EXPECT_GT(PlayerInfoMgr::instance()->getPlayerInfo(kHero)->combatPower, powerBefore);
    const auto toastHas = [&](const std::string& part) {
        const std::vector<std::string> toasts = entryscreens::toastTexts(driver);
        return std::any_of(toasts.begin(), toasts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    };
    ASSERT_TRUE(driver.await([&] { return toastHas("keeps the new values"); }, 30));
    const std::vector<std::string> toasts = entryscreens::toastTexts(driver);
    EXPECT_TRUE(std::none_of(toasts.begin(), toasts.end(), [](const std::string& t) {
        return t.find("(+0)") != std::string::npos;
    })) << "the record changed before the reply";
    ASSERT_TRUE(driver.tap("singleClose"));
    ASSERT_TRUE(driver.await([&] { return view->getCleanPointView() == nullptr; }, 30));
    driver.step(20);

    // The grade: one star more.
    driver.tapAt(worldOf(view->getTabButton(CCBPopupPlayerView::kTabGrade)));
    ASSERT_TRUE(awaitReply(driver, [&] { return settled(stage, pb::CmdTypeCharacterFragmentStatus, 1); }))
        << townjourney::describeScreen(driver);
    driver.step(10);
    auto* grade = dynamic_cast<CCBCharacterGrade*>(view->getRightView(CCBPopupPlayerView::kTabGrade));
    ASSERT_NE(grade, nullptr);
    EXPECT_FALSE(grade->getStar(1, false)->isVisible());
    // Before his first grade the card names it, and its back, turned by a tap, shows what he has and what the first
    // grade brings: no bonus yet, then one in a hundred (the sample's first grade).
    EXPECT_TRUE(driver.hasText("Grade 0"));
    ASSERT_TRUE(driver.tap("frontLayer"));
    ASSERT_TRUE(driver.await([&] { return !grade->isFrontShown() && !grade->isFlipping(); }, 30));
    ASSERT_EQ(grade->getNowTexts().size(), 9u);
    EXPECT_EQ(grade->getNowTexts()[0], "Grade 0");
    EXPECT_EQ(grade->getNowTexts()[1], "1.00");
    EXPECT_EQ(grade->getNextTexts()[0], "Grade 1");
    EXPECT_EQ(grade->getNextTexts()[1], "1.01");
    driver.step(10);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "character-grade-back.png"));
    ASSERT_TRUE(driver.tap("backLayer"));
    ASSERT_TRUE(driver.await([&] { return grade->isFrontShown() && !grade->isFlipping(); }, 30));
    ASSERT_TRUE(grade->getGradeButton()->isEnabled());
    ASSERT_TRUE(driver.tap("gradeButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return settled(stage, pb::CmdTypeCharacterGradeAdd, 1); }))
        << "front " << grade->isFrontShown() << " flipping " << grade->isFlipping()
        << townjourney::describeScreen(driver);
    EXPECT_EQ(PlayerInfoMgr::instance()->getPlayerInfo(kHero)->grade, 1);
    EXPECT_TRUE(grade->getStar(1, false)->isVisible());
    EXPECT_FALSE(grade->getStar(2, false)->isVisible());
    EXPECT_FALSE(grade->getGradeButton()->isEnabled()) << "the next grade needs more fragments";
    driver.step(30);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "character-grade.png"));
    // The card's help opens over the town, in front of the character screen, and its back button closes it.
    grade->openHelperView(nullptr, 0);
    driver.step(2);
    engine::Ref<HelperView> help;
    for (const auto& child : driver.runningScene()->getChildren())
        if (auto* page = dynamic_cast<HelperView*>(child.get())) help = page;
    ASSERT_NE(help, nullptr);
    help->onBackPressed(nullptr, 0);
    driver.step(2);
    EXPECT_EQ(help->getParent(), nullptr);

    // The weapon's level-up page. The team has not reached the level that opens the equipment: the page says so,
    // and a level-up is refused with the same word and takes nothing.
    const int levelBefore = wornWeapon(view)->value->level;
    const int coinsBefore = UserData::instance()->status().coin;
    driver.tapAt(worldOf(view->getLeftLayer()->getChildByTag(kWeaponSlot)));
    driver.step(5);
    EXPECT_EQ(view->getTouchedSlot(), kWeaponSlot);
    ASSERT_TRUE(view->getUpdateView()->isVisible());
    EXPECT_FALSE(grade->isVisible());
    EXPECT_EQ(view->getUpdateView()->getCdTimeLabel()->getString(), "Equipment is still locked. Needs player level 10");
    driver.step(10);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "character-level-up.png"));
    ASSERT_TRUE(driver.tap("updateButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return settled(stage, pb::CmdTypeUpgradeEqu, 1); }));
    const std::optional<pb::UseItemOp> levelUp = lastSent<pb::UseItemOp>(stage, pb::CmdTypeUpgradeEqu);
    ASSERT_TRUE(levelUp.has_value());
    EXPECT_EQ(levelUp->itemid(), kKnightBlade);
    EXPECT_EQ(levelUp->idx(), kWeaponSite);
    EXPECT_EQ(levelUp->characterid(), kHero);
    ASSERT_TRUE(driver.await(
        [&] { return entryscreens::hasToastStartingWith(driver, "Equipment opens at player level 10"); }, 60));
    EXPECT_EQ(wornWeapon(view)->value->level, levelBefore);
    EXPECT_EQ(UserData::instance()->status().coin, coinsBefore);

    ASSERT_TRUE(driver.tap(CCBPopupPlayerView::kUpdateCloseName));
    driver.step(5);
    EXPECT_TRUE(grade->isVisible());
    ASSERT_TRUE(driver.tap("gradeClose"));
    ASSERT_TRUE(driver.await([&] { return townPopup<CCBPopupPlayerView>(driver) == nullptr; }, 60));
    EXPECT_FALSE(town(driver)->getVillageView()->getIsHidingAll());
    townjourney::endSession();
}

// The upgrade site opens as a player would open it later, so that the equipment's upgrade tab can be used.
void openUpgradeSite() {
    TableReader::Rows rows = RandomReaderMgr::instance().readTable2DArray("unlock.csv");
    for (std::vector<std::string>& row : rows)
        if (row.size() > 4 && row[0] == "1" && row[2] == std::to_string(CCBPopupEquip::kUpgradeSite)) {
            row[1] = "2";
            row[3] = "1";
            row[4] = "0";
        }
    ASSERT_TRUE(UnlockReqMgr::instance().arrayToData(rows));
    std::vector<int> opened;
    Village::instance()->getNewUI(opened);
    ASSERT_TRUE(Village::instance()->isUnlocked(CCBPopupEquip::kUpgradeSite));
}

// The equipment's upgrade tab asks what the worn blade's upgrade takes (1023) once, a second visit draws it from
// what the page kept; the upgrade with the gem choice is asked about and sent with that choice (1022), and the blade
// becomes the knight sabre, which ends its upgrade line: the page shows it and asks nothing more.
TEST(CharacterJourney, TheWornBladeIsUpgradedWithTheGemChoiceIntoItsSabre) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    armTheHero(stage, driver);
    openUpgradeSite();
    town(driver)->getVillageView()->handleActionByTag(CCBVillage::TAG_EQUIPMENT);
    ASSERT_TRUE(awaitReply(driver, [&] {
        return townPopup<CCBPopupEquip>(driver) && settled(stage, pb::CmdTypeEquBagShow, 1);
    })) << townjourney::describeScreen(driver);
    CCBPopupEquip* equip = townPopup<CCBPopupEquip>(driver);
    driver.step(10);

    driver.tapAt(worldOf(equip->getTabButton(CCBPopupEquip::kTabUpgrade)));
    ASSERT_TRUE(awaitReply(driver, [&] { return settled(stage, pb::CmdTypeShowUpdateItem, 1); }));
    driver.step(10);
    CCBUpgradeEquip* page = equip->getUpgradeView();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    ASSERT_TRUE(page->getUseItemNode()->isVisible());
    auto countOf = [&](int slot) {
        engine::Node* node = page->getUseItemNode()->getChildByTag(slot);
        auto* label = node ? node->getChildByTag<engine::Label>(CCBUpgradeEquip::kCountTag) : nullptr;
        return label ? label->getString() : std::string();
    };
    EXPECT_EQ(countOf(0), "2/2");
    EXPECT_EQ(countOf(1), "5/5");
    EXPECT_TRUE(page->getUpgradeButton()->isEnabled());
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "equip-upgrade.png"));

    driver.tapAt(worldOf(equip->getTabButton(CCBPopupEquip::kTabLevelUp)));
    driver.step(10);
    driver.tapAt(worldOf(equip->getTabButton(CCBPopupEquip::kTabUpgrade)));
    driver.step(10);
    EXPECT_EQ(stage.received(pb::CmdTypeShowUpdateItem), 1u) << "drawn from what the page kept";

    driver.tapAt(worldOf(page->getUseGemButton()));
    driver.step(2);
    EXPECT_TRUE(page->getUseGemButton()->isSelected());
    driver.tapAt(worldOf(page->getUpgradeButton()));
    ASSERT_TRUE(driver.awaitNode(CCBPopupConfirmView::kYesName, 30));
    driver.step(10);
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
    ASSERT_TRUE(awaitReply(driver, [&] { return settled(stage, pb::CmdTypeOpenItem, 1); }));
    const std::optional<pb::UseItemOp> use = lastSent<pb::UseItemOp>(stage, pb::CmdTypeOpenItem);
    ASSERT_TRUE(use.has_value());
    EXPECT_EQ(use->itemid(), kKnightBlade);
    EXPECT_EQ(use->idx(), kWeaponSite);
    EXPECT_EQ(use->characterid(), kHero);
    EXPECT_TRUE(use->additem()) << "the gem choice goes with the upgrade";
    driver.step(20);
    ASSERT_NE(wornWeapon(equip), nullptr);
    EXPECT_EQ(wornWeapon(equip)->itemId, kKnightSabre);
    // The sabre leads on to the knight's brand, whose materials the bag no longer holds.
    EXPECT_EQ(stage.received(pb::CmdTypeShowUpdateItem), 2u) << "the sabre's own upgrade is asked about";
    EXPECT_TRUE(page->getUseItemNode()->getChildByTag(0)->isVisible()) << "the brand's materials are asked for";
    EXPECT_FALSE(page->getUpgradeButton()->isEnabled());
    townjourney::closePopups(driver);
    townjourney::endSession();
}

}  // namespace
