/*
 * Drives the Director frame by frame on a manual clock and checks how it scales the view, switches
 * scenes, handles time and runs its hooks. Probe scenes count their lifecycle calls, and a
 * callback inside their update lets a test ask for a switch in the middle of a frame. Scene
 * changes are only requests until a frame applies them, so most tests call frame before looking at
 * the result. Director and Clock are singletons, reset before and after each test.
 */
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

using engine::Director;
using engine::make;
using engine::Ref;

// Counts its lifecycle calls and runs one scripted callback in its per-frame update.
class ProbeScene : public engine::Scene {
public:
    int enters = 0, exits = 0, updates = 0, cleanups = 0;
    std::function<void()> onUpdate;
    void onEnter() override {
        Scene::onEnter();
        ++enters;
        // Asked for on each entry; without it the scene would get no per-frame update and onUpdate
        // would not run.
        scheduleUpdate();
    }
    void onExit() override {
        ++exits;
        Scene::onExit();
    }
    void cleanup() override {
        ++cleanups;
        Scene::cleanup();
    }
    void update(float) override {
        ++updates;
        // The callback is taken out before it is called, so it runs once only and may set a new
        // one for a later frame.
        if (auto callback = std::exchange(onUpdate, nullptr)) callback();
    }
};

Ref<ProbeScene> probe() {
    auto scene = make<ProbeScene>();
    scene->init();
    return scene;
}

class EngineDirector : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        engine::Clock::instance().useManual(100);
    }
    void TearDown() override {
        Director::instance().reset();
        engine::Clock::instance().useReal();
    }
    // Time moves before the loop runs, so this frame is the one that sees dt as its delta.
    void frame(double dt = 1.0 / 60) {
        engine::Clock::instance().advance(dt);
        Director::instance().mainLoop();
    }
};

TEST_F(EngineDirector, ShowAllScalesUniformlyWithBarsAndMapsWindowPixelsToDesignPoints) {
    struct Case {
        engine::Size frame;
        float scale;
        engine::Rect viewport;
    };
    // Design 1066 x 640. A wider frame gets bars left and right, a taller one above and below.
    const Case cases[] = {
        {{1066, 640}, 1.0f, {0, 0, 1066, 640}},   {{2132, 1280}, 2.0f, {0, 0, 2132, 1280}},
        {{1280, 640}, 1.0f, {107, 0, 1066, 640}}, {{1066, 1280}, 1.0f, {0, 320, 1066, 640}},
        {{533, 400}, 0.5f, {0, 40, 533, 320}},
    };
    Director& d = Director::instance();
    d.setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
    for (const Case& c : cases) {
        d.setFrameSize(c.frame);
        // The scale is the smaller of the two ratios. For 533 x 400 they are 0.5 and 0.625, so 0.5
        // wins; the design is then 320 pixels high and leaves (400 - 320) / 2 = 40 above and
        // below.
        EXPECT_FLOAT_EQ(d.getViewScale(), c.scale) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(d.getViewport(), c.viewport) << c.frame.width << "x" << c.frame.height;
        // ShowAll crops nothing, so the visible size stays the design size for every window.
        EXPECT_EQ(d.getVisibleSize(), engine::Size(1066, 640));
    }
    // 533 x 400: the design area spans y 40..360 of the window, y downwards. Pixel (0, 360) is design (0, 0);
    // pixel (266.5, 200) is the centre (533, 320).
    EXPECT_EQ(d.convertViewToDesign({0, 360}), engine::Point(0, 0));
    EXPECT_EQ(d.convertViewToDesign({266.5f, 200}), engine::Point(533, 320));
    // The way back: x is 1066 * 0.5 = 533, and y is 360 - 640 * 0.5 = 40, the top edge of the
    // design area.
    EXPECT_EQ(d.convertDesignToView({1066, 640}), engine::Point(533, 40));
}

TEST_F(EngineDirector, ReplacementWaitsForTheFrameAndTheLastCallWins) {
    // Counted before any scene exists. The inner block then releases the test's own references, so
    // after the final reset an object still alive would show up as a difference.
    const int before = engine::Object::liveCount();
    {
        Director& d = Director::instance();
        auto first = probe();
        d.runWithScene(first);
        EXPECT_EQ(d.getRunningScene(), nullptr);  // not before the first frame
        frame();
        ASSERT_EQ(d.getRunningScene(), first.get());
        EXPECT_EQ(first->enters, 1);

        auto dropped = probe(), winner = probe();
        bool stillRunningInside = false;
        // Asks for two switches from inside the running scene's update, where replacing it at once
        // would tear down the scene whose code is executing.
        first->onUpdate = [&] {
            d.replaceScene(dropped);
            d.replaceScene(winner);
            stillRunningInside = d.getRunningScene() == first.get() && first->isRunning();
        };
        frame();
        EXPECT_TRUE(stillRunningInside);
        EXPECT_EQ(d.getRunningScene(), winner.get());
        // The scene that was overtaken is never entered at all.
        EXPECT_EQ(dropped->enters, 0);
        EXPECT_EQ(winner->enters, 1);
        EXPECT_EQ(first->exits, 1);
        EXPECT_EQ(first->cleanups, 1);
        // Replacing swaps the top of the stack and does not grow it.
        EXPECT_EQ(d.getSceneStackSize(), 1u);

        // Replaced from outside a frame (a touch handler): applied by the next frame.
        auto third = probe();
        d.replaceScene(third);
        EXPECT_EQ(d.getRunningScene(), winner.get());
        frame();
        EXPECT_EQ(d.getRunningScene(), third.get());
        // The winner got no update in the frame that entered it, and one in the next, so switches
        // are applied after the updates of a frame.
        EXPECT_EQ(winner->updates, 1);  // it ran once more in the frame that switched
    }
    Director::instance().reset();
    EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST_F(EngineDirector, PushKeepsTheSceneBelowWithoutCleanupAndPopReturnsToIt) {
    Director& d = Director::instance();
    auto base = probe(), top = probe();
    d.runWithScene(base);
    frame();
    // The timer does nothing; it is there to show whether the scene's schedule survives being
    // covered.
    base->schedule(
        "timer", [](float) {}, 1.0f);
    d.pushScene(top);
    frame();
    EXPECT_EQ(d.getRunningScene(), top.get());
    EXPECT_EQ(base->exits, 1);
    EXPECT_EQ(base->cleanups, 0);
    EXPECT_TRUE(base->isScheduled("timer"));  // kept for its return
    d.popScene();
    frame();
    EXPECT_EQ(d.getRunningScene(), base.get());
    EXPECT_EQ(base->enters, 2);
    EXPECT_EQ(top->cleanups, 1);
    // Popping the last scene leaves nothing to run, which ends the director once the frame applies
    // it.
    d.popScene();
    frame();
    EXPECT_TRUE(d.hasEnded());
    EXPECT_EQ(d.getRunningScene(), nullptr);
}

TEST_F(EngineDirector, PauseStopsTimersButNotFramesAndStoppedAnimationDrawsNothing) {
    Director& d = Director::instance();
    auto scene = probe();
    d.runWithScene(scene);
    frame();
    frame(0.25);
    // Only the second frame counts, as the first merely entered the scene.
    EXPECT_EQ(scene->updates, 1);
    EXPECT_FLOAT_EQ(d.getDeltaTime(), 0.25f);
    d.pause();
    frame();
    EXPECT_EQ(scene->updates, 1);
    // Read after the paused frame, which counts as a frame although no timers ran.
    const auto frames = d.getTotalFrames();
    d.resume();
    frame(5);  // the time spent paused is not handed to the first frame after
    // The update still runs in this frame, but with a delta of zero.
    EXPECT_EQ(scene->updates, 2);
    EXPECT_FLOAT_EQ(d.getDeltaTime(), 0.0f);
    d.stopAnimation();
    frame();
    // One more, not two: the resumed frame counted and the one with animation stopped did not.
    EXPECT_EQ(d.getTotalFrames(), frames + 1);
    d.startAnimation();
    frame();
    EXPECT_EQ(d.getTotalFrames(), frames + 2);
}

TEST_F(EngineDirector, FrameDrainsTheAutoreleasePool) {
    Director::instance().runWithScene(probe());
    // Counted after the scene is handed over, so that the scene is part of the baseline.
    const int before = engine::Object::liveCount();
    // The temporary reference ends with this statement, so from then on only the pool keeps the
    // node alive, until the frame drains it.
    make<engine::Node>()->autorelease();
    EXPECT_EQ(engine::Object::liveCount(), before + 1);
    frame();
    EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST_F(EngineDirector, PurgeAndContextReloadRunTheirRegisteredHooks) {
    Director& d = Director::instance();
    int purged = 0, reloaded = 0, notified = 0;
    const int purgeId = d.purgeHooks().add([&] { ++purged; });
    const int reloadId = d.contextReloadHooks().add([&] { ++reloaded; });
    // Adds the value reloaded has when the notification arrives: 1 if the reload hook has already
    // run, 0 if not. The final check on notified therefore proves the order.
    engine::NotificationCenter::instance().addObserver(this, "event_come_to_foreground",
                                                       [&](engine::Object*) { notified += reloaded; });
    d.purgeCachedData();
    d.reloadAfterContextLoss();
    // The hooks and the observer refer to local variables, so they are taken out before the test
    // ends. The purge after the removal must leave the count at 1.
    d.purgeHooks().remove(purgeId);
    d.contextReloadHooks().remove(reloadId);
    d.purgeCachedData();
    engine::NotificationCenter::instance().removeAllObservers(this);
    EXPECT_EQ(purged, 1);
    EXPECT_EQ(reloaded, 1);
    EXPECT_EQ(notified, 1);  // posted after the reload
}

}  // namespace
