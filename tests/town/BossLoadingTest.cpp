/*
 * Checks that both boss loading scenes give up cleanly and return the player to the last city when
 * entering fails. Each test runs the same steps over a table of the two towns: it makes the scene,
 * feeds it replies by hand or steps its loading logic, then checks the village state. The village,
 * the user data and the action queue are shared by the whole process, so the fixture sets the last
 * city first and cleans up afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/action/ActionManager.h"
#include "loading/GotoBossScene.h"
#include "loading/GotoSingleBossScene.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Director.h"
#include "town/TownReplies.h"
#include "town/Village.h"
#include "ui/UiTestSupport.h"

namespace {

using towntest::reply;

constexpr int kLastCity = 10002;
constexpr int kRefused = 1001;

// What differs between the two boss towns. The scene comes from a function, not a ready object,
// because making it already switches the village type, which must happen inside the test.
struct BossTown {
    const char* name;
    std::function<engine::Ref<BossLoadingScene>()> make;
    int villageType;
    int enterCmd;
    // The enter reply, naming a city file that is not there.
    std::function<std::string()> enterWithMissingCity;
};

const BossTown kTowns[] = {
    {"world boss", [] { return engine::Ref<BossLoadingScene>(GotoBossScene::create()); }, Village::kWorldBossVillage,
     pb::CmdTypeJoinBossBattle,
     [] {
         pb::PbBossCity city;
         city.set_citym2name("no_such_city");
         // Partial serialization lets the reply carry the city name alone, with the other fields
         // unset.
         return protocol::serializePartial(city);
     }},
    {"single boss", [] { return engine::Ref<BossLoadingScene>(GotoSingleBossScene::create()); },
     Village::kSingleBossVillage, pb::CmdTypeSingleBossEnter,
     [] {
         pb::PbSBossInfo info;
         info.set_citym2name("no_such_city");
         return protocol::serializePartial(info);
     }},
};

class TownBossLoading : public ::testing::Test {
protected:
    // Set before a scene is made, so that the way back has a known city to lead to.
    TownBossLoading() { UserData::instance()->mutableStatus().lastCityId = kLastCity; }
    ~TownBossLoading() override {
        // The condition does the work: it takes actions until none is left, so that none reaches
        // the next test.
        while (ActionManager::instance()->getFirstAction()) {
        }
        engine::Director::instance().reset();
        Village::instance()->setVillageType(Village::kNormalVillage);
    }
    // Takes the town's name for the failure messages, as one test body covers both towns.
    static void expectBackInTheLastCity(BossLoadingScene& scene, const char* name) {
        EXPECT_TRUE(scene.getHasBeenReplaced()) << name;
        EXPECT_EQ(Village::instance()->getVillageType(), Village::kNormalVillage) << name;
        EXPECT_EQ(Village::instance()->getVillageId(), kLastCity) << name;
    }
    ui_testing::ScreenFiles files;
};

TEST_F(TownBossLoading, ARefusedEnterSendsThePlayerBackToTheLastCity) {
    for (const BossTown& town : kTowns) {
        engine::Ref<BossLoadingScene> scene = town.make();
        ASSERT_TRUE(scene) << town.name;
        // Proves that the type did change, so finding the normal village at the end means that the
        // scene put it back.
        EXPECT_EQ(Village::instance()->getVillageType(), town.villageType) << town.name;
        pb::Result refused = reply(town.enterCmd, kRefused);
        scene->handleResponse(&refused);
        expectBackInTheLastCity(*scene, town.name);
    }
}

TEST_F(TownBossLoading, AMissingCityFileSendsThePlayerBackToTheLastCity) {
    for (const BossTown& town : kTowns) {
        engine::Ref<BossLoadingScene> scene = town.make();
        ASSERT_TRUE(scene) << town.name;
        scene->doLoadingLogic();  // the reset; the enter request itself is not sent, its reply comes here
        pb::Result entered = reply(town.enterCmd, pb::CODE_SUCCESS);
        entered.set_obj(town.enterWithMissingCity());
        scene->handleResponse(&entered);
        // A successful reply alone does not end the loading; the missing file only shows in the
        // steps that follow.
        EXPECT_FALSE(scene->getHasBeenReplaced()) << town.name;
        // The limit of 20 steps makes a scene that never goes back fail the checks below instead
        // of looping for ever.
        for (int frame = 0; frame < 20 && !scene->getHasBeenReplaced(); ++frame) scene->doLoadingLogic();
        expectBackInTheLastCity(*scene, town.name);
    }
}

// An enter reply that names no city (the server garbled it) reads no file: the player goes back, and no city file
// is reported missing.
TEST_F(TownBossLoading, AnEnterThatNamesNoCitySendsThePlayerBackWithNothingMissing) {
    for (const BossTown& town : kTowns) {
        // Made anew for each town and before its scene, so it also hears what creation logs and
        // nothing from the town before.
        ui_testing::LogCapture log;
        engine::Ref<BossLoadingScene> scene = town.make();
        ASSERT_TRUE(scene) << town.name;
        scene->doLoadingLogic();
        pb::Result entered = reply(town.enterCmd, pb::CODE_SUCCESS);
        // An empty payload holds no fields, hence no city name, though the code still says
        // success.
        entered.set_obj(std::string());
        scene->handleResponse(&entered);
        for (int frame = 0; frame < 20 && !scene->getHasBeenReplaced(); ++frame) scene->doLoadingLogic();
        expectBackInTheLastCity(*scene, town.name);
        EXPECT_FALSE(log.has("read m2 file fail")) << town.name;
    }
}

// The reconnect dropped the request the loading waited for; its reply never comes, so the player goes back.
TEST_F(TownBossLoading, AReconnectWhileAReplyIsAwaitedSendsThePlayerBackToTheLastCity) {
    for (const BossTown& town : kTowns) {
        engine::Ref<BossLoadingScene> scene = town.make();
        ASSERT_TRUE(scene) << town.name;
        // Steps only until the scene waits for a reply, at most five times; the assertion below
        // keeps the reconnect from being tried on a scene that awaits nothing.
        for (int frame = 0; frame < 5 && !scene->isWaiting(); ++frame) scene->doLoadingLogic();
        ASSERT_TRUE(scene->isWaiting()) << town.name;
        towntest::reconnectOnce(*scene);
        expectBackInTheLastCity(*scene, town.name);
    }
}

}  // namespace
