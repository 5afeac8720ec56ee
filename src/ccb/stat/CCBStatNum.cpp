/*
 * Picks an icon picture by style and draws a number beside it by hand from a strip of equal
 * glyphs. The setters only store the number, text and texture; draw reads them afresh each time,
 * so a change shows on the next draw.
 */
#include "ccb/stat/CCBStatNum.h"

#include "ccb/stat/StatFlyIn.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kIconFolder = "ccb/ccbResources/stat/";
constexpr const char* kCurrencyIcons[] = {"t8.png", "t10.png", "t19.png", "t17.png"};
constexpr int kLastCurrencyStyle = 3;
constexpr int kStarStyle = 4;
constexpr int kItemStyle = 5;
constexpr int kJobStyle = 6;

std::string archivePicture(int style, int a, int b) {
    switch (style) {
        case kStarStyle:
            return "i_582" + std::to_string(a) + "@2x.png";
        case kItemStyle:
            return "i_" + std::to_string(a) + "@2x.png";
        case kJobStyle:
            return "tatter_" + std::to_string(a) + "_" + std::to_string(b) + "@2x.png";
        default:
            return {};
    }
}

}  // namespace

CCBStatNum::CCBStatNum() : digits_(engine::TextureCache::instance().addImage(kDigitStrip)) {}

void CCBStatNum::bind(engine::ScreenBindings& b) {
    b.member("imgIcon", imgIcon);
    b.member("numLayer", numLayer);
}

void CCBStatNum::setType(int style, int a, int b) {
    // This range check also guards the index into kCurrencyIcons below.
    if (style < 0 || style > kJobStyle) return;
    if (style <= kLastCurrencyStyle) {
        ViewHelper::setSpriteTexture(imgIcon, std::string(kIconFolder) + kCurrencyIcons[style]);
        return;
    }
    ViewHelper::setSpriteTextureUsingRandomReader(imgIcon, archivePicture(style, a, b));
}

void CCBStatNum::setIconAndPlusVisible(bool visible) { imgIcon->setVisible(visible); }

void CCBStatNum::showObjAni() { statfx::flyIn(this); }

// An empty text falls back to the number, so setting "" brings the number back.
std::string CCBStatNum::drawnText() const { return numText_.empty() ? std::to_string(num_) : numText_; }

void CCBStatNum::draw() {
    CCBBase::draw();
    if (!digits_) return;
    const engine::Size strip = digits_->getContentSize();
    // A strip 260 wide gives glyphs of 20.
    const int glyphWidth = static_cast<int>(strip.width) / kGlyphCount;
    const int glyphHeight = static_cast<int>(strip.height);
    if (glyphWidth <= 0) return;
    const engine::Point origin = numLayer->getPosition();
    float x = origin.x;
    const float y = origin.y + numLayer->getContentSize().height / 2;
    BatchRenderer& batch = BatchRenderer::instance();
    for (const char c : drawnText()) {
        // ':' follows '9' in ASCII, so it gives glyph 10, cut from x 200 when glyphs are 20 wide.
        const int glyph = c - '0';
        if (glyph >= 0 && glyph < kGlyphCount)
            batch.renderImage(digits_, x, y, 1, 1, 0, glyph * glyphWidth, 0, glyphWidth, glyphHeight, 1.0f);
        // Advances for undrawn characters too, so a space leaves a gap one glyph wide.
        x += static_cast<float>(glyphWidth);
    }
    batch.drawQuads();
}
