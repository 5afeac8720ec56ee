/*
 * Claims touches at the indicator's own priority on each enter, after the base class has entered,
 * and logs its life cycle.
 */
#include "ui/view/CCBPopupUILoadingView.h"

#include "core/Log.h"

// The text step runs on a created view; a null one goes back unchanged for the caller to test.
engine::Ref<CCBPopupUILoadingView> CCBPopupUILoadingView::createView(const std::string& text) {
    engine::Ref<CCBPopupUILoadingView> view = createView();
    if (view) view->setLoadingString(text);
    return view;
}

void CCBPopupUILoadingView::onLoadCompleted() { engine::logDebug("CCBPopupUILoadingView onLoadCompleted"); }

void CCBPopupUILoadingView::onEnter() {
    CCBBase::onEnter();
    engine::logDebug("CCBPopupUILoadingView onEnter");
    claimTouchesAt(kTouchPriority, true);
}

void CCBPopupUILoadingView::onExit() {
    CCBBase::onExit();
    engine::logDebug("CCBPopupUILoadingView onExit");
}
