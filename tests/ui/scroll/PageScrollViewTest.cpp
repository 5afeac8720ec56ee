/*
 * Drives a paged scroll view by simulated swipes, taps and holds, and checks the page, offset and
 * animation that follow. The fixture builds one view with four pages and an item on the first; a
 * lift starts a timed animation, and settle() runs it out before the final offset is read. Page
 * changes reach a delegate, the row of dots and the label with its two step buttons, and the dots
 * and buttons can also move the view. New touches and page requests are refused while a page is
 * animating, so the order of swipe, settle and check matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/Layer.h"
#include "scene/Scene.h"
#include "support/engine/TouchDriver.h"
#include "text/Label.h"
#include "ui/UiTestSupport.h"
#include "ui/scroll/CCBPopupPageControlButton.h"
#include "ui/scroll/ItemEvents.h"
#include "ui/scroll/PageControls.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/SMPageControl.h"
#include "ui/scroll/ScrollItem.h"
#include "widget/Button.h"

namespace {

using engine::Point;
using engine::Ref;

using ui_testing::ItemEvents;

struct PageEvents : PageScrollViewDelegate {
    // Each entry holds the page left and the page reached, in the order reported.
    std::vector<std::pair<int, int>> changes;
    int clicks = 0, scrolls = 0;
    void scrollViewChangePage(PageScrollView*, int from, int to) override { changes.emplace_back(from, to); }
    void scrollViewClickPage(PageScrollView*, int) override { ++clicks; }
    void scrollViewScroll(PageScrollView*) override { ++scrolls; }
};

// A paged view of 800 x 400 at (100, 100) with four horizontal pages and one 100 x 100 item on the first page.
class UiPageScroll : public ::testing::Test {
protected:
    // The view's size and direction are set before the container, because the page size, the snap
    // speed and the layer's size are worked out from them. The item's corner at (50, 50) in the
    // page layer lies at (150, 150) on the stage.
    UiPageScroll() {
        stage = engine::Scene::create();
        stage->onEnter();
        view = PageScrollView::create();
        view->setViewSize(engine::Size(800, 400));
        view->setDirection(engine::ScrollDirection::Horizontal);
        view->setPosition(Point(100, 100));
        pages = engine::Layer::create();
        item = ScrollItem::create();
        item->setContentSize(engine::Size(100, 100));
        item->setPosition(Point(50, 50));
        item->setDelegate(&items);
        pages->addChild(item);
        view->setContainer(pages, 4);
        stage->addChild(view);
    }
    ~UiPageScroll() override {
        stage->removeAllChildren();
        stage->onExit();
        engine::TouchDispatcher::instance().removeAllDelegates();
        engine::AutoreleasePool::instance().drain();
    }
    // Drags from the middle of the view by dx and lifts, then lets any animation run out.
    void swipe(float dx) {
        // Ends with the lift, so a page animation may still be running; callers use settle()
        // before they read the final offset.
        finger.down(Point(500, 300));
        finger.dragBy(Point(dx, 0), 10);
        finger.up();
    }
    // Thirty frames are one second, longer than the longest page animation used here, 0.5 s.
    void settle() { ui_testing::runFrames(30); }

    Ref<engine::Scene> stage;
    Ref<PageScrollView> view;
    Ref<engine::Layer> pages;
    Ref<ScrollItem> item;
    ItemEvents items;
    testing_support::TouchDriver finger;
};

TEST_F(UiPageScroll, SetUpGivesTheSizesSpeedAndPageFromTheView) {
    EXPECT_EQ(view->getPageSize(), 800);
    EXPECT_EQ(view->getMaxPage(), 4);
    // Twice the content width of two pages: 4 x 800 points a second.
    EXPECT_FLOAT_EQ(view->getSnapSpeed(), 3200.0f);
    // The layer starts two pages wide, 2 x 800, although the view has four pages. The later pages
    // are reached through the offset all the same.
    EXPECT_EQ(pages->getContentSize().width, 1600.0f);
    EXPECT_EQ(pages->getContentSize().height, 400.0f);
}

TEST_F(UiPageScroll, SwipesBeyondAQuarterPageMoveOnAndShorterOnesSpringBack) {
    struct Case {
        int from;
        float dx;
        int to;
        float duration;
    };
    const Case cases[] = {
        {2, -300, 3, 300.0f / 3200.0f},  // left beyond a quarter: next page
        {2, -150, 2, 150.0f / 3200.0f},  // left by less: back
        {2, 300, 1, 300.0f / 3200.0f},   // right beyond a quarter: previous page
        {2, 150, 2, 150.0f / 3200.0f},   // right by less: back
        {0, 300, 0, 300.0f / 3200.0f},   // the first page pulled right always returns
        {3, -300, 3, 300.0f / 3200.0f},  // the last page clamps
    };
    // A quarter of a page is 800 / 4 = 200 points, so 300 turns the page and 150 does not. The
    // duration is the dragged distance divided by the speed, also when the page turns: 300 / 3200
    // is about 0.094 s. Page 0 pulled right and page 3 pulled left have no neighbour and return.
    for (const Case& c : cases) {
        view->setCurPage(c.from);
        swipe(c.dx);
        EXPECT_EQ(view->getCurPage(), c.to) << c.from << " by " << c.dx;
        EXPECT_FLOAT_EQ(view->getScrollDuration(), c.duration) << c.from << " by " << c.dx;
        // Springing back is an animation too, so the view counts as animated even when the page
        // stays the same.
        EXPECT_TRUE(view->isAnimatedScroll());
        settle();
        EXPECT_FALSE(view->isAnimatedScroll());
        EXPECT_EQ(view->getContentOffset(), Point(-800.0f * static_cast<float>(c.to), 0)) << c.from << " by " << c.dx;
    }
}

TEST_F(UiPageScroll, TouchesAndPageRequestsAreRefusedWhileAPageAnimates) {
    ui_testing::LogCapture log;
    // At 0.5 s the animation lasts 15 frames, so it is certainly still running when the second
    // request and the touch arrive.
    view->setScrollDuration(0.5f);
    view->scrollToPage(2);
    ASSERT_TRUE(view->isAnimatedScroll());
    // The refused request is logged and dropped, not queued: after settling the view is on page 2
    // at -1600.
    view->scrollToPage(3);
    EXPECT_TRUE(log.has("111111 nPage = 3"));
    finger.down(Point(500, 300));
    EXPECT_FALSE(view->isMoved());
    finger.up();
    settle();
    EXPECT_EQ(view->getCurPage(), 2);
    EXPECT_EQ(view->getContentOffset(), Point(-1600, 0));
}

TEST_F(UiPageScroll, ATapClicksTheItemAndLeavesTheViewOnItsPage) {
    PageEvents events;
    view->setDelegate(&events);
    finger.tap(Point(150, 150));  // the item: (50, 50) to (150, 150) in the page layer, the view at (100, 100)
    // The touched point is the item's lower left corner, 100 + 50 = 150 each way, so the edge
    // counts as a hit. The item and the view's delegate each report a click, but no page change is
    // reported.
    EXPECT_EQ(items.clicks, 1);
    EXPECT_EQ(items.longClicks, 0);
    EXPECT_EQ(events.clicks, 1);
    EXPECT_TRUE(events.changes.empty());
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    EXPECT_FALSE(item->isActive() && item->isLifted());

    finger.tap(Point(600, 300));  // nothing there
    EXPECT_EQ(items.clicks, 1);
    EXPECT_EQ(view->getCurPage(), 0);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
}

TEST_F(UiPageScroll, ALongPressLiftsTheItemWhichFollowsTheFingerAndReturnsAtTheEnd) {
    finger.down(Point(150, 150));
    ui_testing::runFrames(4);  // past the 0.1 s delay
    ASSERT_EQ(items.longClicks, 1);
    ASSERT_TRUE(item->isLifted());
    // The item leaves the page layer for the scene, so its position no longer depends on the
    // view's own place at (100, 100).
    EXPECT_EQ(item->getParent(), stage.get());
    EXPECT_EQ(item->getPosition(), Point(150, 180));  // 30 points above the finger, in the scene
    EXPECT_FLOAT_EQ(item->getScale(), 1.1f);

    finger.move(Point(170, 145));
    // After two moves the finger is at (171, 150) and the item still 30 above it, at (171, 180).
    // Each move is reported once.
    finger.move(Point(171, 150));
    EXPECT_EQ(item->getPosition(), Point(171, 180));  // exactly the finger's movement
    EXPECT_EQ(items.moves, 2);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));  // the view stands still

    finger.up();
    EXPECT_EQ(items.ends, 1);
    // A touch that became a long press ends with onItemClickEnd alone; the lift must not count as
    // a click as well.
    EXPECT_EQ(items.clicks, 0);
    EXPECT_FALSE(item->isLifted());
    EXPECT_EQ(item->getParent(), pages.get());
    EXPECT_EQ(item->getPosition(), Point(50, 50));
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
}

TEST_F(UiPageScroll, ACancelledTouchReturnsALiftedItemAndLeavesNoCheckPending) {
    finger.down(Point(150, 150));
    ui_testing::runFrames(4);
    ASSERT_TRUE(item->isLifted());
    // A cancel brings the item back like a lift of the finger, but without telling the delegate
    // that it ended.
    finger.cancel();
    EXPECT_FALSE(item->isLifted());
    EXPECT_FALSE(item->isActive());
    EXPECT_EQ(item->getParent(), pages.get());
    EXPECT_EQ(item->getPosition(), Point(50, 50));
    EXPECT_EQ(items.ends, 0);  // nothing was dropped
    EXPECT_EQ(view->getPressedItem(), nullptr);

    // Cancelled before the delay: the check does not fire later.
    finger.down(Point(150, 150));
    finger.cancel();
    ui_testing::runFrames(10);
    // Still the one long click from the first half: ten frames are well past the 0.1 s delay, so a
    // check left pending would have made it 2.
    EXPECT_EQ(items.longClicks, 1);
    EXPECT_FALSE(item->isLifted());
}

TEST_F(UiPageScroll, AnItemThatOnlyTakesClicksIsNeverLifted) {
    item->setClickMode(ScrollItem::ClickMode::ClickOnly);
    finger.down(Point(150, 150));
    ui_testing::runFrames(4);
    EXPECT_FALSE(item->isLifted());
    finger.up();
    EXPECT_EQ(items.longClicks, 0);
}

TEST_F(UiPageScroll, DragLockKeepsThePageButClicksStillWork) {
    view->setDragLock(true);
    // Half a page, twice the distance that would normally turn it, so only the lock can keep the
    // view on page 0.
    swipe(-400);
    settle();
    EXPECT_EQ(view->getCurPage(), 0);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
    finger.tap(Point(150, 150));
    EXPECT_EQ(items.clicks, 1);
}

TEST_F(UiPageScroll, StepsStopAtTheEndsAndPagesAreClamped) {
    PageEvents events;
    view->setDelegate(&events);
    view->scrollToPrePage();
    EXPECT_FALSE(view->isAnimatedScroll());
    EXPECT_TRUE(events.changes.empty());
    // Pages run from 0 to 3, so 9 becomes 3. The jump is reported to the delegate as a change from
    // 0 to 3.
    view->setCurPage(9);
    EXPECT_EQ(view->getCurPage(), 3);
    view->scrollToNextPage();
    EXPECT_FALSE(view->isAnimatedScroll());
    view->scrollToPrePage();
    // A step by request has a fixed duration of 0.4 s, as there is no drag distance to work it out
    // from.
    EXPECT_FLOAT_EQ(view->getScrollDuration(), 0.4f);
    settle();
    EXPECT_EQ(view->getCurPage(), 2);
    EXPECT_EQ(view->getContentOffset(), Point(-1600, 0));
    EXPECT_EQ(events.changes, (std::vector<std::pair<int, int>>{{0, 3}, {3, 2}}));
    // A page count of 0 is ignored and the old count stays.
    view->setMaxPage(0);
    EXPECT_EQ(view->getMaxPage(), 4);
}

TEST_F(UiPageScroll, APriorityGoesOneLessToThePageLayerAndTwoLessBelowIt) {
    Ref<engine::Layer> panel = engine::Layer::create();
    Ref<engine::ScrollView> inner = engine::ScrollView::create(engine::Size(50, 50));
    pages->addChild(panel);
    panel->addChild(inner);
    // The values go down level by level: the view -4, its page layer -5, the panel -6. The inner
    // scroll view takes one less again, -7, so it is asked before the panel around it.
    view->setTouchPriority(-4);
    EXPECT_EQ(view->getTouchPriority(), -4);
    EXPECT_EQ(pages->getTouchPriority(), -5);
    EXPECT_EQ(panel->getTouchPriority(), -6);
    EXPECT_EQ(inner->getTouchPriority(), -7);
}

TEST_F(UiPageScroll, VerticalPagesUsePositiveOffsetsAndRoundToTheNearestPage) {
    Ref<PageScrollView> tall = PageScrollView::create();
    tall->setViewSize(engine::Size(300, 200));
    tall->setDirection(engine::ScrollDirection::Vertical);
    tall->setContainer(engine::Layer::create(), 3);
    // For a vertical view the page size is the height, 200, and the speed is 2 x (2 x 200) = 800.
    // Page 2 lies at +400, whereas horizontal pages have negative offsets.
    EXPECT_EQ(tall->getPageSize(), 200);
    EXPECT_FLOAT_EQ(tall->getSnapSpeed(), 800.0f);
    tall->setCurPage(2);
    EXPECT_EQ(tall->getContentOffset(), Point(0, 400));
}

TEST_F(UiPageScroll, TheDotsFollowSwipesAndTheAnimationStillEnds) {
    SMPageControl* dots = PageControls::addMyPageControl(stage, Point(400, 50), engine::Size(90, 16), view, 4);
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->getZOrder(), PageControls::kDotsZOrder);
    ASSERT_EQ(dots->getPageImages().size(), 4u);
    // Four dots leave three gaps, so the spacing is 90 / 3 = 30 and the last dot sits at 90.
    for (int j = 0; j < 4; ++j) {
        EXPECT_FLOAT_EQ(dots->getPageImages()[static_cast<size_t>(j)]->getPosition().x, 30.0f * static_cast<float>(j));
    }
    // Each page has two pictures in the same place, one for the current state and one for the
    // plain state, and only one of them shows.
    EXPECT_TRUE(dots->getCurrentImages()[0]->isVisible());
    EXPECT_FALSE(dots->getPageImages()[0]->isVisible());

    swipe(-300);
    EXPECT_EQ(dots->getCurrentPage(), 1);
    EXPECT_TRUE(dots->getCurrentImages()[1]->isVisible());
    EXPECT_FALSE(dots->getCurrentImages()[0]->isVisible());
    // The dots set the page back on the view in mid-animation; the animation still runs to its end and clears.
    EXPECT_TRUE(view->isAnimatedScroll());
    settle();
    EXPECT_FALSE(view->isAnimatedScroll());
    EXPECT_EQ(view->getContentOffset(), Point(-800, 0));

    // Valid pages are 0 to 3, so 4 is ignored and the dots stay on page 1. A valid page set on the
    // dots moves the view too, here to 3 x -800 = -2400.
    dots->setCurrentPage(4);  // one past the last page
    EXPECT_EQ(dots->getCurrentPage(), 1);
    dots->setCurrentPage(3);
    EXPECT_EQ(view->getCurPage(), 3);
    EXPECT_EQ(view->getContentOffset(), Point(-2400, 0));
}

TEST_F(UiPageScroll, OneDotSitsAtTheLeftAndNoPagesGiveNoIndicator) {
    Ref<SMPageControl> one = SMPageControl::create();
    one->initPageConrol(1, engine::Size(90, 16));
    ASSERT_EQ(one->getPageImages().size(), 1u);
    // A single dot has no gap to divide the width by, so the margin is 0 and the dot stays at the
    // origin.
    EXPECT_EQ(one->getMargin(), 0.0f);
    EXPECT_EQ(one->getPageImages()[0]->getPosition(), Point(0, 0));
    EXPECT_EQ(PageControls::addMyPageControl(stage, Point(), engine::Size(90, 16), view, 0), nullptr);
    EXPECT_EQ(PageControls::addPageControlButton(stage, Point(), view, 0), nullptr);
}

class UiPageButtons : public UiPageScroll {
protected:
    UiPageButtons() {
        // The layout has to be in place before addPageControlButton() loads it. The names and the
        // two onClick entries are what the button screen binds to.
        files.write("ccb/common/pageControlButton.ccbi", R"(<layout>
  <Layer size="220,64">
    <Button name="beforeButton" preferredSize="64,64" title="&lt;" pos="32,32" onClick="before"/>
    <Label name="pagLabel" text="1/1" fontSize="26" pos="110,32"/>
    <Button name="afterButton" preferredSize="64,64" title="&gt;" pos="188,32" onClick="after"/>
  </Layer>
</layout>)");
    }
    ui_testing::ScreenFiles files;
};

TEST_F(UiPageButtons, TheLabelCountsPagesFromOneAndTheButtonsStep) {
    // The view's page count is brought into line with the 3 passed to the buttons, so the label
    // and the view agree on the last page.
    view->setMaxPage(3);
    CCBPopupPageControlButton* buttons = PageControls::addPageControlButton(stage, Point(400, 20), view, 3);
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->getPageLabel(), nullptr);
    EXPECT_EQ(buttons->getPageLabel()->getString(), "1/3");
    swipe(-300);
    EXPECT_EQ(buttons->getPageLabel()->getString(), "2/3");
    // The swipe's animation must end first, or the view would refuse the step that the button asks
    // for.
    settle();
    buttons->getAfterButton()->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    settle();
    EXPECT_EQ(view->getCurPage(), 2);
    EXPECT_EQ(buttons->getPageLabel()->getString(), "3/3");
    buttons->setCurrentPage(3);  // one past the last: no "4/3"
    EXPECT_EQ(buttons->getPageLabel()->getString(), "3/3");
    // Once the buttons are switched off, the event still arrives at the button but no longer turns
    // the page.
    buttons->setClickable(false);
    buttons->getBeforeButton()->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    settle();
    EXPECT_EQ(view->getCurPage(), 2);
}

}  // namespace
