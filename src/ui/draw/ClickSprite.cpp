/*
 * Switches between two preloaded effects through current_, a plain pointer into the sprite that
 * first_ or second_ owns. Until the first play it is null, and updating, drawing and stopping do
 * nothing.
 */
#include "ui/draw/ClickSprite.h"

#include "app/common/CommonUtil.h"

engine::Ref<ClickSprite> ClickSprite::create() {
    auto sprite = engine::make<ClickSprite>();
    return sprite->init() ? sprite : nullptr;
}

bool ClickSprite::init() {
    first_ = Sprite::createWithFile(kFirstEffect);
    second_ = Sprite::createWithFile(kSecondEffect);
    return true;
}

void ClickSprite::playClickSprite(const engine::Point& point, bool flag) {
    current_ = flag ? first_.get() : second_.get();
    if (!current_) return;
    current_->setPosition(point);
    current_->setCurrentAnimation(kEffectAnimation, true, Sprite::kNoFollowUp);
    playing_ = true;
}

void ClickSprite::stopClickSpriteWithOption(int option) {
    if (!current_ || !playing_) return;
    if (option == kStopLater) {
        // The delayed call holds only a weak reference, so it does nothing if this object is gone
        // when the second is over.
        engine::Weak<ClickSprite> self(this);
        CommonUtil::delayAction(kStopDelaySeconds, [self] {
            if (ClickSprite* alive = self.get()) alive->stopSprite();
        });
    } else {
        stopSprite();
    }
    // Cleared at once even for a delayed stop, so isPlaying() is already false while the effect
    // runs on.
    playing_ = false;
}

void ClickSprite::stopSprite() {
    if (current_) current_->setState(Sprite::State::kStopped);
}

void ClickSprite::update(float dt) {
    if (current_) current_->update(dt);
}

void ClickSprite::draw() {
    if (!current_) return;
    if (drawMode_ == kWithoutCamera) {
        current_->draw();
    } else {
        current_->drawSprite();
    }
}
