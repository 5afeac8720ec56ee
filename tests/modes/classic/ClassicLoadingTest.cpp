/*
 * Hands the loading scene a server reply and then calls its loading logic by hand, checking the
 * step reached, the map and models in the battle manager and the actions queued for the
 * application. The fixture builds a new scene on the old road and moves it on to the step that
 * waits for the reply. The battle manager, the action queue and the analytics recorder outlive a
 * single test, so the queue is drained before and after each one and the recorder is cleared
 * before it is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "host/Analytics.h"
#include "loading/GotoBattleScene.h"
#include "modes/classic/ClassicFixture.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "town/TownReplies.h"
#include "town/Village.h"

namespace {

using namespace classictest;

// The loading with the title scene kept out: the shared handling of an authentication failure only counts.
class Loading : public GotoBattleScene {
public:
    int titles = 0;

protected:
    void gotoTitleScene() override { ++titles; }
};

// The loop ends because getFirstAction takes the action off the queue. Reading therefore empties
// it, and a second call returns just what was queued since the first.
std::vector<int> queuedActions() {
    std::vector<int> types;
    while (ActionManager::instance()->hasAction()) types.push_back(ActionManager::instance()->getFirstAction()->type);
    return types;
}

pb::Result reply(int cmd, int code, const std::string& obj) {
    pb::Result result;
    result.set_cmd(cmd);
    result.set_code(code);
    result.set_msg("refused");
    result.set_obj(obj);
    return result;
}

// The events and the player are fixed and the map file alone varies, so a test can send a
// well-formed key that names a file which does not exist.
std::string battleKey(const std::string& mapFile) {
    pb::PbClassicBattleKey key;
    key.set_mapdata(mapFile);
    *key.mutable_battleclassiccase()->mutable_battleclassicdata() = battleData({1, 2, 3}, {{kOwnPlayer, kEntrance}});
    *key.mutable_battleclassiccase()->mutable_playerinfos() = playerInfo(kOwnPlayer, 1);
    return protocol::serializePartial(key);
}

class ModesClassicLoading : public OldRoad {
protected:
    // Some tests call this again between cases. Each call replaces the scene and drains the queue,
    // so an action left by one case is not counted in the next.
    void SetUp() override {
        OldRoad::SetUp();
        queuedActions();
        // A loading that fails has to return to this town; the failure tests look for 10002 as the
        // village id.
        UserData::instance()->mutableStatus().lastCityId = 10002;
        scene = engine::make<Loading>();
        ASSERT_TRUE(scene->init());
        scene->setNextStep();  // waiting for the reply, as after the request
    }
    void TearDown() override {
        queuedActions();
        OldRoad::TearDown();
    }
    engine::Ref<Loading> scene;
};

TEST_F(ModesClassicLoading, AGoodReplyLoadsTheMapTheModelsAndThePlayersOneStepAFrame) {
    pb::Result result = reply(pb::CmdTypeBattleClassicRestore, pb::CODE_SUCCESS, battleKey("classic_1.m2"));
    scene->handleResponse(&result);
    EXPECT_EQ(scene->getStep(), GotoBattleScene::kStepMap);
    EXPECT_EQ(scene->getMapData(), "classic_1.m2");
    // Each call does one step and returns the progress: 80 after the map, 100 after the models,
    // 100 again after the players. The second call makes the three events alone, so the leader can
    // be asked for only after the third.
    EXPECT_EQ(scene->doLoadingLogic(), 80);
    EXPECT_EQ(battle().getMapCol(), 9);
    EXPECT_EQ(scene->doLoadingLogic(), 100);
    EXPECT_EQ(battle().getModels().size(), 3u);
    EXPECT_EQ(scene->doLoadingLogic(), 100);
    ASSERT_NE(battle().getTeamLeader(), nullptr);
    EXPECT_EQ(scene->getStep(), GotoBattleScene::kStepDone);
    EXPECT_TRUE(queuedActions().empty());
}

std::vector<host::AnalyticsReport> missionBegins() {
    std::vector<host::AnalyticsReport> begins;
    for (const host::AnalyticsReport& report : host::AnalyticsRecorder::reports())
        if (report.operation == "onBegin") begins.push_back(report);
    return begins;
}

// Both replies carry the same battle key and differ only in their command, so the command alone
// decides whether the mission is reported.
TEST_F(ModesClassicLoading, OnlyAStartReportsTheBeginOfTheMapsMission) {
    battle().setNeedUploadAnalytics(true);
    host::AnalyticsRecorder::clear();
    pb::Result restored = reply(pb::CmdTypeBattleClassicRestore, pb::CODE_SUCCESS, battleKey("classic_1.m2"));
    scene->handleResponse(&restored);
    EXPECT_TRUE(missionBegins().empty());

    SetUp();
    battle().setNeedUploadAnalytics(true);
    pb::Result started = reply(pb::CmdTypeBattleClassicStart, pb::CODE_SUCCESS, battleKey("classic_1.m2"));
    scene->handleResponse(&started);
    EXPECT_EQ(missionBegins(), (std::vector<host::AnalyticsReport>{{"onBegin", {"battle_1"}}}));
}

TEST_F(ModesClassicLoading, AFailedReplyOrAnUnreadableMapLeavesForTheTownButAnAuthFailureOnlyForTheTitle) {
    struct Case {
        const char* what;
        int code;
        std::string obj;
        std::vector<int> actions;
        int titles;
    };
    // Three 0xff bytes are a varint without an end, so the second case fails to parse as a message
    // although its code reports success.
    const Case cases[] = {
        {"refused", 2001, "", {ACTION_GOTO_VILLAGE_LOADING}, 0},
        {"not a battle key", pb::CODE_SUCCESS, "\xff\xff\xff", {ACTION_GOTO_VILLAGE_LOADING}, 0},
        {"authentication", pb::CODE_AUTH_FAILED, "", {}, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        pb::Result result = reply(pb::CmdTypeBattleClassicStart, c.code, c.obj);
        scene->handleResponse(&result);
        EXPECT_EQ(queuedActions(), c.actions) << c.what;
        EXPECT_EQ(scene->titles, c.titles) << c.what;
        EXPECT_EQ(scene->getStep(), GotoBattleScene::kStepWait) << c.what;
        // The authentication case asks for no town. The village outlives the case and may still
        // hold the id set by the one before, so checking it there would prove nothing.
        if (!c.actions.empty()) {
            EXPECT_EQ(Village::instance()->getVillageId(), 10002) << c.what;
        }
    }

    // A map file the archive does not have: no battle without tiles.
    SetUp();
    // This reply is good in itself, so the step moves on to the map. The failure appears when the
    // first loading call reads the file, and the step then stays at the map.
    pb::Result result = reply(pb::CmdTypeBattleClassicStart, pb::CODE_SUCCESS, battleKey("missing.m2"));
    scene->handleResponse(&result);
    scene->doLoadingLogic();
    EXPECT_EQ(queuedActions(), (std::vector<int>{ACTION_GOTO_VILLAGE_LOADING}));
    EXPECT_EQ(scene->getStep(), GotoBattleScene::kStepMap);
    EXPECT_EQ(battle().getMapData(), nullptr);
}

// A reconnect while the battle data is awaited dropped its request: the loading leaves for the town once.
TEST_F(ModesClassicLoading, AReconnectWhileTheBattleDataIsAwaitedLeavesForTheTown) {
    // The queue is emptied between the two reconnects, so the second check would show a repeated
    // departure.
    towntest::reconnectOnce(*scene);
    EXPECT_EQ(queuedActions(), std::vector<int>{ACTION_GOTO_VILLAGE_LOADING});
    EXPECT_EQ(Village::instance()->getVillageId(), 10002);
    towntest::reconnectOnce(*scene);
    EXPECT_TRUE(queuedActions().empty()) << "already on the way";
}

}  // namespace
