/*
 * Tests how missions are recorded as completed, ordered, named and described. MissionMgr keeps
 * completed missions as bits in 64-bit words, and holds the mission list and a table of names;
 * MissionData and MissionStatus each compute a sort key that their less-than operator relies on.
 * The manager is a singleton, so the fixture resets it before and after each test. The requirement
 * texts also depend on the chapter, monster and item tables, which that one test loads for itself.
 */
#include <google/protobuf/repeated_field.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataTestSupport.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "modes/chapter/ChapterMgr.h"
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
        // An empty word list is how the completed bits are dropped, since loading a list replaces
        // the words held before; the other two calls clear the rest of the manager's state.
        google::protobuf::RepeatedField<std::int64_t> none;
        mgr.addCompletedMissionID(&none);
        mgr.clean();
        mgr.cleanMissionName();
    }
    MissionMgr& mgr = *MissionMgr::instance();
};

// Mission n sits in word (n - 1) / 64 at bit (n - 1) % 64. So 65 gives word 1, bit 0, and 64 gives
// word 0, bit 63, which is 0x8000000000000000.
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
    // 128 is the top bit of word 1, so it is within the words and simply not set.
    EXPECT_FALSE(mgr.isCompletedMission(128));
    EXPECT_FALSE(mgr.isCompletedMission(129));  // beyond the words
    // A negative id counts as completed, whereas 0 does not.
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
    // Mission 64 was completed before the login list arrived; reading false proves that the old
    // words are replaced and not merged.
    EXPECT_FALSE(mgr.isCompletedMission(64));
    EXPECT_TRUE(mgr.isCompletedMission(66));
    // Bit 1 joins the loaded 0b101 and leaves its other bits alone.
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
    // A new object has no earlier name to keep, so the absent name reads as empty.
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
    // The smaller key sorts first, so status 2 puts this mission ahead although its primary value
    // is the higher one.
    EXPECT_TRUE(*finished < *open);

    mgr.addMission(finished.get());
    mgr.addMission(open.get());
    // The pointer itself is compared: the manager hands back the object that was added, not a
    // copy.
    EXPECT_EQ(mgr.getMissionData(40), open.get());
    EXPECT_EQ(mgr.getMissionData(41), nullptr);
    EXPECT_EQ(mgr.getMissionsByReceiveNpcId(7).size(), 1u);
    // The mission's level is 9, so a player of level 9 may take it and one of level 8 may not. An
    // id that is not in the list is refused at a high level too.
    EXPECT_TRUE(mgr.canReceiveMission(40, 9));
    EXPECT_FALSE(mgr.canReceiveMission(40, 8));
    EXPECT_FALSE(mgr.canReceiveMission(99, 80));
    // In plain characters a\%\@b becomes a\%sb: the second backslash and the at sign give way to
    // an s, and the first backslash stays.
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
    // After the sort both are entries with status 0 and the same id, so neither may come before
    // the other.
    EXPECT_FALSE(*statuses[3] < *statuses[4]);

    MissionStatus odd;
    odd.status = 9;
    odd.missionId = 3;
    // That is -1,000,000 - 3: a status the order does not know still gets a key.
    EXPECT_EQ(odd.getMissionPriority(), -1000003);
    EXPECT_EQ(statuses.front()->description(), "{任务id=5, 状态=2, 目标数=0}");
    EXPECT_FALSE(MissionStatus().parseFromData(nullptr));
}

TEST_F(DataMissions, NameTableSkipsShortRows) {
    // An empty table is refused, while a single short row is only skipped and the rest still
    // loads. Cells after the second are ignored.
    EXPECT_FALSE(mgr.arrayToMissionNameData({}));
    ASSERT_TRUE(mgr.arrayToMissionNameData({{"3", "Find the mill"}, {"4"}, {"5", "Light the beacon", "x"}}));
    ASSERT_NE(mgr.getMissionName(3), nullptr);
    EXPECT_EQ(mgr.getMissionName(3)->desc, "Find the mill");
    EXPECT_EQ(mgr.getMissionName(4), nullptr);
    EXPECT_EQ(mgr.getMissionName(5)->desc, "Light the beacon");
}

// Requirement texts against the sample's tables and strings: Brightwater is city 10001, Goblin Camp chapter 102,
// Goblin monster 1003 and the Wanderer blade item 3001.
TEST_F(DataMissions, RequirementTextsNamePlacesTargetsAndProgress) {
    datatest::useSampleTables();
    datatest::SampleStrings strings;
    ASSERT_TRUE(ChapterMgr::instance().loadChapterDataFromFile());
    ASSERT_TRUE(MonsterDataMgr::instance().loadMonsterDataFromFile());
    ASSERT_TRUE(ItemDataMgr::instance().loadFromFile());
    // Must exist before the texts are built, because the missing item further down is checked
    // through its log line.
    datatest::LogCapture log;

    MissionData mission;
    mission.name = "Goblin trouble";
    mission.primary = 1;
    mission.map1 = 10001;
    mission.map2 = 102;
    mission.missionType = MissionData::kDefeatMonster;
    mission.missionTarget = 1003;
    mission.targetNum = 1;
    mission.missionValue = 3;
    // The two place names follow each other with no separator. For a monster this text leaves out
    // the progress, which the list entry below does show as (1/3), from targetNum and
    // missionValue.
    EXPECT_EQ(mission.getMissionReq(), "Go to BrightwaterGoblin Camp defeat Goblin");
    EXPECT_EQ(mission.getMissionReqHtml(),
              "{s|Go to |0xffe080}{s|Brightwater|0x5b95ff}{s|Goblin Camp|0x5b95ff}{s| defeat |0xffe080}"
              "{s|Goblin|0x5b95ff}");
    // The list names the cities of both map fields; a chapter id names no city.
    EXPECT_EQ(mission.getMissionAttributedString(),
              "[Main] Goblin trouble {s|Brightwater|0x5b95ff} defeat {s|Goblin(1/3)|0x5b95ff}");
    EXPECT_EQ(mission.description(),
              "Goblin trouble(ID:0)[Main]\n奖励金币: 0 \n奖励经验: 0 \nGo to BrightwaterGoblin Camp defeat Goblin");

    // The same mission is changed step by step from here on, so fields that are not touched, such
    // as map2, carry over into the later expectations.
    mission.missionType = MissionData::kCollectItem;
    mission.missionTarget = 3001;
    // A map of 0 drops that place from the text.
    mission.map1 = 0;
    EXPECT_EQ(mission.getMissionReq(), "Go to Goblin Camp collect Wanderer blade(1/3)");
    EXPECT_EQ(mission.getMissionReqHtml(),
              "{s|Go to |0xffe080}{s|Goblin Camp|0x5b95ff}{s| collect |0xffe080}{s|Wanderer blade|0x5b95ff}"
              "{s|(1/3)|0x5b95ff}");
    mission.missionTarget = 99;
    // An unknown item leaves its name empty but keeps the progress and the rest of the sentence.
    EXPECT_EQ(mission.getMissionReq(), "Go to Goblin Camp collect (1/3)");
    EXPECT_TRUE(log.contains("getMissionReq item is nil: item id=99"));

    // A talk mission's markup names the NPC the server sent; an unknown monster or another type adds nothing.
    mission.missionType = MissionData::kTalkToNpc;
    mission.arriveNpcName = "Field Warden";
    EXPECT_EQ(mission.getMissionReqHtml(),
              "{s|Go to |0xffe080}{s|Goblin Camp|0x5b95ff}{s| talk to |0xffe080}{s|Field Warden|0x5b95ff}");
    mission.primary = 7;
    // Primary 7 has no label, so the brackets stay empty. The city is empty as well: map1 is 0 and
    // map2 is a chapter.
    EXPECT_EQ(mission.getMissionAttributedString(),
              "[] Goblin trouble {s||0x5b95ff} talk to {s|Field Warden|0x5b95ff}");
    mission.missionType = MissionData::kDefeatMonster;
    mission.missionTarget = 4242;
    EXPECT_EQ(mission.getMissionReq(), "Go to Goblin Camp");
    mission.missionType = 9;
    EXPECT_EQ(mission.getMissionReq(), "Go to Goblin Camp");
}

}  // namespace
