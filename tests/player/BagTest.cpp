#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/item/ItemDataMgr.h"
#include "player/item/Bag.h"
#include "protocol/BagProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UnionProto.pb.h"

namespace {

void put(google::protobuf::RepeatedPtrField<pb::ObjData>* list, int id, int slot, int count, int level = 1) {
    pb::ObjData* data = list->Add();
    data->set_id(id);
    data->set_index(slot);
    data->set_num(count);
    data->set_level(level);
}

// Bags filled from server replies, with the sample's item tables.
class DataBag : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::useSampleTables();
        ItemDataMgr::instance().loadFromFile();
    }
};

TEST_F(DataBag, BagReplyFillsSlotsAndPages) {
    pb::BagResult result;
    result.set_bagnum(2);
    result.set_playerbagsize(40);
    result.set_maxsize(40);
    put(result.mutable_datas(), 3001, 0, 1);
    put(result.mutable_datas(), 8101, 1, 12);
    put(result.mutable_datas(), 99999, 2, 1);  // unknown: skipped
    put(result.mutable_datas(), 1001, 17, 1);
    put(result.mutable_datas(), 7101, 18, 3);
    auto bag = engine::make<Bag>();
    EXPECT_EQ(bag->initBagByData(protocol::serializePartial(result)), 2);
    EXPECT_EQ(bag->size, 40);
    EXPECT_EQ(bag->pageCount, 3);  // 40 slots: two full pages and a partial one
    EXPECT_EQ(bag->itemCount(), 4u);
    EXPECT_EQ(bag->getItemBySlot(1)->count, 12);
    EXPECT_EQ(bag->getItemBySlot(1)->slot, 1);
    EXPECT_EQ(bag->getItemBySlot(2), nullptr);
    EXPECT_EQ(bag->getSlotByItemID(1001), 17);
    EXPECT_EQ(bag->getFirstCount(), 36);
    EXPECT_EQ(bag->initBagByData(""), 0);
    EXPECT_EQ(bag->itemCount(), 4u);

    bag->filter = Bag::kEquipment;
    EXPECT_EQ(bag->getFilterItem().size(), 2u);
    bag->filter = Bag::kMaterials;
    EXPECT_EQ(bag->getFilterItem().size(), 2u);  // the material and the revival
    bag->filter = 9;
    EXPECT_TRUE(bag->getFilterItem().empty());

    auto other = Item::createItem(6001, 1);
    EXPECT_FALSE(bag->addItemToSlot(0, other.get()));  // occupied: the old item stays
    EXPECT_EQ(bag->getItemBySlot(0)->itemId, 3001);

    pb::MoveBagItem move;
    put(move.mutable_move(), -1, 17, 0);  // emptied: no page
    bag->currentPage = 2;
    EXPECT_EQ(bag->updateBagItem(protocol::serializePartial(move)), 2);
    EXPECT_EQ(bag->getItemBySlot(17), nullptr);
    put(move.mutable_move(), 6001, 20, 1);
    EXPECT_EQ(bag->updateBagItem(protocol::serializePartial(move)), 1);
    EXPECT_EQ(bag->getItemBySlot(20)->itemId, 6001);
}

TEST_F(DataBag, FullBagsGrowAndOthersFillTheirOwnWay) {
    auto bag = engine::make<Bag>();
    for (int slot = 0; slot < Bag::kDefaultSize; ++slot) bag->addItemToSlot(slot, Item::createItem(8101, 1).get());
    pb::MoveBagItem none;
    bag->updateBag(&none);
    EXPECT_EQ(bag->size, 112);
    EXPECT_EQ(bag->pageCount, 7);

    pb::PbUnionItemList warehouse;
    warehouse.set_bagsize(20);
    for (int id : {3001, 99999, 1001}) warehouse.add_itemid(id);
    warehouse.add_num(4);
    warehouse.add_num(5);  // no count for the third id
    bag->initUnionBagByData(&warehouse);
    EXPECT_EQ(bag->pageCount, 2);
    EXPECT_EQ(bag->itemCount(), 1u);
    EXPECT_EQ(bag->getItemBySlot(0)->count, 4);

    pb::PbObjDataArray reward;
    for (int i = 0; i < 40; ++i) put(reward.mutable_datas(), 8101, i, 1);
    bag->initTmpBagByData(protocol::serializePartial(reward));
    EXPECT_EQ(bag->size, 40);
    EXPECT_EQ(bag->pageCount, 3);
}

TEST_F(DataBag, PrioritySortIsStableAndStrict) {
    // Many items of one priority: a sort with an order that holds for equal items could leave its range.
    auto bag = engine::make<Bag>();
    for (int slot = 0; slot < 40; ++slot) bag->addItemToSlot(slot, Item::createItem(8101, 1).get());
    bag->removeItemBySlot(30);
    bag->addItemToSlot(30, Item::createItem(3001, 1).get());
    const auto sorted = bag->getSortEquipItem();
    ASSERT_EQ(sorted.size(), 40u);
    // By hand: the material (set 4, quality 4, no value) is -(60,000 + 6,000) = -66,000; the weapon (set 1, a level
    // 1 value) is below -90,000, so it goes last and the materials keep their slot order.
    EXPECT_EQ(sorted.back()->itemId, 3001);
    for (std::size_t i = 1; i + 1 < sorted.size(); ++i) EXPECT_LT(sorted[i - 1]->slot, sorted[i]->slot);
    EXPECT_FALSE(Bag::less(sorted[1].get(), sorted[2].get()));
    EXPECT_FALSE(Bag::less(nullptr, sorted[0].get()));
}

}  // namespace
