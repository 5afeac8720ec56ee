#pragma once

#include "core/Ref.h"
#include "scene/Node.h"

namespace engine {
class Sprite;
}

// The camera settings that the developer camera test changes and its drawing reads: an offset in points and a zoom.
struct TestCamera {
    float x = 0.0f;
    float y = 0.0f;
    float z = 1.0f;

    static TestCamera& instance();
};

// Two pictures drawn through the test camera's offset and zoom. A picture that cannot be loaded is not drawn.
class TestCameraDrawView : public engine::Node {
public:
    static constexpr const char* kFirstPicture = "ccb/ccbResources/test/button2_1.png";
    static constexpr const char* kSecondPicture = "ccb/ccbResources/test/button1_1.png";

    static engine::Ref<TestCameraDrawView> create();
    bool init() override;
    void draw() override;

private:
    engine::Ref<engine::Sprite> first_;
    engine::Ref<engine::Sprite> second_;
};

// One picture drawn at (400, 240) of its own space, with no transform of its own.
class TestNormalDrawView : public engine::Node {
public:
    static constexpr const char* kPicture = "ccb/ccbResources/test/icon_tosearch1.png";

    static engine::Ref<TestNormalDrawView> create();
    bool init() override;
};
