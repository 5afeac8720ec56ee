/*
 * Checks how NumHelper splits a number into glyphs and where it places them, using blank strips of
 * known width. The strips go into the shared TextureCache under the names built by path(), so
 * SetUp has to run before any layout and TearDown takes both out again. Nothing is drawn here.
 */
#include <limits>

#include <gtest/gtest.h>

#include "app/common/GameCommon.h"
#include "battle/effect/NumHelper.h"
#include "render/Image.h"
#include "render/TextureCache.h"

namespace {

// Strips of ten 12-point cells, strip 3 a little wider: advances of 12 and 21.
class BattleNumHelper : public ::testing::Test {
protected:
    void SetUp() override {
        // Both widths leave a remainder of 5 when divided by ten, so truncation shows: rounding
        // would give advances of 13 and 22.
        strip(1, 125, 20);
        strip(3, 215, 26);
    }
    void TearDown() override {
        for (int style : {1, 3}) engine::TextureCache::instance().removeTextureForKey(path(style));
    }
    static std::string path(int style) {
        const std::string file = "hurtnum" + std::to_string(style) + ".png";
        return GameCommon::getCcbResroucePath("other", file.c_str());
    }
    static void strip(int style, int width, int height) {
        // A picture of the same name that an earlier game left in the cache would be kept in place of this one.
        engine::TextureCache::instance().removeTextureForKey(path(style));
        auto image = engine::Image::create(width, height);
        engine::TextureCache::instance().addImage(image.get(), path(style));
    }
    NumHelper& helper = NumHelper::instance();
};

TEST_F(BattleNumHelper, NegativeNumbersStartWithTheMinusSignAndShiftTheirDigits) {
    const auto glyphs = helper.layoutNum(-15, {100, 50}, 1);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].digit, -1);
    EXPECT_EQ(glyphs[0].point, engine::Point(100, 50));
    EXPECT_EQ(glyphs[1].digit, 1);
    EXPECT_EQ(glyphs[1].point, engine::Point(112, 50));
    EXPECT_EQ(glyphs[2].digit, 5);
    EXPECT_EQ(glyphs[2].point, engine::Point(124, 50));
}

TEST_F(BattleNumHelper, DigitsStandOneTruncatedTenthOfTheStripApart) {
    const auto glyphs = helper.layoutNum(907, {0, 0}, 3);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].digit, 9);
    EXPECT_EQ(glyphs[1].digit, 0);
    EXPECT_EQ(glyphs[2].point, engine::Point(42, 0));
    ASSERT_EQ(helper.layoutNum(0, {5, 5}, 1).size(), 1u);
    // The lowest int has ten digits, 2147483648, and the sign makes eleven glyphs. That magnitude
    // does not fit in an int, so plain negation would overflow.
    EXPECT_EQ(helper.layoutNum(std::numeric_limits<int>::min(), {0, 0}, 1).size(), 11u);
}

}  // namespace
