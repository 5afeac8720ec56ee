/*
 * Loads a battle map from two files on request and draws its layers through the shared battle
 * camera. Until loadMap has run, draw shows the base scene alone; afterwards it paints each layer
 * that is switched on. The movement entries go through camerasteps to the same camera that update
 * advances and draw reads. The layer switches work before loading too and take effect once there
 * is a map.
 */
#include "devtools/battle/MapTest.h"

#include <array>

#include "battle/map/Map.h"
#include "battle/map/MapData.h"
#include "battle/world/Camera.h"
#include "devtools/battle/CameraSteps.h"
#include "devtools/battle/TouchLayer.h"

namespace {

constexpr std::array<TestEntry<MapTest>, 11> kEntries{{
    {"loadMap", &MapTest::loadMap},
    {"moveByCameraX", &MapTest::moveByCameraX},
    {"negativeMoveByCameraX", &MapTest::negativeMoveByCameraX},
    {"moveByCameraY", &MapTest::moveByCameraY},
    {"negativeMoveByCameraY", &MapTest::negativeMoveByCameraY},
    {"zoomInByCamera", &MapTest::zoomInByCamera},
    {"zoomOutByCamera", &MapTest::zoomOutByCamera},
    {"testDrawBG1", &MapTest::testDrawBG1},
    {"testDrawBG2", &MapTest::testDrawBG2},
    {"testDrawMid", &MapTest::testDrawMid},
    {"testDrawTile", &MapTest::testDrawTile},
}};

constexpr engine::Size kScreenSize{1066, 640};

}  // namespace

MapTest::MapTest() = default;

// Map is only forward-declared in the header, so the reference to it is released here, where the
// class is complete.
MapTest::~MapTest() = default;

bool MapTest::init() {
    if (!BaseTest::init()) return false;
    if (engine::Ref<TouchLayer> touches = TouchLayer::create()) addChild(touches.get());
    return true;
}

void MapTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<MapTest>(kEntries, names); }

void MapTest::subTestSelected(const char* name) { runEntry<MapTest>(*this, kEntries, name); }

void MapTest::update(float dt) { Camera::instance().update(dt); }

void MapTest::draw() {
    BaseTest::draw();
    // Leaving before cameraGLBegin keeps the begin and end calls paired.
    if (!map_) return;
    const Camera& camera = Camera::instance();
    camera.cameraGLBegin();
    const engine::Rect view = camera.getViewRect();
    // Later layers paint over earlier ones, so the order runs from the far background to the tiles
    // on top.
    if (drawFarBackground_) map_->drawBG1(view, false);
    if (drawSecondBackground_) map_->drawBG2(view, false);
    if (drawMiddle_) map_->drawMiddleBg(view, false);
    if (drawTiles_) map_->drawTile(view);
    camera.cameraGLEnd();
}

void MapTest::loadMap() {
    // Choosing the entry again keeps the loaded map and also leaves the camera where it has been
    // moved.
    if (map_) return;
    Camera& camera = Camera::instance();
    // Other scenes use this camera too, so what they left in it is dropped before the screen size
    // is set.
    camera.reset();
    camera.setScreenSize(kScreenSize);
    camera.updateViewRect();
    map_ = engine::make<Map>();
    map_->initWith(kLeftMap, kRightMap, false, kSceneType);
}

void MapTest::moveByCameraX() { camerasteps::moveByX(); }

void MapTest::negativeMoveByCameraX() { camerasteps::negativeMoveByX(); }

void MapTest::moveByCameraY() { camerasteps::moveByY(); }

void MapTest::negativeMoveByCameraY() { camerasteps::negativeMoveByY(); }

void MapTest::zoomInByCamera() { camerasteps::zoomIn(); }

void MapTest::zoomOutByCamera() { camerasteps::zoomOut(); }
