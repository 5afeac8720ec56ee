/*
 * Draws labels into the test frame and checks the pixels, once for text rendered from a font and
 * once for text put together from the cells of a picture strip. The font test counts pixels by
 * colour because glyph shapes depend on the font, while the strip test can name exact pixels. The
 * strip is written to a temporary file first, since the atlas label loads its picture by path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Log.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "support/engine/GlTestContext.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"

namespace {

namespace fs = std::filesystem;
using engine::Color4B;

class EngineLabelDraw : public GlTestContext {};

TEST_F(EngineLabelDraw, TextAndItsStrokeReachTheScreenInTheirColours) {
    clear({0, 0, 0, 255});
    auto label = engine::Label::create("I", "Helvetica", 40);
    label->setColor({255, 0, 0});
    label->enableStroke({0, 0, 255}, 2.5f);
    label->setPosition(32, 32);
    label->visit();
    int red = 0, blue = 0;
    for (const auto& p : pixels()) {
        // The gaps between the limits leave out blended edge pixels: an even mix such as (128, 0,
        // 128) counts as neither red nor blue.
        if (p.r > 200 && p.b < 40) ++red;
        if (p.b > 200 && p.r < 40) ++blue;
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20) << "the outline shows around the glyph";
    EXPECT_EQ(pixel(2, 2), (Color4B{0, 0, 0, 255})) << "nothing outside the label";

    label->setOpacity(0);
    clear({0, 0, 0, 255});
    label->visit();
    for (const auto& p : pixels()) ASSERT_EQ(p, (Color4B{0, 0, 0, 255}));
    // The count of 1 covers both visits, so opacity has to be applied when drawing and not baked
    // into the text's pixels.
    EXPECT_EQ(label->getRasterizationCount(), 1) << "drawing again and fading do not draw the text again";
}

class EngineLabelAtlas : public GlTestContext {
protected:
    // Cells of 4 x 4 in two rows: red, green / blue, white.
    static std::string writeStrip() {
        // The process id keeps test processes running side by side from writing the same file.
        auto path = (fs::temp_directory_path() / ("veltrane-digits-" + std::to_string(::getpid()) + ".png")).string();
        auto image = engine::Image::create(8, 8);
        const Color4B colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        for (int y = 0; y < 8; ++y) {
            // Integer division turns a pixel into its cell, counted along the rows: x 5, y 2 gives
            // 0 × 2 + 1 = 1, green.
            for (int x = 0; x < 8; ++x) image->setPixel(x, y, colours[(y / 4) * 2 + x / 4]);
        }
        EXPECT_TRUE(image->savePng(path));
        return path;
    }
};

TEST_F(EngineLabelAtlas, EachCharacterShowsItsCellCountedFromTheStartCharacter) {
    const auto path = writeStrip();
    // A character's cell is its distance from '0', so "0312" takes cells 0, 3, 1 and 2: red,
    // white, green, blue. Four cells of width 4 make the content 16 wide.
    auto atlas = engine::LabelAtlas::create("0312", path, 4, 4, '0');
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->getContentSize(), engine::Size(16, 4));
    atlas->getTexture()->setAliasTexParameters();
    atlas->setAnchorPoint({0, 0});
    atlas->setPosition(0, 0);
    clear();
    atlas->visit();
    EXPECT_EQ(pixel(2, 2), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(6, 2), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(pixel(10, 2), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixel(14, 2), (Color4B{0, 0, 255, 255}));

    // '9' asks for cell 9 of four, and '/' comes just before '0' in ASCII, which gives -1. Both
    // still take up 4 points, so the '1' starts at x 8.
    atlas->setString("9/1");  // past the last cell and before the first: blank, but in place
    EXPECT_EQ(atlas->getContentSize(), engine::Size(12, 4));
    clear();
    atlas->visit();
    EXPECT_EQ(pixel(2, 2), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(pixel(6, 2), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(pixel(10, 2), (Color4B{0, 255, 0, 255}));
    // Taken out of the shared cache before the file goes, so no entry is left for a picture that
    // no longer exists.
    engine::TextureCache::instance().removeTexture(atlas->getTexture());
    fs::remove(path);
}

TEST_F(EngineLabelAtlas, AMissingPictureGivesNullAndALogLineNamingIt) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(engine::LabelAtlas::create("12", "fonts/no_digits.png", 4, 4, '0'));
    // The sink holds a reference to the local lines, so it must be removed before the test can
    // return. That is why this stands ahead of the ASSERT, which leaves the function when it
    // fails.
    engine::setLogSink({});
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("no_digits.png"), std::string::npos);
}

}  // namespace
