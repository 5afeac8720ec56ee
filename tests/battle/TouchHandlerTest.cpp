/*
 * Feeds made-up touches to the unit and map touch handlers, directly or through a GameTouchLayer,
 * and checks which of the two takes a finger and what the drag or pan then does to the unit or the
 * camera. The handlers, the camera, the world and the tile map are singletons, so the fixture puts
 * them into a known state before each test and drops held touches again after it. Units stand in a
 * Battlefield, where the unit handler finds them by their boxes. Time is a fixture field read
 * through a clock lambda, so a test sets the length of a swipe exactly.
 */
#include <gtest/gtest.h>

#include "battle/map/MapData.h"
#include "battle/map/TileMap.h"
#include "battle/touch/MapTouchHandler.h"
#include "battle/touch/ModelTouchHandler.h"
#include "battle/world/Camera.h"
#include "data/DataTestSupport.h"
#include "fight/GameTouchLayer.h"
#include "input/Touch.h"
#include "support/battle/AttackFixtures.h"

namespace {

using attackfixtures::Battlefield;
using attackfixtures::TestUnit;
using engine::Point;
using engine::Rect;

// A player unit whose bounding box in the map is given.
class Member : public TestUnit {
public:
    // The unit stands at the bottom centre of its box: {180, 220, 40, 80} puts it at (200, 300).
    // Box and body size are separate: picking goes by the box, while the stop before a wall goes
    // by the body.
    static engine::Ref<Member> make(int id, int job, Rect box) {
        engine::Ref<Member> unit(new Member());
        unit->initWithID(id, OBJ_TYPE_NONE);
        unit->setCamp(MODEL_CAMP_PLAYER);
        unit->setType(MODEL_TYPE_PLAYER);
        unit->setJob(job);
        unit->setMonsterID(60000 + job);
        unit->setModelMaxHp(100);
        unit->setPosition(box.midX(), box.maxY());
        unit->setBodySize({20, 60});
        // SetUp has to pack this sprite before a member is made, and a unit without a sprite
        // cannot be picked.
        unit->setSprite(Sprite::createWithFile("body_900.spr"));
        unit->box = box;
        return unit;
    }
    Rect getBoundingBoxInMap() override { return box; }
    Rect box;
};

// With the camera at the map's corner, a map point is the screen point; touches give design points, y up.
engine::Ref<engine::Touch> touchAt(int id, Point map) {
    const Point design{map.x, Camera::kDesignHeight - map.y};
    return engine::make<engine::Touch>(id, map, design);
}

// Moves the map point and the design point together, with the same flip of y as in touchAt, so the
// two keep naming one place.
void moveTouch(engine::Touch& touch, Point map) { touch.moveTo(map, {map.x, Camera::kDesignHeight - map.y}); }

class BattleTouch : public ::testing::Test {
protected:
    void SetUp() override {
        archive.pack({{"body_900.spr", builder::writeSpriteFile(attackfixtures::body({{0, -10, -60, 20, 60}}))}});
        Camera& camera = Camera::instance();
        camera.setMaxSize({3000, 640});
        camera.setScreenSize({1066, 640});
        camera.setLeft(0);
        camera.setRight(3000);
        // The points built by touchAt hold only for this camera position; a test that moves the
        // camera can no longer read map points as screen points.
        camera.setMapCamera(0, 0, 1);
        World::instance()->setStoryMode(false);
        World::instance()->setFreezeTimer(0);
        TileMap::instance().clearMap();
        maps.setClock([this] { return now; });
        // The handlers outlive each test, so a gesture left by an earlier one would make the next
        // first touch look like a second finger.
        maps.cancelCurTouch();
        models.clearAllObjects();
    }
    void TearDown() override {
        models.clearAllObjects();
        maps.cancelCurTouch();
        // The clock lambda captures this fixture and the handler lives on, so the lambda must be
        // replaced before the fixture is destroyed.
        maps.setClock({});
    }

    engine::Ref<Member> member(int id, int job, Rect box) {
        auto unit = Member::make(id, job, box);
        field.add(unit.get());
        return unit;
    }

    spritefixtures::LogCapture log;
    ArtArchive archive;
    Battlefield field;
    ModelTouchHandler& models = ModelTouchHandler::instance();
    MapTouchHandler& maps = MapTouchHandler::instance();
    double now = 0;
};

// The boxes overlap at (200, 250), and the hero is returned there although the teammate was added
// first.
TEST_F(BattleTouch, TheOwnCharacterWinsUnderOneFingerAndTheMarginIsTenPoints) {
    auto teammate = member(5, 3, {180, 220, 40, 80});
    auto hero = member(6, 0, {190, 230, 40, 80});
    EXPECT_EQ(models.getTouchedModel({200, 250}), hero.get());
    // Only the teammate's box reaches this far left: 10 outside still picks, 11 does not.
    EXPECT_EQ(models.getTouchedModel({170, 250}), teammate.get());
    EXPECT_EQ(models.getTouchedModel({169, 250}), nullptr);
    // The margin holds upwards too: the teammate's box begins at y 220, so 210 still picks and 209
    // does not. The hero's begins at 230 and reaches only to 220.
    EXPECT_EQ(models.getTouchedModel({200, 210}), teammate.get());
    EXPECT_EQ(models.getTouchedModel({200, 209}), nullptr);
}

TEST_F(BattleTouch, UnitsInAnExcludedConditionCannotBePicked) {
    struct Case {
        const char* what;
        // A plain function pointer, so a case can capture nothing and changes just the unit it is
        // given.
        void (*apply)(Member&);
    };
    const Case cases[] = {
        {"monster", [](Member& m) { m.setType(MODEL_TYPE_MONSTER); }},
        {"dead", [](Member& m) { m.setHP(0); }},
        {"rooted", [](Member& m) { m.hurt().root = true; }},
        {"twined", [](Member& m) { m.hurt().twine = true; }},
        {"support unit", [](Member& m) { m.identity().assistance = true; }},
        {"PVE mark", [](Member& m) { m.identity().pveMark = true; }},
        {"team skill pose", [](Member& m) { m.attack().uninterruptible = true; }},
        {"untouchable", [](Member& m) { m.hurt().touchable = false; }},
        {"no monster id", [](Member& m) { m.setMonsterID(-1); }},
        {"no sprite", [](Member& m) { m.setSprite(nullptr); }},
    };
    for (const Case& c : cases) {
        // Clears out the unit of the previous case, which stands at the same place under the same
        // id.
        field.reset();
        auto unit = member(5, 1, {180, 220, 40, 80});
        // Shows that the unit can be picked before the change, so the null afterwards comes from
        // the one condition applied.
        ASSERT_EQ(models.getTouchedModel({200, 250}), unit.get()) << c.what;
        c.apply(*unit);
        EXPECT_EQ(models.getTouchedModel({200, 250}), nullptr) << c.what;
    }
    field.reset();
    member(5, 1, {180, 220, 40, 80});
    // Story mode belongs to the world and not to a unit, so it is checked apart from the table, on
    // an unchanged unit.
    World::instance()->setStoryMode(true);
    EXPECT_EQ(models.getTouchedModel({200, 250}), nullptr);
    World::instance()->setStoryMode(false);
}

TEST_F(BattleTouch, APickedUnitIsDraggedAndLetGoAndACancelEndsLikeALift) {
    auto hero = member(6, 0, {180, 220, 40, 80});
    hero->setOnGround(true);
    auto layer = GameTouchLayer::create();
    auto finger = touchAt(1, {200, 250});
    layer->onTouchesBegan({finger.get()});
    EXPECT_TRUE(models.hasTouched());
    EXPECT_EQ(hero->getState(), MODEL_STATE_DRAG);
    EXPECT_EQ(hero->motion().touchPoint, Point(200, 250));
    EXPECT_FALSE(maps.hasTouched());

    moveTouch(*finger, {260, 240});
    layer->onTouchesMoved({finger.get()});
    EXPECT_EQ(hero->motion().touchPoint, Point(260, 240));
    // An update of zero seconds is enough to carry the finger's point into the fall target. The
    // unit stands at x 200, so a finger at 260 turns it to the right.
    layer->update(0);
    EXPECT_EQ(hero->motion().fallTarget, Point(260, 240));
    EXPECT_EQ(hero->getDir(), OBJ_DIR_RIGHT);

    // A second finger on empty ground does not pan while a unit is held.
    auto other = touchAt(2, {700, 300});
    layer->onTouchesBegan({other.get()});
    EXPECT_FALSE(maps.hasTouched());

    layer->onTouchesCancelled({finger.get()});
    EXPECT_FALSE(models.hasTouched());
    EXPECT_NE(hero->getState(), MODEL_STATE_DRAG);
    // The record for this finger has to go as well, or a later touch with the same id would find
    // the old unit.
    EXPECT_EQ(models.getTouchedModelInMap(finger.get()), nullptr);
}

TEST_F(BattleTouch, AHeldUnitThatLeavesTheWorldIsForgotten) {
    auto finger = touchAt(1, {200, 250});
    {
        auto hero = member(6, 0, {180, 220, 40, 80});
        models.modelTouchBegan({finger.get()});
        ASSERT_TRUE(models.hasTouched());
        // The field lets go of the unit here and the local reference ends with the block. The
        // finger's record remains, but it must no longer count as a held unit.
        field.reset();
    }
    EXPECT_FALSE(models.hasTouched());
    // Both calls run for a finger whose unit is gone and have to get through without one.
    models.updateTouchedModel();
    models.modelTouchEnded({finger.get()});
}

TEST_F(BattleTouch, TheDragTargetStopsAtTheFirstStepThatMeetsAWall) {
    // A block in column 5 of row 9: x 240 to 288, y 432 to 480.
    TileSetData set;
    set.layerCount = 1;
    set.mapCol = 10;
    set.mapRow = 12;
    set.fragments = {{1, "maps", 0}};
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 10; ++col) {
            const bool block = row == 9 && col == 5;
            // Cells are appended row by row, so the block is entry 9 × 10 + 5 = 95.
            set.cells.push_back({block ? 1 : 0, block ? 1 : -1});
        }
    TileMap& grid = TileMap::instance();
    grid.initTileSetData(set);
    // Id 0 has a walk of 1 and id 1 a walk of 0, so the block is the one cell that stops a drag.
    grid.loadTileRows({{"id", "walk"}, {"0", "1"}, {"1", "0"}}, 1);

    // The unit stands at (100, 470), inside row 9, so the straight way to the finger at (400, 470)
    // runs into the block.
    auto hero = member(6, 0, {90, 410, 20, 60});
    hero->changeState(MODEL_STATE_DRAG);
    hero->motion().touchPoint = {400, 470};
    // Registers the unit without a pick. The touch's own point (0, 0) plays no part, because the
    // drag goes by the touchPoint set above.
    models.addObjectWith(touchAt(1, {0, 0}).get(), hero.get());
    models.updateTouchedModel();
    // Half the body (10) and one point before the block.
    EXPECT_EQ(hero->motion().fallTarget, Point(229, 470));
    // When the way is blocked, the unit itself is put at the stop too, not only its target.
    EXPECT_EQ(hero->getPosition(), Point(229, 470));

    // Nothing in the way: the unit stays and the target is the finger.
    hero->setPosition(100, 300);
    hero->motion().touchPoint = {160, 300};
    models.updateTouchedModel();
    EXPECT_EQ(hero->motion().fallTarget, Point(160, 300));
    EXPECT_EQ(hero->getPosition(), Point(100, 300));
    grid.clearMap();
}

TEST_F(BattleTouch, AQuickSwipeDriftsAndASlowOneDoesNot) {
    Camera& camera = Camera::instance();
    struct Case {
        double seconds;
        float fling;
    };
    for (const Case& c : {Case{0.1, -400}, Case{0.2, 0}, Case{0.5, 0}}) {
        // Ends the drift of the previous case, which could otherwise shift the camera away from
        // the 1000 set next.
        camera.stopMove();
        camera.setX(1000);
        now = 0;
        auto finger = touchAt(1, {500, 300});
        maps.mapTouchesBegan({finger.get()});
        ASSERT_TRUE(maps.hasTouched());
        // The clock has to advance before the move and the lift, since both belong to the swipe
        // being timed.
        now = c.seconds;
        moveTouch(*finger, {400, 280});
        maps.mapTouchesMoved({finger.get()});
        // The map follows the finger: 100 points to the left move the camera from 1000 to 1100.
        EXPECT_FLOAT_EQ(camera.getX(), 1100) << c.seconds;
        maps.mapTouchesEnded({finger.get()});
        EXPECT_FALSE(maps.hasTouched());
        // The same 100 points drift when done in 0.1 s and not in 0.2 s, so the limit lies between
        // the two. The 20 points of height give no vertical drift in any case.
        EXPECT_FLOAT_EQ(maps.getFlingVelocity().x, c.fling) << c.seconds;
        EXPECT_FLOAT_EQ(maps.getFlingVelocity().y, 0);
    }
    camera.stopMove();
}

TEST_F(BattleTouch, AFrozenWorldKeepsTheGestureAndStoryModeNeverPans) {
    auto hero = member(6, 0, {180, 220, 40, 80});
    auto layer = GameTouchLayer::create();
    // Far right of the hero's box, which ends at 220, so the map takes this finger.
    auto ground = touchAt(1, {700, 300});
    layer->onTouchesBegan({ground.get()});
    ASSERT_TRUE(maps.hasTouched());
    World::instance()->setFreezeTimer(1);
    layer->onTouchesEnded({ground.get()});
    EXPECT_TRUE(maps.hasTouched());
    // While the gesture stays recorded, a touch on the unit picks nothing.
    auto onHero = touchAt(2, {200, 250});
    layer->onTouchesBegan({onHero.get()});
    EXPECT_FALSE(models.hasTouched());
    World::instance()->setFreezeTimer(0);
    // Lifting the second finger, not the one that began it, is what ends the recorded gesture once
    // the freeze is over.
    layer->onTouchesEnded({onHero.get()});
    EXPECT_FALSE(maps.hasTouched());

    World::instance()->setStoryMode(true);
    layer->onTouchesBegan({ground.get()});
    EXPECT_FALSE(maps.hasTouched());
    World::instance()->setStoryMode(false);
}

}  // namespace
