/*
 * Draws a background of repeated pictures and two sprites through the battle camera while menu
 * entries move it. The entries either change the camera's fields at once or start a move that
 * update carries on frame by frame, and draw uses the camera as it then stands. The camera is a
 * shared instance, so init resets it before loading the pictures and sprites. Any of those may
 * fail to load, and draw leaves out what is missing.
 */
#include "devtools/battle/MapCameraTest.h"

#include <array>

#include "app/archive/RandomReaderMgr.h"
#include "battle/world/Camera.h"
#include "devtools/battle/TouchLayer.h"
#include "render/Texture.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/sprite/Sprite.h"

namespace {

constexpr std::array<TestEntry<MapCameraTest>, 11> kEntries{{
    {"initCamera", &MapCameraTest::initCamera},
    {"addX", &MapCameraTest::addX},
    {"reduceX", &MapCameraTest::reduceX},
    {"addY", &MapCameraTest::addY},
    {"reduceY", &MapCameraTest::reduceY},
    {"addZ", &MapCameraTest::addZ},
    {"reduceZ", &MapCameraTest::reduceZ},
    {"moveCameraToPosition", &MapCameraTest::moveCameraToPosition},
    {"moveCameraToPosition2", &MapCameraTest::moveCameraToPosition2},
    {"moveCameraByVelocity", &MapCameraTest::moveCameraByVelocity},
    {"moveCameraByMinusVelocity", &MapCameraTest::moveCameraByMinusVelocity},
}};

// Twice the offsets used in kFirstAgainAt: 2 * 741 = 1482 and 2 * 403 = 806, a grid of two by two
// pictures.
constexpr engine::Size kMapSize{1482, 806};
constexpr engine::Size kScreenSize{1066, 640};
constexpr engine::Point kWarriorAt{400, 480};
constexpr engine::Point kArcherAt{200, 806};
// The map points of the backgrounds' top-left corners: the second picture once over the first, then the first
// again to its right, below it and diagonally.
constexpr engine::Point kFirstAt{0, 0};
// The same corner as the first picture, so the order of drawing decides which one is on top.
constexpr engine::Point kSecondAt{0, 0};
constexpr std::array<engine::Point, 3> kFirstAgainAt{{{741, 0}, {0, 403}, {741, 403}}};

// A failed load comes back as null, which draw tests for before using the sprite.
engine::Ref<Sprite> spriteAt(const char* file, engine::Point at) {
    engine::Ref<Sprite> sprite = Sprite::createWithFile(file);
    if (sprite) sprite->setPosition(at);
    return sprite;
}

void moveCamera(float dx, float dy, float dz) {
    Camera& camera = Camera::instance();
    camera.setX(camera.getX() + dx);
    camera.setY(camera.getY() + dy);
    camera.setZ(camera.getZ() + dz);
    // Setting the fields does not refresh the view rectangle, so it is recomputed once after all
    // three changes.
    camera.updateViewRect();
}

void drawTopLeft(engine::Texture* texture, engine::Point mapPoint) {
    const engine::Point at = Camera::instance().toDraw(mapPoint);
    BatchRenderer::instance().renderImageTopLeft(texture, at.x, at.y);
}

}  // namespace

MapCameraTest::MapCameraTest() = default;

// The header only forward-declares Sprite and Texture. Defining the destructor here lets the
// references be released where both classes are complete.
MapCameraTest::~MapCameraTest() = default;

bool MapCameraTest::init() {
    if (!BaseTest::init()) return false;
    initCamera();
    RandomReaderMgr& archive = RandomReaderMgr::instance();
    // The archive is initialised before the two texture reads that depend on it.
    archive.init();
    firstBackground_ = archive.readArtTexture(kFirstBackground);
    secondBackground_ = archive.readArtTexture(kSecondBackground);
    warrior_ = spriteAt(kWarriorSprite, kWarriorAt);
    archer_ = spriteAt(kArcherSprite, kArcherAt);
    if (engine::Ref<TouchLayer> touches = TouchLayer::create()) addChild(touches.get());
    return true;
}

void MapCameraTest::setupTestArray(std::vector<std::string>& names) {
    appendEntryNames<MapCameraTest>(kEntries, names);
}

void MapCameraTest::subTestSelected(const char* name) { runEntry<MapCameraTest>(*this, kEntries, name); }

// The moves that carry a velocity need this frame time to progress while the scene is shown.
void MapCameraTest::update(float dt) { Camera::instance().update(dt); }

void MapCameraTest::draw() {
    BaseTest::draw();
    const Camera& camera = Camera::instance();
    // The base has already drawn, so its content stays outside the camera's transform. Begin and
    // end must stay paired, so no early return belongs between them.
    camera.cameraGLBegin();
    // The backgrounds are drawn both or not at all; the sprites are tested separately and appear
    // even without them.
    if (hasBackgrounds()) {
        drawTopLeft(firstBackground_.get(), kFirstAt);
        drawTopLeft(secondBackground_.get(), kSecondAt);
        for (const engine::Point at : kFirstAgainAt) drawTopLeft(firstBackground_.get(), at);
        // Ends the background batch before the sprites are drawn, so that they come out over the
        // pictures.
        BatchRenderer::instance().drawQuads();
    }
    if (warrior_) warrior_->drawSprite();
    if (archer_) archer_->drawSprite();
    camera.cameraGLEnd();
}

// Runs from init and again as a menu entry, which brings back a camera that was moved away. The
// reset comes first so that it cannot undo the sizes, and the rectangle comes last because it is
// worked out from them.
void MapCameraTest::initCamera() {
    Camera& camera = Camera::instance();
    camera.reset();
    camera.setMaxSize(kMapSize);
    camera.setScreenSize(kScreenSize);
    camera.updateViewRect();
}

void MapCameraTest::addX() { moveCamera(kStep, 0, 0); }

void MapCameraTest::reduceX() { moveCamera(-kStep, 0, 0); }

void MapCameraTest::addY() { moveCamera(0, kStep, 0); }

void MapCameraTest::reduceY() { moveCamera(0, -kStep, 0); }

void MapCameraTest::addZ() { moveCamera(0, 0, kZoomStep); }

void MapCameraTest::reduceZ() { moveCamera(0, 0, -kZoomStep); }

// The distance is over five times the map's width of 1482, so this asks for a move far past the
// edge.
void MapCameraTest::moveCameraToPosition() { Camera::instance().move(8000, 0, {300, 200}); }

void MapCameraTest::moveCameraToPosition2() { Camera::instance().moveTo({400, 480}, {400, 200}); }

// Gives a velocity but no distance or target, unlike the two entries above.
void MapCameraTest::moveCameraByVelocity() { Camera::instance().moveByVelocity({400, 0}); }

void MapCameraTest::moveCameraByMinusVelocity() { Camera::instance().moveByVelocity({-400, 0}); }
