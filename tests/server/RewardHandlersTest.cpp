#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"

namespace {

using servertest::Session;

constexpr int kOnlineReward = 11;

// The status pushed last.
pb::PlayerStatus pushedStatus(const Session& session) {
    pb::PlayerStatus status;
    EXPECT_FALSE(session.pushes.empty());
    if (!session.pushes.empty()) {
        EXPECT_TRUE(protocol::parsePartial(status, session.pushes.back().obj()));
    }
    return status;
}

pb::PbRefreshRet claimed(Session& session) {
    session.pushes.clear();
    const pb::Result result = session.call(pb::CmdTypeRefreshUse, servertest::number(kOnlineReward));
    EXPECT_EQ(result.code(), pb::CODE_SUCCESS) << result.msg();
    pb::PbRefreshRet ret;
    EXPECT_TRUE(protocol::parsePartial(ret, result.obj()));
    return ret;
}

// The sample's online rewards come at 300, 900 and 1800 seconds: the first is ready when the rewards start, and
// each one taken starts the wait for the next, which runs on the server's clock between looks and visits. The town
// carries the reward waited for, so that entering it leaves the reward shown.
TEST(ServerRewards, TheOnlineRewardsWaitRunsOnTheClockAndGoesWithTheTown) {
    Session session;
    standin::world::GameState& state = session.running.server.state();
    constexpr std::int64_t start = 50'000;
    state.setSeconds(start);
    session.pushes.clear();
    ASSERT_EQ(session.call(pb::CmdTypePromotionList).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(pushedStatus(session).nextolreward(), 300);
    EXPECT_EQ(pushedStatus(session).nextolrewardsecond(), 0);

    EXPECT_EQ(claimed(session).retvalue(), 500) << "500 coins";
    EXPECT_EQ(pushedStatus(session).nextolreward(), 900);
    EXPECT_EQ(pushedStatus(session).nextolrewardsecond(), 600);

    state.setSeconds(start + 250);
    EXPECT_EQ(session.call(pb::CmdTypeRefreshUse, servertest::number(kOnlineReward)).msg(),
              "Stay online a little longer");
    const pb::Result town = session.call(pb::CmdTypeOpenCity, servertest::number(10002));
    ASSERT_EQ(town.code(), pb::CODE_SUCCESS) << town.msg();
    pb::PbPlayerCityInfo info;
    ASSERT_TRUE(protocol::parsePartial(info, town.obj()));
    EXPECT_EQ(info.nextolreward(), 900);
    EXPECT_EQ(info.nextolrewardsecond(), 350);

    state.setSeconds(start + 600);
    EXPECT_EQ(claimed(session).retvalue(), 10) << "10 gems";
    EXPECT_EQ(pushedStatus(session).nextolreward(), 1800);
    EXPECT_EQ(pushedStatus(session).nextolrewardsecond(), 900);
    state.setSeconds(start + 700);
    EXPECT_EQ(state.role("device/" + std::string(Session::kSampleMac))->status.nextolrewardsecond(), 800)
        << "the next login's status";

    state.setSeconds(start + 1500);
    EXPECT_EQ(claimed(session).retvalue(), 2000);
    EXPECT_EQ(pushedStatus(session).nextolreward(), -1) << "none left";
}

}  // namespace
