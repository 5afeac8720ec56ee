/*
 * Turns free scrolling into page steps and sorts each touch into a drag, a click or a long click.
 * A touch start records its point and arms a timer; moves shift the page layer or go to the
 * pressed item; the end clicks an item or snaps to a page. Page changes from touches and from code
 * meet in changePage(), which tells the delegate. setContainer() must run first, since the page
 * offsets are built from the size, count and direction flags it stores.
 */
#include "ui/scroll/PageScrollView.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "input/Touch.h"
#include "scene/Layer.h"
#include "ui/screen/TouchPriorityMgr.h"
#include "widget/Control.h"

namespace {
const char* const kLongClickKey = "page.longClick";

float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

engine::Ref<PageScrollView> PageScrollView::create() {
    auto view = engine::make<PageScrollView>();
    return view->init() ? view : nullptr;
}

void PageScrollView::setContainer(engine::Node* layer, int pageCount) {
    // The page size follows the view size and direction at this moment, so both must be set before
    // this call.
    const engine::Size& size = getViewSize();
    const float extent = getDirection() == engine::ScrollDirection::Vertical ? size.height : size.width;
    setContainer(layer, pageCount, static_cast<int>(extent));
}

void PageScrollView::setContainer(engine::Node* layer, int pageCount, int pageSize) {
    if (!layer) return;
    const engine::ScrollDirection direction = getDirection();
    if (direction == engine::ScrollDirection::Both || direction == engine::ScrollDirection::None) {
        setDirection(engine::ScrollDirection::Horizontal);
    }
    // These two flags serve as 0 or 1 factors in the offset formulas, so one expression covers
    // both directions. They are set only here: a direction changed later has no effect on paging
    // until the container is set again.
    horizontal_ = getDirection() == engine::ScrollDirection::Horizontal ? 1 : 0;
    vertical_ = getDirection() == engine::ScrollDirection::Vertical ? 1 : 0;
    const engine::Size view = getViewSize();
    // The content is two views long in the paging direction, whatever the page count. A horizontal
    // 320 x 480 view gives 640 x 480.
    const engine::Size content(static_cast<float>(horizontal_ + 1) * view.width,
                               static_cast<float>(vertical_ + 1) * view.height);
    layer->setAnchorPoint(engine::Point(0, 0));
    layer->setContentSize(content);
    pageCount_ = pageCount;
    pageSize_ = pageSize;
    // Twice the content length per second, in points: with content 640 wide the speed is 1280, so
    // a swipe of 128 points snaps in 0.1 s.
    snapSpeed_ = static_cast<float>(2.0 * content.width * horizontal_ + 2.0 * content.height * vertical_);
    ScrollView::setContainer(layer);
    givePageLayerPriority();
}

void PageScrollView::setTouchPriority(int priority) {
    ScrollView::setTouchPriority(priority);
    givePageLayerPriority();
}

// Runs after both a new container and a new priority, so the two can be set in either order. A
// view priority of -10 gives the page layer -11 and passes -12 for its children.
void PageScrollView::givePageLayerPriority() {
    engine::Node* layer = getContainer();
    if (!layer) return;
    if (auto* pageLayer = dynamic_cast<engine::Layer*>(layer)) pageLayer->setTouchPriority(getTouchPriority() - 1);
    TouchPriorityMgr::setChildrenTouchPriority(layer, getTouchPriority() - 2);
}

// Only the paging axis is computed; the other keeps its present offset. With a page size of 320,
// page 2 is at x -640 when horizontal and at y +640 when vertical.
engine::Point PageScrollView::pageOffset(int page) const {
    const engine::Point now = getContentOffset();
    const float a = static_cast<float>(page) * static_cast<float>(pageSize_);
    return engine::Point(-a * static_cast<float>(horizontal_) + static_cast<float>(vertical_) * now.x,
                         static_cast<float>(horizontal_) * now.y + a * static_cast<float>(vertical_));
}

// With 3 pages, 7 becomes 2 and -1 becomes 0. The check for no pages comes first because
// std::clamp needs its upper bound to be no lower than the lower one.
int PageScrollView::clampPage(int page) const { return pageCount_ <= 0 ? 0 : std::clamp(page, 0, pageCount_ - 1); }

// The delegate is called before currentPage_ is updated, so on entry to the notice getCurPage()
// still gives the old page. Setting the same page again reports nothing.
void PageScrollView::changePage(int page) {
    if (page != currentPage_ && pageDelegate_ && !notifying_) {
        // An indicator sets the page back on the view from inside the notice; that must not report again.
        notifying_ = true;
        pageDelegate_->scrollViewChangePage(this, currentPage_, page);
        notifying_ = false;
    }
    currentPage_ = page;
}

void PageScrollView::scrollToPage(int page) {
    if (isAnimatedScroll()) {
        engine::logDebug("111111 nPage = %d", page);
        return;
    }
    const int a = clampPage(page);
    // Must be stored before changePage(): an indicator answers the notice with setCurPage(), which
    // compares its page with this one to let the animation go on. The change is thus reported as
    // the animation starts, not when it ends.
    animatedPage_ = a;
    setContentOffsetInDuration(pageOffset(a), scrollDuration_);
    changePage(a);
}

void PageScrollView::setCurPage(int page) {
    const int a = clampPage(page);
    // Setting the page an animation is heading for lets it finish; any other page stops it where it is first.
    if (!(isAnimatedScroll() && a == animatedPage_)) {
        stopScrolling();
        setContentOffset(pageOffset(a), false);
    }
    changePage(a);
}

void PageScrollView::scrollToNextPage() {
    if (currentPage_ + 1 >= pageCount_) return;
    scrollDuration_ = kStepDuration;
    scrollToPage(currentPage_ + 1);
}

void PageScrollView::scrollToPrePage() {
    if (currentPage_ <= 0) return;
    scrollDuration_ = kStepDuration;
    scrollToPage(currentPage_ - 1);
}

void PageScrollView::adjustScrollView() {
    if (pageSize_ <= 0) return;
    const engine::Point offset = getContentOffset();
    const float p = static_cast<float>(pageSize_);
    if (horizontal_) {
        // The cast drops the fraction, giving the page whose left edge was last passed: offset
        // -420 with 320-point pages gives 1. An offset exactly on a page needs no snap and returns
        // below.
        int k = static_cast<int>(-offset.x / p);
        if (std::fabs(offset.x) == static_cast<float>(k) * p) return;
        const float dx = endPoint_.x - touchPoint_.x;
        // One test covers both directions, here with 320-point pages and a limit of 80. From page
        // 1, a left swipe of 100 gives offset -420, k 1, and -100 < -80 raises it to 2. A right
        // swipe of 50 gives offset -270, k 0, and 50 < 80 raises it back to 1; a right swipe of
        // 100 leaves 0.
        if (dx < sign(dx) * p / 4) ++k;
        // Dragged to the right of the first page, the view returns to page 0. An overshoot at the
        // other end is caught by clampPage() in scrollToPage().
        if (offset.x > 0) k = 0;
        scrollDuration_ = std::fabs(dx) / snapSpeed_;
        scrollToPage(k);
        return;
    }
    int k = static_cast<int>(offset.y / p);
    const float r = std::fabs(offset.y - static_cast<float>(k) * p);
    // Vertical paging goes by where the layer rests, not by the swipe's length. With 480-point
    // pages, offset 700 is 220 past page 1 and returns to it, while 730 is 250 past and goes on to
    // page 2.
    if (r > static_cast<float>(pageSize_ / 2)) ++k;
    if (offset.y < 0) k = 0;
    scrollDuration_ = r / snapSpeed_;
    scrollToPage(k);
}

// The hit test uses the stored touchPoint_, not the argument. The first matching child in child
// order wins, and it gets onLongClick() here when longClick_ is set.
ScrollItem* PageScrollView::getClickItem(const engine::Point&) {
    if (!getContainer()) return nullptr;
    for (const engine::Ref<engine::Node>& child : getContainer()->getChildren()) {
        auto* item = dynamic_cast<ScrollItem*>(child.get());
        if (!item || !item->containsTouchPoint(touchPoint_)) continue;
        if (longClick_) item->onLongClick(touchPoint_);
        return item;
    }
    return nullptr;
}

bool PageScrollView::onTouchBegan(engine::Touch* touch) {
    engine::logDebug("touch began");
    if (!engine::isShownWithAncestors(this) || isAnimatedScroll()) return false;
    // A touch the view does not take (outside, a second finger) leaves the current one's state alone.
    if (!ScrollView::onTouchBegan(touch)) return false;
    touchPoint_ = touch->getLocation();
    pressedItem_.reset();
    // The long-click timer starts only for a touch inside the view's own box; children sticking
    // out of it do not count.
    if (ScrollItem::containsTouchPoint(touchPoint_, this, false)) {
        scheduleOnce(
            kLongClickKey, [this](float) { checkLongClick(); }, longClickDelay_);
    }
    if (pageDelegate_) pageDelegate_->scrollViewClickPage(this, currentPage_);
    return true;
}

void PageScrollView::checkLongClick() {
    if (moved_) {
        longClick_ = false;
        return;
    }
    // Set before the search, because getClickItem() reads it to decide whether the item it finds
    // is long-clicked.
    longClick_ = true;
    pressedItem_ = getClickItem(touchPoint_);
    engine::logDebug("isLongClick......");
}

void PageScrollView::onTouchMoved(engine::Touch* touch) {
    if (ScrollItem* item = pressedItem_.get()) {
        item->onMoved(touch);
        return;
    }
    if (!dragLock_ && getContainer()) {
        // The scroll view keeps its drag state (controls in the pages see a drag, not a press), but the page layer
        // follows the finger itself: pages beyond the second lie outside the scroll view's limits.
        const engine::Point before = getContentOffset();
        ScrollView::onTouchMoved(touch);
        const engine::Point delta = touch->getLocation() - touch->getPreviousLocation();
        const engine::Point step(delta.x * static_cast<float>(horizontal_), delta.y * static_cast<float>(vertical_));
        setContentOffset(before + step, false);
    }
    const engine::Point d = touch->getLocation() - touchPoint_;
    // Movement is measured from the touch's start, so 30 across and 40 up is exactly 50 and does
    // not count yet. Once set, the flag stays until the touch ends, even if the finger comes back,
    // and it rules out both click and long click. A locked drag is measured too.
    if (std::sqrt(d.x * d.x + d.y * d.y) > kMoveThreshold) moved_ = true;
    if (pageDelegate_) pageDelegate_->scrollViewScroll(this);
}

void PageScrollView::onTouchEnded(engine::Touch* touch) {
    engine::logDebug("scroll end");
    ScrollView::onTouchEnded(touch);
    endPoint_ = touch->getLocation();
    bool itemTouched = false;
    // A pressed item here means the long-click check found one, so the touch ends on it. Otherwise
    // a touch that barely moved is searched for an item to click.
    if (ScrollItem* item = pressedItem_.get()) {
        item->onClickEnded(touch);
        itemTouched = true;
    } else if (ScrollItem::containsTouchPoint(touchPoint_, this, false) && !moved_) {
        if (ScrollItem* clicked = getClickItem(touchPoint_)) {
            pressedItem_ = clicked;
            clicked->onClick(touchPoint_);
            clicked->cancelPress();  // the click came with the touch's end: the item is passive again
            itemTouched = true;
        }
    }
    unscheduleAllTimers();
    // scrollToPage() refuses to work during an animation, so scrolling is stopped before the snap
    // below.
    stopScrolling();
    if (itemTouched) {
        // A touch that went to an item never turns the page; any small drag is undone by going
        // back to the current page's offset.
        setCurPage(currentPage_);
    } else if (touch->getStartLocation() != touch->getLocation()) {
        adjustScrollView();
    }
    moved_ = false;
    longClick_ = false;
    pressedItem_.reset();
}

void PageScrollView::onTouchCancelled(engine::Touch* touch) {
    engine::logDebug("touch cancelle");
    ScrollView::onTouchCancelled(touch);
    // cancelPress() puts the item back without calling its delegate, unlike onClickEnded().
    if (ScrollItem* item = pressedItem_.get()) item->cancelPress();
    unscheduleAllTimers();
    stopScrolling();
    setCurPage(currentPage_);
    clearTouchState();
}

void PageScrollView::clearTouchState() {
    moved_ = false;
    longClick_ = false;
    pressedItem_.reset();
}
