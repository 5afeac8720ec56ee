#pragma once

#include <vector>

#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "ui/scroll/PageScrollViewDelegate.h"

// A row of dots under a paged scroll view, the current page's dot highlighted. Bound to a view it becomes the view's
// delegate, follows its page changes and sets the view's page (without animation) when its own page is set. The
// dots are spread over the width given to initPageConrol, the first at x 0 and the last at the right edge; a single
// dot sits at x 0.
class SMPageControl : public engine::Layer, public PageScrollViewDelegate {
public:
    static constexpr const char* kDotPicture = "ccb/ccbResources/bag/b_point1.png";
    static constexpr const char* kCurrentDotPicture = "ccb/ccbResources/bag/b_point2.png";

    static engine::Ref<SMPageControl> create();

    void initPageConrol(int pageCount, const engine::Size& size);
    void setPageScrollView(PageScrollView* view);
    PageScrollView* getPageScrollView() const { return view_; }
    // Pages outside 0 .. count - 1 and the current page are ignored.
    void setCurrentPage(int page);
    int getCurrentPage() const { return currentPage_; }
    void scrollToPage(int page);
    void setImage(engine::Sprite* sprite, int index);
    void setCurrentImage(engine::Sprite* sprite, int index);
    void updateCurrentPageDisplay();

    virtual int getNumberOfPages() const { return pageCount_; }
    virtual void setNumberOfPages(int count) { pageCount_ = count; }
    virtual float getMargin() const { return margin_; }
    virtual void setMargin(float margin) { margin_ = margin; }
    virtual float getDiameter() const { return diameter_; }
    virtual void setDiameter(float diameter) { diameter_ = diameter; }
    virtual engine::Sprite* getCurrentPageImage() const { return currentPageImage_; }
    virtual void setCurrentPageImage(engine::Sprite* sprite) { currentPageImage_ = sprite; }
    virtual engine::Sprite* getPageImage() const { return pageImage_; }
    virtual void setPageImage(engine::Sprite* sprite) { pageImage_ = sprite; }
    virtual bool getHidesForSinglePage() const { return hidesForSinglePage_; }
    virtual void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }
    virtual bool getDefersCurrentPageDisplay() const { return defersCurrentPageDisplay_; }
    virtual void setDefersCurrentPageDisplay(bool defers) { defersCurrentPageDisplay_ = defers; }

    void scrollViewChangePage(PageScrollView* view, int oldPage, int newPage) override;
    void scrollViewClickPage(PageScrollView*, int) override {}
    void scrollViewScroll(PageScrollView*) override {}

    const std::vector<engine::Ref<engine::Sprite>>& getPageImages() const { return pageImages_; }
    const std::vector<engine::Ref<engine::Sprite>>& getCurrentImages() const { return currentImages_; }

private:
    float margin_ = 10;
    float diameter_ = 10;
    std::vector<engine::Ref<engine::Sprite>> pageImages_;
    std::vector<engine::Ref<engine::Sprite>> currentImages_;
    int pageCount_ = 0;
    int currentPage_ = 0;
    engine::Ref<engine::Sprite> currentPageImage_;
    engine::Ref<engine::Sprite> pageImage_;
    bool hidesForSinglePage_ = false;
    bool defersCurrentPageDisplay_ = false;
    PageScrollView* view_ = nullptr;
};
