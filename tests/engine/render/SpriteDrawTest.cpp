/*
 * Draws small sprites into the test frame and compares the pixels read back with colours worked
 * out by hand. The textures are a few texels in size and the helpers put most sprites on the same
 * 16 x 16 square, so a sample point maps to a known texel. The tests cover blending, tint, flips,
 * texture rectangles, shader programs and a replaced context. Several of them also touch state
 * shared by the process, namely the quad batch, the GL blend and the matrix stack, and there the
 * order of calls matters.
 */
#include <gtest/gtest.h>

#include "render/DrawPrimitives.h"
#include "render/GLState.h"
#include "render/Image.h"
#include "render/MatrixStack.h"
#include "render/Program.h"
#include "render/QuadBatch.h"
#include "render/Texture.h"
#include "scene/Sprite.h"
#include "support/engine/GlTestContext.h"

namespace {

using engine::Color4B;
using engine::Ref;
using engine::Sprite;
using engine::Texture;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

Ref<Texture> solidTexture(Color4B color, int width = 1, int height = 1) {
    auto image = engine::Image::create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image->setPixel(x, y, color);
    auto texture = Texture::create(image.get());
    // Nearest texel sampling keeps enlarged texels flat, so a pixel can be compared exactly with
    // no blend of its neighbours.
    texture->setAliasTexParameters();
    return texture;
}

// Red, green on the top row of the picture; blue, white below.
Ref<Texture> quadrantTexture() {
    auto image = engine::Image::create(2, 2);
    image->setPixel(0, 0, kRed);
    image->setPixel(1, 0, kGreen);
    image->setPixel(0, 1, kBlue);
    image->setPixel(1, 1, kWhite);
    auto texture = Texture::create(image.get());
    texture->setAliasTexParameters();
    return texture;
}

// A sprite over the 16 x 16 square from (24, 24) to (40, 40).
Ref<Sprite> centredSprite(Texture* texture) {
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(32, 32);
    // A single scale is taken from the width, so the result is 16 x 16 only for a square texture:
    // a 1 x 1 picture is scaled by 16.
    sprite->setScale(16.0f / texture->pixelsWide());
    return sprite;
}

class EngineSpriteDraw : public GlTestContext {};

TEST_F(EngineSpriteDraw, PremultipliedBlendingOverAColour) {
    clear(kBlue);
    // Straight half-transparent red becomes (128, 0, 0, 128) in the texture; over blue with (1, 1 - a):
    // red 128, blue 255 × 127 / 255 = 127.
    auto sprite = centredSprite(solidTexture({255, 0, 0, 128}));
    sprite->visit();
    EXPECT_PRED2(near, pixel(32, 32), (Color4B{128, 0, 127, 255}));
    EXPECT_EQ(pixel(10, 10), kBlue);
}

TEST_F(EngineSpriteDraw, TintAndOpacityScaleTheTexture) {
    struct Case {
        engine::Color3B tint;
        uint8_t opacity;
        Color4B expected;
    };
    // Tint and opacity are multiplied into a white texture, so the expected colour is the tint
    // itself at full opacity. At opacity 0 the black background must stay as it was, whatever the
    // tint.
    const Case cases[] = {
        {{255, 128, 0}, 255, {255, 128, 0, 255}},
        {{255, 255, 255}, 128, {128, 128, 128, 255}},  // white at half over black
        {{0, 0, 255}, 0, kBlack},
    };
    auto texture = solidTexture(kWhite);
    for (const Case& c : cases) {
        clear(kBlack);
        // A new sprite for each case keeps the tint and opacity of one case out of the next; only
        // the texture is shared.
        auto sprite = centredSprite(texture);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        sprite->visit();
        EXPECT_PRED2(near, pixel(32, 32), c.expected) << int(c.opacity);
    }
}

// Bars drawn after a picture keep the picture's texture and blend bound (the battle draws one after each unit), yet
// show their own colours: half-transparent red over blue, under either blend the sprites leave set (the blend of
// straight colours leaves the frame's alpha as it leaves it under the pictures, so only the colour is compared).
TEST_F(EngineSpriteDraw, SolidRectsAfterAPictureShowTheirOwnColourUnderEitherBlend) {
    for (const engine::BlendFunc blend : {engine::blend::alphaNonPremultiplied, engine::blend::premultiplied}) {
        clear(kBlue);
        auto sprite = centredSprite(solidTexture(kGreen));
        sprite->visit();
        // The sprite's quad has to leave the queue before the blend is changed by hand, or it
        // could be drawn under the blend meant for the rectangles.
        engine::QuadBatch::instance().flush();
        engine::gl::setBlend(blend);
        // Neither rectangle touches the sprite's square from 24 to 40, so (32, 32) must stay
        // green. The first one mixes with the blue: red 255 × 0.5 gives about 128, and the other
        // half of the blue is left. The opaque white one shows that the sprite's green texture
        // does not colour the rectangles.
        const engine::draw::ColouredRect rects[] = {{engine::Rect(0, 0, 16, 16), {1, 0, 0, 0.5f}},
                                                    {engine::Rect(44, 44, 8, 8), {1, 1, 1, 1}}};
        engine::draw::solidRects(rects);
        Color4B mixed = pixel(8, 8);
        mixed.a = 255;
        EXPECT_PRED2(near, mixed, (Color4B{128, 0, 127, 255})) << blend.src;
        EXPECT_EQ(pixel(48, 48), kWhite) << blend.src;
        EXPECT_EQ(pixel(32, 32), kGreen) << blend.src;
    }
}

TEST_F(EngineSpriteDraw, FlipsAndTextureRectPickTheRightTexels) {
    struct Case {
        bool flipX, flipY;
        engine::Rect rect;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    const engine::Rect whole(0, 0, 2, 2);
    const Case cases[] = {
        {false, false, whole, kRed, kGreen, kBlue, kWhite},
        {true, false, whole, kGreen, kRed, kWhite, kBlue},
        {false, true, whole, kBlue, kWhite, kRed, kGreen},
        {true, true, whole, kWhite, kBlue, kGreen, kRed},
        // The rectangle counts y from the top of the picture: (1, 1) is the lower right texel.
        {false, false, {1, 1, 1, 1}, kWhite, kWhite, kWhite, kWhite},
        {false, false, {0, 0, 2, 1}, kRed, kGreen, kRed, kGreen},
    };
    auto texture = quadrantTexture();
    for (const Case& c : cases) {
        clear(kBlack);
        auto sprite = Sprite::createWithTexture(texture, c.rect);
        sprite->setPosition(32, 32);
        // Each axis is scaled by its own side, so every rectangle ends up 16 x 16: for the 2 x 1
        // one the scales are 8 and 16.
        sprite->setScaleX(16.0f / c.rect.size.width);
        sprite->setScaleY(16.0f / c.rect.size.height);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        sprite->visit();
        SCOPED_TRACE(testing::Message() << c.flipX << c.flipY << " rect " << c.rect.origin.x << "," << c.rect.origin.y);
        // The frame counts y upwards, so the top samples lie at 36 and the bottom ones at 28. Each
        // is the middle of an 8 x 8 quarter of the square from 24 to 40, well away from the texel
        // borders.
        EXPECT_EQ(pixel(28, 36), c.topLeft);
        EXPECT_EQ(pixel(36, 36), c.topRight);
        EXPECT_EQ(pixel(28, 28), c.bottomLeft);
        EXPECT_EQ(pixel(36, 28), c.bottomRight);
        EXPECT_EQ(pixel(20, 32), kBlack);
    }
}

TEST_F(EngineSpriteDraw, ZeroWidthOrHeightRectDrawsNothing) {
    auto texture = solidTexture(kWhite, 4, 4);
    for (const engine::Rect rect : {engine::Rect(0, 0, 0, 4), engine::Rect(1, 1, 3, 0)}) {
        clear(kBlack);
        auto sprite = Sprite::createWithTexture(texture, rect);
        sprite->setPosition(32, 32);
        sprite->setScale(8);
        // The empty rectangle is kept as the content size, 0 x 4 or 3 x 0, and is not replaced by
        // the size of the whole texture.
        EXPECT_EQ(sprite->getContentSize(), rect.size);
        sprite->visit();
        // The queue is checked as well as the pixels, since a quad without area would leave the
        // frame black too. With nothing queued and no draw call, the sprite must have been skipped
        // before it reached the GPU.
        EXPECT_EQ(engine::QuadBatch::instance().queued(), 0u);
        const auto all = pixels();
        EXPECT_EQ(std::count(all.begin(), all.end(), kBlack), long(all.size()));
        EXPECT_EQ(engine::gl::drawCalls(), 0u);
    }
}

TEST_F(EngineSpriteDraw, ZeroZScaleOnTheMatrixStackStillDraws) {
    engine::MatrixStack& stack = engine::MatrixStack::instance();
    stack.push();
    // A z scale of 0 makes the matrix singular although x and y are unchanged. A flat sprite has
    // no depth to lose, so drawing it must not depend on the matrix having an inverse.
    stack.scale(1, 1, 0);
    centredSprite(solidTexture(kGreen))->visit();
    // The stack is shared, so the push is undone before the check. The sprite has to have used its
    // transform during the visit, as it is gone by the time the pixel is read.
    stack.pop();
    EXPECT_EQ(pixel(32, 32), kGreen);
}

TEST_F(EngineSpriteDraw, GreyProgramKeepsLuminanceAndAlpha) {
    clear(kBlack);
    // Pure green tells weighted luminance from a plain average of the channels, which would give
    // 255 / 3 = 85.
    auto sprite = centredSprite(solidTexture(kGreen));
    sprite->setGray(true);
    sprite->visit();
    // 0.587 × 255 = 149.7
    EXPECT_PRED2(near, pixel(32, 32), (Color4B{150, 150, 150, 255}));
}

TEST_F(EngineSpriteDraw, CustomFragmentProgramOnTheBuiltInVertexProgram) {
    clear(kBlack);
    // Swaps red and blue and ignores transparency.
    auto program = engine::Program::create("SwapRedBlue", engine::Program::positionTextureColorVertexSource(), R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(c.b, c.g, c.r, 1.0);
})");
    auto sprite = centredSprite(solidTexture({255, 0, 0, 255}));
    sprite->setShaderProgram(program);
    sprite->visit();
    EXPECT_EQ(pixel(32, 32), kBlue);
    // A GL error raised while the program was built or used would still be waiting here, even if
    // the pixel happened to be right.
    EXPECT_EQ(engine::gl::takeError(), 0u);
}

TEST_F(EngineSpriteDraw, TextureDrawsAgainAfterTheContextIsLost) {
    auto texture = solidTexture(kRed);
    // Drawing once first makes sure the texture was really in use under the old context before
    // that context is replaced.
    centredSprite(texture)->visit();
    EXPECT_EQ(pixel(32, 32), kRed);
    replaceContext();
    // The sprite is new but the Texture object is the old one, so its pixels have to reach the new
    // context without the caller loading anything again.
    auto sprite = centredSprite(texture);
    // Switching grey on and off again must end on the ordinary program. Left in grey, the red
    // square would show three equal channels.
    sprite->setGray(true);
    sprite->setGray(false);
    sprite->visit();
    EXPECT_EQ(pixel(32, 32), kRed);
}

}  // namespace
