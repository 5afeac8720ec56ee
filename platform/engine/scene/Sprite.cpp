/*
 * Turns a region of a texture into a coloured quad and hands it to the quad batch. The factories
 * lead to initWithTexture, and the setters for texture, rectangle, frame and flips store their
 * values and mark the geometry stale. Corners and texture coordinates are worked out only when
 * getQuad next finds that mark, so several changes in one frame cost one calculation. Colour stays
 * outside the mark and is written into the quad on every request.
 */
#include "scene/Sprite.h"

#include "core/Log.h"
#include "render/Program.h"
#include "render/QuadBatch.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"

namespace engine {

namespace {

Ref<Sprite> initialised(Ref<Sprite> sprite, bool ok) { return ok ? sprite : nullptr; }

Rect wholeTexture(const Texture* texture) { return texture ? Rect(Point(), texture->getContentSize()) : Rect(); }

}  // namespace

Ref<Sprite> Sprite::create() {
    auto sprite = make<Sprite>();
    return initialised(sprite, sprite->init());
}

Ref<Sprite> Sprite::create(const std::string& path) {
    Texture* texture = TextureCache::instance().addImage(path);
    return texture ? createWithTexture(texture) : nullptr;
}

Ref<Sprite> Sprite::create(const std::string& path, const Rect& rect) {
    Texture* texture = TextureCache::instance().addImage(path);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Ref<Sprite> Sprite::createWithTexture(Texture* texture) { return createWithTexture(texture, wholeTexture(texture)); }

Ref<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto sprite = make<Sprite>();
    return initialised(sprite, sprite->initWithTexture(texture, rect));
}

Ref<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    // The first step knows only the rectangle; setDisplayFrame then adds the frame's untrimmed
    // size and offset.
    auto sprite = createWithTexture(frame->getTexture(), frame->getRect());
    if (sprite) sprite->setDisplayFrame(frame);
    return sprite;
}

Ref<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(name));
}

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    setAnchorPoint({0.5f, 0.5f});
    // Stored before the rectangle, so that an override of the virtual setTextureRect already finds
    // the texture in place.
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    // Read before the assignment, because only a sprite without a texture takes the whole picture.
    // Otherwise the rectangle stays, but its coordinates must be divided by the new texture's
    // size, hence the mark.
    const bool hadTexture = texture_ != nullptr;
    texture_ = texture;
    if (!hadTexture && texture) {
        setTextureRect(wholeTexture(texture));
    } else {
        geometryDirty_ = true;
    }
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, rect.size, Point()); }

void Sprite::setTextureRect(const Rect& rect, const Size& untrimmedSize, const Point& offset) {
    rect_ = rect;
    untrimmedSize_ = untrimmedSize;
    offset_ = offset;
    // The node takes the untrimmed size, so frames trimmed by different amounts do not change the
    // size its anchor works on.
    setContentSize(untrimmedSize);
    geometryDirty_ = true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Assigned directly, since setTexture could first set the whole picture as the rectangle; the
    // frame's own rectangle follows at once.
    if (frame->getTexture() != texture_.get()) texture_ = frame->getTexture();
    setTextureRect(frame->getRect(), frame->getOriginalSize(), frame->getOffset());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Original size and offset are not compared: two frames that differ only in those count as the
    // same.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

Ref<SpriteFrame> Sprite::displayFrame() const {
    return SpriteFrame::create(texture_.get(), rect_, untrimmedSize_, offset_);
}

void Sprite::setFlipX(bool flip) {
    flipX_ = flip;
    geometryDirty_ = true;
}

void Sprite::setFlipY(bool flip) {
    flipY_ = flip;
    geometryDirty_ = true;
}

void Sprite::setShaderProgram(Program* program) { program_ = program; }

void Sprite::setGray(bool gray) {
    // Turning grey off also drops a program set through setShaderProgram.
    setShaderProgram(gray ? ProgramCache::instance().programForKey(ProgramCache::kPositionTextureColorGray) : nullptr);
}

void Sprite::updateQuadGeometry() {
    geometryDirty_ = false;
    // Centres the trimmed rectangle in the untrimmed size, then shifts it. For 60 x 40 out of 100
    // x 80 with offset (5, -10), x runs from 5 + 20 = 25 to 85 and y from -10 + 20 = 10 to 50.
    const float x0 = offset_.x + (untrimmedSize_.width - rect_.size.width) / 2;
    const float y0 = offset_.y + (untrimmedSize_.height - rect_.size.height) / 2;
    const float x1 = x0 + rect_.size.width, y1 = y0 + rect_.size.height;
    quad_.tl.x = quad_.bl.x = x0;
    quad_.tr.x = quad_.br.x = x1;
    quad_.bl.y = quad_.br.y = y0;
    quad_.tl.y = quad_.tr.y = y1;
    if (!texture_) return;
    const float w = static_cast<float>(texture_->pixelsWide()), h = static_cast<float>(texture_->pixelsHigh());
    // Pixels become fractions of the texture: x from 32 to 64 in a texture 128 wide gives 0.25 to
    // 0.5. The rectangle's smallest y is its top edge, so it goes to the upper corners.
    float left = rect_.minX() / w, right = rect_.maxX() / w;
    float top = rect_.minY() / h, bottom = rect_.maxY() / h;
    if (flipX_) std::swap(left, right);
    if (flipY_) std::swap(top, bottom);
    quad_.tl.u = quad_.bl.u = left;
    quad_.tr.u = quad_.br.u = right;
    quad_.tl.v = quad_.tr.v = top;
    quad_.bl.v = quad_.br.v = bottom;
}

const Quad& Sprite::getQuad() {
    if (geometryDirty_) updateQuadGeometry();
    // Taken afresh each time, because a change of colour or opacity does not set geometryDirty_.
    const Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    quad_.tl.color = quad_.bl.color = quad_.tr.color = quad_.br.color = color;
    return quad_;
}

void Sprite::draw() {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    QuadBatch::instance().add(texture_.get(), blend_, program_.get(), getQuad());
}

}  // namespace engine
