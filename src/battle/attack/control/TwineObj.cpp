/*
 * Runs a three-step bind on the owner's target: grab, hold, release. update lets AttObj do its
 * frame first, then advances the state and fits the animation to it. updateObj follows the target
 * and records each unit it twines in bound_, the list freeAll uses to clear the flags. freeAll is
 * reached from the end of the release, from an inactive object and from the destructor.
 */
#include "battle/attack/control/TwineObj.h"

#include <algorithm>

#include "battle/unit/Model.h"
#include "core/Log.h"
#include "ui/sprite/Sprite.h"

namespace {

int animationIdAt(const Sprite& sprite, int index) {
    const SprAnimation* animation =
        sprite.getSpriteData() ? sprite.getSpriteData()->getAnimationByIndex(index) : nullptr;
    return animation ? animation->id : -1;
}

}  // namespace

engine::Ref<TwineObj> TwineObj::create() { return engine::Ref<TwineObj>(new TwineObj()); }

TwineObj::~TwineObj() { freeAll(); }

void TwineObj::update(float dt) {
    AttObj::update(dt);
    if (!isActive()) {
        freeAll();
        return;
    }
    stepState(dt);
    matchAnimation();
}

void TwineObj::stepState(float dt) {
    switch (twineState_) {
        case TWINE_GRAB:
            if (showsLastFrame()) twineState_ = TWINE_HOLD;
            break;
        case TWINE_HOLD:
            // Time runs only in the hold. A duration of 1.0 s with steps of 0.5 s releases on the
            // second hold update, and a duration of 0 on the first.
            if (hit_.duration > 0) hit_.duration -= dt;
            if (hit_.duration <= 0) twineState_ = TWINE_RELEASE;
            break;
        default:
            if (showsLastFrame()) freeAll();
            break;
    }
}

bool TwineObj::showsLastFrame() const {
    const Sprite* sprite = getSprite();
    return sprite && sprite->getCurrentFrameIndex() == sprite->getCurrentFrameCount() - 1;
}

void TwineObj::matchAnimation() {
    Sprite* sprite = getSprite();
    if (!sprite) return;
    // Indexed by twineState_, so the order here must match the values of TWINE_STATE.
    static constexpr int kAnimations[] = {kGrabAnimation, kHoldAnimation, kReleaseAnimation};
    const int id = animationIdAt(*sprite, kAnimations[twineState_]);
    // Leaving a matching animation alone keeps it from restarting every frame; a missing one
    // leaves the sprite as it is.
    if (id < 0 || sprite->getCurrentAnimationID() == id) return;
    if (twineState_ == TWINE_GRAB)
        sprite->setCurrentAnimation(id, false, animationIdAt(*sprite, kHoldAnimation));
    else
        sprite->setCurrentAnimation(id, twineState_ == TWINE_HOLD, Sprite::kNoFollowUp);
}

void TwineObj::updateObj(float dt) {
    Model* target = ownerTarget();
    if (!target) return;
    setPosition(target->getPosition());
    advanceSprite(dt);
    target->hurt().twine = true;
    // A unit is listed once however many frames it stays the target; earlier targets remain listed
    // until freeAll.
    if (std::find(bound_.begin(), bound_.end(), target) == bound_.end()) bound_.emplace_back(target);
}

bool TwineObj::checkActive() {
    Sprite* sprite = getSprite();
    if (!sprite) {
        engine::log("TwineObj sprite is nil");
        return false;
    }
    if (twineState_ != TWINE_RELEASE || sprite->getState() != Sprite::State::kStopped) return true;
    freeAll();
    return false;
}

void TwineObj::freeAll() {
    // Emptying the list afterwards makes a repeated call do nothing.
    for (const auto& unit : bound_) unit->hurt().twine = false;
    bound_.clear();
}
