/*
 * Drives one fight from the town to its reward draw, then judges the layout by comparing
 * rectangles. A single driver carries the state through every step, and each wait must succeed
 * before the next tap or screenshot. The boxes are read only after the reveal has stopped
 * animating, since earlier ones would describe a card still in motion.
 */
#include <gtest/gtest.h>

#include <string>

#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBDropBoxRewardView.h"
#include "ccb/game/CCBDropBoxView.h"
#include "entry/ScreensStage.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "journeys/TutorialPointers.h"
#include "story/GuideMgr.h"

namespace {

constexpr int kFps = 30;
// 30 * 240 = 7200 frames, the longest wait for the fight to end and the cards to be ready.
constexpr int kFightFrames = kFps * 240;

std::string shot(const char* name) { return std::string("reward-cards-") + name; }

engine::Rect worldBox(const engine::Node* node) { return tutorialroad::worldBox(node); }

// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x =
// 100 and one starting at x = 100 give false.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Two opposite corners are enough, because both boxes are upright rectangles.
bool holds(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.contains(inner.origin) && outer.contains({inner.maxX(), inner.maxY()});
}

// A Meadow Path fight won and its reward cards played by the stages a player sees: dealt face down, the first card
// tapped, its flight to the middle, its landing and its turn. Where the revealed card lands, no face-down card shows
// partly beside or under it: the reward's panel hides the cards dealt.
TEST(RewardCardsJourney, TheRevealedCardLandsClearOfTheCardsLeftFaceDown) {
    entrytest::EntryStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    townjourney::enterTown(driver);
    // A fatal assertion inside a helper returns from that helper only, so the test has to stop
    // itself here.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    GuideMgr::instance().closeGuide();
    townjourney::enterChapterFight(driver);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(driver.await(
        [&] {
            const CCBDropBoxView* draw = picks::cardDraw(driver);
            return draw && draw->isReady() && draw->getCards().size() == 3;
        },
        kFightFrames))
        << townjourney::describeScreen(driver);
    driver.step(45);
    ASSERT_TRUE(entryscreens::shoot(driver, shot("dealt.png")));
    CCBDropBoxView* draw = picks::cardDraw(driver);
    picks::tapNode(driver, draw->getCards()[0].get());
    ASSERT_TRUE(driver.await([&] { return draw->getRewardView() != nullptr; }, kFps * 5));
    CCBDropBoxRewardView* reveal = draw->getRewardView();
    driver.step(12);
    ASSERT_TRUE(entryscreens::shoot(driver, shot("flight.png")));
    driver.step(12);
    ASSERT_TRUE(entryscreens::shoot(driver, shot("landed.png")));
    ASSERT_TRUE(driver.await([&] { return !reveal->isAnimating(); }, kFps * 3));
    driver.step(kFps);
    ASSERT_TRUE(entryscreens::shoot(driver, shot("turned.png")));

    const engine::Node* plate = driver.find("rewardPanel");
    ASSERT_NE(plate, nullptr);
    const engine::Rect card = worldBox(reveal->getCard());
    EXPECT_TRUE(holds(worldBox(plate), card)) << "the revealed card stands on the reward's panel";
    for (const auto& dealt : draw->getCards()) {
        // Hidden cards and those clear of the revealed one pass; one that overlaps it must lie
        // wholly within the panel.
        if (!dealt->isVisible() || !overlaps(worldBox(dealt.get()), card)) continue;
        EXPECT_TRUE(holds(worldBox(plate), worldBox(dealt.get())))
            << "a face-down card shows partly beside the revealed one";
    }
    townjourney::endSession();
}

}  // namespace
