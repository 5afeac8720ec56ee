/*
 * Drives a vertical scroll view with simulated touches and counted frames, and checks the content
 * offset that results. That offset runs from -200, where the top of the content shows, up to 0,
 * where its bottom shows. A drag moves it at once, while drift, bounce and timed scrolls advance
 * in runFrames, so the number of frames run is part of those expectations.
 */
#include <gtest/gtest.h>

#include "support/engine/TouchDriver.h"
#include "widget/ScrollView.h"

namespace {

using engine::Point;
using engine::Size;
using testing_support::runFrames;
using testing_support::TouchDriver;

// A 100 x 100 view at the origin over a 100 x 300 container, scrolled vertically and showing the top of it.
class EngineScrollView : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::make<engine::Node>();
        view = engine::ScrollView::create(Size(100, 100));
        view->setDirection(engine::ScrollDirection::Vertical);
        view->setContentSize(Size(100, 300));
        // View height less container height, 100 - 300 = -200, brings the two top edges together.
        view->setContentOffset(Point(0, -200));
        root->addChild(view);
        root->onEnter();
    }
    void TearDown() override {
        // The dispatcher is shared by all tests, so a delegate left in it could meet the touches
        // of the next one. The pool is drained after root has let go of its node.
        root->onExit();
        engine::TouchDispatcher::instance().removeAllDelegates();
        root = nullptr;
        engine::AutoreleasePool::instance().drain();
    }
    float offsetY() const { return view->getContentOffset().y; }

    engine::Ref<engine::Node> root;
    engine::Ref<engine::ScrollView> view;
    TouchDriver finger;
};

TEST_F(EngineScrollView, LimitsFollowContainerAndViewSizes) {
    EXPECT_EQ(view->minContainerOffset(), Point(0, -200));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 0));
    view->getContainer()->setScale(2);
    // The limits use the scaled size: the container counts as 200 x 600, which gives 100 - 200 =
    // -100 and 100 - 600 = -500.
    EXPECT_EQ(view->minContainerOffset(), Point(-100, -500));
}

TEST_F(EngineScrollView, MoveBelowThresholdIsATapAndScrollsNothing) {
    finger.down(Point(50, 50));
    finger.move(Point(50, 56));  // 6 points: under the 7-point threshold
    EXPECT_FALSE(view->isTouchMoved());
    finger.up();
    runFrames(10);
    EXPECT_EQ(view->getContentOffset(), Point(0, -200));
}

TEST_F(EngineScrollView, DragFollowsFingerAfterThresholdWithoutJump) {
    finger.down(Point(50, 20));
    finger.move(Point(50, 30));  // crosses the threshold; scrolling starts from here
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_FLOAT_EQ(offsetY(), -200);
    finger.move(Point(50, 55));
    // 25 points above the crossing at y 30, not 35 above the first contact: -200 + 25 = -175.
    EXPECT_FLOAT_EQ(offsetY(), -175);
    finger.move(Point(80, 65));  // vertical view: x is ignored
    EXPECT_EQ(view->getContentOffset(), Point(0, -165));
}

TEST_F(EngineScrollView, PullBeyondLimitStopsAtBounceInsetAndSettlesExactlyOnLimit) {
    finger.down(Point(50, 5));
    // Without a stop, the 29 steps that scroll would reach -200 + 290 = 90.
    finger.dragBy(Point(0, 300), 30);  // 10-point steps: the first only crosses the threshold
    EXPECT_FLOAT_EQ(offsetY(), 20);    // 0.2 of the view height beyond the upper limit
    finger.up();
    runFrames(1);
    EXPECT_TRUE(view->isAnimatedScroll());
    runFrames(10);
    EXPECT_FALSE(view->isAnimatedScroll());
    EXPECT_EQ(offsetY(), 0.0f);
}

TEST_F(EngineScrollView, FlingDriftsDeceleratingThenBouncesBackOntoLimit) {
    finger.down(Point(50, 50));
    finger.move(Point(50, 60));
    finger.move(Point(50, 80));  // last step: 20 points
    finger.up();
    // The release itself moves nothing: this is -200 plus the one 20-point step that scrolled.
    EXPECT_FLOAT_EQ(offsetY(), -180);
    runFrames(1);
    EXPECT_FLOAT_EQ(offsetY(), -161);  // 20 * 0.95
    runFrames(1);
    EXPECT_FLOAT_EQ(offsetY(), -142.95f);  // + 19 * 0.95
    // The drift of 380 * (1 - 0.95^n) passes 180 at the 13th frame, beyond the limit: it stops and bounces back.
    float highest = offsetY();
    // The peak is recorded on the way because the bounce is over by the last frame, and the final
    // 0 alone would not show that the limit was passed.
    for (int i = 0; i < 30; ++i) {
        runFrames(1);
        highest = std::max(highest, offsetY());
    }
    EXPECT_GT(highest, 0.0f);
    EXPECT_EQ(offsetY(), 0.0f);
    EXPECT_FALSE(view->isAnimatedScroll());
}

TEST_F(EngineScrollView, SlowFlingStopsInsideLimitsWhereDriftEnds) {
    finger.down(Point(50, 50));
    finger.move(Point(50, 60));
    finger.move(Point(50, 62));  // 2 points
    finger.up();
    runFrames(40);
    // 2 * (0.95 + ... + 0.95^14) = 38 * (1 - 0.95^14) = 19.4676; the 14th step is the first at or under 1 point.
    EXPECT_NEAR(offsetY(), -198.0f + 19.4676f, 0.001f);
    EXPECT_FALSE(view->isAnimatedScroll());
}

TEST_F(EngineScrollView, WithoutBounceDragIsClampedToLimits) {
    view->setBounceable(false);
    finger.down(Point(50, 5));
    finger.dragBy(Point(0, 300), 30);
    // The same pull that reaches 20 with bounce ends on the limit itself here; an offset set from
    // code, such as -999 below, is held to the limits too.
    EXPECT_EQ(offsetY(), 0.0f);
    view->setContentOffset(Point(0, -999));
    EXPECT_EQ(offsetY(), -200.0f);
}

// Answers a scroll report by setting an offset of its own, so a view that reported this inner
// change as well would show more than one call. From -10, min(-10, -50) gives -50.
struct ReclampingDelegate : engine::ScrollViewDelegate {
    void scrollViewDidScroll(engine::ScrollView* v) override {
        ++calls;
        v->setContentOffset(Point(0, std::min(v->getContentOffset().y, -50.0f)));
    }
    int calls = 0;
};

TEST_F(EngineScrollView, OffsetSetInsideScrolledHookDoesNotRecurse) {
    ReclampingDelegate delegate;
    view->setDelegate(&delegate);
    view->setContentOffset(Point(0, -10));
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_EQ(offsetY(), -50.0f);
}

TEST_F(EngineScrollView, AnimatedOffsetKeepsFlagUntilItLandsExactly) {
    view->setContentOffsetInDuration(Point(0, -70), 0.3f);
    EXPECT_TRUE(view->isAnimatedScroll());
    runFrames(4);  // 4/30 s of 0.3 s: 4/9 of the way from -200 to -70
    EXPECT_NEAR(offsetY(), -200 + 130.0f * 4 / 9, 0.01f);
    EXPECT_TRUE(view->isAnimatedScroll());
    // Ten frames of 1/30 s make 0.33 s, just past the duration, so the scroll has landed.
    runFrames(6);
    EXPECT_FALSE(view->isAnimatedScroll());
    EXPECT_EQ(offsetY(), -70.0f);
}

TEST_F(EngineScrollView, UnschedulingViewTimersEndsAnimatedFlag) {
    view->setContentOffset(Point(0, -100), true);
    ASSERT_TRUE(view->isAnimatedScroll());
    // The flag has to fall together with the timer that moves the offset; otherwise the view would
    // report a scroll that nothing is left to finish.
    view->unscheduleAllTimers();
    EXPECT_FALSE(view->isAnimatedScroll());
    view->setContentOffset(Point(0, -50));
    // Frames run here to show that no leftover timer pulls the offset from -50 towards the old
    // target of -100.
    runFrames(10);
    EXPECT_EQ(offsetY(), -50.0f);
}

TEST_F(EngineScrollView, TouchCutShortByLeavingStageDoesNotBlockLaterOnes) {
    finger.down(Point(50, 50));
    root->onExit();  // the dispatcher never reports this touch's end to the view
    root->onEnter();
    // A second driver, because the first finger has not been lifted.
    TouchDriver second(2);
    second.down(Point(50, 20));
    second.dragBy(Point(0, 30), 3);
    EXPECT_FLOAT_EQ(offsetY(), -180);  // the first 10-point step only crosses the threshold
    second.up();
}

TEST_F(EngineScrollView, HiddenAncestorOrOutsideTouchIsNotTaken) {
    finger.down(Point(150, 50));  // right of the view
    finger.dragBy(Point(0, 100), 10);
    finger.up();
    EXPECT_EQ(offsetY(), -200.0f);
    root->setVisible(false);
    // This point lies inside the view, so the hidden root is what keeps the touch out.
    finger.down(Point(50, 5));
    finger.dragBy(Point(0, 100), 10);
    finger.up();
    EXPECT_EQ(offsetY(), -200.0f);
}

TEST_F(EngineScrollView, ResetChildrenPositionLiftsChildrenByContainerHeight) {
    auto a = engine::make<engine::Node>();
    a->setPosition(Point(10, -300));
    view->addChild(a);
    // The view hands its children on to its container, whose height of 300 is then added: -300 +
    // 300 = 0.
    EXPECT_EQ(a->getParent(), view->getContainer());
    view->resetChildrenPosition();
    EXPECT_EQ(a->getPosition(), Point(10, 0));
}

TEST_F(EngineScrollView, ContainerSmallerThanViewRestsAtTop) {
    // A container lower than the view makes the resting offset positive: 100 - 40 = 60 puts its
    // top on the view's top.
    view->setContentSize(Size(100, 40));
    view->relocateContainer(false);
    EXPECT_EQ(offsetY(), 60.0f);
}

}  // namespace
