#pragma once

#include <string>
#include <vector>

#include "devtools/BaseTest.h"

// A developer check of the engine's primitive drawing: each entry picks what the scene draws every frame over its
// own content (points, a line, outlines, a filled square or a circle).
class OpenGLTest : public BaseTest {
public:
    enum Mode {
        kNothing = 0,
        kPoints = 1,
        kLine = 2,
        kTriangle = 3,
        kRectangle = 4,
        kFilledRectangle = 5,
        kCircle = 6,
    };

    static const char* getName() { return "OpenGL"; }
    static engine::Ref<OpenGLTest> create() { return createTestScene<OpenGLTest>(); }

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void draw() override;

    void drawPoint() { mode_ = kPoints; }
    void drawLine() { mode_ = kLine; }
    void drawTriangle() { mode_ = kTriangle; }
    void drawRectangle() { mode_ = kRectangle; }
    void fillRectangle() { mode_ = kFilledRectangle; }
    void drawCircle() { mode_ = kCircle; }

    int getMode() const { return mode_; }

private:
    int mode_ = kNothing;
};
