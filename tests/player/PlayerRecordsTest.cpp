/*
 * Checks that player, item and equipment records are built correctly from protocol messages and
 * sample tables. The buffer test works on the shared PlayerInfoBuffer alone, so it empties it
 * before and after itself. The remaining tests go through a fixture that loads the item, monster
 * and monster-item tables first, because the messages carry only item ids that have to be looked
 * up there. Ids with no table row are part of the tests: they must be logged and left out of the
 * resulting lists.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoBuffer.h"
#include "player/item/EquipUpgradeData.h"
#include "player/item/Item.h"
#include "protocol/BagProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace {

namespace pb = com::zelno::veltrane::kr5::protocol;

// Overwrites the four fields in place, so a test can reuse one message and change just the name
// between two calls.
void player(pb::PbPlayerInfos* entry, int id, const char* name) {
    entry->set_playerid(id);
    entry->set_characterid(1);
    entry->set_playerlevel(5);
    entry->set_playername(name);
}

TEST(DataPlayerInfoBuffer, OneRecordPerPlayerAndRefreshByName) {
    PlayerInfoBuffer& buffer = *PlayerInfoBuffer::instance();
    buffer.clean();
    pb::PbPlayerInfos first;
    player(&first, 7, "Mira");
    buffer.addPlayerInfo(&first);
    // The message already handed over is changed here. Since the buffer still answers "Mira", its
    // record cannot be reading the name from this message.
    player(&first, 7, "Mira the second");
    buffer.addPlayerInfo(&first);  // already cached: the first record stays
    buffer.addPlayerInfo(nullptr);
    EXPECT_EQ(buffer.size(), 1u);
    EXPECT_EQ(buffer.getPlayerName(7), "Mira");
    // An unknown player gives an empty name, while getPlayerInfo gives nullptr for one, as checked
    // after the removal below.
    EXPECT_EQ(buffer.getPlayerName(8), "");

    pb::PbPlayerInfos other;
    player(&other, 8, "Tobin");
    buffer.addPlayerInfo(&other);
    // A refresh for player 8 replaces only player 8; player 7 keeps its first record, player 9 is new.
    pb::PbPlayerInfosList list;
    player(list.add_playerinfos(), 7, "Mira renamed");
    player(list.add_playerinfos(), 8, "Tobin renamed");
    player(list.add_playerinfos(), 9, "Vale");
    // The second argument picks the one cached player whose record may be replaced. The count goes
    // from 2 to 3, because of the three entries only player 9 adds a record.
    buffer.refreshPlayerInfo(&list, 8);
    EXPECT_EQ(buffer.getPlayerName(7), "Mira");
    EXPECT_EQ(buffer.getPlayerName(8), "Tobin renamed");
    EXPECT_EQ(buffer.getPlayerName(9), "Vale");
    EXPECT_EQ(buffer.size(), 3u);
    buffer.removePlayerInfo(7);
    EXPECT_EQ(buffer.getPlayerInfo(7), nullptr);
    buffer.clean();
    EXPECT_EQ(buffer.size(), 0u);
}

class DataItemRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // The sample tables are selected before the managers load. A failed ASSERT_TRUE in SetUp
        // also keeps the test body from running, so the tests can rely on loaded tables.
        datatest::useSampleTables();
        ASSERT_TRUE(ItemDataMgr::instance().loadFromFile());
        ASSERT_TRUE(MonsterDataMgr::instance().loadMonsterDataFromFile());
        ASSERT_TRUE(MonsterItemDataMgr::instance().loadFromFile());
    }
};

TEST_F(DataItemRecords, ItemGroupsAndTheModelIcon) {
    // The leather cap, the steel helm and the finer grades of both, in id order.
    const auto helmets = Item::findItemGroupByParentID(1);
    // This has to be an ASSERT: with fewer than four entries the indexing below would read past
    // the end.
    ASSERT_EQ(helmets.size(), 4u);
    EXPECT_EQ(helmets[0]->itemId, 1001);
    EXPECT_EQ(helmets[1]->itemId, 1002);
    EXPECT_EQ(helmets[2]->itemId, 1011);
    EXPECT_EQ(helmets[3]->itemId, 1012);
    EXPECT_TRUE(Item::findItemGroupByParentID(999).empty());

    // The Wanderer's quality-1 blade, and the cap and coat of quality 1, which every job's model wears.
    datatest::LogCapture log;
    PlayerInfo wanderer;
    wanderer.job = 0;
    // The log capture has to exist before this call, because the message checked at the end is
    // written during it.
    const Icon icon = wanderer.getModelIcon();
    EXPECT_EQ(icon.weapon1, 3100);
    EXPECT_EQ(icon.weapon2, 3200);
    EXPECT_EQ(icon.helmet, 1100);
    EXPECT_EQ(icon.armor, 4100);
    // The logged icons come in the order helmet, armor, weapon1. The second weapon, 3200, does not
    // appear in the line.
    EXPECT_TRUE(log.contains("getModelIcon job=0 default icon 1100,4100,3100, code=1000, quality = 1"));
}

// The index argument ends up in different places depending on the list: for a destroy item it is
// read back as the slot, for an added value as the percent. The returned entry belongs to the
// list.
pb::ObjData* objData(google::protobuf::RepeatedPtrField<pb::ObjData>* list, int id, int index, int num, int level) {
    pb::ObjData* entry = list->Add();
    entry->set_id(id);
    entry->set_index(index);
    entry->set_num(num);
    entry->set_level(level);
    return entry;
}

TEST_F(DataItemRecords, UpgradeOptionsCountOnlyKnownMaterials) {
    datatest::LogCapture log;
    pb::PbEquQualityUpgradeList message;
    message.set_characterid(1);
    pb::PbEquQualityUpgrade* option = message.add_data();
    option->set_itemid(3011);
    option->set_becomeitemid(3012);
    // Three materials are offered but only 3001 is a known item, so one usable material stands
    // against two required and enoughMaterials is false. Counting the raw entries would give 3 and
    // wrongly pass.
    option->set_requiredsize(2);
    option->set_rate(60);
    objData(option->mutable_destroyitem(), 3001, 4, 1, 1);
    objData(option->mutable_destroyitem(), 99999, 5, 1, 1);
    objData(option->mutable_destroyitem(), 99998, 6, 1, 1);
    pb::PbEquQualityUpgrade* second = message.add_data();
    second->set_itemid(1001);
    second->set_requiredsize(1);
    objData(second->mutable_destroyitem(), 1002, 9, 2, 1);
    objData(message.mutable_addvalue(), 7101, 15, 3, 1);
    // An unknown gem is dropped like an unknown material, but it leaves a different log message.
    // Only 7101 remains in gems.
    objData(message.mutable_addvalue(), 424242, 20, 1, 1);

    auto list = engine::make<EquQualityUpgradeList>();
    list->initWith(&message);
    EXPECT_EQ(list->characterId, 1);
    const EquQualityUpgrade* blade = list->getEquQualityData(3011);
    ASSERT_NE(blade, nullptr);
    ASSERT_EQ(blade->materials.size(), 1u);
    EXPECT_EQ(blade->materials[0]->slot, 4);
    EXPECT_FALSE(blade->enoughMaterials);
    EXPECT_TRUE(log.contains("load item is error! itemID = 99999"));
    EXPECT_TRUE(list->getEquQualityData(1001)->enoughMaterials);
    EXPECT_EQ(list->getEquQualityData(1001)->materials[0]->count, 2);
    EXPECT_EQ(list->getEquQualityData(5), nullptr);
    ASSERT_EQ(list->gems.size(), 1u);
    EXPECT_EQ(list->gems[0]->iconId, 7101);
    EXPECT_EQ(list->gems[0]->percent, 15);
    EXPECT_TRUE(log.contains("222222 ====== mPercent = 15, num = 3"));
    EXPECT_TRUE(log.contains("init use item error itemID = 424242"));

    pb::UpdateItemInfo info;
    info.set_itemid(3011);
    info.set_nextequlevel(6);
    auto upgrade = engine::make<UpgradeEquipData>();
    upgrade->initWith(&info);
    EXPECT_TRUE(upgrade->enoughMaterials);  // nothing needed
    EXPECT_EQ(upgrade->mNextEquLevel, 6);
    pb::PbItemStatus* need = info.add_updateuse();
    need->set_itemid(7101);
    need->set_num(2);
    need->set_total(2);
    pb::PbItemStatus* lacking = info.add_updateuse();
    lacking->set_itemid(7001);
    lacking->set_num(1);
    // Here 1 stands against a total of 3, while the first material has 2 of 2. One short material
    // makes the whole upgrade fail, yet both stay in the list.
    lacking->set_total(3);
    upgrade->initWith(&info);
    EXPECT_FALSE(upgrade->enoughMaterials);
    EXPECT_EQ(upgrade->materials.size(), 2u);
}

}  // namespace
