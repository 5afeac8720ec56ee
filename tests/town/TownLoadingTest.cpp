#include <gtest/gtest.h>

#include <memory>

#include "app/action/ActionManager.h"
#include "loading/GotoUnionScene.h"
#include "loading/GotoVillageScene.h"
#include "net/NetworkAction.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Director.h"
#include "town/TownReplies.h"
#include "ui/UiTestSupport.h"

namespace {

using towntest::reply;

class TownLoadingScenes : public ::testing::Test {
protected:
    ~TownLoadingScenes() override {
        while (ActionManager::instance()->getFirstAction()) {
        }
        // A scene the loading went on to must not outlive the engine.
        engine::Director::instance().reset();
    }
    ui_testing::ScreenFiles files;
};

TEST_F(TownLoadingScenes, TheRosterReplyAdvancesOnlyTheStepThatWaitsForIt) {
    engine::Ref<GotoVillageScene> scene = GotoVillageScene::create();
    ASSERT_TRUE(scene);
    pb::Result roster = reply(pb::CmdTypePlayerCharacterStatus, pb::CODE_SUCCESS);
    scene->handleResponse(&roster);
    EXPECT_EQ(scene->getStep(), GotoVillageScene::kStepShowSetting);
    EXPECT_FALSE(scene->getHasBeenReplaced());
}

TEST_F(TownLoadingScenes, TheOpenCityReplyNamesTheCityFileAndEndsTheWait) {
    engine::Ref<GotoVillageScene> scene = GotoVillageScene::create();
    ASSERT_TRUE(scene);
    pb::PbPlayerCityInfo info;
    info.set_cityid(10002);
    info.set_cityfilename("city_10002");
    pb::Result open = reply(pb::CmdTypeOpenCity, pb::CODE_SUCCESS);
    open.set_obj(protocol::serializePartial(info));
    scene->wait();
    scene->handleResponse(&open);
    EXPECT_EQ(scene->getCityFileName(), "city_10002");
    EXPECT_FALSE(scene->isWaiting());
}

// A city reply cut short keeps the code and loses the payload and the serial behind it: the loading does not open a
// town without its people on it, but waits for the reconnect that the request left in flight leads to. A reply that
// carries its serial, and so released the request, ends the loading as a refusal does.
TEST_F(TownLoadingScenes, ACityReplyThatNamesNoCityIsNotTaken) {
    for (const bool serial : {false, true}) {
        engine::Ref<GotoVillageScene> scene = GotoVillageScene::create();
        ASSERT_TRUE(scene);
        pb::Result open = reply(pb::CmdTypeOpenCity, pb::CODE_SUCCESS);
        if (serial) open.set_seqid(4);
        scene->wait();
        scene->handleResponse(&open);
        EXPECT_TRUE(scene->isWaiting()) << serial;
        EXPECT_TRUE(scene->getCityFileName().empty()) << serial;
        EXPECT_EQ(scene->getHasBeenReplaced(), serial) << serial;
    }
}

TEST_F(TownLoadingScenes, ARefusedReplyEndsTheLoading) {
    for (int cmd : {pb::CmdTypeOpenCity, pb::CmdTypePlayerMissionList, pb::CmdTypePlayerCharacterStatus}) {
        engine::Ref<GotoVillageScene> scene = GotoVillageScene::create();
        ASSERT_TRUE(scene);
        pb::Result refused = reply(cmd, 1001);
        scene->handleResponse(&refused);
        EXPECT_TRUE(scene->getHasBeenReplaced()) << cmd;
        EXPECT_TRUE(scene->getCityFileName().empty());
    }
}

// A refused union does not open a town of city 0: the loading goes back to the normal town.
TEST_F(TownLoadingScenes, ARefusedUnionGoesBackToTheTownAndAnAcceptedOneReadsItsFile) {
    for (int cmd : {pb::CmdTypeOpenUnion, pb::CmdTypePlayerMissionList}) {
        engine::Ref<GotoUnionScene> scene = GotoUnionScene::create();
        ASSERT_TRUE(scene);
        pb::Result refused = reply(cmd, 1001);
        scene->handleResponse(&refused);
        EXPECT_TRUE(scene->getHasBeenReplaced()) << cmd;
        EXPECT_EQ(scene->getStep(), GotoUnionScene::kStepVillageStatus);
    }
    engine::Ref<GotoUnionScene> scene = GotoUnionScene::create();
    ASSERT_TRUE(scene);
    pb::PbUnionCity city;
    city.mutable_playercityinfo()->set_cityid(20001);
    city.mutable_playercityinfo()->set_cityfilename("union_20001");
    city.set_unionid(7);
    pb::Result open = reply(pb::CmdTypeOpenUnion, pb::CODE_SUCCESS);
    open.set_obj(protocol::serializePartial(city));
    scene->handleResponse(&open);
    EXPECT_FALSE(scene->getHasBeenReplaced());
    EXPECT_EQ(scene->getUnionFileName(), "union_20001");
    EXPECT_EQ(scene->getStep(), GotoUnionScene::kStepVillageStatus + 1);
}

// A reconnect drops the request whose reply the loading waits for: the union loading goes back to the town, and a
// loading that waits for nothing goes on.
TEST_F(TownLoadingScenes, AReconnectWhileTheUnionLoadingWaitsGoesBackToTheTown) {
    engine::Ref<GotoUnionScene> idle = GotoUnionScene::create();
    ASSERT_TRUE(idle);
    ASSERT_FALSE(idle->isWaiting());
    towntest::reconnectOnce(*idle);
    EXPECT_FALSE(idle->getHasBeenReplaced());
    engine::Ref<GotoUnionScene> scene = GotoUnionScene::create();
    ASSERT_TRUE(scene);
    scene->wait();
    towntest::reconnectOnce(*scene);
    EXPECT_TRUE(scene->getHasBeenReplaced());
}

}  // namespace
