/*
 * Runs a timed sprite effect that follows a unit. Creation fails with null when there is no
 * sprite; otherwise each update moves the sprite to the unit, advances its animation and then
 * takes the elapsed time off what is left. When the time is used up the active flag drops, and
 * without it neither updating nor drawing does anything.
 */
#include "battle/unit/PositiveBuff.h"

#include "battle/unit/Model.h"
#include "ui/sprite/Sprite.h"

engine::Ref<PositiveBuff> PositiveBuff::create(int type, int duration, int value, bool loop, Model* unit,
                                               const std::string& spriteFile) {
    auto buff = engine::make<PositiveBuff>();
    if (!buff->initWithBuffType(type, duration, value, loop, unit, spriteFile)) return nullptr;
    return buff;
}

bool PositiveBuff::initWithBuffType(int type, int duration, int value, bool loop, Model* unit,
                                    const std::string& spriteFile) {
    sprite_ = Sprite::createWithFile(spriteFile);
    if (!sprite_) return false;
    type_ = type;
    remaining_ = static_cast<float>(duration);
    value_ = value;
    unit_ = unit;
    active_ = true;
    placeOnUnit();
    sprite_->setCurrentAnimation(sprite_->getCurrentAnimationID(), loop, Sprite::kNoFollowUp);
    return true;
}

bool PositiveBuff::updateDuration(float dt) {
    remaining_ -= dt;
    return remaining_ > 0;
}

void PositiveBuff::checkActive(float dt) {
    if (!updateDuration(dt)) active_ = false;
}

void PositiveBuff::placeOnUnit() {
    if (sprite_ && unit_ != nullptr) sprite_->setPosition(unit_->getPosition());
}

void PositiveBuff::update(float dt) {
    if (!active_) return;
    placeOnUnit();
    if (sprite_) sprite_->update(dt);
    // Checked last, so the update that ends the buff still moves and animates the sprite. Exactly
    // 0 left counts as ended.
    checkActive(dt);
}

void PositiveBuff::draw() {
    if (active_ && sprite_) sprite_->drawSprite();
}
