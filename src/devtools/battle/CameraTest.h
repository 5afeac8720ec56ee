#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer check of the test camera: its offset and zoom change by steps, and its draw view shows them in the
// next frame beside a picture drawn without them.
class CameraTest : public BaseTest {
public:
    static constexpr float kStep = 10;
    static constexpr float kZoomStep = 0.1f;

    static const char* getName() { return "Camera"; }
    static engine::Ref<CameraTest> create() { return createTestScene<CameraTest>(); }

    bool init() override;
    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void addCameraX();
    void addCameraY();
    void addCameraZ();
    void reduceCameraX();
    void reduceCameraY();
    void reduceCameraZ();
};
