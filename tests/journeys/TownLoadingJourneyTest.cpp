#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/scene/SceneMgr.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "journeys/TownStage.h"
#include "loading/GotoUnionScene.h"
#include "loading/GotoVillageScene.h"
#include "net/SocketManager.h"
#include "player/mission/MissionMgr.h"
#include "player/union/UnionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "standin/ServerControl.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"

namespace {

using entryscreens::awaitReply;

const std::vector<int> kLoadingCommands = {pb::CmdTypePlayerCharacterStatus, pb::CmdTypeOpenCity,
                                           pb::CmdTypePlayerMissionList};
constexpr const char* kNoTables = "GotoVillageScene::readFileWithStep no need to read csv file !!";

std::size_t linesWith(const journey::Driver& driver, const std::string& text) {
    const std::vector<std::string> lines = driver.logLines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

VillageNpc* npc(int id) { return dynamic_cast<VillageNpc*>(Village::instance()->getNpc(id)); }

TEST(TownLoadingJourney, TheLoadingAsksForRosterCityAndMissionsInOrderAndASecondEntryReadsNoTable) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    EXPECT_EQ(townjourney::receivedAmong(stage, kLoadingCommands), kLoadingCommands);
    EXPECT_EQ(linesWith(driver, kNoTables), 0u);
    ASSERT_TRUE(entryscreens::shoot(driver, "town-entered.png"));

    // The city file of the first town was read: its size, crossing table, NPCs and missions.
    Village* village = Village::instance();
    EXPECT_EQ(village->getVillageId(), 10001);
    EXPECT_FLOAT_EQ(village->getMapWidth(), 1536);
    EXPECT_FLOAT_EQ(village->getMapHeight(), 864);
    EXPECT_EQ(village->getMapCol(), 32);
    EXPECT_EQ(village->getMapRow(), 18);
    // The lane of open ground, rows 7 to 11, runs the town's whole width, with the wall of the houses above.
    EXPECT_TRUE(village->canCrossWith(14, 11));
    EXPECT_TRUE(village->canCrossWith(31, 7));
    EXPECT_FALSE(village->canCrossWith(14, 6));
    EXPECT_FALSE(village->canCrossWith(14, 12));
    EXPECT_FALSE(village->canCrossWith(5, 3));  // the houses
    for (int id : {501, 502, 503}) EXPECT_NE(npc(id), nullptr) << id;
    EXPECT_NE(MissionMgr::instance()->getMissionData(1), nullptr);
    // The first mission is offered by Old Tobin; the captain, who receives it, shows nothing yet.
    ASSERT_NE(village->getTeamLeader(), nullptr);
    ASSERT_NE(village->getTeamLeader()->getMissionStatus(1), nullptr);
    EXPECT_EQ(village->getTeamLeader()->getMissionStatus(1)->status, 0);
    EXPECT_TRUE(npc(502)->isExistReceiveMission());
    EXPECT_FALSE(npc(503)->isExistReceiveMission());
    EXPECT_FALSE(ViewHelper::isLoading());

    // Entering again, as after a battle: no table is read and the roster is not asked for again.
    VillageScene* first = dynamic_cast<VillageScene*>(driver.runningScene());
    SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
    ASSERT_TRUE(awaitReply(driver, [&] {
        auto* scene = dynamic_cast<VillageScene*>(driver.runningScene());
        return scene != nullptr && scene != first;
    }));
    EXPECT_EQ(linesWith(driver, kNoTables), 1u);
    const std::vector<int> twice = {pb::CmdTypePlayerCharacterStatus, pb::CmdTypeOpenCity, pb::CmdTypePlayerMissionList,
                                    pb::CmdTypeOpenCity, pb::CmdTypePlayerMissionList};
    EXPECT_EQ(townjourney::receivedAmong(stage, kLoadingCommands), twice);
    for (int id : {501, 502, 503}) EXPECT_NE(npc(id), nullptr) << id;
    townjourney::endSession();
}

// The union loading opens the sample union's hall: a union town with its building NPCs at their levels, every
// step of its bar captioned.
TEST(TownLoadingJourney, TheUnionLoadingOpensTheUnionsHall) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    VillageScene* town = dynamic_cast<VillageScene*>(driver.runningScene());
    UnionMgr::instance()->setEnterUnionId(1);
    SceneMgr::instance()->gotoScene(GotoUnionScene::create().get());
    ASSERT_TRUE(awaitReply(driver, [&] {
        auto* scene = dynamic_cast<VillageScene*>(driver.runningScene());
        return scene != nullptr && scene != town;
    }));
    Village* village = Village::instance();
    EXPECT_EQ(village->getVillageId(), 10003);
    EXPECT_TRUE(village->isUnionVillage());
    ASSERT_NE(npc(701), nullptr);
    ASSERT_NE(npc(701)->getBuilding(), nullptr);
    EXPECT_EQ(npc(701)->getBuilding()->level, 2);
    EXPECT_NE(npc(703), nullptr);
    EXPECT_EQ(stage.received(pb::CmdTypeOpenUnion), 1u);
    EXPECT_FALSE(ViewHelper::isLoading());
    // Every step's bar text is the sample's own, none the default of a missing key.
    EXPECT_EQ(linesWith(driver, "[Missing text] LOADING_INFO_"), 0u);
    UnionMgr::instance()->setCurUnionData(nullptr);
    townjourney::endSession();
}

// The connection closes in the middle of the reply a step waits for, or the city comes cut short and holds the
// request in flight until the connection counts as lost. Once it is back the step asks again on the new connection
// and the loading ends in the town with its people, rather than waiting for good or leaving for the title.
TEST(TownLoadingJourney, AStepWhoseReplyIsLostWithTheConnectionAsksAgainOnceItIsBack) {
    using Kind = standin::ReplyFault::Kind;
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    SocketManager::instance()->setReplyTimeout(std::chrono::milliseconds(2000));
    const std::pair<int, Kind> faults[] = {
        {pb::CmdTypeOpenCity, Kind::CloseMidway},
        {pb::CmdTypePlayerMissionList, Kind::CloseMidway},
        {pb::CmdTypeOpenCity, Kind::Truncate},
    };
    for (const auto& [cmd, kind] : faults) {
        standin::ReplyFault fault;
        fault.kind = kind;
        stage.server.control().addFault(cmd, fault);
        const std::size_t asked = stage.received(cmd);
        SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
        bool titleShown = false;
        const auto reached = [&](auto isScene) {
            return awaitReply(driver, [&] {
                titleShown = titleShown || dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr;
                return isScene(driver.runningScene());
            });
        };
        ASSERT_TRUE(reached([](engine::Scene* s) { return dynamic_cast<GotoVillageScene*>(s) != nullptr; })) << cmd;
        ASSERT_TRUE(reached([](engine::Scene* s) {
            return dynamic_cast<VillageScene*>(s) && !ViewHelper::isLoading();
        })) << cmd;
        EXPECT_FALSE(titleShown) << cmd;
        EXPECT_EQ(stage.received(cmd), asked + 2) << cmd << ": the lost request and the one asked again";
        for (int id : {501, 502, 503}) EXPECT_NE(npc(id), nullptr) << cmd << ": " << id;
    }
    SocketManager::instance()->setReplyTimeout(SocketManager::kReplyTimeout);
    townjourney::endSession();
}

}  // namespace
