/*
 * Keeps the page number, its label and a paged scroll view in step. The buttons only ask the view
 * to scroll; the number and label change when the view reports its new page through the delegate
 * call.
 */
#include "ui/scroll/CCBPopupPageControlButton.h"

#include <string>

#include "text/Label.h"
#include "ui/scroll/PageScrollView.h"
#include "widget/Button.h"

void CCBPopupPageControlButton::bind(engine::ScreenBindings& bindings) {
    bindings.member("afterButton", afterButton_);
    bindings.member("beforeButton", beforeButton_);
    bindings.member("pagLabel", pageLabel_);
    bindings.handler("before", &CCBPopupPageControlButton::before);
    bindings.handler("after", &CCBPopupPageControlButton::after);
}

void CCBPopupPageControlButton::initPageConrol(int pageCount) {
    pageCount_ = pageCount;
    // Does nothing if the page is already 0, hence the separate label update below, which shows
    // the new count.
    setCurrentPage(0);
    updatePageLabel();
}

void CCBPopupPageControlButton::setPageScrollView(PageScrollView* view) {
    view_ = view;
    if (view) view->setDelegate(this);
}

void CCBPopupPageControlButton::setCurrentPage(int page) {
    if (page < 0 || page >= pageCount_ || page == currentPage_) return;
    // Stored before the view is told: if the view reports the same page back, the check above ends
    // the round trip.
    currentPage_ = page;
    updatePageLabel();
    if (view_) view_->setCurPage(page);
}

void CCBPopupPageControlButton::scrollToPage(int page) {
    if (view_) view_->scrollToPage(page);
}

void CCBPopupPageControlButton::updatePageLabel() {
    // Pages count from 0 but are shown from 1: page 0 of 5 reads "1/5".
    pageLabel_->setString(std::to_string(currentPage_ + 1) + "/" + std::to_string(pageCount_));
}

void CCBPopupPageControlButton::before(engine::Button*, unsigned) {
    if (clickable_ && view_) view_->scrollToPrePage();
}

void CCBPopupPageControlButton::after(engine::Button*, unsigned) {
    if (clickable_ && view_) view_->scrollToNextPage();
}

void CCBPopupPageControlButton::scrollViewChangePage(PageScrollView*, int, int newPage) { setCurrentPage(newPage); }
