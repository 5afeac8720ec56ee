/*
 * Gives tests a hidden SDL window with an OpenGL ES 2 context and reads back what they draw.
 * Window and context are opened by the first test that needs them and then reused, so SetUp mainly
 * brings the GL state, the matrices and the picture back to a known start. Quads wait in a shared
 * batch, which is why clearing, reading and replacing the context flush it first.
 */
#include "support/engine/GlTestContext.h"

#include <cstdlib>
#include <ostream>

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>

#include "render/GL.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/QuadBatch.h"
#include "scene/Director.h"

namespace {

struct Display {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// Created on first use and kept for the rest of the process.
Display& display() {
    static Display d;
    return d;
}

bool openWindow() {
    Display& d = display();
    if (d.window) return true;
    // The final 0 keeps a video driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // The attributes must be set before the window is created, because SDL chooses the pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    d.window = SDL_CreateWindow("test", 0, 0, GlTestContext::kWidth, GlTestContext::kHeight,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    return d.window != nullptr;
}

bool makeContext() {
    Display& d = display();
    // Whatever was created in the old context goes with it. If creating the new one fails, the
    // pointer is null and the next SetUp tries again.
    if (d.context) SDL_GL_DeleteContext(d.context);
    d.context = SDL_GL_CreateContext(d.window);
    return d.context && SDL_GL_MakeCurrent(d.window, d.context) == 0;
}

}  // namespace

void GlTestContext::SetUp() {
    ASSERT_TRUE(openWindow()) << SDL_GetError();
    if (!display().context) {
        ASSERT_TRUE(makeContext()) << SDL_GetError();
    }
    SDL_GL_MakeCurrent(display().window, display().context);
    // Earlier tests or other code may have changed GL state behind the cache.
    engine::gl::invalidateState();
    glViewport(0, 0, kWidth, kHeight);
    engine::MatrixStack& stack = engine::MatrixStack::instance();
    // One unit is one pixel, with the origin at the bottom left, so drawing positions match the
    // coordinates of pixel().
    stack.setProjection(glm::ortho(0.0f, float(kWidth), 0.0f, float(kHeight), -1024.0f, 1024.0f));
    stack.loadIdentity();
    engine::Director::instance().setRenderingEnabled(true);
    clear();
}

void GlTestContext::TearDown() {
    // Draws what is still waiting now, so that it can't end up in the next test's picture.
    engine::QuadBatch::instance().flush();
    engine::Director::instance().setRenderingEnabled(false);
    engine::MatrixStack::instance().loadIdentity();
}

void GlTestContext::replaceContext() {
    // The waiting quads belong to the old context and must be drawn while it still exists. The GL
    // cache is told of the loss only once the new context is current.
    engine::QuadBatch::instance().flush();
    ASSERT_TRUE(makeContext()) << SDL_GetError();
    engine::gl::contextLost();
    glViewport(0, 0, kWidth, kHeight);
    clear();
}

void GlTestContext::clear(engine::Color4B color) {
    engine::QuadBatch::instance().flush();
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClearStencil(0);
    // glClear obeys the stencil mask, so bits masked off by earlier drawing would otherwise
    // survive.
    glStencilMask(0xff);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Comes last, so that a test counts only its own draw calls.
    engine::gl::resetDrawCalls();
}

engine::Color4B GlTestContext::pixel(int x, int y) {
    engine::QuadBatch::instance().flush();
    uint8_t p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

// Rows run from the bottom up: pixel (x, y) is at index y * kWidth + x.
std::vector<engine::Color4B> GlTestContext::pixels() {
    engine::QuadBatch::instance().flush();
    std::vector<engine::Color4B> out(static_cast<size_t>(kWidth * kHeight));
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

std::ostream& operator<<(std::ostream& out, const engine::Color4B& c) {
    // Without the casts the one-byte channels would print as characters.
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

bool near(engine::Color4B a, engine::Color4B b) { return nearWithin(a, b, 2); }

// Compares channel by channel. The bytes are widened to int before the subtraction, so 1 - 3 gives
// -2 and a distance of 2 instead of wrapping round.
bool nearWithin(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}
