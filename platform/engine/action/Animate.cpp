/*
 * Maps the progress of an action to a frame index and shows that frame on a sprite. Animate takes
 * its duration from the Animation at creation but reads frames and loops from it at each update,
 * so later changes to the Animation alter what is shown, not how long it runs. startWithTarget()
 * saves the frame to restore and stop() puts it back.
 */
#include "action/Animate.h"

#include <algorithm>
#include <cmath>

#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

namespace engine {

Ref<Animation> Animation::create(std::vector<Ref<SpriteFrame>> frames, float delayPerUnit, unsigned loops) {
    auto animation = make<Animation>();
    std::erase_if(frames, [](const Ref<SpriteFrame>& f) { return !f; });
    animation->frames_ = std::move(frames);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

float Animation::getDuration() const {
    return delayPerUnit_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_);
}

Ref<Animate> Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto animate = make<Animate>();
    animate->animation_ = animation;
    animate->initWithDuration(animation->getDuration());
    return animate;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 matches no index, so a new run sets its first frame even if the last run ended on the
    // same one.
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite && animation_->getRestoreOriginalFrame() ? sprite->displayFrame() : nullptr;
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()); sprite && originalFrame_) {
        sprite->setDisplayFrame(originalFrame_);
    }
    originalFrame_ = nullptr;
    // The base stop clears the target, so it has to come after the restore.
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const float loops = static_cast<float>(std::max(1u, animation_->getLoops()));
    const float loopProgress = t >= 1 ? 1.0f : std::fmod(t * loops, 1.0f);
    const long count = static_cast<long>(frames.size());
    // With 4 frames and 2 loops, t = 0.7 gives loop progress 0.4 and index 1; t = 1 would give 4,
    // which the min brings back to the last frame, 3.
    const long index = std::min(count - 1, static_cast<long>(loopProgress * static_cast<float>(count)));
    if (index == shown_) return;
    shown_ = index;
    sprite->setDisplayFrame(frames[static_cast<size_t>(index)]);
}

Ref<FiniteTimeAction> Animate::clone() const {
    // The copy gets its own Animation, so changing the loops or delay of one leaves the other
    // alone; the frames themselves are shared.
    auto copy = Animation::create(animation_->getFrames(), animation_->getDelayPerUnit(), animation_->getLoops());
    copy->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return Animate::create(copy);
}

Ref<FiniteTimeAction> Animate::reverse() const {
    std::vector<Ref<SpriteFrame>> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    auto reversed = Animation::create(std::move(frames), animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return Animate::create(reversed);
}

}  // namespace engine
