#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "handlers/BagHandlers.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "world/GameState.h"

namespace {

using servertest::Session;

constexpr int kKnightBlade = 3011;

template <class Message>
Message parsed(const pb::Result& result) {
    EXPECT_EQ(result.code(), pb::CODE_SUCCESS) << result.msg();
    Message message;
    EXPECT_TRUE(protocol::parsePartial(message, result.obj()));
    return message;
}

std::string slots(std::initializer_list<int> indexes) {
    pb::PbNumArray array;
    for (int index : indexes) array.add_num(index);
    return protocol::serializePartial(array);
}

int slotOf(const pb::BagResult& bag, int itemId) {
    for (const pb::ObjData& item : bag.datas())
        if (item.id() == itemId) return item.index();
    return -1;
}

// The whole bag comes with every reply; a sale pays its coins (pushed first), a sale naming a ticket no merchant takes
// sells nothing, and the bag's seventh page costs twenty gems.
TEST(BagServer, TheWholeBagSalesAndTheSeventhPage) {
    Session session;
    pb::BagResult bag = parsed<pb::BagResult>(session.call(pb::CmdTypePlayerBagShow, servertest::number(0)));
    EXPECT_EQ(bag.maxsize(), 96);
    ASSERT_GE(bag.datas_size(), 10);
    EXPECT_EQ(slotOf(bag, 7101), 2);

    const pb::Result refused = session.call(pb::CmdTypeSellItem, slots({1, 7}));
    EXPECT_EQ(refused.msg(), "This item cannot be sold");
    EXPECT_EQ(session.call(pb::CmdTypeSellItem, slots({60})).msg(), "That slot is empty");

    session.pushes.clear();
    const pb::MoveBagItem sold = parsed<pb::MoveBagItem>(session.call(pb::CmdTypeSellItem, slots({1, 2})));
    ASSERT_EQ(sold.move_size(), 2);
    EXPECT_EQ(sold.move(0).id(), -1);
    ASSERT_EQ(session.pushes.size(), 1u) << "the coins come first";
    bag = parsed<pb::BagResult>(session.call(pb::CmdTypePlayerBagShow, servertest::number(0)));
    EXPECT_EQ(slotOf(bag, 7101), -1);

    const pb::ObjData price = parsed<pb::ObjData>(session.call(pb::CmdTypeExpandBagShow));
    EXPECT_EQ(price.index(), 7);
    EXPECT_EQ(price.times(), 20);
    EXPECT_EQ(price.total(), 112);
    pb::ObjData buy;
    buy.set_index(0);
    buy.set_id(6);
    EXPECT_EQ(session.call(pb::CmdTypeExpandBagDo, protocol::serializePartial(buy)).msg(), "That page is not for sale");
    buy.set_id(price.index());
    bag = parsed<pb::BagResult>(session.call(pb::CmdTypeExpandBagDo, protocol::serializePartial(buy)));
    EXPECT_EQ(bag.maxsize(), 112);

    // Sorting packs the goods into the first slots.
    bag = parsed<pb::BagResult>(session.call(pb::CmdTypeRestoreBag, servertest::number(0)));
    for (int i = 0; i < bag.datas_size(); ++i) EXPECT_EQ(bag.datas(i).index(), i);
}

// A blade refines into the next grade for two stones; with a luck gem the chance stays below the stand-in's line
// and the refining fails, with a fortune gem it succeeds and the character is pushed first. Stones and gems are spent
// either way.
TEST(BagServer, RefiningSpendsStonesAndGemsAndSucceedsFromSeventyPercent) {
    Session session;
    const std::optional<std::string> account = session.running.server.state().accountOfSession(session.sid);
    ASSERT_TRUE(account.has_value());
    int job = -1;
    session.running.server.state().updateRole(*account, [&](standin::world::Role& role) {
        job = role.characters.front().characherid();
        role.characters.front().set_weaponid(kKnightBlade);
    });
    pb::PbEquQualityUpgradeList list =
        parsed<pb::PbEquQualityUpgradeList>(session.call(pb::CmdTypeEquQualityUpgradeShow, servertest::number(job)));
    ASSERT_EQ(list.data_size(), 1);
    EXPECT_EQ(list.data(0).becomeitemid(), kKnightBlade + 1);
    EXPECT_EQ(list.data(0).destroyitem_size(), 3);
    ASSERT_EQ(list.addvalue_size(), 2);
    EXPECT_EQ(list.addvalue(0).num(), 3);

    pb::PbEquQualityUp up;
    up.set_site(3);
    up.set_characterid(job);
    up.add_itemidxs(list.data(0).destroyitem(0).index());
    EXPECT_EQ(session.call(pb::CmdTypeEquQualityUpgradeDo, protocol::serializePartial(up)).msg(),
              "Not enough refining stones");
    up.add_itemidxs(list.data(0).destroyitem(1).index());
    up.set_usetype(7201);
    up.set_usevalue(1);
    session.pushes.clear();
    list = parsed<pb::PbEquQualityUpgradeList>(
        session.call(pb::CmdTypeEquQualityUpgradeDo, protocol::serializePartial(up)));
    EXPECT_TRUE(session.pushes.empty()) << "65 percent fails";
    ASSERT_EQ(list.data_size(), 1);
    EXPECT_EQ(list.data(0).itemid(), kKnightBlade);
    EXPECT_EQ(list.data(0).destroyitem_size(), 1);
    EXPECT_EQ(list.addvalue(0).num(), 2);

    session.running.server.state().updateRole(*account, [](standin::world::Role& role) {
        pb::ObjData stone;
        stone.set_id(7301);
        stone.set_index(30);
        stone.set_num(1);
        stone.set_level(1);
        role.bag.items.push_back(stone);
    });
    pb::PbEquQualityUp again;
    again.set_site(3);
    again.set_characterid(job);
    again.add_itemidxs(list.data(0).destroyitem(0).index());
    again.add_itemidxs(30);
    again.set_usetype(7202);
    again.set_usevalue(1);
    list = parsed<pb::PbEquQualityUpgradeList>(
        session.call(pb::CmdTypeEquQualityUpgradeDo, protocol::serializePartial(again)));
    EXPECT_EQ(session.pushes.size(), 1u) << "the refined character comes first";
    EXPECT_TRUE(list.data().empty()) << "the second grade refines no further here";
    EXPECT_EQ(session.call(pb::CmdTypeEquQualityUpgradeDo, protocol::serializePartial(again)).msg(),
              "Nothing there to refine");
}

// The worn coat refines into its second grade for three stones at seventy percent, which succeeds without gems; two
// stones are too few.
TEST(BagServer, TheCoatRefinesForThreeStones) {
    constexpr int kPaddedCoat = 4001, kFinePaddedCoat = 4011, kArmourSite = 4;
    Session session;
    const std::optional<std::string> account = session.running.server.state().accountOfSession(session.sid);
    ASSERT_TRUE(account.has_value());
    int job = -1;
    session.running.server.state().updateRole(*account, [&](standin::world::Role& role) {
        job = role.characters.front().characherid();
        role.characters.front().set_armorid(kPaddedCoat);
    });
    const auto list =
        parsed<pb::PbEquQualityUpgradeList>(session.call(pb::CmdTypeEquQualityUpgradeShow, servertest::number(job)));
    ASSERT_EQ(list.data_size(), 1);
    EXPECT_EQ(list.data(0).itemid(), kPaddedCoat);
    EXPECT_EQ(list.data(0).becomeitemid(), kFinePaddedCoat);
    EXPECT_EQ(list.data(0).requiredsize(), 3);
    EXPECT_EQ(list.data(0).rate(), 70);
    ASSERT_EQ(list.data(0).destroyitem_size(), 3);

    pb::PbEquQualityUp up;
    up.set_site(kArmourSite);
    up.set_characterid(job);
    up.add_itemidxs(list.data(0).destroyitem(0).index());
    up.add_itemidxs(list.data(0).destroyitem(1).index());
    EXPECT_EQ(session.call(pb::CmdTypeEquQualityUpgradeDo, protocol::serializePartial(up)).msg(),
              "Not enough refining stones");
    up.add_itemidxs(list.data(0).destroyitem(2).index());
    parsed<pb::PbEquQualityUpgradeList>(session.call(pb::CmdTypeEquQualityUpgradeDo, protocol::serializePartial(up)));
    EXPECT_EQ(session.running.server.state().role(*account)->characters.front().armorid(), kFinePaddedCoat);
}

// The worn blade's upgrade line leads to its sabre: the information names the materials held and needed, the upgrade
// takes them and no coins, as the upgrade page shows none, and the sabre is worn in the blade's place at its level;
// the sabre ends the line.
TEST(BagServer, AnUpgradeWearsTheNextPieceForItsMaterials) {
    constexpr int kWandererBlade = 3001, kWandererSabre = 3201, kRuby = 7101, kRedPotion = 7001, kWeaponSite = 3;
    constexpr int kBladeLevel = 3;
    Session session;
    const std::optional<std::string> account = session.running.server.state().accountOfSession(session.sid);
    ASSERT_TRUE(account.has_value());
    int job = -1;
    session.running.server.state().updateRole(*account, [&](standin::world::Role& role) {
        job = role.characters.front().characherid();
        role.characters.front().set_weaponid(kWandererBlade);
        role.characters.front().set_weaponlevel(kBladeLevel);
    });
    pb::UseItemOp op;
    op.set_itemid(kWandererBlade);
    op.set_characterid(job);
    op.set_idx(kWeaponSite);
    const auto info =
        parsed<pb::UpdateItemInfo>(session.call(pb::CmdTypeShowUpdateItem, protocol::serializePartial(op)));
    ASSERT_EQ(info.updateuse_size(), 2);
    EXPECT_EQ(info.updateuse(0).itemid(), kRuby);
    EXPECT_EQ(info.updateuse(0).num(), 2);
    EXPECT_EQ(info.updateuse(0).total(), 2);
    EXPECT_EQ(info.updateuse(1).itemid(), kRedPotion);
    EXPECT_EQ(info.updateuse(1).total(), 5);
    EXPECT_EQ(info.nextequlevel(), kBladeLevel);
    EXPECT_EQ(info.num(), 0);

    const std::int64_t coins = session.running.server.state().role(*account)->status.coin();
    parsed<pb::MoveBagItem>(session.call(pb::CmdTypeOpenItem, protocol::serializePartial(op)));
    const pb::BagResult bag = parsed<pb::BagResult>(session.call(pb::CmdTypePlayerBagShow, servertest::number(0)));
    EXPECT_EQ(slotOf(bag, kRuby), -1) << "both rubies are spent";
    EXPECT_EQ(slotOf(bag, kRedPotion), -1) << "the five potions are spent";
    const std::optional<standin::world::Role> role = session.running.server.state().role(*account);
    EXPECT_EQ(role->characters.front().weaponid(), kWandererSabre);
    EXPECT_EQ(role->characters.front().weaponlevel(), kBladeLevel);
    EXPECT_EQ(role->status.coin(), coins);

    // The sabre's own line leads on, for rubies and potions the bag no longer holds.
    op.set_itemid(kWandererSabre);
    EXPECT_EQ(session.call(pb::CmdTypeOpenItem, protocol::serializePartial(op)).msg(), "Materials are missing");
}

// A red potion drunk from the bag pays the hundred coins of its use row (the bag offers it the use button), one or the
// whole stack at once, with the status pushed; a ruby has no use.
TEST(BagServer, ARedPotionPaysTheCoinsOfItsUseRowOneOrTheWholeStack) {
    constexpr int kRedPotion = 7001, kRuby = 7101, kPotionCoins = 100;
    Session session;
    const std::optional<std::string> account = session.running.server.state().accountOfSession(session.sid);
    ASSERT_TRUE(account.has_value());
    const auto coins = [&] { return session.running.server.state().role(*account)->status.coin(); };
    const auto potions = [&] {
        const pb::BagResult bag = parsed<pb::BagResult>(session.call(pb::CmdTypePlayerBagShow, servertest::number(0)));
        for (const pb::ObjData& item : bag.datas())
            if (item.id() == kRedPotion) return item.num();
        return 0;
    };
    pb::BagResult bag = parsed<pb::BagResult>(session.call(pb::CmdTypePlayerBagShow, servertest::number(0)));
    pb::UseItemOp op;
    op.set_itemid(kRedPotion);
    op.set_idx(slotOf(bag, kRedPotion));
    ASSERT_GE(op.idx(), 0);
    const int held = potions();
    ASSERT_GE(held, 2);
    const std::int64_t before = coins();

    parsed<pb::MoveBagItem>(session.call(pb::CmdTypeOpenItem, protocol::serializePartial(op)));
    EXPECT_EQ(session.pushes.size(), 1u) << "the coins are pushed";
    EXPECT_EQ(coins(), before + kPotionCoins);
    EXPECT_EQ(potions(), held - 1);

    op.set_useall(true);
    parsed<pb::MoveBagItem>(session.call(pb::CmdTypeOpenItem, protocol::serializePartial(op)));
    EXPECT_EQ(coins(), before + kPotionCoins * held);
    EXPECT_EQ(potions(), 0);

    pb::UseItemOp ruby;
    ruby.set_itemid(kRuby);
    ruby.set_idx(slotOf(bag, kRuby));
    EXPECT_EQ(session.call(pb::CmdTypeOpenItem, protocol::serializePartial(ruby)).msg(), "This item cannot be used");
}

// A chest opened into a full bag: the potions and the ruby join their stacks, the blade that finds no slot waits in a
// mail that says why; taking that mail while the bag is still full is refused and keeps it, and once a sale has made
// room it puts the blade into the bag.
TEST(BagServer, WhatAFullBagCannotHoldWaitsInTheMailUntilThereIsRoom) {
    constexpr int kChest = 180090, kRedPotion = 7001, kRuby = 7101, kMageBlade = 3031, kFiller = 3001;
    Session session;
    const std::optional<std::string> account = session.running.server.state().accountOfSession(session.sid);
    ASSERT_TRUE(account.has_value());
    const auto count = [&](int itemId) {
        const std::optional<standin::world::Role> role = session.running.server.state().role(*account);
        int held = 0;
        if (role)
            for (const pb::ObjData& item : role->bag.items)
                if (item.id() == itemId) held += item.num();
        return held;
    };
    const pb::BagResult bag = parsed<pb::BagResult>(session.call(pb::CmdTypePlayerBagShow, servertest::number(0)));
    const int potions = count(kRedPotion), rubies = count(kRuby);
    session.running.server.state().updateRole(*account, [](standin::world::Role& role) {
        for (int slot = 0; slot < role.bag.size; ++slot) {
            if (standin::bag::at(role.bag, slot)) continue;
            pb::ObjData& piece = role.bag.items.emplace_back();
            piece.set_id(kFiller);
            piece.set_index(slot);
            piece.set_num(1);
            piece.set_level(1);
        }
        role.mails.clear();
    });
    pb::UseItemOp op;
    op.set_itemid(kChest);
    op.set_idx(slotOf(bag, kChest));
    parsed<pb::MoveBagItem>(session.call(pb::CmdTypeOpenItem, protocol::serializePartial(op)));
    EXPECT_EQ(count(kRedPotion), potions + 3);
    EXPECT_EQ(count(kRuby), rubies + 1);
    EXPECT_EQ(count(kMageBlade), 0);
    pb::PbSystemMailBoxList mails = parsed<pb::PbSystemMailBoxList>(session.call(pb::CmdTypePlayerMailBoxShow));
    ASSERT_EQ(mails.mailbox_size(), 1);
    EXPECT_EQ(mails.mailbox(0).itemid(), kMageBlade);
    EXPECT_EQ(mails.mailbox(0).itemnum(), 1);
    EXPECT_EQ(mails.mailbox(0).name(), "Bag full");

    const int logId = mails.mailbox(0).logid();
    EXPECT_EQ(session.call(pb::CmdTypePlayerMailBoxGet, servertest::number(logId)).msg(),
              "Your bag is full: make room to take this mail");
    EXPECT_EQ(session.running.server.state().role(*account)->mails.size(), 1u);

    parsed<pb::MoveBagItem>(session.call(pb::CmdTypeSellItem, slots({3})));
    mails = parsed<pb::PbSystemMailBoxList>(session.call(pb::CmdTypePlayerMailBoxGet, servertest::number(logId)));
    EXPECT_EQ(mails.mailbox_size(), 0);
    EXPECT_EQ(count(kMageBlade), 1);
}

}  // namespace
