/*
 * Turns an integer into quads cut from a digit strip. layoutNum works out the place of each glyph,
 * and both drawNum and queueNum walk its list, so they place a number alike. They differ in who
 * sends the batch: drawNum does it itself, queueNum leaves it to the caller. The strips come from
 * the texture cache by file name at each call, and the helper keeps no state.
 */
#include "battle/effect/NumHelper.h"

#include <cstdlib>
#include <string>

#include "app/common/GameCommon.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "ui/batch/BatchRenderer.h"

NumHelper& NumHelper::instance() {
    static NumHelper helper;
    return helper;
}

engine::Texture* NumHelper::getNumTexture(int style) const {
    const std::string file = "hurtnum" + std::to_string(style) + ".png";
    return engine::TextureCache::instance().addImage(GameCommon::getCcbResroucePath("other", file.c_str()));
}

void NumHelper::drawOneNum(int digit, engine::Point point, int style, engine::Point scale) const {
    // Only queues the cell; drawNum sends the digits together once its loop is done.
    queueCell(getNumTexture(style), digit, point, scale);
}

void NumHelper::queueCell(engine::Texture* texture, int digit, engine::Point point, engine::Point scale) const {
    if (!texture || digit < 0 || digit > 9) return;
    const engine::Size size = texture->getContentSize();
    // The cell width is rounded while layoutNum truncates its advance: a strip 196 wide gives
    // cells of 20 placed 19 apart.
    const int w = static_cast<int>(size.width / 10 + 0.5f);
    const int h = static_cast<int>(size.height);
    BatchRenderer::instance().renderImage(texture, point.x, point.y, scale.x, scale.y, 0, digit * w, 0, w, h, 1);
}

void NumHelper::queueNegativeSign(engine::Point point, engine::Point scale) const {
    // The sign comes from strip 3 whatever the style of the digits, so its size does not follow
    // their cell size.
    engine::Texture* texture = getNumTexture(kMinusStyle);
    if (texture)
        BatchRenderer::instance().renderImage(texture, point.x, point.y, scale.x, scale.y, 0,
                                              static_cast<int>(kMinusRect.minX()), static_cast<int>(kMinusRect.minY()),
                                              static_cast<int>(kMinusRect.size.width),
                                              static_cast<int>(kMinusRect.size.height), 1);
}

void NumHelper::drawNegativeSign(engine::Point point, engine::Point scale) const {
    queueNegativeSign(point, scale);
    BatchRenderer::instance().drawQuads();
}

std::vector<NumHelper::Glyph> NumHelper::layoutNum(int value, engine::Point point, int style) const {
    engine::Texture* texture = getNumTexture(style);
    // Without a strip the advance is 0 and the glyphs share one point; queueCell then drops the
    // digits.
    const float advance = texture ? static_cast<float>(static_cast<int>(texture->getContentSize().width / 10)) : 0;
    std::vector<Glyph> glyphs;
    float shift = 0;
    if (value < 0) {
        glyphs.push_back({-1, point});
        // The digits make room for the sign: -45 at x 100 with an advance of 19 puts the sign at
        // 100, the 4 at 119 and the 5 at 138.
        shift = advance;
    }
    // Widened, so that the smallest int has digits too.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    for (std::size_t i = 0; i < digits.size(); ++i)
        glyphs.push_back({digits[i] - '0', {point.x + static_cast<float>(i) * advance + shift, point.y}});
    return glyphs;
}

void NumHelper::drawNum(int value, engine::Point point, int style, engine::Point scale) const {
    for (const Glyph& glyph : layoutNum(value, point, style)) {
        if (glyph.digit < 0)
            drawNegativeSign(glyph.point, scale);
        else
            drawOneNum(glyph.digit, glyph.point, style, scale);
    }
    // Sends the queued digits; a minus sign has already been sent by drawNegativeSign.
    BatchRenderer::instance().drawQuads();
}

void NumHelper::queueNum(int value, engine::Point point, int style, engine::Point scale) const {
    // The strip is looked up once for all its digits.
    engine::Texture* strip = getNumTexture(style);
    for (const Glyph& glyph : layoutNum(value, point, style)) {
        if (glyph.digit < 0)
            queueNegativeSign(glyph.point, scale);
        else
            queueCell(strip, glyph.digit, glyph.point, scale);
    }
}
