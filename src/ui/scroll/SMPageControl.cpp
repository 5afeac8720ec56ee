/*
 * Draws one plain and one highlighted dot per page at the same spot and switches their visibility.
 * Page changes run both ways: the view's notice arrives in setCurrentPage(), and a page set here
 * is passed on to the view. The two sprite lists are indexed by page.
 */
#include "ui/scroll/SMPageControl.h"

#include <algorithm>

#include "ui/scroll/PageScrollView.h"

engine::Ref<SMPageControl> SMPageControl::create() {
    auto control = engine::make<SMPageControl>();
    return control->init() ? control : nullptr;
}

namespace {
engine::Ref<engine::Sprite> dotAt(const char* picture, float x) {
    engine::Ref<engine::Sprite> dot = engine::Sprite::create(picture);
    // A missing picture gives an empty sprite, so every page still has an entry and the list
    // indexes stay in step.
    if (!dot) dot = engine::Sprite::create();
    dot->setAnchorPoint(engine::Point(0, 0));
    dot->setPosition(engine::Point(x, 0));
    return dot;
}

void insertAt(std::vector<engine::Ref<engine::Sprite>>& list, engine::Sprite* sprite, int index) {
    // A negative index goes to the front and one past the end is appended. The sprite is inserted,
    // not swapped in, so later entries move up by one.
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), engine::Ref<engine::Sprite>(sprite));
}
}  // namespace

void SMPageControl::initPageConrol(int pageCount, const engine::Size& size) {
    pageCount_ = pageCount;
    setContentSize(size);
    // One dot has no spacing to spread; it sits at the left edge.
    margin_ = pageCount > 1 ? size.width / static_cast<float>(pageCount - 1) : 0;
    for (int j = 0; j < pageCount; ++j) {
        const float x = static_cast<float>(j) * margin_;
        engine::Ref<engine::Sprite> dot = dotAt(kDotPicture, x);
        engine::Ref<engine::Sprite> current = dotAt(kCurrentDotPicture, x);
        addChild(dot);
        addChild(current);
        setImage(dot, j);
        setCurrentImage(current, j);
    }
    setCurrentPage(0);
    // Needed because setCurrentPage(0) returns early on a new control, whose page is already 0,
    // and would leave both dots of each pair visible.
    updateCurrentPageDisplay();
}

void SMPageControl::setPageScrollView(PageScrollView* view) {
    view_ = view;
    if (view) view->setDelegate(this);
}

void SMPageControl::setCurrentPage(int page) {
    // The equality check also ends the round trip: a page set here reaches the view, whose notice
    // comes back with the same page and stops.
    if (page < 0 || page >= pageCount_ || page == currentPage_) return;
    currentPage_ = page;
    updateCurrentPageDisplay();
}

void SMPageControl::scrollToPage(int page) {
    if (view_) view_->scrollToPage(page);
}

void SMPageControl::setImage(engine::Sprite* sprite, int index) { insertAt(pageImages_, sprite, index); }

void SMPageControl::setCurrentImage(engine::Sprite* sprite, int index) { insertAt(currentImages_, sprite, index); }

void SMPageControl::updateCurrentPageDisplay() {
    for (int j = 0; j < pageCount_; ++j) {
        const bool current = j == currentPage_;
        const auto at = static_cast<size_t>(j);
        // The sizes are checked because setNumberOfPages() can raise the count without adding
        // dots.
        if (at < pageImages_.size()) pageImages_[at]->setVisible(!current);
        if (at < currentImages_.size()) currentImages_[at]->setVisible(current);
    }
    if (view_) view_->setCurPage(currentPage_);
}

void SMPageControl::scrollViewChangePage(PageScrollView*, int, int newPage) { setCurrentPage(newPage); }
