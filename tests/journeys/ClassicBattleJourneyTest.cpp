#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/scene/SceneMgr.h"
#include "ccb/battle/BattleMapScene.h"
#include "ccb/battle/BattleScene.h"
#include "ccb/battle/CCBBattleInfoView.h"
#include "ccb/battle/CCBBattleMapPoint.h"
#include "ccb/battle/CCBBattleMapView.h"
#include "ccb/battle/CCBBattleSelectButton.h"
#include "entry/ScreensStage.h"
#include "journeys/TownStage.h"
#include "loading/GotoBattleScene.h"
#include "modes/classic/BattleCamera.h"
#include "modes/classic/BattleMgr.h"
#include "modes/classic/BattlePlayer.h"
#include "modes/classic/BattleStatus.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "text/Label.h"
#include "widget/Button.h"

namespace {

using entryscreens::awaitReply;

// Every sample battle plays the old road: nine columns and six rows of 64 points, a wall in column 4 from row 1 to
// row 3, the players coming in at tile (1, 2).
constexpr float kTile = 64;
constexpr float kMapHeight = 384;
const engine::Point kEntrance{1, 2};
const engine::Point kBeyondTheWall{6, 2};
constexpr int kWalkFrames = 60 * 10;

CCBBattleMapView* mapView(const journey::Driver& driver) {
    auto* scene = dynamic_cast<BattleMapScene*>(driver.runningScene());
    return scene ? scene->getMapView() : nullptr;
}

// Taps the point of a map and the single-player choice above it; the map's information popup opens.
CCBBattleInfoView* chooseSingle(journey::Driver& driver, int mapId) {
    CCBBattleMapView* view = mapView(driver);
    CCBBattleMapPoint* point = view ? view->getMapPoint(mapId) : nullptr;
    if (!point || !point->getButton()) return nullptr;
    driver.tapAt(point->convertToWorldSpace(point->getButton()->getPosition()));
    driver.step(2);
    CCBBattleSelectButton* choice = view->getSelectButton();
    if (!choice || !choice->getSingleButton()) return nullptr;
    driver.tapAt(choice->convertToWorldSpace(choice->getSingleButton()->getPosition()));
    driver.step(2);
    return view->getInfoView();
}

// The string of the last command of that id the server received, read as a number or a text command.
std::optional<std::string> lastPayload(entrytest::EntryStage& stage, int cmd) {
    std::optional<std::string> payload;
    for (const auto& command : stage.server.control().received())
        if (command.cmd == cmd && command.obj) payload = *command.obj;
    return payload;
}

engine::Point screenPointOfTile(engine::Point tile) {
    const BattleCamera& camera = BattleCamera::instance();
    const engine::Point map = BattleMgr::instance()->tileToMapPoint(tile);
    return {map.x * camera.getZ() - camera.getX(), map.y * camera.getZ() - camera.getY()};
}

// The map of battles entered directly (no town control opens it), a single-player battle started, the leader
// walked round the wall to the far side, back to the map, and the unfinished battle resumed.
TEST(ModesClassicJourney, MapStartWalkRoundTheWallBackAndResume) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);

    SceneMgr::instance()->gotoScene(BattleMapScene::create().get());
    ASSERT_TRUE(awaitReply(driver, [&] { return mapView(driver) && mapView(driver)->getPoints().size() == 2; }));
    CCBBattleMapView& view = *mapView(driver);
    EXPECT_EQ(view.getLines().size(), 1u) << "Ember peak follows the old road";
    EXPECT_EQ(BattleMgr::instance()->getBattleStatus(1)->getBattleMultiMapId(), 3);
    driver.step(10);
    ASSERT_TRUE(entryscreens::shoot(driver, "classic-map.png"));

    CCBBattleInfoView* info = chooseSingle(driver, 1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(view.getNameLabel()->getString(), "Old road");
    EXPECT_TRUE(info->button("startBattleBtn")->isVisible());
    EXPECT_FALSE(info->button("resumeBattleBtn")->isVisible());
    driver.step(20);
    ASSERT_TRUE(entryscreens::shoot(driver, "classic-info.png"));

    ASSERT_TRUE(driver.tap("startBattleBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<BattleScene*>(driver.runningScene()) != nullptr; }));
    const std::optional<std::string> start = lastPayload(stage, pb::CmdTypeBattleClassicStart);
    ASSERT_TRUE(start.has_value());
    pb::NumCmdObj startedMap;
    ASSERT_TRUE(protocol::parsePartial(startedMap, *start));
    EXPECT_EQ(startedMap.numvalue(), 1);
    BattleMgr& battle = *BattleMgr::instance();
    BattlePlayer* leader = battle.getTeamLeader();
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->getTilePosition(), kEntrance);
    EXPECT_EQ(leader->getPosition(), engine::Point(kTile * 1.5f, kMapHeight - kTile * 2.5f));
    EXPECT_EQ(battle.getModels().size(), 4u) << "three events and the leader";
    driver.step(2);

    // The tile beyond the wall is reached by a detour: every tile passed can be crossed, some lie off row 2.
    driver.tapAt(screenPointOfTile(kBeyondTheWall));
    std::set<std::pair<int, int>> passed;
    bool shot = false;
    for (int frame = 0; frame < kWalkFrames; ++frame) {
        driver.step(1);
        const engine::Point tile = leader->getTilePosition();
        passed.insert({static_cast<int>(tile.x), static_cast<int>(tile.y)});
        if (!shot && tile.y != 2) {
            ASSERT_TRUE(entryscreens::shoot(driver, "classic-walk.png"));
            shot = true;
        }
        if (leader->getState() == BattleModel::kStateStand && tile == kBeyondTheWall) break;
    }
    EXPECT_EQ(leader->getTilePosition(), kBeyondTheWall);
    EXPECT_EQ(leader->getState(), BattleModel::kStateStand);
    for (const auto& [column, row] : passed) EXPECT_TRUE(battle.canCrossWith(column, row)) << column << "," << row;
    EXPECT_TRUE(shot) << "the walk never left row 2";

    // Back: the map of battles asks for the list again, which now offers to resume the old road.
    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return mapView(driver) && mapView(driver)->getPoints().size() == 2; }));
    EXPECT_EQ(battle.getTeamLeader(), nullptr);
    EXPECT_EQ(battle.getBattleStatus(1)->getLastLogId(), "classic-1");
    info = chooseSingle(driver, 1);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->button("resumeBattleBtn")->isVisible());
    EXPECT_FALSE(info->button("startBattleBtn")->isVisible());
    ASSERT_TRUE(driver.tap("resumeBattleBtn"));
    ASSERT_TRUE(awaitReply(driver, [&] { return dynamic_cast<BattleScene*>(driver.runningScene()) != nullptr; }));
    const std::optional<std::string> restore = lastPayload(stage, pb::CmdTypeBattleClassicRestore);
    ASSERT_TRUE(restore.has_value());
    pb::StringCmdObj restoredLog;
    ASSERT_TRUE(protocol::parsePartial(restoredLog, *restore));
    EXPECT_EQ(restoredLog.strvalue(), "classic-1");
    ASSERT_NE(battle.getTeamLeader(), nullptr);
    EXPECT_EQ(battle.getTeamLeader()->getTilePosition(), kEntrance);

    ASSERT_TRUE(driver.tap("backButton"));
    ASSERT_TRUE(awaitReply(driver, [&] { return mapView(driver) != nullptr; }));
    townjourney::endSession();
}

}  // namespace
