#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene/SceneMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/stat/StatScene.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBWorldBossHpBar.h"
#include "ccb/village/CCBWorldBossTops.h"
#include "ccb/village/CCBWorldBossTopsExt.h"
#include "ccb/village/VillageScene.h"
#include "data/monster/MonsterDataMgr.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "loading/GotoBossScene.h"
#include "loading/GotoSingleBossScene.h"
#include "modes/boss/SingleBossMgr.h"
#include "modes/boss/WorldBossMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"

namespace {

using entryscreens::awaitReply;

constexpr int kWorldBoss = 1012;
constexpr int kSingleBoss = 1101;
constexpr int kWorldSection = 901;
constexpr int kHero = 0;  // the role's own hero, its leader
constexpr int kMeadowPath = 101;
// A boss fight lasts until its time runs out; a frame is a sixtieth of a second.
constexpr int kFightFrames = 60 * 120;
constexpr int kPollFrames = 60 * 6;

using picks::battle;
using picks::result;
using picks::town;

template <class View>
View* childOf(engine::Node* parent) {
    if (parent == nullptr) return nullptr;
    for (const auto& child : parent->getChildren())
        if (auto* view = dynamic_cast<View*>(child.get())) return view;
    return nullptr;
}

template <class View>
View* hudPiece(journey::Driver& driver) {
    VillageScene* scene = town(driver);
    return scene ? childOf<View>(scene->getVillageView()) : nullptr;
}

std::optional<pb::PbBossResult> lastResult(entrytest::EntryStage& stage, int cmd) {
    std::optional<pb::PbBossResult> sent;
    for (const auto& command : stage.server.control().received()) {
        if (command.cmd != cmd || !command.obj) continue;
        sent.emplace();
        protocol::parsePartial(*sent, *command.obj);
    }
    return sent;
}

// The boss town's loading, run from the town; it ends in a town scene of its own.
void enterBossTown(journey::Driver& driver, engine::Scene* loading, int villageType) {
    const VillageScene* before = town(driver);
    SceneMgr::instance()->gotoScene(loading);
    ASSERT_TRUE(awaitReply(driver, [&] {
        return town(driver) && town(driver) != before && Village::instance()->getVillageType() == villageType &&
               !ViewHelper::isLoading();
    }));
    driver.step(30);
}

// Taps the boss where it stands; the leader walks to it and the fight is asked for.
void walkToBoss(journey::Driver& driver, VillageNpc* boss) {
    ASSERT_NE(boss, nullptr);
    picks::tapRoleAt(driver, boss->getPosition());
}

// The fight against the town's boss, from its start to the result screen's close: the ultra attack comes once.
void fightToTheResult(journey::Driver& driver, BossFightState& boss, const char* shot) {
    ASSERT_TRUE(driver.awaitScene<GameScene>(60 * 60));
    ASSERT_TRUE(driver.await([&] { return battle(driver) && battle(driver)->getGameView(); }, 60 * 20));
    ASSERT_NE(World::instance()->getWorldBoss(), nullptr);
    EXPECT_EQ(World::instance()->getWorldBoss()->getMonsterID(), boss.getBossId());
    bool shotTaken = false;
    ASSERT_TRUE(driver.await(
        [&] {
            if (boss.isUltraAttFired() && !shotTaken && battle(driver)) {
                driver.step(20);
                shotTaken = entryscreens::shoot(driver, shot);
            }
            return result(driver) != nullptr;
        },
        kFightFrames));
    EXPECT_TRUE(shotTaken) << "the ultra attack never came";
    ASSERT_TRUE(awaitReply(driver, [&] { return result(driver) && result(driver)->isCloseShown(); }));
}

// The world boss: its town with the shared HP falling between polls and the ranking, a fight with the ultra
// attack, the upload of the own damage (1100), the cool-down in town until the leader revives, the way back to
// the normal town, and a chapter fought there that knows nothing of the boss. Like a new player's road, it fails on a
// text or a sound the sample lacks.
TEST(ModesBossJourney, TheWorldBossTownItsFightCoolDownAndTheWayBack) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, journey::newPlayerAssets());
    townjourney::enterTown(driver);
    GuideMgr::instance().closeGuide();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    enterBossTown(driver, GotoBossScene::create().get(), Village::kWorldBossVillage);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    WorldBossMgr& boss = *WorldBossMgr::instance();
    // The loading's three requests in order; the town may ask for more players' records after them.
    std::vector<int> loading =
        townjourney::receivedAmong(stage, {pb::CmdTypeJoinBossBattle, pb::CmdTypeBossData, pb::CmdTypePlayerInfoList});
    loading.resize(std::min<std::size_t>(loading.size(), 3));
    EXPECT_EQ(loading, (std::vector<int>{pb::CmdTypeJoinBossBattle, pb::CmdTypeBossData, pb::CmdTypePlayerInfoList}));
    EXPECT_EQ(boss.getBossId(), kWorldBoss);
    ASSERT_NE(MonsterDataMgr::instance().getMonster(kWorldBoss), nullptr);
    EXPECT_EQ(MonsterDataMgr::instance().getMonster(kWorldBoss)->mName, "Frost Dragon") << "the server's row";
    CCBWorldBossHpBar* bar = hudPiece<CCBWorldBossHpBar>(driver);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getInfoLabel(1)->getString(), "1500000/2000000");
    ASSERT_NE(hudPiece<CCBWorldBossTops>(driver), nullptr);
    EXPECT_EQ(CCBWorldBossTops::cellText(0), "1.Brisa");
    EXPECT_EQ(CCBWorldBossTops::cellText(1), "2.Corvin");
    // As many names as fighters counted: the player, who has not struck yet, is the third.
    EXPECT_EQ(CCBWorldBossTops::cellText(2), "3." + UserData::instance()->getName());
    EXPECT_TRUE(driver.awaitText("Fighters: 3", 60));
    // The ranking's rounded panel stands whole inside the screen's right edge (1066 wide), clear of it.
    const CCBWorldBossTops& tops = *hudPiece<CCBWorldBossTops>(driver);
    const float topsRight = tops.convertToWorldSpace({tops.getContentSize().width, 0}).x;
    EXPECT_LE(topsRight, 1066 - 8) << "the ranking's right edge";
    // Its names stand in from the panel's rounded left edge.
    const auto panel =
        std::ranges::find(tops.getChildren(), "panel", [](const auto& child) { return child->getName(); });
    ASSERT_NE(panel, tops.getChildren().end());
    const float panelLeft = (*panel)->convertToWorldSpace({0, 0}).x;
    for (const auto& cell : tops.getTable()->getContainer()->getChildren())
        for (const auto& name : cell->getChildren())
            EXPECT_GE(name->convertToWorldSpace({0, 0}).x, panelLeft + 10) << "a name at the panel's left edge";

    // The others strike between two polls: the next info lowers the HP, and their damage floats over the bar.
    ASSERT_TRUE(awaitReply(driver, [&] { return boss.getBossNowHp() < 1'500'000; }));
    EXPECT_EQ(boss.getBossNowHp(), 1'487'655);
    driver.step(150);
    // Another poll may have come meanwhile: the bar shows the HP as it stands, a whole number of polls lower.
    const std::int64_t now = boss.getBossNowHp();
    EXPECT_EQ((1'500'000 - now) % 12'345, 0);
    EXPECT_EQ(bar->getInfoLabel(1)->getString(), std::to_string(now) + "/2000000");
    ASSERT_TRUE(entryscreens::shoot(driver, "boss-world-town.png"));

    ASSERT_TRUE(driver.tap("bt_detail"));
    ASSERT_TRUE(awaitReply(driver, [&] { return boss.getTopDesc().size() == 3; }));
    driver.step(30);
    ASSERT_NE(hudPiece<CCBWorldBossTopsExt>(driver), nullptr);
    ASSERT_TRUE(entryscreens::shoot(driver, "boss-world-ranking.png"));
    ASSERT_TRUE(driver.tap("bt_back"));
    driver.await([&] { return hudPiece<CCBWorldBossTopsExt>(driver) == nullptr; }, 60);
    EXPECT_EQ(hudPiece<CCBWorldBossTopsExt>(driver), nullptr);

    walkToBoss(driver, Village::instance()->getWorldBoss());
    fightToTheResult(driver, boss, "boss-world-fight.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::optional<pb::PbBossResult> sent = lastResult(stage, pb::CmdTypeBossFightResult);
    ASSERT_TRUE(sent.has_value());
    EXPECT_GT(sent->attacknum(), 0);
    EXPECT_EQ(sent->attacknum(), boss.getHurt());
    EXPECT_EQ(boss.getAttackValue(), sent->attacknum()) << "the server's log of the fight";
    ASSERT_TRUE(entryscreens::shoot(driver, "boss-world-result.png"));

    // Back in the boss town the leader lies dead until the cool-down has run out.
    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, [&] { return town(driver) && !ViewHelper::isLoading(); }));
    driver.step(10);
    EXPECT_GT(boss.getCDTime(), 0);
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->getState(), VillagePlayer::kStateDead);
    ASSERT_TRUE(entryscreens::shoot(driver, "boss-world-cooldown.png"));
    ASSERT_TRUE(driver.await([&] { return boss.isCDTimeOver(); }, kPollFrames * 4));
    driver.await([] { return Village::instance()->getTeamLeader()->getState() == VillagePlayer::kStateStand; }, 60);
    EXPECT_EQ(Village::instance()->getTeamLeader()->getState(), VillagePlayer::kStateStand);

    // The normal town reads its tables again: the boss's rounds and rows are gone.
    ASSERT_TRUE(driver.tap("villageBack"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return town(driver) && Village::instance()->getVillageType() == Village::kNormalVillage &&
               !ViewHelper::isLoading();
    }));
    EXPECT_EQ(MonsterDataMgr::instance().getMonster(kWorldBoss)->mName, "Dragon");
    EXPECT_EQ(ChapterMgr::instance().getRoundData(30000), nullptr);
    const SubChapter* section = ChapterMgr::instance().getSubChapterData(kWorldSection, 0);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->mChannels.at(0).mRoundIds, std::vector<int>{1011});

    // A chapter fought now spawns its own rounds only.
    Network::instance()->startFight(kMeadowPath);
    ASSERT_TRUE(driver.awaitScene<GameScene>(60 * 60));
    driver.step(60 * 5);
    EXPECT_EQ(ChapterMgr::instance().getCurChapter(), kMeadowPath);
    EXPECT_EQ(World::instance()->getWorldBoss(), nullptr);
    for (const auto& [id, unit] : World::instance()->units().units) EXPECT_NE(unit->getObjName(), "Frost Dragon") << id;
    townjourney::endSession();
}

// The single boss: its town with the boss's HP, the team choice, a fight with the ultra attack six seconds in, the
// upload (1984) of the own damage, and the boss's HP lower by it when the town is entered again; a text or a sound
// the sample lacks fails it.
TEST(ModesBossJourney, TheSingleBossTownAndAFightThatWearsItDown) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, journey::newPlayerAssets());
    townjourney::enterTown(driver);
    GuideMgr::instance().closeGuide();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    enterBossTown(driver, GotoSingleBossScene::create().get(), Village::kSingleBossVillage);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    SingleBossMgr& boss = *SingleBossMgr::instance();
    EXPECT_EQ(boss.getBossId(), kSingleBoss);
    const std::int64_t before = boss.getBossNowHp();
    EXPECT_EQ(before, 90'000);
    CCBWorldBossHpBar* bar = hudPiece<CCBWorldBossHpBar>(driver);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getInfoLabel(1)->getString(), "90000/90000");
    EXPECT_EQ(hudPiece<CCBWorldBossTops>(driver), nullptr) << "no ranking for a boss of one's own";
    ASSERT_TRUE(entryscreens::shoot(driver, "boss-single-town.png"));

    // The team choice opens empty for a boss of one's own: the hero's card puts it in.
    walkToBoss(driver, Village::instance()->getSingleBoss());
    ASSERT_TRUE(driver.awaitNode("fightBtn", 60 * 20));
    driver.step(20);
    auto* team = town(driver)->getChildByTag<CCBPopupSelectPlayer>(VillageScene::kTagSelectPlayer);
    ASSERT_NE(team, nullptr);
    ASSERT_TRUE(driver.await([&] { return team->getListItem(kHero) != nullptr; }, 60 * 5));
    ScrollItem* card = team->getListItem(kHero);
    driver.tapAt(card->convertToWorldSpace({50, 50}));
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "boss-single-team.png"));
    ASSERT_TRUE(driver.tap("fightBtn"));
    fightToTheResult(driver, boss, "boss-single-fight.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::optional<pb::PbBossResult> sent = lastResult(stage, pb::CmdTypeSingleBossFinish);
    ASSERT_TRUE(sent.has_value());
    EXPECT_GT(sent->attacknum(), 0);
    ASSERT_TRUE(entryscreens::shoot(driver, "boss-single-result.png"));

    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return town(driver) && Village::instance()->getVillageType() == Village::kSingleBossVillage &&
               !ViewHelper::isLoading();
    }));
    EXPECT_EQ(boss.getBossNowHp(), before - sent->attacknum());
    townjourney::endSession();
}

// Both boss fights run out of time with the boss still standing: a hero too sturdy to fall fights on untouched
// until the timer ends the fight, the result screen reports the whole minute, and its close button leads back into
// the boss's town.
TEST(ModesBossJourney, EachBossFightEndsWhenItsTimeRunsOutAndLeadsBackToItsTown) {
    struct Case {
        const char* name;
        int villageType;
        int resultCmd;
    };
    const Case cases[] = {{"world", Village::kWorldBossVillage, pb::CmdTypeBossFightResult},
                          {"single", Village::kSingleBossVillage, pb::CmdTypeSingleBossFinish}};
    // The boss sections' time limit in the sample's chapter table.
    constexpr int kLimitSeconds = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entrytest::EntryStage stage;
        journey::Driver driver(stage, entryscreens::sampleAssets());
        townjourney::enterTown(driver);
        GuideMgr::instance().closeGuide();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(townjourney::changeRole(stage, [](standin::world::Role& role) {
            for (auto& hero : role.characters) hero.set_hp(50'000'000);
        }));
        const bool world = c.villageType == Village::kWorldBossVillage;
        if (world)
            enterBossTown(driver, GotoBossScene::create().get(), c.villageType);
        else
            enterBossTown(driver, GotoSingleBossScene::create().get(), c.villageType);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());

        if (world) {
            walkToBoss(driver, Village::instance()->getWorldBoss());
        } else {
            walkToBoss(driver, Village::instance()->getSingleBoss());
            ASSERT_TRUE(driver.awaitNode("fightBtn", 60 * 20));
            driver.step(20);
            auto* team = town(driver)->getChildByTag<CCBPopupSelectPlayer>(VillageScene::kTagSelectPlayer);
            ASSERT_NE(team, nullptr);
            ASSERT_TRUE(driver.await([&] { return team->getListItem(kHero) != nullptr; }, 60 * 5));
            driver.tapAt(team->getListItem(kHero)->convertToWorldSpace({50, 50}));
            driver.step(20);
            ASSERT_TRUE(driver.tap("fightBtn"));
        }
        ASSERT_TRUE(driver.awaitScene<GameScene>(60 * 60));
        ASSERT_TRUE(driver.await([&] { return battle(driver) && battle(driver)->getGameView(); }, 60 * 20));
        ASSERT_NE(World::instance()->getWorldBoss(), nullptr);

        // Nothing is touched: the fight must end by itself, lost to the clock, with the boss and the hero up.
        bool timedOut = false, bossUp = false, heroUp = false;
        ASSERT_TRUE(driver.await(
            [&] {
                const BattleFlags& flags = World::instance()->flags();
                if (battle(driver) && flags.lost && !timedOut) {
                    timedOut = flags.failType == GAME_FAIL_TIME_OUT;
                    const Model* boss = World::instance()->getWorldBoss();
                    bossUp = boss && boss->getHP() > 0;
                    const Model* hero = World::instance()->units().members[0].get();
                    heroUp = hero && hero->getHP() > 0;
                }
                return result(driver) != nullptr;
            },
            60 * (kLimitSeconds + 30)))
            << "the fight did not end";
        EXPECT_TRUE(timedOut);
        EXPECT_TRUE(bossUp);
        EXPECT_TRUE(heroUp);
        ASSERT_TRUE(awaitReply(driver, [&] { return result(driver) && result(driver)->isCloseShown(); }));
        const std::optional<pb::PbBossResult> sent = lastResult(stage, c.resultCmd);
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(sent->attacksecond(), kLimitSeconds);
        EXPECT_GT(sent->attacknum(), 0);
        ASSERT_TRUE(entryscreens::shoot(driver, std::string("boss-") + c.name + "-time-out.png"));

        ASSERT_TRUE(driver.tap("butClose"));
        ASSERT_TRUE(awaitReply(driver, [&] {
            return town(driver) && Village::instance()->getVillageType() == c.villageType && !ViewHelper::isLoading();
        }));
        townjourney::endSession();
    }
}

// The world boss falls to the others' blows, once while the player waits in its town and once while he fights it:
// each time the game stops under "The boss has fallen." and its one button leads home; the next way into the boss's
// town opens the next event with the boss whole.
TEST(ModesBossJourney, TheWorldBossFallsInTownAndInTheFightAndTheEventsEndLeadsHome) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    GuideMgr::instance().closeGuide();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const int home = Village::instance()->getVillageId();
    const auto nearlyDead = [&](std::int64_t hp) {
        return townjourney::changeRole(stage, [hp](standin::world::Role& role) { role.boss.worldBossHp = hp; });
    };
    const auto fallenAndHome = [&](bool inFight, const char* shot) {
        ASSERT_TRUE(awaitReply(driver, [&] { return driver.hasText("The boss has fallen."); }));
        driver.step(10);
        if (inFight) {
            EXPECT_NE(battle(driver), nullptr);
            EXPECT_TRUE(World::instance()->isGamePause()) << "the fight stands still under the popup";
        }
        ASSERT_TRUE(entryscreens::shoot(driver, shot));
        ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
        ASSERT_TRUE(awaitReply(driver, [&] {
            return town(driver) && Village::instance()->getVillageType() == Village::kNormalVillage &&
                   !ViewHelper::isLoading();
        }));
        EXPECT_EQ(Village::instance()->getVillageId(), home);
    };

    // In town: the next boss info (12,345 of the others' damage) spends the last 5,000.
    enterBossTown(driver, GotoBossScene::create().get(), Village::kWorldBossVillage);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(nearlyDead(5'000));
    fallenAndHome(false, "boss-world-fallen-town.png");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // In the fight: the second damage poll (2,000 a poll) spends the last 3,000.
    enterBossTown(driver, GotoBossScene::create().get(), Village::kWorldBossVillage);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(WorldBossMgr::instance()->getBossNowHp(), 1'500'000) << "the next event";
    EXPECT_FALSE(WorldBossMgr::instance()->bossHaveIsEnd());
    walkToBoss(driver, Village::instance()->getWorldBoss());
    ASSERT_TRUE(driver.awaitScene<GameScene>(60 * 60));
    ASSERT_TRUE(nearlyDead(3'000));
    fallenAndHome(true, "boss-world-fallen-fight.png");
    townjourney::endSession();
}

// The single boss beaten: its last HP gone, the fight is won, the result screen's close button leads back into its
// town, and the boss stands there whole for the next round of fights.
TEST(ModesBossJourney, ABeatenSingleBossEndsTheFightWonAndStandsWholeAgain) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    GuideMgr::instance().closeGuide();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(townjourney::changeRole(stage, [](standin::world::Role& role) {
        for (auto& hero : role.characters) hero.set_hp(50'000'000);
        role.boss.singleBossEntered = true;
        role.boss.singleBossHp = 400;
    }));
    enterBossTown(driver, GotoSingleBossScene::create().get(), Village::kSingleBossVillage);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(SingleBossMgr::instance()->getBossNowHp(), 400);

    walkToBoss(driver, Village::instance()->getSingleBoss());
    ASSERT_TRUE(driver.awaitNode("fightBtn", 60 * 20));
    driver.step(20);
    auto* team = town(driver)->getChildByTag<CCBPopupSelectPlayer>(VillageScene::kTagSelectPlayer);
    ASSERT_NE(team, nullptr);
    ASSERT_TRUE(driver.await([&] { return team->getListItem(kHero) != nullptr; }, 60 * 5));
    driver.tapAt(team->getListItem(kHero)->convertToWorldSpace({50, 50}));
    driver.step(20);
    ASSERT_TRUE(driver.tap("fightBtn"));
    ASSERT_TRUE(driver.awaitScene<GameScene>(60 * 60));
    bool won = false;
    ASSERT_TRUE(driver.await(
        [&] {
            if (battle(driver) && World::instance()->flags().won) won = true;
            return result(driver) != nullptr;
        },
        60 * 70))
        << "the fight did not end";
    EXPECT_TRUE(won);
    ASSERT_TRUE(awaitReply(driver, [&] { return result(driver) && result(driver)->isCloseShown(); }));
    const std::optional<pb::PbBossResult> sent = lastResult(stage, pb::CmdTypeSingleBossFinish);
    ASSERT_TRUE(sent.has_value());
    EXPECT_GE(sent->attacknum(), 400);
    EXPECT_LT(sent->attacksecond(), 60);

    ASSERT_TRUE(driver.tap("butClose"));
    ASSERT_TRUE(awaitReply(driver, [&] {
        return town(driver) && Village::instance()->getVillageType() == Village::kSingleBossVillage &&
               !ViewHelper::isLoading();
    }));
    EXPECT_EQ(SingleBossMgr::instance()->getBossNowHp(), 90'000);
    townjourney::endSession();
}

}  // namespace
