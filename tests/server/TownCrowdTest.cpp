/*
 * Drives TownCrowd directly, with no server or client in between. Each test builds its own crowd,
 * so its poll count starts afresh. Successive polls take the walkers through their round, and the
 * tests read the positions, absences and chat lines off the answers. The lookups by name and id,
 * the infos and the kept uploads are checked beside that.
 */
#include <gtest/gtest.h>

#include "world/TownCrowd.h"

namespace {

using standin::world::TownCrowd;

TEST(ServerTownCrowd, WalkersGoToAndFroAndTheThirdComesAndGoes) {
    TownCrowd crowd;
    // Poll 1: at the first end, heading for the second; poll 2 the other way round.
    const pb::PbPlayerLocList first = crowd.poll(7);
    // The request time comes back unchanged. It starts at 7 so that it differs from the poll
    // count, which ends at 5 below.
    EXPECT_EQ(first.reqtime(), 7);
    ASSERT_EQ(first.playerloc_size(), TownCrowd::kWalkers);
    const pb::PbPlayerLoc& a = first.playerloc(0);
    EXPECT_EQ(a.nextx() != a.x() || a.nexty() != a.y(), true);
    EXPECT_EQ(a.playerid(), TownCrowd::kFirstWalkerId);
    const pb::PbPlayerLocList second = crowd.poll(8);
    const pb::PbPlayerLoc& back = second.playerloc(0);
    EXPECT_EQ(back.x(), a.nextx());
    EXPECT_EQ(back.nextx(), a.x());
    crowd.poll(9);
    // Poll 4: the third walker leaves with the marker in both points; the others still walk.
    const pb::PbPlayerLocList fourth = crowd.poll(10);
    const pb::PbPlayerLoc& gone = fourth.playerloc(2);
    EXPECT_EQ(gone.x(), -1);
    EXPECT_EQ(gone.nexty(), -1);
    // The one who leaves keeps his entry in the list, so the indices of the others hold; on the
    // fifth poll he is back.
    EXPECT_NE(fourth.playerloc(1).x(), -1);
    EXPECT_NE(crowd.poll(11).playerloc(2).x(), -1);
    EXPECT_EQ(crowd.polls(), 5);
}

TEST(ServerTownCrowd, InfosOnlyForWalkersWithTheirPets) {
    TownCrowd crowd;
    // Id 5 is no walker's and stands between two that are: it is left out without a gap, so the
    // second answer belongs to the third id.
    const pb::PbPlayerInfosList infos = crowd.infos({TownCrowd::kFirstWalkerId, 5, TownCrowd::kFirstWalkerId + 1});
    ASSERT_EQ(infos.playerinfos_size(), 2);
    EXPECT_EQ(infos.playerinfos(0).playername(), "Rowan");
    EXPECT_EQ(infos.playerinfos(0).followmonsterid_size(), 1);
    EXPECT_EQ(infos.playerinfos(1).followmonsterid_size(), 0);
}

TEST(ServerTownCrowd, TheTutorialsFriendIsKnownByNameAndIdButNeverWalks) {
    TownCrowd crowd;
    EXPECT_EQ(TownCrowd::playerNamed("Elder Bram"), TownCrowd::kTutorialFriendId);
    // The walker lookups leave the friend out while the player lookups know him; 0 is the answer
    // for a name not found.
    EXPECT_EQ(TownCrowd::walkerNamed("Elder Bram"), 0);
    EXPECT_EQ(TownCrowd::playerNamed("Wren"), TownCrowd::kFirstWalkerId + 1);
    EXPECT_EQ(TownCrowd::playerNamed("Nobody"), 0);
    EXPECT_TRUE(TownCrowd::isPlayer(TownCrowd::kTutorialFriendId));
    EXPECT_FALSE(TownCrowd::isWalker(TownCrowd::kTutorialFriendId));
    EXPECT_FALSE(TownCrowd::isPlayer(TownCrowd::kFirstWalkerId + TownCrowd::kWalkers));
    const pb::PbPlayerInfosList infos = crowd.infos({TownCrowd::kTutorialFriendId});
    ASSERT_EQ(infos.playerinfos_size(), 1);
    EXPECT_EQ(infos.playerinfos(0).playername(), "Elder Bram");
    EXPECT_EQ(infos.playerinfos(0).playerid(), TownCrowd::kTutorialFriendId);
    const pb::PbPlayerLocList poll = crowd.poll(1);
    for (const pb::PbPlayerLoc& loc : poll.playerloc()) EXPECT_NE(loc.playerid(), TownCrowd::kTutorialFriendId);
}

TEST(ServerTownCrowd, KeepsTheLastUploadOfEachPlayer) {
    TownCrowd crowd;
    pb::PbUploadLoc out;
    EXPECT_FALSE(crowd.lastUpload(3, out));
    pb::PbUploadLoc loc;
    loc.set_x(1);
    loc.set_y(2);
    loc.set_nextx(-1);
    loc.set_nexty(-1);
    crowd.upload(3, loc);
    ASSERT_TRUE(crowd.lastUpload(3, out));
    EXPECT_EQ(out.nextx(), -1);
}

}  // namespace

namespace {

// One line a poll, the walkers in turn; the walker who is away says nothing.
TEST(ServerTownCrowd, WalkersTalkInTheTownChatInTurn) {
    TownCrowd crowd;
    struct Said {
        int poll;
        int sender;  // 0: nobody
        const char* line;
    };
    // Three speakers turn against four lines, so a line passes from walker to walker: the mill
    // wheel is the second's at poll 1 and the third's at poll 5. The third is away at poll 4 too,
    // but that turn is the second's, so a line still comes.
    const Said expected[] = {
        {1, TownCrowd::kFirstWalkerId + 1, "Old Tobin's mill wheel is still stuck."},
        {2, TownCrowd::kFirstWalkerId + 2, "Selling slime jelly, cheap."},
        {3, TownCrowd::kFirstWalkerId, "Emberhold lies east of Brightwater."},
        {4, TownCrowd::kFirstWalkerId + 1, "Anyone for the meadow path?"},
        {5, TownCrowd::kFirstWalkerId + 2, "Old Tobin's mill wheel is still stuck."},
        {6, TownCrowd::kFirstWalkerId, "Selling slime jelly, cheap."},
        {7, TownCrowd::kFirstWalkerId + 1, "Emberhold lies east of Brightwater."},
        {8, 0, ""},  // the third walker's turn, on a poll when he is away
    };
    // The rows must follow one another without gaps: the crowd counts its own polls, and said.poll
    // serves only as request time and failure label.
    for (const Said& said : expected) {
        const pb::PbPlayerLocList list = crowd.poll(said.poll);
        if (said.sender == 0) {
            EXPECT_EQ(list.citychat_size(), 0) << said.poll;
            continue;
        }
        ASSERT_EQ(list.citychat_size(), 1) << said.poll;
        EXPECT_EQ(list.citychat(0).senderid(), said.sender) << said.poll;
        EXPECT_EQ(list.citychat(0).message(), said.line) << said.poll;
        EXPECT_EQ(list.citychat(0).sendtype(), 2) << said.poll;
    }
}

}  // namespace

namespace {

// The sample world speaks English: whatever the walkers say, in the town, to the world or to their union, over a
// round of every channel's lines.
TEST(ServerTownCrowd, WalkersSpeakTheSamplesEnglish) {
    TownCrowd crowd;
    int lines = 0;
    const auto english = [&lines](const auto& said) {
        for (const pb::PbChatMessage& chat : said) {
            ++lines;
            // Space to tilde is printable ASCII. A byte of a multi-byte UTF-8 character fails
            // whether char is signed (below space) or unsigned (above tilde).
            for (const char c : chat.message()) EXPECT_TRUE(c >= ' ' && c <= '~') << chat.message();
        }
    };
    for (int poll = 1; poll <= 30; ++poll) {
        const pb::PbPlayerLocList list = crowd.poll(poll);
        english(list.citychat());
        english(list.worldchat());
        english(list.unionchat());
    }
    // The lambda passes on empty lists, so the count proves that lines were there to check.
    EXPECT_GT(lines, 30);
}

}  // namespace
