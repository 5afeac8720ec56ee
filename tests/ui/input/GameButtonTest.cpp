/*
 * Checks the times and distances that tell taps, long presses, pans and pinches apart.
 * UiGameButton touches a button on a stage and lets time pass through runFrames, then compares the
 * recorded events in order. UiGesture needs no stage: it gives touches straight to a recognizer
 * whose clock reads a member, so time passes only when a test changes that member.
 */
#include <gtest/gtest.h>

#include "input/Touch.h"
#include "scene/Scene.h"
#include "support/engine/TouchDriver.h"
#include "ui/UiTestSupport.h"
#include "ui/input/GameButton.h"
#include "ui/input/GestureRecognizer.h"

namespace {

using engine::Point;
using engine::Ref;
using engine::ControlEvent::TouchUpInside;
using engine::ControlEvent::ValueChanged;

// A 100 x 40 game button at (200, 200) on a running stage, listening to taps and long presses.
class UiGameButton : public ::testing::Test {
protected:
    UiGameButton() {
        stage = engine::Scene::create();
        // Entered by hand, as the scene is not handed to the director; the destructor pairs this
        // with onExit.
        stage->onEnter();
        button = GameButton::create(nullptr);
        button->setPreferredSize(engine::Size(100, 40));
        button->setPosition(200, 200);
        button->addHandler(TouchUpInside, [this](engine::Object*, unsigned) { events.push_back("tap"); });
        button->addHandler(ValueChanged, [this](engine::Object*, unsigned) { events.push_back("long"); });
        stage->addChild(button);
    }
    ~UiGameButton() override { stage->onExit(); }

    // Declared first and so destroyed last: its destructor removes touch delegates and drains the
    // pool after the button and the stage references are gone.
    ui_testing::ScreenFiles files;
    Ref<engine::Scene> stage;
    Ref<GameButton> button;
    std::vector<std::string> events;
    testing_support::TouchDriver finger;
};

TEST_F(UiGameButton, HoldingFiresALongPressOnceAndSwallowsTheRelease) {
    finger.down(Point(200, 200));
    ui_testing::runFrames(14);  // 0.467 s
    EXPECT_TRUE(events.empty());
    // The hold now lasts 44 frames, about 1.47 s, and one entry is still expected, so a long press
    // does not repeat while the finger stays down.
    ui_testing::runFrames(30);
    EXPECT_EQ(events, std::vector<std::string>{"long"});
    finger.up();
    EXPECT_EQ(events, std::vector<std::string>{"long"});

    finger.tap(Point(200, 200));  // only the one event after the long press was swallowed
    EXPECT_EQ(events, (std::vector<std::string>{"long", "tap"}));
}

TEST_F(UiGameButton, AShortPressIsATapAndNoLongPressFollows) {
    finger.down(Point(200, 200));
    ui_testing::runFrames(10);
    finger.up();
    // The finger was up after 0.333 s. Another second passes to show that the release also
    // cancelled the pending long press.
    ui_testing::runFrames(30);
    EXPECT_EQ(events, std::vector<std::string>{"tap"});
}

TEST_F(UiGameButton, TheMinimumDurationCanChange) {
    button->setMinimumPressDuration(1.0f);
    finger.down(Point(200, 200));
    // 20 frames are 0.667 s, short of the new limit of 1 s; the 12 after them bring the hold to
    // 1.067 s, just past it.
    ui_testing::runFrames(20);
    EXPECT_TRUE(events.empty());
    ui_testing::runFrames(12);
    EXPECT_EQ(events, std::vector<std::string>{"long"});
}

// Fingers in window coordinates; the clock is set by hand.
class UiGesture : public ::testing::Test {
protected:
    Ref<engine::Touch> finger(int id, Point at) { return engine::make<engine::Touch>(id, at, at); }
    // Declared before the recognizer, whose clock reads it through the captured this pointer.
    double now = 100.0;
    Ref<GestureRecognizer> gesture = engine::make<GestureRecognizer>([this] { return now; });
};

TEST_F(UiGesture, ASmallQuickMoveIsATapAndALargerOneAPan) {
    struct Case {
        Point to;
        double seconds;
        int expected;
    };
    // The numbers compared with 20 are squared distances: 4 units give 16 and 5 give 25. The last
    // case moves only 4 + 4 = 8, so it is the time that makes it a pan.
    const Case cases[] = {
        {Point(104, 100), 0.1, GestureRecognizer::kTap},   // 16 < 20
        {Point(105, 100), 0.1, GestureRecognizer::kPan},   // 25 >= 20
        {Point(102, 102), 0.25, GestureRecognizer::kPan},  // small but slow
    };
    for (const Case& c : cases) {
        now = 100.0;
        Ref<engine::Touch> one = finger(1, Point(100, 100));
        GestureRecognizer::Touches touches{one.get()};
        gesture->initWithTouches(&touches);
        one->moveTo(c.to, c.to);
        now += c.seconds;
        EXPECT_EQ(gesture->calcGestureTypeExt(&touches, true), c.expected) << c.to.x << "," << c.to.y;
        // The type is only returned; the one the recognizer stores stays kNone.
        EXPECT_EQ(gesture->getGestureType(), GestureRecognizer::kNone);
    }
}

TEST_F(UiGesture, PanTranslationVelocityAndPinchScale) {
    Ref<engine::Touch> one = finger(1, Point(100, 100));
    GestureRecognizer::Touches touches{one.get()};
    gesture->initWithTouches(&touches);
    EXPECT_FLOAT_EQ(gesture->getPinchScale(), 1.0f);
    EXPECT_EQ(gesture->getPanVelocity(), Point(0, 0));  // no time has passed: no division by zero
    one->moveTo(Point(130, 80), Point(130, 80));
    now += 0.1;
    EXPECT_EQ(gesture->calcGestureType(&touches), GestureRecognizer::kPan);
    EXPECT_EQ(gesture->getPanTransation(), Point(30, -20));
    // 30 units in 0.1 s are 300 per second. Adding 0.1 to 100.0 is not exact in binary, hence the
    // tolerance.
    EXPECT_NEAR(gesture->getPanVelocity().x, 300, 1e-3);
    EXPECT_NEAR(gesture->getPanVelocity().y, -200, 1e-3);
    now += 0.15;  // 0.25 s after the start
    // A pan this long reports no velocity, although the finger is still away from its start.
    EXPECT_EQ(gesture->getPanVelocity(), Point(0, 0));

    Ref<engine::Touch> a = finger(1, Point(0, 0)), b = finger(2, Point(30, 40));
    GestureRecognizer::Touches pair{a.get(), b.get()};
    gesture->initWithTouches(&pair);
    b->moveTo(Point(60, 80), Point(60, 80));
    EXPECT_EQ(gesture->calcGestureType(&pair), GestureRecognizer::kPinch);
    EXPECT_FLOAT_EQ(gesture->getPinchScale(), 2.0f);  // 100 / 50
    // With one finger of the pair gone there is no distance to measure: distanceOf gives -1 and
    // the gesture is none.
    GestureRecognizer::Touches lifted{a.get()};
    EXPECT_EQ(gesture->calcGestureType(&lifted), GestureRecognizer::kNone);
    EXPECT_EQ(GestureRecognizer::distanceOf(&lifted), -1);
}

}  // namespace
