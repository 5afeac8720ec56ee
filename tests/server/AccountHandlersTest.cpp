/*
 * Starts a real server inside each test and talks to it over TCP, checking login, registration,
 * sessions and the heartbeat. A request goes out through client.call with a command, a serial, a
 * serialized body and, where needed, a session id; the reply's obj is unpacked by userOf. The
 * session id comes from the answer to a login or registration and has to be passed along with
 * later commands. The server's NewAccounts mode decides whether an unknown account is let in at
 * login or must register first.
 */
#include <gtest/gtest.h>

#include "SampleCities.h"
#include "core/Log.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"

namespace {

using servertest::RunningServer;
using servertest::ServerTestClient;
using NewAccounts = standin::world::GameState::NewAccounts;

// What the game's login sends, with the account given by a MAC address or an outside-account token.
std::string loginUser(const std::string& mac, const std::string& token = {}) {
    pb::User user;
    user.set_clienttype(pb::CLIENT_TYPE_ANDROID);
    // Each login sends this same device id, so only the MAC address or the token can tell two
    // accounts apart.
    user.set_deviceid("unknown udid");
    user.set_thirdparty(1);
    user.set_ua("ua");
    user.set_macaddress(mac);
    user.set_ver("1.0.0");
    user.set_debug(false);
    user.set_network(1);
    // Without a token the field stays unset instead of being sent empty, and the MAC address names
    // the account.
    if (!token.empty()) user.set_thirdpartydata(token);
    return protocol::serializePartial(user);
}

// The gender goes out unchecked, so a test can send a value the server must refuse, such as 2. No
// token is set: the account is the device's unless the caller adds one.
std::string registration(const std::string& mac, const std::string& name, int gender) {
    pb::User user;
    user.set_clienttype(pb::CLIENT_TYPE_ANDROID);
    user.set_deviceid("unkown udid");
    user.set_name(name);
    user.set_gender(gender);
    user.set_thirdparty(1);
    user.set_macaddress(mac);
    user.set_network(1);
    return protocol::serializePartial(user);
}

// A failed parse is recorded with EXPECT because gtest's ASSERT macros need a function returning
// void. The test then goes on with whatever fields were read.
pb::User userOf(const pb::Result& result) {
    pb::User user;
    EXPECT_TRUE(protocol::parsePartial(user, result.obj()));
    return user;
}

TEST(ServerLogin, AnswersTheSampleRoleWithASessionAndEchoesTheSerial) {
    RunningServer running;
    ServerTestClient client(running.server.tcpPort());
    const std::optional<pb::Result> reply = client.call(pb::CmdTypeLogin, 7, loginUser("02:00:00:00:00:01"));
    ASSERT_TRUE(reply);
    // Plain numbers instead of enum names pin what travels over the wire: a renumbered enum would
    // still compile but fail here.
    EXPECT_EQ(reply->cmd(), 1001);
    EXPECT_EQ(reply->code(), 1000);
    EXPECT_EQ(reply->seqid(), 7);
    const pb::User user = userOf(*reply);
    EXPECT_EQ(user.sid().size(), 32u);
    EXPECT_EQ(user.name(), "Aster");
    EXPECT_EQ(user.gender(), 0);
    EXPECT_EQ(user.thirdparty(), 1);
    ASSERT_TRUE(user.has_playstatus());
    // IsInitialized is true only when all required fields are set, nested messages included; on
    // failure the error string names the missing ones.
    EXPECT_TRUE(user.playstatus().IsInitialized()) << user.playstatus().InitializationErrorString();
    EXPECT_EQ(user.playstatus().playerid(), 10001);
    EXPECT_EQ(user.playstatus().level(), 1);
    ASSERT_EQ(user.defaultcityid_size(), 1);
    // The number equals the player id above, but here it is a city's.
    EXPECT_EQ(user.defaultcityid(0), 10001);
    EXPECT_EQ(user.playstatus().lastcityid(), 10001);
    EXPECT_FALSE(user.accountid().empty());
}

// A role stored with the union's hall as its last city logs in to his home town, which the city request opens.
TEST(ServerLogin, ARoleLastInTheUnionsHallLogsInToHisHomeTown) {
    RunningServer running;
    ServerTestClient client(running.server.tcpPort());
    ASSERT_EQ(client.call(pb::CmdTypeLogin, 1, loginUser("02:00:00:00:00:01"))->code(), 1000);
    // The role is changed directly in the server's state, under the account's key: "device/"
    // followed by the MAC address for a login without a token. The login above comes first so that
    // the account has a role to change.
    running.server.state().updateRole("device/02:00:00:00:00:01", [](standin::world::Role& role) {
        role.status.set_lastcityid(samplecities::kLanternHall);
    });
    const pb::User again = userOf(*client.call(pb::CmdTypeLogin, 2, loginUser("02:00:00:00:00:01")));
    EXPECT_EQ(again.playstatus().lastcityid(), 10001);
}

TEST(ServerLogin, SameAccountKeepsItsRoleAndANewLoginEndsTheOldSession) {
    RunningServer running;
    ServerTestClient client(running.server.tcpPort());
    const pb::User first = userOf(*client.call(pb::CmdTypeLogin, 1, loginUser("mac-a", "token-1")));
    // The token names the account; another device with the same token is the same player.
    const pb::User again = userOf(*client.call(pb::CmdTypeLogin, 2, loginUser("mac-b", "token-1")));
    // The first login's MAC address with another token gives another player, so the token outranks
    // the address.
    const pb::User other = userOf(*client.call(pb::CmdTypeLogin, 3, loginUser("mac-a", "token-2")));
    EXPECT_EQ(again.playstatus().playerid(), first.playstatus().playerid());
    EXPECT_NE(other.playstatus().playerid(), first.playstatus().playerid());
    EXPECT_NE(again.sid(), first.sid());
    // The second login of token-1 ended the first session. The third login belongs to another
    // account and must leave the second session working, which the next check shows.
    EXPECT_EQ(client.call(pb::CmdTypePlayerCharacterStatus, 4, {}, first.sid())->code(), pb::CODE_AUTH_FAILED);
    EXPECT_EQ(client.call(pb::CmdTypePlayerCharacterStatus, 5, {}, again.sid())->code(), 1000);
}

TEST(ServerLogin, RefusesALoginThatNamesNoAccount) {
    RunningServer running;
    ServerTestClient client(running.server.tcpPort());
    // Three bodies that name nobody: none at all, one with an empty MAC address and no token, and
    // bytes that do not form a message.
    EXPECT_EQ(client.call(pb::CmdTypeLogin, 1)->code(), standin::kCodeBadRequest);
    EXPECT_EQ(client.call(pb::CmdTypeLogin, 2, loginUser(""))->code(), standin::kCodeBadRequest);
    EXPECT_EQ(client.call(pb::CmdTypeLogin, 3, std::string("\xFF\xFF", 2))->code(), standin::kCodeBadRequest);
}

TEST(ServerLogin, TokenNeverReachesTheLog) {
    std::vector<std::string> lines;
    // The sink is set before the server starts, and the inner block destroys the server before the
    // sink is removed, so lines logged at startup and shutdown are searched too.
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    {
        RunningServer running;
        ServerTestClient client(running.server.tcpPort());
        EXPECT_EQ(client.call(pb::CmdTypeLogin, 1, loginUser("mac", "secret-token-value"))->code(), 1000);
    }
    // The sink holds a reference to the local vector, so it must be gone before the test returns;
    // a later log line would write to a destroyed object.
    engine::setLogSink({});
    for (const std::string& line : lines) EXPECT_EQ(line.find("secret-token-value"), std::string::npos) << line;
}

TEST(ServerRegistration, UnknownAccountRegistersThenLogsInAsItsRole) {
    RunningServer running(NewAccounts::MustRegister);
    ServerTestClient client(running.server.tcpPort());
    // In this mode a login does not create a role: the reply carries a code of its own and no
    // user.
    const std::optional<pb::Result> refused = client.call(pb::CmdTypeLogin, 1, loginUser("mac-r"));
    EXPECT_EQ(refused->code(), pb::CODE_ROLE_NOT_CREATED);
    EXPECT_FALSE(refused->has_obj());

    const std::optional<pb::Result> made = client.call(pb::CmdTypeRegisterUser, 2, registration("mac-r", "Mira", 1));
    ASSERT_EQ(made->code(), 1000);
    const pb::User registered = userOf(*made);
    EXPECT_EQ(registered.name(), "Mira");
    EXPECT_EQ(registered.gender(), 1);
    EXPECT_EQ(registered.sid().size(), 32u);

    // The same player id shows that the login found the registered role and did not make a second
    // one. Registration had already opened a session itself, as its 32-character id shows.
    const pb::User login = userOf(*client.call(pb::CmdTypeLogin, 3, loginUser("mac-r")));
    EXPECT_EQ(login.name(), "Mira");
    EXPECT_EQ(login.playstatus().playerid(), registered.playstatus().playerid());
}

// The title's "continue" logs in by the device alone: a device whose guest check made a guest plays that guest's role.
TEST(ServerRegistration, TheDeviceAloneLogsInAsTheGuestItRegistered) {
    RunningServer running(NewAccounts::MustRegister);
    ServerTestClient client(running.server.tcpPort());
    // The guest is made directly through the server's accounts, and the returned value is then
    // sent as the outside-account token of the registration.
    const std::string guest = running.server.accounts().guestForDevice("mac-g");
    pb::User asGuest;
    ASSERT_TRUE(protocol::parsePartial(asGuest, registration("mac-g", "Brook", 0)));
    asGuest.set_thirdparty(4);
    asGuest.set_thirdpartydata(guest);
    const pb::User registered = userOf(*client.call(pb::CmdTypeRegisterUser, 1, protocol::serializePartial(asGuest)));
    // This login carries the MAC address and no token, so the server has to find the guest through
    // the device. The last check uses a device without a guest, which must still be refused.
    const std::optional<pb::Result> resumed = client.call(pb::CmdTypeLogin, 2, loginUser("mac-g"));
    ASSERT_EQ(resumed->code(), 1000);
    EXPECT_EQ(userOf(*resumed).name(), "Brook");
    EXPECT_EQ(userOf(*resumed).playstatus().playerid(), registered.playstatus().playerid());
    EXPECT_EQ(client.call(pb::CmdTypeLogin, 3, loginUser("mac-other"))->code(), pb::CODE_ROLE_NOT_CREATED);
}

// A name is taken by another role and by the town's other players, whom the new player meets in the town, the chat
// and the friend list.
TEST(ServerRegistration, RefusesBadTakenAndSecondRoles) {
    RunningServer running(NewAccounts::MustRegister);
    ServerTestClient client(running.server.tcpPort());
    // The first two cases rest on this role: mac-1 already has one, and the name Mira is taken.
    ASSERT_EQ(client.call(pb::CmdTypeRegisterUser, 1, registration("mac-1", "Mira", 0))->code(), 1000);
    struct Case {
        const char* what;
        std::string mac;
        std::string name;
        int gender;
        int code;
    };
    // The accepted case must stay last. It gives mac-2 a role, after which the refusals above it
    // would come back as an account already registered instead of for their own reasons. It also
    // marks the limit: 24 bytes pass and 25 do not.
    const Case cases[] = {
        {"second role of an account", "mac-1", "Other", 0, standin::kCodeAlreadyRegistered},
        {"name of another role", "mac-2", "Mira", 0, standin::kCodeNameRefused},
        {"name of a walker of the town", "mac-2", "Wren", 1, standin::kCodeNameRefused},
        {"name of the tutorial's friend", "mac-2", "Elder Bram", 0, standin::kCodeNameRefused},
        {"empty name", "mac-2", "", 0, standin::kCodeNameRefused},
        {"25 bytes", "mac-2", std::string(25, 'n'), 0, standin::kCodeNameRefused},
        {"control character", "mac-2", "Mi\nra", 0, standin::kCodeNameRefused},
        {"gender 2", "mac-2", "Tova", 2, standin::kCodeNameRefused},
        {"no account", "", "Tova", 0, standin::kCodeBadRequest},
        {"24 bytes", "mac-2", std::string(24, 'n'), 1, 1000},
    };
    // Serial 1 went to the registration above.
    int seq = 2;
    for (const Case& c : cases) {
        EXPECT_EQ(client.call(pb::CmdTypeRegisterUser, seq++, registration(c.mac, c.name, c.gender))->code(), c.code)
            << c.what;
    }
}

TEST(ServerSession, CharacterListNeedsASessionAndLogoutEndsIt) {
    RunningServer running;
    ServerTestClient client(running.server.tcpPort());
    EXPECT_EQ(client.call(pb::CmdTypePlayerCharacterStatus, 1)->code(), pb::CODE_AUTH_FAILED);
    // This id has the length of a real one but was never issued, so the refusal cannot come from
    // the length.
    EXPECT_EQ(client.call(pb::CmdTypePlayerCharacterStatus, 2, {}, std::string(32, 'a'))->code(), pb::CODE_AUTH_FAILED);
    const std::string sid = userOf(*client.call(pb::CmdTypeLogin, 3, loginUser("mac-s"))).sid();

    const std::optional<pb::Result> list = client.call(pb::CmdTypePlayerCharacterStatus, 4, {}, sid);
    ASSERT_EQ(list->code(), 1000);
    pb::PlayerCharacterStatus status;
    ASSERT_TRUE(protocol::parsePartial(status, list->obj()));
    ASSERT_EQ(status.infos_size(), 1);
    EXPECT_TRUE(status.infos(0).IsInitialized()) << status.infos(0).InitializationErrorString();
    // The list of a new role holds one character, and its id is 0, so 0 is a valid id here and
    // does not mean nobody.
    EXPECT_EQ(status.infos(0).characherid(), 0) << "the role's own hero";
    ASSERT_EQ(status.troopstatus_size(), 3);
    EXPECT_TRUE(status.troopstatus(0));
    EXPECT_FALSE(status.troopstatus(1));

    EXPECT_EQ(client.call(pb::CmdTypeLogout, 5, {}, sid)->code(), 1000);
    // The id that worked before the logout is now refused, so the session ended on the server and
    // not just in the client.
    EXPECT_EQ(client.call(pb::CmdTypePlayerCharacterStatus, 6, {}, sid)->code(), pb::CODE_AUTH_FAILED);
}

// The client keeps sending heartbeats after its session is cleared, so they are answered with or without one.
TEST(ServerSession, HeartbeatIsAnsweredWithAndWithoutASession) {
    RunningServer running;
    ServerTestClient client(running.server.tcpPort());
    EXPECT_EQ(client.call(pb::CmdTypeHeartbeat, 1)->code(), 1000);
    const std::string sid = userOf(*client.call(pb::CmdTypeLogin, 2, loginUser("mac-h"))).sid();
    const std::optional<pb::Result> beat = client.call(pb::CmdTypeHeartbeat, 3, {}, sid);
    EXPECT_EQ(beat->code(), 1000);
    EXPECT_EQ(beat->msg(), "alive");
    EXPECT_EQ(beat->seqid(), 3);
}

}  // namespace
