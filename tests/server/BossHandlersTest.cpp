#include <gtest/gtest.h>

#include <vector>

#include "protocol/BossProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"

namespace {

// The shared logged-in session, with the reply of a command read as its message.
struct Session : servertest::Session {
    template <class Message>
    Message reply(int cmd, const std::string& obj = {}) {
        const pb::Result result = call(cmd, obj);
        EXPECT_EQ(result.code(), pb::CODE_SUCCESS) << cmd << " " << result.msg();
        Message message;
        protocol::parsePartial(message, result.obj());
        return message;
    }
};

std::string resultOf(const std::string& key, int damage, const std::vector<int>& picked = {}) {
    pb::PbBossResult result;
    result.set_fightvalue(key);
    result.set_attacknum(damage);
    result.set_attacksecond(40);
    for (int item : picked) result.add_dropitemids(item);
    return protocol::serializePartial(result);
}

int heldOf(const standin::world::Role& role, int itemId) {
    int held = 0;
    for (const pb::ObjData& item : role.bag.items)
        if (item.id() == itemId) held += item.num();
    return held;
}

// The world boss as one role sees it: the others' damage between polls, the own fight taking its damage off the
// boss, the cool-down running out over three polls, and the ranking naming the role.
TEST(ServerBoss, TheWorldBossTakesEveryonesDamageAndCoolsTheFighterDown) {
    Session session;
    ASSERT_FALSE(session.sid.empty());
    const auto city = session.reply<pb::PbBossCity>(pb::CmdTypeJoinBossBattle);
    EXPECT_EQ(city.citym2name(), "city_10004");
    EXPECT_EQ(city.bossinfo().bossnowhp(), 1'500'000);
    EXPECT_EQ(city.bossinfo().monsterid(), 1012);
    EXPECT_EQ(city.bossinfo().cdtimevalue(), 0);
    // The fighters the town counts are the ones it names: the two others, and the role with no damage yet.
    standin::world::GameState& state = session.running.server.state();
    const int self = state.role(*state.accountOfSession(session.sid))->playerId;
    EXPECT_EQ(std::vector<int>(city.bossinfo().tops().begin(), city.bossinfo().tops().end()),
              (std::vector<int>{80001, 80002, self}));
    EXPECT_EQ(city.bossinfo().playercount(), 3);
    const auto data = session.reply<pb::PbBossData>(pb::CmdTypeBossData);
    ASSERT_EQ(data.monster_size(), 1);
    EXPECT_EQ(data.monster(0).id(), 1012);
    EXPECT_EQ(data.monstertimes_size(), 2) << "one start delay for each channel of the boss section";

    EXPECT_EQ(session.reply<pb::PbBossInfo>(pb::CmdTypeBossInfo).bossnowhp(), 1'500'000 - 12'345);
    const auto fight = session.reply<pb::PbBossFightInfo>(pb::CmdTypeStartBossBattle);
    EXPECT_EQ(fight.bossnowhp(), 1'487'655);
    EXPECT_EQ(fight.othermonsters_size(), 2);
    ASSERT_GE(fight.characterbuffer_size(), 1);
    // Each hero is paired with the boss and each other monster, chances 0: the fight loads their attacks' sounds.
    ASSERT_EQ(fight.monsterdatas_size(), fight.characterbuffer_size() * 3);
    const pb::PbMonsterData& first = fight.monsterdatas(0);
    EXPECT_EQ(first.monsterid1(), 60000 + fight.characterbuffer(0).id());
    EXPECT_EQ(first.monsterid2(), 1012);
    EXPECT_EQ(fight.monsterdatas(1).monsterid2(), 1001);
    for (const pb::PbMonsterData& pair : fight.monsterdatas())
        EXPECT_EQ(pair.monster1dodge() + pair.monster2dodge() + pair.monster1cs() + pair.monster2cs() +
                      pair.monster1block() + pair.monster2block(),
                  0.0f);
    const auto nums = session.reply<pb::PbAttackNums>(pb::CmdTypeBossAttackNum);
    EXPECT_EQ(nums.seqid(), 1);
    EXPECT_EQ(nums.attack_size(), 2);

    EXPECT_EQ(session.call(pb::CmdTypeBossFightResult, resultOf("other-key", 10)).code(), standin::kCodeBadRequest);
    const pb::PlayerStatus before = state.role(*state.accountOfSession(session.sid))->status;
    const auto log = session.reply<pb::PbAttackBossLog>(pb::CmdTypeBossFightResult, resultOf(fight.logid(), 5000));
    EXPECT_EQ(log.attackvalue(), 5000);
    // The reward is the role's, pushed before the reply: 150 coins, 5 faith and 5,000 / 100 team experience.
    ASSERT_EQ(session.pushes.size(), 1U);
    pb::PlayerStatus paid;
    ASSERT_TRUE(protocol::parsePartial(paid, session.pushes.front().obj()));
    EXPECT_EQ(paid.coin(), before.coin() + 150);
    EXPECT_EQ(paid.faithnum(), before.faithnum() + 5);
    EXPECT_EQ(log.expvalue(), 50);
    EXPECT_EQ(paid.teamexp(), before.teamexp() + 50);
    EXPECT_EQ(session.call(pb::CmdTypeBossFightResult, resultOf(fight.logid(), 5000)).code(), standin::kCodeBadRequest)
        << "a fight's result counts once";
    EXPECT_EQ(session.call(pb::CmdTypeStartBossBattle, {}).code(), standin::kCodeBadRequest) << "cooling down";

    // 1,487,655 less the two polled hits (2,000) and the own 5,000, then the next info's 12,345.
    const int cooldowns[] = {10, 5, 0};
    for (int left : cooldowns) {
        const auto info = session.reply<pb::PbBossInfo>(pb::CmdTypeBossInfo);
        EXPECT_EQ(info.cdtimevalue(), left);
        if (left == 10) {
            EXPECT_EQ(info.bossnowhp(), 1'487'655 - 2'000 - 5'000 - 12'345);
        }
    }
    const auto desc = session.reply<pb::PbAttackDesc>(pb::CmdTypeBossAttackDesc);
    ASSERT_EQ(desc.attackcount_size(), 3);
    EXPECT_EQ(desc.attackcount(2).attackvalue(), 5000) << "the role ranks below the two others";
}

// The event's close and the fighter's cool-down run on the server's clock: leaving the boss's town and coming back
// shows both still running, not fresh. After the close no fight starts, and the next join opens a new event.
TEST(ServerBoss, TheWorldBossTimesRunOnWhileTheRoleIsAway) {
    Session session;
    standin::world::GameState& state = session.running.server.state();
    state.setSeconds(50'000);
    EXPECT_EQ(session.reply<pb::PbBossCity>(pb::CmdTypeJoinBossBattle).bossinfo().bosscolsetime(), 1800);
    const auto fight = session.reply<pb::PbBossFightInfo>(pb::CmdTypeStartBossBattle);
    state.setSeconds(50'100);
    session.reply<pb::PbAttackBossLog>(pb::CmdTypeBossFightResult, resultOf(fight.logid(), 5000));

    state.setSeconds(50'110);
    const auto back = session.reply<pb::PbBossCity>(pb::CmdTypeJoinBossBattle).bossinfo();
    EXPECT_EQ(back.bosscolsetime(), 1800 - 110);
    EXPECT_EQ(back.cdtimevalue(), 15 - 10);
    EXPECT_EQ(back.bossnowhp(), 1'500'000 - 5000);
    EXPECT_EQ(session.call(pb::CmdTypeStartBossBattle, {}).msg(), "Still recovering");
    state.setSeconds(50'115);
    session.reply<pb::PbBossFightInfo>(pb::CmdTypeStartBossBattle);

    state.setSeconds(51'800);
    EXPECT_EQ(session.reply<pb::PbBossInfo>(pb::CmdTypeBossInfo).bosscolsetime(), 0);
    EXPECT_EQ(session.call(pb::CmdTypeStartBossBattle, {}).msg(), "The boss's town has closed");
    const auto next = session.reply<pb::PbBossCity>(pb::CmdTypeJoinBossBattle).bossinfo();
    EXPECT_EQ(next.bosscolsetime(), 1800);
    EXPECT_EQ(next.bossnowhp(), 1'500'000);
}

// The event's one boss falls when its HP is spent, here by the own fight's damage: every info and damage poll then
// says the event is over, no fight starts, and the next join opens a new event with the boss whole.
TEST(ServerBoss, TheWorldBossFallsWhenItsHpIsSpentAndTheNextJoinOpensANewEvent) {
    Session session;
    const auto city = session.reply<pb::PbBossCity>(pb::CmdTypeJoinBossBattle);
    EXPECT_FALSE(city.bossinfo().has_isend());
    const auto fight = session.reply<pb::PbBossFightInfo>(pb::CmdTypeStartBossBattle);
    const auto alive = session.reply<pb::PbAttackNums>(pb::CmdTypeBossAttackNum);
    EXPECT_FALSE(alive.has_isend());
    // 1,500,000 less the polled 2,000: the own 1,600,000 is more than the boss has left.
    session.reply<pb::PbAttackBossLog>(pb::CmdTypeBossFightResult, resultOf(fight.logid(), 1'600'000));

    const auto info = session.reply<pb::PbBossInfo>(pb::CmdTypeBossInfo);
    EXPECT_EQ(info.bossnowhp(), 0);
    EXPECT_TRUE(info.has_isend() && info.isend());
    standin::world::GameState& state = session.running.server.state();
    ASSERT_EQ(info.tops_size(), 3);
    EXPECT_EQ(info.tops(0), state.role(*state.accountOfSession(session.sid))->playerId) << "the most damage";
    const auto nums = session.reply<pb::PbAttackNums>(pb::CmdTypeBossAttackNum);
    EXPECT_TRUE(nums.has_isend() && nums.isend());
    EXPECT_EQ(session.call(pb::CmdTypeStartBossBattle, {}).msg(), "The boss has fallen");

    const auto next = session.reply<pb::PbBossCity>(pb::CmdTypeJoinBossBattle).bossinfo();
    EXPECT_EQ(next.bossnowhp(), 1'500'000);
    EXPECT_FALSE(next.has_isend());
}

// The sample's walkers belong to its towns: in a boss's town none walks or speaks in the town's chat, their world
// lines still come, and back in a town of the sample they walk and talk again.
TEST(ServerBoss, TheTownsWalkersStayOutOfTheBossTowns) {
    Session session;
    pb::PbLocReq wanted;
    for (auto flag : {&pb::PbLocReq::set_locflag, &pb::PbLocReq::set_worldchatflag, &pb::PbLocReq::set_citychatflag,
                      &pb::PbLocReq::set_unionchatflag})
        (wanted.*flag)(true);
    const std::string poll = protocol::serializePartial(wanted);
    pb::NumCmdObj brightwater;
    brightwater.set_numvalue(10001);
    ASSERT_EQ(session.call(pb::CmdTypeOpenCity, protocol::serializePartial(brightwater)).code(), pb::CODE_SUCCESS);
    const auto inTown = session.reply<pb::PbPlayerLocList>(pb::CmdTypeOtherPlayerLocation, poll);
    EXPECT_EQ(inTown.playerloc_size(), 3);
    EXPECT_EQ(inTown.citychat_size(), 1);

    for (int entry : {pb::CmdTypeJoinBossBattle, pb::CmdTypeSingleBossEnter}) {
        ASSERT_EQ(session.call(entry).code(), pb::CODE_SUCCESS);
        int worldLines = 0;
        for (int polls = 0; polls < 3; ++polls) {
            const auto list = session.reply<pb::PbPlayerLocList>(pb::CmdTypeOtherPlayerLocation, poll);
            EXPECT_EQ(list.playerloc_size(), 0) << entry;
            EXPECT_EQ(list.citychat_size(), 0) << entry;
            worldLines += list.worldchat_size();
        }
        EXPECT_EQ(worldLines, 1) << "one world line every third poll";
    }

    ASSERT_EQ(session.call(pb::CmdTypeOpenCity, protocol::serializePartial(brightwater)).code(), pb::CODE_SUCCESS);
    const auto back = session.reply<pb::PbPlayerLocList>(pb::CmdTypeOtherPlayerLocation, poll);
    EXPECT_EQ(back.playerloc_size(), 3);
}

// Clearing the cool-down takes the gems that the boss's town names, pushed before the reply, and is refused without
// them; a cool-down already over is cleared for nothing.
TEST(ServerBoss, ClearingTheCoolDownTakesTheGemsTheTownNames) {
    Session session;
    standin::world::GameState& state = session.running.server.state();
    state.setSeconds(70'000);
    const auto city = session.reply<pb::PbBossCity>(pb::CmdTypeJoinBossBattle);
    const auto gemsNow = [&] { return state.role(*state.accountOfSession(session.sid))->status.chargegem(); };
    const int gems = gemsNow();
    ASSERT_GE(gems, city.clearcduse());
    const auto fight = session.reply<pb::PbBossFightInfo>(pb::CmdTypeStartBossBattle);
    session.reply<pb::PbAttackBossLog>(pb::CmdTypeBossFightResult, resultOf(fight.logid(), 100));

    ASSERT_EQ(session.call(pb::CmdTypeClearBossBattleCD).code(), pb::CODE_SUCCESS);
    ASSERT_EQ(session.pushes.size(), 1U);
    pb::PlayerStatus pushed;
    ASSERT_TRUE(protocol::parsePartial(pushed, session.pushes.front().obj()));
    EXPECT_EQ(pushed.chargegem(), gems - city.clearcduse());
    EXPECT_EQ(session.reply<pb::PbBossInfo>(pb::CmdTypeBossInfo).cdtimevalue(), 0);
    ASSERT_EQ(session.call(pb::CmdTypeClearBossBattleCD).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(gemsNow(), gems - city.clearcduse()) << "nothing to clear, nothing taken";

    const auto again = session.reply<pb::PbBossFightInfo>(pb::CmdTypeStartBossBattle);
    session.reply<pb::PbAttackBossLog>(pb::CmdTypeBossFightResult, resultOf(again.logid(), 100));
    state.updateRole(*state.accountOfSession(session.sid),
                     [](standin::world::Role& role) { role.status.set_chargegem(5); });
    EXPECT_EQ(session.call(pb::CmdTypeClearBossBattleCD).msg(), "Not enough gems");
    EXPECT_EQ(session.call(pb::CmdTypeStartBossBattle, {}).msg(), "Still recovering");
}

// The single boss keeps its HP between fights until it is beaten, and stands whole at the entry after that.
TEST(ServerBoss, TheSingleBossKeepsItsHpBetweenFightsUntilItIsBeaten) {
    Session session;
    ASSERT_FALSE(session.sid.empty());
    auto enter = session.reply<pb::PbSBossInfo>(pb::CmdTypeSingleBossEnter);
    EXPECT_EQ(enter.nowhp(), 90'000);
    EXPECT_EQ(enter.citym2name(), "city_10005");
    for (int fight = 0; fight < 2; ++fight) {
        const auto start = session.reply<pb::PbBossFightInfo>(pb::CmdTypeSingleBossStart);
        EXPECT_EQ(start.bossnowhp(), 90'000 - fight * 30'000);
        ASSERT_GE(start.monsterdatas_size(), 1) << "the hero's pairs, whose attack sounds the fight loads";
        EXPECT_EQ(start.monsterdatas(0).monsterid2(), 1101);
        session.reply<pb::PbAttackBossLog>(pb::CmdTypeSingleBossFinish, resultOf(start.logid(), 30'000));
        EXPECT_EQ(session.pushes.size(), 1U) << "the reward's status";
    }
    enter = session.reply<pb::PbSBossInfo>(pb::CmdTypeSingleBossEnter);
    EXPECT_EQ(enter.nowhp(), 30'000);
    // The last 30,000 beat it: it is 0 until the next entry, which finds it whole again.
    const auto last = session.reply<pb::PbBossFightInfo>(pb::CmdTypeSingleBossStart);
    EXPECT_EQ(last.bossnowhp(), 30'000);
    session.reply<pb::PbAttackBossLog>(pb::CmdTypeSingleBossFinish, resultOf(last.logid(), 30'000));
    EXPECT_EQ(session.reply<pb::PbSBossInfo>(pb::CmdTypeSingleBossEnter).nowhp(), 90'000);
    pb::PbBooleanArg gems;
    gems.set_flag(true);
    EXPECT_EQ(session.call(pb::CmdTypeSingleBossBurnUseGem, protocol::serializePartial(gems)).msg(), "Not enough gems")
        << "the town shows 88 gems";
    standin::world::GameState& state = session.running.server.state();
    state.updateRole(*state.accountOfSession(session.sid),
                     [](standin::world::Role& role) { role.status.set_chargegem(100); });
    EXPECT_EQ(
        session.reply<pb::NumCmdObj>(pb::CmdTypeSingleBossBurnUseGem, protocol::serializePartial(gems)).numvalue(),
        110);
    EXPECT_EQ(state.role(*state.accountOfSession(session.sid))->status.chargegem(), 100 - 88);
}

// What a boss fight's monsters dropped and the player picked up lands in the bag: each drop the fight carries once,
// and nothing the fight did not drop, however often the result names it.
TEST(ServerBoss, WhatTheFightDroppedAndThePlayerPickedUpLandsInTheBag) {
    constexpr int kRedPotion = 7001, kMageBlade = 3031;
    struct Boss {
        int enter, start, finish;
    };
    for (const Boss boss :
         {Boss{pb::CmdTypeJoinBossBattle, pb::CmdTypeStartBossBattle, pb::CmdTypeBossFightResult},
          Boss{pb::CmdTypeSingleBossEnter, pb::CmdTypeSingleBossStart, pb::CmdTypeSingleBossFinish}}) {
        Session session;
        ASSERT_FALSE(session.sid.empty());
        standin::world::GameState& state = session.running.server.state();
        const auto role = [&] { return *state.role(*state.accountOfSession(session.sid)); };
        ASSERT_EQ(session.call(pb::CmdTypePlayerBagShow).code(), pb::CODE_SUCCESS);
        const int potions = heldOf(role(), kRedPotion), blades = heldOf(role(), kMageBlade);
        ASSERT_EQ(session.call(boss.enter).code(), pb::CODE_SUCCESS);
        const auto fight = session.reply<pb::PbBossFightInfo>(boss.start);
        ASSERT_EQ(std::vector<int>(fight.itemdrops().begin(), fight.itemdrops().end()),
                  (std::vector<int>{kRedPotion, 0}));
        session.reply<pb::PbAttackBossLog>(boss.finish,
                                           resultOf(fight.logid(), 100, {kRedPotion, kRedPotion, kMageBlade}));
        EXPECT_EQ(heldOf(role(), kRedPotion), potions + 1) << boss.finish;
        EXPECT_EQ(heldOf(role(), kMageBlade), blades) << boss.finish;
    }
}

// A burn of the world boss takes the price its town names: hearts unless gems are asked for.
TEST(ServerBoss, AWorldBossBurnTakesTheHeartsOrGemsItsTownNames) {
    Session session;
    const auto city = session.reply<pb::PbBossCity>(pb::CmdTypeJoinBossBattle);
    pb::PbBooleanArg pay;
    pay.set_flag(false);
    EXPECT_EQ(session.call(pb::CmdTypeBossBurnUseGem, protocol::serializePartial(pay)).msg(), "Not enough hearts");
    pay.set_flag(true);
    EXPECT_EQ(session.reply<pb::NumCmdObj>(pb::CmdTypeBossBurnUseGem, protocol::serializePartial(pay)).numvalue(),
              city.burnlife() + 10);
    ASSERT_EQ(session.pushes.size(), 1U);
    pb::PlayerStatus pushed;
    ASSERT_TRUE(protocol::parsePartial(pushed, session.pushes.front().obj()));
    EXPECT_EQ(pushed.chargegem(), 50 - city.burnlifeusegem());
    standin::world::GameState& state = session.running.server.state();
    state.updateRole(*state.accountOfSession(session.sid),
                     [](standin::world::Role& role) { role.status.set_revivalnum(7); });
    pay.set_flag(false);
    session.reply<pb::NumCmdObj>(pb::CmdTypeBossBurnUseGem, protocol::serializePartial(pay));
    EXPECT_EQ(state.role(*state.accountOfSession(session.sid))->status.revivalnum(), 7 - city.burnlifeuseheart());
}

}  // namespace
