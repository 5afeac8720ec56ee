/*
 * Runs the battle world on a loaded sample map and checks how units are made from monster rows,
 * fall onto tiles, block each other and are freed. A unit from createModel does not take part
 * until addModel hands it to the world. A fall then takes two calls per frame, an update that
 * moves the unit and a tile collision that lands it. The end of a chapter has to free the units,
 * the map and the attacks together, which works only because units refer to each other and to
 * attacks weakly.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/attack/AttObj.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/map/Map.h"
#include "battle/map/MapData.h"
#include "battle/map/TileMap.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "data/DataTestSupport.h"

namespace {

// The id of a row in the monster table, not of a unit. Units get running ids of their own, which
// begin at 1000 here.
constexpr int kSlime = 1001;

// Each test gets a world with the sample field loaded; clearing the chapter afterwards releases
// the units and the map.
class BattleWorldUnits : public ::testing::Test {
protected:
    void SetUp() override { world = battletest::worldOnMap("field_1.m2"); }
    void TearDown() override { world->cleanChapter(); }

    World* world = nullptr;
};

TEST_F(BattleWorldUnits, AMonsterFromTheTableFallsOntoTheGround) {
    engine::Ref<Model> slime = world->createModel(kSlime, {200, 100}, MODEL_TYPE_MONSTER, 0);
    ASSERT_TRUE(slime);
    EXPECT_EQ(slime->getObjId(), 1000);
    // The counter holds the id of the next unit, so it is already one ahead of the slime's 1000.
    EXPECT_EQ(world->units().nextUnitId, 1001);
    EXPECT_EQ(slime->getState(), MODEL_STATE_FALL);
    EXPECT_EQ(slime->getDir(), OBJ_DIR_LEFT);
    world->addModel(slime, false);
    // Away from the ledge (columns 9 to 13) the ground of the sample field is row 11, whose top is at 528.
    for (int frame = 0; frame < 90 && slime->getState() == MODEL_STATE_FALL; ++frame) world->handleTileCollision(slime);
    // Collision alone moves nothing: up to 90 rounds without an update leave the unit in the air.
    EXPECT_EQ(slime->getState(), MODEL_STATE_FALL);
    // The frame limit, 4 s at 30 frames a second, keeps the loop from running forever if the unit
    // does not land.
    for (int frame = 0; frame < 120 && slime->getState() == MODEL_STATE_FALL; ++frame) {
        slime->update(1.0f / 30);
        world->handleTileCollision(slime);
    }
    EXPECT_NE(slime->getState(), MODEL_STATE_FALL);
    // Landing puts the feet exactly on the top edge of the row, 11 × 48 = 528, wherever the last
    // step ended.
    EXPECT_FLOAT_EQ(slime->getPosition().y, 528);

    // Over the ledge it lands on row 8, at 384.
    engine::Ref<Model> other = world->createModel(kSlime, {500, 100}, MODEL_TYPE_MONSTER, 0);
    world->addModel(other, false);
    for (int frame = 0; frame < 120 && other->getState() == MODEL_STATE_FALL; ++frame) {
        other->update(1.0f / 30);
        world->handleTileCollision(other);
    }
    // x 500 lies in column 10 (500 / 48), which the ledge covers, and its top is at 8 × 48 = 384.
    EXPECT_FLOAT_EQ(other->getPosition().y, 384);
}

TEST_F(BattleWorldUnits, PlayerModelIdsGiveTheJobAsId) {
    engine::Ref<Model> unit = world->createModel(60003, {300, 100}, MODEL_TYPE_MONSTER, 0);
    ASSERT_TRUE(unit);
    // The id is what remains above 60000, so 60003 gives 3.
    EXPECT_EQ(unit->getObjId(), 3);
    // The running counter has moved on although its number was not used for this unit.
    EXPECT_EQ(world->units().nextUnitId, 1001);
}

TEST_F(BattleWorldUnits, UnknownRowsAndWeaponsMakeNoUnit) {
    datatest::LogCapture log;
    EXPECT_FALSE(world->createModel(99999, {0, 0}, MODEL_TYPE_MONSTER, 0));
    // A copy, so the change below stays out of the shared table; createModel takes it in place of
    // the table's own row.
    MonsterData row = *MonsterDataMgr::instance().getMonster(kSlime);
    row.mWeapon = 424242;
    EXPECT_FALSE(world->createModel(kSlime, {0, 0}, MODEL_TYPE_MONSTER, 0, &row));
    EXPECT_TRUE(log.contains("create monster id=1001, itemdata is nil, item id =424242"));
}

TEST_F(BattleWorldUnits, BlockingUnitsTakeTheirMaskFromTheRow) {
    struct Case {
        int collType;
        bool blocksPlayers, blocksMonsters, blocksBlockers, canTurn;
    };
    // Seen as bits, 12 is 8 + 4 and 6 is 4 + 2. Both share the 4 and block other blockers; only 6
    // has the 2, and it blocks monsters as well. Neither has the 1, and neither blocks players.
    for (const Case& c : {Case{12, false, false, true, false}, Case{6, false, true, true, true}}) {
        MonsterData row = *MonsterDataMgr::instance().getMonster(kSlime);
        row.mOrganType = 2;
        row.mCollType = c.collType;
        engine::Ref<Model> gate = world->createModel(kSlime, {400, 100}, MODEL_TYPE_MONSTER, 0, &row);
        ASSERT_TRUE(gate);
        // The row's organ type decides here: the unit becomes an NPC although a monster was asked
        // for.
        EXPECT_EQ(gate->getType(), MODEL_TYPE_NPC);
        EXPECT_EQ(gate->motion().canTurn, c.canTurn);
        engine::Ref<Model> player = world->createModel(kSlime, {0, 0}, MODEL_TYPE_PLAYER, 0);
        engine::Ref<Model> monster = world->createModel(kSlime, {0, 0}, MODEL_TYPE_MONSTER, 0);
        engine::Ref<Model> blocker = world->createModel(kSlime, {0, 0}, MODEL_TYPE_MONSTER, 0, &row);
        EXPECT_EQ(world->shouldCheckCollisionBetween(player, gate), c.blocksPlayers) << c.collType;
        EXPECT_EQ(world->shouldCheckCollisionBetween(monster, gate), c.blocksMonsters) << c.collType;
        EXPECT_EQ(world->shouldCheckCollisionBetween(blocker, gate), c.blocksBlockers) << c.collType;
        // The order of the arguments matters: the gate blocks others as the second one, but is not
        // itself held up by a monster.
        EXPECT_FALSE(world->shouldCheckCollisionBetween(gate, monster));
    }
}

TEST_F(BattleWorldUnits, NpcPointsStandAtTheBottomCentreOfTheirCells) {
    // Point 13 of the sample field is the cell (11, 7); its unit would stand at (11 × 48 + 24, 7 × 48 + 48).
    ASSERT_TRUE(world->units().layoutMapFile);
    EXPECT_EQ(world->units().layoutMapFile->getNpcPoint(13), engine::Point(11, 7));
    EXPECT_EQ(world->getMapSize(), engine::Size(28 * 48, 14 * 48));
}

TEST_F(BattleWorldUnits, RemovedUnitsLeaveAtTheNextUpdate) {
    engine::Ref<Model> slime = world->createModel(kSlime, {500, 100}, MODEL_TYPE_MONSTER, 0);
    world->addModel(slime, false);
    // Setting the flag takes nothing out yet. The unit leaves during the next updateAllMonster, so
    // the list is not changed by whoever sets it.
    slime->life().removed = true;
    world->updateAllMonster(1.0f / 30);
    EXPECT_EQ(world->getModel(slime->getObjId()), nullptr);
}

TEST_F(BattleWorldUnits, CleanChapterFreesEveryUnit) {
    const int before = engine::Object::liveCount();
    for (int i = 0; i < 5; ++i) world->addModel(world->createModel(kSlime, {500.0f + 40 * i, 100}, 1, 0), false);
    EXPECT_EQ(world->countAliveMonster(), 5);
    EXPECT_EQ(world->getMonsterCount(kSlime), 5);
    world->update(1.0f / 30);
    world->cleanChapter();
    EXPECT_TRUE(world->allModels().empty());
    EXPECT_EQ(world->getMap(), nullptr);
    // The count may end up lower than before, because the map loaded in SetUp is released too.
    EXPECT_LE(engine::Object::liveCount(), before);
}

// Units that target each other, one carried by the other's storm and the other stuck to the first one's attack: the
// units hold their targets and those attacks weakly, so the chapter's end frees every one of them, and a unit sees a
// target or a storm that was freed as gone.
TEST_F(BattleWorldUnits, UnitsAndAttacksHoldEachOtherWeakly) {
    // Weak references, so that watching the objects does not keep them alive and spoil the check.
    engine::Weak<Model> first, second, gone;
    engine::Weak<AttObj> storm, stuck;
    {
        engine::Ref<Model> a = world->createModel(kSlime, {500, 100}, MODEL_TYPE_MONSTER, 0);
        engine::Ref<Model> b = world->createModel(kSlime, {540, 100}, MODEL_TYPE_MONSTER, 0);
        engine::Ref<Model> c = world->createModel(kSlime, {580, 100}, MODEL_TYPE_MONSTER, 0);
        ASSERT_TRUE(a && b && c);
        for (Model* unit : {a.get(), b.get(), c.get()}) world->addModel(unit, false);
        a->setNearEnemy(b);
        b->setNearEnemy(a);
        engine::Ref<AttObj> carrying = AttObj::create(), holding = AttObj::create();
        // The storm that carries a belongs to b, and the attack that b is stuck to belongs to a.
        // Strong references would close a ring here that nothing could free.
        carrying->setOwner(b);
        holding->setOwner(a);
        AttObjMgr::instance().addAttObj(carrying);
        AttObjMgr::instance().addAttObj(holding);
        a->beginStormFall(carrying);
        b->setStuckAttObj(holding);
        first = a.get(), second = b.get(), gone = c.get(), storm = carrying.get(), stuck = holding.get();

        // The target leaves the world and nothing else holds it.
        c->setNearEnemy(a);
        a->setNearEnemy(c);
        world->removeModel(c);
        // The world let go of c one line earlier, so this drops the last strong reference and a's
        // target has to read as null.
        c.reset();
        EXPECT_FALSE(gone);
        EXPECT_EQ(a->getNearEnemy(), nullptr);
        // Puts back the mutual pair, since the step with c replaced a's target.
        a->setNearEnemy(b);
    }
    // The local references are gone by now; the world keeps the two units alive and the attack
    // manager the two attacks.
    EXPECT_EQ(first->storm().state, 1);
    EXPECT_EQ(second->getStuckAttObj(), stuck.get());

    // The attack manager lets the storm go: the unit it carried falls free.
    AttObjMgr::instance().clean();
    EXPECT_FALSE(storm);
    EXPECT_FALSE(stuck);
    // The carried unit learns of the lost storm only in this update, which sets its state back
    // from 1 to 0.
    first->updateStormBox();
    EXPECT_EQ(first->storm().state, 0);

    world->cleanChapter();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

}  // namespace
