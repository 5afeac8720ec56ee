#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/Geometry.h"

struct SDL_Window;

// A hidden window with a GLES 2 context (8-bit stencil) for drawing tests. The window and the video subsystem stay
// for the whole process (closing the display unloads the GL driver, whose leftovers the leak checker cannot place);
// each test starts with cleared buffers and GPU objects that build themselves again. The projection maps one point
// to one pixel with the origin at the lower left, as the director's does at scale 1.
class GlTestContext : public ::testing::Test {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

protected:
    void SetUp() override;
    void TearDown() override;

    // Clears the colour and stencil buffers to the colour and starts counting draw calls from 0.
    void clear(engine::Color4B color = {0, 0, 0, 0});
    // Replaces the context by a new one, as when the system takes it away; every GPU object is gone.
    void replaceContext();
    // Flushes queued quads and reads the pixel at (x, y), y counted from the bottom as in drawing.
    engine::Color4B pixel(int x, int y);
    // Flushes queued quads and gives all pixels, bottom row first.
    std::vector<engine::Color4B> pixels();
};

// Prints colours readably in failed expectations.
std::ostream& operator<<(std::ostream& out, const engine::Color4B& color);

// True when every channel is within the tolerance, 2 for near() (GPU rounding may differ by a step).
bool near(engine::Color4B a, engine::Color4B b);
bool nearWithin(engine::Color4B a, engine::Color4B b, int tolerance);
