#pragma once

#include <vector>

#include "action/Action.h"

namespace engine {

class SpriteFrame;

// Sprite frames shown one after another, each for the same time, a number of times over.
class Animation : public Object {
public:
    static Ref<Animation> create(std::vector<Ref<SpriteFrame>> frames, float delayPerUnit, unsigned loops = 1);
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<Ref<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // All loops.
    float getDuration() const;
    // When set, the sprite shows the frame it had before once the animation stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    std::vector<Ref<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Plays an animation on a sprite; on a node that is not a sprite it only takes its time. The frame shown at
// progress t is frame floor(t * frames) of the current loop, and the last frame once the action ends.
class Animate : public ActionInterval {
public:
    static Ref<Animate> create(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ref<FiniteTimeAction> clone() const override;
    // The frames in the opposite order.
    Ref<FiniteTimeAction> reverse() const override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    Ref<Animation> animation_;
    Ref<SpriteFrame> originalFrame_;
    long shown_ = -1;
};

}  // namespace engine
