/*
 * Draws an experience gain in one of two layouts, chosen by standalone_. Over a unit, the label
 * animation supplies the motion, and the plus sign and digits are placed from its current offset
 * in map coordinates that go through the camera. The standalone layout works from position_
 * without the camera and cuts plus sign and digits from a single strip. Both end when the label
 * animation stops playing, so the animation has to be started by the factory.
 */
#include "battle/effect/ExpNumObj.h"

#include <string>

#include "battle/effect/SimpleAniMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "ui/batch/BatchRenderer.h"

namespace {

constexpr float kAnchorRise = 80;
constexpr int kCellWidth = 22, kCellHeight = 25;
constexpr float kDigitStep = 15;
// The standalone strip holds the digits in cells 0 to 9 and the plus sign in cell 10, so a texture
// 242 wide has cells of 22.
constexpr int kStripCells = 11;
constexpr int kPlusCell = 10;

engine::Texture* texture(const char* file) { return engine::TextureCache::instance().addImage(file); }

}  // namespace

engine::Ref<ExpNumObj> ExpNumObj::create(int value, Model* unit) {
    engine::Ref<ExpNumObj> number(new ExpNumObj());
    // Returning before the animation is made is what ends an empty number: updateObj reports a
    // missing animation as finished, and draw skips it for lack of a unit.
    if (!unit) return number;
    number->number_ = value;
    number->model_ = unit;
    number->getItemAni_ = SimpleAniMgr::instance().createGetItemAni2("ccb/ccbResources/other/exp.png");
    number->getItemAni_->play();
    number->numberTexture_ = texture("ccb/ccbResources/pickitem/numadd.png");
    number->plusTexture_ = texture("ccb/ccbResources/pickitem/addponit.png");
    return number;
}

engine::Ref<ExpNumObj> ExpNumObj::createStandalone(int value) {
    engine::Ref<ExpNumObj> number(new ExpNumObj());
    number->number_ = value;
    number->getItemAni_ = SimpleAniMgr::instance().createGetItemAni2("ccb/ccbResources/animal/snark_expnum2.png");
    number->getItemAni_->play();
    number->numberTexture_ = texture("ccb/ccbResources/animal/snark_expnum.png");
    number->standalone_ = true;
    return number;
}

bool ExpNumObj::updateObj(float dt) {
    if (!getItemAni_ || !getItemAni_->isPlaying()) return true;
    getItemAni_->update(dt);
    return false;
}

void ExpNumObj::draw() {
    if (standalone_) {
        drawExp();
        return;
    }
    if (!model_ || !getItemAni_) return;
    const engine::Point anchor{model_->getPosition().x, model_->getPosition().y - kAnchorRise};
    getItemAni_->draw(anchor);
    drawNumEffect(anchor);
}

void ExpNumObj::drawNumEffect(engine::Point anchor) {
    if (!getItemAni_) return;
    // The plus sign stands 32 right of the anchor and the digits follow 15 apart: with the anchor
    // at x 200 and no animation offset, the plus is at 232 and the digits at 247, 262 and so on.
    const engine::Point p = getItemAni_->getCurPosition() + engine::Point(anchor.x + 32, anchor.y);
    const engine::Point at = Camera::instance().toDraw(p);
    BatchRenderer& renderer = BatchRenderer::instance();
    if (plusTexture_)
        renderer.renderImage(plusTexture_.get(), at.x, at.y, 1, 1, 0, getItemAni_->getCurAlpha(), kPlusColour);
    renderer.drawQuads();
    drawNumTexture(number_, {p.x + kDigitStep, p.y}, {1, 1});
}

void ExpNumObj::drawNumTexture(int value, engine::Point point, engine::Point scale, float alpha) {
    // The loop below can only map '0' to '9' to cells, so a value with a minus sign is left out
    // entirely.
    if (value < 0 || !numberTexture_) return;
    const std::string digits = std::to_string(value);
    BatchRenderer& renderer = BatchRenderer::instance();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int digit = digits[i] - '0';
        const engine::Point at = Camera::instance().toDraw({point.x + kDigitStep * static_cast<float>(i), point.y});
        renderer.renderImage(numberTexture_.get(), at.x, at.y, scale.x, scale.y, 0, digit * kCellWidth, 0, kCellWidth,
                             kCellHeight, alpha);
    }
    renderer.drawQuads();
}

void ExpNumObj::drawExp() {
    if (!getItemAni_ || !numberTexture_) return;
    // position_.y counts up from the bottom here, while the label is drawn with y running down.
    const engine::Point drawPoint{position_.x, Camera::kDesignHeight - position_.y};
    engine::logDebug("drawPoint.y = %f position.y = %f", static_cast<double>(drawPoint.y),
                     static_cast<double>(position_.y));
    getItemAni_->setScale({1, 1});
    getItemAni_->draw(drawPoint);
    const engine::Size size = numberTexture_->getContentSize();
    const int cell = static_cast<int>(size.width / kStripCells);
    const int height = static_cast<int>(size.height);
    const float alpha = getItemAni_->getCurAlpha();
    const engine::Point ani = getItemAni_->getCurPosition();
    float x = ani.x + position_.x + 30;
    // The animation's offset runs down and is therefore subtracted: position_.y 100 with an offset
    // of -16 gives 116, which is higher up.
    const float y = position_.y - ani.y;
    BatchRenderer& renderer = BatchRenderer::instance();
    renderer.renderImage(numberTexture_.get(), x, y, 1, 1, 0, kPlusCell * cell, 0, cell, height, alpha, kPlusColour);
    // This step and the one inside the loop leave one empty cell behind the plus sign: with cells
    // of 20 and the plus at 130, the first digit stands at 170 and the second at 190.
    x += static_cast<float>(cell);
    // A negative value shows the plus sign alone.
    if (number_ >= 0) {
        for (char c : std::to_string(number_)) {
            x += static_cast<float>(cell);
            renderer.renderImage(numberTexture_.get(), x, y, 1, 1, 0, (c - '0') * cell, 0, cell, height, alpha);
        }
    }
    renderer.drawQuads();
}
