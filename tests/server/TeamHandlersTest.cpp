/*
 * Sends team changes and place unlocks through a logged-in session and checks the server's
 * refusals by their exact text. The unlock test also reaches into the server's state, to set the
 * role's level and coins before a request and to read the coins after it.
 */
#include <gtest/gtest.h>

#include "handlers/TeamHandlers.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"

namespace {

using servertest::Session;

// The role's own hero, the only one a new role has.
constexpr int kHero = 0;

// Places are filled in the order given, and -1 stands for an empty one, since 0 is a character
// here.
std::string team(std::initializer_list<int> fights, std::initializer_list<int> reserves) {
    pb::CharacterStatus status;
    for (int job : fights) status.add_fights(job);
    for (int job : reserves) status.add_reserve(job);
    return protocol::serializePartial(status);
}

TEST(ServerTeam, ATeamOfTheRolesCharactersInOpenPlacesIsTakenAndOthersAreRefused) {
    Session session;
    ASSERT_FALSE(session.sid.empty());
    struct Case {
        std::string team;
        const char* refusal;
    };
    // Each team breaks one rule: character 5 is not the role's, the hero is both fighter and
    // reserve, he stands in the second place, or nobody fights. The last text is no message at
    // all, as its first varint never ends.
    const Case cases[] = {
        {team({5, -1, -1}, {-1, -1, -1}), "No such character"},
        {team({kHero, -1, -1}, {kHero, -1, -1}), "A character stands in the team twice"},
        {team({-1, kHero, -1}, {-1, -1, -1}), "This place of the team is still locked"},
        {team({-1, -1, -1}, {-1, -1, -1}), "The team needs at least one fighter"},
        {"\xff\xff", "bad team"},
    };
    for (const Case& c : cases) {
        const pb::Result reply = session.call(pb::CmdTypeTeamChange, c.team);
        EXPECT_EQ(reply.code(), standin::kCodeBadRequest) << c.refusal;
        EXPECT_EQ(reply.msg(), c.refusal);
    }
    const pb::Result taken = session.call(pb::CmdTypeTeamChange, team({kHero, -1, -1}, {-1, -1, -1}));
    EXPECT_EQ(taken.code(), pb::CODE_SUCCESS);
}

}  // namespace

namespace {

// A reserve place opens at its unlock rule's team level for the coins its unlock question names (the first one 8000
// at level 12): below the level, or short of the coins, it is refused and nothing is taken.
TEST(ServerTeam, AReservePlaceOpensAtItsRulesLevelForItsCoins) {
    constexpr int kFirstReserve = 4;
    Session session("mac-team-reserve");
    // Read from the server's state rather than from a reply, under the account the session's login
    // made: "device/" and the MAC address.
    const auto coins = [&] { return session.running.server.state().role("device/mac-team-reserve")->status.coin(); };
    const auto unlock = [&] {
        pb::ObjData asked;
        asked.set_id(3);
        asked.set_index(kFirstReserve);
        return session.call(pb::CmdTypeUnlockRes, protocol::serializePartial(asked));
    };
    // Sets both values each time, so no step depends on what the one before left.
    const auto set = [&](int level, int coinsHeld) {
        session.running.server.state().updateRole("device/mac-team-reserve", [&](standin::world::Role& role) {
            role.status.set_level(level);
            role.status.set_coin(coinsHeld);
        });
    };
    set(11, 9000);
    // The 9000 coins would cover the price of 8000, so the level alone can be the reason.
    EXPECT_EQ(unlock().msg(), "Opens at team level 12");
    set(12, 7999);
    // Now the level is just enough and a single coin is missing.
    EXPECT_EQ(unlock().msg(), "Not enough coins");
    EXPECT_EQ(coins(), 7999);
    set(12, 9000);
    ASSERT_EQ(unlock().code(), pb::CODE_SUCCESS);
    // 9000 less the price of 8000.
    EXPECT_EQ(coins(), 1000);
}

}  // namespace
