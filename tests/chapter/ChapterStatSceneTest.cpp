#include <gtest/gtest.h>

#include "app/action/Action.h"
#include "app/action/ActionType.h"
#include "app/util/DESUtil.h"
#include "battle/BattleFixture.h"
#include "battle/world/HurtStatisticsMgr.h"
#include "battle/world/World.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/stat/StatScene.h"
#include "core/Object.h"
#include "io/FileUtils.h"
#include "loading/GotoVillageScene.h"
#include "net/NetTestHost.h"
#include "net/SocketManager.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "scene/Director.h"
#include "support/ui/SampleScreenContext.h"
#include "town/Village.h"

namespace {

TEST(ChapterStatStatus, TheEndStateGivesTheUploadedStatus) {
    EXPECT_EQ(StatScene::fightStatus(2), -2);
    EXPECT_EQ(StatScene::fightStatus(3), -1);
    EXPECT_EQ(StatScene::fightStatus(1), 1);
    EXPECT_EQ(StatScene::fightStatus(0), 1);
}

// A fight's statistics as the world kept them, with a seeded fight random that has drawn twice.
class ChapterStatScene : public SampleScreenContext {
protected:
    void SetUp() override {
        SampleScreenContext::SetUp();
        battletest::useSampleBattleData();
        SocketManager::instance()->disConnect();
        SocketManager::instance()->setAddress("127.0.0.1", 1);
        SocketManager::instance()->initSocket();
        Village::instance()->setVillageType(Village::kNormalVillage);
        World* world = World::instance();
        world->setLogId("fight-3");
        world->setRandomSeed(17920);
        world->fightRandom(0.5f, 0);
        world->fightRandom(0.5f, 0);
        BattleStatistics& stats = world->stats();
        stats.playTime = 40.7f;
        stats.hpLeft = 150;
        stats.monsterDamage = 900;
        stats.deathCount = 1;
        stats.killedMonsters = {1001, 1002};
        stats.exchangedJobs = {4};
        stats.exchangeCount = 1;
        stats.maxCombo = 12;
        stats.skillCount = 3;
    }
    void TearDown() override {
        World::instance()->cleanStatData();
        World::instance()->setBattleMode(0);
        SocketManager::instance()->disConnect();
        SampleScreenContext::TearDown();
    }
    // The commands queued since the last look, deciphered.
    std::vector<pb::Command> queued() {
        std::vector<pb::Command> out;
        while (auto request = SocketManager::instance()->readFrist()) {
            std::unique_ptr<DataBlock> plain = DESUtil::decrypt(request.get());
            pb::Command command;
            if (plain)
                protocol::parsePartial(command,
                                       std::string(reinterpret_cast<const char*>(plain->bytes()), plain->size()));
            out.push_back(command);
            SocketManager::instance()->removeCmd(request->seqId());
        }
        return out;
    }

    nettest::NetTestHost device_;
};

// The normal upload makes one final draw and reports it with the fight's numbers; the undead tower's makes none and
// leaves out the battle data, the combo and the power attacks.
TEST_F(ChapterStatScene, UploadsCarryTheFightsNumbersAndItsLastDraw) {
    const pb::FightResult normal = StatScene::buildFightResult(StatScene::Upload::kNormal, 1, 101);
    EXPECT_EQ(normal.logid(), "fight-3");
    EXPECT_EQ(normal.status(), 1);
    EXPECT_EQ(normal.sectionid(), 101);
    EXPECT_EQ(normal.usetime(), 40);
    EXPECT_EQ(normal.hpleftatend(), 150);
    EXPECT_EQ(normal.attacknumcount(), 900);
    EXPECT_EQ(normal.deathnum(), 1);
    EXPECT_EQ(normal.fightrandomcount(), 3);
    EXPECT_EQ(normal.fightrandomvalue(), World::instance()->getFightRandomLastResult());
    EXPECT_EQ(std::vector<int>(normal.monsterid().begin(), normal.monsterid().end()), (std::vector<int>{1001, 1002}));
    EXPECT_EQ(std::vector<int>(normal.appear().begin(), normal.appear().end()), std::vector<int>{4});
    EXPECT_EQ(normal.battledata(), HurtStatisticsMgr::instance()->getBattleDataText());
    EXPECT_EQ(normal.combohit(), 12);
    EXPECT_EQ(normal.skilltimes(), 3);

    const pb::FightResult tower = StatScene::buildFightResult(StatScene::Upload::kUndeadTower, -2, 101);
    EXPECT_EQ(tower.fightrandomcount(), 3);
    EXPECT_FALSE(tower.has_battledata());
    EXPECT_FALSE(tower.has_combohit());
    EXPECT_FALSE(tower.has_skilltimes());
    EXPECT_EQ(StatScene::uploadFor(8), StatScene::Upload::kCampaign);
    EXPECT_EQ(StatScene::uploadFor(7), StatScene::Upload::kNormal);
    Village::instance()->setVillageType(Village::kWorldBossVillage);
    EXPECT_EQ(StatScene::uploadFor(1), StatScene::Upload::kWorldBoss);
}

// A lost fight is uploaded as lost and adds the reserve entries to the revival count; a reply without content still
// shows the close button.
TEST_F(ChapterStatScene, ALostFightAddsItsReserveEntriesAndAnEmptyReplyStillLetsThePlayerLeave) {
    World::instance()->stats().battleResult = 2;
    World::instance()->setBattleMode(1);
    const int revivals = UserData::instance()->status().revivalNum;
    engine::Ref<StatScene> scene = StatScene::create();
    scene->onEnter();
    EXPECT_EQ(UserData::instance()->status().revivalNum, revivals + 1);
    const std::vector<pb::Command> sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd(), pb::CmdTypeFinishBattle);
    pb::FightResult upload;
    ASSERT_TRUE(protocol::parsePartial(upload, sent[0].obj()));
    EXPECT_EQ(upload.status(), -2);
    ASSERT_NE(scene->getStatView(), nullptr);
    EXPECT_FALSE(scene->getStatView()->isCloseShown());

    pb::Result empty;
    empty.set_cmd(pb::CmdTypeFinishBattle);
    empty.set_code(pb::CODE_SUCCESS);
    scene->handleResponse(&empty);
    EXPECT_TRUE(scene->getStatView()->isCloseShown());
    scene->onExit();
    UserData::instance()->mutableStatus().revivalNum = revivals;
}

// Nothing is sent after a fight of mode 3, so its close button shows at once.
TEST_F(ChapterStatScene, AFightWithoutUploadShowsTheCloseButtonAtOnce) {
    World::instance()->setBattleMode(StatScene::kModeRetBattle);
    engine::Ref<StatScene> scene = StatScene::create();
    scene->onEnter();
    EXPECT_TRUE(queued().empty());
    ASSERT_NE(scene->getStatView(), nullptr);
    EXPECT_TRUE(scene->getStatView()->isCloseShown());
    scene->onExit();
}

// Closing leaves for the town after a chapter fight and also in modes 4 and 5, which have no scene of their own to
// go back to; after a fight of mode 3 it goes nowhere while the boss loading is not there.
TEST_F(ChapterStatScene, ClosingLeavesForTheTownAlsoInModesFourAndFive) {
    for (int mode : {1, 4, 5, 3}) {
        engine::Director::instance().reset();
        World::instance()->setBattleMode(mode);
        UserData::instance()->mutableStatus().lastCityId = 10001;
        engine::Ref<StatScene> scene = StatScene::create();
        Action close(ACTION_STAT_BACK);
        scene->actionDidExecute(&close);
        engine::Director& director = engine::Director::instance();
        const bool toTown = dynamic_cast<GotoVillageScene*>(director.getRunningScene()) != nullptr ||
                            dynamic_cast<GotoVillageScene*>(director.getNextScene()) != nullptr;
        EXPECT_EQ(toTown, mode != 3) << mode;
        if (mode != 3) {
            EXPECT_EQ(Village::instance()->getVillageId(), 10001) << mode;
        }
    }
    engine::Director::instance().reset();
}

}  // namespace
