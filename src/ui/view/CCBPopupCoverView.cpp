/*
 * Claims touches at the cover's own priority each time it enters, once the base class has entered.
 */
#include "ui/view/CCBPopupCoverView.h"

#include "core/Log.h"

void CCBPopupCoverView::onEnter() {
    CCBBase::onEnter();
    claimTouchesAt(kTouchPriority, false);
    engine::logDebug("CCBPopupCoverView::onEnter");
}

void CCBPopupCoverView::onExit() {
    CCBBase::onExit();
    engine::logDebug("CCBPopupCoverView::onExit");
}
