#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/mat4x4.hpp>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "scene/Node.h"
#include "ui/sprite/SpriteData.h"

// The player of a sprite file: it holds one SpriteData, runs one animation of it on a fixed sprite clock and draws
// the current frame's pieces through the batch renderer. The game calls update() once per game frame and draws
// from its own draw code, so a sprite advances with game frames, not with wall time. Battle code also asks it
// about the current frame: collision boxes, mount points and bounding boxes.
//
// Position, scale, angle, visibility and colour are the sprite's own fields, not the node's: the node transform
// stays as it is, and draw() places the pieces at the sprite's position itself.
class Sprite : public engine::Node {
public:
    enum class State { kIdle = 0, kPlaying = 1, kHolding = 2, kStopped = 3 };
    // Follow-ups of a counted play: none (stop), or hold the last frame. Zero or more names an animation id.
    static constexpr int kNoFollowUp = -1;
    static constexpr int kHoldLastFrame = -2;
    static constexpr int SPRITE_FPS = 16;
    static constexpr float SPRITE_TIME_PER_FRAME = 1.0f / SPRITE_FPS;
    // The game's frame: one sprite-clock step per update().
    static constexpr float kGameFrameTime = 1.0f / 30.0f;
    static constexpr engine::Rect DEFAULT_BOUNDING_BOX{};
    // A node with this tag logs where it draws.
    static constexpr int kTraceTag = 100;

    // Null when the sprite-data cache cannot load the file.
    static engine::Ref<Sprite> createWithFile(const std::string& name, bool privateData = false);
    static engine::Ref<Sprite> createWithSpriteData(SpriteData* data, bool privateData = false);

    bool initWithFile(const std::string& name, bool privateData = false);
    // With privateData the sprite owns a clone, so that its slots can change for it alone. Starts animation index
    // 0 at frame 0.
    bool initWithSpriteData(SpriteData* data, bool privateData = false);

    // --- playing ------------------------------------------------------------------------------------------------
    void setCurrentAnimation(int id, bool loop, int followUp);
    void setCurrentAnimationID(int id, int frame, bool force);
    void setCurrentAnimationID(int id) { setCurrentAnimationID(id, 0, true); }
    void setCurrentAnimationIndex(int index, int frame, bool flag);
    void setCurrentAnimationIndex(int index) { setCurrentAnimationIndex(index, 0, false); }
    void setNextAnimation();
    void setPreviousAnimation();
    void nextAvailableAnimation();
    void setCurrentFrameIndex(int index);
    void resetFrameIndex() { setCurrentFrameIndex(0); }
    void update() { update(spriteTimeDelta); }
    // Advances at most one frame a call.
    void update(float dt) override;
    void nextFrame();
    bool isEndFrameInCurrentAnimation() const;
    static void setSpriteTimeDelta(float dt) { spriteTimeDelta = dt; }
    // Sets the clock step to SPRITE_TIME_PER_FRAME (1/16 s), not back to the game frame.
    static void resetSpriteTimeDelta() { spriteTimeDelta = SPRITE_TIME_PER_FRAME; }
    static float getSpriteTimeDelta() { return spriteTimeDelta; }

    // --- state --------------------------------------------------------------------------------------------------
    State getState() const { return state_; }
    // Other code may stop a sprite directly.
    void setState(State state) { state_ = state; }
    SpriteData* getSpriteData() const { return data_.get(); }
    int getCurrentAnimationID() const { return animationId_; }
    int getCurrentAnimationIndex() const { return animationIndex_; }
    const SprAnimation* getCurrentAnimation() const { return animation_; }
    int getCurrentFrameIndex() const { return frameIndex_; }
    const Frame* getCurrentFrame() const { return frame_; }
    float getRemainingTime() const { return remaining_; }
    int getPlayCount() const { return playCount_; }
    // Passes of the current animation before it ends; 0 plays on for ever.
    void setPlayCount(int count) { playCount_ = count; }
    int getPassesPlayed() const { return passesPlayed_; }

    // --- queries ------------------------------------------------------------------------------------------------
    int getCurrentFrameCount() const;
    int getCurrentCollisionCount() const;
    const CollisionRect* getCurrentCollision(int index) const;
    int getCurrentDirPointCount() const;
    const DirectedPosition* getCurrentDirPointByIndex(int index) const;
    bool isCheckFrame() const { return frame_ && frame_->hasCollisionBoxes; }
    bool isAnimationIDExist(int id) const { return getAnimationByID(id) != nullptr; }
    const SprAnimation* getAnimationByID(int id) const;
    int getAniamtionCount() const { return data_ ? data_->getAnimationCount() : 0; }
    const Frame* getFrameFromSpriteFramePart(int index) const;
    int getSpriteMaxWidth() const;
    int getSpriteMaxHeight() const;

    // --- boxes (file coordinates, y down, relative to the sprite position) ---------------------------------------
    const engine::Rect& getBoundingBox();
    engine::Rect getBoundingBoxByAniID(int id) const;
    // The rectangle spanning every collision box of the animation's frames, unflipped; false for an unknown id.
    bool getAnimation(int id, engine::Rect& rect) const;
    int getCollBoxCountWithAni(int index) const;
    int getSpriteMinHeight() const;

    // --- appearance ---------------------------------------------------------------------------------------------
    using engine::Node::setScale;
    void setScale(float sx, float sy);
    void setScaleX(float scaleX) override { scaleX_ = scaleX; }
    void setScaleY(float scaleY) override { scaleY_ = scaleY; }
    virtual float getScaleX() const { return scaleX_; }
    virtual float getScaleY() const { return scaleY_; }
    // Degrees, counter-clockwise.
    virtual float getAngle() const { return angle_; }
    virtual void setAngle(float degrees) { angle_ = degrees; }
    virtual const engine::Color4F& getColor4F() const { return colour_; }
    virtual void setColor4F(const engine::Color4F& colour) { colour_ = colour; }
    void resetColor() { setColor4F({1, 1, 1, 1}); }
    virtual bool getFlipX() const { return flipX_; }
    virtual void setFlipX(bool flip) { flipX_ = flip; }
    virtual bool getFlipY() const { return flipY_; }
    virtual void setFlipY(bool flip) { flipY_ = flip; }
    virtual bool getVisible() const { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }
    void setPosition(const engine::Point& position) override { position_ = position; }
    void setPosition(float x, float y) { setPosition(engine::Point(x, y)); }
    const engine::Point& getPosition() const { return position_; }

    // --- drawing ------------------------------------------------------------------------------------------------
    // Width and height -1 mean the pieces' own sizes; other values replace the drawn and sampled size.
    void drawSprite(const engine::Point& point, bool useCamera, float width, float height);
    void drawSprite(const engine::Point& point, bool useCamera) { drawSprite(point, useCamera, -1, -1); }
    // At the sprite's position through the battle camera.
    void drawSprite() { drawSprite(position_, true); }
    // At the sprite's position without the camera.
    void draw() override { drawSprite(position_, false); }
    // Where a point of the file's coordinates (y down from the sprite's origin) was drawn by the last draw, in design
    // points (y up), through every transform it was drawn with; empty when the last frame drawn did not draw it.
    std::optional<engine::Point> getDrawnPoint(const engine::Point& filePoint) const;
    // The centre of the current frame's first piece, as getDrawnPoint gives it: where a one-picture hint stands.
    std::optional<engine::Point> getDrawnFirstPiece() const;
    // The blend of the piece drawn last within the current frame draw; (-1, -1) when none.
    const engine::BlendFunc& getLastBlend() const { return lastBlend_; }

    static void setDrawBoundingBox(bool on) { debugBoundingBox = on; }
    static bool getDrawBoundingBox() { return debugBoundingBox; }
    static void setDrawCollisionBox(bool on) { debugCollisionBoxes = on; }
    static bool getDrawCollisionBox() { return debugCollisionBoxes; }
    static void setDrawDirPoint(bool on) { debugDirPoints = on; }
    static bool getDrawDirPoint() { return debugDirPoints; }
    static void setDrawHotSpot(bool on) { debugHotSpot = on; }
    static bool getDrawHotSpot() { return debugHotSpot; }

private:
    void updateFrameInfo();
    void finishCountedPlay();
    void drawFrame(const Frame* frame, float width, float height);
    void drawFragment(const FrameFragment& piece, float width, float height);
    void drawDebug();
    void drawDirPoints();
    engine::Rect flipped(engine::Rect rect) const;

    static inline float spriteTimeDelta = kGameFrameTime;
    static inline bool debugBoundingBox = false, debugCollisionBoxes = false, debugDirPoints = false,
                       debugHotSpot = false;

    engine::Ref<SpriteData> data_;
    State state_ = State::kIdle;
    engine::Rect boundingBox_;
    int frameIndex_ = 0;
    const Frame* frame_ = nullptr;
    float remaining_ = 0;
    int followUp_ = kNoFollowUp;
    int browseCounter_ = 0;
    int playCount_ = 0;
    int passesPlayed_ = 0;
    bool visible_ = true;
    float scaleX_ = 1, scaleY_ = 1;
    float angle_ = 0;
    engine::Color4F colour_{1, 1, 1, 1};
    int animationId_ = 0;
    int animationIndex_ = 0;
    const SprAnimation* animation_ = nullptr;
    engine::Point position_;
    bool flipX_ = false, flipY_ = false;
    engine::BlendFunc lastBlend_{kNoBlend, kNoBlend};
    // The transform of the last draw and the director's frame it was made in (none before the first).
    glm::mat4 drawnTransform_{1.0f};
    std::optional<uint64_t> drawnFrame_;

    static constexpr uint32_t kNoBlend = static_cast<uint32_t>(-1);
};
