#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "core/Value.h"
#include "devtools/BaseTest.h"

namespace engine {
class Texture;
}

// A developer check of the batch renderer and of delayed calls: once its picture is read, the scene draws a region
// of it turned by an eighth of a turn every frame, with a blue point on the region's centre; the delayed entries log
// the time now and again when the call comes three seconds later.
class DrawImageTest : public BaseTest {
public:
    static constexpr const char* kPicture = "ccb/ccbResources/other/text_blo.png";
    static constexpr engine::Point kCentre{100, 100};
    static constexpr float kAngle = -0.7853982f;
    static constexpr engine::Rect kRegion{0, 0, 220, 30};
    static constexpr float kDelaySeconds = 3;
    static constexpr int kDelayedNumber = 5;

    static const char* getName() { return "DrawImage"; }
    static engine::Ref<DrawImageTest> create();
    DrawImageTest();
    ~DrawImageTest() override;

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void draw() override;

    void readGameImage();
    void delayAction();
    void delayActionWithObj();
    void printAction();
    void printActionWithObj(engine::Integer* number);

    engine::Texture* getTexture() const { return texture_.get(); }

private:
    engine::Ref<engine::Texture> texture_;
};
