/*
 * Checks how text is measured, wrapped, aligned, stroked and turned into pixels, and how Label
 * avoids doing that work twice. Most tests need no GL context and look straight into the returned
 * bitmap. Font metrics differ between machines, so expected sizes are built from measured ones,
 * such as the height of a line or the width of a character, and ink is checked against bounds. The
 * Label test at the end relies on the same measuring and follows one label through a series of
 * changes, each step building on the state before it.
 */
#include <gtest/gtest.h>

#include "render/Texture.h"
#include "text/Label.h"
#include "text/TextRasterizer.h"

namespace {

using engine::Size;
using engine::TextBitmap;
using engine::TextHAlignment;
using engine::TextRasterizer;
using engine::TextStyle;
using engine::TextVAlignment;

// Dimensions left at zero let the text set its own size. A width with a zero height fixes only the
// width at which lines wrap.
TextStyle style(float size, Size dimensions = {}) {
    TextStyle s;
    s.fontName = "Helvetica";
    s.fontSize = size;
    s.dimensions = dimensions;
    return s;
}

// The columns and rows that carry ink, as a box (x0, y0, x1, y1), rows counted from the top; all -1 when none.
struct Ink {
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    int pixels = 0;
};

// Pixels with an alpha below the threshold are skipped, so faint smoothing at the glyph edges does
// not widen the box.
Ink inkOf(const TextBitmap& b, int threshold = 64) {
    Ink ink;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            if (b.pixel(x, y).a < threshold) continue;
            ++ink.pixels;
            // Here -1 means that nothing was found yet, so the first inked pixel has to replace
            // it: a plain minimum would stay at -1. The maxima below need no such case, as any
            // column or row is above -1.
            ink.x0 = ink.x0 < 0 ? x : std::min(ink.x0, x);
            ink.y0 = ink.y0 < 0 ? y : std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x);
            ink.y1 = std::max(ink.y1, y);
        }
    }
    return ink;
}

// The height of a single line, the unit in which the tests below count lines.
float lineHeight(float size) { return TextRasterizer::measure("Hg", style(size)).height; }

TEST(EngineTextRasterizer, SizeIsOneLineHighPerLineAndMatchesThePixels) {
    const float h = lineHeight(20);
    EXPECT_GE(h, 20.0f);
    EXPECT_LE(h, 30.0f);
    const auto one = TextRasterizer::measure("Hello", style(20));
    const auto twice = TextRasterizer::measure("HelloHello", style(20));
    EXPECT_GT(one.width, 20.0f);
    // Not exact, because rounding of the two widths may differ by a little.
    EXPECT_NEAR(twice.width, 2 * one.width, 2.0f);
    EXPECT_EQ(TextRasterizer::measure("Hello\nHello", style(20)), Size(one.width, 2 * h));
    // The empty line in the middle counts as a full one, and "\r\n" below is a single break, not
    // two.
    EXPECT_EQ(TextRasterizer::measure("a\n\nb", style(20)).height, 3 * h);
    EXPECT_EQ(TextRasterizer::measure("Hello\r\nHello", style(20)), Size(one.width, 2 * h));
    // Empty text has no size of its own, not even one line of height, but fixed dimensions are
    // kept even when there is nothing to show.
    EXPECT_EQ(TextRasterizer::measure("", style(20)), Size(0, 0));
    EXPECT_EQ(TextRasterizer::measure("Hello", style(20, {100, 50})), Size(100, 50));
    EXPECT_EQ(TextRasterizer::measure("", style(20, {100, 50})), Size(100, 50));

    // A line this long would be far wider than kMaxSide. The limit holds for the natural width,
    // for requested dimensions and for the bitmap itself, so a huge text cannot ask for a huge
    // buffer.
    const std::string endless(5000, 'x');
    EXPECT_EQ(TextRasterizer::measure(endless, style(20)).width, TextRasterizer::kMaxSide);
    EXPECT_EQ(TextRasterizer::measure(endless, style(20, {100000, 100000})), Size(4096, 4096));
    EXPECT_EQ(TextRasterizer::rasterize(endless, style(20)).width, TextRasterizer::kMaxSide);

    const auto bitmap = TextRasterizer::rasterize("Hello", style(20));
    // The casts lose nothing here: measured sizes are whole numbers and equal the bitmap's sides.
    // Each pixel takes four bytes.
    EXPECT_EQ(bitmap.width, static_cast<int>(one.width));
    EXPECT_EQ(bitmap.height, static_cast<int>(h));
    EXPECT_EQ(bitmap.rgba.size(), static_cast<size_t>(bitmap.width * bitmap.height * 4));
}

TEST(EngineTextRasterizer, WrapsBetweenWordsAndAnywhereInChinese) {
    const float h = lineHeight(20);
    // The box widths below are made from these measurements, so the expected line counts hold
    // whichever font is installed.
    const float twoWords = TextRasterizer::measure("aaa aaa", style(20)).width;
    const float hanzi = TextRasterizer::measure("中", style(20)).width;
    const float letter = TextRasterizer::measure("m", style(20)).width;
    struct Case {
        const char* text;
        float width;
        float lines;
    } cases[] = {
        {"aaa aaa aaa", twoWords + 1, 2},                                      // the third word moves down whole
        {"aaa aaa aaa", twoWords - 1, 3},                                      // one word a line
        {"aaa   aaa", twoWords + 50, 1},                                       // fits: spaces stay inside a line
        {"中文字符测试", hanzi * 3.5f, 2},                                     // CJK breaks between any two characters
        {"中文字符测试", hanzi * 2.5f, 3},  {"mmmmmmmmmm", letter * 5.5f, 2},  // a word wider than the line is cut
        {"第一行\n第二行 second", 1000, 2},                                    // explicit breaks still count
    };
    for (const auto& c : cases) {
        const auto size = TextRasterizer::measure(c.text, style(20, {c.width, 0}));
        // The width reported is that of the box, rounded up, and not that of the longest line. The
        // height was left at 0 and follows the number of lines.
        EXPECT_EQ(size.width, std::ceil(c.width)) << c.text;
        EXPECT_EQ(size.height, c.lines * h) << c.text << " at " << c.width;
    }
}

TEST(EngineTextRasterizer, AlignmentPlacesTheInkInTheBox) {
    const float h = lineHeight(20);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        // The bounds are 20 columns wide, since the exact width of "II" depends on the font.
        int left, right, top, bottom;  // the ink box must lie within these bounds
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 20, 0, static_cast<int>(h)},
        {TextHAlignment::Right, TextVAlignment::Top, 80, 100, 0, static_cast<int>(h)},
        {TextHAlignment::Center, TextVAlignment::Center, 40, 60, static_cast<int>(h), static_cast<int>(2 * h)},
        {TextHAlignment::Left, TextVAlignment::Bottom, 0, 20, static_cast<int>(2 * h), static_cast<int>(3 * h)},
    };
    for (const auto& c : cases) {
        // The box is three lines high and the text takes one, so centred text must lie in the
        // middle third, from h to 2h, and bottom text in the last.
        auto s = style(20, {100, 3 * h});
        s.hAlignment = c.h;
        s.vAlignment = c.v;
        const auto ink = inkOf(TextRasterizer::rasterize("II", s));
        // Without ink the box would be all -1 and the upper bounds would pass for nothing.
        ASSERT_GT(ink.pixels, 0);
        EXPECT_GE(ink.x0, c.left);
        EXPECT_LE(ink.x1, c.right);
        EXPECT_GE(ink.y0, c.top);
        EXPECT_LE(ink.y1, c.bottom);
    }
}

TEST(EngineTextRasterizer, StrokeSurroundsTheGlyphsInItsOwnColourAndGrowsWithItsWidth) {
    auto plain = style(24);
    plain.color = {255, 0, 0};
    const auto without = TextRasterizer::rasterize("I", plain);
    int previousBlue = 0;
    for (float width : {0.5f, 1.5f, 2.5f}) {
        auto s = plain;
        s.stroke = true;
        s.strokeColor = {0, 0, 255};
        s.strokeWidth = width;
        const auto with = TextRasterizer::rasterize("I", s);
        // The outline needs room on every side, in whole pixels: widths 0.5, 1.5 and 2.5 pad by 1,
        // 2 and 3, so the bitmap grows by 2, 4 and 6 each way.
        const int pad = static_cast<int>(std::ceil(width));
        EXPECT_EQ(with.width, without.width + 2 * pad);
        EXPECT_EQ(with.height, without.height + 2 * pad);
        int blue = 0, red = 0;
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                const auto p = with.pixel(x, y);
                // Blue is counted generously, with any pixel that is more blue than red, to catch
                // the soft edge of a thin stroke. Red is counted strictly, so only the untouched
                // inside of the glyph passes, which shows that the stroke does not cover the fill.
                if (p.a > 32 && p.b > p.r) ++blue;
                if (p.r > 200 && p.b < 32) ++red;
            }
        }
        EXPECT_GT(red, 10) << width;
        // Starting from 0 and rising strictly, this also demands that the thinnest stroke leaves a
        // visible outline.
        EXPECT_GT(blue, previousBlue) << "a wider stroke covers more at " << width;
        previousBlue = blue;
    }
    for (int y = 0; y < without.height; ++y) {
        for (int x = 0; x < without.width; ++x) ASSERT_EQ(without.pixel(x, y).b, 0) << "no outline without a stroke";
    }
}

TEST(EngineTextRasterizer, ChineseOfBothScriptsDrawsRealGlyphs) {
    for (const char* text : {"简体中文", "繁體中文", "龍", "门", "門"}) {
        const auto ink = inkOf(TextRasterizer::rasterize(text, style(24)));
        EXPECT_GT(ink.pixels, 20) << text;
    }
    // Missing glyphs would all draw the same box; real ones differ.
    EXPECT_NE(TextRasterizer::rasterize("门", style(24)).rgba, TextRasterizer::rasterize("門", style(24)).rgba);
}

TEST(EngineTextRasterizer, AnyFontNameFallsBackToAnInstalledFont) {
    const auto file = TextRasterizer::fontFileFor("Marker Felt");
    // An empty result would make the comparisons below pass without any font having been found.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(TextRasterizer::fontFileFor(""), file);
    EXPECT_EQ(TextRasterizer::fontFileFor("Helvetica"), file);
    auto s = style(20);
    s.fontName = "no such font at all";
    // The whole pixel buffers are compared, so an unknown name has to give the same glyphs as the
    // usual one and not just some text.
    EXPECT_EQ(TextRasterizer::rasterize("Abc", s).rgba, TextRasterizer::rasterize("Abc", style(20)).rgba);
}

TEST(EngineTextRasterizer, EmojiDrawInColourBesideText) {
    const auto bitmap = TextRasterizer::rasterize("A😀", style(109));
    int coloured = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const auto p = bitmap.pixel(x, y);
            // White or grey ink has equal red and blue, so the letter beside the emoji is not
            // counted, and neither are its smoothed edges. Yellow has far more red than blue.
            if (p.a > 200 && std::abs(p.r - p.b) > 80) ++coloured;
        }
    }
    EXPECT_GT(coloured, 500) << "the face is yellow, not white";
    const auto small = TextRasterizer::measure("😀", style(20));
    EXPECT_GT(small.width, 10.0f);
    EXPECT_LT(small.width, 40.0f) << "scaled to the text size";
}

TEST(EngineLabel, SizeIsReadableAtOnceAndAnUnchangedLabelIsNotDrawnAgain) {
    auto label = engine::Label::create("Hello", "Arial", 20);
    ASSERT_TRUE(label);
    const auto first = label->getContentSize();
    // The label asks for Arial and style() for Helvetica, so this equality also needs both names
    // to lead to the same font.
    EXPECT_EQ(first, TextRasterizer::measure("Hello", style(20)));
    EXPECT_EQ(label->getRasterizationCount(), 0) << "measured, not yet drawn";
    label->setString("Hello, world");
    EXPECT_GT(label->getContentSize().width, first.width);

    // This counter is shared by all labels in the process, so only its growth can be tested, not
    // its value.
    const long before = engine::Label::totalRasterizations();
    label->updateTexture();
    // The second call finds nothing changed and must leave the count at 1.
    label->updateTexture();
    EXPECT_EQ(label->getRasterizationCount(), 1);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->getContentSize(), label->getContentSize());

    // Each setter is given the value the label already has. None of them may mark the text as
    // changed, or the next update would draw it again.
    label->setString("Hello, world");
    label->setColor(engine::colors::white);
    label->setFontSize(20);
    label->setFontName("Arial");
    label->setDimensions({});
    label->setHorizontalAlignment(TextHAlignment::Left);
    label->updateTexture();
    EXPECT_EQ(label->getRasterizationCount(), 1);
    EXPECT_EQ(engine::Label::totalRasterizations(), before + 1);

    label->setColor({255, 0, 0});
    EXPECT_EQ(label->getColor(), (engine::Color3B{255, 0, 0}));
    // If the colour were in the tint as well, drawing would multiply it in twice. So a new colour
    // costs another rasterization, unlike a new opacity.
    EXPECT_EQ(label->getDisplayedColor(), engine::colors::white) << "the colour is in the pixels, not the tint";
    label->updateTexture();
    EXPECT_EQ(label->getRasterizationCount(), 2);

    label->enableStroke(engine::colors::black, 1.5f);
    // A stroke of 1.5 is padded by 2 pixels at the top and 2 at the bottom, and the new size can
    // be read before the text is drawn again.
    EXPECT_EQ(label->getContentSize().height, first.height + 4);
    // The stroke is still on, yet empty text gets no padding: the size is 0 x 0, and the update
    // drops the earlier texture so that old text cannot stay on show.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    label->updateTexture();
    EXPECT_EQ(label->getTexture(), nullptr);
}

}  // namespace
