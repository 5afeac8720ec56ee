#include <gtest/gtest.h>

#include <algorithm>

#include "SampleCities.h"
#include "handlers/ChapterHandlers.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"

namespace {

using servertest::RunningServer;
using servertest::ServerTestClient;

std::string cityRequest(int cityId) {
    pb::NumCmdObj request;
    request.set_numvalue(cityId);
    return protocol::serializePartial(request);
}

// A logged-in session of the sample role.
std::string login(ServerTestClient& client) {
    pb::User user;
    user.set_clienttype(pb::CLIENT_TYPE_ANDROID);
    user.set_deviceid("unknown udid");
    user.set_thirdparty(1);
    user.set_macaddress("02:00:00:00:00:44");
    user.set_network(1);
    const std::optional<pb::Result> reply = client.call(pb::CmdTypeLogin, 1, protocol::serializePartial(user));
    pb::User answer;
    EXPECT_TRUE(reply && protocol::parsePartial(answer, reply->obj()));
    return answer.sid();
}

TEST(ServerTownCity, TheCityNamesItsFileAndTheMissionStatesAndBecomesTheLastCity) {
    RunningServer running;
    ServerTestClient client(running.server.tcpPort());
    const std::string sid = login(client);
    const std::optional<pb::Result> reply = client.call(pb::CmdTypeOpenCity, 2, cityRequest(10002), sid);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->code(), pb::CODE_SUCCESS);
    pb::PbPlayerCityInfo info;
    ASSERT_TRUE(protocol::parsePartial(info, reply->obj()));
    EXPECT_EQ(info.cityid(), 10002);
    EXPECT_EQ(info.cityfilename(), "city_10002");
    // A new player may take the first mission and knows no other.
    ASSERT_EQ(info.mission_size(), 1);
    EXPECT_EQ(info.mission(0).missionid(), 1);
    EXPECT_EQ(info.mission(0).status(), 0);
    EXPECT_EQ(running.server.state().role("device/02:00:00:00:00:44")->status.lastcityid(), 10002);

    // A mission that can only be received is no received mission.
    const std::optional<pb::Result> missions = client.call(pb::CmdTypePlayerMissionList, 3, {}, sid);
    ASSERT_TRUE(missions);
    ASSERT_EQ(missions->code(), pb::CODE_SUCCESS);
    pb::PbMissionList list;
    ASSERT_TRUE(protocol::parsePartial(list, missions->obj()));
    EXPECT_EQ(list.mission_size(), 0);
}

TEST(ServerTownCity, ReceivedMissionsComeWithTheirStateAndUnknownTownsAreRefused) {
    RunningServer running;
    ServerTestClient client(running.server.tcpPort());
    const std::string sid = login(client);
    running.server.state().updateRole("device/02:00:00:00:00:44", [](standin::world::Role& role) {
        role.missionStates[samplecities::kWolfAtTheMill] = samplecities::kReadyToHandIn;
        role.missionStates[samplecities::kTheFerryman] = samplecities::kReceived;
    });
    pb::PbMissionList list;
    ASSERT_TRUE(protocol::parsePartial(list, client.call(pb::CmdTypePlayerMissionList, 2, {}, sid)->obj()));
    ASSERT_EQ(list.mission_size(), 2);
    EXPECT_EQ(list.mission(0).id(), 1);
    EXPECT_EQ(list.mission(0).status(), 2);
    EXPECT_EQ(list.mission(0).arrivenpc(), samplecities::kMaraTheSmith);
    EXPECT_EQ(list.mission(1).status(), 1);

    // The union's hall opens only through the union, the boss towns only through their bosses.
    for (int city : {0, 1, 10003, 10004, 10005, 10009}) {
        const std::optional<pb::Result> refused = client.call(pb::CmdTypeOpenCity, 3, cityRequest(city), sid);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->code(), standin::kCodeBadRequest) << city;
    }
    EXPECT_EQ(client.call(pb::CmdTypeOpenCity, 4, {}, sid)->code(), standin::kCodeBadRequest);
    EXPECT_EQ(client.call(pb::CmdTypeOpenCity, 5, cityRequest(10001))->code(), pb::CODE_AUTH_FAILED);
    EXPECT_EQ(running.server.state().role("device/02:00:00:00:00:44")->status.lastcityid(), 10001);
}

TEST(ServerTownCity, TheSampleUnionOpensItsHallWithItsBuildings) {
    RunningServer running;
    ServerTestClient client(running.server.tcpPort());
    const std::string sid = login(client);
    const std::optional<pb::Result> reply =
        client.call(pb::CmdTypeOpenUnion, 2, cityRequest(samplecities::kSampleUnionId), sid);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->code(), pb::CODE_SUCCESS);
    pb::PbUnionCity city;
    ASSERT_TRUE(protocol::parsePartial(city, reply->obj()));
    EXPECT_EQ(city.unionid(), 1);
    EXPECT_EQ(city.unionname(), "Lanternguard");
    EXPECT_EQ(city.membertype(), 0) << "a visitor has no standing in the sample union";
    EXPECT_EQ(city.playercityinfo().cityid(), 10003);
    EXPECT_EQ(city.playercityinfo().cityfilename(), "city_10003");
    ASSERT_EQ(city.building_size(), 5) << "the hall, the warehouse, the tower, the training house, the check-in";
    EXPECT_EQ(city.building(0).level(), 2);
    // The hall is no town to log in to: the last city stays the one the player came from, which the next login
    // opens again.
    EXPECT_EQ(running.server.state().role("device/02:00:00:00:00:44")->status.lastcityid(), 10001);
    const std::optional<pb::Result> again = client.call(pb::CmdTypeOpenCity, 3, cityRequest(10001), sid);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code(), pb::CODE_SUCCESS);
    EXPECT_EQ(client.call(pb::CmdTypeOpenUnion, 4, cityRequest(2), sid)->code(), standin::kCodeBadRequest);
}

// The city file agrees with the map the towns are drawn on: every NPC stands inside it, the born point on open
// ground, and every mission is in the files of the towns it is received and handed in.
TEST(ServerTownCity, TheSampleCitiesHoldTheirNpcsAndMissions) {
    for (int id : samplecities::cityIds()) {
        const pb::PbCity city = samplecities::city(id);
        EXPECT_EQ(city.id(), id);
        EXPECT_EQ(static_cast<int>(city.crossdata().size()), (city.col() * city.row() + 7) / 8);
        for (const pb::PbNpcInfo& npc : city.npcs()) {
            EXPECT_TRUE(samplecities::canCross(id, npc.gx(), npc.gy())) << npc.name();
        }
    }
    for (const pb::PbMissionData& mission : samplecities::missions()) {
        for (int town : {mission.local(), mission.arrive()}) {
            const pb::PbCity city = samplecities::city(town);
            bool found = false;
            for (const pb::PbMissionData& m : city.missions()) found = found || m.id() == mission.id();
            EXPECT_TRUE(found) << mission.id() << " in " << town;
        }
    }
    EXPECT_EQ(samplecities::city(10009).id(), 0);
    EXPECT_TRUE(samplecities::canCross(10001, 14, 11)) << "Brightwater's lane runs clear to its east end";
    EXPECT_FALSE(samplecities::canCross(10001, 14, 12));
    EXPECT_FALSE(samplecities::canCross(10001, 32, 10));
}

// Every chapter the server serves has its way in: the town's chapter guide (NPC kind 5) opens its normal chapter, the
// instance guide (kind 6) its instance chapter. Emberhold's Golem Forge had no guide, so no screen reached it.
TEST(ServerTownCity, EveryChapterOfATownHasItsGuideInThatTown) {
    constexpr int kNormal = 1;
    constexpr int kChapterGuide = 5, kInstanceGuide = 6;
    for (const standin::SampleSection& section : standin::sampleSections()) {
        const pb::PbCity city = samplecities::city(section.cityId);
        const int guide = section.kind == kNormal ? kChapterGuide : kInstanceGuide;
        EXPECT_TRUE(std::any_of(city.npcs().begin(), city.npcs().end(),
                                [&](const pb::PbNpcInfo& npc) { return npc.type() == guide; }))
            << section.name << " in " << section.cityId;
    }
}

// A boss town's picture paints its sky down to map y 384 (the tiles of its third picture row, 128 to 384): no one walks
// on it. The ground below, from 384 to the last row's wall, is open.
TEST(ServerTownCity, TheBossTownsSkyIsWallAndTheGroundBelowItOpen) {
    constexpr int kSkyFoot = 384;
    for (int id : {samplecities::kFrostfell, samplecities::kWarlordKeep}) {
        const pb::PbCity city = samplecities::city(id);
        for (int row = 0; row < city.row() - 1; ++row) {
            for (int column = 0; column < city.col(); ++column) {
                const bool sky = (row + 1) * samplecities::kTileSize <= kSkyFoot;
                EXPECT_EQ(samplecities::canCross(id, column, row), !sky) << id << ": " << column << "," << row;
            }
        }
    }
}

// The mission dialog shows the NPC's words on the NPC's side and the player's on his own: every line of a sample
// conversation is an NPC's, and what the player says is the reply beside it.
TEST(ServerTownCity, TheSampleConversationsGiveThePlayersWordsToHisSide) {
    for (int id : samplecities::cityIds()) {
        const pb::PbCity city = samplecities::city(id);
        for (const pb::PbDialogInfo& line : city.dialogs()) {
            EXPECT_NE(line.speaker(), 0) << line.id() << ": " << line.dialog();
        }
    }
    const pb::PbCity brightwater = samplecities::city(10001);
    const auto greeting = std::find_if(brightwater.dialogs().begin(), brightwater.dialogs().end(),
                                       [](const pb::PbDialogInfo& line) { return line.id() == 10001; });
    ASSERT_NE(greeting, brightwater.dialogs().end());
    EXPECT_EQ(greeting->dialog(), "Welcome to Brightwater, traveller! I am Bram, the elder here.");
    EXPECT_EQ(greeting->dialog2(), "The road was long. Is there work for me?");
}

}  // namespace
