/*
 * Lets nodes be drawn into a texture, which then shows as a sprite in the scene. begin() saves the
 * framebuffer, viewport and projection and points them at the target; end() puts them back, so the
 * two must be paired around the drawing. The framebuffer and stencil are made on demand for the
 * current context by ensureBuffers(). Sprite batches are flushed at each switch, since queued
 * quads land in whichever target is bound when they are drawn.
 */
#include "render/RenderTexture.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/Log.h"
#include "render/GL.h"
#include "render/GLState.h"
#include "render/Image.h"
#include "render/MatrixStack.h"
#include "render/QuadBatch.h"
#include "render/Screenshot.h"
#include "render/Texture.h"
#include "scene/Sprite.h"

namespace engine {

Ref<RenderTexture> RenderTexture::create(int width, int height) {
    if (width < 1 || height < 1) {
        logError("[Engine]RenderTexture: no target of %d x %d", width, height);
        return nullptr;
    }
    auto target = make<RenderTexture>(width, height);
    return target->init() ? target : nullptr;
}

RenderTexture::RenderTexture(int width, int height)
    : width_(width), height_(height), texture_(Texture::createEmpty(width, height)) {
    sprite_ = Sprite::createWithTexture(texture_);
    // Drawing with y upwards puts the picture's bottom row first in the texture, so the sprite
    // flips it to stand upright.
    sprite_->setFlipY(true);
    sprite_->setAnchorPoint({0, 0});
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
}

RenderTexture::~RenderTexture() {
    // Names made in an earlier context went with it, and deleting them now could hit unrelated
    // objects.
    if (framebuffer_ && generation_ == gl::contextGeneration() && gl::hasContext()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &stencil_);
    }
}

bool RenderTexture::ensureBuffers() {
    if (!gl::hasContext()) return false;
    if (generation_ == gl::contextGeneration() && framebuffer_) return true;
    generation_ = gl::contextGeneration();
    GLint previous = 0;
    // Creation can happen in the middle of drawing to another target, so the binding is noted and
    // restored below.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->name(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) logError("[Engine]RenderTexture: the %d x %d target is incomplete", width_, height_);
    return complete;
}

void RenderTexture::begin() {
    if (active_ || !ensureBuffers()) return;
    // Flushed before the framebuffer and projection change, so earlier sprites go to the old
    // target.
    QuadBatch::instance().flush();
    active_ = true;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    MatrixStack& stack = MatrixStack::instance();
    previousProjection_ = stack.projection();
    // One unit is one pixel, with the origin at the lower left: on a target 200 wide, x = 50 lands
    // at -0.5 in clip space.
    stack.setProjection(glm::ortho(0.0f, float(width_), 0.0f, float(height_), -1024.0f, 1024.0f));
    stack.push();
    // Nodes drawn from here on are placed relative to the target's corner, not to whatever node
    // was being visited.
    stack.loadIdentity();
}

void RenderTexture::beginWithClear(const Color4F& color) {
    begin();
    // begin() can decline for want of buffers; clearing then would wipe the target that is still
    // bound.
    if (!active_) return;
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClearStencil(0);
    // glClear() obeys the stencil mask, so it is opened to reach all eight bits.
    glStencilMask(0xff);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void RenderTexture::end() {
    if (!active_) return;
    // The last quads need this target and its projection, so they are drawn before either is put
    // back.
    QuadBatch::instance().flush();
    active_ = false;
    MatrixStack& stack = MatrixStack::instance();
    stack.pop();
    stack.setProjection(previousProjection_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

void RenderTexture::clear(const Color4F& color) {
    beginWithClear(color);
    end();
}

Ref<Image> RenderTexture::newImage() {
    if (!ensureBuffers()) return nullptr;
    // Quads queued for the current target go there, not into this picture.
    QuadBatch::instance().flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Read while this framebuffer is bound, and before the previous one returns.
    Ref<Image> image = captureFramebuffer(0, 0, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) {
    Ref<Image> image = newImage();
    if (!image) {
        logError("[Engine]RenderTexture: nothing to save to %s", path.c_str());
        return false;
    }
    return image->savePng(path);
}

// The picture is drawn before Node::visit(), so it lies beneath what that draws. The pop between
// them gives Node::visit() the matrix this call began with.
void RenderTexture::visit() {
    if (!isVisible()) return;
    MatrixStack& stack = MatrixStack::instance();
    stack.push();
    stack.multiply(nodeToParentTransform());
    sprite_->visit();
    stack.pop();
    Node::visit();
}

}  // namespace engine
