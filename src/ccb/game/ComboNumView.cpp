/*
 * Draws the combo count as digits cut from a picture strip. setComboNum stores the number and
 * picks the strip; draw takes a tenth of the strip's width as one cell, lets layout place the
 * digits by it, and queues them all before drawQuads.
 */
#include "ccb/game/ComboNumView.h"

#include <string>

#include "render/Texture.h"
#include "render/TextureCache.h"
#include "ui/batch/BatchRenderer.h"

namespace {
constexpr int kCells = 10;
}  // namespace

void ComboNumView::setComboNum(int n) {
    isBig_ = n >= kBigFrom ? 1 : 0;
    comboNum_ = n;
}

std::vector<ComboNumView::Glyph> ComboNumView::layout(int cellWidth) const {
    std::vector<Glyph> glyphs;
    if (comboNum_ < 1) return glyphs;
    const std::string text = std::to_string(comboNum_);
    // A count of 120 with cells 40 wide gives 1 at 0, 2 at 40 and 0 at 80.
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c < '0' || c > '9') continue;
        glyphs.push_back({c - '0', static_cast<float>(k) * static_cast<float>(cellWidth)});
    }
    return glyphs;
}

void ComboNumView::draw() {
    if (comboNum_ < 1) return;
    engine::Texture* strip = engine::TextureCache::instance().addImage(stripName());
    if (!strip) return;
    const engine::Size size = strip->getContentSize();
    const int w = static_cast<int>(size.width / kCells);
    const int h = static_cast<int>(size.height);
    BatchRenderer& renderer = BatchRenderer::instance();
    for (const Glyph& glyph : layout(w))
        renderer.renderImage(strip, glyph.x, 0, 1, 1, 0, glyph.digit * w, 0, w, h, 1, engine::colors::white);
    renderer.drawQuads();
}
