#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/equip/CCBPopupFindItem.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "handlers/BagHandlers.h"
#include "journeys/TownStage.h"
#include "net/Network.h"
#include "player/item/Item.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

constexpr int kHero = 0;  // the role's own hero, its leader
constexpr int kKnightBlade = 3011;
// The blade of the role's own hero, the wanderer, which the knight's cannot stand for on him.
constexpr int kWandererBlade = 3001;
constexpr int kRuby = 7101;
constexpr int kWeaponSlot = 1003;
// The bag slot of the sample bag's spare blade.
constexpr int kBladeSlot = 3;
constexpr int kMeadowPath = 101;

VillageScene* town(const journey::Driver& driver) { return dynamic_cast<VillageScene*>(driver.runningScene()); }

CCBPopupEquip* equipment(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    return scene ? scene->getChildByTag<CCBPopupEquip>(CCBPopupEquip::kTownTag) : nullptr;
}

engine::Point worldOf(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// The last payload of the command the server received.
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

void openEquipment(journey::Driver& driver, entrytest::EntryStage& stage) {
    ASSERT_NE(town(driver), nullptr);
    town(driver)->getVillageView()->handleActionByTag(CCBVillage::TAG_EQUIPMENT);
    ASSERT_TRUE(awaitReply(driver, [&] {
        return equipment(driver) && stage.received(pb::CmdTypeEquBagShow) == 1 && !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    driver.step(20);
}

// The bag place showing the item of that bag slot, or null.
CCBDragItem* bagPlaceOf(CCBPopupEquip* popup, int bagSlot) {
    for (int i = 0; i < CCBPopupEquip::kSlotsPerPage; ++i)
        if (CCBDragItem* view = popup->getDragItem(i); view && view->getItem()->slot == bagSlot) return view;
    return nullptr;
}

// The spare blade of the role's bag made one the hero may wear.
void giveTheHeroHisBlade(entrytest::EntryStage& stage) {
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    ASSERT_TRUE(account.has_value());
    ASSERT_TRUE(stage.server.state().updateRole(*account, [](standin::world::Role& role) {
        pb::ObjData* spare = standin::bag::at(standin::bag::open(role), kBladeSlot);
        ASSERT_NE(spare, nullptr);
        spare->set_id(kWandererBlade);
    }));
}

// The town's equipment button opens the bag tab (1569); the hero's blade dragged onto the weapon slot is worn
// (1021) and the power change is toasted; each tab is visited, and back returns to the town.
TEST(BagEquipJourney, ABladeDraggedOntoTheWeaponSlotIsWornAndEveryTabLeadsBackToTown) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    giveTheHeroHisBlade(stage);
    openEquipment(driver, stage);
    CCBPopupEquip* popup = equipment(driver);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getJob(), kHero);
    EXPECT_EQ(popup->getTab(), CCBPopupEquip::kTabBag);
    EXPECT_EQ(popup->getPageLabel()->getString(), "1/1");
    CCBDragItem* blade = bagPlaceOf(popup, kBladeSlot);
    ASSERT_NE(blade, nullptr);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "equip-bag.png"));

    driver.drag(worldOf(blade), worldOf(popup->getChildByTag(kWeaponSlot)), 10);
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeEquChange) == 1 && !ViewHelper::isLoading(); }));
    const std::optional<pb::ObjData> change = lastSent<pb::ObjData>(stage, pb::CmdTypeEquChange);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->index(), 3);
    EXPECT_EQ(change->characterid(), kHero);
    EXPECT_EQ(change->id(), kBladeSlot);
    ASSERT_TRUE(driver.await([&] { return entryscreens::hasToastStartingWith(driver, "Equipment changed"); }, 60));
    ASSERT_NE(popup->getDragItem(kWeaponSlot), nullptr);
    EXPECT_EQ(popup->getDragItem(kWeaponSlot)->getItem()->itemId, kWandererBlade);
    EXPECT_EQ(bagPlaceOf(popup, kBladeSlot), nullptr) << "nothing was worn there before";
    driver.step(40);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "equip-worn.png"));

    // Level-up and refining pages, then the bag again; the weapon stays selected outside the bag.
    for (int tab : {CCBPopupEquip::kTabLevelUp, CCBPopupEquip::kTabRefining, CCBPopupEquip::kTabBag}) {
        driver.tapAt(worldOf(popup->getTabButton(tab)));
        driver.step(20);
    }
    EXPECT_EQ(popup->getTab(), CCBPopupEquip::kTabBag);
    EXPECT_TRUE(popup->getBagLayer()->isVisible());
    EXPECT_EQ(stage.received(pb::CmdTypeEquBagShow), 1u) << "the bag's pages were already loaded";

    ASSERT_TRUE(driver.tap("equipClose"));
    ASSERT_TRUE(driver.await([&] { return equipment(driver) == nullptr; }, 60));
    EXPECT_FALSE(town(driver)->getVillageView()->getIsHidingAll());
    townjourney::endSession();
}

// What an upgrade needs (1023), shown where it drops: the popup of the upgrade page's material button lists the
// sections, the closed one disabled; a section's button closes the equipment and opens that city's chapters (1035)
// with the leader searching for the material there.
TEST(BagEquipJourney, TheWhereToFindPopupJumpsToTheChaptersOfTheDroppingSection) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    openEquipment(driver, stage);
    CCBPopupEquip* popup = equipment(driver);
    ASSERT_NE(popup, nullptr);
    // The sample role has not opened the upgrade yet: the tab says so and stays as it was.
    driver.tapAt(worldOf(popup->getTabButton(CCBPopupEquip::kTabUpgrade)));
    ASSERT_TRUE(
        driver.await([&] { return entryscreens::hasToastStartingWith(driver, "Upgrade is still locked"); }, 60));
    driver.step(3);
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "equip-locked-tab.png"));
    EXPECT_EQ(popup->getTab(), CCBPopupEquip::kTabBag);
    driver.await([&] { return !entryscreens::hasToastStartingWith(driver, "Upgrade is still locked"); }, 600);

    // The upgrade page asks what the item needs as it shows one.
    Network::instance()->requestUpgradeItemInfo(kKnightBlade, kHero, 0);
    ASSERT_TRUE(
        awaitReply(driver, [&] { return stage.received(pb::CmdTypeShowUpdateItem) == 1 && !ViewHelper::isLoading(); }));

    pb::PbItemStatus ruby;
    ruby.set_itemid(kRuby);
    ruby.set_num(1);
    ruby.set_total(2);
    for (int section : {kMeadowPath, 102, 103}) ruby.add_sectionids(section);
    for (bool open : {true, true, false}) ruby.add_sectionstatus(open);
    engine::Ref<CCBPopupFindItem> find = CCBPopupFindItem::createView();
    ASSERT_NE(find, nullptr);
    find->initWith(ruby);
    popup->addChild(find.get());
    driver.step(10);
    EXPECT_EQ(find->getCountLabel()->getString(), "1/2");
    EXPECT_TRUE(find->getButton(0)->isEnabled());
    EXPECT_TRUE(find->getButton(1)->isEnabled());
    EXPECT_FALSE(find->getButton(2)->isEnabled());
    ASSERT_TRUE(driver.screenshot(journey::screenshotDir(driver) / "equip-find-item.png"));

    driver.tapAt(worldOf(find->getButton(0)));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return equipment(driver) == nullptr && stage.received(pb::CmdTypeChapterStatus) == 1 &&
               !ViewHelper::isLoading();
    })) << townjourney::describeScreen(driver);
    ASSERT_TRUE(driver.await(
        [&] { return town(driver)->getChildByTag<CCBPopupSelectChapter>(town::kTagSelectChapter) != nullptr; }, 60));
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->getCurSectionID(), kMeadowPath);
    EXPECT_TRUE(leader->isFindSection());
    EXPECT_EQ(leader->getFindChapterState(), CCBPopupFindItem::kMaterialSearch);
    townjourney::closePopups(driver);
    EXPECT_FALSE(town(driver)->getVillageView()->getIsHidingAll());
    townjourney::endSession();
}

}  // namespace
