#include <gtest/gtest.h>

#include "app/util/DataBlock.h"
#include "support/ui/ArtArchive.h"
#include "support/ui/SpriteFixtures.h"
#include "ui/sprite/Sprite.h"

namespace {

using builder::SprAnimationDesc;
using builder::SprFrame;
using engine::Rect;
using spritefixtures::LogCapture;
using State = Sprite::State;

// Frames 0 to 3, each with one collision box whose left edge is the frame number (so the current frame can be
// told) and whose height is 10 + the number.
std::vector<SprFrame> numberedFrames() {
    std::vector<SprFrame> frames;
    for (int i = 0; i < 4; ++i) frames.push_back({{}, {{0, i, -20 - i, 5, 10 + i}}, {}});
    return frames;
}

engine::Ref<SpriteData> dataWith(std::vector<SprAnimationDesc> animations) {
    const auto bytes = builder::writeSpriteFile({{}, numberedFrames(), std::move(animations)});
    auto data = engine::make<SpriteData>();
    DataBlock block(bytes.data(), static_cast<unsigned>(bytes.size()));
    data->initWithBytes(block);
    return data;
}

int shownFrame(const Sprite& sprite) { return sprite.getCurrentFrame() ? sprite.getCurrentCollision(0)->left : -1; }

// Updates until the shown frame changes; the number of updates it took.
int updatesUntilChange(Sprite& sprite, int limit = 100) {
    const int before = shownFrame(sprite);
    for (int n = 1; n <= limit; ++n) {
        sprite.update();
        if (shownFrame(sprite) != before || sprite.getState() != State::kPlaying) return n;
    }
    return -1;
}

class UiSpritePlayer : public ::testing::Test {
protected:
    void SetUp() override { Sprite::setSpriteTimeDelta(Sprite::kGameFrameTime); }
    void TearDown() override { Sprite::setSpriteTimeDelta(Sprite::kGameFrameTime); }
    ArtArchive archive;
};

TEST_F(UiSpritePlayer, FramesLastTheirSixteenthsOnAThirtiethClock) {
    // A step of duration 2 (0.125 s) is shown for four updates of 1/30 s.
    auto sprite = Sprite::createWithSpriteData(dataWith({{0, 0, {{0, 2}, {1, 2}}}}));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getState(), State::kPlaying);
    EXPECT_EQ(shownFrame(*sprite), 0);
    EXPECT_FLOAT_EQ(sprite->getRemainingTime(), 0.125f);
    EXPECT_EQ(updatesUntilChange(*sprite), 4);
    EXPECT_EQ(shownFrame(*sprite), 1);

    // Sixteen steps of one sixteenth take thirty updates in all: the overshoot of each frame carries over.
    SprAnimationDesc sixteen{0, 0, {}};
    for (int i = 0; i < 16; ++i) sixteen.steps.push_back({i % 2, 1});
    auto fast = Sprite::createWithSpriteData(dataWith({sixteen}), false);
    fast->setCurrentAnimation(0, false, Sprite::kHoldLastFrame);
    int updates = 0;
    while (fast->getState() == State::kPlaying && updates < 100) {
        fast->update();
        ++updates;
    }
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(fast->getState(), State::kHolding);
}

TEST_F(UiSpritePlayer, CountedPlaysEndInTheirFollowUp) {
    const std::vector<SprAnimationDesc> animations = {{0, 0, {{0, 1}, {1, 1}}}, {5, 0, {{3, 1}, {2, 1}}}};
    struct Case {
        const char* what;
        bool loop;
        int followUp;
        State state;
        int frame;  // shown after the play has had time to end
        int animation;
    };
    const Case cases[] = {
        {"once, then stop", false, Sprite::kNoFollowUp, State::kStopped, -2, 0},
        {"once, then hold the last frame", false, Sprite::kHoldLastFrame, State::kHolding, 1, 0},
        {"once, then animation 5 loops", false, 5, State::kPlaying, -2, 5},
        {"loop never reaches its follow-up", true, 5, State::kPlaying, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sprite = Sprite::createWithSpriteData(dataWith(animations));
        sprite->setCurrentAnimation(0, c.loop, c.followUp);
        for (int i = 0; i < 20; ++i) sprite->update();
        EXPECT_EQ(sprite->getState(), c.state);
        EXPECT_EQ(sprite->getCurrentAnimationID(), c.animation);
        if (c.frame >= 0) {
            EXPECT_EQ(shownFrame(*sprite), c.frame);
        }
        if (c.state == State::kStopped) {
            EXPECT_EQ(sprite->getCurrentFrameIndex(), 0);
            EXPECT_EQ(sprite->getPassesPlayed(), 0);
        }
        if (c.animation == 5) {
            // Animation 5 loops: 3, 2, 3, ...
            std::vector<int> seen;
            for (int i = 0; i < 6; ++i) {
                seen.push_back(shownFrame(*sprite));
                updatesUntilChange(*sprite);
            }
            EXPECT_TRUE(seen == (std::vector<int>{3, 2, 3, 2, 3, 2}) || seen == (std::vector<int>{2, 3, 2, 3, 2, 3}));
        }
    }
    // A holding sprite no longer advances; stopping clears the passes.
    auto holder = Sprite::createWithSpriteData(dataWith(animations));
    holder->setCurrentAnimation(0, false, Sprite::kHoldLastFrame);
    for (int i = 0; i < 20; ++i) holder->update();
    const float remaining = holder->getRemainingTime();
    holder->update();
    EXPECT_EQ(holder->getRemainingTime(), remaining);
}

TEST_F(UiSpritePlayer, PassesLeftFromAnEarlierPlayDoNotMakeAPlayLoop) {
    auto sprite = Sprite::createWithSpriteData(dataWith({{0, 0, {{0, 1}, {1, 1}}}}));
    sprite->setCurrentAnimation(0, false, Sprite::kHoldLastFrame);
    for (int i = 0; i < 10; ++i) sprite->update();
    ASSERT_EQ(sprite->getState(), State::kHolding);
    EXPECT_EQ(sprite->getPassesPlayed(), 1);
    // Played once more, it ends after one pass although the count of passes is now past the play count.
    sprite->setCurrentAnimation(0, false, Sprite::kNoFollowUp);
    for (int i = 0; i < 10; ++i) sprite->update();
    EXPECT_EQ(sprite->getState(), State::kStopped);
}

TEST_F(UiSpritePlayer, StartingWhatTheFileLacks) {
    LogCapture log;
    auto sprite = Sprite::createWithSpriteData(dataWith({{0, 0, {{0, 1}, {1, 1}}}, {3, 0, {{2, 1}, {9, 1}}}}));
    sprite->setCurrentAnimation(7, true, -1);  // no animation 7: nothing changes
    EXPECT_EQ(sprite->getCurrentAnimationID(), 0);
    EXPECT_EQ(shownFrame(*sprite), 0);

    sprite->setCurrentFrameIndex(2);  // the frame count: ignored
    EXPECT_EQ(sprite->getCurrentFrameIndex(), 0);
    sprite->setCurrentFrameIndex(1);
    EXPECT_EQ(shownFrame(*sprite), 1);
    EXPECT_TRUE(sprite->isEndFrameInCurrentAnimation());

    // Animation 3's second step names frame 9, which does not exist: no frame, and the clock stands still.
    sprite->setCurrentAnimationID(3);
    EXPECT_TRUE(log.contains("currentAnimationID 0->3"));
    updatesUntilChange(*sprite);
    EXPECT_EQ(sprite->getCurrentFrame(), nullptr);
    EXPECT_EQ(sprite->getCurrentFrameIndex(), 1);
    for (int i = 0; i < 10; ++i) sprite->update();
    EXPECT_EQ(sprite->getCurrentFrameIndex(), 1);
    EXPECT_EQ(sprite->getState(), State::kPlaying);

    // An id the file lacks through setCurrentAnimationID leaves no animation; the next draw stops the sprite.
    sprite->setCurrentAnimationID(8);
    EXPECT_EQ(sprite->getCurrentAnimation(), nullptr);
    EXPECT_EQ(sprite->getCurrentFrameCount(), 0);
    EXPECT_TRUE(sprite->isEndFrameInCurrentAnimation());
    sprite->draw();
    EXPECT_EQ(sprite->getState(), State::kStopped);
}

TEST_F(UiSpritePlayer, BrowsingAnimationsWrapsAtBothEnds) {
    auto sprite = Sprite::createWithSpriteData(dataWith({{4, 0, {{0, 1}}}, {6, 0, {{1, 1}}}, {8, 0, {{2, 1}}}}));
    EXPECT_EQ(sprite->getCurrentAnimationID(), 4);
    sprite->setPreviousAnimation();
    EXPECT_EQ(sprite->getCurrentAnimationID(), 8);
    sprite->setNextAnimation();
    EXPECT_EQ(sprite->getCurrentAnimationID(), 4);
    sprite->nextAvailableAnimation();
    sprite->nextAvailableAnimation();
    EXPECT_EQ(sprite->getCurrentAnimationID(), 8);
    sprite->nextAvailableAnimation();
    EXPECT_EQ(sprite->getCurrentAnimationID(), 4);
    EXPECT_EQ(sprite->getAniamtionCount(), 3);
    Sprite::resetSpriteTimeDelta();
    EXPECT_FLOAT_EQ(Sprite::getSpriteTimeDelta(), 0.0625f);  // a sixteenth, not a thirtieth
}

TEST_F(UiSpritePlayer, BoxesOfTheCurrentFrameAndOfAnimations) {
    auto sprite = Sprite::createWithSpriteData(dataWith({{0, 0, {{2, 1}, {3, 1}, {7, 1}}}, {1, 0, {}}}));
    // Frame 2's box is (2, -22, 5, 12); frame 3's (3, -23, 5, 13); frame 7 does not exist.
    Rect span;
    EXPECT_TRUE(sprite->getAnimation(0, span));
    EXPECT_EQ(span, Rect(2, -23, 6, 13));
    EXPECT_TRUE(sprite->getAnimation(1, span));
    EXPECT_EQ(span, Rect(9999, 9999, -19998, -19998));
    EXPECT_FALSE(sprite->getAnimation(2, span));
    EXPECT_EQ(sprite->getCollBoxCountWithAni(0), 2);
    EXPECT_EQ(sprite->getCollBoxCountWithAni(5), 0);
    EXPECT_EQ(sprite->getSpriteMinHeight(), 12);
    EXPECT_TRUE(sprite->isCheckFrame());
    EXPECT_EQ(sprite->getCurrentCollisionCount(), 1);
    EXPECT_EQ(sprite->getCurrentDirPointCount(), 0);
    EXPECT_EQ(sprite->getFrameFromSpriteFramePart(4), nullptr);

    // Bounding boxes of frames without pieces are the origin; flips mirror them about it.
    auto pieces = engine::make<SpriteData>();
    archive.pack({{"10.fr", builder::writeFragmentFile({{{1, 0, 0, 10, 20}}, false})}});
    const auto bytes = builder::writeSpriteFile({{{0, 10}}, {{{{0, 1, 200, 300}}, {}, {}}}, {{0, 0, {{0, 1}}}}});
    DataBlock block(bytes.data(), static_cast<unsigned>(bytes.size()));
    pieces->initWithBytes(block);
    auto figure = Sprite::createWithSpriteData(pieces.get());
    // The piece covers (15, 20) to (25, 40); with the origin the box is (0, 0, 25, 40).
    EXPECT_EQ(figure->getBoundingBox(), Rect(0, 0, 25, 40));
    figure->setFlipX(true);
    EXPECT_EQ(figure->getBoundingBox(), Rect(-25, 0, 25, 40));
    figure->setFlipY(true);
    EXPECT_EQ(figure->getBoundingBox(), Rect(-25, -40, 25, 40));
    EXPECT_EQ(figure->getSpriteMaxWidth(), 25);
    EXPECT_EQ(figure->getSpriteMaxHeight(), 40);
    EXPECT_EQ(figure->getBoundingBoxByAniID(0), Rect(0, 0, 25, 40));
}

}  // namespace
