/*
 * Splits a text's work in two: each change measures the box at once, while pixels wait for the
 * next draw. The style setters edit a copy of the style and hand it to restyle, which drops it
 * when nothing differs and otherwise runs relayout. Relayout sets stale_, which updateTexture
 * clears as it replaces the texture.
 */
#include "text/Label.h"

#include <atomic>

#include "render/Texture.h"
#include "text/TextRasterizer.h"

namespace engine {

namespace {

std::atomic<long> allRasterizations{0};

}  // namespace

Ref<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                         TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto label = make<Label>();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) return nullptr;
    return label;
}

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Sprite::init()) return false;
    text_ = text;
    style_.fontName = fontName;
    style_.fontSize = fontSize;
    style_.dimensions = dimensions;
    style_.hAlignment = hAlignment;
    style_.vAlignment = vAlignment;
    // Called directly, since restyle would return early for a style equal to the default one and
    // leave the size unmeasured.
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::restyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    relayout();
}

void Label::setFontName(const std::string& name) {
    auto s = style_;
    s.fontName = name;
    restyle(s);
}

void Label::setFontSize(float size) {
    auto s = style_;
    s.fontSize = size;
    restyle(s);
}

void Label::setDimensions(const Size& dimensions) {
    auto s = style_;
    s.dimensions = dimensions;
    restyle(s);
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    auto s = style_;
    s.hAlignment = alignment;
    restyle(s);
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    auto s = style_;
    s.vAlignment = alignment;
    restyle(s);
}

void Label::setColor(const Color3B& color) {
    // The pixels already carry the text colour, so a tint would multiply it in twice; this runs
    // even when the colour is unchanged.
    Sprite::setColor(colors::white);
    if (color == style_.color) return;
    style_.color = color;
    // A colour changes pixels but not the layout, so nothing is measured again.
    stale_ = true;
}

void Label::enableStroke(const Color3B& color, float width) {
    auto s = style_;
    // A width of zero or less stores the same off state as disableStroke, though the colour is
    // still taken over.
    s.stroke = width > 0;
    s.strokeColor = color;
    s.strokeWidth = width > 0 ? width : 0;
    restyle(s);
}

void Label::disableStroke() {
    auto s = style_;
    s.stroke = false;
    s.strokeWidth = 0;
    restyle(s);
}

void Label::relayout() {
    stale_ = true;
    // The stroke counts here: without fixed dimensions, a width of 1.5 pads each side by 2 pixels,
    // making the box 4 wider and higher.
    setContentSize(TextRasterizer::measure(text_, style_));
}

void Label::updateTexture() {
    if (!stale_) return;
    // Cleared before drawing, so an empty result is not retried every frame but stands until the
    // next change.
    stale_ = false;
    ++rasterizations_;
    ++allRasterizations;
    auto bitmap = TextRasterizer::rasterize(text_, style_);
    if (bitmap.empty()) {
        // Dropping the old texture keeps the previous text from staying on screen.
        setTexture(nullptr);
        setTextureRect(Rect(Point(), getContentSize()));
        return;
    }
    const Size size(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
    setTexture(make<Texture>(bitmap.width, bitmap.height, std::move(bitmap.rgba)));
    setTextureRect(Rect(Point(), size));
}

void Label::draw() {
    updateTexture();
    Sprite::draw();
}

long Label::totalRasterizations() { return allRasterizations; }

}  // namespace engine
