/*
 * Puts events and players on the old road and follows them through walking, dying, fighting and
 * sorting. Battle data goes through the battle manager, which creates or changes the models; run
 * then moves them frame by frame, and the tests read back state, tile, position and animation.
 * Walks depend on two sources: the route search plans over the battle manager's map, while the
 * walker asks its delegate about each step, which lets a test make the two disagree. States set by
 * battle data show at once, but animations are read after a frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/attack/CollisionBox.h"
#include "modes/classic/BattleMapProtocol.h"
#include "modes/classic/BattleMonster.h"
#include "modes/classic/ClassicFixture.h"

namespace {

using namespace classictest;

class ModesClassicWalk : public OldRoad {
protected:
    void SetUp() override {
        OldRoad::SetUp();
        enter(battleData({1, 2, 3}, {{kOwnPlayer, kEntrance}}), {playerInfo(kOwnPlayer, 1)});
        leader = battle().getTeamLeader();
        ASSERT_NE(leader, nullptr);
    }

    // Frames until the leader stands again (at most the limit); the tiles it stood on in each frame.
    std::vector<engine::Point> walk(int limit = 600) {
        std::vector<engine::Point> tiles;
        // The tile is noted after the frame has run, so the list includes the one on which the
        // leader comes to a stand. The limit of 600 frames, 20 seconds, keeps a walk that never
        // ends from hanging the test; callers check the state afterwards.
        for (int i = 0; i < limit && leader->getState() == BattleModel::kStateWalk; ++i) {
            run(1);
            tiles.push_back(leader->getTilePosition());
        }
        return tiles;
    }

    // Borrowed from the battle manager and valid only while the model stays on the map.
    BattlePlayer* leader = nullptr;
};

TEST_F(ModesClassicWalk, TheLeaderWalksRoundTheWallOnCrossableTilesAndStopsPastTheLastCentre) {
    EXPECT_EQ(leader->getTilePosition(), engine::Point(1, 2));
    EXPECT_EQ(leader->getPosition(), centre(1, 2));
    leader->setMovingTileTarget({6, 2});
    // The wall fills column 4 from row 1 to row 3, so the way leads over row 0 or row 4, both
    // equally long: 2 + 5 + 2 = 9 steps, and 10 tiles with the start.
    ASSERT_EQ(leader->getRoute().size(), 10u) << "two rows up or down, five across, and back";
    EXPECT_EQ(leader->getState(), BattleModel::kStateWalk);
    EXPECT_EQ(leader->getCurAni(), MODEL_ANI_MOVE);
    const std::vector<engine::Point> tiles = walk();
    ASSERT_EQ(leader->getState(), BattleModel::kStateStand);
    EXPECT_EQ(leader->getCurAni(), MODEL_ANI_STAND);
    for (const engine::Point& tile : tiles)
        EXPECT_TRUE(battle().canCrossWith(static_cast<int>(tile.x), static_cast<int>(tile.y)))
            << tile.x << "," << tile.y;
    EXPECT_EQ(leader->getTilePosition(), engine::Point(6, 2));
    // The last segment ends on the frame that reaches or passes the centre: at most one frame's step (10 points)
    // beyond it.
    const engine::Point end = leader->getPosition(), target = centre(6, 2);
    EXPECT_LE(std::hypot(end.x - target.x, end.y - target.y), 10.0f);
    // Even after the walk this is the tile on which it began, not the one before the last.
    EXPECT_EQ(leader->getLastRouteStep(), engine::Point(1, 2));
}

TEST_F(ModesClassicWalk, TheOwnTileChangesNothingAndAnotherTapRestartsFromTheCentreOfTheTileStoodOn) {
    leader->setMovingTileTarget({1, 2});
    EXPECT_EQ(leader->getState(), BattleModel::kStateStand);
    EXPECT_TRUE(leader->getRoute().empty());

    leader->setMovingTileTarget({1, 5});
    // Four frames leave the leader between two centres, so a restart or a jump would show in its
    // position.
    run(4);
    ASSERT_EQ(leader->getState(), BattleModel::kStateWalk);
    const engine::Point midway = leader->getPosition();
    const int step = leader->getStep();
    leader->setMovingTileTarget(leader->getTilePosition());
    EXPECT_EQ(leader->getState(), BattleModel::kStateWalk) << "the walk goes on";
    EXPECT_EQ(leader->getStep(), step);
    EXPECT_EQ(leader->getPosition(), midway);

    const engine::Point standing = leader->getTilePosition();
    leader->setMovingTileTarget({3, 5});
    // A new target first sets the leader back to the centre of its tile and then plans from there,
    // so the route begins at a centre however far the last step had come.
    EXPECT_EQ(leader->getPosition(), centre(standing.x, standing.y));
    EXPECT_EQ(leader->getRoute().front(), standing);
    walk();
    EXPECT_EQ(leader->getTilePosition(), engine::Point(3, 5));

    // No walk to a tile that cannot be reached: the leader stands where it is.
    leader->setMovingTileTarget({4, 2});
    // Tile (4, 2) is part of the wall. The old walk is over by now, and the failed search must not
    // start another.
    EXPECT_EQ(leader->getState(), BattleModel::kStateStand);
    EXPECT_LT(leader->getRoute().size(), 2u);
}

// The old road as a walker sees it, with one more blocked tile, or with every tile at one map point.
class Tampered : public BattleMapProtocol {
public:
    bool blockColumn2 = false;
    bool allAtOnePoint = false;
    engine::Ref<CollisionBox> tileToCollisionBox(const engine::Point&) override { return nullptr; }
    engine::Point mapToTilePoint(const engine::Point& p) override { return BattleMgr::instance()->mapToTilePoint(p); }
    engine::Point tileToMapPoint(const engine::Point& t) override {
        // The point (96, 224) is the centre of tile (1, 2), where the leader comes in.
        return allAtOnePoint ? engine::Point(96, 224) : BattleMgr::instance()->tileToMapPoint(t);
    }
    // The extra block can only take tiles away: what the old road blocks stays blocked.
    bool canCrossWith(int x, int y) override {
        return !(blockColumn2 && x == 2) && BattleMgr::instance()->canCrossWith(x, y);
    }
};

TEST_F(ModesClassicWalk, AStepOntoATileThatCannotBeCrossedEndsTheWalkWhereTheWalkerIs) {
    Tampered map;
    map.blockColumn2 = true;
    leader->setDelegate(&map);
    leader->setMovingTileTarget({3, 2});
    ASSERT_EQ(leader->getRoute().size(), 3u) << "the route search still sees the old road";
    walk();
    EXPECT_EQ(leader->getState(), BattleModel::kStateStand);
    // The walk heads from x = 96 for the centre at 160, and column 2 begins at 128. The step that
    // would enter it is refused, so the leader keeps the last position it had in column 1 and is
    // not set back to the centre.
    EXPECT_EQ(leader->getTilePosition(), engine::Point(1, 2));
    EXPECT_GT(leader->getPosition().x, 96);
    EXPECT_LT(leader->getPosition().x, 128) << "short of column 2";
    // The map is a local of this test, so the leader must get its usual delegate back before the
    // map goes out of scope.
    leader->setDelegate(&battle());
}

TEST_F(ModesClassicWalk, ASegmentWithoutLengthStandsStillAndEndsOnTheNextFrame) {
    Tampered map;
    map.allAtOnePoint = true;
    leader->setDelegate(&map);
    leader->setMovingTileTarget({1, 3});
    ASSERT_EQ(leader->getState(), BattleModel::kStateWalk);
    // Both centres are the same point, so the segment has length 0 and no direction. Dividing by
    // that length would give a velocity that is not a number; it has to be zero.
    EXPECT_EQ(leader->getVelocity(), engine::Point(0, 0));
    run(1);
    EXPECT_EQ(leader->getState(), BattleModel::kStateStand);
    EXPECT_EQ(leader->getPosition(), engine::Point(96, 224));
    leader->setDelegate(&battle());
}

class ModesClassicBattleData : public OldRoad {};

TEST_F(ModesClassicBattleData, EventsAndPlayersStandOnTheirTilesSortedByHeightThenPlayer) {
    enter(battleData({1, 2, 3}, {{kOwnPlayer, kEntrance}, {kOtherPlayer, kEntrance}}),
          {playerInfo(kOwnPlayer, 1), playerInfo(kOtherPlayer, 2)});
    ASSERT_EQ(battle().getModels().size(), 5u);
    const engine::Point tiles[] = {{2, 4}, {6, 1}, {7, 3}};
    for (int event = 1; event <= 3; ++event) {
        BattleModel* model = battle().getModelByEventId(event);
        ASSERT_NE(model, nullptr) << event;
        EXPECT_NE(dynamic_cast<BattleMonster*>(model), nullptr);
        EXPECT_EQ(model->getModelType(), BattleModel::kModelEvent);
        EXPECT_EQ(model->getTilePosition(), tiles[event - 1]);
        EXPECT_EQ(model->getPosition(), centre(tiles[event - 1].x, tiles[event - 1].y));
    }
    ASSERT_NE(battle().getTeamLeader(), nullptr);
    EXPECT_EQ(battle().getTeamLeader()->getPlayerId(), kOwnPlayer);
    EXPECT_EQ(battle().getBattlePlayerBy(kOtherPlayer)->getTilePosition(), engine::Point(1, 2));
    // The order is read after a frame. By height it is event 1 at y = 96, event 3 at 160, both
    // players at 224 and event 2 at 288, so only the players need the comparison by id.
    run(1);
    // Lowest on the map first; the two players on one tile in the order of their ids.
    std::vector<float> heights;
    for (const auto& model : battle().getModels()) heights.push_back(model->getPosition().y);
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
    const auto& models = battle().getModels();
    for (size_t k = 1; k < models.size(); ++k)
        if (models[k]->getPosition().y == models[k - 1]->getPosition().y) {
            EXPECT_LT(models[k - 1]->getPlayerId(), models[k]->getPlayerId());
        }
}

TEST_F(ModesClassicBattleData, AGoneEventDiesBeforeItLeavesAndALeftPlayerLeavesAtOnce) {
    enter(battleData({1, 2, 3}, {{kOwnPlayer, kEntrance}, {kOtherPlayer, kEntrance}}),
          {playerInfo(kOwnPlayer, 1), playerInfo(kOtherPlayer, 2)});
    run(1);
    // The second battle data is complete, not a change list: an event or player it does not name
    // is gone. Event 2 leaves the id list at once, while its model stays to play its end.
    battle().handleResponseBattleStart(battleData({1, 3}, {{kOwnPlayer, kEntrance}}), {playerInfo(kOwnPlayer, 1)});
    BattleModel* gone = battle().getModelByEventId(2);
    ASSERT_NE(gone, nullptr) << "still dying";
    EXPECT_EQ(gone->getState(), BattleModel::kStateDie);
    EXPECT_EQ(battle().getEventIds(), (std::vector<int>{1, 3}));
    run(1);
    EXPECT_EQ(battle().getBattlePlayerBy(kOtherPlayer), nullptr) << "no dying pose for a player";
    ASSERT_NE(battle().getModelByEventId(2), nullptr);
    // The dying state plays the attack animation. The model is looked up by id again, since any
    // frame may remove it and a kept pointer would then dangle.
    EXPECT_EQ(battle().getModelByEventId(2)->getCurAni(), MODEL_ANI_ATTACK);
    // Counting starts at 1 for the frame already run above; 300 frames, ten seconds, bound the
    // wait.
    int frames = 1;
    while (battle().getModelByEventId(2) && frames < 300) {
        run(1);
        ++frames;
    }
    EXPECT_EQ(battle().getModelByEventId(2), nullptr);
    EXPECT_GT(frames, 2) << "the animation plays before the model goes";
    EXPECT_NE(battle().getModelByEventId(1), nullptr);
    EXPECT_NE(battle().getModelByEventId(3), nullptr);
}

TEST_F(ModesClassicBattleData, APlayerDoingAnEventFightsOnItsTileWhileTheEventLooksShy) {
    enter(battleData({1, 2, 3}, {{kOwnPlayer, kEntrance}}), {playerInfo(kOwnPlayer, 1)});
    // The player is put on the tile of the event straight away, without a walk from the entrance.
    // The doing flag reaches both models: the player fights and the event turns shy.
    battle().handleResponseBattleStart(battleData({1, 2, 3}, {{kOwnPlayer, 3, true}}), {playerInfo(kOwnPlayer, 1)});
    auto* monster = dynamic_cast<BattleMonster*>(battle().getModelByEventId(3));
    ASSERT_NE(monster, nullptr);
    BattlePlayer* leader = battle().getTeamLeader();
    EXPECT_TRUE(monster->getDoingEvent());
    EXPECT_EQ(monster->getState(), BattleModel::kStateShy);
    EXPECT_TRUE(leader->getFighting());
    EXPECT_EQ(leader->getTilePosition(), engine::Point(7, 3));
    EXPECT_EQ(leader->getPosition(), centre(7, 3));
    run(1);
    // The shy state has no animation of its own here and shows the moving one, picked during the
    // update.
    EXPECT_EQ(monster->getCurAni(), MODEL_ANI_MOVE);

    // The same data with the flag off has to undo both sides. The models are kept, so the pointers
    // taken above still hold.
    battle().handleResponseBattleStart(battleData({1, 2, 3}, {{kOwnPlayer, 3, false}}), {playerInfo(kOwnPlayer, 1)});
    EXPECT_FALSE(leader->getFighting());
    EXPECT_EQ(monster->getState(), BattleModel::kStateStand);
}

TEST_F(ModesClassicBattleData, APlayerWithoutAnInfoOrAnUnknownEventIsLeftOutWithItsLogLine) {
    datatest::LogCapture log;
    enter(battleData({1, 9}, {{kOwnPlayer, kEntrance}, {kOtherPlayer, 77}}), {playerInfo(kOtherPlayer, 2)});
    EXPECT_TRUE(log.contains("find player info fail. playerid=7001"));
    EXPECT_TRUE(log.contains("npcid 9 in battle"));
    EXPECT_TRUE(log.contains("getNpcData fail, event id 77"));
    EXPECT_EQ(battle().getTeamLeader(), nullptr);
    // The unknown ids are treated differently: event 9 in the list gets no model, while a player
    // on unknown event 77 is still added. The own player has no info and is left out, so there is
    // no leader.
    EXPECT_EQ(battle().getModels().size(), 2u) << "event 1 and the other player";
}

}  // namespace
