#pragma once

class PageScrollView;

// Told of page changes, touches and drags of a paged scroll view; the page indicators implement it.
class PageScrollViewDelegate {
public:
    virtual ~PageScrollViewDelegate() = default;
    // The current page changed.
    virtual void scrollViewChangePage(PageScrollView* view, int oldPage, int newPage) = 0;
    // A touch began on the view while the page was current.
    virtual void scrollViewClickPage(PageScrollView* view, int page) = 0;
    // The finger moved while dragging the view.
    virtual void scrollViewScroll(PageScrollView* view) = 0;
};
