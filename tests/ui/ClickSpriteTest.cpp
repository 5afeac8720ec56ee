/*
 * Plays the two looping tap effects of ClickSprite from a small archive made for the test. The
 * flag given to playClickSprite chooses the effect, and a number hidden in each effect's collision
 * box shows which one was chosen. Stopping and absent effects are followed through the current
 * sprite and its state.
 */
#include <gtest/gtest.h>

#include "support/ui/ArtArchive.h"
#include "ui/draw/ClickSprite.h"
#include "writers/SpriteWriter.h"

namespace {

using State = Sprite::State;

// Two one-animation effects of two frames; the first frame's box is 1 wide in the first file, 2 in the second.
std::vector<uint8_t> effect(int mark) {
    std::vector<builder::SprFrame> frames;
    // The mark becomes the left value of the frame's collision box, which getCurrentCollision(0)
    // reads back: 1 means the first effect, 2 the second.
    for (int i = 0; i < 2; ++i) frames.push_back({{}, {{0, mark, -10, 5, 10}}, {}});
    return builder::writeSpriteFile({{}, frames, {{0, 0, {{0, 2}, {1, 2}}}}});
}

class UiClickSprite : public ::testing::Test {
protected:
    void SetUp() override {
        archive.pack({{ClickSprite::kFirstEffect, effect(1)}, {ClickSprite::kSecondEffect, effect(2)}});
    }
    ArtArchive archive;
};

TEST_F(UiClickSprite, TheFlagPicksTheEffectWhichLoopsWhereTheFingerIs) {
    engine::Ref<ClickSprite> click = ClickSprite::create();
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->getDrawMode(), ClickSprite::kWithCamera);
    click->playClickSprite({120, 80}, true);
    ASSERT_NE(click->getCurrentSprite(), nullptr);
    EXPECT_EQ(click->getCurrentSprite()->getCurrentCollision(0)->left, 1);
    EXPECT_EQ(click->getCurrentSprite()->getPosition(), engine::Point(120, 80));
    EXPECT_EQ(click->getCurrentSprite()->getState(), State::kPlaying);
    EXPECT_TRUE(click->isPlaying());
    for (int i = 0; i < 40; ++i) click->update(Sprite::kGameFrameTime);  // well past both frames: it loops
    EXPECT_EQ(click->getCurrentSprite()->getState(), State::kPlaying);

    click->stopClickSpriteWithOption(ClickSprite::kStopNow);
    EXPECT_FALSE(click->isPlaying());
    // A stopped sprite stays current, so its state can still be read; it is not dropped to null.
    EXPECT_EQ(click->getCurrentSprite()->getState(), State::kStopped);
    click->stopClickSpriteWithOption(ClickSprite::kStopNow);  // nothing playing: nothing to do

    click->playClickSprite({5, 6}, false);
    EXPECT_EQ(click->getCurrentSprite()->getCurrentCollision(0)->left, 2);
    EXPECT_EQ(click->getCurrentSprite()->getState(), State::kPlaying);
}

TEST_F(UiClickSprite, MissingEffectsPlayNothing) {
    // Packing an empty list replaces the effects from SetUp. Creation still succeeds, and without
    // a current sprite the update, draw and stop calls must all cope with null.
    archive.pack({});
    engine::Ref<ClickSprite> click = ClickSprite::create();
    ASSERT_NE(click, nullptr);
    click->playClickSprite({1, 1}, true);
    EXPECT_EQ(click->getCurrentSprite(), nullptr);
    EXPECT_FALSE(click->isPlaying());
    click->update(Sprite::kGameFrameTime);
    click->draw();
    click->stopClickSpriteWithOption(ClickSprite::kStopLater);
}

}  // namespace
