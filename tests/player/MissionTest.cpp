#include <google/protobuf/repeated_field.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "player/mission/MissionData.h"
#include "player/mission/MissionMgr.h"
#include "player/mission/MissionStatus.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"

namespace {

class DataMissions : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    void reset() {
        google::protobuf::RepeatedField<std::int64_t> none;
        mgr.addCompletedMissionID(&none);
        mgr.clean();
        mgr.cleanMissionName();
    }
    MissionMgr& mgr = *MissionMgr::instance();
};

TEST_F(DataMissions, CompletedBitsFollowTheServersWordLayout) {
    mgr.completedMission(65);  // no words yet: word 0 is made empty, word 1 gets bit 0
    EXPECT_EQ(mgr.wordCount(), 2u);
    EXPECT_EQ(mgr.word(0), 0u);
    EXPECT_EQ(mgr.word(1), 1u);
    mgr.completedMission(64);
    EXPECT_EQ(mgr.word(0), 0x8000000000000000ull);
    EXPECT_TRUE(mgr.isCompletedMission(64));
    EXPECT_TRUE(mgr.isCompletedMission(65));
    EXPECT_FALSE(mgr.isCompletedMission(63));
    EXPECT_FALSE(mgr.isCompletedMission(128));
    EXPECT_FALSE(mgr.isCompletedMission(129));  // beyond the words
    EXPECT_TRUE(mgr.isCompletedMission(-5));
    EXPECT_FALSE(mgr.isCompletedMission(0));

    // The login reply replaces every word: missions 1 and 3 in word 0, mission 64 + 2 in word 1.
    google::protobuf::RepeatedField<std::int64_t> login;
    login.Add(0b101);
    login.Add(0b10);
    mgr.addCompletedMissionID(&login);
    EXPECT_TRUE(mgr.isCompletedMission(1));
    EXPECT_FALSE(mgr.isCompletedMission(2));
    EXPECT_TRUE(mgr.isCompletedMission(3));
    EXPECT_FALSE(mgr.isCompletedMission(64));
    EXPECT_TRUE(mgr.isCompletedMission(66));
    mgr.completedMission(2);
    EXPECT_EQ(mgr.word(0), 0b111u);
}

TEST_F(DataMissions, ServerMissionsListAndSort) {
    pb::PbMissionData message;
    message.set_id(12);
    message.set_level(5);
    message.set_name("Wolves at the gate");
    message.set_missiontype(3);
    message.set_receivenpc(7);
    message.set_arrivenpc(7);
    message.set_primary(3);
    message.set_status(2);
    auto finished = engine::make<MissionData>();
    ASSERT_TRUE(finished->parseFromData(&message));
    EXPECT_TRUE(finished->isDailogMission());

    message.clear_name();
    finished->parseFromData(&message);
    EXPECT_EQ(finished->name, "Wolves at the gate");  // an absent name keeps the old one
    auto fresh = engine::make<MissionData>();
    fresh->parseFromData(&message);
    EXPECT_EQ(fresh->name, "");

    auto open = engine::make<MissionData>();
    open->id = 40;
    open->primary = 1;
    open->status = 0;
    open->level = 9;
    // Keys by hand: 3,000,000 - 200,000 + 12 - 10,000,000 and 1,000,000 + 40.
    EXPECT_EQ(finished->getMissionPriority(), -7199988);
    EXPECT_EQ(open->getMissionPriority(), 1000040);
    EXPECT_TRUE(*finished < *open);

    mgr.addMission(finished.get());
    mgr.addMission(open.get());
    EXPECT_EQ(mgr.getMissionData(40), open.get());
    EXPECT_EQ(mgr.getMissionData(41), nullptr);
    EXPECT_EQ(mgr.getMissionsByReceiveNpcId(7).size(), 1u);
    EXPECT_TRUE(mgr.canReceiveMission(40, 9));
    EXPECT_FALSE(mgr.canReceiveMission(40, 8));
    EXPECT_FALSE(mgr.canReceiveMission(99, 80));
    EXPECT_EQ(MissionData::replaceAllSpeicalString("a\\%\\@b"), "a\\%sb");
}

TEST_F(DataMissions, StatusOrderIsStrictSoSortsStayInRange) {
    // Many equal keys: an order that answers true for equal keys lets a standard sort run past its range.
    std::vector<engine::Ref<MissionStatus>> statuses;
    for (int i = 0; i < 40; ++i) {
        statuses.push_back(engine::make<MissionStatus>());
        statuses.back()->missionId = 5;
        statuses.back()->status = 0;
    }
    statuses[7]->status = 2;  // rank 2: first
    statuses[8]->status = 1;  // rank 0: last
    std::sort(statuses.begin(), statuses.end(), [](const auto& a, const auto& b) { return *a < *b; });
    EXPECT_EQ(statuses.front()->status, 2);
    EXPECT_EQ(statuses.back()->status, 1);
    EXPECT_FALSE(*statuses[3] < *statuses[4]);

    MissionStatus odd;
    odd.status = 9;
    odd.missionId = 3;
    EXPECT_EQ(odd.getMissionPriority(), -1000003);
    EXPECT_EQ(statuses.front()->description(), "{任务id=5, 状态=2, 目标数=0}");
    EXPECT_FALSE(MissionStatus().parseFromData(nullptr));
}

TEST_F(DataMissions, NameTableSkipsShortRows) {
    EXPECT_FALSE(mgr.arrayToMissionNameData({}));
    ASSERT_TRUE(mgr.arrayToMissionNameData({{"3", "Find the mill"}, {"4"}, {"5", "Light the beacon", "x"}}));
    ASSERT_NE(mgr.getMissionName(3), nullptr);
    EXPECT_EQ(mgr.getMissionName(3)->desc, "Find the mill");
    EXPECT_EQ(mgr.getMissionName(4), nullptr);
    EXPECT_EQ(mgr.getMissionName(5)->desc, "Light the beacon");
}

}  // namespace
