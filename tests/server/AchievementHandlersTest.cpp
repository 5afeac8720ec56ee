#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/FightSession.h"

namespace {

using fightsession::coinsPushed;
using fightsession::NewRole;
using fightsession::wonUpload;
using servertest::number;

// A new guest's achievements count what he did, from nothing: a lost fight counts neither a victory nor its kills; a
// won fight at the Golem Forge finishes the first victory and, with five golems killed there, the golem hunt, while ten
// victories and the coins to save stay open. The first victory pays once.
TEST(ServerAchievements, ANewGuestsAchievementsCountOnlyWhatHeDid) {
    constexpr int kGolem = 1011, kGolemForge = 202, kStatusLost = 2;
    constexpr int kFirstVictory = 100, kSeasonedFighter = 101, kGolemBreaker = 102, kCryptSweeper = 103,
                  kCoinSaver = 104;
    NewRole s("mac-achievements-new");
    auto list = [&](const pb::Result& reply) {
        EXPECT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
        pb::PbAchievementList achievements;
        EXPECT_TRUE(protocol::parsePartial(achievements, reply.obj()));
        std::map<int, std::pair<int, int>> counted;  // id to count and status
        for (const pb::PbAchievementStatus& a : achievements.achievementstatus())
            counted[a.id()] = {a.count(), a.status()};
        return counted;
    };
    const std::map<int, std::pair<int, int>> fresh = {{kFirstVictory, {0, 0}},
                                                      {kSeasonedFighter, {0, 0}},
                                                      {kGolemBreaker, {0, 0}},
                                                      {kCryptSweeper, {0, 0}},
                                                      {kCoinSaver, {0, 0}}};
    EXPECT_EQ(list(s.call(pb::CmdTypeAchievementList)), fresh);
    EXPECT_EQ(s.call(pb::CmdTypeAchievementReward, number(kFirstVictory)).msg(), "Finish the achievement first");

    int coins = 0;
    for (bool won : {false, true}) {
        pb::FightResult upload = wonUpload(s.start(kGolemForge), 3);
        if (!won) upload.set_status(kStatusLost);
        for (int i = 0; i < 5; ++i) upload.add_monsterid(kGolem);
        ASSERT_EQ(s.call(pb::CmdTypeFinishBattle, protocol::serializePartial(upload)).code(), pb::CODE_SUCCESS);
        coins = coinsPushed(s.pushes);
    }
    const std::map<int, std::pair<int, int>> afterTheForge = {{kFirstVictory, {1, 1}},
                                                              {kSeasonedFighter, {1, 0}},
                                                              {kGolemBreaker, {5, 1}},
                                                              {kCryptSweeper, {0, 0}},
                                                              {kCoinSaver, {0, 0}}};
    EXPECT_EQ(list(s.call(pb::CmdTypeAchievementList)), afterTheForge);

    const std::map<int, std::pair<int, int>> claimed =
        list(s.call(pb::CmdTypeAchievementReward, number(kFirstVictory)));
    EXPECT_EQ(claimed.at(kFirstVictory), std::make_pair(1, 2));
    EXPECT_EQ(coinsPushed(s.pushes), coins + 100);
    EXPECT_EQ(s.call(pb::CmdTypeAchievementReward, number(kFirstVictory)).msg(), "Finish the achievement first");
}

}  // namespace
