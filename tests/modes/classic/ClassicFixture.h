#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "data/classic/BattleDataMgr.h"
#include "modes/classic/BattleMgr.h"
#include "modes/classic/BattleModel.h"
#include "modes/classic/BattlePlayer.h"
#include "player/UserData.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace classictest {

namespace pb = com::zelno::veltrane::kr5::protocol;

// The sample's old road: nine columns and six rows of 64 points on a 576 x 384 map, a wall in column 4 from row 1
// to row 3; events 1 to 3 stand at (2, 4), (6, 1) and (7, 3), the players come in at point 10, tile (1, 2).
constexpr int kOwnPlayer = 7001;
constexpr int kOtherPlayer = 7002;
constexpr int kEntrance = 10;

inline pb::PbPlayerInfos playerInfo(int playerId, int job) {
    pb::PbPlayerInfos info;
    info.set_playerid(playerId);
    info.set_characterid(job);
    info.set_playername("player" + std::to_string(playerId));
    info.set_gender(0);
    info.set_eququality(1);  // the first quality, whose looks the sample tables hold
    return info;
}

// Battle data with the events present and each player standing on an event (id 0 for none).
struct Standing {
    int playerId;
    int eventId;
    bool doing = false;
};
inline pb::PbBattleClassicData battleData(const std::vector<int>& events, const std::vector<Standing>& standing) {
    pb::PbBattleClassicData data;
    for (int id : events) data.add_eventid(id);
    for (const Standing& s : standing) {
        pb::PbNowEventStatus* now = data.add_nowevent();
        now->set_playerid(s.playerId);
        now->set_eventid(s.eventId);
        now->set_doingevent(s.doing);
    }
    data.set_logid("log-1");
    return data;
}

// The old road loaded as the loading scene loads it, with nothing on it yet.
class OldRoad : public ::testing::Test {
protected:
    void SetUp() override {
        battletest::useSampleBattleData();
        ASSERT_TRUE(BattleDataMgr::instance().loadFromFile());
        UserData::instance()->setPlayerId(kOwnPlayer);
        battle().leaveBattle();
        battle().setCurMapId(1);
        ASSERT_TRUE(battle().initializeMapData("classic_1.m2"));
        battle().initBattleMap();
    }
    void TearDown() override {
        battle().leaveBattle();
        UserData::instance()->clean();
    }

    static BattleMgr& battle() { return *BattleMgr::instance(); }

    // The battle data applied and the map filled, as loading steps 3 and 4 do.
    void enter(const pb::PbBattleClassicData& data, const std::vector<pb::PbPlayerInfos>& players) {
        battle().handleResponseBattleStart(data, players);
        battle().initializeBattleModel();
        battle().initBattlePlayer();
    }

    // Frames of the battle scene's model update.
    static void run(int frames, float dt = 1.0f / 30) {
        for (int i = 0; i < frames; ++i) battle().update(dt);
    }

    static engine::Point centre(float column, float row) { return battle().tileToMapPoint({column, row}); }
};

}  // namespace classictest
