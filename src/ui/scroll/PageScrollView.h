#pragma once

#include <cstdint>

#include "ui/scroll/PageScrollViewDelegate.h"
#include "ui/scroll/ScrollItem.h"
#include "widget/ScrollView.h"

// A scroll view that shows one page at a time. A swipe of more than a quarter page moves to the neighbouring page, a
// shorter one springs back; pages also change from code, with or without animation. Its ScrollItem children (in the
// page layer) receive clicks and long clicks: a touch that rests for the long-click delay lifts the item under it,
// and from then on moves and the end go to the item while the view stands still.
//
// Horizontal pages lie side by side to the right of the origin; vertical pages use positive y offsets. While a page
// animation runs, touches and scrollToPage() are refused. An indicator that is told of a change may set the same
// page again from inside the notice; the running animation then goes on to its end.
class PageScrollView : public engine::ScrollView {
public:
    static constexpr float kDefaultLongClickDelay = 0.1f;
    static constexpr float kMoveThreshold = 50.0f;
    static constexpr float kStepDuration = 0.4f;

    static engine::Ref<PageScrollView> create();

    // Installs the page layer; with no page size, the view's height (vertical) or width, truncated.
    void setContainer(engine::Node* layer, int pageCount, int pageSize);
    void setContainer(engine::Node* layer, int pageCount);
    using ScrollView::setContainer;

    void scrollToPage(int page);
    void setCurPage(int page);
    void scrollToNextPage();
    void scrollToPrePage();
    int getCurPage() const { return currentPage_; }
    int getMaxPage() const { return pageCount_; }
    void setMaxPage(int count) {
        if (count > 0) pageCount_ = count;
    }
    int getPageSize() const { return pageSize_; }
    float getSnapSpeed() const { return snapSpeed_; }
    // The duration of the next animated page change.
    float getScrollDuration() const { return scrollDuration_; }
    void setScrollDuration(float seconds) { scrollDuration_ = seconds; }
    engine::Point pageOffset(int page) const;

    virtual float getDelayToCheckLongClick() const { return longClickDelay_; }
    virtual void setDelayToCheckLongClick(float seconds) { longClickDelay_ = seconds; }
    void setDelegate(PageScrollViewDelegate* delegate) { pageDelegate_ = delegate; }
    using ScrollView::setDelegate;
    PageScrollViewDelegate* getPageDelegate() const { return pageDelegate_; }
    // Dragging does not scroll (pages change from code or page controls only); clicks still work.
    void setDragLock(bool locked) { dragLock_ = locked; }
    bool getDragLock() const { return dragLock_; }

    // The view takes the priority, its page layer one less, and everything below the page layer two less.
    void setTouchPriority(int priority) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // A cancelled touch returns a lifted item, drops the pending long-click check and puts the view on its page.
    void onTouchCancelled(engine::Touch* touch) override;

    ScrollItem* getClickItem(const engine::Point& point);
    ScrollItem* getPressedItem() const { return pressedItem_.get(); }
    bool isMoved() const { return moved_; }

private:
    int clampPage(int page) const;
    void changePage(int page);
    void checkLongClick();
    void adjustScrollView();
    void clearTouchState();
    void givePageLayerPriority();

    int pageCount_ = 0;
    int currentPage_ = 0;
    float snapSpeed_ = 0;
    float scrollDuration_ = 0;
    bool moved_ = false;
    bool longClick_ = false;
    bool dragLock_ = false;
    engine::Weak<ScrollItem> pressedItem_;
    engine::Point touchPoint_;
    engine::Point endPoint_;
    PageScrollViewDelegate* pageDelegate_ = nullptr;
    float longClickDelay_ = kDefaultLongClickDelay;
    int pageSize_ = 0;
    int horizontal_ = 0;
    int vertical_ = 0;
    // The page the running animation goes to, and whether a page change is being reported.
    int animatedPage_ = -1;
    bool notifying_ = false;
};
