/*
 * Drives the arena manager with hand-built server messages and checks both its state and what it
 * queues. A test passes a status to parseFormData, which fills the ranking, rewards, logs,
 * cool-down and team, and then either refreshes the screens or first asks for the player records
 * that are not cached. Requests and screen actions are read back through the fixture's take
 * functions. The cool-down and the team slots live in UserData, so several tests set or read them
 * there.
 */
#include <gtest/gtest.h>

#include "app/action/ActionType.h"
#include "app/startup/GameFlag.h"
#include "modes/arena/ArenaFixture.h"
#include "net/Network.h"
#include "player/ServerPlayerInfo.h"
#include "protocol/DataProto.pb.h"

namespace {

using namespace arenatest;

// Gives each entry an index of ten times its id, so a check can tell the two apart: id 4 carries
// index 40. The flag is set only on flagged entries and stays absent on the others. The team is
// two fighters, 1 and 2, and one reserve, 3.
pb::PbPvpStatus statusWithEntries(const std::vector<std::pair<int, bool>>& entries) {
    pb::PbPvpStatus status;
    for (const auto& [id, flagged] : entries) {
        pb::ObjData* entry = status.add_playerids();
        entry->set_id(id);
        entry->set_index(id * 10);
        if (flagged) entry->set_flag(true);
    }
    status.set_ranknum(42);
    status.set_cdtime(0);
    status.set_challengecount(3);
    status.set_rewardgettime(5);
    status.set_rewardgetcoins(700);
    status.set_rewardgetfaith(20);
    status.mutable_characterstatus()->add_fights(1);
    status.mutable_characterstatus()->add_fights(2);
    status.mutable_characterstatus()->add_reserve(3);
    return status;
}

class ModesArena : public ::testing::Test {
protected:
    ArenaState state;
    ArenaMgr& arena = *ArenaMgr::instance();
};

// A flagged entry goes to the front as it is read and an unflagged one to the back. Reading 1 to 5
// with 2 and 4 flagged therefore ends in 4, 2, 1, 3, 5.
TEST_F(ModesArena, AStatusFillsTheStateWithFlaggedEntriesFirstInReverseOrder) {
    for (int id = 1; id <= 5; ++id) cachePlayer(id, "p" + std::to_string(id));
    cachePlayer(kSelf, "me");
    pb::PbPvpStatus status = statusWithEntries({{1, false}, {2, true}, {3, false}, {4, true}, {5, false}});
    status.set_cdtime(30);
    status.set_lastdayranknum(9);
    status.add_toprankplayerids(3);
    *status.add_playerpvplog() = log(kSelf, 2, true, 1, 2, true);
    *status.add_playerpvplog() = log(4, kSelf, true);
    arena.parseFormData(&status);

    EXPECT_EQ(arena.getRankPlayerIds(), (std::vector<int>{4, 2, 1, 3, 5}));
    EXPECT_EQ(arena.getRank(), 42);
    EXPECT_EQ(arena.getChallengeCount(), 3);
    EXPECT_FLOAT_EQ(arena.getCdTime(), 30.0f);
    EXPECT_EQ(arena.getRewardGetCoins(), 700);
    EXPECT_EQ(arena.getRewardGetFaith(), 20);
    EXPECT_TRUE(arena.hasLastDayRank());
    EXPECT_EQ(arena.getTopRankPlayerIds(), std::vector<int>{3});
    ASSERT_NE(arena.getPlayerRank(4), nullptr);
    EXPECT_EQ(arena.getPlayerRank(4)->index(), 40);
    EXPECT_EQ(arena.getPlayerRank(6), nullptr);
    ASSERT_EQ(arena.getPlayerPvpLog().size(), 2u);
    // Both records are wins for playera. The player is playera in the first and playerb in the
    // second, so true shows that the first record added is the one taken as newest; the second
    // would give false.
    EXPECT_TRUE(arena.getPreBattleResult()) << "the newest record: the player challenged and won";
    // Fighters fill the slots from 0 and reserves start at slot 3, whatever the number of
    // fighters. The single reserve is in slot 3, which leaves slot 4 at kNone.
    EXPECT_EQ(UserData::instance()->getTeamSlot(0), 1);
    EXPECT_EQ(UserData::instance()->getTeamSlot(3), 3);
    EXPECT_EQ(UserData::instance()->getTeamSlot(4), UserData::kNone);

    std::vector<int> listed;
    for (const auto& player : arena.getArenaPlayerInfoList()) listed.push_back(player->playerId);
    EXPECT_EQ(listed, (std::vector<int>{4, 2, 1, 3, 5}));
    // Every record is cached: the screens are asked to refresh at once.
    EXPECT_TRUE(takeQueued().empty());
    EXPECT_EQ(takeActions(), std::vector<int>{ACTION_REFRESH_ARENA});

    arena.clean();
    // A cleaned rank is INT_MAX rather than 0, so it compares as worse than a real rank.
    EXPECT_EQ(arena.getRank(), INT_MAX);
    EXPECT_TRUE(arena.getRankPlayerIds().empty());
    EXPECT_EQ(arena.getPreBattleLog(), nullptr);
    EXPECT_FALSE(arena.getPreBattleResult());
}

// Ids are gathered from the entries (9, 7, 3), the player's log (500, 9), the log of the first
// rank (12, 3) and the top list (12, 7). Dropping duplicates and the cached 7 leaves 3, 9, 12 and
// 500; the player's own record is asked for too, as it is not cached here.
TEST_F(ModesArena, MissingPlayerRecordsAreRequestedOnceEachInAscendingOrder) {
    cachePlayer(7, "known");
    pb::PbPvpStatus status = statusWithEntries({{9, false}, {7, false}, {3, false}});
    *status.add_playerpvplog() = log(kSelf, 9, false);
    *status.add_ranknumonelog() = log(12, 3, true);
    status.add_toprankplayerids(12);
    status.add_toprankplayerids(7);
    arena.parseFormData(&status);

    const std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), pb::CmdTypePlayerInfoList);
    const auto ids = payloadOf<pb::PbNumArray>(sent[0]);
    EXPECT_EQ(std::vector<int>(ids.num().begin(), ids.num().end()), (std::vector<int>{3, 9, 12, kSelf}));
    EXPECT_TRUE(arena.isPlayerInfoPending());
    EXPECT_TRUE(takeActions().empty()) << "the screens wait for the records";

    // Stands for the arrival of the records: it ends the wait and queues the refresh that
    // parseFormData held back. With the wait over, a second call has nothing to release.
    arena.didReceivePlayerInfo();
    EXPECT_EQ(takeActions(), std::vector<int>{ACTION_REFRESH_ARENA});
    arena.didReceivePlayerInfo();
    EXPECT_TRUE(takeActions().empty()) << "a second reply refreshes nothing";
}

TEST_F(ModesArena, ChallengeChecksAndTheChallengeSent) {
    struct Case {
        int cd, count;
        bool pending;
        int expected;
    };
    // The cool-down is checked before the count. A held challenge makes up for a count of 0, but
    // it does not get past a running cool-down, as the last case shows.
    const Case cases[] = {
        {0, 2, false, ArenaMgr::kPkAllowed},    {0, 0, false, ArenaMgr::kPkNoChallengesLeft},
        {0, 0, true, ArenaMgr::kPkAllowed},     {1, 2, false, ArenaMgr::kPkCoolingDown},
        {1, 0, true, ArenaMgr::kPkCoolingDown},
    };
    for (const Case& c : cases) {
        arena.clean();
        pb::PbPvpStatus status = statusWithEntries({});
        status.set_cdtime(c.cd);
        status.set_challengecount(c.count);
        arena.parseFormData(&status);
        if (c.pending) arena.setPendingChallenge(8);
        EXPECT_EQ(arena.checkCanPK(0), c.expected) << c.cd << " " << c.count << " " << c.pending;
        arena.clearPendingChallenge();
    }
    takeActions();
    // The last case leaves a cool-down of 1 and a count of 0. The cool-down is zeroed so that the
    // later checkCanPK reaches the count, and the count of 0 is what makes the next challenge cost
    // gems.
    UserData::instance()->mutableStatus().pvpCdTime = 0;

    // No challenge left: the challenge is paid with gems, and the held challenge is gone once sent.
    arena.setPendingChallenge(8);
    // The six ids are split by position: the first three are sent as fighters, the last three as
    // reserves.
    arena.pk(8, {11, 12, 13, 14, 15, 16});
    const std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), pb::CmdTypeStartPvpBattle);
    const auto enter = payloadOf<pb::PbPvpEnterObj>(sent[0]);
    EXPECT_TRUE(enter.usegem());
    EXPECT_EQ(enter.oplayerid(), 8);
    EXPECT_EQ(std::vector<int>(enter.characterstatus().fights().begin(), enter.characterstatus().fights().end()),
              (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(std::vector<int>(enter.characterstatus().reserve().begin(), enter.characterstatus().reserve().end()),
              (std::vector<int>{14, 15, 16}));
    EXPECT_FALSE(arena.hasPendingChallenge());
    EXPECT_EQ(arena.checkCanPK(0), ArenaMgr::kPkNoChallengesLeft);

    // With challenges left the player's own team goes, without gems.
    arena.addChallengeTimes(1);
    // The statuses above put 1 in slot 0, so a 4 in the request can only come from the slot as it
    // stands when pk is called.
    UserData::instance()->setTeamSlot(0, 4);
    arena.pk(9);
    const auto own = payloadOf<pb::PbPvpEnterObj>(takeQueued().at(0));
    EXPECT_FALSE(own.usegem());
    EXPECT_EQ(own.characterstatus().fights(0), 4);
}

TEST_F(ModesArena, ClearingTheCoolDownOnlyWhenOneRunsAndOnlyWhenSentFromHere) {
    EXPECT_FALSE(arena.requestClearCD());
    EXPECT_FALSE(arena.requestClearCDPrice());
    EXPECT_TRUE(takeQueued().empty());

    // The manager keeps no cool-down of its own here: getCdTime reads this value back from
    // UserData.
    UserData::instance()->mutableStatus().pvpCdTime = 90;
    // A success that was not asked for here leaves the cool-down running.
    arena.didSuccessClearCD();
    EXPECT_FLOAT_EQ(arena.getCdTime(), 90.0f);

    // Asking for the price is not yet asking for the clearing, so nothing is marked as pending.
    EXPECT_TRUE(arena.requestClearCDPrice());
    std::vector<pb::Command> sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), pb::CmdTypeRefreshUseMoney);
    EXPECT_EQ(payloadOf<pb::NumCmdObj>(sent[0]).numvalue(), REFRESH_ARENA_COOLDOWN);
    EXPECT_FALSE(arena.isClearCdPending());

    // With this flag the same call skips the price question and sends the clearing itself, which
    // marks it as pending. That mark is what lets the next success reset the cool-down.
    GameFlag::instance()->set(GameFlag::SKIP_ARENA_CLEAR_CD, true);
    EXPECT_TRUE(arena.requestClearCDPrice());
    // Put back before the next ASSERT, which could leave the test early and keep the flag set for
    // others.
    GameFlag::instance()->set(GameFlag::SKIP_ARENA_CLEAR_CD, false);
    sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), pb::CmdTypeRefreshUse);
    EXPECT_TRUE(arena.isClearCdPending());
    arena.didSuccessClearCD();
    EXPECT_FLOAT_EQ(arena.getCdTime(), 0.0f);
    EXPECT_FALSE(arena.isClearCdPending());
}

TEST_F(ModesArena, TheRewardCountdownTakesAtMostOneSecondPerFrame) {
    pb::PbPvpStatus status = statusWithEntries({});
    status.set_rewardgettime(3);
    // Half a second of an earlier countdown is not carried into the one a new status starts.
    arena.parseFormData(&status);
    arena.update(0.5f);
    arena.parseFormData(&status);
    // Had the earlier 0.5 been kept, 0.5 + 0.6 would pass one second here and show 2. Starting
    // from zero, the first 0.6 changes nothing and the second brings 1.2, which takes one second
    // off.
    arena.update(0.6f);
    EXPECT_EQ(arena.getRewardGetTime(), 3);
    arena.update(0.6f);
    EXPECT_EQ(arena.getRewardGetTime(), 2);
    arena.update(5.0f);
    EXPECT_EQ(arena.getRewardGetTime(), 1);
    arena.update(5.0f);
    EXPECT_EQ(arena.getRewardGetTime(), 0);
    arena.update(5.0f);
    EXPECT_EQ(arena.getRewardGetTime(), 0) << "it stops at 0";
}

// The win field speaks for playera, so it is turned round when the player is playerb. A record
// between two other players counts as no win.
TEST_F(ModesArena, TheLastResultIsReadFromEitherSide) {
    struct Case {
        int a, b;
        bool win, expected;
    };
    for (const Case& c : {Case{kSelf, 2, true, true}, Case{kSelf, 2, false, false}, Case{2, kSelf, false, true},
                          Case{2, kSelf, true, false}, Case{2, 3, true, false}}) {
        arena.clean();
        pb::PbPvpStatus status = statusWithEntries({});
        *status.add_playerpvplog() = log(c.a, c.b, c.win);
        arena.parseFormData(&status);
        EXPECT_EQ(arena.getPreBattleResult(), c.expected) << c.a << " " << c.b << " " << c.win;
    }
}

}  // namespace
