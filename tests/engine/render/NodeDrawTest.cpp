#include <gtest/gtest.h>

#include "render/DrawPrimitives.h"
#include "render/GLState.h"
#include "render/Image.h"
#include "render/PlainFill.h"
#include "render/RenderTexture.h"
#include "render/Screenshot.h"
#include "render/Texture.h"
#include "scene/ClippingNode.h"
#include "scene/DrawNode.h"
#include "scene/LayerColor.h"
#include "scene/LayerGradient.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "support/engine/GlTestContext.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Point;
using engine::Ref;

constexpr Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// A square of the colour from (x, y) to (x + side, y + side).
Ref<engine::DrawNode> square(float x, float y, float side, Color4F color) {
    auto node = engine::DrawNode::create();
    const Point corners[4] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    node->drawPolygon(corners, color, 0, color);
    return node;
}

class EngineNodeDraw : public GlTestContext {};

TEST_F(EngineNodeDraw, ClippingShowsChildrenInsideTheStencilOrOutsideWhenInverted) {
    struct Case {
        bool inverted;
        Color4B inside, outside;
    };
    for (const Case& c : {Case{false, kRed, kBlack}, Case{true, kBlack, kRed}}) {
        clear(kBlack);
        // The stencil covers (16, 16) to (32, 32); the content fills the whole view.
        auto clip = engine::ClippingNode::create(square(16, 16, 16, {1, 1, 1, 1}));
        clip->setInverted(c.inverted);
        clip->addChild(engine::LayerColor::create(kRed, kWidth, kHeight));
        clip->visit();
        EXPECT_EQ(pixel(24, 24), c.inside) << c.inverted;
        EXPECT_EQ(pixel(40, 40), c.outside) << c.inverted;
        EXPECT_EQ(pixel(8, 24), c.outside) << c.inverted;
        // Drawing after the clipping node is not clipped.
        square(0, 0, 4, {0, 0, 1, 1})->visit();
        EXPECT_EQ(pixel(2, 2), kBlue);
    }
}

TEST_F(EngineNodeDraw, AlphaThresholdLetsOnlyOpaqueStencilTexelsClip) {
    // A 2 x 1 stencil picture: opaque on the left, transparent on the right, drawn over (16..48, 16..32).
    auto image = engine::Image::create(2, 1);
    image->setPixel(0, 0, {255, 255, 255, 255});
    image->setPixel(1, 0, {255, 255, 255, 0});
    auto texture = engine::Texture::create(image.get());
    texture->setAliasTexParameters();
    for (const float threshold : {1.0f, 0.5f}) {
        clear(kBlack);
        auto stencil = engine::Sprite::createWithTexture(texture);
        stencil->setAnchorPoint({0, 0});
        stencil->setPosition(16, 16);
        stencil->setScaleX(16);
        stencil->setScaleY(16);
        auto clip = engine::ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->addChild(engine::LayerColor::create(kGreen, kWidth, kHeight));
        clip->visit();
        EXPECT_EQ(pixel(20, 24), kGreen) << threshold;
        // At threshold 1 the whole quad counts, transparent half included.
        EXPECT_EQ(pixel(44, 24), threshold < 1 ? kBlack : kGreen) << threshold;
        EXPECT_EQ(pixel(20, 40), kBlack) << threshold;
    }
}

TEST_F(EngineNodeDraw, NestedClippingShowsOnlyTheOverlap) {
    clear(kBlack);
    auto outer = engine::ClippingNode::create(square(0, 0, 32, {1, 1, 1, 1}));
    auto inner = engine::ClippingNode::create(square(16, 16, 32, {1, 1, 1, 1}));
    inner->addChild(engine::LayerColor::create(kRed, kWidth, kHeight));
    outer->addChild(inner);
    outer->visit();
    EXPECT_EQ(pixel(24, 24), kRed);
    EXPECT_EQ(pixel(8, 8), kBlack);
    EXPECT_EQ(pixel(40, 40), kBlack);
}

TEST_F(EngineNodeDraw, ClippingInsideATransitionMaskKeepsTheMask) {
    clear(kBlack);
    // The mask lets the left half through; the clipping node's stencil covers the middle band of x 16 to 48.
    engine::plainfill::writeStencil({engine::Rect(0, 0, 32, kHeight)});
    engine::plainfill::beginStencilTest();
    auto clip = engine::ClippingNode::create(square(16, 0, 32, {1, 1, 1, 1}));
    clip->addChild(engine::LayerColor::create(kRed, kWidth, kHeight));
    clip->visit();
    square(0, 40, 64, {0, 0, 1, 1})->visit();  // after the clipping node, still under the mask
    engine::plainfill::endStencilTest();
    EXPECT_EQ(pixel(24, 16), kRed);
    EXPECT_EQ(pixel(40, 16), kBlack);  // in the stencil, outside the mask
    EXPECT_EQ(pixel(8, 16), kBlack);   // in the mask, outside the stencil
    EXPECT_EQ(pixel(8, 50), kBlue);
    EXPECT_EQ(pixel(40, 50), kBlack);
}

TEST_F(EngineNodeDraw, ColourAndGradientLayersFillTheirSizeWithBlending) {
    clear(kBlue);
    // Half-transparent red over blue: (128, 0, 127).
    auto layer = engine::LayerColor::create({255, 0, 0, 128}, 32, 64);
    layer->visit();
    EXPECT_PRED2(near, pixel(16, 32), (Color4B{128, 0, 127, 255}));
    EXPECT_EQ(pixel(48, 32), kBlue);

    clear(kBlack);
    // Downwards by default: the start colour at the top, the end colour at the bottom, even halfway between.
    auto gradient = engine::LayerGradient::create(kRed, kGreen);
    gradient->changeWidthAndHeight(kWidth, kHeight);
    gradient->visit();
    EXPECT_PRED3(nearWithin, pixel(32, 63), kRed, 8);
    EXPECT_PRED3(nearWithin, pixel(32, 0), kGreen, 8);
    EXPECT_PRED3(nearWithin, pixel(32, 32), (Color4B{128, 128, 0, 255}), 6);
}

TEST_F(EngineNodeDraw, PrimitivesDrawLinesPointsPolygonsAndCircles) {
    clear(kBlack);
    engine::draw::setDrawColor(Color4F{1, 0, 0, 1});
    engine::draw::line({4, 10.5f}, {20, 10.5f});
    engine::draw::setPointSize(3);
    engine::draw::point({40.5f, 40.5f});
    engine::draw::solidRect({30, 4}, {40, 12}, {0, 1, 0, 1});
    engine::draw::solidCircle({16, 40}, 8, 0, 32, {0, 0, 1, 1});
    engine::draw::setDrawColor(Color4F{1, 1, 1, 1});
    engine::draw::rect({48, 48}, {60, 60});
    EXPECT_EQ(pixel(12, 10), kRed);
    EXPECT_EQ(pixel(12, 14), kBlack);
    EXPECT_EQ(pixel(40, 40), kRed);
    EXPECT_EQ(pixel(35, 8), kGreen);
    EXPECT_EQ(pixel(16, 40), kBlue);
    EXPECT_EQ(pixel(16, 46), kBlue);
    EXPECT_EQ(pixel(22, 46), kBlack);  // outside the circle, inside its box
    EXPECT_EQ(pixel(54, 54), kBlack);  // an outline leaves the middle alone
    EXPECT_EQ(engine::gl::drawCalls(), 5u);
}

TEST_F(EngineNodeDraw, NineSliceKeepsCornersAndStretchesTheMiddle) {
    clear(kBlack);
    // 3 x 3 picture: red corners, green edges, blue centre; insets of one texel each way.
    auto image = engine::Image::create(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const int edges = (x == 1) + (y == 1);
            image->setPixel(x, y, edges == 0 ? kRed : edges == 1 ? kGreen : kBlue);
        }
    auto texture = engine::Texture::create(image.get());
    texture->setAliasTexParameters();
    auto slice = engine::Scale9Sprite::createWithTexture(texture, {0, 0, 3, 3}, {1, 1, 1, 1});
    slice->setPreferredSize({40, 20});
    slice->setAnchorPoint({0, 0});
    slice->setPosition(10, 10);
    slice->visit();
    // Corners and edges stay one point thick: x 10 and 49, y 10 and 29; all between is the centre.
    EXPECT_EQ(pixel(10, 10), kRed);
    EXPECT_EQ(pixel(49, 29), kRed);
    EXPECT_EQ(pixel(30, 10), kGreen);
    EXPECT_EQ(pixel(10, 20), kGreen);
    EXPECT_EQ(pixel(30, 20), kBlue);
    EXPECT_EQ(pixel(11, 11), kBlue);
    EXPECT_EQ(pixel(50, 20), kBlack);
    EXPECT_EQ(engine::gl::drawCalls(), 1u);

    // Smaller than the two corners: 1 x 1 takes four corners of half a point each, no edges and no centre.
    clear(kBlack);
    slice->setPreferredSize({1, 1});
    slice->setScale(16);  // 16 x 16 pixels from (10, 10)
    slice->visit();
    for (const Point p : {Point(11, 11), Point(24, 24), Point(17, 18), Point(11, 24), Point(24, 11)}) {
        EXPECT_EQ(pixel(int(p.x), int(p.y)), kRed) << p.x << "," << p.y;
    }
    EXPECT_EQ(pixel(27, 10), kBlack);
}

TEST_F(EngineNodeDraw, RenderTextureCapturesNodesAndShowsThemUpright) {
    auto target = engine::RenderTexture::create(16, 8);
    ASSERT_TRUE(target);
    target->beginWithClear({0, 0, 0, 0});
    square(0, 4, 4, {1, 0, 0, 1})->visit();      // upper left corner
    square(12, 0, 4, {0, 1, 0, 0.5f})->visit();  // lower right corner, half transparent
    target->end();
    auto image = target->newImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(1, 1), kRed);  // images count rows from the top
    EXPECT_PRED3(nearWithin, image->pixel(14, 6), (Color4B{0, 255, 0, 128}), 2);
    EXPECT_EQ(image->pixel(8, 4), (Color4B{0, 0, 0, 0}));

    clear(kBlack);
    target->setPosition(8, 8);
    target->visit();
    EXPECT_EQ(pixel(9, 15), kRed);
    EXPECT_EQ(pixel(9, 9), kBlack);

    // The same picture read from the window: rows from the top, straight alpha.
    auto shot = engine::captureFramebuffer(8, 8, 16, 8);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pixel(1, 1), kRed);
    EXPECT_PRED3(nearWithin, shot->pixel(14, 6), (Color4B{0, 128, 0, 255}), 2);  // blended over black
    EXPECT_EQ(shot->pixel(8, 4), kBlack);
}

}  // namespace
