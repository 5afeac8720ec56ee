#pragma once

#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/PageScrollViewDelegate.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

// A pair of previous/next buttons around a "current/count" page label, kept in step with a paged scroll view: bound
// to a view it becomes the view's delegate, follows its page changes and sets its page when its own is set.
class CCBPopupPageControlButton : public CCBBase, public PageScrollViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"common", "pageControlButton"};

    static engine::Ref<CCBPopupPageControlButton> createView() { return ::createView<CCBPopupPageControlButton>(); }

    void initPageConrol(int pageCount);
    void setPageScrollView(PageScrollView* view);
    PageScrollView* getPageScrollView() const { return view_; }
    // Pages outside 0 .. count - 1 and the current page are ignored.
    void setCurrentPage(int page);
    int getCurrentPage() const { return currentPage_; }
    void scrollToPage(int page);
    void updatePageLabel();
    void before(engine::Button* sender, unsigned event);
    void after(engine::Button* sender, unsigned event);

    virtual bool getClickable() const { return clickable_; }
    virtual void setClickable(bool clickable) { clickable_ = clickable; }
    virtual int getNumberOfPages() const { return pageCount_; }
    virtual void setNumberOfPages(int count) { pageCount_ = count; }

    void scrollViewChangePage(PageScrollView* view, int oldPage, int newPage) override;
    void scrollViewClickPage(PageScrollView*, int) override {}
    void scrollViewScroll(PageScrollView*) override {}

    engine::Button* getAfterButton() const { return afterButton_; }
    engine::Button* getBeforeButton() const { return beforeButton_; }
    engine::Label* getPageLabel() const { return pageLabel_; }

protected:
    void bind(engine::ScreenBindings& bindings) override;

private:
    engine::Button* afterButton_ = nullptr;
    engine::Button* beforeButton_ = nullptr;
    engine::Label* pageLabel_ = nullptr;
    int currentPage_ = 0;
    PageScrollView* view_ = nullptr;
    bool clickable_ = true;
    int pageCount_ = 0;
};

using CCBPopupPageControlButtonLoader = CCBLoader<CCBPopupPageControlButton>;
