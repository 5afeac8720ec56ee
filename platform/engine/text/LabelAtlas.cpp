/*
 * Turns a text into one textured quad per visible character, cut from a grid picture. The quads
 * are rebuilt only when the text changes; draw colours copies of them and hands these to the
 * shared batch.
 */
#include "text/LabelAtlas.h"

#include "render/QuadBatch.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

namespace engine {

Ref<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                   int itemHeight, int startChar) {
    Texture* texture = TextureCache::instance().addImage(charMapFile);
    if (!texture) return nullptr;
    auto label = make<LabelAtlas>();
    if (!label->initWithString(text, texture, itemWidth, itemHeight, startChar)) return nullptr;
    return label;
}

bool LabelAtlas::initWithString(const std::string& text, Texture* texture, int itemWidth, int itemHeight,
                                int startChar) {
    // Positive cell sizes are required because updateQuads divides by them.
    if (!texture || itemWidth <= 0 || itemHeight <= 0 || !Node::init()) return false;
    texture_ = texture;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    text_ = text;
    updateQuads();
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateQuads();
}

void LabelAtlas::updateQuads() {
    quads_.clear();
    const int columns = texture_->pixelsWide() / itemWidth_;
    const int rows = texture_->pixelsHigh() / itemHeight_;
    const float tw = static_cast<float>(texture_->pixelsWide()), th = static_cast<float>(texture_->pixelsHigh());
    const float w = static_cast<float>(itemWidth_), h = static_cast<float>(itemHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        // The text is read byte by byte; the unsigned cast keeps bytes above 127 from turning
        // negative.
        const int cell = static_cast<unsigned char>(text_[i]) - startChar_;
        // The columns test must come before the modulo below, as a picture narrower than one cell
        // gives zero columns.
        if (cell < 0 || columns <= 0 || cell >= columns * rows) continue;
        // With a 128x64 picture, 16x32 cells and startChar 48, '9' (57) is cell 9 of 8 columns:
        // left 16, top 32, so u runs 0.125 to 0.25 and v 0.5 to 1.
        const float left = static_cast<float>(cell % columns) * w, top = static_cast<float>(cell / columns) * h;
        // Placed by index in the text, not by quads made, so a skipped character leaves a gap.
        const float x = static_cast<float>(i) * w;
        Quad q;
        q.tl.x = q.bl.x = x;
        q.tr.x = q.br.x = x + w;
        q.bl.y = q.br.y = 0;
        q.tl.y = q.tr.y = h;
        // The quad's top edge takes the smaller v, because y grows upwards while picture rows
        // count downwards.
        q.tl.u = q.bl.u = left / tw;
        q.tr.u = q.br.u = (left + w) / tw;
        q.tl.v = q.tr.v = top / th;
        q.bl.v = q.br.v = (top + h) / th;
        quads_.push_back(q);
    }
    setContentSize(Size(static_cast<float>(text_.size()) * w, h));
}

void LabelAtlas::draw() {
    const Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    // Iterates by value, so the stored quads stay uncoloured and a new tint or opacity needs no
    // rebuild.
    for (auto q : quads_) {
        q.tl.color = q.bl.color = q.tr.color = q.br.color = color;
        QuadBatch::instance().add(texture_.get(), blend::premultiplied, nullptr, q);
    }
}

}  // namespace engine
