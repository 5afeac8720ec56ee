#include <gtest/gtest.h>

#include <optional>
#include <set>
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

    // Three results of the everyday table and, as the role lacks him, the everyday boxes' hero Lark's whole card.
    const pb::Result drawn = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(1));
    ASSERT_EQ(drawn.code(), pb::CODE_SUCCESS) << drawn.msg();
    const pb::PbLuckyBoxList draw = listOf(drawn);
    ASSERT_EQ(draw.luckyboxresult_size(), 4);
    EXPECT_EQ(resultsOf(draw).back(), (std::pair<int, std::vector<int>>{1, {8111}}));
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

// The coins among a draw's results.
int coinsDrawn(const pb::PbLuckyBoxList& list) {
    int coins = 0;
    for (const auto& [kind, values] : resultsOf(list)) coins += kind == 4 && values.at(1) == 1 ? values.at(0) : 0;
    return coins;
}

// The price is taken and the coins drawn given, both in the status pushed before the reply.
TEST(MinigameLuckyBoxServer, PricedBoxesTakeTheirPriceAndPushTheLoweredCurrencies) {
    Session session;
    const pb::Result coins = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(2));
    ASSERT_EQ(coins.code(), pb::CODE_SUCCESS) << coins.msg();
    const int afterSilver = 1000 - 500 + coinsDrawn(listOf(coins));
    EXPECT_EQ(lastStatus(session).coin(), afterSilver);

    session.pushes.clear();
    const pb::Result gems = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(4));
    ASSERT_EQ(gems.code(), pb::CODE_SUCCESS) << gems.msg();
    EXPECT_EQ(lastStatus(session).chargegem(), 50 - 30);
    // The gem chest's twelve results: eleven draws and the hero.
    const pb::PbLuckyBoxList chest = listOf(gems);
    EXPECT_EQ(chest.luckyboxresult_size(), 12);
    EXPECT_EQ(lastStatus(session).coin(), afterSilver + coinsDrawn(chest));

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
    session.running.server.state().seedDice(5);
    const int wanderer = slotsHolding(session, 3001), knight = slotsHolding(session, 3011);
    const int wolves = newCards(session, 1004, 2);
    const pb::Result chest = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(4));
    ASSERT_EQ(chest.code(), pb::CODE_SUCCESS) << chest.msg();
    int shownWanderer = 0, shownKnight = 0, shownWolves = 0;
    for (const auto& [kind, values] : resultsOf(listOf(chest))) {
        shownWanderer += kind == 1 && values.front() == 3001 ? 1 : 0;
        shownKnight += kind == 1 && values.front() == 3011 ? 1 : 0;
        shownWolves += kind == 2 && values == std::vector<int>{1004, 2} ? 1 : 0;
    }
    EXPECT_GT(shownWanderer + shownKnight + shownWolves, 0) << "eleven draws of the chest table";
    EXPECT_EQ(slotsHolding(session, 3001), wanderer + shownWanderer);
    EXPECT_EQ(slotsHolding(session, 3011), knight + shownKnight);
    EXPECT_EQ(newCards(session, 1004, 2), wolves + shownWolves);
}

// The draws pick from the box kinds' own tables with the server's dice: over sixty draws of the silver box every line
// of the everyday table comes up, and nothing else; the chests draw from theirs. The same seed throws the same draws.
TEST(MinigameLuckyBoxServer, TheDrawsPickFromTheBoxKindsTablesWithTheServersDice) {
    using Results = std::vector<std::pair<int, std::vector<int>>>;
    using Kinds = std::set<std::pair<int, std::vector<int>>>;
    const Kinds everyday = {{1, {7001}},    {1, {3001}}, {1, {1001}}, {1, {6001}},
                            {2, {1004, 2}}, {3, {3, 5}}, {3, {6, 5}}, {4, {200, 1}}};
    const Kinds chests = {{1, {3011}},    {1, {3001}}, {1, {1002}}, {1, {4001}},
                          {2, {1004, 2}}, {3, {4, 5}}, {3, {5, 5}}, {4, {500, 1}}};
    const auto drawMany = [](std::uint32_t seed, int box, int draws) {
        Session session;
        session.running.server.state().seedDice(seed);
        Results all;
        for (int i = 0; i < draws; ++i) {
            session.running.server.state().updateRole(*session.running.server.state().accountOfSession(session.sid),
                                                      [](standin::world::Role& role) {
                                                          role.status.set_coin(100000);
                                                          role.status.set_chargegem(1000);
                                                      });
            const pb::Result drawn = session.call(pb::CmdTypeLuckyBoxDo, servertest::number(box));
            EXPECT_EQ(drawn.code(), pb::CODE_SUCCESS) << drawn.msg();
            Results results = resultsOf(listOf(drawn));
            if (results.empty()) return all;
            results.pop_back();  // the box's hero, whole or in fragments
            all.insert(all.end(), results.begin(), results.end());
        }
        return all;
    };
    const Results silver = drawMany(11, 2, 60);
    ASSERT_EQ(silver.size(), 180u);
    EXPECT_EQ(Kinds(silver.begin(), silver.end()), everyday);
    EXPECT_EQ(drawMany(11, 2, 60), silver);
    EXPECT_NE(drawMany(12, 2, 60), silver);
    const Results moon = drawMany(11, 4, 10);
    ASSERT_EQ(moon.size(), 110u);
    EXPECT_EQ(Kinds(moon.begin(), moon.end()), chests);
}

}  // namespace
