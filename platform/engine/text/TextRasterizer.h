#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "text/TextStyle.h"

namespace engine {

// Premultiplied RGBA pixels of a rasterised text, top row first.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width == 0 || height == 0; }
    Color4B pixel(int x, int y) const;
};

// Lays out and draws UTF-8 text with SDL2_ttf. A font name that is no font file falls back to the first installed
// font of a short list (a name with a font file's extension that cannot be found is logged "[Missing]" once), led by
// one that covers Simplified and Traditional Chinese; code points that font lacks are taken from the next font that has
// them, colour emoji included (drawn at the emoji font's own size, 109, and scaled to the text). Lines break at "\n"
// and, with a width, between words, and anywhere between CJK characters or emoji. Main-thread use.
class TextRasterizer {
public:
    static constexpr int kEmojiFontSize = 109;
    // Neither side of a text's picture grows past this (what GL ES devices can hold as one texture); the rest is cut.
    static constexpr int kMaxSide = 4096;

    // The size the text takes, in whole pixels: what rasterize() would produce.
    static Size measure(const std::string& text, const TextStyle& style);
    static TextBitmap rasterize(const std::string& text, const TextStyle& style);
    // The font file a name stands for; empty when no font is installed at all.
    static std::string fontFileFor(const std::string& name);
    // Closes the open fonts (tests, shutdown).
    static void closeFonts();
};

}  // namespace engine
