/*
 * Checks the battle camera by number: conversions between map, screen and drawing points, the
 * limits that hold the view, and moves run by update(). Map y grows downwards while the camera's
 * own y is the height of the view's bottom edge above the map's bottom, so many expected values
 * hold a flip such as 1000 - y. The fixture's tests use a camera of their own on a 2000 × 1000 map
 * with a 1066 × 640 screen, whose half, 533 and 320, recurs in the sums. Moves are started once
 * and then advanced by update(seconds), which also ends them on arrival or at a limit.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "battle/world/Camera.h"
#include "render/MatrixStack.h"

namespace {

// A camera over a map of 2000 × 1000 on the design screen, placed by hand.
struct BattleCameraFixture : ::testing::Test {
    Camera camera;
    void SetUp() override {
        camera.setMaxSize({2000, 1000});
        camera.setScreenSize({1066, 640});
    }
    // The setters store what they are given without holding it to the limits; a position outside
    // them stands until a bound check runs. The view rectangle is refreshed separately by
    // updateViewRect().
    void place(float x, float y, float z) {
        camera.setX(x);
        camera.setY(y);
        camera.setZ(z);
    }
    // The battle's visual area: 192 points hidden at each side and 96 at the top.
    void battleArea() {
        camera.setLeft(192);
        camera.setRight(2000 - 192);
        camera.setTop(96);
        camera.setBottom(1000);
    }
};

void expectPoint(engine::Point p, float x, float y) {
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}

// Nothing but the map size is set here, so the identity rests on the camera's initial screen size,
// position and zoom.
TEST(BattleCamera, UnzoomedMapOfScreenHeightMapsCentreToCentre) {
    Camera camera;
    camera.setMaxSize({1066, 640});
    expectPoint(camera.mapToScreen({533, 320}), 533, 320);
    expectPoint(camera.screenToMap({533, 320}), 533, 320);
    expectPoint(camera.screenToMap(camera.mapToScreen({17, 600})), 17, 600);
}

TEST_F(BattleCameraFixture, ConversionsAtZoomTwo) {
    place(100, 50, 2);
    // (2·300 - 100, (50 + 640) - (1000 - 400)·2)
    expectPoint(camera.mapToScreen({300, 400}), 500, -510);
    // ((500 + 100) / 2, 1000 - ((640 + 510) + 50) / 2)
    expectPoint(camera.screenToMap({500, -510}), 300, 400);
    // The drawing conversions ignore position and zoom and just flip y: against the map height,
    // 1000 - 100, or against the screen height, 640 - 100.
    expectPoint(camera.mapToDraw({5, 100}), 5, 900);
    expectPoint(camera.screenToDraw({5, 100}), 5, 540);
    // Mode 2 is neither of the two named modes and leaves the point as it came.
    const struct {
        int mode;
        float y;
    } modes[] = {{Camera::CAMERA_MODE_MAP, 900}, {Camera::CAMERA_MODE_SCREEN, 540}, {2, 100}};
    for (const auto& m : modes) {
        camera.setCameraMode(m.mode);
        expectPoint(camera.toDraw({5, 100}), 5, m.y);
    }
}

TEST_F(BattleCameraFixture, ViewRectangleAndBox) {
    place(100, 50, 2);
    camera.updateViewRect();
    // (100 / 2, 1000 - (50 + 640) / 2, 1066 / 2, 640 / 2)
    EXPECT_EQ(camera.getViewRect(), engine::Rect(50, 655, 533, 320));
    // The box carries the far corner where a rectangle has its size: 50 + 533 = 583 and 655 + 320
    // = 975.
    EXPECT_EQ(camera.getCameraAABB(), engine::Rect(50, 655, 583, 975));
    // Takes the view's top left corner in map points and refreshes the view rectangle itself, with
    // no updateViewRect() call.
    camera.setMapCamera(10, 20, 1);
    EXPECT_FLOAT_EQ(camera.getY(), 340);  // 1000 - (20 + 640)
    EXPECT_EQ(camera.getViewRect(), engine::Rect(10, 20, 1066, 640));
}

TEST_F(BattleCameraFixture, DrawingMatrixPutsPointAtZoomedOffset) {
    place(100, 50, 2);
    auto& stack = engine::MatrixStack::instance();
    const size_t depth = stack.depth();
    camera.cameraGLBegin();
    // Read between begin and end, because cameraGLEnd() puts the stack back to its former depth
    // and the camera's matrix is gone from the top.
    const glm::vec4 onScreen = stack.top() * glm::vec4(10, 20, 0, 1);
    camera.cameraGLEnd();
    EXPECT_EQ(stack.depth(), depth);
    EXPECT_FLOAT_EQ(onScreen.x, -80);  // 2·10 - 100
    EXPECT_FLOAT_EQ(onScreen.y, -10);  // 2·20 - 50
}

TEST_F(BattleCameraFixture, FocusKeepsTheBattleArea) {
    battleArea();
    // Lower x limit 192, upper 1808 - 1066 = 742; y limits 0 and (1000 - 96) - 640 = 264.
    const struct {
        engine::Point focus;
        float x, y;
    } cases[] = {
        {{1000, 500}, 467, 180},  // 1000 - 533, (1000 - 500) - 320: inside
        {{100, 900}, 192, 0},     // -433 and -220, both below
        {{1900, 50}, 742, 264},   // 1367 and 630, both above
        {{700, 700}, 192, 0},     // 167 below the left limit, -20 below 0
    };
    // Each axis is held to its limits on its own, which the last case shows: both coordinates are
    // corrected though neither limit depends on the other. The sums take the camera's initial zoom
    // as 1.
    for (const auto& c : cases) {
        camera.focusAtMapPoint(c.focus);
        EXPECT_FLOAT_EQ(camera.getX(), c.x) << c.focus.x;
        EXPECT_FLOAT_EQ(camera.getY(), c.y) << c.focus.y;
    }
}

TEST_F(BattleCameraFixture, VerticalLimitIsZeroNotTheTop) {
    battleArea();
    // A y of 50 is less than the top margin of 96 and still passes, since the margin narrows the
    // upper limit and not the lower one. The check returns true when it had to correct the value.
    place(500, 50, 1);
    EXPECT_FALSE(camera.checkBoundY());
    EXPECT_FLOAT_EQ(camera.getY(), 50);
    camera.setY(-10);
    EXPECT_TRUE(camera.checkBoundY());
    EXPECT_FLOAT_EQ(camera.getY(), 0);
}

TEST_F(BattleCameraFixture, WithoutBoundCheckNoLimitApplies) {
    battleArea();
    camera.setNeedBoundCheck(false);
    place(-500, 5000, 1);
    EXPECT_FALSE(camera.checkBoundX());
    EXPECT_FALSE(camera.checkBoundY());
    EXPECT_FLOAT_EQ(camera.getX(), -500);
    EXPECT_FLOAT_EQ(camera.getY(), 5000);
}

TEST_F(BattleCameraFixture, TimedMoveWithoutTimeTakesOneThirtiethOfASecond) {
    // The arrival at -133 lies left of the map, so a bound check would cut the move short.
    camera.setNeedBoundCheck(false);
    place(100, 40, 1);
    camera.moveCameraToX(400, 0);
    EXPECT_FLOAT_EQ(camera.getVelocity().x, -6990);  // (400 - 533 - 100) · 30
    EXPECT_FLOAT_EQ(camera.getVelocity().y, 0);
    // The target pairs the map x asked for with the camera's present y, so the move stays
    // horizontal.
    expectPoint(camera.getTarget(), 400, 40);
    EXPECT_TRUE(camera.isMoving());
    camera.update(1.0f / 30);
    EXPECT_FLOAT_EQ(camera.getX(), -133);
    EXPECT_FALSE(camera.isMoving());
}

// A timed move brings its map x to the screen centre in the time given, frame by frame, from either side of it and
// whatever the zoom: it neither jumps there at once nor crawls on after its time.
TEST_F(BattleCameraFixture, TimedMoveArrivesInItsTime) {
    camera.setNeedBoundCheck(false);
    constexpr float kFrame = 1.0f / 30;
    const struct {
        float x, z, tx, seconds, arrival;
    } cases[] = {
        {100, 1, 1133, 0.5f, 600},          // from the left: 1133 - 533
        {1038.77f, 1.1f, 1030, 0.1f, 600},  // from the right, past the centre's map x: 1.1 · 1030 - 533
        {700, 1.1f, 1030, 0.1f, 600},       // from the right, short of it
        {300, 2, 500, 1, 467},              // 2 · 500 - 533
    };
    for (const auto& c : cases) {
        place(c.x, 0, c.z);
        camera.moveCameraToX(c.tx, c.seconds);
        // The added half rounds to the nearest frame, so a product such as 0.1 · 30 that falls
        // just short of 3 is not cut to 2.
        const int frames = static_cast<int>(c.seconds * 30 + 0.5f);
        int ran = 0;
        for (; ran < frames + 2 && camera.isMoving(); ++ran) {
            camera.update(kFrame);
            // The share of the way covered, whichever direction the move takes: an overshoot gives
            // more than 1 and a step backwards less than 0. A case must not start at its arrival,
            // or this divides by zero.
            const float done = (camera.getX() - c.x) / (c.arrival - c.x);
            EXPECT_TRUE(done >= 0 && done <= 1) << "from " << c.x << " the view is at " << camera.getX();
        }
        EXPECT_GE(ran, frames) << "from " << c.x << " the move ends early";
        // One frame more is allowed for rounding in the summed frame times.
        EXPECT_LE(ran, frames + 1) << "from " << c.x << " the move runs on";
        EXPECT_FLOAT_EQ(camera.getX(), c.arrival) << "from " << c.x;
        EXPECT_EQ(camera.getMoveType(), Camera::MOVE_NONE) << "from " << c.x;
    }
}

TEST_F(BattleCameraFixture, MoveToMapPointStopsOnArrival) {
    camera.setNeedBoundCheck(false);
    place(0, 0, 1);
    // Unlike a drift, a move to a target adds its velocity to the position: 600 · 0.25 = 150 after
    // the first step.
    camera.focusAtMapPointWithVelocity({833, 0}, {600, 0});  // arrives at x = 833 - 533 = 300
    camera.update(0.25f);
    EXPECT_FLOAT_EQ(camera.getX(), 150);
    EXPECT_EQ(camera.getMoveType(), Camera::MOVE_TO_TARGET);
    camera.update(0.3f);  // 330 passes the goal and is put back on it
    EXPECT_FLOAT_EQ(camera.getX(), 300);
    EXPECT_EQ(camera.getMoveType(), Camera::MOVE_NONE);
    EXPECT_FALSE(camera.isMoving());
}

TEST_F(BattleCameraFixture, DriftSlowsPerFrameWhateverTheFrameTime) {
    camera.setNeedBoundCheck(false);
    place(0, 0, 1);
    camera.moveByVelocity({100, 0});
    // The velocity is slowed first and then used: 100 · 0.98 = 98, and 98 · 0.5 = 49, not 50. A
    // step of zero seconds slows it again without moving the view.
    camera.update(0.5f);
    EXPECT_FLOAT_EQ(camera.getVelocity().x, 98);
    EXPECT_FLOAT_EQ(camera.getX(), -49);  // the view moves against the velocity
    camera.update(0);
    camera.update(0);
    EXPECT_FLOAT_EQ(camera.getVelocity().x, 94.1192f);  // 100 · 0.98³
    EXPECT_FLOAT_EQ(camera.getX(), -49);
    EXPECT_EQ(camera.getMoveType(), Camera::MOVE_DRIFT);
}

TEST_F(BattleCameraFixture, ZoomWaitsForTheDriftThenFollowsTheFocus) {
    // The drift needs these limits to end: 10 - 98 · 0.5 = -39 on both axes, which is put back to
    // 0.
    camera.setLeft(0);
    camera.setRight(2000);
    camera.setTop(0);
    camera.setBottom(1000);
    place(10, 10, 1);
    camera.moveByVelocity({100, 100});
    // The focus is fixed at this call, from the view at (10, 10). The drift then shifts the view
    // to (0, 0), yet the zoom keeps 543 as its centre; a focus taken afterwards would be 533 and
    // give x 266.5 at zoom 1.5.
    camera.zoomWith(2, 1);
    expectPoint(camera.getFocus(), 543, 670);  // (533 + 10, 1000 - (320 + 10))
    camera.update(0.5f);                       // both axes run into 0 and the drift ends; no zoom yet
    EXPECT_FLOAT_EQ(camera.getZ(), 1);
    EXPECT_FLOAT_EQ(camera.getX(), 0);
    EXPECT_FLOAT_EQ(camera.getY(), 0);
    EXPECT_EQ(camera.getMoveType(), Camera::MOVE_NONE);
    camera.update(0.5f);
    EXPECT_FLOAT_EQ(camera.getZ(), 1.5f);
    EXPECT_FLOAT_EQ(camera.getX(), 281.5f);  // 543 · 1.5 - 533
    EXPECT_FLOAT_EQ(camera.getY(), 175);     // (1000 - 670) · 1.5 - 320
    EXPECT_EQ(camera.getZoomMode(), Camera::ZOOM_RUNNING);
    camera.update(0.6f);  // 2.1 passes the goal
    EXPECT_FLOAT_EQ(camera.getZ(), 2);
    EXPECT_FLOAT_EQ(camera.getX(), 553);
    EXPECT_FLOAT_EQ(camera.getY(), 340);
    EXPECT_EQ(camera.getZoomMode(), Camera::ZOOM_NONE);
}

}  // namespace
