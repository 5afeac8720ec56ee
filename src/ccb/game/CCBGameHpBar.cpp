/*
 * Redraws the bar on every update by cutting its sprites to widths worked out from the unit's
 * current HP and MP. The two width functions are pure arithmetic, and update applies their results
 * from the left edge of each texture. Until initWith supplies a unit, the sprites stay as loaded.
 */
#include "ccb/game/CCBGameHpBar.h"

#include <algorithm>
#include <cstdint>

#include "battle/unit/Model.h"
#include "render/Texture.h"
#include "scene/Sprite.h"

namespace {
constexpr int kMaxHpAttribute = 0;
}  // namespace

void CCBGameHpBar::bind(engine::ScreenBindings& b) {
    b.member("h1", h1);
    b.member("h2", h2);
    b.member("m1", m1);
    b.member("m2", m2);
    b.member("m3", m3);
    b.member("m_hpNode", m_hpNode);
    b.member("mpNode", mpNode);
}

engine::Sprite* CCBGameHpBar::getMpBand(int band) const {
    switch (band) {
        case 0:
            return m1;
        case 1:
            return m2;
        case 2:
            return m3;
        default:
            return nullptr;
    }
}

float CCBGameHpBar::hpWidth(float fullWidth, long long hp, int maxHp) {
    if (maxHp <= 0) return 0;
    // The low 32 bits of the HP, as the bar has always read it.
    const float value = static_cast<float>(static_cast<int32_t>(hp));
    // A picture 150 wide with 50 of 200 HP is cut to 37.5.
    return std::clamp(value * fullWidth / static_cast<float>(maxHp), 0.0f, fullWidth);
}

float CCBGameHpBar::bandWidth(int mp, int band) {
    // MP 250 gives the bands 100, 100 and 50 points, so widths of 80, 80 and 40.
    const int shown = std::clamp(mp - band * kMpPerBand, 0, kMpPerBand);
    return kBandWidth * static_cast<float>(shown) / static_cast<float>(kMpPerBand);
}

void CCBGameHpBar::update(float) {
    if (!model_) return;
    const int maxHp = static_cast<int>(model_->getValue(kMaxHpAttribute));
    for (engine::Sprite* layer : {h1, h2}) {
        if (!layer || !layer->getTexture()) continue;
        // Taken from the texture, as the current rect was already cut by the last update.
        const float full = layer->getTexture()->getContentSize().width;
        const float width = hpWidth(full, model_->getHP(), maxHp);
        layer->setTextureRect({0, 0, width, layer->getTextureRect().size.height});
    }
    for (int band = 0; band < kBands; ++band) {
        engine::Sprite* sprite = getMpBand(band);
        if (sprite)
            sprite->setTextureRect({0, 0, bandWidth(model_->getMP(), band), sprite->getTextureRect().size.height});
    }
}
