#pragma once

#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "render/Texture.h"

// One frame of a simple animation: which texture, where (relative to the animation's point), for how long
// (seconds), how large, turned how far (radians, counter-clockwise) and how opaque (0 to 1).
struct SimpleFrame {
    int textureIndex = 0;
    engine::Point position;
    float duration = 0;
    engine::Point scale{1, 1};
    float angle = 0;
    float opacity = 1;
};

// A short animation of whole pictures for pick-up, drop, skill, money and result effects. Each frame shows one of
// its textures for a duration; with interpolation on, the values glide towards the next frame's. Drawn through the
// battle camera with the batch renderer.
class SimpleAnimation : public engine::Object {
public:
    enum class State { kStopped = 0, kPlaying = 1, kPaused = 2 };

    // Textures from the engine's texture cache; a file that cannot be loaded is logged and skipped.
    bool initWithTextureArray(const std::vector<std::string>& files, engine::Point point = {});
    bool initWithTextureFile(const std::string& file, engine::Point point = {});
    // Textures read from the art archive.
    bool initWithTextureArrayByRandomReader(const std::vector<std::string>& files, engine::Point point = {});
    bool initWithTextureFileByRandomReader(const std::string& file, engine::Point point = {});

    void setTexture(engine::Texture* texture, int index = 0);
    void addFrame(int textureIndex, engine::Point position, float duration, engine::Point scale, float angle,
                  float opacity);
    void addFrame(engine::Point position, float duration, engine::Point scale, float angle, float opacity);
    void addFrame(const SimpleFrame& frame) { frames_.push_back(frame); }
    int getFrameCount() const { return static_cast<int>(frames_.size()); }
    const SimpleFrame* getFrameAt(int index) const;
    void clearFrameList() { frames_.clear(); }

    void setLoop(bool loop) { loop_ = loop; }
    void setRetain(bool retain) { retain_ = retain; }
    void setInterpolation(bool on) { interpolation_ = on; }
    void setScale(engine::Point scale) { scale_ = scale; }
    // Multiplies every frame's opacity when drawn (a highlight blinks with it); 1 by default.
    void setAlpha(float alpha) { alpha_ = alpha; }
    void setPoint(engine::Point point) { point_ = point; }

    void play();
    void stop();
    void pause() { state_ = State::kPaused; }
    void resume() { state_ = State::kPlaying; }
    bool isPlaying() const { return state_ == State::kPlaying; }
    bool isPause() const { return state_ == State::kPaused; }
    bool isStop() const { return state_ == State::kStopped; }
    int getFrameIndex() const { return frameIndex_; }

    engine::Point getCurPosition() const { return current_.position; }
    float getCurAlpha() const { return current_.opacity; }
    engine::Point getCurScale() const { return current_.scale; }
    float getCurAngle() const { return current_.angle; }
    engine::Point getCurPositionAtScreen() const;

    void update(float dt);
    void draw(engine::Point point);
    void draw() { draw(point_); }

private:
    bool initWith(const std::vector<std::string>& files, engine::Point point, bool archive);
    void setCurFrame(int index);
    void nextFrame();
    void glide(float dt);

    State state_ = State::kStopped;
    std::vector<engine::Ref<engine::Texture>> textures_;
    engine::Point point_;
    engine::Point scale_{0, 0};
    bool loop_ = false;
    bool retain_ = false;
    float elapsed_ = 0;
    int frameIndex_ = 0;
    std::vector<SimpleFrame> frames_;
    SimpleFrame current_;
    bool interpolation_ = false;
    float alpha_ = 1;
    SimpleFrame velocity_{0, {}, 0, {0, 0}, 0, 0};
    SimpleFrame target_;
};
