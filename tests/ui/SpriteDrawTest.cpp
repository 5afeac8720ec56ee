#include <filesystem>

#include <gtest/gtest.h>

#include "render/GLState.h"
#include "render/Image.h"
#include "render/MatrixStack.h"
#include "support/engine/GlTestContext.h"
#include "support/ui/ArtArchive.h"
#include "support/ui/SpriteFixtures.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/sprite/Sprite.h"

// Lets failed expectations print colours (the printer lives outside the colour's namespace).
namespace engine {
using ::operator<<;
}

namespace {

using builder::SprPiece;
using engine::Color4B;
using spritefixtures::solidPng;
using State = Sprite::State;

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kNone{0, 0, 0, 0};

enum Slot { kRedSlot, kHalvesSlot, kGlowSlot, kBlueSlot };
enum FrameNo { kRedFrame, kBlueFrame, kHalvesFrame, kGlowFaint, kGlowFull, kHalvesMirrored, kLowFrame, kTwoBlends };
enum AnimationId { kRedBlue = 0, kHalves = 2, kFaint = 3, kFull = 4, kMirrored = 5, kLow = 6, kMixed = 7 };

// Fragment files 1 to 4: an 8 x 8 red square, a square red on its left half and blue on its right, a grey square
// drawn additively, a blue square.
ArtArchive::Files pictures() {
    auto halves = spritefixtures::png(8, 8, [](int x, int) { return x < 4 ? kRed : kBlue; });
    return {{"1.fr", builder::writeFragmentFile(spritefixtures::wholePicture(8, 8))},
            {"1.png", solidPng(8, 8, kRed)},
            {"2.fr", builder::writeFragmentFile(spritefixtures::wholePicture(8, 8))},
            {"2.png", halves},
            {"3.fr", builder::writeFragmentFile(spritefixtures::wholePicture(8, 8, true))},
            {"3.png", solidPng(8, 8, {128, 128, 128, 255})},
            {"4.fr", builder::writeFragmentFile(spritefixtures::wholePicture(8, 8))},
            {"4.png", solidPng(8, 8, kBlue)}};
}

builder::SpriteFileDesc demo() {
    auto frame = [](std::vector<SprPiece> pieces) { return builder::SprFrame{std::move(pieces), {}, {}}; };
    return {{{kRedSlot, 1}, {kHalvesSlot, 2}, {kGlowSlot, 3}, {kBlueSlot, 4}},
            {
                frame({{kRedSlot, 1}}),
                frame({{kBlueSlot, 1}}),
                frame({{kHalvesSlot, 1, 120, 0}}),                      // 12 units right
                frame({{kGlowSlot, 1, 0, 0, 100, 100, 0, 3}}),          // opacity 0.3
                frame({{kGlowSlot, 1}}),                                // opaque
                frame({{kHalvesSlot, 1, 120, 0, 100, 100, 0, 10, 1}}),  // mirrored
                frame({{kRedSlot, 1, 0, 100}}),                         // 10 units down
                frame({{kRedSlot, 1, -60, 0}, {kGlowSlot, 1, 60, 0, 100, 100, 0, 3}}),
            },
            {{kRedBlue, 0, {{kRedFrame, 1}, {kBlueFrame, 1}}},
             {kHalves, 0, {{kHalvesFrame, 1}}},
             {kFaint, 0, {{kGlowFaint, 1}}},
             {kFull, 0, {{kGlowFull, 1}}},
             {kMirrored, 0, {{kHalvesMirrored, 1}}},
             {kLow, 0, {{kLowFrame, 1}}},
             {kMixed, 0, {{kTwoBlends, 1}}}}};
}

class UiSpriteDraw : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        auto files = pictures();
        files["demo.spr"] = builder::writeSpriteFile(demo());
        archive.pack(files);
        sprite = Sprite::createWithFile("demo.spr");
        ASSERT_TRUE(sprite);
        sprite->setPosition(32, 32);
    }
    void TearDown() override {
        sprite = nullptr;
        GlTestContext::TearDown();
    }
    // Clears, draws the sprite as the node tree would, and reads a pixel.
    Color4B drawnAt(int x, int y, Color4B background = kNone) {
        clear(background);
        sprite->draw();
        return pixel(x, y);
    }

    ArtArchive archive;
    engine::Ref<Sprite> sprite;
};

TEST_F(UiSpriteDraw, PlaysLoopsHoldsAndStops) {
    sprite->setCurrentAnimation(kRedBlue, true, Sprite::kNoFollowUp);
    std::vector<Color4B> seen;
    for (int update = 0; update < 8; ++update) {
        seen.push_back(drawnAt(32, 32));
        sprite->update();
    }
    // Each frame lasts a sixteenth: two updates of a thirtieth. Looping goes back to red.
    const std::vector<Color4B> looped = {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue};
    EXPECT_EQ(seen, looped);
    EXPECT_EQ(drawnAt(40, 32), kNone);  // the square is 8 wide: 28 to 36

    sprite->setCurrentAnimation(kRedBlue, false, Sprite::kHoldLastFrame);
    for (int update = 0; update < 12; ++update) sprite->update();
    EXPECT_EQ(sprite->getState(), State::kHolding);
    EXPECT_EQ(drawnAt(32, 32), kBlue);

    sprite->setCurrentAnimation(kRedBlue, false, Sprite::kNoFollowUp);
    for (int update = 0; update < 12; ++update) sprite->update();
    EXPECT_EQ(sprite->getState(), State::kStopped);
    EXPECT_EQ(drawnAt(32, 32), kNone);
}

TEST_F(UiSpriteDraw, FlipsMovePiecesAndMirrorTheirPictures) {
    struct Case {
        const char* what;
        int animation;
        bool flipX;
        Color4B left, right;  // the pixels 2 left and 2 right of the piece's centre
        int centre;
    };
    const Case cases[] = {
        {"as drawn", kHalves, false, kRed, kBlue, 44},
        {"flipped: mirrored about the sprite", kHalves, true, kBlue, kRed, 20},
        {"its own mirror flag", kMirrored, false, kBlue, kRed, 44},
        {"its own mirror flag, flipped: upright", kMirrored, true, kRed, kBlue, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sprite->setCurrentAnimationID(c.animation);
        sprite->setFlipX(c.flipX);
        EXPECT_EQ(drawnAt(c.centre - 2, 32), c.left);
        EXPECT_EQ(pixel(c.centre + 1, 32), c.right);
        EXPECT_EQ(pixel(32, 32), kNone);
    }
}

TEST_F(UiSpriteDraw, FileYGrowsDownwardsAndFlippingInYMovesPiecesUp) {
    sprite->setCurrentAnimationID(kLow);
    EXPECT_EQ(drawnAt(32, 22), kRed);
    EXPECT_EQ(pixel(32, 32), kNone);
    sprite->setFlipY(true);
    EXPECT_EQ(drawnAt(32, 42), kRed);
    EXPECT_EQ(pixel(32, 22), kNone);
}

TEST_F(UiSpriteDraw, AdditivePiecesBlendByTheirOpacity) {
    const Color4B dark{200, 0, 0, 255};
    // Opaque: one minus the destination colour and one. Red 0.502 × 0.216 + 0.784; green and blue 0.502.
    sprite->setCurrentAnimationID(kFull);
    EXPECT_TRUE(near(drawnAt(32, 32, dark), {227, 128, 128, 255})) << pixel(32, 32);
    EXPECT_EQ(sprite->getLastBlend(), (engine::BlendFunc{775, 1}));

    // Opacity 0.3: the alpha becomes 0.7 (178 of 255), blended by one minus the source alpha and one:
    // red 0.502 × 0.302 + 0.784, green and blue 0.502 × 0.302.
    sprite->setCurrentAnimationID(kFaint);
    EXPECT_TRUE(near(drawnAt(32, 32, dark), {239, 39, 39, 255})) << pixel(32, 32);
    EXPECT_EQ(sprite->getLastBlend(), (engine::BlendFunc{771, 1}));

    // The sprite's alpha multiplies: 0.7 × 0.5 gives 89 of 255, so the factor is 0.651: green and blue
    // 0.502 × 0.651, red past 1.
    sprite->setColor4F({1, 1, 1, 0.5f});
    EXPECT_TRUE(near(drawnAt(32, 32, dark), {255, 83, 83, 255})) << pixel(32, 32);

    // Two blends in one frame: the first piece goes out before the second changes the blend, and the renderer is
    // back at source alpha, one minus source alpha, afterwards.
    sprite->resetColor();
    sprite->setCurrentAnimationID(kMixed);
    clear(dark);
    sprite->draw();
    EXPECT_EQ(engine::gl::drawCalls(), 2u);
    EXPECT_EQ(pixel(26, 32), kRed);
    EXPECT_TRUE(near(pixel(38, 32), {239, 39, 39, 255})) << pixel(38, 32);
    EXPECT_EQ(BatchRenderer::instance().getBlendFunc(), (engine::BlendFunc{770, 771}));
}

TEST_F(UiSpriteDraw, ScaleAndAngleOfTheSpriteApplyAboutItsPosition) {
    sprite->setCurrentAnimationID(kHalves);
    sprite->setScale(2, 1);
    // The piece centre moves to 32 + 24; its 16-wide picture spans 48 to 64.
    EXPECT_EQ(drawnAt(50, 32), kRed);
    EXPECT_EQ(pixel(62, 32), kBlue);
    sprite->setScale(1, 1);
    sprite->setAngle(90);  // counter-clockwise: the piece stands 12 above
    EXPECT_EQ(drawnAt(32, 42), kRed);
    EXPECT_EQ(pixel(32, 46), kBlue);
    sprite->setAngle(0);
    // A hidden sprite draws nothing.
    sprite->setVisible(false);
    EXPECT_EQ(drawnAt(44, 32), kNone);
    EXPECT_FALSE(sprite->getVisible());
}

}  // namespace
