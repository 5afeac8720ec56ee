#include <gtest/gtest.h>

#include <cstdint>

#include "protocol/BagProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ShopProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"

namespace {

using servertest::Session;

template <class Message>
Message replyOf(Session& session, int cmd, const std::string& obj = {}) {
    const pb::Result result = session.call(cmd, obj);
    EXPECT_EQ(result.code(), pb::CODE_SUCCESS) << cmd << ": " << result.msg();
    Message message;
    EXPECT_TRUE(protocol::parsePartial(message, result.obj()));
    return message;
}

std::string flag(bool value) {
    pb::PbBooleanArg arg;
    arg.set_flag(value);
    return protocol::serializePartial(arg);
}

std::string purchase(int shopId, int place) {
    pb::ObjData data;
    data.set_id(shopId);
    data.set_index(place);
    return protocol::serializePartial(data);
}

// The gems and coins of the status pushed last.
pb::PlayerStatus pushedStatus(const Session& session) {
    pb::PlayerStatus status;
    EXPECT_FALSE(session.pushes.empty());
    if (!session.pushes.empty()) {
        EXPECT_TRUE(protocol::parsePartial(status, session.pushes.back().obj()));
    }
    return status;
}

// The sample role (VIP 0, 50 gems) may run three alchemies a day: one, then a group of two, then none; each pays
// coins by the exp reached and pushes the status before its reply.
TEST(SpendingServer, AlchemyPaysByExpUpToTheVipLimit) {
    Session session;
    const auto shown = replyOf<pb::PbAlchemyStatus>(session, pb::CmdTypeAlchemyShow);
    EXPECT_EQ(shown.usegem(), 10);
    EXPECT_EQ(shown.expvalue(), 0);
    EXPECT_EQ(shown.todaytimes(), 0);
    EXPECT_EQ(shown.grouptimes(), 2);
    EXPECT_EQ(shown.groupcoin(), 2000) << "1000 coins at exp 0 and at exp 60";

    session.pushes.clear();
    const auto single = replyOf<pb::PbAlchemyStatus>(session, pb::CmdTypeAlchemyDo, flag(false));
    EXPECT_EQ(single.expvalue(), 60);
    EXPECT_EQ(single.todaytimes(), 1);
    EXPECT_EQ(pushedStatus(session).chargegem(), 40);
    EXPECT_EQ(pushedStatus(session).coin(), 2000) << "1000 coins and a thousand more for 10 gems";

    const auto group = replyOf<pb::PbAlchemyStatus>(session, pb::CmdTypeAlchemyDo, flag(true));
    EXPECT_EQ(group.expvalue(), 180);
    EXPECT_EQ(group.rewardcoin(), 2200) << "1000 at exp 60, 1200 at exp 120";
    EXPECT_EQ(pushedStatus(session).chargegem(), 22);

    EXPECT_EQ(session.call(pb::CmdTypeAlchemyDo, flag(false)).msg(), "No alchemy is left today");
}

// Two energy purchases a day at VIP 0, the second dearer; the status after the last names no further offer.
TEST(SpendingServer, EnergyIsBoughtTwiceAndThenOffersNothing) {
    Session session;
    auto status = replyOf<pb::PbEnergyBuyStatus>(session, pb::CmdTypeEnergyBuyShow);
    EXPECT_EQ(status.times(), 0);
    EXPECT_EQ(status.nextclickgem(), 10);
    EXPECT_EQ(status.energynum(), 60);
    session.pushes.clear();
    status = replyOf<pb::PbEnergyBuyStatus>(session, pb::CmdTypeEnergyBuyDo);
    EXPECT_EQ(status.nextclickgem(), 20);
    EXPECT_EQ(pushedStatus(session).basicenergy(), 120);
    EXPECT_EQ(pushedStatus(session).chargegem(), 40);
    status = replyOf<pb::PbEnergyBuyStatus>(session, pb::CmdTypeEnergyBuyDo);
    EXPECT_EQ(status.times(), 2);
    EXPECT_FALSE(status.has_nextclickgem());
    EXPECT_FALSE(status.has_energynum());
    EXPECT_EQ(session.call(pb::CmdTypeEnergyBuyDo).msg(), "No energy purchase is left today");
}

// Energy a board chest gives goes into the basic energy, which the town's bar shows beside the maximum, as the
// energy purchase's does: a throw of 4 from point 17 passes the chest at 20 (10 energy), 60 becomes 70, none extra.
TEST(SpendingServer, ABoardChestsEnergyIsCountedByTheTownsBar) {
    Session session;
    session.pushes.clear();
    const pb::Result thrown = session.call(pb::CmdTypeRunningDice);
    ASSERT_EQ(thrown.code(), pb::CODE_SUCCESS) << thrown.msg();
    EXPECT_EQ(pushedStatus(session).basicenergy(), 70);
    EXPECT_EQ(pushedStatus(session).extraenergy(), 0);
    EXPECT_EQ(pushedStatus(session).maxenergy(), 60);
}

// The count of the item in the bag's reply; 0 when the bag holds none.
int bagCount(Session& session, int itemId) {
    const auto bag = replyOf<pb::BagResult>(session, pb::CmdTypePlayerBagShow);
    int count = 0;
    for (const pb::ObjData& item : bag.datas())
        if (item.id() == itemId) count += item.num();
    return count;
}

// The merchant sells each place once per stock and a paid renewal brings the next stock with every place open
// again; the smith's shop is shop 5, and a purchase for shop 0 (no shop) or past the list is refused. What an offer
// shows comes into the bag: the merchant's five red potions, the smith's ruby each time.
TEST(SpendingServer, ShopsSellByShopIdAndTheMerchantRenewsForGems) {
    Session session;
    auto shop = replyOf<pb::ShopInfo>(session, pb::CmdTypeShopShow, servertest::number(-1));
    EXPECT_EQ(shop.shopid(), -1);
    ASSERT_EQ(shop.sellitem_size(), 6);
    EXPECT_EQ(shop.freshsecond(), 3725);
    EXPECT_EQ(shop.sellitem(0).itemid(), 7001);
    EXPECT_EQ(shop.sellitem(0).num(), 5);

    const int potions = bagCount(session, 7001);
    EXPECT_EQ(session.call(pb::CmdTypeBuyItem, purchase(-1, 0)).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(bagCount(session, 7001), potions + 5);
    EXPECT_EQ(session.call(pb::CmdTypeBuyItem, purchase(-1, 0)).msg(), "Sold out");
    shop = replyOf<pb::ShopInfo>(session, pb::CmdTypeShopShow, servertest::number(-1));
    EXPECT_FALSE(shop.sellitem(0).enable());
    EXPECT_EQ(session.call(pb::CmdTypeBuyItem, purchase(-1, 4)).msg(), "Not enough coins") << "500 coins left";
    EXPECT_EQ(session.call(pb::CmdTypeBuyItem, purchase(0, 1)).msg(), "No such shop");
    EXPECT_EQ(session.call(pb::CmdTypeBuyItem, purchase(5, 9)).msg(), "No such offer");

    const auto price = replyOf<pb::ObjData>(session, pb::CmdTypeRefreshUseMoney, servertest::number(1));
    EXPECT_EQ(price.id(), 1);
    EXPECT_EQ(price.num(), 20);
    session.pushes.clear();
    const auto renewed = replyOf<pb::PbRefreshRet>(session, pb::CmdTypeRefreshUse, servertest::number(1));
    EXPECT_EQ(renewed.system(), 1);
    EXPECT_EQ(pushedStatus(session).chargegem(), 30);
    shop = replyOf<pb::ShopInfo>(session, pb::CmdTypeShopShow, servertest::number(-1));
    EXPECT_EQ(shop.sellitem(0).itemid(), 2001);
    EXPECT_TRUE(shop.sellitem(0).enable());
    // The chapter select's refresh (kind 4) has nothing to renew in the sample, and the player is told so.
    EXPECT_EQ(session.call(pb::CmdTypeRefreshUseMoney, servertest::number(4)).msg(),
              "There is nothing to refresh here");
    EXPECT_EQ(session.call(pb::CmdTypeRefreshUse, servertest::number(4)).msg(), "There is nothing to refresh here");

    const auto smith = replyOf<pb::ShopInfo>(session, pb::CmdTypeShopShow, servertest::number(5));
    EXPECT_EQ(smith.shopid(), 5);
    EXPECT_EQ(smith.sellitem_size(), 4);
    EXPECT_EQ(smith.sellitem(1).itemid(), 7101);
    const int rubies = bagCount(session, 7101);
    EXPECT_EQ(session.call(pb::CmdTypeBuyItem, purchase(5, 1)).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(session.call(pb::CmdTypeBuyItem, purchase(5, 1)).code(), pb::CODE_SUCCESS) << "the smith never runs out";
    EXPECT_EQ(bagCount(session, 7101), rubies + 2);
}

// The merchant's clock starts at the first look (1:02:05 on the shop's label) and runs on between visits; when it is
// up the next stock comes with every place open again, and a purchase from the stock shown before is refused. Away
// for two stocks and more, the role finds one renewal and the clock on its cycle; a paid renewal leaves the clock.
TEST(SpendingServer, TheMerchantsClockRunsOnAndRenewsTheStockWhenItEnds) {
    Session session;
    standin::world::GameState& state = session.running.server.state();
    const auto show = [&] { return replyOf<pb::ShopInfo>(session, pb::CmdTypeShopShow, servertest::number(-1)); };
    constexpr std::int64_t start = 20'000;
    state.setSeconds(start);
    auto shop = show();
    EXPECT_EQ(shop.freshsecond(), 3725);
    EXPECT_EQ(shop.sellitem(0).itemid(), 7001);

    state.setSeconds(start + 1000);
    EXPECT_EQ(show().freshsecond(), 2725) << "not a fresh countdown";
    EXPECT_EQ(session.call(pb::CmdTypeBuyItem, purchase(-1, 0)).code(), pb::CODE_SUCCESS);

    state.setSeconds(start + 3725);
    EXPECT_EQ(session.call(pb::CmdTypeBuyItem, purchase(-1, 1)).msg(), "The merchant has new stock");
    shop = show();
    EXPECT_EQ(shop.freshsecond(), 3725);
    EXPECT_EQ(shop.sellitem(0).itemid(), 2001);
    EXPECT_TRUE(shop.sellitem(0).enable()) << "the new stock is open again";
    state.setSeconds(start + 3725 + 10);
    EXPECT_EQ(show().freshsecond(), 3715) << "renewed once";

    // Renewals due at 27450 and 31175; at 31275 the next is at 34900.
    state.setSeconds(start + 11'275);
    shop = show();
    EXPECT_EQ(shop.freshsecond(), 3625);
    EXPECT_EQ(shop.sellitem(0).itemid(), 7001);

    state.setSeconds(start + 11'300);
    EXPECT_EQ(session.call(pb::CmdTypeRefreshUse, servertest::number(1)).code(), pb::CODE_SUCCESS);
    shop = show();
    EXPECT_EQ(shop.sellitem(0).itemid(), 2001);
    EXPECT_EQ(shop.freshsecond(), 3600);
}

}  // namespace
