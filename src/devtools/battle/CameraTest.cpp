/*
 * Changes the shared TestCamera by steps and shows the effect through two child views. One view
 * draws through that camera and the other ignores it, which leaves a fixed picture to compare
 * with. The entry methods write the camera's fields and notify nobody, because the first view
 * reads them when it draws.
 */
#include "devtools/battle/CameraTest.h"

#include <array>

#include "devtools/TestCamera.h"

namespace {

constexpr std::array<TestEntry<CameraTest>, 6> kEntries{{
    {"addCameraX", &CameraTest::addCameraX},
    {"addCameraY", &CameraTest::addCameraY},
    {"addCameraZ", &CameraTest::addCameraZ},
    {"reduceCameraX", &CameraTest::reduceCameraX},
    {"reduceCameraY", &CameraTest::reduceCameraY},
    {"reduceCameraZ", &CameraTest::reduceCameraZ},
}};

}  // namespace

bool CameraTest::init() {
    if (!BaseTest::init()) return false;
    if (engine::Ref<TestCameraDrawView> view = TestCameraDrawView::create()) addChild(view.get());
    if (engine::Ref<TestNormalDrawView> view = TestNormalDrawView::create()) addChild(view.get());
    return true;
}

void CameraTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<CameraTest>(kEntries, names); }

void CameraTest::subTestSelected(const char* name) { runEntry<CameraTest>(*this, kEntries, name); }

void CameraTest::addCameraX() { TestCamera::instance().x += kStep; }

void CameraTest::addCameraY() { TestCamera::instance().y += kStep; }

// The step is added, not multiplied: from the starting zoom of 1, two calls give about 1.2.
void CameraTest::addCameraZ() { TestCamera::instance().z += kZoomStep; }

void CameraTest::reduceCameraX() { TestCamera::instance().x -= kStep; }

void CameraTest::reduceCameraY() { TestCamera::instance().y -= kStep; }

void CameraTest::reduceCameraZ() { TestCamera::instance().z -= kZoomStep; }
