/*
 * Advances and draws a pick-up according to state_. A falling drop lands when its animation stops,
 * a lying one counts down groundTimer_ and then looks for a member, a flying one closes in on that
 * member, and a picked one plays out and goes inactive, on which the manager removes it. draw
 * chooses the animation for the same state, and drawNumber puts the amount beside the rising icon.
 */
#include <cmath>
#include <string>

#include "battle/drop/ItemObj.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "ui/batch/BatchRenderer.h"

namespace {

// Pick-up animations run faster than the frame.
constexpr float kPickedSpeed = 1.5f;
constexpr float kFlightAimRise = 10;
constexpr float kPickedRise = 80;
constexpr float kDropDrawRise = 20;
constexpr int kFlashGrow = 5, kFlashCycle = 10;
constexpr float kFlashScale = 1.5f, kFlashAlpha = 0.1f;
constexpr int kCellWidth = 22, kCellHeight = 25;
// Additive blending of the pick-up light: source alpha, one.
constexpr engine::BlendFunc kAdditive{770, 1};

// A distance per update, not per second. From 120 away along one axis the drop closes to 70, 45,
// 20 and 10, where the distance no longer exceeds the step and it is picked.
float flightStep(float distance) { return distance < 30 ? 10.0f : distance < 100 ? 25.0f : 50.0f; }

}  // namespace

void ItemObj::update(float dt) {
    const int before = state_;
    switch (state_) {
        case DROP_STATE_DROPPING:
            updateDropping(dt);
            break;
        case DROP_STATE_ON_GROUND:
            updateOnGround(dt);
            break;
        case DROP_STATE_PICKED:
            updatePicked(dt);
            break;
        case DROP_STATE_FLYING:
            updateFlying();
            break;
        default:
            break;
    }
    if (before == DROP_STATE_FLYING && state_ == DROP_STATE_PICKED) return;
    rect1_.size = {std::trunc(rect1_.size.width), std::trunc(rect1_.size.height)};
}

void ItemObj::updateDropping(float dt) {
    if (!itemDropAni_) {
        changeState(DROP_STATE_ON_GROUND);
        return;
    }
    itemDropAni_->update(dt);
    if (itemDropAni_->isStop()) changeState(DROP_STATE_ON_GROUND);
}

void ItemObj::updateOnGround(float dt) {
    if (objAni_) objAni_->update(dt);
    // With the time already at 0 the drop stays down until collected: no flight is tried again,
    // neither after a search that found no living member nor after a flight that lost its member.
    if (groundTimer_ <= 0) return;
    groundTimer_ -= dt;
    if (groundTimer_ <= 0) findFlightTarget();
}

void ItemObj::findFlightTarget() {
    Model* nearest = nullptr;
    float best = 0;
    for (const auto& member : World::instance()->units().members) {
        if (!member || member->isDie()) continue;
        const engine::Point d = member->getPosition() - position_;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        if (!nearest || distance < best) {
            nearest = member.get();
            best = distance;
        }
    }
    if (!nearest) {
        engine::logDebug("near model is nil %s", "update");
        return;
    }
    flightTarget_ = nearest;
    changeState(DROP_STATE_FLYING);
}

void ItemObj::updatePicked(float dt) {
    const float step = dt * kPickedSpeed;
    if (getAni1_) getAni1_->update(step);
    if (getAni2_) getAni2_->update(step);
    if (itemDropAni_) itemDropAni_->update(step);
    // getAni1_ alone decides the end; without it the object goes inactive on the first update.
    if (!getAni1_ || getAni1_->isStop()) setActive(false);
}

void ItemObj::updateFlying() {
    Model* target = flightTarget_.get();
    if (!target) {
        // The member left the world on the way; the drop lies down where it is.
        landing_ = position_;
        changeState(DROP_STATE_ON_GROUND);
        // Cleared after changeState, which has just started a new 3 s wait.
        groundTimer_ = 0;
        return;
    }
    const engine::Point aim{target->getPosition().x, target->getPosition().y - kFlightAimRise};
    const engine::Point d = aim - position_;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    const float step = flightStep(distance);
    // This also catches a distance of 0 before the division below.
    if (distance <= step) {
        changeState(DROP_STATE_PICKED);
        return;
    }
    position_.x += std::trunc(d.x / distance * step);
    position_.y += std::trunc(d.y / distance * step);
}

void ItemObj::draw() {
    engine::Point scale = scale_;
    if (flash_) {
        // Counted in draws, not in time, from 0 to 10: draws 1 to 5 are enlarged by 1.5, 6 to 10
        // fade to 0.1, and 0 is plain. The fade does not reach a picked drop, since drawPicked
        // takes the scale alone.
        if (++flashCounter_ > kFlashCycle) flashCounter_ = 0;
        if (flashCounter_ >= 1 && flashCounter_ <= kFlashGrow) scale = scale * kFlashScale;
    }
    const float alpha = flash_ && flashCounter_ > kFlashGrow ? kFlashAlpha : 1.0f;
    switch (state_) {
        case DROP_STATE_DROPPING:
            if (itemDropAni_) {
                itemDropAni_->setScale(scale);
                itemDropAni_->setAlpha(alpha);
                itemDropAni_->draw({position_.x, position_.y - kDropDrawRise});
            }
            break;
        case DROP_STATE_ON_GROUND:
        case DROP_STATE_FLYING:
            if (objAni_) {
                objAni_->setScale(scale);
                objAni_->setAlpha(alpha);
                objAni_->draw(position_);
            }
            break;
        case DROP_STATE_PICKED:
            drawPicked(scale);
            break;
        default:
            break;
    }
}

void ItemObj::drawPicked(engine::Point scale) {
    if (getAni2_) {
        getAni2_->setScale(scale);
        getAni2_->draw(position_);
    }
    if (getAni1_) {
        BatchRenderer& renderer = BatchRenderer::instance();
        renderer.setBlendFunc(kAdditive, true);
        getAni1_->draw({position_.x, position_.y - kPickedRise});
        // Back to the default, or the number below would be drawn additively too.
        renderer.setBlendFunc(BatchRenderer::kDefaultBlend, true);
    }
    drawNumber();
}

void ItemObj::drawNumber() {
    // The amount check also protects the digit loop: a minus sign would give cell -3.
    if (amount_ < 0 || !getAni2_ || !numAdd_ || !numTexture_) return;
    const float half = rect1_.size.width / 2 * (large_ ? 1.3f : 1.0f);
    const engine::Point plus = getAni2_->getCurPosition() + position_ + engine::Point(half, 0);
    const float alpha = getAni2_->getCurAlpha();
    const engine::Color3B tint = kind_ == kMoney ? kMoneyTint : kOtherTint;
    BatchRenderer& renderer = BatchRenderer::instance();
    const engine::Point at = Camera::instance().toDraw(plus);
    renderer.renderImage(numAdd_.get(), at.x, at.y, 1, 1, 0, alpha, tint);
    const float first = large_ ? 19.5f : 15.0f;
    const float step = large_ ? 24.0f : 15.0f;
    const std::string digits = std::to_string(amount_);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // With an icon 40 wide and the small layout, the plus sign stands 20 right of the rising
        // icon's position and the digits of 12 at 35 and 50; the large layout gives 26, 45.5 and
        // 69.5. The digit 7 is cut from x 154 of the strip.
        const engine::Point digit = Camera::instance().toDraw({plus.x + first + step * static_cast<float>(i), plus.y});
        renderer.renderImage(numTexture_.get(), digit.x, digit.y, 1, 1, 0, (digits[i] - '0') * kCellWidth, 0,
                             kCellWidth, kCellHeight, alpha);
    }
    renderer.drawQuads();
}
