#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/common/GameCommon.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ccb/campaign/CCBCampaignMapPoint.h"
#include "ccb/campaign/CCBCampaignMapView.h"
#include "ccb/campaign/CCBPopupCampaignInfoView.h"
#include "ccb/campaign/CampaignMapScene.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/stat/StatScene.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "modes/campaign/CampaignMgr.h"
#include "net/Network.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "text/Label.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace {

using entryscreens::awaitReply;

constexpr int kHero = 0;  // the role's own hero, its leader
// Two more heroes the role is given for the campaign's team changes.
constexpr int kRogue = 5, kLancer = 7;
constexpr int kFightFrames = 30 * 240;
constexpr engine::Point kTeamBackButton{990, 590};

using picks::battle;
using picks::result;
using picks::tapNode;

CampaignMapScene* mapScene(const journey::Driver& driver) {
    return dynamic_cast<CampaignMapScene*>(driver.runningScene());
}
CCBCampaignMapView* mapView(const journey::Driver& driver) {
    CampaignMapScene* scene = mapScene(driver);
    return scene ? scene->getMapView() : nullptr;
}
CCBPopupSelectPlayer* battleTeam(const journey::Driver& driver) {
    GameScene* scene = battle(driver);
    CCBGameView* hud = scene ? scene->getGameView() : nullptr;
    return hud ? dynamic_cast<CCBPopupSelectPlayer*>(hud->getSelectPlayerView()) : nullptr;
}

const pb::PbPcCampaignHp& record(int id) {
    static const pb::PbPcCampaignHp none;
    const pb::PbPcCampaignHp* found = CampaignMgr::instance()->getHpData(id);
    return found ? *found : none;
}

// The role gets a rogue and a lancer beside its hero, on the bench, and the game reads its characters again.
void hireTwoHeroes(entrytest::EntryStage& stage, journey::Driver& driver) {
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    ASSERT_TRUE(account.has_value());
    ASSERT_TRUE(stage.server.state().updateRole(*account, [](standin::world::Role& role) {
        for (int job : {kRogue, kLancer}) {
            pb::PlayerCharacterInfo hero = role.characters.front();
            hero.set_characherid(job);
            hero.set_status(0);
            hero.set_idx(-1);
            role.characters.push_back(hero);
        }
    }));
    Network::instance()->updateAllPlayer();
    ASSERT_TRUE(awaitReply(driver, [] { return PlayerInfoMgr::instance()->isJobUnlocked(kLancer); }));
}

// The last campaign upload the server received.
pb::FightResult lastUpload(entrytest::EntryStage& stage) {
    pb::FightResult upload;
    for (const auto& command : stage.server.control().received())
        if (command.cmd == pb::CmdTypeCampaignFinish && command.obj) protocol::parsePartial(upload, *command.obj);
    return upload;
}

// From the map: the point in progress, its information, the team choice and its start, into the fight.
void startFight(journey::Driver& driver, int pointId) {
    CCBCampaignMapPoint* point = mapView(driver)->getPointView(pointId);
    ASSERT_NE(point, nullptr);
    tapNode(driver, point->getButton());
    ASSERT_TRUE(driver.await([&] { return mapView(driver)->getInfoView() != nullptr; }, 30));
    driver.step(10);
    ASSERT_TRUE(driver.tap("startButton"));
    ASSERT_TRUE(driver.await([&] { return mapView(driver)->getSelectPlayerView() != nullptr; }, 30));
    EXPECT_EQ(mapView(driver)->getInfoView(), nullptr);
    driver.step(20);
    ASSERT_TRUE(driver.tap("fightBtn"));
    ASSERT_TRUE(driver.awaitScene<GameScene>(30 * 60));
    EXPECT_EQ(World::instance()->getBattleMode(), 8);
}

// The won fight's result closes into the campaign map, which the campaign show opens again.
void backToMap(journey::Driver& driver) {
    ASSERT_TRUE(driver.await([&] { return result(driver) && result(driver)->isCloseShown(); }, kFightFrames));
    driver.step(15);
    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, [&] { return mapView(driver) != nullptr && !ViewHelper::isLoading(); }));
    driver.step(10);
}

// The team of a wipe: the fallen team's popup opens in the paused fight; a card tapped into the first place and
// back bring that hero in for the fallen one.
void chooseAfterWipe(journey::Driver& driver, Model* fallen, int job, const std::string& shot) {
    fallen->setHP(0);
    fallen->checkDie();
    ASSERT_TRUE(driver.await([&] { return battleTeam(driver) != nullptr; }, 30));
    EXPECT_EQ(World::instance()->flags().pauseState, PAUSE_STATE_GUIDE);
    CCBPopupSelectPlayer* popup = battleTeam(driver);
    driver.await([&] { return popup->getTeam().get(1) == -1 && popup->getListItem(job) != nullptr; }, 120);
    EXPECT_EQ(popup->getTeam().get(1), -1) << "the fallen team is emptied";
    ASSERT_NE(popup->getListItem(job), nullptr);
    driver.tapAt(popup->getListItem(job)->convertToWorldSpace({50, 50}));
    driver.step(20);
    EXPECT_EQ(popup->getTeam().get(1), job);
    ASSERT_TRUE(entryscreens::shoot(driver, shot));
    driver.tapAt(kTeamBackButton);
    driver.await(
        [&] { return battleTeam(driver) == nullptr && World::instance()->flags().pauseState == PAUSE_STATE_NONE; }, 60);
    EXPECT_EQ(battleTeam(driver), nullptr);
    EXPECT_EQ(World::instance()->flags().pauseState, PAUSE_STATE_NONE);
    ASSERT_TRUE(driver.await(
        [&] { return World::instance()->getMyModel(1) && World::instance()->getMyModel(1)->getJob() == job; }, 60));
    EXPECT_FALSE(World::instance()->getMyModel(1)->isDie());
}

// The campaign from the town: a first fight won by the hero, whose HP the second fight starts with; two wipes in
// the second fight, each answered by a new hero from the bench, and the fight won; the map showing the progress;
// and a reset for gems that brings everyone back at full health to the first section.
TEST(ModesCampaignJourney, HpCarriesOverWipesChangeTheTeamProgressShowsAndAResetStartsAgain) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    hireTwoHeroes(stage, driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    Network::instance()->requestCampaignShow();
    ASSERT_TRUE(awaitReply(driver, [&] { return mapView(driver) != nullptr; }));
    driver.step(20);
    CCBCampaignMapView* map = mapView(driver);
    EXPECT_EQ(map->getPage(), 1);
    EXPECT_EQ(map->getPointView(1)->getState(), kCampaignPointInProgress);
    EXPECT_EQ(map->getPointView(2)->getState(), kCampaignPointAhead);
    EXPECT_FALSE(map->getResetButton()->isEnabled()) << "nothing to reset at the first section";
    EXPECT_FALSE(map->getPrePageButton()->isVisible());
    EXPECT_EQ(map->getGemLabel()->getString(), GameCommon::getNumText(UserData::instance()->getGem()));
    const int64_t fullHp = record(kHero).maxhp();
    EXPECT_EQ(record(kHero).nowhp(), fullHp);
    ASSERT_TRUE(entryscreens::shoot(driver, "campaign-map.png"));

    // The information of the first point: two kinds of monster, no quick fight before the point was cleared.
    tapNode(driver, map->getPointView(1)->getButton());
    ASSERT_TRUE(driver.await([&] { return map->getInfoView() != nullptr; }, 30));
    driver.step(20);
    CCBPopupCampaignInfoView* info = map->getInfoView();
    EXPECT_EQ(info->getTitle()->getString(), "Camp 1");
    EXPECT_EQ(info->getProgress()->getString(), "Progress: 0/5");
    EXPECT_EQ(info->getTimes()->getString(), "Free quick fights: 2/2");
    EXPECT_FALSE(info->getQuickButton()->isEnabled());
    EXPECT_FLOAT_EQ(info->getMonsterList()->getContainer()->getContentSize().width, 520);
    ASSERT_TRUE(entryscreens::shoot(driver, "campaign-info.png"));
    ASSERT_TRUE(driver.tap("closeButton"));
    driver.await([&] { return map->getInfoView() == nullptr; }, 60);
    EXPECT_EQ(map->getInfoView(), nullptr);

    // The first fight, won by the hero alone; what it leaves of him goes up and comes back with the map.
    startFight(driver, 1);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    backToMap(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const pb::FightResult first = lastUpload(stage);
    ASSERT_EQ(first.pbhpdata_size(), 1);
    EXPECT_EQ(first.pbhpdata(0).characterid(), kHero);
    const int64_t carried = first.pbhpdata(0).nowhp();
    EXPECT_GT(carried, 0);
    EXPECT_LT(carried, fullHp) << "the fight took some of the hero's HP";
    EXPECT_EQ(record(kHero).nowhp(), carried);
    EXPECT_EQ(CampaignMgr::instance()->getCampaignStatus()->nowpoint(), 2);
    EXPECT_EQ(mapView(driver)->getPointView(1)->getProgress(), 1);

    // The second fight starts from the HP the first left; the hero falls, then the rogue.
    startFight(driver, 1);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    driver.await([] { return World::instance()->getMyModel(1) != nullptr; }, 60);
    Model* hero = World::instance()->getMyModel(1);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getHP(), carried);
    chooseAfterWipe(driver, hero, kRogue, "campaign-wipe-team.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(CampaignMgr::instance()->isDead(kHero));
    chooseAfterWipe(driver, World::instance()->getMyModel(1), kLancer, "campaign-second-wipe.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    backToMap(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const pb::FightResult second = lastUpload(stage);
    EXPECT_EQ(second.status(), 1);
    EXPECT_EQ(std::vector<int>(second.fightarray().begin(), second.fightarray().end()),
              (std::vector<int>{kLancer, -1, -1}));
    EXPECT_TRUE(CampaignMgr::instance()->isDead(kHero));
    EXPECT_TRUE(CampaignMgr::instance()->isDead(kRogue));
    EXPECT_FALSE(CampaignMgr::instance()->isDead(kLancer));
    EXPECT_EQ(CampaignMgr::instance()->getCampaignStatus()->nowpoint(), 3);
    map = mapView(driver);
    EXPECT_EQ(map->getPointView(1)->getProgress(), 2);
    EXPECT_TRUE(map->getResetButton()->isEnabled());
    ASSERT_TRUE(entryscreens::shoot(driver, "campaign-progress.png"));

    // The reset asks first, costs its gems, and starts the run again with everyone at full health.
    const int gems = UserData::instance()->getGem();
    tapNode(driver, map->getResetButton());
    ASSERT_TRUE(driver.awaitNode("confirmYes", 30));
    driver.step(15);
    ASSERT_TRUE(entryscreens::shoot(driver, "campaign-reset-confirm.png"));
    ASSERT_TRUE(driver.tap("confirmYes"));
    ASSERT_TRUE(awaitReply(driver, [] { return CampaignMgr::instance()->getCampaignStatus()->nowpoint() == 1; }));
    awaitReply(driver, [&] { return UserData::instance()->getGem() == gems - 50; });
    EXPECT_EQ(UserData::instance()->getGem(), gems - 50);
    for (int job : {kHero, kRogue, kLancer}) {
        EXPECT_FALSE(CampaignMgr::instance()->isDead(job)) << job;
        EXPECT_EQ(record(job).nowhp(), record(job).maxhp()) << job;
    }
    map = mapView(driver);
    EXPECT_EQ(map->getPointView(1)->getState(), kCampaignPointInProgress);
    EXPECT_EQ(map->getPointView(1)->getProgress(), 0);
    EXPECT_FALSE(map->getResetButton()->isEnabled());

    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(driver.awaitScene<VillageScene>(30 * 60));
    EXPECT_EQ(CampaignMgr::instance()->getCurCampaignPoint(), nullptr);
    townjourney::endSession();
}

}  // namespace
