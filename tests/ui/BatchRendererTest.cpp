#include <numbers>

#include <gtest/gtest.h>

#include "render/GLState.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "support/engine/GlTestContext.h"
#include "ui/batch/BatchRenderer.h"

// Lets failed expectations print colours (the printer lives outside the colour's namespace).
namespace engine {
using ::operator<<;
}

namespace {

using engine::Color4B;
using engine::Quad;
using engine::Ref;
using engine::Texture;

Ref<Texture> solid(int width, int height, Color4B colour) {
    auto image = engine::Image::create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image->setPixel(x, y, colour);
    return Texture::create(image.get());
}

struct Corners {
    float left, bottom, right, top;
};

Corners cornersOf(const Quad& q) { return {q.tl.x, q.bl.y, q.br.x, q.tr.y}; }

class UiBatchRenderer : public GlTestContext {
protected:
    void TearDown() override {
        renderer.drawQuads();
        renderer.setBlendFunc(BatchRenderer::kDefaultBlend, false);
        GlTestContext::TearDown();
    }
    BatchRenderer& renderer = BatchRenderer::instance();
};

TEST_F(UiBatchRenderer, QuadCornersAndTextureCoordinates) {
    auto texture = solid(20, 10, {255, 255, 255, 255});
    // A 7 x 5 source at (100, 50): halves divide towards zero, so 3 and 2 to the left and below.
    renderer.renderImage(texture.get(), 100, 50, 1, 1, 0, 2, 4, 7, 5, 0.5f, {10, 20, 30});
    ASSERT_EQ(renderer.queuedQuads().size(), 1u);
    Quad q = renderer.queuedQuads()[0];
    EXPECT_FLOAT_EQ(q.tl.x, 97);
    EXPECT_FLOAT_EQ(q.tr.x, 104);
    EXPECT_FLOAT_EQ(q.bl.y, 48);
    EXPECT_FLOAT_EQ(q.tl.y, 53);
    // Source y counts from the picture's top, which is drawn at the top corners.
    EXPECT_FLOAT_EQ(q.tl.u, 0.1f);
    EXPECT_FLOAT_EQ(q.tl.v, 0.4f);
    EXPECT_FLOAT_EQ(q.br.u, 0.45f);
    EXPECT_FLOAT_EQ(q.br.v, 0.9f);
    EXPECT_EQ(q.bl.color, (Color4B{10, 20, 30, 127}));  // 0.5 × 255 truncated

    // Scaling follows rotation: a quarter turn then x scale -2 puts the 7-wide side upright, mirrored.
    renderer.drawQuads();
    renderer.renderImage(texture.get(), 0, 0, -2, 1, std::numbers::pi_v<float> / 2, 0, 0, 7, 5, 1.0f);
    q = renderer.queuedQuads()[0];
    // Before scaling, top-left (-3, 3) turns to (-3, -3); x scale -2 makes it (6, -3).
    EXPECT_NEAR(q.tl.x, 6, 1e-5);
    EXPECT_NEAR(q.tl.y, -3, 1e-5);
    // Bottom-right (4, -2) turns to (2, 4), then (-4, 4).
    EXPECT_NEAR(q.br.x, -4, 1e-5);
    EXPECT_NEAR(q.br.y, 4, 1e-5);
}

TEST_F(UiBatchRenderer, TopLeftPlacementOffsetsByHalfTheUnscaledSize) {
    auto texture = solid(10, 6, {255, 255, 255, 255});
    renderer.renderImageTopLeft(texture.get(), 20, 40, 2, 2, 0);
    // Centre (25, 37); the scaled 20 x 12 quad spans 15 to 35 and 31 to 43.
    const Corners c = cornersOf(renderer.queuedQuads()[0]);
    EXPECT_FLOAT_EQ(c.left, 15);
    EXPECT_FLOAT_EQ(c.right, 35);
    EXPECT_FLOAT_EQ(c.bottom, 31);
    EXPECT_FLOAT_EQ(c.top, 43);
    renderer.drawQuads();
    renderer.renderImageTopLeft(nullptr, 0, 0);
    EXPECT_TRUE(renderer.queuedQuads().empty());
}

TEST_F(UiBatchRenderer, DrawCallsComeWithTextureChangesFullBatchesAndFlushes) {
    auto a = solid(2, 2, {255, 0, 0, 255}), b = solid(2, 2, {0, 0, 255, 255});
    struct Case {
        const char* what;
        int quadsOfA, quadsOfB;
        unsigned callsBeforeFlush, callsAfterFlush;
    };
    const Case cases[] = {
        {"fifty quads of one texture", 50, 0, 0, 1},
        {"the fifty-first draws the first fifty", 51, 0, 1, 2},
        {"a second texture draws the first", 1, 1, 1, 2},
        {"nothing queued draws nothing", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        for (int i = 0; i < c.quadsOfA; ++i) renderer.renderImage(a.get(), 10, 10);
        for (int i = 0; i < c.quadsOfB; ++i) renderer.renderImage(b.get(), 20, 10);
        EXPECT_EQ(engine::gl::drawCalls(), c.callsBeforeFlush);
        renderer.drawQuads();
        EXPECT_EQ(engine::gl::drawCalls(), c.callsAfterFlush);
        EXPECT_TRUE(renderer.queuedQuads().empty());
    }
    // A missing texture flushes what is queued and queues nothing.
    clear();
    renderer.renderImage(a.get(), 10, 10);
    renderer.renderImage(nullptr, 10, 10);
    EXPECT_EQ(engine::gl::drawCalls(), 1u);
    EXPECT_TRUE(renderer.queuedQuads().empty());
}

TEST_F(UiBatchRenderer, BlendChangesFlushOnlyWhenAsked) {
    auto grey = solid(4, 4, {128, 128, 128, 255});
    clear({200, 0, 0, 255});
    // Queued with the default blend, then the blend changes without a flush: the quad is drawn additively.
    renderer.renderImage(grey.get(), 10, 10);
    renderer.setBlendFunc({775, 1}, false);
    EXPECT_EQ(engine::gl::drawCalls(), 0u);
    renderer.drawQuads();
    // One minus the destination colour times the source, plus the destination: red 0.502 × 0.216 + 0.784.
    EXPECT_TRUE(near(pixel(10, 10), {227, 128, 128, 255})) << pixel(10, 10);

    // With flush set, the same blend leaves the queue; a different one draws it first.
    renderer.renderImage(grey.get(), 30, 10);
    renderer.setBlendFunc({775, 1}, true);
    EXPECT_EQ(engine::gl::drawCalls(), 1u);
    renderer.setBlendFunc(BatchRenderer::kDefaultBlend, true);
    EXPECT_EQ(engine::gl::drawCalls(), 2u);
    EXPECT_EQ(renderer.getBlendFunc(), (engine::BlendFunc{770, 771}));
}

}  // namespace
