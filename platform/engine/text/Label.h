#pragma once

#include <string>

#include "scene/Sprite.h"
#include "text/TextStyle.h"

namespace engine {

// A node that shows a text drawn with a TrueType font (see TextRasterizer for fonts, fallbacks and line breaking).
// Its content size is right as soon as the text or style is set: the layout is measured at once, while the pixels are
// drawn when the label is next drawn (or asked for its texture), and only when something that shows has changed. The
// text colour and the outline's colour are baked into the texture, so the sprite's own tint stays white; opacity and a
// parent's cascaded colour still apply.
class Label : public Sprite {
public:
    static Ref<Label> create(const std::string& text, const std::string& fontName, float fontSize,
                             const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                             TextVAlignment vAlignment = TextVAlignment::Top);

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return style_.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return style_.vAlignment; }
    // The text colour.
    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return style_.color; }
    // An outline of the width (pixels, may be fractional) around every glyph.
    void enableStroke(const Color3B& color, float width);
    void disableStroke();
    const TextStyle& getStyle() const { return style_; }

    // Draws the pixels now if they are out of date.
    void updateTexture();
    void draw() override;

    // How often this label, and all labels together, drew their pixels.
    int getRasterizationCount() const { return rasterizations_; }
    static long totalRasterizations();

private:
    void restyle(const TextStyle& style);
    void relayout();

    std::string text_;
    TextStyle style_;
    bool stale_ = true;
    int rasterizations_ = 0;
};

}  // namespace engine
