#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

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

// The weekend feast's statuses (0 not yet there, 2 to claim, 3 taken) of the Saturday and the Sunday treat.
std::pair<int, int> feast(Session& session) {
    const pb::Result result = session.call(pb::CmdTypePromotionList, servertest::number(501));
    EXPECT_EQ(result.code(), pb::CODE_SUCCESS) << result.msg();
    pb::PbPromotionData data;
    EXPECT_TRUE(protocol::parsePartial(data, result.obj()));
    if (data.rewardlist_size() != 2) {
        ADD_FAILURE() << "the feast has " << data.rewardlist_size() << " treats";
        return {-1, -1};
    }
    return {data.rewardlist(0).rewardstatus(), data.rewardlist(1).rewardstatus()};
}

std::string treat(int rewardId) {
    pb::ObjData claim;
    claim.set_id(501);
    claim.set_index(rewardId);
    return protocol::serializePartial(claim);
}

// Each weekend treat is there on its own day only: on a Thursday neither, on the Saturday the Saturday treat, which
// once taken stays taken, and on the Sunday the Sunday treat. A claim on another day is refused and pays nothing.
TEST(ServerRewards, AWeekendTreatIsTakenOnItsOwnDayOnly) {
    using std::chrono::year;
    constexpr int kSaturdayTreat = 1, kSundayTreat = 2;
    Session session;
    standin::world::GameState& state = session.running.server.state();
    const auto coins = [&] { return state.role("device/" + std::string(Session::kSampleMac))->status.coin(); };
    const int before = coins();

    state.setToday(year{2026} / 12 / 17);
    EXPECT_EQ(feast(session), (std::pair{0, 0})) << "a Thursday";
    EXPECT_EQ(session.call(pb::CmdTypePromotionDo, treat(kSaturdayTreat)).msg(), "The Saturday treat is not for today");
    EXPECT_EQ(session.call(pb::CmdTypePromotionDo, treat(kSundayTreat)).msg(), "The Sunday treat is not for today");
    EXPECT_EQ(coins(), before);

    state.setToday(year{2026} / 12 / 19);
    EXPECT_EQ(feast(session), (std::pair{2, 0})) << "the Saturday";
    EXPECT_EQ(session.call(pb::CmdTypePromotionDo, treat(kSundayTreat)).msg(), "The Sunday treat is not for today");
    EXPECT_EQ(session.call(pb::CmdTypePromotionDo, treat(kSaturdayTreat)).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(coins(), before + 1000);
    EXPECT_EQ(feast(session), (std::pair{3, 0}));

    state.setToday(year{2026} / 12 / 20);
    EXPECT_EQ(feast(session), (std::pair{3, 2})) << "the Sunday";
    EXPECT_EQ(session.call(pb::CmdTypePromotionDo, treat(kSundayTreat)).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(feast(session), (std::pair{3, 3}));
}

}  // namespace
