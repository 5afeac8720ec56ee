/*
 * Ties a floating HP or MP gain to two keyed animations instead of to velocity and gravity. The
 * factory picks the images by kind and starts both animations; updateObj then advances them, and
 * the plus sign alone decides when the number ends. Since draw reads the unit's position afresh
 * each time, the number follows a moving unit. The digits have no animation of their own: they
 * copy the plus sign's offset and alpha.
 */
#include "battle/effect/AuraHPNumObj.h"

#include <string>

#include "battle/effect/SimpleAniMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "ui/batch/BatchRenderer.h"

namespace {

constexpr int kCellWidth = 20, kCellHeight = 28;
constexpr float kDigitStep = 16;
constexpr float kLabelLeft = 32;

}  // namespace

engine::Ref<AuraHPNumObj> AuraHPNumObj::initWithNumber(int value, Model* unit, int kind) {
    if (!unit) return nullptr;
    engine::Ref<AuraHPNumObj> number(new AuraHPNumObj());
    number->number_ = value;
    number->model_ = unit;
    number->kind_ = kind;
    // A kind other than kHP gets the MP images.
    const bool hp = kind == kHP;
    SimpleAniMgr& anis = SimpleAniMgr::instance();
    number->labelAni_ =
        anis.createGetItemAni2(hp ? "ccb/ccbResources/pickitem/hp.png" : "ccb/ccbResources/pickitem/mp.png");
    number->plusAni_ =
        anis.createGetItemAni2(hp ? "ccb/ccbResources/pickitem/h_add.png" : "ccb/ccbResources/pickitem/m_add.png");
    number->numberTexture_ = engine::TextureCache::instance().addImage(hp ? "ccb/ccbResources/pickitem/h_num.png"
                                                                          : "ccb/ccbResources/pickitem/m_num.png");
    number->labelAni_->play();
    number->plusAni_->play();
    return number;
}

bool AuraHPNumObj::updateObj(float dt) {
    if (!plusAni_ || !plusAni_->isPlaying()) return true;
    plusAni_->update(dt);
    if (labelAni_) labelAni_->update(dt);
    return false;
}

void AuraHPNumObj::draw() {
    if (!model_) return;
    // Map y runs down, so subtracting the box height from the unit's y gives the upper edge of the
    // box.
    const float top = model_->getPosition().y - model_->getModelCollisonBox().size.height;
    const float x = model_->getPosition().x;
    if (labelAni_) {
        labelAni_->setScale({1, 1});
        labelAni_->draw({x - kLabelLeft, top});
    }
    if (plusAni_) plusAni_->draw({x, top});
    drawNumEffect({x, top});
}

void AuraHPNumObj::drawNumEffect(engine::Point point) {
    if (!plusAni_) return;
    const engine::Point p = plusAni_->getCurPosition() + point + engine::Point(16, 0);
    drawNumTexture(number_, p, {1, 1}, plusAni_->getCurAlpha());
}

void AuraHPNumObj::drawNumTexture(int value, engine::Point point, engine::Point scale, float alpha) {
    // A negative value must stop here: its '-' would give cell -3 ('-' minus '0') and so a source
    // x of -60.
    if (value < 0 || !numberTexture_) return;
    const std::string digits = std::to_string(value);
    BatchRenderer& renderer = BatchRenderer::instance();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const engine::Point at = Camera::instance().toDraw({point.x + kDigitStep * static_cast<float>(i), point.y});
        // Digit 7 is cut from x 140 of the strip. Cells are 20 wide but stand 16 apart, so
        // neighbours overlap by 4.
        renderer.renderImage(numberTexture_.get(), at.x, at.y, scale.x, scale.y, 0, (digits[i] - '0') * kCellWidth, 0,
                             kCellWidth, kCellHeight, alpha);
    }
    renderer.drawQuads();
}
