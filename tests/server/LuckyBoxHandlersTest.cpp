#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "protocol/BagProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"

namespace {

using servertest::Session;

pb::PbLuckyBoxList listOf(const pb::Result& reply) {
    pb::PbLuckyBoxList list;
    EXPECT_TRUE(protocol::parsePartial(list, reply.obj()));
    return list;
}

// The last status update pushed before the reply.
pb::PlayerStatus lastStatus(const Session& session) {
    pb::PlayerStatus status;
    for (const pb::Result& push : session.pushes) {
        if (push.cmd() == pb::CmdTypePlayerStatusUpdate) {
            EXPECT_TRUE(protocol::parsePartial(status, push.obj()));
        }
    }
    return status;
}

// How many bag slots hold the item.
int slotsHolding(Session& session, int itemId) {
    pb::BagResult bag;
    EXPECT_TRUE(protocol::parsePartial(bag, session.call(pb::CmdTypePlayerBagShow, servertest::number(0)).obj()));
    int slots = 0;
    for (const pb::ObjData& entry : bag.datas()) slots += entry.id() == itemId ? 1 : 0;
    return slots;
}

std::vector<std::pair<int, std::vector<int>>> resultsOf(const pb::PbLuckyBoxList& list) {
    std::vector<std::pair<int, std::vector<int>>> results;
    for (const pb::PbLuckyBoxResult& result : list.luckyboxresult())
        results.push_back({result.datatype(), {result.value().begin(), result.value().end()}});
    return results;
}

TEST(MinigameLuckyBoxServer, TheFourBoxesComeWithTheirPricesAndAFreeBoxCoolsDownOnceDrawn) {
    Session session;
    const pb::Result shown = session.call(pb::CmdTypeLuckyBoxShow);
    ASSERT_EQ(shown.code(), pb::CODE_SUCCESS);
    const pb::PbLuckyBoxList boxes = listOf(shown);
    ASSERT_EQ(boxes.luckybox_size(), 4);
    struct Expected {
        int id, currency, price;
        bool paid;
    };
    const Expected expected[] = {{1, 1, 0, false}, {2, 1, 500, true}, {3, 2, 0, false}, {4, 2, 30, true}};
    for (int i = 0; i < 4; ++i) {
        const pb::PbLuckyBox& box = boxes.luckybox(i);
        EXPECT_EQ(box.boxid(), expected[i].id);
        EXPECT_EQ(box.cdtime(), 0) << box.boxid();
        EXPECT_EQ(box.currencytype(), expected[i].currency) << box.boxid();
        EXPECT_EQ(box.currencyvalue(), expected[i].price) << box.boxid();
        EXPECT_EQ(box.payflag(), expected[i].paid) << box.boxid();
    }
    EXPECT_FALSE(boxes.luckyboxresult_size());

    // An item, a wolf of two stars, five fragments of job 3 and, as the role lacks him, the everyday boxes' hero
    // Lark's whole card.
    const pb::Result drawn = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(1));
    ASSERT_EQ(drawn.code(), pb::CODE_SUCCESS) << drawn.msg();
    const pb::PbLuckyBoxList draw = listOf(drawn);
    EXPECT_EQ(resultsOf(draw),
              (std::vector<std::pair<int, std::vector<int>>>{{1, {3001}}, {2, {1004, 2}}, {3, {3, 5}}, {1, {8111}}}));
    ASSERT_EQ(draw.luckybox_size(), 4);
    EXPECT_EQ(draw.luckybox(0).cdtime(), 600);
    EXPECT_EQ(session.call(pb::CmdTypeLuckyBoxDo, servertest::number(1)).msg(), "This box is not ready yet");

    // The chests bring a hero of their own, Cerys, whom the role lacks too; once each has joined, the boxes of his
    // kind give fragments of him instead.
    const pb::Result chest = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(3));
    ASSERT_EQ(chest.code(), pb::CODE_SUCCESS) << chest.msg();
    EXPECT_EQ(resultsOf(listOf(chest)).back(), (std::pair<int, std::vector<int>>{1, {8102}}));
    const pb::Result again = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(2));
    ASSERT_EQ(again.code(), pb::CODE_SUCCESS) << again.msg();
    EXPECT_EQ(resultsOf(listOf(again)).back(), (std::pair<int, std::vector<int>>{3, {11, 5}}));
}

// A drawn hero joins new, whatever the role's first hero has reached: his record comes before the reply, with the
// combat power that the pub showed for him.
TEST(MinigameLuckyBoxServer, ADrawnHeroJoinsAtLevelOneWithoutTheFirstHerosExperience) {
    Session session("mac-lucky-joined");
    session.running.server.state().updateRole("device/mac-lucky-joined", [](standin::world::Role& role) {
        role.characters.front().set_level(3);
        role.characters.front().set_exp(40);
        role.characters.front().set_grade(2);
        role.characters.front().set_charactervalue(180);
    });
    pb::PbPubInfoList pub;
    ASSERT_TRUE(protocol::parsePartial(pub, session.call(pb::CmdTypePubViewShow).obj()));
    ASSERT_GT(pub.pbpubinfo_size(), 0);
    ASSERT_EQ(pub.pbpubinfo(0).characterid(), 11);
    ASSERT_EQ(session.call(pb::CmdTypeLuckyBoxDo, servertest::number(1)).code(), pb::CODE_SUCCESS);
    pb::PlayerCharacterStatus heroes;
    for (const pb::Result& push : session.pushes) {
        if (push.cmd() == pb::CmdTypePlayerCharacterStatus) {
            ASSERT_TRUE(protocol::parsePartial(heroes, push.obj()));
        }
    }
    ASSERT_EQ(heroes.infos_size(), 2);
    const pb::PlayerCharacterInfo& joined = heroes.infos(1);
    EXPECT_EQ(joined.characherid(), 11);
    EXPECT_EQ(std::make_tuple(joined.level(), joined.exp(), joined.grade()), std::make_tuple(1, 0, 0));
    EXPECT_EQ(joined.charactervalue(), pub.pbpubinfo(0).charactervalue());
}

TEST(MinigameLuckyBoxServer, PricedBoxesTakeTheirPriceAndPushTheLoweredCurrencies) {
    Session session;
    const pb::Result coins = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(2));
    ASSERT_EQ(coins.code(), pb::CODE_SUCCESS) << coins.msg();
    EXPECT_EQ(lastStatus(session).coin(), 1000 - 500);

    session.pushes.clear();
    const pb::Result gems = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(4));
    ASSERT_EQ(gems.code(), pb::CODE_SUCCESS) << gems.msg();
    EXPECT_EQ(lastStatus(session).chargegem(), 50 - 30);
    // The gem chest's twelve results, among them 500 coins, which the pushed status already holds.
    EXPECT_EQ(listOf(gems).luckyboxresult_size(), 12);
    EXPECT_EQ(lastStatus(session).coin(), 500 + 500);

    EXPECT_EQ(session.call(pb::CmdTypeLuckyBoxDo, servertest::number(4)).msg(), "Not enough gems");
    EXPECT_EQ(session.call(pb::CmdTypeLuckyBoxDo, servertest::number(9)).msg(), "No such box");
    EXPECT_EQ(session.call(pb::CmdTypeLuckyBoxDo, "\xff\xff").msg(), "bad box");
}

// The free box counts its ten minutes down from its draw, whatever is drawn meanwhile, and is free again after them.
TEST(MinigameLuckyBoxServer, AFreeBoxIsFreeAgainTenMinutesAfterItsDraw) {
    Session session;
    standin::world::GameState& state = session.running.server.state();
    state.setSeconds(1000);
    ASSERT_EQ(session.call(pb::CmdTypeLuckyBoxDo, servertest::number(1)).code(), pb::CODE_SUCCESS);
    state.setSeconds(1240);
    const pb::Result paid = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(2));
    ASSERT_EQ(paid.code(), pb::CODE_SUCCESS) << paid.msg();
    EXPECT_EQ(listOf(paid).luckybox(0).cdtime(), 360);
    state.setSeconds(1599);
    EXPECT_EQ(listOf(session.call(pb::CmdTypeLuckyBoxShow)).luckybox(0).cdtime(), 1);
    EXPECT_EQ(session.call(pb::CmdTypeLuckyBoxDo, servertest::number(1)).msg(), "This box is not ready yet");
    state.setSeconds(1600);
    EXPECT_EQ(listOf(session.call(pb::CmdTypeLuckyBoxShow)).luckybox(0).cdtime(), 0);
    const pb::Result again = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(1));
    ASSERT_EQ(again.code(), pb::CODE_SUCCESS) << again.msg();
    EXPECT_EQ(listOf(again).luckybox(0).cdtime(), 600);
}

// The town's reminder reads from the status how long until a free box is ready: at once while one of the two has
// not been drawn, else the shorter of their cool-downs, counted on between the looks at the role and at the next
// login.
TEST(MinigameLuckyBoxServer, TheStatusTellsTheTownWhenAFreeDrawIsReady) {
    Session session;
    standin::world::GameState& state = session.running.server.state();
    state.setSeconds(1000);
    ASSERT_EQ(session.call(pb::CmdTypeLuckyBoxDo, servertest::number(1)).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(lastStatus(session).luckboxfreetime(), 0) << "the free chest is still ready";
    state.setSeconds(1100);
    ASSERT_EQ(session.call(pb::CmdTypeLuckyBoxDo, servertest::number(3)).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(lastStatus(session).luckboxfreetime(), 500) << "the everyday box is ready first";
    state.setSeconds(1400);
    const std::optional<std::string> account = state.accountOfSession(session.sid);
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(state.role(*account)->status.luckboxfreetime(), 200);
    EXPECT_EQ(state.roleForLogin(*account)->status.luckboxfreetime(), 200);
    state.setSeconds(1700);
    EXPECT_EQ(state.role(*account)->status.luckboxfreetime(), 0);
}

// The level-one cards of the monster with the stars in the pet bag.
int newCards(Session& session, int monsterId, int stars) {
    pb::PbPetBag bag;
    EXPECT_TRUE(protocol::parsePartial(bag, session.call(pb::CmdTypePetBag).obj()));
    int cards = 0;
    for (const pb::PbPetCard& card : bag.petcards())
        cards += card.monsterid() == monsterId && card.star() == stars && card.level() == 1 ? 1 : 0;
    return cards;
}

// What a draw shows is the role's afterwards: its items in the bag, each blade in a slot of its own, and its wolf of
// two stars in the pet bag.
TEST(MinigameLuckyBoxServer, WhatIsDrawnIsKept) {
    Session session;
    const int wanderer = slotsHolding(session, 3001), knight = slotsHolding(session, 3011);
    const int wolves = newCards(session, 1004, 2);
    const pb::Result chest = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(4));
    ASSERT_EQ(chest.code(), pb::CODE_SUCCESS) << chest.msg();
    int shownWanderer = 0, shownKnight = 0;
    for (const auto& [kind, values] : resultsOf(listOf(chest))) {
        if (kind != 1) continue;
        shownWanderer += values.front() == 3001 ? 1 : 0;
        shownKnight += values.front() == 3011 ? 1 : 0;
    }
    EXPECT_EQ(shownWanderer, 4);
    EXPECT_EQ(shownKnight, 4);
    EXPECT_EQ(slotsHolding(session, 3001), wanderer + shownWanderer);
    EXPECT_EQ(slotsHolding(session, 3011), knight + shownKnight);
    EXPECT_EQ(newCards(session, 1004, 2), wolves + 1);
}

}  // namespace
