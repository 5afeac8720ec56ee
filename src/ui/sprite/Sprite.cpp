/*
 * Plays and draws one SpriteData. The setters choose an animation and a frame, update() counts
 * down that frame's time, nextFrame() steps on, and drawSprite() sets up a matrix and sends the
 * frame's pieces to the batch renderer. animation_ and frame_ are raw pointers into the object
 * that data_ holds, so whoever replaces data_ must choose the animation again. File coordinates
 * have y down and drawing coordinates y up; positions stay in file form until they are drawn.
 */
#include "ui/sprite/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Log.h"
#include "render/DrawPrimitives.h"
#include "render/MatrixStack.h"
#include "scene/Director.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/sprite/FragmentFile.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/sprite/SpriteCamera.h"

namespace {

constexpr float kDirPointSize = 10, kDirLineWidth = 2, kDirLineLength = 30, kHotSpotSize = 4;
// Start value of the minimum and maximum searches below, so box coordinates have to stay within
// -9999 to 9999 to replace it.
constexpr int kNoExtreme = 9999;

// Clamps before the cast, because converting a float outside 0 to 255 to uint8_t is undefined. The
// fraction is cut off: 0.5 gives 127.5 and so 127.
uint8_t colourByte(float channel) {
    const float scaled = channel * 255.0f;
    return scaled <= 0 ? 0 : scaled >= 255 ? 255 : static_cast<uint8_t>(scaled);
}

void outline(const engine::Rect& rect, engine::Color4F colour) {
    // Takes a box with y down and negates y for drawing: edges at y 10 and 30 are drawn at -10 and
    // -30.
    engine::draw::setDrawColor(colour);
    engine::draw::rect({rect.minX(), -rect.minY()}, {rect.maxX(), -rect.maxY()});
}

}  // namespace

engine::Ref<Sprite> Sprite::createWithFile(const std::string& name, bool privateData) {
    auto sprite = engine::make<Sprite>();
    return sprite->initWithFile(name, privateData) ? sprite : nullptr;
}

engine::Ref<Sprite> Sprite::createWithSpriteData(SpriteData* data, bool privateData) {
    auto sprite = engine::make<Sprite>();
    return sprite->initWithSpriteData(data, privateData) ? sprite : nullptr;
}

bool Sprite::initWithFile(const std::string& name, bool privateData) {
    return initWithSpriteData(ResourceManager::instance().spriteData().getSpriteData(name), privateData);
}

bool Sprite::initWithSpriteData(SpriteData* data, bool privateData) {
    if (!data) return false;
    data_ = privateData ? data->clone() : engine::Ref<SpriteData>(data);
    // Has to follow the assignment of data_: the animation and frame pointers must lead into the
    // clone when there is one, not into the shared data.
    setCurrentAnimationIndex(0, 0, false);
    return true;
}

// --- playing ------------------------------------------------------------------------------------------------------

void Sprite::setCurrentAnimation(int id, bool loop, int followUp) {
    // An unknown id leaves the running animation untouched, whereas setCurrentAnimationID() takes
    // over the null and then shows nothing.
    const SprAnimation* animation = getAnimationByID(id);
    if (!animation) return;
    animationId_ = id;
    animation_ = animation;
    // 0 repeats without end; 1 ends after one pass, when finishCountedPlay() acts on followUp_.
    playCount_ = loop ? 0 : 1;
    followUp_ = followUp;
    setCurrentFrameIndex(0);
    state_ = State::kPlaying;
}

void Sprite::setCurrentAnimationID(int id, int frame, bool force) {
    // Without force, asking again for the current id does nothing, so a repeated request does not
    // restart the animation.
    if (!data_ || (id == animationId_ && !force)) return;
    if (id != animationId_) engine::logDebug("currentAnimationID %d->%d", animationId_, id);
    // Switching by id or index makes the play endless; a caller who wants a counted one calls
    // setPlayCount() afterwards.
    playCount_ = 0;
    animationId_ = id;
    // animation_ must be set before setCurrentFrameIndex(), which checks the index against it and
    // reads the step from it.
    animation_ = data_->getAnimationByID(id);
    setCurrentFrameIndex(frame);
    followUp_ = kNoFollowUp;
    state_ = State::kPlaying;
}

void Sprite::setCurrentAnimationIndex(int index, int frame, bool) {
    if (!data_) return;
    playCount_ = 0;
    animationIndex_ = index;
    animation_ = data_->getAnimationByIndex(index);
    // An index out of range leaves id, frame and state as they were, but animation_ is now null,
    // so the next drawSprite() that gets past its first check stops the sprite.
    if (!animation_) return;
    animationId_ = animation_->id;
    setCurrentFrameIndex(frame);
    state_ = State::kPlaying;
}

void Sprite::setNextAnimation() {
    const int count = getAniamtionCount();
    if (count > 0) setCurrentAnimationIndex((animationIndex_ + 1) % count);
}

void Sprite::setPreviousAnimation() {
    const int count = getAniamtionCount();
    // Adding count keeps the left side from going negative, as -1 % 3 is -1 in C++. With 3
    // animations, index 0 goes to (0 - 1 + 3) % 3 = 2.
    if (count > 0) setCurrentAnimationIndex((animationIndex_ - 1 + count) % count);
}

void Sprite::nextAvailableAnimation() {
    // Browses with a counter of its own, independent of animationIndex_. It is raised before use,
    // so the first call on a sprite with several animations shows index 1.
    if (++browseCounter_ >= getAniamtionCount()) browseCounter_ = 0;
    setCurrentAnimationIndex(browseCounter_);
}

void Sprite::setCurrentFrameIndex(int index) {
    if (!animation_) {
        frame_ = nullptr;
        return;
    }
    // An index at or past the end is ignored: the frame shown and its remaining time stay.
    if (index >= animation_->frameCount) return;
    frameIndex_ = index;
    // Clears the time left over, so that a frame jumped to gets its full duration; nextFrame()
    // carries the remainder over instead.
    remaining_ = 0;
    updateFrameInfo();
}

void Sprite::updateFrameInfo() {
    if (!animation_) return;
    const AnimationFrameInfo* step = animation_->getFrameInfo(frameIndex_);
    if (!step) {
        frame_ = nullptr;
        remaining_ = 0;
        return;
    }
    // remaining_ is zero or negative here when update() has run it out, and adding it shortens the
    // new step by the overshoot, which keeps the average speed right. With a one-unit step (0.0625
    // s) and updates of 1/30 s, the second update leaves about -0.0042, so the next one-unit step
    // starts at 0.0583. An overshoot longer than the whole step is cut to 0.
    remaining_ = std::max(0.0f, remaining_ + static_cast<float>(step->duration) * SPRITE_TIME_PER_FRAME);
    // A frame number outside the data gives null; update() then no longer advances and drawFrame()
    // draws nothing.
    frame_ = data_->getFrame(step->frameNumber);
}

void Sprite::update(float dt) {
    if (state_ != State::kPlaying || !frame_) return;
    remaining_ -= dt;
    if (remaining_ <= 0) nextFrame();
}

void Sprite::nextFrame() {
    if (!animation_) return;
    const int count = animation_->frameCount;
    if (frameIndex_ < 0 || frameIndex_ >= count)
        engine::logError("[Error]Sprite::nextFrame, Invaid Index, frameIndex:%i, frameCount:%i", frameIndex_, count);
    if (++frameIndex_ >= count) {
        // A counted play ends once its passes are played; passes are compared with >= so that passes left over
        // from an earlier play cannot make it loop for ever.
        if (playCount_ > 0 && ++passesPlayed_ >= playCount_) {
            // At this point frameIndex_ equals count while frame_ still points at the last frame,
            // since updateFrameInfo() is skipped. With playCount_ 2 and passesPlayed_ starting at
            // 0, the first wrap makes it 1 and starts over, and the second makes it 2 and ends
            // here.
            finishCountedPlay();
            return;
        }
        frameIndex_ = 0;
    }
    updateFrameInfo();
}

void Sprite::finishCountedPlay() {
    if (followUp_ >= 0) {
        // The follow-up plays endlessly from frame 0. The call is forced, so it also restarts when
        // the follow-up is the animation that has just ended.
        setCurrentAnimationID(followUp_);
    } else if (followUp_ == kHoldLastFrame) {
        // Holding stops update() but not drawSprite(), which turns away only kStopped, so the last
        // frame stays on screen.
        state_ = State::kHolding;
    } else {
        passesPlayed_ = 0;
        // Reached for kNoFollowUp and any other negative value but kHoldLastFrame. A stopped
        // sprite is no longer drawn.
        state_ = State::kStopped;
        frameIndex_ = 0;
    }
}

bool Sprite::isEndFrameInCurrentAnimation() const {
    // No animation, or an empty one, counts as ended, so code waiting for the end does not wait
    // for a frame that never comes.
    if (!animation_ || animation_->frameCount <= 0) return true;
    // The upper test also covers the held state, where frameIndex_ is one past the last frame.
    return frameIndex_ < 0 || frameIndex_ >= animation_->frameCount - 1;
}

// --- queries ------------------------------------------------------------------------------------------------------

int Sprite::getCurrentFrameCount() const { return animation_ ? animation_->frameCount : 0; }
int Sprite::getCurrentCollisionCount() const { return frame_ ? frame_->getCollisionRectCount() : 0; }
const CollisionRect* Sprite::getCurrentCollision(int index) const {
    return frame_ ? frame_->getCollisionRect(index) : nullptr;
}
int Sprite::getCurrentDirPointCount() const { return frame_ ? frame_->getDirPointCount() : 0; }
const DirectedPosition* Sprite::getCurrentDirPointByIndex(int index) const {
    return frame_ ? frame_->getDirPoint(index) : nullptr;
}
const SprAnimation* Sprite::getAnimationByID(int id) const { return data_ ? data_->getAnimationByID(id) : nullptr; }
const Frame* Sprite::getFrameFromSpriteFramePart(int index) const { return data_ ? data_->getFrame(index) : nullptr; }
int Sprite::getSpriteMaxWidth() const { return data_ ? static_cast<int>(data_->getMaxWidth()) : 0; }
int Sprite::getSpriteMaxHeight() const { return data_ ? static_cast<int>(data_->getMaxHeight()) : 0; }

// --- boxes --------------------------------------------------------------------------------------------------------

engine::Rect Sprite::flipped(engine::Rect rect) const {
    // Mirrors about the sprite's origin. The width is subtracted because the origin must remain
    // the smaller edge: x 10 with width 30 spans 10 to 40, mirrored -40 to -10, so x becomes -40.
    if (flipX_) rect.origin.x = -rect.origin.x - rect.size.width;
    if (flipY_) rect.origin.y = -rect.origin.y - rect.size.height;
    return rect;
}

// Returns a reference to a member that the next call overwrites; copy it to keep it. Flips are
// applied, scale and angle are not.
const engine::Rect& Sprite::getBoundingBox() {
    boundingBox_ = frame_ ? flipped(frame_->boundingBox) : DEFAULT_BOUNDING_BOX;
    return boundingBox_;
}

engine::Rect Sprite::getBoundingBoxByAniID(int id) const {
    return data_ ? data_->getBoundingBoxByAnimationID(id) : engine::Rect();
}

bool Sprite::getAnimation(int id, engine::Rect& rect) const {
    const SprAnimation* animation = getAnimationByID(id);
    if (!animation) return false;
    // Works on the edges and turns them into a size at the end: boxes spanning x 0 to 10 and 5 to
    // 30 give left 0 and width 30.
    int left = kNoExtreme, top = kNoExtreme, right = -kNoExtreme, bottom = -kNoExtreme;
    for (const AnimationFrameInfo& step : animation->steps) {
        const Frame* frame = data_->getFrame(step.frameNumber);
        if (!frame) continue;
        for (const CollisionRect& box : frame->collisionRects) {
            left = std::min<int>(left, box.left);
            top = std::min<int>(top, box.top);
            right = std::max<int>(right, box.right);
            bottom = std::max<int>(bottom, box.bottom);
        }
    }
    rect = engine::Rect(float(left), float(top), float(right - left), float(bottom - top));
    return true;
}

// Takes an index, not an id as getAnimation() does. A frame used by two steps has its boxes
// counted twice.
int Sprite::getCollBoxCountWithAni(int index) const {
    const SprAnimation* animation = data_ ? data_->getAnimationByIndex(index) : nullptr;
    if (!animation) return 0;
    int count = 0;
    for (const AnimationFrameInfo& step : animation->steps)
        if (const Frame* frame = data_->getFrame(step.frameNumber)) count += frame->getCollisionRectCount();
    return count;
}

// Looks only at the animation with index 0. The result is 9999 when there is no such animation or
// it has no collision box.
int Sprite::getSpriteMinHeight() const {
    int minimum = kNoExtreme;
    const SprAnimation* animation = data_ ? data_->getAnimationByIndex(0) : nullptr;
    if (!animation) return minimum;
    for (const AnimationFrameInfo& step : animation->steps)
        if (const Frame* frame = data_->getFrame(step.frameNumber))
            for (const CollisionRect& box : frame->collisionRects) minimum = std::min<int>(minimum, box.height);
    return minimum;
}

// --- drawing ------------------------------------------------------------------------------------------------------

void Sprite::setScale(float sx, float sy) {
    // Goes through the virtual setters, so a subclass that overrides them also gets its say here.
    setScaleX(sx);
    setScaleY(sy);
}

void Sprite::drawSprite(const engine::Point& point, bool useCamera, float width, float height) {
    // Idle and holding sprites pass this check; update() alone depends on kPlaying.
    if (state_ == State::kStopped || !visible_ || !data_) return;
    if (!animation_) {
        state_ = State::kStopped;
        return;
    }
    if (getTag() == kTraceTag) engine::logDebug("draw: x=%f y=%f", position_.x, position_.y);
    engine::Point origin = point;
    // Only the origin goes through the camera; the pieces are then laid out around the converted
    // point.
    if (useCamera) origin = sprite_camera::toDraw(point);
    engine::MatrixStack& stack = engine::MatrixStack::instance();
    stack.push();
    stack.translate(origin.x, origin.y);
    // Scale and rotation cannot be swapped: with unequal scales the result would be a different
    // shape.
    stack.scale(scaleX_, scaleY_, 1);
    stack.rotate(angle_);
    // Saved while the sprite's matrix is complete and before the pop, for getDrawnPoint() to use
    // after the draw.
    drawnTransform_ = stack.top();
    drawnFrame_ = engine::Director::instance().getTotalFrames();
    drawFrame(frame_, width, height);
    drawDebug();
    stack.pop();
}

std::optional<engine::Point> Sprite::getDrawnPoint(const engine::Point& filePoint) const {
    // The saved transform counts for the frame it was made in and the one after: drawn in frame
    // 100, it answers at 100 and 101 and is empty from 102 on.
    if (!drawnFrame_ || *drawnFrame_ + 1 < engine::Director::instance().getTotalFrames()) return std::nullopt;
    // Negates y just as drawFragment() does. The sprite's flips are not part of the transform, so
    // the caller has to mirror the point first.
    const glm::vec4 drawn = drawnTransform_ * glm::vec4(filePoint.x, -filePoint.y, 0, 1);
    return engine::Point(drawn.x, drawn.y);
}

std::optional<engine::Point> Sprite::getDrawnFirstPiece() const {
    if (!frame_ || frame_->pieces.empty()) return std::nullopt;
    const FrameFragment& piece = frame_->pieces.front();
    return getDrawnPoint({flipX_ ? -piece.x : piece.x, flipY_ ? -piece.y : piece.y});
}

void Sprite::drawFrame(const Frame* frame, float width, float height) {
    if (!frame) return;
    // Forgets the blend of the previous draw, so that the first piece does not trigger a flush.
    lastBlend_ = {kNoBlend, kNoBlend};
    for (const FrameFragment& piece : frame->pieces) drawFragment(piece, width, height);
    BatchRenderer& renderer = BatchRenderer::instance();
    // Flushes what is still queued while the sprite's matrix is on the stack, then puts the
    // default blend back so that later drawing does not inherit the last piece's.
    renderer.drawQuads();
    renderer.setBlendFunc(BatchRenderer::kDefaultBlend, false);
}

void Sprite::drawFragment(const FrameFragment& piece, float width, float height) {
    // The slot is resolved at each draw, so a change made with setFragmentFile() shows at the next
    // one. A piece whose file or fragment is not found is skipped and the others are still drawn.
    const int id = data_->getFragmentID(piece.slotIndex);
    if (id == SpriteData::DEFAULT_EMPTY_FR_ID) return;
    FragmentFile* file = id < 0 ? nullptr : ResourceManager::instance().fragmentFiles().getFragmentFile(id);
    const Fragment* fragment = file ? file->getFragment(piece.fragmentNumber) : nullptr;
    if (!fragment) return;
    float x = piece.x, y = piece.y, sx = piece.scaleX, sy = piece.scaleY, alpha = piece.opacity;
    bool mirror = piece.mirror;
    // A negative vertical scale mirrors the position too. It comes before flipY_, so the two
    // cancel out: y 20 with scale -1 becomes -20, then flipping gives 20 and scale 1.
    if (sy < 0) y = -y;
    if (flipX_) {
        x = -x;
        // Toggled rather than set, so a piece that is already mirrored turns back to normal in a
        // flipped sprite.
        mirror = !mirror;
    }
    if (flipY_) {
        y = -y;
        sy = -sy;
    }
    if (mirror) sx = -sx;
    const bool translucent = alpha != 1.0f;
    engine::BlendFunc blend;
    // getBlend() must stay the left operand: it supplies blend for opaque pieces too, which a test
    // of translucent first would skip. When both hold, the opacity is inverted, so 0.25 is sent as
    // 0.75.
    if (file->getBlend(blend, translucent) && translucent) alpha = 1 - alpha;
    BatchRenderer& renderer = BatchRenderer::instance();
    // Queued quads must go out under their own blend before it changes. Neighbouring pieces with
    // the same blend stay in one batch.
    if (lastBlend_.src != kNoBlend && lastBlend_ != blend) renderer.drawQuads();
    renderer.setBlendFunc(blend, false);
    lastBlend_ = blend;
    const float w = width != -1 ? width : fragment->width, h = height != -1 ? height : fragment->height;
    // y and rotation change sign together, as the axis turns from down to up. The sprite's own
    // alpha is applied after any inversion: 0.75 at colour alpha 0.5 gives 0.375.
    renderer.renderImage(file->getTexture(), x, -y, sx, sy, -piece.rotation, fragment->x, fragment->y,
                         static_cast<int>(w), static_cast<int>(h), alpha * colour_.a,
                         {colourByte(colour_.r), colourByte(colour_.g), colourByte(colour_.b)});
}

void Sprite::drawDebug() {
    // Called before the matrix is popped, so boxes and points are given relative to the sprite's
    // origin. The switches are static and act on all sprites at once.
    if (debugBoundingBox && frame_) outline(flipped(frame_->boundingBox), {0, 1, 0, 1});
    if (debugCollisionBoxes && frame_)
        for (const CollisionRect& box : frame_->collisionRects) outline(flipped(box.getRect()), {0, 0, 1, 1});
    if (debugDirPoints) drawDirPoints();
    if (debugHotSpot) {
        engine::draw::setDrawColor(engine::Color4F{1, 0, 0, 1});
        engine::draw::setPointSize(kHotSpotSize);
        engine::draw::point({0, 0});
    }
}

void Sprite::drawDirPoints() {
    if (!frame_) return;
    engine::logDebug("drawDirPoint currentFramIndex = %d", frameIndex_);
    constexpr float pi = std::numbers::pi_v<float>;
    for (const DirectedPosition& p : frame_->dirPoints) {
        // File angles start at the left and run clockwise as seen on screen: 0 points left, 90 up,
        // 180 right. Angle 30 becomes 150 degrees, 30 after a horizontal flip and -30 after a
        // vertical one as well.
        float direction = pi - static_cast<float>(p.angle) * pi / 180.0f;
        if (flipX_) direction = pi - direction;
        if (flipY_) direction = -direction;
        // y is negated without a flip and kept with one, because the flip cancels the change of
        // axis.
        const engine::Point at{flipX_ ? -float(p.x) : float(p.x), flipY_ ? float(p.y) : -float(p.y)};
        engine::draw::setDrawColor(engine::Color4F{0, 1, 0, 1});
        engine::draw::setPointSize(kDirPointSize);
        engine::draw::point(at);
        engine::draw::setLineWidth(kDirLineWidth);
        engine::draw::line(at, at + engine::Point(std::cos(direction), std::sin(direction)) * kDirLineLength);
    }
}
