/*
 * Steps SimpleAnimation through time by hand and checks its position, frame index and state, then
 * draws it and reads pixels back. The timing tests use an empty texture list, as they never draw.
 * Calls follow one order: the texture list first, then frames and options, then play, after which
 * update moves time forward in seconds. The drawing fixture changes the shared battle camera and
 * puts it back afterwards.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "battle/world/Camera.h"

#include "render/Image.h"
#include "support/engine/GlTestContext.h"
#include "support/ui/SpriteFixtures.h"
#include "ui/sprite/SimpleAnimation.h"

// Lets failed expectations print colours (the printer lives outside the colour's namespace).
namespace engine {
using ::operator<<;
}

namespace {

using engine::Point;

// Two frames of one second, 100 points apart, give a speed of 100 points a second, so an update of
// 0.5 moves the animation by 50.
engine::Ref<SimpleAnimation> glide(bool loop) {
    auto animation = engine::make<SimpleAnimation>();
    animation->initWithTextureArray({});
    animation->addFrame({0, 0}, 1.0f, {1, 1}, 0, 1);
    animation->addFrame({100, 0}, 1.0f, {1, 1}, 0, 1);
    animation->setInterpolation(true);
    animation->setLoop(loop);
    animation->play();
    return animation;
}

TEST(UiSimpleAnimation, InterpolationGlidesTowardsTheNextFrameAndStopsThere) {
    auto once = glide(false);
    once->update(0.5f);
    EXPECT_FLOAT_EQ(once->getCurPosition().x, 50);
    once->update(0.5f);  // the second frame starts at 100; no frame follows, so no new target is set
    EXPECT_EQ(once->getFrameIndex(), 1);
    EXPECT_FLOAT_EQ(once->getCurPosition().x, 100);
    once->update(0.5f);
    EXPECT_FLOAT_EQ(once->getCurPosition().x, 100);
    // The last frame is still shown for its own full second after the glide ends; the animation
    // stops when the total reaches 2 seconds.
    EXPECT_TRUE(once->isPlaying());
    once->update(0.5f);
    EXPECT_TRUE(once->isStop());

    // Looping, the second frame glides back towards the first.
    auto looped = glide(true);
    // The third half second lies in the second frame, which now heads for the first: 100 - 100 x
    // 0.5 = 50. The fourth wraps the index to 0.
    looped->update(0.5f);
    looped->update(0.5f);
    looped->update(0.5f);
    EXPECT_FLOAT_EQ(looped->getCurPosition().x, 50);
    looped->update(0.5f);
    EXPECT_EQ(looped->getFrameIndex(), 0);
    EXPECT_FLOAT_EQ(looped->getCurPosition().x, 0);
}

// The way from 10 to 90 over a duration of 0 would be 80 / 0, an infinite speed that would spoil
// every later position.
TEST(UiSimpleAnimation, AZeroDurationGivesNoVelocity) {
    auto animation = engine::make<SimpleAnimation>();
    animation->initWithTextureArray({});
    animation->addFrame({10, 20}, 0.0f, {1, 1}, 0, 1);
    animation->addFrame({90, 20}, 1.0f, {2, 2}, 1, 0);
    animation->setInterpolation(true);
    animation->play();
    EXPECT_FLOAT_EQ(animation->getCurPosition().x, 10);  // not moved by an endless velocity
    animation->update(0.25f);
    // A frame of no length is left at the first update, and the next one starts at its own
    // position, 90, with no target to glide to.
    EXPECT_EQ(animation->getFrameIndex(), 1);
    EXPECT_TRUE(std::isfinite(animation->getCurPosition().x));
    EXPECT_FLOAT_EQ(animation->getCurPosition().x, 90);
}

TEST(UiSimpleAnimation, TheEndStopsOrRetainsTheLastFrame) {
    for (bool retain : {false, true}) {
        SCOPED_TRACE(retain);
        auto animation = engine::make<SimpleAnimation>();
        animation->initWithTextureArray({});
        animation->addFrame({0, 0}, 0.1f, {1, 1}, 0, 1);
        animation->addFrame({5, 0}, 0.1f, {1, 1}, 0, 0.5f);
        animation->setRetain(retain);
        animation->play();
        animation->update(0.1f);
        animation->update(0.1f);
        EXPECT_EQ(animation->isStop(), !retain);
        EXPECT_EQ(animation->isPause(), retain);
        // Stopping rewinds to frame 0. Retaining pauses with the index at 2, one past the two
        // frames, while the values of the last one, such as its alpha of 0.5, stay in force.
        EXPECT_EQ(animation->getFrameIndex(), retain ? 2 : 0);
        if (retain) {
            EXPECT_FLOAT_EQ(animation->getCurAlpha(), 0.5f);
            animation->resume();  // no frame follows the end
            animation->update(1.0f);
            EXPECT_EQ(animation->getFrameIndex(), 2);
        }
    }
    // With no frames added, even index 0 is out of range and gives null.
    EXPECT_EQ(engine::make<SimpleAnimation>()->getFrameAt(0), nullptr);
}

// Drawn through the battle camera in screen mode over a 64-point-high screen, so that y 32 stays y 32.
class UiSimpleAnimationDraw : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        Camera::instance().setCameraMode(Camera::CAMERA_MODE_SCREEN);
        Camera::instance().setScreenSize({64, 64});
    }
    void TearDown() override {
        // The camera is shared by the whole process, so its mode and size must be put back or
        // later tests would draw under these settings.
        Camera::instance().setCameraMode(Camera::CAMERA_MODE_MAP);
        Camera::instance().setScreenSize({});
        GlTestContext::TearDown();
    }
};

TEST_F(UiSimpleAnimationDraw, OverallScaleMultipliesTheFrameScale) {
    auto image = engine::Image::create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image->setPixel(x, y, {255, 0, 0, 255});
    auto texture = engine::Texture::create(image.get());
    auto animation = engine::make<SimpleAnimation>();
    animation->initWithTextureArray({"no-such-picture.png"});
    // Supplies the texture directly, so the first frame can be drawn although the name in the list
    // leads to no picture.
    animation->setTexture(texture.get());
    animation->addFrame({0, 0}, 1.0f, {0.5f, 0.5f}, 0, 1);
    animation->addFrame(3, {0, 0}, 1.0f, {1, 1}, 0, 1);  // a texture index beyond the list
    animation->setScale({2, 1});
    animation->play();
    // A frame of scale (0.5, 0.5) under (2, 1) is drawn at (1, 0.5): 8 wide and 4 high about (32, 32).
    clear();
    animation->draw({32, 32});
    // The quad covers x 28 to 36 and y 30 to 34. At the frame's own scale it would reach only from
    // x 30 to 34 and leave 29 empty, so this pixel proves the multiplication.
    EXPECT_EQ(pixel(29, 32), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(32, 35), (engine::Color4B{0, 0, 0, 0}));
    EXPECT_EQ(pixel(32, 33), (engine::Color4B{255, 0, 0, 255}));
    // Moves on to the frame with texture index 3, which has to draw nothing instead of reading
    // past the one-entry list.
    animation->update(1.0f);
    clear();
    animation->draw({32, 32});
    EXPECT_EQ(pixel(32, 32), (engine::Color4B{0, 0, 0, 0}));
    animation->stop();
    // After stop the index is back at 0, and a whole second of updating must not move it.
    animation->update(1.0f);
    EXPECT_EQ(animation->getFrameIndex(), 0);
}

}  // namespace
