#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handlers/RunningsHandlers.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/RunningMissionProto.pb.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"
#include "world/GameState.h"
#include "world/TownCrowd.h"

namespace {

using standin::world::Role;

pb::PbRunningsMissionStatus boardOf(const pb::Result& reply) {
    pb::PbRunningsMissionStatus status;
    EXPECT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
    EXPECT_TRUE(protocol::parsePartial(status, reply.obj()));
    return status;
}

// The scripted dice takes the cat from 17 to 21, 23 and 28, whose rows ask for an equipment level-up (open at team
// level 10), an equipment upgrade (the forge, open at 11) and friends (open at 5). A mission whose system is still
// closed gives way to the chapters' one, which is open from the start.
TEST(ServerBoard, APointsMissionWaitsForItsSystemToOpenAndTheChaptersOneStandsIn) {
    struct Case {
        int level;
        std::vector<int> types;
    };
    for (const Case& c : {Case{4, {7, 7, 7}}, Case{5, {7, 7, 5}}, Case{10, {1, 7, 5}}, Case{11, {1, 3, 5}}}) {
        SCOPED_TRACE(c.level);
        const std::string mac = "mac-board-level-" + std::to_string(c.level);
        servertest::Session s(mac);
        s.running.server.state().updateRole("device/" + mac, [&](Role& role) { role.status.set_level(c.level); });
        std::vector<int> types;
        for (int point : {21, 23, 28}) {
            const pb::PbRunningsMissionStatus status = boardOf(s.call(pb::CmdTypeRunningDice));
            EXPECT_EQ(status.nowpoint(), point);
            types.push_back(status.missiontype());
            ASSERT_EQ(s.call(pb::CmdTypeRunningClean).code(), pb::CODE_SUCCESS);
        }
        EXPECT_EQ(types, c.types);
    }
}

// A chest pays all its toast names: the first throw, from 17 past the chest at 20, adds its heart to the
// revivals along with its energy and gems.
TEST(ServerBoard, AChestPaysItsHeartsWithItsEnergyAndGems) {
    servertest::Session s("mac-board-chest");
    const auto status = [&] {
        pb::PlayerStatus held;
        s.running.server.state().updateRole("device/mac-board-chest", [&](Role& role) { held = role.status; });
        return held;
    };
    const pb::PlayerStatus before = status();
    EXPECT_EQ(boardOf(s.call(pb::CmdTypeRunningDice)).nowpoint(), 21);
    const pb::PlayerStatus after = status();
    EXPECT_EQ(after.revivalnum() - before.revivalnum(), 1);
    EXPECT_EQ(after.basicenergy() - before.basicenergy(), 10);
    EXPECT_EQ(after.chargegem() - before.chargegem(), 5);
}

// The board's mission to make friends counts each new friend, not one who already is, up to its target.
TEST(ServerBoard, TheFriendsMissionCountsEachNewFriend) {
    servertest::Session s("mac-board-friends");
    s.running.server.state().updateRole("device/mac-board-friends", [](Role& role) {
        role.board.missionType = standin::kBoardNewFriend;
        role.board.missionValue = 2;
        role.board.finishValue = 0;
    });
    const auto befriend = [&](int id) {
        pb::ObjData change;
        change.set_id(id);
        change.set_index(2);
        EXPECT_EQ(s.call(pb::CmdTypeChangeFriendStatus, protocol::serializePartial(change)).code(), pb::CODE_SUCCESS);
        return boardOf(s.call(pb::CmdTypeRunningShow)).finishvalue();
    };
    const int first = standin::world::TownCrowd::kFirstWalkerId;
    EXPECT_EQ(befriend(first + 1), 0) << "the sample role's friend already";
    EXPECT_EQ(befriend(first), 1);
    EXPECT_EQ(befriend(first), 1) << "a friend again";
    EXPECT_EQ(befriend(first + 2), 2);
}

}  // namespace
