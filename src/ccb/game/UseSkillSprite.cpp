#include "ccb/game/UseSkillSprite.h"

#include "battle/world/Camera.h"
#include "ui/sprite/Sprite.h"

namespace {
// Points are drawn as given, neither map nor screen points.
constexpr int kCameraModeAsGiven = 2;

bool playing(const Sprite* effect) { return effect && effect->getState() == Sprite::State::kPlaying; }
}  // namespace

engine::Ref<UseSkillSprite> UseSkillSprite::create() { return engine::make<UseSkillSprite>(); }

UseSkillSprite::UseSkillSprite() {
    introEffect_ = Sprite::createWithFile(kIntroFile);
    loopEffect_ = Sprite::createWithFile(kLoopFile);
    for (Sprite* effect : {introEffect_.get(), loopEffect_.get()}) {
        if (!effect) continue;
        effect->setCurrentAnimationID(0);
        effect->setPosition(0, 0);
        effect->setState(Sprite::State::kStopped);
    }
}

UseSkillSprite::~UseSkillSprite() = default;

void UseSkillSprite::playSkillAttackReadySpr() {
    if (readyPlaying_) return;
    readyPlaying_ = true;
    if (introEffect_) introEffect_->setCurrentAnimation(0, false, Sprite::kHoldLastFrame);
}

void UseSkillSprite::stopSkillAttackReadySpr() {
    if (!readyPlaying_) return;
    readyPlaying_ = false;
    for (Sprite* effect : {introEffect_.get(), loopEffect_.get()})
        if (effect) effect->setState(Sprite::State::kStopped);
}

void UseSkillSprite::flipXToLeft(bool left) {
    for (Sprite* effect : {introEffect_.get(), loopEffect_.get()})
        if (effect) effect->setFlipX(!left);
}

void UseSkillSprite::update() {
    for (Sprite* effect : {introEffect_.get(), loopEffect_.get()})
        if (playing(effect)) effect->update();
    if (!readyPlaying_ || !introEffect_ || !loopEffect_) return;
    const bool introDone =
        introEffect_->getState() != Sprite::State::kPlaying || introEffect_->isEndFrameInCurrentAnimation();
    if (introDone && !playing(loopEffect_)) loopEffect_->setCurrentAnimation(0, true, Sprite::kNoFollowUp);
}

void UseSkillSprite::draw() {
    update();
    Camera& camera = Camera::instance();
    const int mode = camera.getCameraMode();
    camera.setCameraMode(kCameraModeAsGiven);
    for (Sprite* effect : {introEffect_.get(), loopEffect_.get()})
        if (playing(effect)) effect->drawSprite(effect->getPosition(), false);
    camera.setCameraMode(mode);
}
