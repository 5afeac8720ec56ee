#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "app/util/Random.h"
#include "handlers/RunningsHandlers.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ChapterProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/RunningMissionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "server/FightSession.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"
#include "world/FightRecord.h"
#include "world/GameState.h"
#include "world/RoleProgress.h"

namespace {

using servertest::number;

using fightsession::brightwaterChapter;
using fightsession::coinsPushed;
using fightsession::NewRole;
using fightsession::sectionsOf;
using fightsession::Session;
using fightsession::statusPushed;
using fightsession::sweepOf;
using fightsession::wonUpload;

// One step of the generator from seed 1: (1 * 2147483353 + 2147483137) mod 2147483629 = 2147482861, and
// 2147482861 = 65537 * 32767 + 31982. A count below one names no draw.
TEST(ServerBattle, TheFinalDrawIsTheSeedsStep) {
    EXPECT_EQ(standin::world::finalFightDraw(1, 1), 31982);
    EXPECT_EQ(standin::world::finalFightDraw(1, 0), -1);
    Random client;
    client.random(17920);
    for (int i = 0; i < 5; ++i) client.nextLong();
    EXPECT_EQ(standin::world::finalFightDraw(17920, 6), client.nextInt());
}

// The upload is checked against the fight that was given: another log id and a last value that is not the seed's
// draw are refused and keep the fight open; the true one pays the coins (pushed first), and no first victory for a
// section the sample role won long ago.
TEST(ServerBattle, AnUploadMustAgreeWithItsFight) {
    Session s("mac-battle-upload");
    ASSERT_FALSE(s.sid.empty());
    const pb::FightInfo info = s.start(101);
    ASSERT_FALSE(info.logid().empty());
    ASSERT_GE(info.characterstatus().fights_size(), 1);
    EXPECT_EQ(info.characterstatus().fights(0), 0) << "the role's own hero";
    EXPECT_EQ(info.fightmap_size(), 1);
    EXPECT_FALSE(info.fightmap(0).has_storystart());
    EXPECT_EQ(info.randombox_size(), 3);

    pb::FightResult wrongId = wonUpload(info, 4);
    wrongId.set_logid("fight-forged");
    EXPECT_NE(s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wrongId)).code(), pb::CODE_SUCCESS);
    pb::FightResult wrongDraw = wonUpload(info, 4);
    wrongDraw.set_fightrandomvalue(wrongDraw.fightrandomvalue() + 1);
    EXPECT_NE(s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wrongDraw)).code(), pb::CODE_SUCCESS);

    const pb::Result reply = s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wonUpload(info, 4)));
    ASSERT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
    pb::FightItem item;
    ASSERT_TRUE(protocol::parsePartial(item, reply.obj()));
    EXPECT_EQ(item.status(), 1);
    EXPECT_EQ(item.grade(), 3);
    EXPECT_EQ(item.coin(), 120);
    EXPECT_EQ(item.coinadded(), 60);
    EXPECT_EQ(item.firstvictoryitem_size(), 0);
    ASSERT_EQ(item.characterstatus().infos_size(), 1);
    EXPECT_EQ(item.characterstatus().infos(0).exp(), 20);
    // The sample role starts with 1000 coins and no team exp; the pushed status holds what the result gave.
    EXPECT_EQ(coinsPushed(s.pushes), 1180);
    EXPECT_EQ(item.exp(), 20);
    EXPECT_EQ(item.teamexp(), 20);
    EXPECT_EQ(statusPushed(s.pushes).teamexp(), 20);
    // The fight is closed: the same upload again is not accepted.
    EXPECT_NE(s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wonUpload(info, 4))).code(), pb::CODE_SUCCESS);

    const pb::FightInfo again = s.start(101);
    EXPECT_NE(again.logid(), info.logid());
    const pb::Result second = s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wonUpload(again, 2)));
    ASSERT_TRUE(protocol::parsePartial(item, second.obj()));
    EXPECT_EQ(item.characterstatus().infos(0).exp(), 40);
    EXPECT_EQ(s.call(pb::CmdTypeStartBattle, number(999)).code() == pb::CODE_SUCCESS, false);
}

// The second town's chapters, its bosses' among them, start on the sample field.
TEST(ServerBattle, TheSecondTownsChaptersStart) {
    Session s("mac-battle-ember");
    ASSERT_FALSE(s.sid.empty());
    for (int chapter : {201, 202, 203, 204}) {
        const pb::FightInfo info = s.start(chapter);
        EXPECT_EQ(info.sectionid(), chapter);
        ASSERT_EQ(info.fightmap_size(), 1) << chapter;
    }
}

// The server names each revealed card before the tap: the first pick is free, each further one costs the price the
// last named (10 gems a card already drawn), and none is offered once all are drawn.
TEST(ServerBattle, RewardCardsAreDrawnOneByOneForGems) {
    Session s("mac-battle-box");
    ASSERT_FALSE(s.sid.empty());
    const pb::FightInfo info = s.start(101);
    // Seed 7919 + 10001 = 17920, and 17920 mod 3 = 1: cards 1, 2 and 0 in turn.
    EXPECT_EQ(info.fightrandom(), 17920);
    EXPECT_EQ(s.pick("another-fight", standin::kCodeBadRequest).has_id(), false);
    pb::ObjData first = s.pick(info.logid());
    EXPECT_EQ(first.id(), 1);
    EXPECT_EQ(first.num(), 10);
    EXPECT_TRUE(first.flag());
    EXPECT_TRUE(s.pushes.empty());
    pb::ObjData second = s.pick(info.logid());
    EXPECT_EQ(second.id(), 2);
    EXPECT_EQ(second.num(), 20);
    ASSERT_EQ(s.pushes.size(), 1u);
    pb::PlayerStatus status;
    ASSERT_TRUE(protocol::parsePartial(status, s.pushes[0].obj()));
    EXPECT_EQ(status.chargegem(), 40);
    pb::ObjData last = s.pick(info.logid());
    EXPECT_EQ(last.id(), 0);
    EXPECT_FALSE(last.flag());
    s.pick(info.logid(), standin::kCodeBadRequest);
}

// A paid pick the gems do not cover is refused and leaves the gems and the cards as they were.
TEST(ServerBattle, APickBeyondTheGemsIsRefused) {
    Session s("mac-battle-poor");
    const pb::FightInfo info = s.start(102);
    ASSERT_EQ(info.randombox_size(), 2);
    EXPECT_EQ(info.fightmap_size(), 2);
    // The chapter opens and closes with its stories.
    EXPECT_EQ(info.fightmap(0).storystart(), "story_102_start.m2");
    EXPECT_FALSE(info.fightmap(0).has_storyend());
    EXPECT_EQ(info.fightmap(1).storyend(), "story_102_end.m2");
    s.running.server.state().updateRole("device/mac-battle-poor",
                                        [](standin::world::Role& role) { role.status.set_chargegem(5); });
    s.pick(info.logid());
    s.pick(info.logid(), standin::kCodeBadRequest);
    EXPECT_EQ(s.running.server.state().role("device/mac-battle-poor")->status.chargegem(), 5);
    s.running.server.state().updateRole("device/mac-battle-poor",
                                        [](standin::world::Role& role) { role.status.set_chargegem(10); });
    const pb::ObjData last = s.pick(info.logid());
    EXPECT_FALSE(last.flag());
}

// What the chapter list says a fight costs is what two fights take, pushed before each start's reply; a fight the
// energy does not cover is refused and opens nothing.
TEST(ServerBattle, EachFightCostsTheEnergyItsChapterNames) {
    Session s("mac-battle-energy");
    pb::ChapterInfo chapter;
    ASSERT_TRUE(protocol::parsePartial(chapter, s.call(pb::CmdTypeChapterStatus, brightwaterChapter()).obj()));
    ASSERT_TRUE(chapter.has_useenergy());
    const int cost = chapter.useenergy();
    EXPECT_EQ(cost, 2);
    int energy = 60;
    for (int fight = 0; fight < 2; ++fight) {
        const pb::FightInfo info = s.start(101);
        energy -= cost;
        EXPECT_EQ(statusPushed(s.pushes).basicenergy(), energy);
        EXPECT_EQ(s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wonUpload(info, 3))).code(),
                  pb::CODE_SUCCESS);
        EXPECT_EQ(statusPushed(s.pushes).basicenergy(), energy);
    }
    EXPECT_EQ(s.running.server.state().role("device/mac-battle-energy")->status.basicenergy(), 56);

    s.running.server.state().updateRole("device/mac-battle-energy", [](standin::world::Role& role) {
        role.status.set_basicenergy(1);
        role.status.set_extraenergy(0);
    });
    const pb::Result refused = s.call(pb::CmdTypeStartBattle, number(101));
    EXPECT_NE(refused.code(), pb::CODE_SUCCESS);
    EXPECT_EQ(refused.msg(), "Not enough energy");
    const auto role = s.running.server.state().role("device/mac-battle-energy");
    EXPECT_EQ(role->status.basicenergy(), 1);
    EXPECT_FALSE(role->fight.has_value());
}

// The result's exp bar and the town's team bar read the same: a won fight, a handed-in mission and a sweep raise the
// team and its hero by as much, and five fights take both to level 2 with 0 of 200.
TEST(ServerBattle, TheTeamAndItsHeroGainTheSameExperience) {
    Session s("mac-battle-exp");
    const auto agree = [&](const pb::PlayerStatus& team, const pb::PlayerCharacterInfo& hero, const char* after) {
        EXPECT_EQ(team.teamexp(), hero.exp()) << after;
        EXPECT_EQ(team.nextlevelreqexp(), hero.nextlevelreqexp()) << after;
        EXPECT_EQ(team.level(), hero.level()) << after;
    };
    pb::FightItem item;
    pb::FightInfo info = s.start(101);
    ASSERT_TRUE(protocol::parsePartial(
        item, s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wonUpload(info, 3))).obj()));
    ASSERT_EQ(item.characterstatus().infos_size(), 1);
    EXPECT_EQ(item.exp(), item.teamexp());
    EXPECT_EQ(statusPushed(s.pushes).teamexp(), 20);
    agree(statusPushed(s.pushes), item.characterstatus().infos(0), "a fight");

    // The wolf mission pays 50 team exp; the hero's record follows the status.
    s.call(pb::CmdTypeReceiveMission, number(1));
    ASSERT_EQ(s.call(pb::CmdTypeCompleteMission, number(1)).code(), pb::CODE_SUCCESS);
    ASSERT_EQ(s.pushes.size(), 2u);
    pb::PlayerCharacterStatus heroes;
    ASSERT_EQ(s.pushes[1].cmd(), pb::CmdTypePlayerCharacterStatus);
    ASSERT_TRUE(protocol::parsePartial(heroes, s.pushes[1].obj()));
    ASSERT_EQ(heroes.infos_size(), 1);
    EXPECT_EQ(heroes.troopstatus_size(), 3);
    EXPECT_EQ(statusPushed(s.pushes).teamexp(), 70);
    agree(statusPushed(s.pushes), heroes.infos(0), "a mission");

    // A swept round of Meadow Path: 10 more.
    ASSERT_EQ(s.call(pb::CmdTypeFastBattleOnTimer, sweepOf(101)).code(), pb::CODE_SUCCESS);
    ASSERT_EQ(s.pushes.size(), 2u);
    ASSERT_TRUE(protocol::parsePartial(heroes, s.pushes[1].obj()));
    EXPECT_EQ(statusPushed(s.pushes).teamexp(), 80);
    agree(statusPushed(s.pushes), heroes.infos(0), "a sweep");

    // One fight more reaches the first level's 100.
    info = s.start(101);
    ASSERT_TRUE(protocol::parsePartial(
        item, s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wonUpload(info, 3))).obj()));
    const pb::PlayerStatus team = statusPushed(s.pushes);
    EXPECT_EQ(team.level(), 2);
    EXPECT_EQ(team.teamexp(), 0);
    EXPECT_EQ(team.nextlevelreqexp(), 200);
    EXPECT_EQ(team.maxcharacterlevel(), 2);
    agree(team, item.characterstatus().infos(0), "a level");
}

// Each level a hero reaches raises his attributes (3 attack, 2 defence, 2 skill attack, 1 skill defence, 20 hit points)
// and his combat power by the ten points they count for: the sample hero's 100 is 110 at level 2, reached by five won
// fights, and 130 at level 4, two levels and their 600 experience later.
TEST(ServerBattle, EachLevelAHeroReachesRaisesHisAttributesAndPower) {
    Session s("mac-battle-stronger");
    pb::FightItem item;
    for (int fight = 0; fight < 5; ++fight) {
        const pb::FightInfo info = s.start(101);
        ASSERT_TRUE(protocol::parsePartial(
            item, s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wonUpload(info, 3))).obj()));
    }
    ASSERT_EQ(item.characterstatus().infos_size(), 1);
    const pb::PlayerCharacterInfo& hero = item.characterstatus().infos(0);
    EXPECT_EQ(hero.level(), 2);
    EXPECT_EQ(hero.charactervalue(), 110);
    EXPECT_EQ(hero.attack(), 23);
    EXPECT_EQ(hero.defense(), 12);
    EXPECT_EQ(hero.attackskill(), 2);
    EXPECT_EQ(hero.defenseskill(), 1);
    EXPECT_EQ(hero.hp(), 220);

    s.running.server.state().updateRole("device/mac-battle-stronger",
                                        [](standin::world::Role& role) { standin::world::gainExp(role, 600); });
    const pb::PlayerCharacterInfo later = s.running.server.state().role("device/mac-battle-stronger")->characters[0];
    EXPECT_EQ(later.level(), 4);
    EXPECT_EQ(later.charactervalue(), 130);
    EXPECT_EQ(later.hp(), 260);
}

// The Ferryman asks for three slimes of Meadow Path: a won fight that killed two leaves it unready, a lost one counts
// nothing, and a won one that killed three readies it for the hand-in.
TEST(ServerBattle, AWonFightReadiesTheDefeatMissionWhoseMonstersItKilled) {
    constexpr int kSlime = 1001;
    constexpr int kOtherMonster = 1002;
    constexpr int kStatusLost = 2;
    Session s("mac-battle-kills");
    s.call(pb::CmdTypeReceiveMission, number(1));
    ASSERT_EQ(s.call(pb::CmdTypeCompleteMission, number(1)).code(), pb::CODE_SUCCESS);
    ASSERT_EQ(s.call(pb::CmdTypeReceiveMission, number(2)).code(), pb::CODE_SUCCESS);
    const struct {
        bool won;
        std::vector<int> killed;
        bool ready;
    } fights[] = {
        {true, {kSlime, kOtherMonster, kSlime}, false},
        {false, {kSlime, kSlime, kSlime}, false},
        {true, {kSlime, kOtherMonster, kSlime, kSlime}, true},
    };
    for (const auto& fight : fights) {
        pb::FightResult upload = wonUpload(s.start(101), 3);
        if (!fight.won) upload.set_status(kStatusLost);
        for (int id : fight.killed) upload.add_monsterid(id);
        ASSERT_EQ(s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(upload)).code(), pb::CODE_SUCCESS);
        EXPECT_EQ(s.call(pb::CmdTypeCompleteMission, number(2)).code() == pb::CODE_SUCCESS, fight.ready)
            << fight.killed.size() << " killed, won " << fight.won;
    }
}

// A new guest has won nothing: the training field is his current section, Meadow Path is locked, and no section can
// be swept. Once the training field is won it stays first, cleared, the first victory paid once, and Meadow Path is
// current, still not to be swept.
TEST(ServerBattle, ANewRoleSweepsOnlyWhatItHasWon) {
    NewRole s("mac-battle-new");
    ASSERT_FALSE(s.sid.empty());
    auto sections = sectionsOf(s.chapter());
    EXPECT_EQ(sections.at(1), std::make_pair(0, 1));
    EXPECT_EQ(sections.at(101), std::make_pair(0, 0));
    for (int section : {1, 101})
        EXPECT_EQ(s.call(pb::CmdTypeFastBattleOnTimer, sweepOf(section)).msg(), "This section cannot be swept yet")
            << section;

    pb::FightItem item;
    for (int firstVictories : {1, 0}) {
        const pb::FightInfo info = s.start(1);
        ASSERT_TRUE(protocol::parsePartial(
            item, s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wonUpload(info, 3))).obj()));
        EXPECT_EQ(item.firstvictoryitem_size(), firstVictories);
    }
    sections = sectionsOf(s.chapter());
    EXPECT_EQ(s.chapter().section(0).sectionid(), 1);
    EXPECT_EQ(sections.at(1), std::make_pair(3, 2));
    EXPECT_EQ(sections.at(101), std::make_pair(0, 1));
    EXPECT_EQ(s.call(pb::CmdTypeFastBattleOnTimer, sweepOf(101)).msg(), "This section cannot be swept yet");
    EXPECT_EQ(s.call(pb::CmdTypeFastBattleOnTimer, sweepOf(1)).code(), pb::CODE_SUCCESS);
}

// "Sell drops at once": a swept round's drops are sold at their price (the red potion's 5 coins) and the round says
// so; without it they land in the bag.
TEST(ServerBattle, ASweepThatSellsItsDropsPaysTheirPriceInsteadOfTheBag) {
    constexpr int kRedPotion = 7001;
    NewRole s("mac-battle-sweep-sell");
    const auto held = [&] {
        pb::BagResult bag;
        EXPECT_TRUE(protocol::parsePartial(bag, s.call(pb::CmdTypePlayerBagShow, servertest::number(0)).obj()));
        int count = 0;
        for (const pb::ObjData& entry : bag.datas())
            if (entry.id() == kRedPotion) count += entry.num();
        return count;
    };
    const pb::FightInfo info = s.start(1);
    ASSERT_EQ(s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wonUpload(info, 3))).code(), pb::CODE_SUCCESS);
    int coins = coinsPushed(s.pushes);
    ASSERT_GE(coins, 0);
    const struct {
        bool sell;
        int potions, coins, sold;
    } cases[] = {{false, 1, 20, 0}, {true, 0, 25, 5}};
    for (const auto& c : cases) {
        const int potions = held();
        pb::PbFastFight sweep;
        ASSERT_TRUE(protocol::parsePartial(sweep, sweepOf(1)));
        sweep.set_sellall(c.sell);
        ASSERT_EQ(s.call(pb::CmdTypeFastBattleOnTimer, protocol::serializePartial(sweep)).code(), pb::CODE_SUCCESS);
        const int after = coinsPushed(s.pushes);
        EXPECT_EQ(after - coins, c.coins) << c.sell;
        coins = after;
        pb::PbFastFightItemList rounds;
        ASSERT_TRUE(protocol::parsePartial(rounds, s.call(pb::CmdTypeFastBattleOnTimerCheck, "").obj()));
        ASSERT_EQ(rounds.fightitemlist_size(), 1);
        const pb::FightItem& round = rounds.fightitemlist(0);
        ASSERT_EQ(round.itemdata_size(), 1) << c.sell;
        EXPECT_EQ(round.itemdata(0).id(), kRedPotion) << c.sell;
        EXPECT_EQ(round.has_sellitemcoin(), c.sell);
        EXPECT_EQ(round.sellitemcoin(), c.sold);
        EXPECT_EQ(held(), potions + c.potions) << c.sell;
    }
}

// A section's first win gives what its information lists beside the red potion, which every win drops: the training
// field a goblin claw, Meadow Path the knight's blade, the Goblin Camp the archer's, the Ember Gate an orc claw; a
// second win gives no first-win item. Both land in the bag.
TEST(ServerBattle, AFirstWinGivesTheItemItsSectionLists) {
    constexpr int kRedPotion = 7001;
    NewRole s("mac-battle-first-clear");
    const auto held = [&](int itemId) {
        pb::BagResult bag;
        EXPECT_TRUE(protocol::parsePartial(bag, s.call(pb::CmdTypePlayerBagShow, servertest::number(0)).obj()));
        int count = 0;
        for (const pb::ObjData& entry : bag.datas())
            if (entry.id() == itemId) count += entry.num();
        return count;
    };
    const struct {
        int section;
        int item;
    } wins[] = {{1, 9003}, {101, 3011}, {102, 3021}, {201, 9007}};
    for (const auto& win : wins) {
        for (bool first : {true, false}) {
            pb::FightItem item;
            const int items = held(win.item), potions = held(kRedPotion);
            const pb::FightInfo info = s.start(win.section);
            ASSERT_TRUE(protocol::parsePartial(
                item, s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wonUpload(info, 3))).obj()));
            ASSERT_EQ(item.itemdata_size(), 1) << win.section;
            EXPECT_EQ(item.itemdata(0).id(), kRedPotion) << win.section;
            ASSERT_EQ(item.firstvictoryitem_size(), first ? 1 : 0) << win.section;
            if (first) {
                EXPECT_EQ(item.firstvictoryitem(0).id(), win.item) << win.section;
                EXPECT_EQ(item.firstvictoryitem(0).num(), 1) << win.section;
            }
            EXPECT_EQ(held(win.item), items + (first ? 1 : 0)) << win.section;
            EXPECT_EQ(held(kRedPotion), potions + 1) << win.section;
        }
    }
}

// The board's mission to win fights in any chapter counts each won chapter fight up to its target, a lost one
// not at all; the town's status and the board's show agree, and the mission done is completed.
TEST(ServerBattle, TheBoardsChapterMissionCountsEachWonFightUpToItsTarget) {
    Session s("mac-battle-board");
    s.running.server.state().updateRole("device/mac-battle-board", [](standin::world::Role& role) {
        role.board.missionType = standin::kBoardChapterWin;
        role.board.missionValue = 3;
        role.board.finishValue = 0;
    });
    const auto board = [&] {
        pb::PbRunningsMissionStatus status;
        EXPECT_TRUE(protocol::parsePartial(status, s.call(pb::CmdTypeRunningShow).obj()));
        return status;
    };
    pb::FightResult lost = wonUpload(s.start(101), 3);
    lost.set_status(-2);
    ASSERT_EQ(s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(lost)).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(board().finishvalue(), 0) << "a lost fight";
    for (int won = 1; won <= 4; ++won) {
        ASSERT_EQ(s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(wonUpload(s.start(101), 3))).code(),
                  pb::CODE_SUCCESS);
        EXPECT_EQ(statusPushed(s.pushes).runningsmissionfinish(), std::min(won, 3)) << won << " won";
        EXPECT_EQ(board().finishvalue(), std::min(won, 3)) << won << " won";
    }
    pb::PbBooleanArg plain;
    plain.set_flag(false);
    const pb::Result done = s.call(pb::CmdTypeRunningReward, protocol::serializePartial(plain));
    EXPECT_EQ(done.code(), pb::CODE_SUCCESS) << done.msg();
    EXPECT_EQ(board().missiontype(), 0);
}

}  // namespace
