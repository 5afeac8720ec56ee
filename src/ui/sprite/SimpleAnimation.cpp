/*
 * Plays a list of timed frames, each showing one texture with a position, scale, angle and
 * opacity. Textures and frames are filled in first; play() then loads frame 0, update() moves time
 * on and draw() renders. current_ holds the values being shown: setCurFrame() copies a frame into
 * it and, with interpolation on, works out target_ and velocity_, by which update() glides
 * current_ towards the following frame. The frames themselves are not changed by playing.
 */
#include "ui/sprite/SimpleAnimation.h"

#include "app/archive/RandomReaderMgr.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/sprite/SpriteCamera.h"

namespace {

engine::Ref<engine::Texture> fromTextureCache(const std::string& file) {
    return engine::TextureCache::instance().addImage(file);
}

engine::Ref<engine::Texture> fromArchive(const std::string& file) {
    return RandomReaderMgr::instance().readArtTexture(file.c_str());
}

// Per-second change that reaches the target in the duration; none for a zero duration.
float velocityOf(float from, float to, float duration) { return duration == 0 ? 0 : (to - from) / duration; }

// Moves the value by velocity × dt without passing the target.
void approach(float& value, float velocity, float target, float dt) {
    value += velocity * dt;
    // The sign of the velocity tells which side lies past the target: 8 moving at 10 for 0.5
    // seconds gives 13, cut back to a target of 10. With zero velocity the value stays put, even
    // away from the target.
    if ((velocity > 0 && value > target) || (velocity < 0 && value < target)) value = target;
}

}  // namespace

// Textures are appended and frames_ is left alone. Loop, retain and interpolation are switched off
// here, so they have to be set after this call. Answers true even when no file could be read.
bool SimpleAnimation::initWith(const std::vector<std::string>& files, engine::Point point, bool archive) {
    for (const std::string& file : files) {
        auto texture = archive ? fromArchive(file) : fromTextureCache(file);
        // A file that cannot be read takes no slot, so later ones move down: of a, b and c without
        // b, c gets index 1.
        if (texture)
            textures_.push_back(texture);
        else if (archive)
            engine::logError("initWithTextureArrayByRandomReader read file fail. %s", file.c_str());
        else
            engine::logError("initWithTextureArray read file fail. %s", file.c_str());
    }
    point_ = point;
    frameIndex_ = 0;
    elapsed_ = 0;
    state_ = State::kStopped;
    scale_ = {1, 1};
    loop_ = retain_ = interpolation_ = false;
    return true;
}

bool SimpleAnimation::initWithTextureArray(const std::vector<std::string>& files, engine::Point point) {
    return initWith(files, point, false);
}

bool SimpleAnimation::initWithTextureFile(const std::string& file, engine::Point point) {
    return initWithTextureArray({file}, point);
}

bool SimpleAnimation::initWithTextureArrayByRandomReader(const std::vector<std::string>& files, engine::Point point) {
    return initWith(files, point, true);
}

bool SimpleAnimation::initWithTextureFileByRandomReader(const std::string& file, engine::Point point) {
    return initWithTextureArrayByRandomReader({file}, point);
}

void SimpleAnimation::setTexture(engine::Texture* texture, int index) {
    if (index < 0) return;
    // Growing can leave empty slots, which draw() skips: index 3 on a list of one makes four
    // slots, with 1 and 2 empty.
    if (static_cast<size_t>(index) >= textures_.size()) textures_.resize(static_cast<size_t>(index) + 1);
    textures_[static_cast<size_t>(index)] = texture;
}

void SimpleAnimation::addFrame(int textureIndex, engine::Point position, float duration, engine::Point scale,
                               float angle, float opacity) {
    frames_.push_back({textureIndex, position, duration, scale, angle, opacity});
}

void SimpleAnimation::addFrame(engine::Point position, float duration, engine::Point scale, float angle,
                               float opacity) {
    addFrame(0, position, duration, scale, angle, opacity);
}

const SimpleFrame* SimpleAnimation::getFrameAt(int index) const {
    return index >= 0 && index < getFrameCount() ? &frames_[static_cast<size_t>(index)] : nullptr;
}

void SimpleAnimation::play() {
    setCurFrame(0);
    state_ = State::kPlaying;
}

// current_ keeps its values, but draw() shows nothing in the stopped state.
void SimpleAnimation::stop() {
    frameIndex_ = 0;
    elapsed_ = 0;
    state_ = State::kStopped;
}

// Covers the frame's own offset only; the point handed to draw() is not included.
engine::Point SimpleAnimation::getCurPositionAtScreen() const { return sprite_camera::toDraw(current_.position); }

void SimpleAnimation::setCurFrame(int index) {
    frameIndex_ = index;
    const SimpleFrame* frame = getFrameAt(index);
    // An index past the end leaves current_ as it was; nextFrame() relies on this to hold the last
    // picture.
    if (!frame) return;
    current_ = *frame;
    if (!interpolation_) return;
    // Of three frames, 2 leads back to 0, which is accepted below only when looping.
    const int next = index + 1 < getFrameCount() ? index + 1 : 0;
    // Target and velocity stay as they were. After a step from frame 1 to a last frame 2, the
    // target is already frame 2, so glide() holds the values there.
    if (next == index || (next == 0 && !loop_)) return;
    target_ = frames_[static_cast<size_t>(next)];
    const float d = frame->duration;
    velocity_.position = {velocityOf(current_.position.x, target_.position.x, d),
                          velocityOf(current_.position.y, target_.position.y, d)};
    velocity_.scale = {velocityOf(current_.scale.x, target_.scale.x, d),
                       velocityOf(current_.scale.y, target_.scale.y, d)};
    // The angle changes as a plain number, without taking the shorter way round: from 6 to 0.2 it
    // runs back down.
    velocity_.angle = velocityOf(current_.angle, target_.angle, d);
    velocity_.opacity = velocityOf(current_.opacity, target_.opacity, d);
}

void SimpleAnimation::nextFrame() {
    if (frames_.empty()) return;
    int next = frameIndex_ + 1;
    if (next >= getFrameCount()) {
        if (loop_) {
            next = 0;
        } else if (!retain_) {
            // Comes before setCurFrame(0) below, which reloads the first frame but does not touch
            // the state.
            stop();
            next = 0;
        } else {
            pause();
            // One past the end, so setCurFrame() finds no frame and the last values stay in
            // current_ for draw().
            next = getFrameCount();
        }
    }
    setCurFrame(next);
}

void SimpleAnimation::glide(float dt) {
    approach(current_.position.x, velocity_.position.x, target_.position.x, dt);
    approach(current_.position.y, velocity_.position.y, target_.position.y, dt);
    approach(current_.scale.x, velocity_.scale.x, target_.scale.x, dt);
    approach(current_.scale.y, velocity_.scale.y, target_.scale.y, dt);
    approach(current_.angle, velocity_.angle, target_.angle, dt);
    approach(current_.opacity, velocity_.opacity, target_.opacity, dt);
}

void SimpleAnimation::update(float dt) {
    if (state_ != State::kPlaying) return;
    elapsed_ += dt;
    // Glides before any frame change, so this step still uses the velocities of the frame that is
    // ending. setCurFrame() then loads exact values, and rounding errors do not build up from
    // frame to frame.
    if (interpolation_) glide(dt);
    const SimpleFrame* frame = getFrameAt(frameIndex_);
    if (frame && elapsed_ >= frame->duration) {
        // Time beyond the duration is not carried over, and one update steps at most one frame:
        // with frames of 0.1 and a dt of 0.25, the next frame still gets its full 0.1.
        elapsed_ = 0;
        nextFrame();
    }
}

void SimpleAnimation::draw(engine::Point point) {
    if (state_ == State::kStopped) return;
    const int index = current_.textureIndex;
    if (index < 0 || static_cast<size_t>(index) >= textures_.size() || !textures_[static_cast<size_t>(index)]) return;
    // The frame's position is an offset from the given point, added before the camera conversion.
    const engine::Point at = sprite_camera::toDraw(point + current_.position);
    engine::Point scale = current_.scale;
    // The animation's scale multiplies the frame's on each axis: a frame at 2 with scale_ at 0.5
    // is drawn at 1.
    if (!(scale_.x == 1 && scale_.y == 1)) scale = {scale.x * scale_.x, scale.y * scale_.y};
    BatchRenderer& renderer = BatchRenderer::instance();
    renderer.renderImage(textures_[static_cast<size_t>(index)].get(), at.x, at.y, scale.x, scale.y, current_.angle,
                         current_.opacity * alpha_);
    renderer.drawQuads();
}
