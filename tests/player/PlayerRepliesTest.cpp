/*
 * Sends serialized server replies through the scene's common response handler and checks the
 * shared player state they leave behind. Each payload is wrapped in a pb::Result whose command id
 * tells the handler what the bytes contain. The login reply comes first and fills UserData and
 * MissionMgr, then a status update changes the coins, and a character reply fills the job's record
 * and the troop points. All of this lives in singletons, so the fixture resets them after the
 * test.
 */
#include <gtest/gtest.h>

#include "app/scene/BaseScene.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/mission/MissionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"

namespace {

// The shared reply handling of every scene, fed the server's replies as bytes.
class QuietScene : public BaseScene {
public:
    // The scene is constructed first and then initialised by a separate init call, so tests should
    // get theirs from here rather than from engine::make.
    static engine::Ref<QuietScene> make() {
        auto scene = engine::make<QuietScene>();
        scene->init();
        return scene;
    }

protected:
    // The messages, loading display and scene change are replaced by empty bodies, so a reply
    // affects only the data under test.
    void showToast(const std::string&, const engine::Color3B&, float) override {}
    void showDefaultToast(const std::string&) override {}
    void startLoading() override {}
    void stopLoading() override {}
    void gotoTitleScene() override {}
};

pb::Result reply(int cmd, const std::string& payload) {
    pb::Result result;
    result.set_cmd(cmd);
    // 1000 is CODE_SUCCESS, so the handler sees each reply as a successful one.
    result.set_code(1000);
    result.set_obj(payload);
    return result;
}

class DataPlayerReplies : public ::testing::Test {
protected:
    void TearDown() override {
        PlayerInfoMgr::instance()->cleanPlayerInfo();
        UserData::instance()->clean();
        // The completed missions are reset by passing in an empty list of mission words.
        google::protobuf::RepeatedField<std::int64_t> none;
        MissionMgr::instance()->addCompletedMissionID(&none);
    }
};

TEST_F(DataPlayerReplies, LoginStatusAndCharacterRepliesFillThePlayerState) {
    auto scene = QuietScene::make();
    pb::User user;
    user.set_sid("s");
    user.set_name("Ann");
    user.set_gender(1);
    user.set_accountid("acc-9");
    auto* status = user.mutable_playstatus();
    status->set_playerid(42);
    status->set_coin(310);
    status->set_level(6);
    // Missions are packed as bits, with mission n at bit n - 1. The value has only bit 3 set,
    // which makes mission 4 completed and leaves mission 3 open.
    user.add_missionids(0b1000);  // mission 4
    auto login = reply(pb::CmdTypeLogin, protocol::serializePartial(user));
    scene->handleCommonNetworkResponse(&login);
    UserData& data = *UserData::instance();
    EXPECT_EQ(data.getName(), "Ann");
    EXPECT_EQ(data.getGender(), 1);
    EXPECT_EQ(data.getAccountId(), "acc-9");
    EXPECT_EQ(data.getPlayerId(), 42);
    EXPECT_EQ(data.getCurrencyValue(UserData::kCurrencyCoin), 310);
    EXPECT_TRUE(MissionMgr::instance()->isCompletedMission(4));
    EXPECT_FALSE(MissionMgr::instance()->isCompletedMission(3));

    pb::PlayerStatus update;
    update.set_playerid(42);
    update.set_coin(290);
    // Only the id and the coins are set, so the message lacks required fields. The partial
    // serializer writes it anyway.
    auto statusReply = reply(pb::CmdTypePlayerStatusUpdate, protocol::serializePartial(update));
    scene->handleCommonNetworkResponse(&statusReply);
    EXPECT_EQ(data.getCurrencyValue(UserData::kCurrencyCoin), 290);

    // Job 0 and its player record are set up before the character reply arrives, so the reply has
    // a record to put level and combat value into.
    data.addJob(0);
    PlayerInfoMgr::instance()->createNewPlayerInfo();
    pb::PlayerCharacterStatus characters;
    auto* info = characters.add_infos();
    info->set_characherid(0);
    info->set_level(6);
    info->set_charactervalue(777);
    characters.add_troopstatus(true);
    auto characterReply = reply(pb::CmdTypePlayerCharacterStatus, protocol::serializePartial(characters));
    scene->handleCommonNetworkResponse(&characterReply);
    ASSERT_NE(PlayerInfoMgr::instance()->getPlayerInfo(0), nullptr);
    EXPECT_TRUE(PlayerInfoMgr::instance()->isJobUnlocked(0));
    EXPECT_EQ(PlayerInfoMgr::instance()->getPlayerInfo(0)->combatPower, 777);
    EXPECT_TRUE(data.isUnlockPoint(1));
    EXPECT_FALSE(data.isUnlockPoint(2));  // the reply's mask replaced the default
}

}  // namespace
