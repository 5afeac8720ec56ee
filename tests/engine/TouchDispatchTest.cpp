/*
 * Drives the touch dispatcher by hand and compares who heard what, in which order. Layers write
 * each callback into one shared journal; the fixture supplies a running scene, so a layer added to
 * it registers at once, and a manual clock. A began call goes through the one-by-one layers by
 * priority until one claims and swallows the touch, later phases go to the claimers, and what is
 * left reaches the all-at-once layers. The last test starts a step earlier, with pointer events in
 * window pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Clock.h"
#include "input/Touch.h"
#include "input/TouchDispatcher.h"
#include "input/TouchInput.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

using engine::make;
using engine::Ref;
using engine::Touch;
using engine::TouchDispatcher;
using engine::TouchMode;

// A layer that writes "<name>:<phase>" into a shared journal and claims touches when told to.
class Recorder : public engine::Layer {
public:
    Recorder(std::vector<std::string>& journal, std::string name, bool claims)
        : journal_(journal), name_(std::move(name)), claims_(claims) {}
    std::function<void()> onBegan;
    bool onTouchBegan(Touch*) override {
        journal_.push_back(name_ + ":began");
        // Emptying the member before the call makes the callback run once, and moves it into a
        // local that stays alive whatever the callback does to the layer.
        if (auto callback = std::exchange(onBegan, nullptr)) callback();
        // Read after the callback, which may have removed this layer from the scene, so the object
        // has to outlive its own handler.
        return claims_;
    }
    void onTouchMoved(Touch*) override { journal_.push_back(name_ + ":moved"); }
    void onTouchEnded(Touch*) override { journal_.push_back(name_ + ":ended"); }
    void onTouchCancelled(Touch*) override { journal_.push_back(name_ + ":cancelled"); }
    void onTouchesBegan(const std::vector<Touch*>& touches) override {
        journal_.push_back(name_ + ":all-began:" + std::to_string(touches.size()));
    }
    void onTouchesEnded(const std::vector<Touch*>& touches) override {
        journal_.push_back(name_ + ":all-ended:" + std::to_string(touches.size()));
    }

private:
    std::vector<std::string>& journal_;
    std::string name_;
    bool claims_;
};

class EngineTouch : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::Clock::instance().useManual(0);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        // One turn of the loop makes the scene the running one. Without it, layers added later
        // would not enter and so would not register.
        engine::Director::instance().mainLoop();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        // The dispatcher is a singleton that outlives the fixture, so registrations left here
        // would be asked in the next test.
        TouchDispatcher::instance().removeAllDelegates();
        engine::Clock::instance().useReal();
    }
    Ref<Recorder> add(const std::string& name, int priority, bool claims, TouchMode mode = TouchMode::OneByOne,
                      engine::Node* parent = nullptr) {
        auto layer = make<Recorder>(journal, name, claims);
        layer->init();
        // Mode and priority are set before the layer enters the scene, so it registers once, with
        // both in place. The order of the add calls is thus the order of registration.
        layer->setTouchMode(mode);
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        (parent ? parent : scene.get())->addChild(layer);
        return layer;
    }
    void tap(int id = 1) {
        // The dispatcher gets raw pointers, and this reference keeps the touch alive across both
        // calls. The same object has to be passed twice, since a claim belongs to a touch.
        auto touch = make<Touch>(id, engine::Point(10, 10), engine::Point(10, 10));
        TouchDispatcher::instance().touchesBegan({touch.get()});
        TouchDispatcher::instance().touchesEnded({touch.get()});
    }
    // Declared before scene and so destroyed after it: the layers under the scene hold a reference
    // to this vector.
    std::vector<std::string> journal;
    Ref<engine::Scene> scene;
};

TEST_F(EngineTouch, AscendingPriorityThenLastRegisteredAndASwallowingClaimEndsTheSearch) {
    add("zero-first", 0, false);
    add("minus-one", -1, false);
    add("zero-second", 0, false);
    add("two", 2, true);
    add("three", 3, true);
    add("all", 0, false, TouchMode::AllAtOnce);
    tap();
    // Priority -1 is asked first, then the two zeros with the later one ahead, then "two", which
    // claims. The search stops there, so "three" and "all" hear nothing, and the end goes to the
    // claimer alone.
    const std::vector<std::string> expected = {"minus-one:began", "zero-second:began", "zero-first:began", "two:began",
                                               "two:ended"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineTouch, UnclaimedOrUnswallowedTouchesReachAllAtOnceReceivers) {
    auto seer = add("seer", 0, true);
    // The layer still claims the touch and hears its end, but the touch now travels on to the
    // all-at-once layers too.
    seer->setSwallowsTouches(false);
    add("all", 0, false, TouchMode::AllAtOnce);
    tap();
    const std::vector<std::string> expected = {"seer:began", "all:all-began:1", "seer:ended", "all:all-ended:1"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineTouch, ChildLayerOfEqualPriorityIsAskedBeforeItsParent) {
    // Built by hand, not with add, because the child has to be in place before the parent enters
    // the scene.
    auto parent = make<Recorder>(journal, "parent", true);
    parent->init();
    parent->setTouchMode(TouchMode::OneByOne);
    parent->setTouchEnabled(true);
    auto child = make<Recorder>(journal, "child", true);
    child->init();
    child->setTouchMode(TouchMode::OneByOne);
    child->setTouchEnabled(true);
    parent->addChild(child);
    scene->addChild(parent);  // both enter now: the parent registers first
    tap();
    const std::vector<std::string> expected = {"child:began", "child:ended"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineTouch, SettingAPriorityRegistersAgainAndMakesTheLayerLatestAmongEquals) {
    auto a = add("a", 5, true);
    auto b = add("b", 0, true);
    a->setTouchPriority(0);  // now registered after b
    tap();
    // Both layers claim, so the first journal entry tells which of them was asked first.
    EXPECT_EQ(journal.front(), "a:began");
    journal.clear();
    // A lower number is asked earlier, so -3 puts b ahead of a, which stands at 0.
    b->setTouchPriority(-3);
    tap();
    EXPECT_EQ(journal.front(), "b:began");
    // Leaving the stage unregisters; entering again registers.
    b->removeFromParent();
    EXPECT_FALSE(TouchDispatcher::instance().isRegistered(b.get()));
    scene->addChild(b);
    EXPECT_TRUE(TouchDispatcher::instance().isRegistered(b.get()));
}

TEST_F(EngineTouch, ALayerRemovingItselfInItsHandlerLivesToTheFrameEndAndOthersAreSkippedSafely) {
    // The baseline for the check at the end, taken before the two layers exist.
    const int before = engine::Object::liveCount();
    {
        // Plain pointers, so that once the inner block closes the test holds no reference of its
        // own and the count further down shows just what the engine keeps.
        Recorder* self = nullptr;
        Recorder* later = nullptr;
        {
            auto s = add("self", 0, false);
            auto l = add("later", 1, true);
            self = s.get();
            later = l.get();
        }
        // self removes itself and the next one in line; neither is called again, and both stay valid until the
        // frame's pool drains.
        self->onBegan = [&] {
            self->removeFromParent();
            later->removeFromParent();
            EXPECT_EQ(self->getName(), "");  // still a live object
        };
        tap();
        const std::vector<std::string> expected = {"self:began"};
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(self->referenceCount(), 1);  // the pool's
        // The end of this frame drains the pool and releases both layers, which brings the live
        // count back to the baseline.
        engine::Director::instance().mainLoop();
    }
    EXPECT_EQ(engine::Object::liveCount(), before);
}

TEST_F(EngineTouch, DelegatesAddedDuringADispatchWaitForTheNextTouchAndCancelReachesClaimers) {
    auto first = add("first", 0, false);
    Ref<Recorder> added;
    // At -1 the new layer sorts ahead of the one being asked, yet the running dispatch does not
    // turn back to it. For the next touch it is asked first and claims, so "first" is silent.
    first->onBegan = [&] { added = add("added", -1, true); };
    tap();
    EXPECT_EQ(journal, std::vector<std::string>{"first:began"});
    journal.clear();
    auto touch = make<Touch>(7, engine::Point(), engine::Point());
    TouchDispatcher::instance().touchesBegan({touch.get()});
    TouchDispatcher::instance().touchesMoved({touch.get()});
    TouchDispatcher::instance().touchesCancelled({touch.get()});
    TouchDispatcher::instance().touchesEnded({touch.get()});  // already over: nobody hears it
    const std::vector<std::string> expected = {"added:began", "added:moved", "added:cancelled"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineTouch, MultiTouchClaimsArePerTouchAndDisabledDispatchDeliversNothing) {
    auto claimer = add("claimer", 0, true);
    add("all", 1, false, TouchMode::AllAtOnce);
    claimer->onBegan = [&] { claimer->setTouchEnabled(false); };  // takes the first touch, then stops listening
    auto t1 = make<Touch>(1, engine::Point(), engine::Point());
    auto t2 = make<Touch>(2, engine::Point(), engine::Point());
    TouchDispatcher::instance().touchesBegan({t1.get(), t2.get()});
    // The first touch is claimed and swallowed. By the second the claimer has stopped listening,
    // so that touch alone reaches "all", hence the count of 1.
    const std::vector<std::string> expected = {"claimer:began", "all:all-began:1"};
    EXPECT_EQ(journal, expected);
    journal.clear();
    TouchDispatcher::instance().setDispatchEvents(false);
    TouchDispatcher::instance().touchesEnded({t1.get(), t2.get()});
    // Switched back on because the dispatcher is shared with the tests that run later.
    TouchDispatcher::instance().setDispatchEvents(true);
    EXPECT_TRUE(journal.empty());
}

}  // namespace

namespace {

// Window pixels to touches: one object per finger from down to up, start and previous locations kept.
class Follower : public engine::Layer {
public:
    std::vector<std::string> log;
    engine::Point start, previous, last;
    bool onTouchBegan(Touch* t) override {
        log.push_back("began:" + std::to_string(t->getId()));
        return true;
    }
    void onTouchMoved(Touch* t) override {
        // Each move overwrites these three, so after several moves they describe the latest one.
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        last = t->getLocation();
        log.push_back("moved");
    }
    void onTouchEnded(Touch* t) override { log.push_back("ended:" + std::to_string(t->getId())); }
    void onTouchCancelled(Touch* t) override { log.push_back("cancelled:" + std::to_string(t->getId())); }
};

TEST_F(EngineTouch, PlatformPointerEventsBecomeTouchesInDesignPoints) {
    engine::Director::instance().setFrameSize(engine::Size(533, 400));  // scale 0.5, bars of 40 pixels above and below
    auto follower = make<Follower>();
    follower->init();
    follower->setTouchMode(TouchMode::OneByOne);
    follower->setTouchEnabled(true);
    scene->addChild(follower);
    engine::TouchInput& input = engine::TouchInput::instance();
    input.move(99, engine::Point(1, 1));  // never went down: ignored
    // Window y runs down and design y runs up. The picture is 320 pixels high below a 40 pixel
    // bar, so its bottom edge is at 360 and (0, 360) becomes (0, 0). Then (10, 350) is 10 pixels
    // in and 10 up, which at scale 0.5 gives (20, 20), and (20, 340) gives (40, 40).
    input.down(5, engine::Point(0, 360));
    input.move(5, engine::Point(10, 350));
    input.move(5, engine::Point(20, 340));
    EXPECT_EQ(follower->start, engine::Point(0, 0));
    EXPECT_EQ(follower->previous, engine::Point(20, 20));
    EXPECT_EQ(follower->last, engine::Point(40, 40));
    input.down(5, engine::Point(0, 0));  // a second down without an up closes the first touch
    input.down(6, engine::Point(0, 0));
    EXPECT_EQ(input.activeCount(), 2u);
    input.up(6, engine::Point(0, 0));
    input.cancelAll();
    input.up(5, engine::Point(0, 0));  // already cancelled
    EXPECT_EQ(input.activeCount(), 0u);
    // In order: began, moved, moved, the cancel forced by the second down, began for pointer 5,
    // began for pointer 6, ended for pointer 6, cancelled for pointer 5. The stray move and the
    // final up add no line.
    ASSERT_EQ(follower->log.size(), 8u);
    // Skips the six characters of "began:". The id is read from the log because a touch id need
    // not equal the pointer number.
    const std::string first = follower->log[0].substr(6);
    EXPECT_EQ(follower->log[3], "cancelled:" + first);
    EXPECT_EQ(follower->log[4].substr(0, 6), "began:");
    EXPECT_EQ(follower->log[6].substr(0, 6), "ended:");
    EXPECT_EQ(follower->log[7].substr(0, 10), "cancelled:");
    // The prefixes "ended:" and "cancelled:" are 6 and 10 characters long; what follows are the
    // ids of two different fingers.
    EXPECT_NE(follower->log[6].substr(6), follower->log[7].substr(10));
}

}  // namespace
