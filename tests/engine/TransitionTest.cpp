/*
 * Steps scene transitions frame by frame on a manual clock and counts what happens to the two
 * scenes involved. While a transition is the running scene, the incoming scene has already entered
 * and updates, the outgoing one has not yet left, and touch dispatch is off. At the end, or when
 * another scene cuts in, the counters show which of the two left.
 */
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "input/TouchDispatcher.h"
#include "scene/Director.h"
#include "scene/Transition.h"

namespace {

using engine::Director;
using engine::make;
using engine::Ref;

class CountingScene : public engine::Scene {
public:
    int enters = 0, exits = 0, finishes = 0, updates = 0;
    void onEnter() override {
        Scene::onEnter();
        ++enters;
        // Scheduled on entering, so updates counts the frames in which the scene was really
        // stepped.
        scheduleUpdate();
    }
    void onExit() override {
        ++exits;
        Scene::onExit();
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        ++finishes;
    }
    void update(float) override { ++updates; }
};

Ref<CountingScene> counting() {
    auto scene = make<CountingScene>();
    scene->init();
    return scene;
}

class EngineTransition : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        engine::Clock::instance().useManual(0);
        Director::instance().runWithScene(out);
        frame();
    }
    void TearDown() override {
        Director::instance().reset();
        engine::Clock::instance().useReal();
    }
    void frame(double dt = 0.1) {
        // The clock moves before the loop runs, so this frame already sees dt as elapsed time.
        engine::Clock::instance().advance(dt);
        Director::instance().mainLoop();
    }
    // The fixture's own references keep both scenes alive, so their counters can be read after the
    // director has let go of them.
    Ref<CountingScene> out = counting();
    Ref<CountingScene> in = counting();
};

TEST_F(EngineTransition, TheTransitionRunsWhileTheIncomingSceneUpdatesThenHandsOver) {
    Director& d = Director::instance();
    auto fade = engine::FadeTransition::create(in);
    ASSERT_TRUE(fade);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.6f);
    // Only the incoming scene was passed in; the outgoing one is the scene running at creation.
    EXPECT_EQ(fade->getOutScene(), out.get());
    d.replaceScene(fade);
    frame();
    EXPECT_EQ(d.getRunningScene(), fade.get());
    EXPECT_EQ(in->enters, 1);
    EXPECT_EQ(out->exits, 0);  // leaves at the end
    EXPECT_FALSE(engine::TouchDispatcher::instance().isDispatchingEvents());
    frame();
    frame();
    // The frame that brought the transition in does not count as a step: two later frames give two
    // updates and 0.2 s of 0.6 s.
    EXPECT_EQ(in->updates, 2);
    EXPECT_EQ(d.getRunningScene(), fade.get());
    EXPECT_NEAR(fade->getProgress(), 0.2f / 0.6f, 1e-5);
    for (int i = 0; i < 5; ++i) frame();  // 0.7 s in all: finished during the sixth step
    EXPECT_EQ(d.getRunningScene(), in.get());
    EXPECT_EQ(out->exits, 1);
    EXPECT_EQ(in->enters, 1);  // not entered a second time
    EXPECT_EQ(in->finishes, 1);
    EXPECT_TRUE(engine::TouchDispatcher::instance().isDispatchingEvents());
}

TEST_F(EngineTransition, ASceneChangeDuringATransitionLeavesBothOfItsScenes) {
    Director& d = Director::instance();
    d.replaceScene(engine::TileFadeTransition::create(in));
    frame();
    auto other = counting();
    d.replaceScene(other);
    frame();
    EXPECT_EQ(d.getRunningScene(), other.get());
    EXPECT_EQ(other->enters, 1);
    EXPECT_EQ(in->exits, 1);
    // The incoming scene entered and left again without its transition ever being reported as
    // finished.
    EXPECT_EQ(in->finishes, 0);
    EXPECT_EQ(out->exits, 1);
    EXPECT_FALSE(in->isRunning());
    EXPECT_TRUE(engine::TouchDispatcher::instance().isDispatchingEvents());
}

TEST_F(EngineTransition, TilesVanishFromTheBottomLeftToTheTopRight) {
    using T = engine::TileFadeTransition;
    // A tile fades over 0.3 of the progress. The first runs from 0 to 0.3 and is half gone at
    // 0.15; the last starts at 0.7 and is gone at 1.
    EXPECT_FLOAT_EQ(T::tileCoverage(0, 0, 0), 1);
    EXPECT_FLOAT_EQ(T::tileCoverage(0, 0, 0.15f), 0.5f);
    EXPECT_FLOAT_EQ(T::tileCoverage(0, 0, 0.3f), 0);
    EXPECT_FLOAT_EQ(T::tileCoverage(T::kColumns - 1, T::kRows - 1, 0.7f), 1);
    EXPECT_FLOAT_EQ(T::tileCoverage(T::kColumns - 1, T::kRows - 1, 1.0f), 0);
    // Along the diagonal, a tile further out is never less covered than one nearer the corner.
    for (float p = 0; p <= 1; p += 0.05f) EXPECT_LE(T::tileCoverage(2, 3, p), T::tileCoverage(5, 3, p));
    EXPECT_FALSE(T::create(nullptr));
}

}  // namespace
