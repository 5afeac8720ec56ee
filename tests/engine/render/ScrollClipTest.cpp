/*
 * Draws a red square larger than the view inside scroll views and reads back single pixels to see
 * where the clipping cuts it. The fixture turns on the shared Director's rendering and rasterizing
 * for the test and puts the old values back afterwards. One test takes the same two views through
 * three stages, so each stage depends on the child tree the previous one left.
 */
#include <gtest/gtest.h>

#include "render/Image.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "support/engine/GlTestContext.h"
#include "widget/ScrollView.h"

namespace {

using engine::Color4B;
using engine::Point;
using engine::Size;

constexpr Color4B kRed{255, 0, 0, 255}, kClear{0, 0, 0, 0};

class EngineScrollClip : public GlTestContext {
protected:
    void SetUp() override {
        // The base fixture goes first. The flags are saved before they are overwritten because the
        // Director is one instance shared by the whole process.
        GlTestContext::SetUp();
        auto& director = engine::Director::instance();
        wasRendering = director.isRenderingEnabled();
        wasRasterizing = director.isRasterizing();
        director.setRenderingEnabled(true);
        director.setRasterizing(true);
    }
    void TearDown() override {
        engine::Director::instance().setRenderingEnabled(wasRendering);
        engine::Director::instance().setRasterizing(wasRasterizing);
        // Drained before the base teardown, so whatever the pool lets go of is released while the
        // fixture still stands.
        engine::AutoreleasePool::instance().drain();
        GlTestContext::TearDown();
    }
    // A red square covering the whole test frame.
    engine::Ref<engine::Sprite> redSquare() {
        auto image = engine::Image::create(1, 1);
        image->setPixel(0, 0, kRed);
        auto sprite = engine::Sprite::createWithTexture(engine::Texture::create(image.get()));
        sprite->setAnchorPoint(Point(0, 0));
        // One texel scaled from its lower left corner, so the square runs past the upper and right
        // edges of a 20 point view. Only clipping can keep (30, 20) and (40, 40) clear.
        sprite->setScale(static_cast<float>(kWidth));
        return sprite;
    }
    bool wasRendering = false, wasRasterizing = false;
};

// A 20 x 20 view at (10, 10) of the frame.
TEST_F(EngineScrollClip, ContentShowsOnlyInsideViewAndNestedViewsIntersect) {
    clear(kClear);
    auto outer = engine::ScrollView::create(Size(20, 20));
    outer->setPosition(Point(10, 10));
    outer->addChild(redSquare());
    outer->visit();
    EXPECT_EQ(pixel(20, 20), kRed);
    EXPECT_EQ(pixel(10, 10), kRed);
    // The view ends at 10 + 20 = 30, so 29 is the last pixel inside and 30 the first outside.
    EXPECT_EQ(pixel(29, 29), kRed);
    EXPECT_EQ(pixel(9, 20), kClear);
    EXPECT_EQ(pixel(30, 20), kClear);
    EXPECT_EQ(pixel(40, 40), kClear);

    clear(kClear);
    auto inner = engine::ScrollView::create(Size(20, 20));
    inner->setPosition(Point(5, 5));  // (15, 15) to (35, 35) in the frame; the outer view cuts it at 30
    inner->addChild(redSquare());
    outer->getContainer()->removeAllChildren();
    outer->addChild(inner);
    outer->visit();
    EXPECT_EQ(pixel(14, 20), kClear);
    EXPECT_EQ(pixel(15, 15), kRed);
    EXPECT_EQ(pixel(29, 29), kRed);
    EXPECT_EQ(pixel(31, 31), kClear);

    clear(kClear);
    // Both have to be off: the outer view alone would still cut at 30, the inner one at 35.
    outer->setClippingToBounds(false);
    inner->setClippingToBounds(false);
    outer->visit();
    EXPECT_EQ(pixel(60, 60), kRed);
}

}  // namespace
